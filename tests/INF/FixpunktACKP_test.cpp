#include "INF/FixpunktACKP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Constraints.h"
#include "INF/Matchhilfen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "Kindprozess.h"

namespace {

struct FixpunktACKP : MatchUmgebung {
  std::vector<TermpaarT> facts;
  void SetUp() override {
    MatchUmgebung::SetUp();  // f/2 h/2 g/1 s/1 k/3 a b c, LPO f > g > h > s > k > a > b > c
    CO_InitAposteriori();
    PA_Paras.PermsubAC = PA_Paras.PermsubACI = 0;
    PA_Paras.FullPermLemmata = 0;
    PA_Paras.PermLemmata = PA_Paras.IdempotenzLemmata = PA_Paras.C_Lemma = 0;
    PA_Paras.doACG = 1;
    PA_Paras.acgRechts = PA_Paras.skRechts = 1;
    facts.reserve(32);
    MM_SoftCleanup();
    AC_lohntSich();
  }
  void TearDown() override {
    MM_SoftCleanup();
    for (TermpaarT &p : facts) {
      TO_TermLoeschen(p.linkeSeite);
      TO_TermLoeschen(p.rechteSeite);
    }
    MatchUmgebung::TearDown();
  }
  // A law announced to the AC detector only; the trees of the active facts stay empty.
  void Fakt(const std::string &l, const std::string &r) {
    facts.push_back(TermpaarT{});
    TermpaarT &p = facts.back();
    p.linkeSeite = Term(l);
    p.rechteSeite = Term(r);
    BO_TermpaarNormieren(p.linkeSeite, p.rechteSeite, &p.tiefeLinks);
    p.geburtsTag = 1;
    p.todesTag = -1;
    p.IstPrimaer = 1;
    MM_untersuchen(&p);
  }
  void ACC(const std::string &f) {
    Fakt(f + "(" + f + "(x1,x2),x3)", f + "(x1," + f + "(x2,x3))");
    Fakt(f + "(x1,x2)", f + "(x2,x1)");
    Fakt(f + "(x1," + f + "(x2,x3))", f + "(x2," + f + "(x1,x3))");
  }
  // The printed table; the caller's terms as they are afterwards.
  std::string Tabelle(const char *l, const char *r, std::string *after = nullptr) {
    const KindErgebnis k = ImKindprozess([&] {
      TermzelleT *s = Term(l), *t = Term(r);
      FP_ACKPsBildenZuGleichung(s, t);
      std::printf("after: %s = %s\n", T(s).c_str(), T(t).c_str());
    });
    EXPECT_EQ(k.status, 0) << k.err;
    const size_t at = k.out.find("after: ");
    if (after != nullptr && at != std::string::npos) *after = k.out.substr(at);
    return k.out.substr(0, at);
  }
};

constexpr const char *RULE = "---------------------------------------------------\n";

std::string Summe(int total, int duplicates, const int (&set)[5]) {
  static const char *const names[5] = {"ACG:        ", "SK:         ", "SUB:        ",
                                       "RED:        ", "ZUS:        "};
  static const char *const nots[5] = {"ACG:  ", "SK:   ", "SUB:  ", "RED:  ", "ZUS:  "};
  std::string text = "Anzahl insgesamt: " + std::to_string(total) + "\nDubletten (n.e.): " +
                     std::to_string(duplicates) + "\n";
  for (int f = 0; f < 5; f++)
    text += std::string("Davon ") + names[f] + std::to_string(set[f]) + " Davon nicht " + nots[f] +
            std::to_string(total - set[f]) + "\n";
  return text + RULE + "\n";
}

// Before any symbol is ACC-active nothing is ground reducible: the table holds the
// input alone, renamed in place, and the caller keeps it.
TEST_F(FixpunktACKP, APairThatIsNotACGroundReducibleStaysAlone) {
  std::string after;
  EXPECT_EQ(Tabelle("f(x3,x1)", "h(x1,x3)", &after),
            std::string("\n") + RULE + "KPTab:\n f(x1,x2) = h(x2,x1) 00000\n" +
                Summe(1, 0, {0, 0, 0, 0, 0}));
  EXPECT_EQ(after, "after: f(x1,x2) = h(x2,x1)\n");
}

// a > b > c: every swap of a smaller first argument with the next one, at the root and
// below it, until f(c, f(b, a)), which is AC irreducible. f(c, f(b, a)) is reached twice.
TEST_F(FixpunktACKP, TheSwapsCloseUnderAC) {
  ACC("f");
  std::string after;
  EXPECT_EQ(Tabelle("f(a,f(b,c))", "c", &after),
            std::string("\n") + RULE +
                "KPTab:\n"
                " f(a,f(b,c)) = c 11000\n"
                " f(b,f(a,c)) = c 11000\n"
                " f(a,f(c,b)) = c 11000\n"
                " f(b,f(c,a)) = c 11000\n"
                " f(c,f(a,b)) = c 11000\n"
                " f(c,f(b,a)) = c 00000\n" +
                Summe(6, 1, {5, 5, 0, 0, 0}));
  EXPECT_EQ(after, "after: f(a,f(b,c)) = c\n");
  // the right side is expanded too, the left one copied alongside
  EXPECT_EQ(Tabelle("c", "f(f(a,b),c)", &after),
            std::string("\n") + RULE +
                "KPTab:\n"
                " c = f(f(a,b),c) 11000\n"
                " c = f(c,f(a,b)) 11000\n"
                " c = f(f(b,a),c) 11000\n"
                " c = f(c,f(b,a)) 00000\n" +
                Summe(4, 1, {3, 3, 0, 0, 0}));
  // a variable is never greater than g of itself: swapped
  EXPECT_EQ(Tabelle("f(g(x2),x2)", "c", &after),
            std::string("\n") + RULE +
                "KPTab:\n"
                " f(g(x1),x1) = c 11000\n"
                " f(x1,g(x1)) = c 00000\n" +
                Summe(2, 0, {1, 1, 0, 0, 0}));
}

// With g(x) -> x and commutativity among the active facts: the reached pair is
// reducible and joinable; the input is joinable (f(a, b) and f(b, a) meet) but its
// subsumption and reducibility are not asked.
TEST_F(FixpunktACKP, TheRedundancyFlagsOfTheOrdinaryTests) {
  ACC("f");
  Regel("g(x1)", "x1");
  Gleichung("f(x1,x2)", "f(x2,x1)");
  EXPECT_EQ(Tabelle("f(g(a),b)", "f(b,a)"), std::string("\n") + RULE +
                                                "KPTab:\n"
                                                " f(g(a),b) = f(b,a) 11001\n"
                                                " f(b,g(a)) = f(b,a) 00011\n" +
                                                Summe(2, 0, {1, 1, 0, 1, 2}));
  // the swaps on either side reach instances of commutativity; the pair with equal sides
  // is reached twice
  EXPECT_EQ(Tabelle("f(g(a),b)", "f(g(a),b)"), std::string("\n") + RULE +
                                                   "KPTab:\n"
                                                   " f(g(a),b) = f(g(a),b) 11001\n"
                                                   " f(b,g(a)) = f(g(a),b) 11111\n"
                                                   " f(g(a),b) = f(b,g(a)) 11111\n"
                                                   " f(b,g(a)) = f(b,g(a)) 00001\n" +
                                                   Summe(4, 1, {3, 3, 2, 2, 4}));
}

// Only the caller's pair survives the call: the copies of every other pair, the
// duplicates among them, go back to the pool.
TEST_F(FixpunktACKP, EveryCopyGoesBack) {
  ACC("f");
  const KindErgebnis k = ImKindprozess([] {
    TermzelleT *s = Term("f(a,f(b,f(c,a)))"), *t = Term("g(c)");
    const auto inUse = [] {
      return BlockAnzahl() * TO_FreispeicherManager.EintraegeProBlock - FreilistenLaenge();
    };
    const size_t before = inUse();
    FP_ACKPsBildenZuGleichung(s, t);
    FP_ACKPsBildenZuGleichung(s, t);  // a second call starts from an empty table
    std::fprintf(stderr, "%zu %zu\n", before, inUse());
  });
  ASSERT_EQ(k.status, 0) << k.err;
  size_t before = 0, after = 1;
  ASSERT_EQ(std::sscanf(k.err.c_str(), "%zu %zu", &before, &after), 2) << k.err;
  EXPECT_EQ(before, after);
  EXPECT_NE(k.out.find("Dubletten (n.e.): "), std::string::npos);
  EXPECT_EQ(k.out.find("Dubletten (n.e.): 0\n"), std::string::npos) << k.out;
}

}  // namespace
