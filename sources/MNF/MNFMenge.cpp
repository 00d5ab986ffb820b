// Multiple normal forms. A set explores, from each side of s ?= t, terms reachable by
//   - the alive rules (down steps),
//   - the alive equations in both directions: down steps, and steps up in the ordering
//     as long as the path holds fewer than "mnfup" of them,
//   - newly activated rules applied backwards (anti-rules), fewer than "mnfantir" per path,
// and calls the sides joined once one term is reached from both. Every explored term
// sits once in the set's hash table and keeps the shortest derivation found for it
// (parent serial, fact, position in the parent's cells, direction, clock), from which
// the printers rebuild the proof of a join.
#include "MNF/MNFMenge.h"

#include <cstdio>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Deque.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation1.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/VariablenMengen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "MNF/MNFAusgaben.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"

static_assert(offsetof(ColTermT, term) == 0, "the pool links free coloured terms through term");

int64_t mnf_Laufnummer = 1;
// Instantiations of anti-rules with free variables done in this program run.
static int mnf_FreieAntiregelZaehler = 0;

static FreispeicherManagerT mnf_ColTermManager;
static FreispeicherManagerT mnf_MengenManager;

void MNF_InitAposteriori() {
  DQ_InitApriori();
  HA_InitApriori();
  // The staged kernel mode calls this in the middle of a run: parents are found by
  // serial, so the numbering restarts only when no set can be alive (no block of sets
  // since the pools were emptied).
  if (mnf_MengenManager.Blockliste == nullptr) mnf_Laufnummer = 1;
  SV_BeliebigenManagerInitialisieren(&mnf_ColTermManager, sizeof(ColTermT), 100, 0,
                                     "Coloured Terms (MNF)");
  SV_BeliebigenManagerInitialisieren(&mnf_MengenManager, sizeof(NMengeT), 5, 0, "MNF Set (MNF)");
}

void MNF_Zuruecksetzen() {
  mnf_Laufnummer = 1;
  mnf_FreieAntiregelZaehler = 0;
}

// ---- coloured terms and the table ----

static inline ColTermT *mnf_ColTermHolen() { return SV_ElementNehmen<ColTermT>(&mnf_ColTermManager); }

static void mnf_ColTermFreigeben(ColTermT *c) {
  TO_TermLoeschen(c->term);
  SV_ElementZurueckgeben(&mnf_ColTermManager, c);
}

static int mnf_HashEintraegeGleich(void *stored, void *item) {
  return TO_TermeGleich(static_cast<ColTermT *>(stored)->term, static_cast<ColTermT *>(item)->term);
}

static void mnf_HashEintragFreigeben(void *item) { mnf_ColTermFreigeben(static_cast<ColTermT *>(item)); }

void mnf_TermHashwerte(const TermzelleT *t, uint64_t *h1, uint64_t *h2) {
  uint64_t a = 0, b = 0;
  const uint64_t top = static_cast<uint64_t>(SO_GroesstesFktSymb);
  for (const TermzelleT *c = t;; c = c->Nachf) {
    const int64_t s = c->Symbol;
    const uint64_t v = s >= 0 ? static_cast<uint64_t>(s) + 1 : top + static_cast<uint64_t>(-s) + 1;
    a = (a * 97 + v) % 44278001;
    b = (b * 103 + v) % 41698703;
    if (c == t->Ende) break;
  }
  *h1 = a;
  *h2 = b;
}

static void mnf_FindOrInsert(HashT *table, ColTermT *c, void **found) {
  uint64_t h1, h2;
  mnf_TermHashwerte(c->term, &h1, &h2);
  HA_FindOrInsert(table, h2, h1, c, found);
}

static int mnf_Find(HashT *table, ColTermT *c, void **found) {
  uint64_t h1, h2;
  mnf_TermHashwerte(c->term, &h1, &h2);
  return HA_Find(table, h2, h1, c, found);
}

static inline void *mnf_Queue(NMengeT *set, int colour) {
  return colour == 1 ? set->queue1 : set->queue2;
}

static inline bool mnf_IstWurzel(const ColTermT *c) { return c->vater == 0; }

