// Work queues and output of the multiple-normal-form sets.
//
// The proof of a join replays two derivation chains, root to join term on each side,
// merged by serial so that the protocol follows the order in which the steps were
// found. A fact step becomes one reduction record at the place of the recorded
// position; a normal-form step is renormalised at its recorded clock, which records its
// single steps. Both chains end on the same term, which closes the goal.
#include "MNF/MNFAusgaben.h"

#include <cstdio>

#include "BASIC/Deque.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "BASIC/Stack.h"
#include "INF/BeweisObjekt.h"
#include "KORBASE/Ausgaben.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"

// ---- queues ----

void *MNFPQ_ST_GetNewPQ() {
  // The stack record is taken from our_alloc and handed out as an untyped pointer for the set's
  // queue function pointers; MNFPQ_ST_Delete empties it with ST_Delete before giving the record
  // back.
  StackT *s = static_cast<StackT *>(our_alloc(sizeof(StackT)));
  ST_New(s);
  return s;
}

void *MNFPQ_DQ_GetNewPQ() {
  DequeT *d = static_cast<DequeT *>(our_alloc(sizeof(DequeT)));
  DQ_New(d);
  return d;
}

// The flag is ignored: a stack always yields its newest element, so the search runs depth first.
void *MNFPQ_ST_Pop(void *queue, int) { return ST_Pop(static_cast<StackT *>(queue)); }

// Pushes go to the left end (DQ_PushL in MNFPQ_InitMenge), so flag 0 takes the newest term and any
// other flag the oldest one from the right end; MNF_MengeExpandieren passes 1 after the term it
// last took turned out irreducible and expanded.
void *MNFPQ_DQ_Pop(void *queue, int flag) {
  DequeT *d = static_cast<DequeT *>(queue);
  return flag == 0 ? DQ_PopL(d) : DQ_PopR(d);
}

// Taking always from the right end while pushing on the left makes a first-in first-out queue, so
// the search runs breadth first.
void *MNFPQ_DQ_PopFifo(void *queue, int) { return DQ_PopR(static_cast<DequeT *>(queue)); }

void MNFPQ_ST_Delete(void *queue) {
  ST_Delete(static_cast<StackT *>(queue));
  our_dealloc(queue);
}

void MNFPQ_DQ_Delete(void *queue) {
  DQ_Delete(static_cast<DequeT *>(queue));
  our_dealloc(queue);
}

void MNFPQ_InitMenge(NMengeT *set) {
  // Any kind other than 0, 1 or 2 leaves the pointers as they were; mnf_MengeVorbesetzen maps
  // every other parameter value to 2 before this is called.
  switch (set->pqArt) {
    case 0:
      set->pqNeu = MNFPQ_ST_GetNewPQ;
      set->pqPush = static_cast<void (*)(void *, void *)>(ST_Push);
      set->pqPop = MNFPQ_ST_Pop;
      set->pqLoeschen = MNFPQ_ST_Delete;
      set->pqLeer = static_cast<int (*)(void *)>(ST_Empty);
      set->pqLeeren = static_cast<void (*)(void *)>(ST_Clear);
      break;
    case 1:
    case 2:
      set->pqNeu = MNFPQ_DQ_GetNewPQ;
      set->pqPush = static_cast<void (*)(void *, void *)>(DQ_PushL);
      set->pqPop = set->pqArt == 1 ? MNFPQ_DQ_Pop : MNFPQ_DQ_PopFifo;
      set->pqLoeschen = MNFPQ_DQ_Delete;
      set->pqLeer = static_cast<int (*)(void *)>(DQ_Empty);
      set->pqLeeren = static_cast<void (*)(void *)>(DQ_Clear);
      break;
    default:
      break;
  }
}

// ---- chains ----

