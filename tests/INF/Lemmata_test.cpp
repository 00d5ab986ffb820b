/*
 * Tests the lemma generator LE_: a family number and a binary symbol passed to
 * LE_LemmataAktivieren produce a batch of lemmata, and the batch is drained through LE_getLemma.
 * Requests that arrive while a batch is still waiting are queued and built once the last lemma of
 * that batch has been taken. The fixture calls LE_Aufraeumen before and after each test, so no
 * queued request carries over. Alle turns each taken lemma into a Lemma record with its printed
 * sides and the symbols of each side in preorder. Kette, Ketten and KettenText convert between
 * chains of variables and the text the printer writes, so the table kPermutationen can be checked
 * against the generator's output.
 */
#include "INF/Lemmata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "INF/ACErkennung.h"
#include "INF/RegelOperationen.h"
#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "RUN/Parameter.h"

namespace {

// Symbols of the standard signature: f/2 h/2 g/1 ...
constexpr SymbolT F = 0, H = 1, G = 2;

// richtung and gzfb are copied from the selected pair's Richtung and IstGZFB.
struct Lemma {
  std::string l, r;
  int richtung, gzfb;
  std::vector<SymbolT> links, rechts;  // the symbols in preorder
};

// Prints the term with the engine's "%t" format and captures the result as a string.
std::string Text(const TermzelleT *t) {
  return Geschrieben([&](FILE *s) { IO_DruckeFlexDatei(s, "%t", t); });
}

struct LemmaGenerator : ::testing::Test {
  void SetUp() override {
    StandardSignatur();
    // Set back to 0, so each test sets the size bound it relies on.
    PA_Paras.FullPermLemmata = 0;
    LE_Aufraeumen();
  }
  void TearDown() override { LE_Aufraeumen(); }