// The stored record takes over a shorter derivation; its serial stays.
static void mnf_Uebernehmen(ColTermT *stored, const ColTermT *neu) {
  stored->tiefe = neu->tiefe;
  stored->glSchritte = neu->glSchritte;
  stored->regelSchritte = neu->regelSchritte;
  stored->vater = neu->vater;
  stored->richtung = neu->richtung;
  stored->position = neu->position;
  stored->faktNummer = neu->faktNummer;
  stored->zeit = neu->zeit;
  stored->faktum = neu->faktum;
  stored->flags = static_cast<uint8_t>((stored->flags & ~(3u << MNF_RELATION_SHIFT)) |
                                       (neu->flags & (3u << MNF_RELATION_SHIFT)));
}

static void mnf_Joined(NMengeT *set, ColTermT *stored, ColTermT *neu) {
  set->join1 = stored;
  set->join2 = neu;
  set->freeJoin2 = 1;  // the new record is in no table
  set->joined = 1;
}

// Inserts term (consumed) derived from parent; 1 at a join.
static int mnf_NachfolgerEinfuegen(ColTermT *parent, int64_t factNumber, TermzelleT *term,
                                   void *queue, NMengeT *set, int colour, int relation,
                                   TermzelleT *position, int direction, TermpaarT *fact) {
  // Every new term is polled for a timeout or SIGTERM: one term of a set may yield
  // successors for long, and a walk with a new fact may add millions.
  SI_Pruefpunkt();
  ColTermT *c = mnf_ColTermHolen();
  c->term = term;
  c->flags = static_cast<uint8_t>(MNF_IRREDUZIBEL | MNF_NEU | (colour << MNF_FARBE_SHIFT) |
                                  (relation << MNF_RELATION_SHIFT));
  c->tiefe = parent->tiefe + 1;
  c->glSchritte = parent->glSchritte;
  c->regelSchritte = parent->regelSchritte;
  if (relation == 1) {
    if (factNumber < 0) c->glSchritte++;
    if (factNumber > 0) c->regelSchritte++;
  } else if (relation == 0) {
    parent->flags &= static_cast<uint8_t>(~MNF_IRREDUZIBEL);
  }
  c->nummer = mnf_Laufnummer;
  c->vater = parent->nummer;
  c->faktNummer = factNumber;
  c->position = position;
  c->richtung = direction;
  c->zeit = static_cast<int64_t>(HK_AbsTime);
  c->faktum = fact;

  void *found;
  mnf_FindOrInsert(&set->tabelle, c, &found);
  if (found == nullptr) {
    mnf_Laufnummer++;
    set->count++;
    set->pqPush(queue, c);
    return 0;
  }
  ColTermT *stored = static_cast<ColTermT *>(found);
  if (MNF_Farbe(stored) != colour) {
    mnf_Joined(set, stored, c);
    return 1;
  }
  if (c->tiefe < stored->tiefe) mnf_Uebernehmen(stored, c);
  mnf_ColTermFreigeben(c);
  return 0;
}

static inline int mnf_AbwaertsEinfuegen(ColTermT *parent, int64_t factNumber, TermzelleT *term,
                                        void *queue, NMengeT *set, int colour,
                                        TermzelleT *position, int direction, TermpaarT *fact) {
  return mnf_NachfolgerEinfuegen(parent, factNumber, term, queue, set, colour, 0, position,
                                 direction, fact);
}

// ---- expansion ----

// 1 if every variable of t occurs in s.
static int mnf_VariablenEnthalten(const TermzelleT *t, const TermzelleT *s) {
  if (TO_TermIstGrund(t)) return 1;
  VariablenMengeT vt = {0, nullptr}, vs = {0, nullptr};
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < 0) VM_ElementEinfuegen(&vt, c->Symbol);
    if (c == t->Ende) break;
  }
  for (const TermzelleT *c = s;; c = c->Nachf) {
    if (c->Symbol < 0) VM_ElementEinfuegen(&vs, c->Symbol);
    if (c == s->Ende) break;
  }
  const int result = VM_Teilmenge(&vt, &vs);
  VM_MengeLoeschen(&vt);
  VM_MengeLoeschen(&vs);
  return result;
}