// The coloured term of the set's table with the given serial, or null.
static ColTermT *mnf_SucheNummer(NMengeT *set, int64_t serial) {
  HashEntryT *cursor;
  void *item;
  // A linear walk over every entry, so each lookup by serial costs time in proportion to the set's
  // size; the first entry with the serial wins.
  for (HA_InitTraverseN(&set->tabelle, &cursor); !HA_EndTraverseN(cursor);) {
    HA_NextTraverseN(&cursor, &item);
    ColTermT *c = static_cast<ColTermT *>(item);
    if (c->nummer == serial) return c;
  }
  return nullptr;
}

// The parent of c; an unknown serial means broken derivation records.
static ColTermT *mnf_Vater(NMengeT *set, const ColTermT *c) {
  // Callers reach this only when c->vater is nonzero, since serial 0 marks a root.
  ColTermT *p = mnf_SucheNummer(set, c->vater);
  if (p == nullptr) our_error("BL -- do not understand");
  return p;
}

// Indexed by MNF_Relation, whose field is two bits wide, so it gives one of these four texts.
static const char *const mnf_RelationsTexte[4] = {" greater", " less", " equal", " uncomparable"};

void MNF_PrintColTerm(const ColTermT *c) {
  // A fact number below 1 is printed as an equation; this includes 0, the number of a normal-form
  // step.
  if (c->vater != 0) {
    std::printf("Term no %lu (from: %4lu with %s %5ld order: ", static_cast<unsigned long>(c->nummer),
                static_cast<unsigned long>(c->vater), c->faktNummer < 1 ? "equation" : "rule",
                static_cast<long>(c->faktNummer));
    std::fputs(mnf_RelationsTexte[MNF_Relation(c)], stdout);
  } else {
    std::printf("Term no. %lu (initial", static_cast<unsigned long>(c->nummer));
  }
  IO_DruckeFlex("): %t\n", c->term);
  // The position is null for roots and for normal-form steps.
  if (c->position != nullptr) IO_DruckeFlex("Position: %t\n", c->position);
}

// Prints from c up to its root, so the derivation comes out newest step first.
static void mnf_KetteDrucken(NMengeT *set, const ColTermT *c) {
  MNF_PrintColTerm(c);
  while (c->vater != 0) {
    c = mnf_Vater(set, c);
    MNF_PrintColTerm(c);
  }
}

void MNF_PrintJoinedComplete(NMengeT *set) {
  if (!set->joined) {
    std::puts("Elements are not joinable -> no Output from MNF_PrintJoinedInternal");
    return;
  }
  std::puts("\nJoined/Subsumed term:");
  mnf_KetteDrucken(set, set->join1);
  // A null second end stands for the opposite root, the same case that mnf_JoinEnden fills in.
  if (set->join2 == nullptr) {
    std::puts("Joined with other side of unmodified goal.");
  } else {
    std::puts("\nJoined/Subsumed term - other side:");
    mnf_KetteDrucken(set, set->join2);
  }
}

// ---- proof ----

// The ends of the join: a of colour 2, b of colour 1.
static void mnf_JoinEnden(NMengeT *set, ColTermT **a, ColTermT **b) {
  ColTermT *j1 = set->join1, *j2 = set->join2;
  // Colour 2 is the left root's side, so a missing end of a colour-2 join is the right root, and
  // the reverse for colour 1.
  if (j2 == nullptr) j2 = MNF_Farbe(j1) == 2 ? set->rechteWurzel : set->linkeWurzel;
  if (MNF_Farbe(j1) == 2) {
    *a = j1;
    *b = j2;
  } else {
    *a = j2;
    *b = j1;
  }
}

// c goes in first and its root last, so the root lies on top and pops come out in derivation
// order; the caller must ST_Delete the stack.
static void mnf_KetteStapeln(NMengeT *set, ColTermT *c, StackT *stack) {
  ST_New(stack);
  ST_Push(stack, c);
  while (c->vater != 0) {
    c = mnf_Vater(set, c);
    ST_Push(stack, c);
  }
}

