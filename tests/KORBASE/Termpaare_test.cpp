/*
 * Tests the term-pair record TermpaarT and its pool TP_FreispeicherManager. It covers the order of
 * the fields and the record size, a set-up that leaves an existing pool as it is, and reuse of
 * returned records. It also covers a fresh block after all pools are emptied, and the lifetime
 * test TP_LebtZumZeitpunkt. The pool is a process-wide variable shared with the other tests, so
 * the reuse test hands back every record it takes, and the test that empties all pools does so
 * inside ImKindprozess.
 */
#include "KORBASE/Termpaare.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Kindprozess.h"

namespace {

// The first offset must be 0 and each later offset larger than the one listed before it, so moving
// or inserting a field fails the loop with the index of the first field out of place; the size
// check catches any growth or shrinkage of the record.
TEST(Termpaare, FieldsLieInTheirDocumentedOrder) {
  const size_t offsets[] = {offsetof(TermpaarT, linkeSeite),
                            offsetof(TermpaarT, rechteSeite),
                            offsetof(TermpaarT, Instanzterm),
                            offsetof(TermpaarT, Nummer),
                            offsetof(TermpaarT, lebendig),
                            offsetof(TermpaarT, geburtsTag),
                            offsetof(TermpaarT, todesTag),
                            offsetof(TermpaarT, Generation),
                            offsetof(TermpaarT, tiefeLinks),
                            offsetof(TermpaarT, laengeLinks),
                            offsetof(TermpaarT, laengeRechts),
                            offsetof(TermpaarT, Blatt),
                            offsetof(TermpaarT, IstPrimaer),
                            offsetof(TermpaarT, IstSymmetrisch),
                            offsetof(TermpaarT, IstGemantelteUngleichung),
                            offsetof(TermpaarT, Gegenrichtung),
                            offsetof(TermpaarT, Vorg),
                            offsetof(TermpaarT, Nachf),
                            offsetof(TermpaarT, Blockiert),
                            offsetof(TermpaarT, Redundant),
                            offsetof(TermpaarT, GrundZusammenfuehrbar),
                            offsetof(TermpaarT, ACGrundreduzibel),
                            offsetof(TermpaarT, StrengKonsistent),
                            offsetof(TermpaarT, GZStatus),
                            offsetof(TermpaarT, ZeugeLinks),
                            offsetof(TermpaarT, ZeugeRechts),
                            offsetof(TermpaarT, Herkunft),
                            offsetof(TermpaarT, BeweisNoetig),
                            offsetof(TermpaarT, BeweisGedruckt)};
  EXPECT_EQ(offsets[0], 0u);
  for (size_t i = 1; i < sizeof offsets / sizeof offsets[0]; i++)
    EXPECT_LT(offsets[i - 1], offsets[i]) << i;
  EXPECT_EQ(sizeof(TermpaarT), 200u);
}

TEST(Termpaare, PoolIsSetUpOnceAndReusesRecords) {
  TP_InitApriori();
  EXPECT_STREQ(TP_FreispeicherManager.Name, "Regeln/Gleichungen");
  EXPECT_EQ(TP_FreispeicherManager.EintraegeProBlock, 1000u);
  EXPECT_EQ(TP_FreispeicherManager.Eintragsgroesse, sizeof(TermpaarT));
  // A copy of the whole manager, so the second set-up can be compared against the first; equal
  // block and free lists mean no new block was taken.
  const FreispeicherManagerT before = TP_FreispeicherManager;
  TP_InitApriori();
  EXPECT_EQ(TP_FreispeicherManager.Blockliste, before.Blockliste);
  EXPECT_EQ(TP_FreispeicherManager.Freiliste, before.Freiliste);

  TermpaarT *p = TP_TermpaarHolen();
  TermpaarT *q = TP_TermpaarHolen();
  EXPECT_NE(p, q);
  TP_TermpaarZurueckgeben(q);
  // The record handed back last is the first one handed out again.
  EXPECT_EQ(TP_TermpaarHolen(), q);
  TP_TermpaarZurueckgeben(q);
  TP_TermpaarZurueckgeben(p);
}

TEST(Termpaare, EmptiedPoolsHandOutFromANewBlock) {
  const KindErgebnis result = ImKindprozess([] {
    TP_InitApriori();
    TermpaarT *p = TP_TermpaarHolen();
    void *block = TP_FreispeicherManager.Blockliste;
    // Exit codes 1 to 3 name the step that failed; only status 0 passes.
    if (block == nullptr) std::exit(1);
    SV_AlleManagerLeeren();
    TP_InitApriori();  // the next run's set-up finds the pool set up and empty
    if (TP_FreispeicherManager.Blockliste != nullptr) std::exit(2);
    TermpaarT *q = TP_TermpaarHolen();
    if (TP_FreispeicherManager.Blockliste == nullptr) std::exit(3);
    (void)p;
    (void)q;
    std::exit(0);
  });
  EXPECT_EQ(result.status, 0);
}

struct Lebenslauf {
  int64_t birthday, death, t;
  bool alive;
};

TEST(Termpaare, FactIsUsableFromItsBirthdayUntilItsDeathTime) {
  // Worked cases: born on day 5 with death -1, the pair is usable at 5 and at INT64_MAX but not at
  // 4; with death 9 it is usable at 8 but not at 9 or 12; born and dying on day 3, it is never
  // usable.
  const Lebenslauf cases[] = {
      {5, -1, 5, true}, {5, -1, 4, false}, {5, -1, INT64_MAX, true},
      {5, 9, 8, true},  {5, 9, 9, false},  {5, 9, 12, false},
      {0, -1, 0, true}, {3, 3, 3, false},  {1, 2, 1, true},
  };
  for (const Lebenslauf &c : cases) {
    // Zero-initialised, so only the two day fields can affect the answer.
    TermpaarT pair{};
    pair.geburtsTag = c.birthday;
    pair.todesTag = c.death;
    EXPECT_EQ(TP_LebtZumZeitpunkt(&pair, c.t), c.alive)
        << "birthday " << c.birthday << ", death " << c.death << ", clock " << c.t;
  }
}

}  // namespace