// An equation step from e to t' (consumed): a down step, an up step within the bound,
// or nothing. 1 at a join.
static int mnf_GleichungsschrittEinfuegen(ColTermT *e, TermpaarT *fact, TermzelleT *neu, void *queue,
                                          NMengeT *set, int colour, TermzelleT *p, int direction) {
  // Most equation steps are dropped, each after a copy and a comparison of the whole
  // term: they are polled as the inserted ones are.
  SI_Pruefpunkt();
  if (!mnf_VariablenEnthalten(neu, e->term)) {
    TO_TermLoeschen(neu);
    return 0;
  }
  switch (ORD_VergleicheTerme(e->term, neu)) {
    case Groesser:
      return mnf_NachfolgerEinfuegen(e, fact->Nummer, neu, queue, set, colour, 0, p, direction, fact);
    case Kleiner:
      if (e->glSchritte < set->maxGlSchritte)
        return mnf_NachfolgerEinfuegen(e, fact->Nummer, neu, queue, set, colour, 1, p, direction,
                                       fact);
      break;
    default:
      break;
  }
  TO_TermLoeschen(neu);
  return 0;
}

static void mnf_ExpandiereRegeln(void *queue, NMengeT *set, int colour, ColTermT *e) {
  e->flags |= MNF_EXPANDIERT;
  TermzelleT *t = e->term;
  for (TermzelleT *p = t;; p = p->Nachf) {
    if (p->Symbol >= 0) {
      MO_AllRegelMatchInit(p);
      TermpaarT *rule;
      while (MO_AllRegelMatchNext(&rule)) {
        TermzelleT *neu = MO_AllTermErsetztNeu(t, p);
        if (mnf_AbwaertsEinfuegen(e, rule->Nummer, neu, queue, set, colour, p, 0, rule)) return;
      }
    }
    if (p == t->Ende) break;
  }
}

static void mnf_ExpandiereGleichungen(void *queue, NMengeT *set, int colour, ColTermT *e) {
  e->flags |= MNF_EXPANDIERT;
  TermzelleT *t = e->term;
  for (TermzelleT *p = t;; p = p->Nachf) {
    if (p->Symbol >= 0) {
      MO_AllGleichungMatchInit(p);
      TermpaarT *eq;
      while (MO_AllGleichungMatchNext(0, &eq)) {
        TermzelleT *neu = MO_AllTermErsetztNeu(t, p);
        // The comparison below does not touch the match state, so the enumeration
        // goes on afterwards.
        if (mnf_GleichungsschrittEinfuegen(e, eq, neu, queue, set, colour, p, eq->IstPrimaer ? 0 : 1))
          return;
      }
    }
    if (p == t->Ende) break;
  }
}

static void mnf_ExpandiereRegelnUndGleichungen(void *queue, NMengeT *set, int colour, ColTermT *e) {
  mnf_ExpandiereRegeln(queue, set, colour, e);
  if (set->joined) return;
  mnf_ExpandiereGleichungen(queue, set, colour, e);
}

static void mnf_NichtExpandieren(void *, NMengeT *, int, ColTermT *) {}

// Keeps the roots and, per colour, fewer than count-normal-form - 1 irreducible terms on
// the open list; everything else leaves it (and stays in the table).
static void mnf_OffeneMengeBeschneiden(NMengeT *set) {
  int kept[3] = {0, 0, 0};
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(&set->tabelle, &cur, &prev);
  HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item);
  while (!HA_EndTraverseOffen(&set->tabelle, cur, prev)) {
    ColTermT *c = static_cast<ColTermT *>(item);
    const int colour = MNF_Farbe(c);
    bool stays = mnf_IstWurzel(c);
    if (!stays && (c->flags & MNF_IRREDUZIBEL) && kept[colour] < set->countNF - 1) {
      kept[colour]++;
      stays = true;
    }
    if (stays)
      HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item);
    else
      HA_RemoveTraverseOffen(&set->tabelle, &cur, &prev, &item);
  }
}

// Normal forms need not exist unless the ordering is a reduction ordering: elsewhere a
// set keeps to single steps, since one endless normalisation would stop it for good.
static inline bool mnf_NormalformenEnden() { return ORD_IstReduktionsordnung(); }

static void mnf_NormalformModus(NMengeT *set) {
  set->phase = 4;
  mnf_OffeneMengeBeschneiden(set);
}