// One step of a chain into the proof: side 0 rewrites the current left term.
static void mnf_SchrittAusgeben(const ColTermT *f, int side, TermzelleT **cur, TermzelleT *other) {
  // *cur must be the parent's term. The recorded position points into the parent's cells, so
  // TO_StelleVonTeilterm turns it into a place in *cur, and TO_TermAnStelle finds the same place
  // in the step's result.
  if (*cur == nullptr) our_error("BL -- do not understand");
  if (f->faktNummer != 0) {
    if (f->faktum == nullptr || f->faktNummer != f->faktum->Nummer) our_error("BL murks 2");
    if (f->position == nullptr) our_error("BL -- do not understand");
    const int place = TO_StelleVonTeilterm(f->position, *cur);
    TermzelleT *cell = TO_TermAnStelle(f->term, place);
    BOB_RedStep(f->term, other, f->faktum, side, cell, static_cast<char>(f->richtung));
  } else {
    // A normal-form step replays the normalisation on a copy at its recorded clock, which records
    // its single steps; the copy is then dropped and *cur takes the stored result.
    if (f->faktum != nullptr) our_error("BL murks 1");
    TermzelleT *copy = TO_TermkopieXX(*cur);
    // The goal's left term is always the first argument, whichever side is rewritten.
    if (side == 0)
      BOB_PrepareNF(copy, other, static_cast<uint64_t>(f->zeit));
    else
      BOB_PrepareNF(other, copy, static_cast<uint64_t>(f->zeit));
    NF_Normalform(1, 1, copy);
    BOB_ClearNF();
    TO_TermLoeschen(copy);
  }
  *cur = f->term;
}

// The roots come off first and announce the goal; after that the step with the smaller serial of
// the two stack tops goes next, and ties go to the left chain. For example, with a left top of 5
// and a right top of 3, the right step is replayed first.
void mnf_OutputAllSteps(NMengeT *set, unsigned goalNumber) {
  ColTermT *a, *b;
  mnf_JoinEnden(set, &a, &b);
  StackT links, rechts;
  mnf_KetteStapeln(set, a, &links);
  mnf_KetteStapeln(set, b, &rechts);
  TermzelleT *L = static_cast<ColTermT *>(ST_Pop(&links))->term;
  TermzelleT *R = static_cast<ColTermT *>(ST_Pop(&rechts))->term;
  BOB_UrspruenglichesZiel(L, R, goalNumber);
  while (!ST_Empty(&links) || !ST_Empty(&rechts)) {
    const ColTermT *l = ST_Empty(&links) ? nullptr : static_cast<ColTermT *>(ST_Top(&links));
    const ColTermT *r = ST_Empty(&rechts) ? nullptr : static_cast<ColTermT *>(ST_Top(&rechts));
    if (l != nullptr && (r == nullptr || l->nummer <= r->nummer)) {
      ST_Pop(&links);
      mnf_SchrittAusgeben(l, 0, &L, R);
    } else if (r != nullptr) {
      ST_Pop(&rechts);
      mnf_SchrittAusgeben(r, 1, &R, L);
    } else {
      // Unreachable while the loop condition holds, since at least one stack is non-empty.
      our_error("should not occur!");
    }
  }
  // Both chains now end on the join's terms, which are equal, so the goal is closed.
  BOB_ZielBewiesen(L, R);
  ST_Delete(&links);
  ST_Delete(&rechts);
}

void MNF_PrintJoinedBeweis(NMengeT *set, unsigned goalNumber) {
  if (!PA_doPCL()) return;
  // Without verbose output, a scan pass first replays the same chains to mark the facts the proof
  // needs; the print pass then prints those facts' proofs before the goal's steps.
  if (!PA_PCLVerbose()) {
    // First mark the facts the proof needs, then print them and the goal's proof.
    BOB_SetScanMode();
    if (set->joined) mnf_OutputAllSteps(set, goalNumber);
    BOB_BeweiseFuerAktiva();
  }
  BOB_SetPrintMode();
  BOB_BeweiseFuerAktiva();
  if (set->joined) mnf_OutputAllSteps(set, goalNumber);
}

// ---- printers of whole sets ----

