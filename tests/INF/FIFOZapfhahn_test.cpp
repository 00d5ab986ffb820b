#include "INF/FIFOZapfhahn.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "CLAS/SymbolGewichte.h"
#include "INF/Axiome.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation1.h"
#include "KORBASE/Termhilfen.h"
#include "KORTREE/Baumhilfen.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecZugriff.h"

namespace {

TEST(FIFOZapfhahn, ATapThatHasNotStartedHasDeliveredNothing) {
  ZapfhahnT *tap = FIFO_mkTacho(1);
  WId w{0, 0, 0, 0};
  TId t{nullptr, nullptr, 0, 0, 0, 1};
  EXPECT_EQ(tap->bereitsSelektiertWId(tap, &w), 0);
  EXPECT_EQ(tap->bereitsSelektiert(tap, &t), 0);
  tap->freigeben(tap);
}

// ---- with facts, generation, the axiom store and the selection facade ----

using Cursor = std::tuple<uint64_t, uint64_t, uint64_t>;

struct FIFOZapfhahnZusammen : ::testing::Test {
  ParameterT alt = PA_Paras;
  void SetUp() override {
    BaumUmgebung();
    SG_KBOGewichteVonSpecLesen();
    PA_Paras.Ordering = ord_name(get_ordering());
    ORD_InitAposteriori("", "");
    MO_InitApriori();
    RE_InitApriori();
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    AX_Cleanup();
    PA_Paras.Waisenmord = 1;
  }
  void TearDown() override { PA_Paras = alt; }
  // Activates a fact as the completion loop does: the clock moves, the fact is born.
  static TermpaarT *Faktum(const char *l, const char *r, int richtung) {
    HK_AbsTime++;
    SelektierterKPT s{};
    s.lhs = Term(l);
    s.rhs = Term(r);
    s.Richtung = richtung;
    TermpaarT *f = RE_ErzeugtesFaktum(s);
    RE_FaktumEinfuegen(f);
    return f;
  }
  static std::vector<Cursor> Folge(ZapfhahnT *tap) {
    std::vector<Cursor> v;
    SelektierterKPT out;
    while (tap->Selektiere(tap, &out)) {
      v.emplace_back(out.wid.i, out.wid.j, out.wid.posWord);
      EXPECT_EQ(out.IstFIFO, 1);
      EXPECT_EQ(out.wid.weight, out.wid.i == 0 ? 0 : WID_Unklassifiziert);
      TO_TermLoeschen(out.lhs);
      TO_TermLoeschen(out.rhs);
    }
    return v;
  }
  // Every overlap of the facts base+1 .. last in cursor order, found with generation's
  // own test: the first combination of (i, j) is always tried, later ones when valid.
  static std::vector<Cursor> Referenz(uint64_t base, uint64_t last) {
    std::vector<Cursor> v;
    const auto fakt = [](uint64_t b) { return RE_getActiveWithBirthday(b); };
    for (uint64_t i = base + 1; i <= last; i++)
      for (uint64_t j = base + 1; j <= i; j++)
        for (uint64_t flags = 0; flags < 7; flags++) {
          TermpaarT *fi = fakt(i), *fj = fakt(j);
          if (flags != 0) {
            const TermpaarT *inner = (flags & 4) ? fj : fi;
            if (inner->IstGemantelteUngleichung) continue;
            if ((flags & 1) && (fj->Gegenrichtung == nullptr || fj->IstSymmetrisch)) continue;
            if ((flags & 2) && (fi->Gegenrichtung == nullptr || fi->IstSymmetrisch)) continue;
          }
          TermpaarT *a = (flags & 2) ? fi->Gegenrichtung : fi;
          TermpaarT *b = (flags & 1) ? fj->Gegenrichtung : fj;
          TermpaarT *outer = (flags & 4) ? a : b, *inner = (flags & 4) ? b : a;
          const int n = TO_Termlaenge(outer->linkeSeite);
          for (int pos = 0; pos < n; pos++) {
            UTermT l, r;
            const uint64_t uhr = HK_AbsTime;
            HK_AbsTime = i;
            const int ja = U1_KPAnStelle(outer, static_cast<uint64_t>(pos), inner, &l, &r);
            HK_AbsTime = uhr;
            if (!ja) continue;
            TO_TermLoeschen(l);
            TO_TermLoeschen(r);
            v.emplace_back(i, j, (flags << 29) | static_cast<uint64_t>(pos));
          }
        }
    return v;
  }
};

TEST_F(FIFOZapfhahnZusammen, EnumeratesEveryOverlapInCursorOrder) {
  const uint64_t base = HK_AbsTime;
  ZapfhahnT *tap = FIFO_mkTacho(1);
  // No fact yet: the cursor names a birthday without a fact and yields nothing.
  EXPECT_TRUE(Folge(tap).empty());
  Faktum("f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 0);
  Faktum("f(x1,a)", "f(a,x1)", 3);  // an equation with a distinct mirror
  Faktum("g(g(x1))", "x1", 0);
  // i moves on to a fact only while a younger one exists: facts base+1 and base+2.
  const std::vector<Cursor> erst = Folge(tap);
  EXPECT_EQ(erst, Referenz(base, base + 2));
  EXPECT_FALSE(erst.empty());
  Faktum("s(g(x1))", "g(s(x1))", 0);
  const std::vector<Cursor> dann = Folge(tap);
  std::vector<Cursor> alle = Referenz(base, base + 3);
  std::vector<Cursor> neu(alle.begin() + static_cast<long>(erst.size()), alle.end());
  EXPECT_EQ(dann, neu);
  tap->freigeben(tap);
}

TEST_F(FIFOZapfhahnZusammen, AxiomsFirstThenCaughtUp) {
  AX_AddAxiom(Term("g(a)"), Term("b"));
  AX_AddAxiom(Term("s(a)"), Term("c"));
  ZapfhahnT *tap = FIFO_mkTacho(1);
  EXPECT_EQ(Folge(tap), (std::vector<Cursor>{{0, 0, 1}, {0, 0, 2}}));
  AX_AddAxiom(Term("s(b)"), Term("c"));
  EXPECT_EQ(Folge(tap), (std::vector<Cursor>{{0, 0, 3}}));
  tap->freigeben(tap);
  AX_Cleanup();
}

TEST_F(FIFOZapfhahnZusammen, ADeadFactIsOfferedAsItsVictimAndADeadOlderParentSkipped) {
  const uint64_t base = HK_AbsTime;
  ZapfhahnT *tap = FIFO_mkTacho(1);
  Faktum("f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 0);
  TermpaarT *zwei = Faktum("g(g(x1))", "x1", 0);
  Faktum("g(f(x1,x2))", "f(g(x2),g(x1))", 0);
  RE_FaktumToeten(zwei);
  const uint64_t tod = HK_AbsTime;
  Faktum("s(a)", "a", 0);
  const std::vector<Cursor> v = Folge(tap);
  const std::vector<Cursor> erst = Referenz(base, base + 1);
  ASSERT_GT(v.size(), erst.size());
  EXPECT_EQ(std::vector<Cursor>(v.begin(), v.begin() + static_cast<long>(erst.size())), erst);
  // Fact 2 is dead: (2, 1) gives its victim, then i moves on; as an older parent it is
  // skipped.
  EXPECT_EQ(v[erst.size()], (Cursor{base + 2, tod, 0}));
  for (size_t k = erst.size() + 1; k < v.size(); k++) {
    EXPECT_EQ(std::get<0>(v[k]), base + 3) << k;
    EXPECT_NE(std::get<1>(v[k]), base + 2) << k;
  }
  // What the tap has passed counts as delivered; what lies ahead does not.
  WId hinter{0, base + 2, base + 1, 5}, vor{0, base + 9, base + 1, 0};
  EXPECT_EQ(tap->bereitsSelektiertWId(tap, &hinter), 1);
  EXPECT_EQ(tap->bereitsSelektiertWId(tap, &vor), 0);
  tap->freigeben(tap);
}

// The lone tap of a group must reach the newest fact: nothing else offers its pairs.
// When it has nothing, it asks the barrel tap handed to it.
TEST_F(FIFOZapfhahnZusammen, ALoneTapReachesTheNewestFactAndThenAsksItsBarrel) {
  static int gefragt = 0;
  gefragt = 0;
  ZapfhahnT *fass = new ZapfhahnT{};
  fass->Selektiere = [](ZapfhahnT *, SelektierterKPT *) { gefragt++; return 0; };
  fass->freigeben = [](ZapfhahnT *t) { delete t; };
  const uint64_t base = HK_AbsTime;
  ZapfhahnT *tap = FIFO_mkTachoAllein(1, fass);
  Faktum("f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 0);
  EXPECT_EQ(Folge(tap), Referenz(base, base + 1));
  EXPECT_EQ(gefragt, 1);
  Faktum("f(x1,a)", "f(a,x1)", 3);
  Faktum("g(g(x1))", "x1", 0);
  const std::vector<Cursor> alle = Referenz(base, base + 3);
  const std::vector<Cursor> erst = Referenz(base, base + 1);
  EXPECT_EQ(Folge(tap), std::vector<Cursor>(alle.begin() + static_cast<long>(erst.size()), alle.end()));
  EXPECT_EQ(gefragt, 2);
  tap->freigeben(tap);
}

// A victim of a fact that died after the cursor passed it was never offered by the tap;
// claiming it would make the barrel drop it for good.
TEST_F(FIFOZapfhahnZusammen, AVictimBehindTheCursorIsNotClaimed) {
  const uint64_t base = HK_AbsTime;
  ZapfhahnT *tap = FIFO_mkTacho(1);
  TermpaarT *eins = Faktum("f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 0);
  Faktum("g(g(x1))", "x1", 0);
  Faktum("s(a)", "a", 0);
  Folge(tap);
  RE_FaktumToeten(eins);
  WId opfer{WID_Unklassifiziert, base + 1, HK_AbsTime, 0};
  EXPECT_EQ(tap->bereitsSelektiertWId(tap, &opfer), 0);
  tap->freigeben(tap);
}

}  // namespace