// One normal-form pass over the open list.
static void mnf_NormalformDurchlauf(NMengeT *set) {
  if (set->tabelle2 == nullptr) {
    set->tabelle2 = static_cast<HashT *>(our_alloc(sizeof(HashT)));
    HA_New(set->tabelle2, mnf_HashEintraegeGleich, mnf_HashEintragFreigeben, 1021);
  } else {
    HA_Clear(set->tabelle2);
  }
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(&set->tabelle, &cur, &prev);
  for (HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item);
       !HA_EndTraverseOffen(&set->tabelle, cur, prev);
       HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item)) {
    SI_Pruefpunkt();  // a copy per open term, even where nothing rewrites
    ColTermT *e = static_cast<ColTermT *>(item);
    TermzelleT *copy = TO_TermkopieXX(e->term);
    if (!NF_Normalform(1, 1, copy)) {
      TO_TermLoeschen(copy);
      continue;
    }
    const int colour = MNF_Farbe(e);
    ColTermT *c = mnf_ColTermHolen();
    c->term = copy;
    c->flags = static_cast<uint8_t>(MNF_IRREDUZIBEL | MNF_NEU | (colour << MNF_FARBE_SHIFT));
    c->tiefe = e->tiefe + 1;
    c->glSchritte = e->glSchritte;
    c->regelSchritte = e->regelSchritte;
    c->nummer = mnf_Laufnummer;
    c->vater = e->nummer;
    c->faktNummer = 0;
    c->position = nullptr;
    c->richtung = colour == 1 ? 1 : 0;
    c->zeit = static_cast<int64_t>(HK_AbsTime);
    c->faktum = nullptr;
    e->flags &= static_cast<uint8_t>(~MNF_IRREDUZIBEL);

    void *found;
    if (mnf_Find(&set->tabelle, c, &found)) {
      ColTermT *stored = static_cast<ColTermT *>(found);
      if (MNF_Farbe(stored) != colour) {
        mnf_Joined(set, stored, c);
        return;
      }
      mnf_ColTermFreigeben(c);
      continue;
    }
    mnf_FindOrInsert(set->tabelle2, c, &found);
    if (found == nullptr) continue;
    ColTermT *stored = static_cast<ColTermT *>(found);
    if (MNF_Farbe(stored) != colour) {
      // The second table is cleared by the next pass, so join 1 becomes a private copy.
      ColTermT *j = mnf_ColTermHolen();
      *j = *stored;
      j->term = TO_TermkopieXX(stored->term);
      j->position = nullptr;
      mnf_Joined(set, j, c);
      set->freeJoin1 = 1;
      return;
    }
    if (c->tiefe < stored->tiefe) mnf_Uebernehmen(stored, c);
    mnf_ColTermFreigeben(c);
  }
}

static void mnf_MengeExpandieren(NMengeT *set) {
  int flag1 = 0, flag2 = 0;
  constexpr uint8_t irreduzibelExpandiert = MNF_IRREDUZIBEL | MNF_EXPANDIERT;
  for (;;) {
    SI_Pruefpunkt();  // a set may grow for long between two selections
    if (!set->pqLeer(set->queue1)) {
      ColTermT *e = static_cast<ColTermT *>(set->pqPop(set->queue1, flag1));
      set->expandieren(set->queue1, set, 1, e);
      if (set->joined) return;
      flag1 = (e->flags & irreduzibelExpandiert) == irreduzibelExpandiert;
    }
    if (!set->pqLeer(set->queue2)) {
      ColTermT *e = static_cast<ColTermT *>(set->pqPop(set->queue2, flag2));
      set->expandieren(set->queue2, set, 2, e);
      if (set->joined) return;
      flag2 = (e->flags & irreduzibelExpandiert) == irreduzibelExpandiert;
    }
    if (set->maxSize != 0 && set->count > set->maxSize) return;
    if (set->useAnalyse && set->phase != 4) {
      if (set->count > set->switchNF && mnf_NormalformenEnden()) {
        mnf_NormalformModus(set);
        return;
      }
      if (set->count > set->switchIrred) set->tryAll = 0;
    }
    if (set->pqLeer(set->queue1) && set->pqLeer(set->queue2)) return;
  }
}

void MNF_ExpandNMenge(NMengeT *set) {
  if (set->phase == 4)
    mnf_NormalformDurchlauf(set);
  else
    mnf_MengeExpandieren(set);
}