void MNF_PrintMengeNew(NMengeT *set, const char *text2, const char *text1, const char *heading,
                       TermzelleT *lhs, TermzelleT *rhs) {
  // Every new term loses its MNF_NEU flag here, printed or not, so the next call lists only terms
  // added since. A joined set is left untouched.
  if (IO_AusgabeLevel() < 1 || set->joined) return;
  bool printed = false;
  // Indexed by colour 1 or 2, with slot 0 unused; at most 20 terms per colour are printed, and
  // only at output level above 2.
  int shown[3] = {0, 0, 0};
  HashEntryT *cursor;
  void *item;
  for (HA_InitTraverseN(&set->tabelle, &cursor); !HA_EndTraverseN(cursor);) {
    HA_NextTraverseN(&cursor, &item);
    ColTermT *c = static_cast<ColTermT *>(item);
    if (!(c->flags & MNF_NEU)) continue;
    c->flags &= static_cast<uint8_t>(~MNF_NEU);
    if (!printed) {
      std::fputs(heading, stdout);
      if (IO_AusgabeLevel() == 1)
        std::putchar('\n');
      else
        IO_DruckeFlex(": %t ?= %t\n", lhs, rhs);
      printed = true;
    }
    const int colour = MNF_Farbe(c);
    if (IO_AusgabeLevel() > 2 && shown[colour] < 20) {
      shown[colour]++;
      std::fputs(colour == 2 ? text2 : text1, stdout);
      IO_DruckeFlex("%t\n", c->term);
    }
  }
  // The size is printed only when at least one new term was found.
  if (printed) std::printf("no. of elems in goal set: %u\n", MNF_GetSize(set));
}

void MNF_PrintMengeStatShort(NMengeT *set) {
  std::printf("\tno. of elems in set: %u\n", MNF_GetSize(set));
}

void MNF_PrintMengeStatLong(NMengeT *set) {
  MNF_PrintMengeStatShort(set);
  std::printf("\tuse analyse: %s\n", set->useAnalyse ? "yes" : "no");
  std::printf("\ttry all elements: %s\n", set->tryAll ? "yes" : "no");
  std::printf("\thash size: %d\n", static_cast<int>(set->tabelle.n));
}

// Prints every term of one colour, each after the prefix fmt.
static void mnf_FarbeDrucken(NMengeT *set, int colour, const char *fmt) {
  HashEntryT *cursor;
  void *item;
  for (HA_InitTraverseN(&set->tabelle, &cursor); !HA_EndTraverseN(cursor);) {
    HA_NextTraverseN(&cursor, &item);
    ColTermT *c = static_cast<ColTermT *>(item);
    if (MNF_Farbe(c) != colour) continue;
    std::fputs(fmt, stdout);
    IO_DruckeFlex("%t\n", c->term);
  }
}

void MNF_PrintMengeComplete(NMengeT *set, const char *fmt1, const char *fmt2) {
  MNF_PrintMengeStatLong(set);
  // Colour 2 is the left side, printed with fmt1; colour 1 follows with fmt2.
  mnf_FarbeDrucken(set, 2, fmt1);
  mnf_FarbeDrucken(set, 1, fmt2);
}

void MNF_PrintMenge(NMengeT *set) {
  std::puts("\nComplete MNF-Set");
  HashEntryT *cursor;
  void *item;
  for (HA_InitTraverseN(&set->tabelle, &cursor); !HA_EndTraverseN(cursor);) {
    HA_NextTraverseN(&cursor, &item);
    MNF_PrintColTerm(static_cast<ColTermT *>(item));
  }
}

void MNF_PrintJoinedShort(NMengeT *set) {
  if (!set->joined) {
    std::puts("Elements are not joinable -> no Output from MNF_PrintJoinedShort");
    return;
  }
  std::puts("\nJoined/Subsumed term pair:");
  TermzelleT *l, *r;
  // The pair comes back ordered by colour, with the colour-2 term on the left.
  MNF_GetJoinedTermpair(set, &l, &r);
  IO_DruckeFlex(" %t = %t\n", l, r);
}