  // Takes every waiting lemma; checks the fields every lemma carries.
  std::vector<Lemma> Alle() {
    std::vector<Lemma> out;
    SelektierterKPT k{};
    // LE_getLemma returns 0 once nothing is waiting. Every lemma has the identifier {0,0,1,0}, no
    // parents, is not FIFO, and leaves EndenPruefen with nothing to report.
    while (LE_getLemma(&k)) {
      EXPECT_EQ(k.wid, (WId{0, 0, 1, 0}));
      EXPECT_EQ(k.Elter1, nullptr);
      EXPECT_EQ(k.Elter2, nullptr);
      EXPECT_EQ(k.IstFIFO, 0);
      EXPECT_EQ(EndenPruefen(k.lhs), "");
      EXPECT_EQ(EndenPruefen(k.rhs), "");
      out.push_back({Text(k.lhs), Text(k.rhs), k.Richtung, k.IstGZFB, Symbole(k.lhs),
                     Symbole(k.rhs)});
      // The taken terms belong to the caller. Deleting them here keeps the free-list counts in
      // AufraeumenReturnsTheCellsOfWaitingLemmata limited to the lemmata still waiting.
      TO_TermLoeschen(k.lhs);
      TO_TermLoeschen(k.rhs);
    }
    return out;
  }
};

// The variables of a right-nested f chain, in order; empty if t is no such chain.
std::vector<int> Kette(const std::vector<SymbolT> &t) {
  // In preorder, a chain has F at each even position except the last, and a variable (a negative
  // symbol) at each odd position and at the end. For example, f(x1,f(x2,x3)) is F,-1,F,-2,-3,
  // which gives {1,2,3}.
  std::vector<int> vars;
  for (size_t i = 0; i < t.size(); i++) {
    const bool last = i + 1 == t.size();
    if (!last && i % 2 == 0 && t[i] != F) return {};
    if ((last || i % 2 == 1) && t[i] >= 0) return {};
    if (last || i % 2 == 1) vars.push_back(-t[i]);
  }
  return vars;
}

// Each row gives the family, the value of FullPermLemmata, the expected count and orientation, and
// the first and last lemma. For family 0 the counts add up by size: 11 of size 4, then 11 + 53 =
// 64 for n 5, then 64 + 313 = 377 for n 6.
TEST_F(LemmaGenerator, EachFamilyGivesItsCountOrientationAndFirstAndLastLemma) {
  const struct {
    int family;
    unsigned n;
    size_t count;
    int richtung, gzfb;
    const char *first, *last;
  } rows[] = {
      {0, 4, 11, 3, 1, "f(x1,f(x2,f(x3,x4))) = f(x2,f(x3,f(x4,x1)))",
       "f(x1,f(x2,f(x3,x4))) = f(x2,f(x1,f(x4,x3)))"},
      {0, 5, 64, 3, 1, "f(x1,f(x2,f(x3,x4))) = f(x2,f(x3,f(x4,x1)))",
       "f(x1,f(x2,f(x3,f(x4,x5)))) = f(x2,f(x1,f(x5,f(x4,x3))))"},
      {0, 6, 377, 3, 1, "f(x1,f(x2,f(x3,x4))) = f(x2,f(x3,f(x4,x1)))",
       "f(x1,f(x2,f(x3,f(x4,f(x5,x6))))) = f(x4,f(x6,f(x5,f(x1,f(x3,x2)))))"},
      {1, 0, 6, 3, 1, "f(x1,f(x2,f(x3,x4))) = f(x4,f(x2,f(x3,x1)))",
       "f(x1,f(x2,f(x3,f(x4,f(x5,x6))))) = f(x5,f(x2,f(x3,f(x4,f(x1,x6)))))"},
      {2, 0, 4, 0, 1, "f(x1,f(x2,f(x3,x1))) = f(x1,f(x2,x3))",
       "f(x1,f(x2,f(x3,f(x4,f(x5,f(x6,x1)))))) = f(x1,f(x2,f(x3,f(x4,f(x5,x6)))))"},
      {3, 0, 1, 3, 0, "f(x1,f(x2,x3)) = f(x2,f(x1,x3))", "f(x1,f(x2,x3)) = f(x2,f(x1,x3))"},
  };
  for (const auto &row : rows) {
    PA_Paras.FullPermLemmata = row.n;
    LE_LemmataAktivieren(row.family, F);
    // The whole batch is counted before any lemma is taken, so it is built at activation.
    EXPECT_EQ(static_cast<size_t>(LE_WartendeLemmata()), row.count);
    const std::vector<Lemma> all = Alle();
    const std::string what = "family " + std::to_string(row.family) + " n " + std::to_string(row.n);
    ASSERT_EQ(all.size(), row.count) << what;
    EXPECT_EQ(all.front().l + " = " + all.front().r, row.first) << what;
    EXPECT_EQ(all.back().l + " = " + all.back().r, row.last) << what;
    for (const Lemma &x : all) {
      EXPECT_EQ(x.richtung, row.richtung) << what;
      EXPECT_EQ(x.gzfb, row.gzfb) << what;
    }
    EXPECT_EQ(LE_WartendeLemmata(), 0);
  }
}

// Every permutation lemma is [1 .. k] = a permutation of it, none twice, none the
// identity; sizes ascend; 11, 53 and 313 of each size.
TEST_F(LemmaGenerator, PermutationListsArePermutationsWithoutRepeats) {
  // With n 6, the batch holds the lemmata of sizes 4, 5 and 6.
  PA_Paras.FullPermLemmata = 6;
  LE_LemmataAktivieren(0, F);
  std::set<std::vector<int>> seen;
  // Indexed by chain length, which is at most 6 here.
  int count[7] = {};
  size_t previous = 0;
  for (const Lemma &x : Alle()) {
    const std::vector<int> l = Kette(x.links), r = Kette(x.rechts);
    ASSERT_FALSE(l.empty()) << x.l;
    ASSERT_FALSE(r.empty()) << x.r;
    std::vector<int> identity(l.size());
    for (size_t i = 0; i < l.size(); i++) identity[i] = static_cast<int>(i) + 1;
    // The left side is always the identity chain, and the right side is a different ordering of
    // the same variables.
    EXPECT_EQ(l, identity) << x.l;
    EXPECT_NE(r, identity) << x.r;
    EXPECT_TRUE(std::is_permutation(r.begin(), r.end(), identity.begin(), identity.end())) << x.r;
    // A single set serves all sizes; right sides of different lengths never compare equal.
    EXPECT_TRUE(seen.insert(r).second) << "twice: " << x.r;
    EXPECT_GE(l.size(), previous);
    previous = l.size();
    count[l.size()]++;
  }
  EXPECT_EQ(count[4], 11);
  EXPECT_EQ(count[5], 53);
  EXPECT_EQ(count[6], 313);
}

// The idempotency rules drop a repeated x1 at the end of a chain of k + 1 elements.
TEST_F(LemmaGenerator, IdempotencyRulesDropTheRepeatedFirstElement) {
  // Family 2 for H gives chains of k + 1 = 4 to 7 elements, so after the four lemmata k has gone
  // from 3 to 7.
  LE_LemmataAktivieren(2, H);
  size_t k = 3;
  for (const Lemma &x : Alle()) {
    // A chain of m variables has m - 1 symbols H, so 2m - 1 symbols, where m = k + 1.
    ASSERT_EQ(x.links.size(), 2 * (k + 1) - 1) << x.l;
    EXPECT_EQ(x.links.front(), H);
    EXPECT_EQ(x.links.back(), -1) << x.l;
    // The last three symbols are H, the last distinct variable and the repeated x1. Dropping them
    // and appending that variable gives the shorter chain: for example H,-1,H,-2,H,-3,-1 becomes
    // H,-1,H,-2,-3.
    std::vector<SymbolT> without(x.links.begin(), x.links.end() - 3);
    without.push_back(x.links[x.links.size() - 2]);
    EXPECT_EQ(without, x.rechts) << x.l << " -> " << x.r;
    k++;
  }
  EXPECT_EQ(k, 7u);
}

// A second request waits until the buffer has been drained, and taking the last lemma
// of one family builds the next at once.
TEST_F(LemmaGenerator, RequestsWaitInArrivalOrder) {
  PA_Paras.FullPermLemmata = 4;
  // Only the first request, family 3 with a single lemma, is built now; the other two wait in
  // order.
  LE_LemmataAktivieren(3, F);
  LE_LemmataAktivieren(1, H);
  LE_LemmataAktivieren(0, F);
  EXPECT_EQ(LE_WartendeLemmata(), 1);
  SelektierterKPT k{};
  ASSERT_EQ(LE_getLemma(&k), 1);
  EXPECT_EQ(Text(k.lhs) + " = " + Text(k.rhs), "f(x1,f(x2,x3)) = f(x2,f(x1,x3))");
  TO_TermLoeschen(k.lhs);
  TO_TermLoeschen(k.rhs);
  // Taking family 3's only lemma builds family 1 for H straight away.
  EXPECT_EQ(LE_WartendeLemmata(), 6);  // the jump permutations of h, built on the take
  std::vector<Lemma> rest = Alle();
  // The 6 lemmata of H are followed by the 11 of family 0 with size 4, in the order requested.
  ASSERT_EQ(rest.size(), 6u + 11u);
  EXPECT_EQ(rest[0].links[0], H);
  EXPECT_EQ(rest[5].links[0], H);
  EXPECT_EQ(rest[6].links[0], F);
  EXPECT_EQ(LE_getLemma(&k), 0);
  // Drained: a new request is built at once again.
  LE_LemmataAktivieren(3, H);
  EXPECT_EQ(LE_WartendeLemmata(), 1);
}

// Waiting lemmata give their cells back when the run's lemmata are dropped.
TEST_F(LemmaGenerator, AufraeumenReturnsTheCellsOfWaitingLemmata) {
  PA_Paras.FullPermLemmata = 5;
  // Family 0 up to size 5 gives 64 lemmata and family 2 is queued. After one is taken, 10 of size
  // 4 and 53 of size 5 are still waiting, which is 140 + 954 = 1094 cells.
  LE_LemmataAktivieren(0, F);
  LE_LemmataAktivieren(2, F);
  SelektierterKPT k{};
  ASSERT_EQ(LE_getLemma(&k), 1);
  TO_TermLoeschen(k.lhs);
  TO_TermLoeschen(k.rhs);
  const size_t before = FreilistenLaenge();
  LE_Aufraeumen();
  EXPECT_EQ(LE_WartendeLemmata(), 0);
  // 10 more lemmata of 4 elements (7 + 7 cells) and 53 of 5 (9 + 9 cells)
  EXPECT_EQ(FreilistenLaenge() - before, 10u * 14u + 53u * 18u);
  EXPECT_EQ(LE_getLemma(&k), 0);
  // A new request is built at once after the cleanup, and it yields only family 3's single lemma.
  LE_LemmataAktivieren(3, F);  // the queued family 2 is gone with the rest
  EXPECT_EQ(Alle().size(), 1u);
}

// The protocol needs to know which facts a lemma follows from.
TEST_F(LemmaGenerator, EachLemmaKnowsTheLawsItFollowsFrom) {
  std::vector<TermpaarT> facts(5);
  const char *laws[][2] = {{"f(x1,x2)", "f(x2,x1)"},
                           {"f(f(x1,x2),x3)", "f(x1,f(x2,x3))"},
                           {"f(x1,f(x2,x3))", "f(x2,f(x1,x3))"},
                           {"f(x1,x1)", "x1"},
                           {"f(x1,f(x1,x2))", "f(x1,x2)"}};
  // Only the permutation and idempotency lemmata are switched on; C_Lemma and the PermsubAC
  // variants are off.
  PA_Paras.PermLemmata = 1;
  PA_Paras.IdempotenzLemmata = 1;
  PA_Paras.C_Lemma = 0;
  PA_Paras.PermsubAC = PA_Paras.PermsubACI = 0;
  MM_SoftCleanup();
  for (int i = 0; i < 5; i++) {
    facts[i] = TermpaarT{};
    facts[i].linkeSeite = Term(laws[i][0]);
    facts[i].rechteSeite = Term(laws[i][1]);
    // MM_untersuchen sees each law in turn. After the five laws, 6 lemmata are waiting.
    MM_untersuchen(&facts[i]);
  }
  EXPECT_EQ(LE_WartendeLemmata(), 6);
  SelektierterKPT k{};
  int taken = 0;
  while (LE_getLemma(&k)) {
    // The lemma taken is recorded under the birthday it will get, the clock plus one.
    // LE_Herleitung looks it up by that birthday after the clock has moved on.
    const uint64_t birthday = HK_AbsTime + 1;
    HK_AbsTime += 1;  // as the loop's activation does
    const LE_HerleitungT *h = LE_Herleitung(birthday);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ARegel, &facts[1]);
    EXPECT_EQ(h->CGleichung, &facts[0]);
    // All lemmata name the same associativity and commutativity facts. Of the 10 taken, only the
    // last 4 also name facts[3].
    EXPECT_EQ(h->IRegel, taken < 6 ? nullptr : &facts[3]) << taken;
    TO_TermLoeschen(k.lhs);
    TO_TermLoeschen(k.rhs);
    taken++;
  }
  EXPECT_EQ(taken, 10);
  // No lemma was handed out for the next birthday, so nothing is found.
  EXPECT_EQ(LE_Herleitung(HK_AbsTime + 1), nullptr);
  // After MM_SoftCleanup, even the last birthday that was handed out is no longer found.
  MM_SoftCleanup();  // forgets what was handed out
  EXPECT_EQ(LE_Herleitung(HK_AbsTime), nullptr);
  for (TermpaarT &p : facts) {
    TO_TermLoeschen(p.linkeSeite);
    TO_TermLoeschen(p.rechteSeite);
  }
  // PA_Paras is shared by all tests, so the two switches are turned off again.
  PA_Paras.PermLemmata = PA_Paras.IdempotenzLemmata = 0;
}