int MNF_SucheUnvollstaendig(const NMengeT *set) {
  if (set->phase == 4) return 0;  // every pass normalises the roots
  return !set->useR || !set->useE || set->maxSize != 0 || !set->tryAll;
}

// A normal-form step from a root, as a coloured term in no table; the root itself when
// the normal form is the root's term.
static ColTermT *mnf_NormalformDerWurzel(ColTermT *root, TermzelleT *nf, int changed) {
  if (!changed) {
    TO_TermLoeschen(nf);
    return root;
  }
  ColTermT *c = mnf_ColTermHolen();
  *c = *root;
  c->term = nf;
  c->flags = static_cast<uint8_t>(MNF_IRREDUZIBEL | (MNF_Farbe(root) << MNF_FARBE_SHIFT));
  c->tiefe = root->tiefe + 1;
  c->nummer = mnf_Laufnummer;
  c->vater = root->nummer;
  c->faktNummer = 0;
  c->position = nullptr;
  c->richtung = MNF_Farbe(root) == 1 ? 1 : 0;
  c->zeit = static_cast<int64_t>(HK_AbsTime);
  c->faktum = nullptr;
  return c;
}

void MNF_NormalformenVergleichen(NMengeT *set) {
  // The comparison only keeps a provable goal from being called refuted, which no run
  // does unless its ordering is a reduction ordering; elsewhere a normalisation need not
  // end, and would turn a proof the set finds by steps into a timeout.
  if (set->joined || !mnf_NormalformenEnden()) return;
  TermzelleT *l = TO_TermkopieXX(set->linkeWurzel->term);
  TermzelleT *r = TO_TermkopieXX(set->rechteWurzel->term);
  const int changedL = NF_Normalform(1, 1, l);
  const int changedR = NF_Normalform(1, 1, r);
  if (!TO_TermeGleich(l, r)) {
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    return;
  }
  set->join1 = mnf_NormalformDerWurzel(set->linkeWurzel, l, changedL);
  set->join2 = mnf_NormalformDerWurzel(set->rechteWurzel, r, changedR);
  set->freeJoin1 = changedL != 0;
  set->freeJoin2 = changedR != 0;
  set->joined = 1;
}

// ---- set-up ----

static int mnf_Zahl(unsigned n) { return n > 0x7fffffffu ? 0x7fffffff : static_cast<int>(n); }

// The settings of the current run's parameters.
static void mnf_MengeVorbesetzen(NMengeT *set) {
  set->tabelle2 = nullptr;
  set->joined = 0;
  set->maxGlSchritte = mnf_Zahl(PA_maxGlSchritte());
  set->maxRegelSchritte = mnf_Zahl(PA_maxAntiRSchritte());
  const int kind = PA_antiKind();
  set->antiArt = kind >= 1 && kind <= 3 ? kind : 0;
  set->useE = PA_useE();
  set->useR = PA_useR();
  set->useAnalyse = PA_useAnalyse();
  set->switchIrred = mnf_Zahl(PA_SwitchIrred());
  set->switchNF = mnf_Zahl(PA_SwitchNF());
  set->countNF = mnf_Zahl(PA_CountNF());
  set->phase = 0;
  set->maxSize = mnf_Zahl(PA_MNFmaxSize());
  set->count = 0;
  const int art = PA_PQ_Art();
  set->pqArt = art == 0 || art == 1 ? art : 2;
  set->tryAll = PA_TryAllElements();
  set->join1 = set->join2 = nullptr;
  set->freeJoin1 = set->freeJoin2 = 0;
  set->linkeWurzel = set->rechteWurzel = nullptr;
}

// Expansion procedure, table and queues.
static void mnf_MengeEinrichten(NMengeT *set) {
  if (set->useR && set->useE)
    set->expandieren = mnf_ExpandiereRegelnUndGleichungen;
  else if (set->useR)
    set->expandieren = mnf_ExpandiereRegeln;
  else if (set->useE)
    set->expandieren = mnf_ExpandiereGleichungen;
  else
    set->expandieren = mnf_NichtExpandieren;
  HA_New(&set->tabelle, mnf_HashEintraegeGleich, mnf_HashEintragFreigeben, 4095);
  MNFPQ_InitMenge(set);
  set->queue1 = set->pqNeu();
  set->queue2 = set->pqNeu();
}

