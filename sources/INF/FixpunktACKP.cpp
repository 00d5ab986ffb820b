// The AC critical-pair fixpoint.
//
// Starting from one equation, every pair whose AC ground reducibility holds is expanded:
// at each cell f(a, b) of an ACC-active f, with c the first argument of b when b is
// again an f-application and b itself otherwise, a and c are exchanged in a copy of that
// side whenever c is not greater than a. Every pair is kept once (after renaming its
// variables); the table lists for each the AC tests and the ordinary redundancy tests,
// so that one can see how far the AC tests reach beyond the others.
#include "INF/FixpunktACKP.h"

#include <cstdint>

#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Subsumption.h"
#include "KORBASE/Ausgaben.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"

namespace {

struct KPRecordT {
  int ACG;
  int SK;
  int SUB;
  int RED;
  int ZUS;
  TermzelleT *l;
  TermzelleT *r;
};

struct KPTabT {
  KPRecordT *records = nullptr;
  int64_t capacity = 0;
  int64_t count = 0;
  int64_t next = 0;  // the next record to expand
  int64_t duplicates = 0;
};

}  // namespace

static KPTabT KPTab;

static int fp_NormalformenGleich(const TermzelleT *l, const TermzelleT *r) {
  TermzelleT *s = TO_TermkopieXX(l), *t = TO_TermkopieXX(r);
  NF_Normalform(1, 1, s);
  NF_Normalform(1, 1, t);
  const int equal = TO_TermeGleich(s, t);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
  return equal;
}

// Takes the pair over: a pair already in the table is counted and its terms go back
// to the pool at once (the caller's first pair is never one).
static void KPTab_insertKP(TermzelleT *l, TermzelleT *r) {
  BO_TermpaarNormierenAlsKP(l, r);
  for (int64_t i = 0; i < KPTab.count; i++)
    if (TO_TermeGleich(KPTab.records[i].l, l) && TO_TermeGleich(KPTab.records[i].r, r)) {
      KPTab.duplicates++;
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
      return;
    }
  if (KPTab.count == KPTab.capacity) {
    KPTab.capacity *= 2;
    KPTab.records = static_cast<KPRecordT *>(
        our_realloc(KPTab.records, uint64_t(KPTab.capacity) * sizeof(KPRecordT), "Extending KPTab"));
  }
  KPRecordT record{};
  record.l = l;
  record.r = r;
  record.ACG = AC_TermeGrundreduzibel(l, r);
  record.SK = AC_TermeStrengKonsistent(l, r);
  if (KPTab.count > 0 && !TO_TermeGleich(l, r)) {
    record.SUB = SS_TermpaarSubsummiertVonGM(l, r);
    record.RED = NF_TermReduzibel(1, 1, l) || NF_TermReduzibel(1, 1, r);
  }
  record.ZUS = fp_NormalformenGleich(l, r);
  KPTab.records[KPTab.count++] = record;
}

// The cell of copy at the preorder position that cell has in original.
static TermzelleT *fp_Entsprechung(const TermzelleT *original, const TermzelleT *cell,
                                   TermzelleT *copy) {
  while (original != cell) {
    original = original->Nachf;
    copy = copy->Nachf;
  }
  return copy;
}

// Every swap at the ACC-active cells of one side; the other side is copied as it is.
static void fp_Expandieren(const TermzelleT *side, const TermzelleT *other, bool left) {
  for (const TermzelleT *cell = side;; cell = cell->Nachf) {
    if (cell->Symbol >= 0 && MM_ACC_aktiviert(cell->Symbol)) {
      const TermzelleT *a = cell->Nachf, *b = a->Ende->Nachf;
      // c begins right after pred: after b's root when b is again an f-application
      const TermzelleT *pred = b->Symbol == cell->Symbol ? b : a->Ende;
      const TermzelleT *c = pred->Nachf;
      if (!ORD_TermGroesserUnif(c, a)) {
        TermzelleT *copy = TO_TermkopieXX(side);
        TO_TeiltermeTauschen(fp_Entsprechung(side, cell, copy), fp_Entsprechung(side, pred, copy));
        TermzelleT *rest = TO_TermkopieXX(other);
        if (left)
          KPTab_insertKP(copy, rest);
        else
          KPTab_insertKP(rest, copy);
      }
    }
    if (cell == side->Ende) return;
  }
}

static void fp_DruckeTabelle() {
  IO_DruckeFlex("\n---------------------------------------------------\n");
  IO_DruckeFlex("KPTab:\n");
  int64_t set[5] = {0, 0, 0, 0, 0};
  for (int64_t i = 0; i < KPTab.count; i++) {
    const KPRecordT &k = KPTab.records[i];
    IO_DruckeFlex(" %t = %t", static_cast<const TermzelleT *>(k.l),
                  static_cast<const TermzelleT *>(k.r));
    IO_DruckeFlex(" %d%d%d%d%d\n", k.ACG, k.SK, k.SUB, k.RED, k.ZUS);
    const int flags[5] = {k.ACG, k.SK, k.SUB, k.RED, k.ZUS};
    for (int f = 0; f < 5; f++) set[f] += flags[f] != 0;
  }
  const int total = static_cast<int>(KPTab.count);
  IO_DruckeFlex("Anzahl insgesamt: %d\n", total);
  IO_DruckeFlex("Dubletten (n.e.): %d\n", static_cast<int>(KPTab.duplicates));
  const int n[5] = {static_cast<int>(set[0]), static_cast<int>(set[1]), static_cast<int>(set[2]),
                    static_cast<int>(set[3]), static_cast<int>(set[4])};
  IO_DruckeFlex("Davon ACG:        %d Davon nicht ACG:  %d\n", n[0], total - n[0]);
  IO_DruckeFlex("Davon SK:         %d Davon nicht SK:   %d\n", n[1], total - n[1]);
  IO_DruckeFlex("Davon SUB:        %d Davon nicht SUB:  %d\n", n[2], total - n[2]);
  IO_DruckeFlex("Davon RED:        %d Davon nicht RED:  %d\n", n[3], total - n[3]);
  IO_DruckeFlex("Davon ZUS:        %d Davon nicht ZUS:  %d\n", n[4], total - n[4]);
  IO_DruckeFlex("---------------------------------------------------\n\n");
}

void FP_ACKPsBildenZuGleichung(TermzelleT *l, TermzelleT *r) {
  if (KPTab.capacity == 0) {
    KPTab.capacity = 128;
    KPTab.records = static_cast<KPRecordT *>(
        our_realloc(nullptr, uint64_t(KPTab.capacity) * sizeof(KPRecordT), "Extending KPTab"));
  }
  KPTab.count = 0;
  KPTab.next = 0;
  KPTab.duplicates = 0;
  KPTab_insertKP(l, r);
  // Records appended meanwhile are expanded in their turn; the table may move.
  for (; KPTab.next < KPTab.count; KPTab.next++) {
    if (!KPTab.records[KPTab.next].ACG) continue;
    const TermzelleT *left = KPTab.records[KPTab.next].l, *right = KPTab.records[KPTab.next].r;
    fp_Expandieren(left, right, true);
    fp_Expandieren(right, left, false);
  }
  fp_DruckeTabelle();
  for (int64_t i = 1; i < KPTab.count; i++) {
    TO_TermLoeschen(KPTab.records[i].l);
    TO_TermLoeschen(KPTab.records[i].r);
  }
  KPTab.count = 0;
}