// ---- every lemma against the families' tables ----

// The right sides of family 0 as the tables list them, one string per size (4, 5, 6),
// written independently of the generator's own tables.
const char *const kPermutationen[] = {
    // 4 elements
    "[2 3 4 1] [3 1 2 4] [4 3 1 2] [3 2 4 1] [3 4 1 2] [4 2 3 1] "
    "[2 4 1 3] [4 1 3 2] [3 2 1 4] [4 3 2 1] [2 1 4 3]",
    // 5 elements
    "[4 5 1 2 3] [5 1 2 3 4] [5 1 4 3 2] [5 1 3 2 4] [5 1 3 4 2] [5 1 4 2 3] [2 3 4 1 5] "
    "[5 2 3 4 1] [3 5 1 2 4] [3 4 2 1 5] [3 4 1 2 5] [3 4 2 5 1] [5 3 4 1 2] [2 5 1 3 4] "
    "[5 4 1 2 3] [4 3 5 1 2] [3 2 4 5 1] [2 5 3 1 4] [2 1 4 5 3] [2 3 5 4 1] [2 3 5 1 4] "
    "[5 2 4 1 3] [2 4 1 3 5] [4 2 5 1 3] [2 4 3 1 5] [3 1 5 4 2] [3 1 5 2 4] [5 2 3 1 4] "
    "[3 2 4 1 5] [2 1 4 3 5] [3 5 1 4 2] [4 3 1 5 2] [4 1 5 3 2] [4 5 1 3 2] [5 3 2 4 1] "
    "[5 4 3 1 2] [4 3 2 5 1] [4 2 1 5 3] [4 5 3 1 2] [5 4 3 2 1] [5 4 2 1 3] [5 4 2 3 1] "
    "[4 2 3 1 5] [2 4 5 1 3] [3 1 2 5 4] [5 2 4 3 1] [5 3 1 4 2] [4 3 2 1 5] [3 2 5 4 1] "
    "[5 4 1 3 2] [2 1 3 5 4] [3 2 1 5 4] [2 1 5 4 3]",
    // 6 elements
    "[4 5 1 2 3 6] [6 1 3 4 5 2] [4 5 3 6 1 2] [6 1 5 2 3 4] [2 3 6 1 4 5] [2 3 4 5 6 1] "
    "[3 1 5 2 4 6] [2 3 5 1 4 6] [4 5 2 6 1 3] [6 1 4 2 3 5] [3 1 6 2 4 5] [3 1 4 5 6 2] "
    "[3 1 4 5 2 6] [2 3 4 5 1 6] [4 5 1 2 6 3] [6 1 3 4 2 5] [5 6 1 2 4 3] [5 6 2 4 1 3] "
    "[5 6 3 4 1 2] [5 6 1 2 3 4] [6 5 4 3 1 2] [5 6 3 2 4 1] [3 1 6 5 2 4] [2 3 6 5 1 4] "
    "[4 5 3 2 6 1] [6 1 5 4 2 3] [6 5 2 3 1 4] [6 5 3 1 2 4] [6 5 4 1 2 3] [6 5 2 3 4 1] "
    "[6 5 3 4 2 1] [5 6 2 3 1 4] [3 1 5 6 4 2] [2 3 5 6 4 1] [4 5 2 3 1 6] [6 1 4 5 3 2] "
    "[6 2 4 5 3 1] [6 2 5 4 1 3] [6 2 3 4 1 5] [6 2 4 1 3 5] [6 2 5 1 3 4] [6 2 3 4 5 1] "
    "[5 4 2 1 3 6] [6 2 4 3 5 1] [6 5 3 2 4 1] [5 6 2 1 3 4] [3 1 5 4 6 2] [2 3 5 4 6 1] "
    "[4 5 2 1 3 6] [6 1 4 3 5 2] [5 4 2 3 1 6] [5 4 3 2 6 1] [5 4 1 2 6 3] [5 4 2 6 1 3] "
    "[5 4 3 6 1 2] [5 4 1 2 3 6] [5 4 3 1 6 2] [6 2 5 3 1 4] [6 5 4 2 1 3] [5 6 3 1 4 2] "
    "[3 1 6 4 2 5] [2 3 6 4 1 5] [4 5 3 1 6 2] [6 1 5 3 2 4] [5 6 4 2 1 3] [5 6 3 4 2 1] "
    "[5 6 4 3 1 2] [5 6 4 1 2 3] [5 6 2 3 4 1] [5 4 2 3 6 1] [6 2 4 5 1 3] [3 1 5 6 2 4] "
    "[2 3 5 6 1 4] [4 5 2 3 6 1] [6 1 4 5 2 3] [6 4 2 3 5 1] [6 4 3 1 5 2] [6 4 2 1 3 5] "
    "[6 4 2 3 1 5] [6 4 3 2 5 1] [6 4 1 2 5 3] [6 4 2 5 1 3] [6 4 1 2 3 5] [5 6 4 2 3 1] "
    "[5 4 3 1 2 6] [6 5 4 2 3 1] [3 1 6 4 5 2] [2 3 6 4 5 1] [4 5 3 1 2 6] [6 1 5 3 4 2] "
    "[5 1 4 2 3 6] [5 1 3 4 6 2] [5 1 4 2 6 3] [5 1 3 2 4 6] [5 1 3 4 2 6] [5 1 4 3 6 2] "
    "[5 1 2 3 6 4] [5 1 3 6 2 4] [5 1 4 6 2 3] [2 6 3 5 1 4] [6 4 1 3 5 2] [5 4 1 3 6 2] "
    "[6 2 3 5 1 4] [6 5 2 4 1 3] [5 6 1 3 4 2] [3 1 4 6 2 5] [4 5 1 3 6 2] [6 1 3 5 2 4] "
    "[2 6 4 5 1 3] [2 6 5 3 1 4] [2 6 5 4 1 3] [2 6 4 1 3 5] [2 6 5 1 3 4] [2 6 4 1 5 3] "
    "[6 4 2 5 3 1] [5 4 2 6 3 1] [6 2 4 1 5 3] [6 5 3 1 4 2] [5 6 2 4 3 1] [3 1 5 2 6 4] "
    "[2 3 5 1 6 4] [4 5 2 6 3 1] [6 1 4 2 5 3] [4 6 2 5 3 1] [4 6 1 3 5 2] [4 6 2 3 5 1] "
    "[4 6 3 1 5 2] [4 6 2 1 3 5] [4 6 2 3 1 5] [4 6 1 2 5 3] [4 6 2 5 1 3] [4 6 1 2 3 5] "
    "[2 6 5 1 4 3] [5 6 4 1 3 2] [5 4 3 6 2 1] [6 2 5 1 4 3] [6 5 4 1 3 2] [3 1 6 2 5 4] "
    "[2 3 6 1 5 4] [6 1 5 2 4 3] [6 1 3 5 4 2] [6 1 3 2 4 5] [6 1 2 3 5 4] [4 6 1 3 2 5] "
    "[5 1 2 4 3 6] [6 4 1 3 2 5] [5 4 1 3 2 6] [6 2 3 5 4 1] [6 5 2 4 3 1] [5 6 1 3 2 4] "
    "[3 1 4 6 5 2] [4 5 1 3 2 6] [3 2 4 6 5 1] [3 2 6 1 5 4] [3 2 5 1 6 4] [3 2 4 6 1 5] "
    "[3 2 6 4 5 1] [3 2 5 6 1 4] [3 2 6 4 1 5] [3 2 5 4 6 1] [3 2 5 6 4 1] [3 2 6 5 1 4] "
    "[3 2 4 5 1 6] [3 2 5 1 4 6] [3 2 6 1 4 5] [3 2 4 5 6 1] [3 2 5 4 1 6] [6 1 3 2 5 4] "
    "[4 6 2 1 5 3] [5 1 3 2 6 4] [6 4 2 1 5 3] [5 4 2 1 6 3] [6 2 4 3 1 5] [5 6 2 1 4 3] "
    "[3 1 5 4 2 6] [4 5 2 1 6 3] [6 1 4 3 2 5] [6 5 2 1 4 3] [6 5 1 3 2 4] [6 5 1 3 4 2] "
    "[6 5 2 1 3 4] [6 5 1 2 4 3] [6 5 1 2 3 4] [3 2 6 5 4 1] [2 6 5 4 3 1] [5 1 4 3 2 6] "
    "[5 4 3 2 1 6] [6 2 5 4 3 1] [6 5 4 3 2 1] [3 1 6 5 4 2] [2 3 6 5 4 1] [2 1 5 4 3 6] "
    "[2 1 4 3 6 5] [2 1 3 5 4 6] [2 1 5 6 4 3] [2 1 4 6 5 3] [2 1 3 5 6 4] [2 1 5 3 4 6] "
    "[2 1 4 5 6 3] [2 1 5 3 6 4] [2 1 5 4 6 3] [2 1 3 4 6 5] [2 1 5 6 3 4] [2 1 3 6 5 4] "
    "[6 5 1 4 3 2] [3 2 4 1 6 5] [4 6 1 5 3 2] [2 6 3 1 5 4] [6 4 1 5 3 2] [5 4 1 6 3 2] "
    "[6 2 3 1 5 4] [5 6 1 4 3 2] [3 1 4 2 6 5] [2 3 4 1 6 5] [4 5 1 6 3 2] [4 5 6 1 2 3] "
    "[4 5 6 2 1 3] [4 5 6 2 3 1] [2 5 6 1 3 4] [2 4 5 1 6 3] [3 5 6 2 1 4] [2 4 5 6 1 3] "
    "[6 4 5 2 1 3] [3 5 6 1 2 4] [4 2 3 5 6 1] [5 6 1 4 2 3] [5 2 3 4 1 6] [3 6 1 2 4 5] "
    "[3 4 2 1 6 5] [3 4 1 6 5 2] [3 4 2 5 1 6] [3 4 1 5 2 6] [3 4 2 6 1 5] [3 4 2 6 5 1] "
    "[3 4 1 6 2 5] [3 4 1 2 6 5] [3 4 2 5 6 1] [3 6 2 1 4 5] [6 4 1 5 2 3] [2 6 3 1 4 5] "
    "[3 1 2 6 5 4] [3 6 1 4 5 2] [3 6 2 5 1 4] [3 6 1 5 2 4] [3 6 2 4 1 5] [3 6 2 4 5 1] "
    "[3 6 1 4 2 5] [3 6 2 1 5 4] [3 6 1 5 4 2] [3 6 2 5 4 1] [2 1 6 5 4 3] [3 5 2 1 4 6] "
    "[3 5 2 1 6 4] [3 1 2 5 4 6] [3 5 6 4 2 1] [3 5 2 4 1 6] [3 5 1 4 2 6] [3 5 2 6 1 4] "
    "[3 5 2 6 4 1] [3 5 1 6 2 4] [3 5 6 1 4 2] [3 5 2 4 6 1] [5 4 6 2 1 3] [6 3 2 4 5 1] "
    "[6 4 5 1 3 2] [3 1 2 6 4 5] [6 4 5 2 3 1] [2 1 6 4 5 3] [3 1 2 5 6 4] [2 5 6 4 1 3] "
    "[4 1 3 2 6 5] [4 1 5 3 2 6] [4 1 6 2 5 3] [4 1 5 2 6 3] [4 1 3 6 2 5] [4 1 6 3 2 5] "
    "[4 1 6 5 2 3] [4 1 3 5 2 6] [4 1 5 2 3 6] [4 2 3 5 1 6] [6 3 2 4 1 5] [2 4 6 5 1 3] "
    "[2 3 1 4 6 5] [4 2 6 5 1 3] [5 2 4 6 1 3] [5 2 6 4 1 3] [4 2 5 6 1 3] [6 3 2 1 5 4] "
    "[6 3 2 5 1 4] [6 3 2 5 4 1] [6 3 2 1 4 5] [4 2 5 1 6 3] [4 5 6 1 3 2] [5 2 4 1 6 3] "
    "[4 3 2 1 6 5] [4 3 2 6 1 5] [4 3 2 5 1 6] [5 2 3 1 6 4] [5 2 3 6 1 4] [4 2 5 1 3 6] "
    "[3 2 1 5 4 6] [3 2 1 5 6 4] [5 3 2 6 1 4] [4 2 5 3 1 6] [5 3 2 4 1 6] [4 2 6 1 5 3] "
    "[4 2 3 1 6 5] [2 5 4 6 1 3] [3 2 1 6 5 4] [5 4 6 1 3 2] [5 2 4 3 1 6] [3 2 1 4 6 5] "
    "[4 6 5 1 3 2]"
};