static ColTermT *mnf_Wurzel(TermzelleT *side, int colour, int direction) {
  ColTermT *c = mnf_ColTermHolen();
  c->term = TO_TermkopieXX(side);
  c->glSchritte = c->regelSchritte = c->tiefe = 0;
  c->flags = static_cast<uint8_t>(MNF_IRREDUZIBEL | MNF_NEU | (colour << MNF_FARBE_SHIFT) |
                                  (2 << MNF_RELATION_SHIFT));
  c->nummer = mnf_Laufnummer;
  c->vater = 0;
  c->faktNummer = 0;
  c->position = nullptr;
  c->richtung = direction;
  c->zeit = static_cast<int64_t>(HK_AbsTime);
  c->faktum = nullptr;
  return c;
}

static void mnf_WurzelnEinfuegen(NMengeT *set, TermzelleT *lhs, TermzelleT *rhs) {
  void *found;
  ColTermT *links = mnf_Wurzel(lhs, 2, 0);
  mnf_Laufnummer++;
  set->pqPush(set->queue2, links);
  mnf_FindOrInsert(&set->tabelle, links, &found);
  set->linkeWurzel = links;
  ColTermT *rechts = mnf_Wurzel(rhs, 1, 1);
  mnf_FindOrInsert(&set->tabelle, rechts, &found);
  if (found != nullptr) {
    mnf_Joined(set, links, rechts);
    set->count = 1;
    return;
  }
  set->pqPush(set->queue1, rechts);
  set->rechteWurzel = rechts;
  mnf_Laufnummer++;
  set->count = 2;
  if (set->useAnalyse && set->phase != 4) {
    if (set->switchNF < 2 && mnf_NormalformenEnden()) mnf_NormalformModus(set);
    if (set->switchIrred < 2) set->tryAll = 0;
  }
}

NMengeT *MNF_InitNMenge(TermzelleT *lhs, TermzelleT *rhs) {
  NMengeT *set = SV_ElementNehmen<NMengeT>(&mnf_MengenManager);
  mnf_MengeVorbesetzen(set);
  mnf_MengeEinrichten(set);
  mnf_WurzelnEinfuegen(set, lhs, rhs);
  return set;
}

// Gives back everything but the record: table, second table, queues, join copies.
static void mnf_MengeAbbauen(NMengeT *set) {
  HA_Delete(&set->tabelle);
  if (set->tabelle2 != nullptr) {
    HA_Delete(set->tabelle2);
    our_dealloc(set->tabelle2);
    set->tabelle2 = nullptr;
  }
  set->pqLoeschen(set->queue1);
  set->pqLoeschen(set->queue2);
  if (set->freeJoin1 && set->join1 != nullptr) mnf_ColTermFreigeben(set->join1);
  if (set->freeJoin2 && set->join2 != nullptr) mnf_ColTermFreigeben(set->join2);
  set->join1 = set->join2 = nullptr;
  set->freeJoin1 = set->freeJoin2 = 0;
}

void MNF_DeleteNMenge(NMengeT *set) {
  mnf_MengeAbbauen(set);
  SV_ElementZurueckgeben(&mnf_MengenManager, set);
}

// Empties a set for reuse with the current parameters.
void mnf_MengeLeeren(NMengeT *set) {
  mnf_MengeAbbauen(set);
  mnf_MengeVorbesetzen(set);
  mnf_MengeEinrichten(set);
}

int MNF_TermeZusammenfuehrbar(TermzelleT *s, TermzelleT *t) {
  NMengeT *set = SV_ElementNehmen<NMengeT>(&mnf_MengenManager);
  mnf_MengeVorbesetzen(set);
  set->useR = 1;
  set->useE = 0;
  set->useAnalyse = 0;
  set->maxSize = 1000;
  set->pqArt = 0;
  mnf_MengeEinrichten(set);
  mnf_WurzelnEinfuegen(set, s, t);
  if (!set->joined) MNF_ExpandNMenge(set);
  const int joined = set->joined;
  MNF_DeleteNMenge(set);
  return joined;
}

TermzelleT *MNF_GetJoinedTerm(NMengeT *set) { return set->join1->term; }

void MNF_GetJoinedTermpair(NMengeT *set, TermzelleT **left, TermzelleT **right) {
  ColTermT *a = set->join1, *b = set->join2;
  if (b == nullptr) {
    ColTermT *other = MNF_Farbe(a) == 2 ? set->rechteWurzel : set->linkeWurzel;
    if (MNF_Farbe(a) == 2) {
      *left = a->term;
      *right = other->term;
    } else {
      *left = other->term;
      *right = a->term;
    }
    return;
  }
  if (MNF_Farbe(a) == 2) {
    *left = a->term;
    *right = b->term;
  } else {
    *left = b->term;
    *right = a->term;
  }
}

// ---- new facts ----

// An equation applied at every place of e, through its mirror where it does not apply.
static void mnf_FaktumAnwenden(void *queue, NMengeT *set, int colour, ColTermT *e, TermpaarT *fact) {
  TermzelleT *t = e->term;
  for (TermzelleT *p = t;; p = p->Nachf) {
    if (p->Symbol >= 0) {
      TermzelleT *neu;
      TermpaarT *applied = fact;
      int ok = MO_ObjektAnwendenNeu(fact, t, &neu, p);
      if (!ok && fact->Nummer <= 0 && !fact->IstSymmetrisch && fact->Gegenrichtung != nullptr) {
        applied = fact->Gegenrichtung;
        ok = MO_ObjektAnwendenNeu(applied, t, &neu, p);
      }
      if (ok && mnf_GleichungsschrittEinfuegen(e, applied, neu, queue, set, colour, p,
                                               applied->IstPrimaer ? 0 : 1))
        return;
    }
    if (p == t->Ende) break;
  }
}

// Variable set of a term, into a set initialised by the caller.
static void mnf_Variablen(const TermzelleT *t, VariablenMengeT *set) {
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < 0) VM_ElementEinfuegen(set, c->Symbol);
    if (c == t->Ende) break;
  }
}

// A copy of t with every variable replaced by the constant f.
static TermzelleT *mnf_Instanziieren(const TermzelleT *t, SymbolT f) {
  TermzelleT *copy = TO_TermkopieXX(t);
  for (TermzelleT *c = copy;; c = c->Nachf) {
    if (c->Symbol < 0) c->Symbol = f;
    if (c == copy->Ende) break;
  }
  return copy;
}

// An anti-rule result with variables not bound by the match: its instances by the
// constants of no equation. A term of the other colour unifiable with the result is
// reported, but does not join the sides: no derivation reaches a common term, and a
// proof must end on identical terms.
static int mnf_FreieAntiregelAnwenden(NMengeT *set, void *queue, int colour, ColTermT *e,
                                      TermpaarT *rule, TermzelleT *result, TermzelleT *p) {
  for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++) {
    // Only constants: a symbol with arguments in a variable's single cell would make a
    // malformed term.
    if (SO_SymbolInfo[f].InGleichungen != 0 || SO_SymbolInfo[f].Stelligkeit != 0) continue;
    TermzelleT *instance = mnf_Instanziieren(result, f);
    IO_DruckeFlex("%t\n", instance);
    if (mnf_AbwaertsEinfuegen(e, rule->Nummer, instance, queue, set, colour, p, 1, rule)) return 1;
  }
  HashEntryT *cursor;
  void *item;
  for (HA_InitTraverseN(&set->tabelle, &cursor); !HA_EndTraverseN(cursor);) {
    HA_NextTraverseN(&cursor, &item);
    SI_Pruefpunkt();  // the whole set is tried
    ColTermT *other = static_cast<ColTermT *>(item);
    if (MNF_Farbe(other) == colour) continue;
    if (U1_TermeUnifizierbar(result, other->term)) {
      std::puts("\n\n\a Unifiziert!!!!!!!!!!!!!!!!!!!!!!");
      break;
    }
  }
  return 0;
}