// "[a b c] [d e f] ..." as its chains.
std::vector<std::vector<int>> Ketten(const std::string &text) {
  // Each '[' opens a new chain, and each digit from 1 to 9 is appended to the open chain. Spaces
  // and ']' are skipped, so numbers have a single digit.
  std::vector<std::vector<int>> ketten;
  for (char c : text) {
    if (c == '[')
      ketten.emplace_back();
    else if (c >= '1' && c <= '9')
      ketten.back().push_back(c - '0');
  }
  return ketten;
}

// A chain as the printer writes it, built from its innermost pair outwards.
std::string KettenText(const std::vector<int> &kette) {
  // The chain must not be empty. It is built from its last element outwards: [2 3 1] gives x1,
  // then f(x3,x1), then f(x2,f(x3,x1)).
  std::string t = "x" + std::to_string(kette.back());
  for (size_t i = kette.size() - 1; i-- > 0;) t = "f(x" + std::to_string(kette[i]) + "," + t + ")";
  return t;
}

// The chain [1 .. k], which is the left side of every permutation lemma.
std::vector<int> Identitaet(size_t k) {
  std::vector<int> v(k);
  for (size_t i = 0; i < k; i++) v[i] = static_cast<int>(i) + 1;
  return v;
}

// Each family's lemmata, one by one and in order, against the lists of its table: two
// arguments exchanged in a single lemma show, wherever it stands.
TEST_F(LemmaGenerator, EveryLemmaIsTheOneTheTablesList) {
  struct Erwartet {
    int family;
    unsigned n;
    std::vector<std::string> lemmata;  // "l = r"
    int richtung, gzfb;
  };
  std::vector<Erwartet> rows;
  // For n, family 0 is expected to give the table's sizes 4 to n, in that order. For example, n 5
  // expects the 11 chains of size 4 followed by the 53 of size 5.
  for (unsigned n = 4; n <= 6; n++) {
    Erwartet e{0, n, {}, 3, 1};
    for (unsigned k = 4; k <= n; k++)
      for (const std::vector<int> &p : Ketten(kPermutationen[k - 4]))
        e.lemmata.push_back(KettenText(Identitaet(p.size())) + " = " + KettenText(p));
    rows.push_back(e);
  }
  // Family 1's six right sides, taken from a literal list.
  Erwartet sprung{1, 0, {}, 3, 1};
  for (const auto &p :
       Ketten("[4 2 3 1] [5 2 3 4 1] [6 2 3 4 5 1] [3 2 1 4] [4 2 3 1 5] [5 2 3 4 1 6]"))
    sprung.lemmata.push_back(KettenText(Identitaet(p.size())) + " = " + KettenText(p));
  rows.push_back(sprung);
  // Each idempotency lemma maps [1 .. m 1] to [1 .. m], for m from 3 to 6.
  Erwartet idempotenz{2, 0, {}, 0, 1};
  const auto links = Ketten("[1 2 3 1] [1 2 3 4 1] [1 2 3 4 5 1] [1 2 3 4 5 6 1]");
  const auto rechts = Ketten("[1 2 3] [1 2 3 4] [1 2 3 4 5] [1 2 3 4 5 6]");
  for (size_t i = 0; i < links.size(); i++)
    idempotenz.lemmata.push_back(KettenText(links[i]) + " = " + KettenText(rechts[i]));
  rows.push_back(idempotenz);
  // Family 3's only lemma has Richtung 3 and IstGZFB 0.
  rows.push_back({3, 0, {"f(x1,f(x2,x3)) = f(x2,f(x1,x3))"}, 3, 0});

  for (const Erwartet &row : rows) {
    const std::string what = "family " + std::to_string(row.family) + " n " + std::to_string(row.n);
    PA_Paras.FullPermLemmata = row.n;
    LE_LemmataAktivieren(row.family, F);
    const std::vector<Lemma> all = Alle();
    ASSERT_EQ(all.size(), row.lemmata.size()) << what;
    // Comparing by index reports any two lemmata that are exchanged at the positions where they
    // stand.
    for (size_t i = 0; i < all.size(); i++) {
      EXPECT_EQ(all[i].l + " = " + all[i].r, row.lemmata[i]) << what << " lemma " << i + 1;
      EXPECT_EQ(all[i].richtung, row.richtung) << what << " lemma " << i + 1;
      EXPECT_EQ(all[i].gzfb, row.gzfb) << what << " lemma " << i + 1;
    }
  }
}

TEST_F(LemmaGenerator, WrongSymbolsAndFamiliesEndTheRun) {
  const struct {
    const char *what;
    int family;
    SymbolT symbol;
    const char *message;
  } rows[] = {
      {"a unary symbol", 3, G, "wrong symbol for lemma family"},
      {"a variable", 1, -1, "wrong symbol for lemma family"},
      {"a fresh constant", 0, 0, "wrong symbol for lemma family"},
      {"family 4", 4, F, "Unknown lemma family!"},
      {"family -1", -1, F, "Unknown lemma family!"},
  };
  for (const auto &row : rows) {
    // The row with family 0 and symbol 0 passes SO_LetzteFVar + 1; every other row passes its
    // symbol as listed.
    const SymbolT symbol = row.symbol == 0 && row.family == 0 ? SO_LetzteFVar + 1 : row.symbol;
    // A refused request ends the run, so each row runs in a child and must exit with status 4 and
    // print its message.
    KindErgebnis result = ImKindprozess([&] { LE_LemmataAktivieren(row.family, symbol); });
    EXPECT_EQ(result.status, 4) << row.what;
    EXPECT_NE(result.out.find(row.message), std::string::npos) << row.what << ": " << result.out;
  }
}

}  // namespace