static void mnf_RegelAnwenden(void *queue, NMengeT *set, int colour, ColTermT *e, TermpaarT *rule) {
  TermzelleT *antiL = nullptr, *antiR = nullptr;
  bool frei = false;
  if (e->regelSchritte < set->maxRegelSchritte && set->antiArt != 0) {
    bool anti = false;
    VariablenMengeT vl = {0, nullptr}, vr = {0, nullptr};
    mnf_Variablen(rule->linkeSeite, &vl);
    mnf_Variablen(rule->rechteSeite, &vr);
    switch (set->antiArt) {
      case 1:
        anti = TO_TermIstGrund(rule->linkeSeite);
        break;
      case 2:
        anti = VM_Teilmenge(&vl, &vr);
        break;
      case 3:
        anti = true;
        frei = !VM_Teilmenge(&vl, &vr);
        break;
      default:
        break;
    }
    VM_MengeLoeschen(&vl);
    VM_MengeLoeschen(&vr);
    if (anti) {
      antiL = TO_TermkopieXX(rule->rechteSeite);
      antiR = TO_TermkopieXX(rule->linkeSeite);
      BO_TermpaarNormierenAlsKP(antiL, antiR);
    }
  }
  TermzelleT *t = e->term;
  for (TermzelleT *p = t;; p = p->Nachf) {
    if (p->Symbol >= 0) {
      TermzelleT *neu;
      if (MO_SeitenAnwendenNeu(rule->linkeSeite, rule->rechteSeite, t, p, &neu) &&
          mnf_AbwaertsEinfuegen(e, rule->Nummer, neu, queue, set, colour, p, 0, rule))
        break;
      if (antiL != nullptr && !frei) {
        if (e->regelSchritte < set->maxRegelSchritte &&
            MO_SeitenAnwendenNeu(antiL, antiR, t, p, &neu) &&
            mnf_NachfolgerEinfuegen(e, rule->Nummer, neu, queue, set, colour, 1, p, 1, rule))
          break;
      } else if (antiL != nullptr && MO_SeitenAnwendenNeu(antiL, antiR, t, p, &neu)) {
        int joined = 0;
        if (mnf_FreieAntiregelZaehler < 2) {
          mnf_FreieAntiregelZaehler++;
          joined = mnf_FreieAntiregelAnwenden(set, queue, colour, e, rule, neu, p);
        }
        TO_TermLoeschen(neu);
        if (joined) break;
      }
    }
    if (p == t->Ende) break;
  }
  if (antiL != nullptr) {
    TO_TermLoeschen(antiL);
    TO_TermLoeschen(antiR);
  }
}

using mnf_AnwendenProcT = void (*)(void *, NMengeT *, int, ColTermT *, TermpaarT *);

// One explored term of a walk over the set. A walk may take long (the set grows while
// it is walked), so a timeout or SIGTERM is polled per term.
static inline void mnf_FaktumAufTerm(NMengeT *set, TermpaarT *fact, mnf_AnwendenProcT apply,
                                     ColTermT *e) {
  SI_Pruefpunkt();
  const int colour = MNF_Farbe(e);
  apply(mnf_Queue(set, colour), set, colour, e, fact);
}

static void mnf_NeuesFaktum(NMengeT *set, TermpaarT *fact, mnf_AnwendenProcT apply) {
  if (set->phase == 4 || set->joined) return;
  if (set->tryAll) {
    // The first list grows while it is walked; the new entries are not expanded yet.
    HashEntryT *cursor;
    void *item;
    for (HA_InitTraverseN(&set->tabelle, &cursor); !HA_EndTraverseN(cursor);) {
      HA_NextTraverseN(&cursor, &item);
      ColTermT *e = static_cast<ColTermT *>(item);
      if (!(e->flags & MNF_EXPANDIERT)) continue;
      mnf_FaktumAufTerm(set, fact, apply, e);
      if (set->joined) return;
    }
    return;
  }
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(&set->tabelle, &cur, &prev);
  HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item);
  while (!HA_EndTraverseOffen(&set->tabelle, cur, prev)) {
    ColTermT *e = static_cast<ColTermT *>(item);
    if (!(e->flags & MNF_IRREDUZIBEL) && !mnf_IstWurzel(e)) {
      HA_RemoveTraverseOffen(&set->tabelle, &cur, &prev, &item);
      continue;
    }
    if (e->flags & MNF_EXPANDIERT) {
      mnf_FaktumAufTerm(set, fact, apply, e);
      if (set->joined) return;
    }
    HA_NextTraverseOffen(&set->tabelle, &cur, &prev, &item);
  }
}

void MNF_AddRegelNM(NMengeT *set, TermpaarT *rule) { mnf_NeuesFaktum(set, rule, mnf_RegelAnwenden); }

void MNF_AddGleichungNM(NMengeT *set, TermpaarT *equation) {
  mnf_NeuesFaktum(set, equation, mnf_FaktumAnwenden);
}
