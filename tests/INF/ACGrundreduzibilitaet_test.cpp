#include "INF/ACGrundreduzibilitaet.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

using baum::F;

struct ACVerzichtbar : ::testing::Test {
  void SetUp() override {
    BaumUmgebung();
    PA_Paras.PermsubAC = 0;
    PA_Paras.PermsubACI = 0;
    SO_SymbolInfo[F].AC = 1;
  }
  void TearDown() override { SO_SymbolInfo[F].AC = 0; }
};

// f is AC, h is not. A pair equal modulo AC is redundant unless it is one of the AC laws
// of its root; pairs at an AC root come back renamed, the others untouched.
TEST_F(ACVerzichtbar, LawsStayEverythingElseEqualModuloACGoes) {
  struct Fall {
    const char *s, *t;
    int redundant;
    const char *sAfter, *tAfter;
  } cases[] = {
      {"f(x1,x2)", "f(x2,x1)", 0, "f(x1,x2)", "f(x2,x1)"},
      {"f(x5,x3)", "f(x3,x5)", 0, "f(x1,x2)", "f(x2,x1)"},  // commutativity once renamed
      {"f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 0, "f(f(x1,x2),x3)", "f(x1,f(x2,x3))"},
      {"f(x4,f(x5,x6))", "f(f(x4,x5),x6)", 0, "f(x1,f(x2,x3))", "f(f(x1,x2),x3)"},
      {"f(x1,f(x2,x3))", "f(x2,f(x1,x3))", 0, "f(x1,f(x2,x3))", "f(x2,f(x1,x3))"},
      {"f(x1,f(x2,x3))", "f(x2,f(x3,x1))", 0, "f(x1,f(x2,x3))", "f(x2,f(x3,x1))"},
      {"f(x1,f(x2,x3))", "f(f(x3,x2),x1)", 1, "f(x1,f(x2,x3))", "f(f(x3,x2),x1)"},
      {"f(g(x7),x2)", "f(x2,g(x7))", 1, "f(g(x1),x2)", "f(x2,g(x1))"},
      {"f(a,b)", "f(b,a)", 1, "f(a,b)", "f(b,a)"},
      {"h(x3,f(x2,x1))", "h(x3,f(x1,x2))", 1, "h(x3,f(x2,x1))", "h(x3,f(x1,x2))"},
      {"h(x1,x2)", "h(x2,x1)", 0, "h(x1,x2)", "h(x2,x1)"},  // h is not AC
      {"f(x2,x1)", "f(x1,x3)", 0, "f(x2,x1)", "f(x1,x3)"},
      {"f(a,f(b,c))", "f(f(a,b),a)", 0, "f(a,f(b,c))", "f(f(a,b),a)"},
      {"x2", "x2", 1, "x2", "x2"},  // equal, and a variable is no AC root
      {"a", "b", 0, "a", "b"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " = " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(GZ_ACVerzichtbar(s, t), c.redundant);
    EXPECT_EQ(T(s), c.sAfter);
    EXPECT_EQ(T(t), c.tAfter);
    EXPECT_EQ(EndenPruefen(s), "");
    EXPECT_EQ(EndenPruefen(t), "");
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

// Before any ACC-active symbol the rewriting test has no laws and says no: a pair equal
// modulo AC prints the timing line and the single-"#" line, and is judged as usual.
TEST_F(ACVerzichtbar, PermutationTestsReportBothResultsBeforeAnyACCSymbol) {
  for (int which = 0; which < 2; which++) {
    const KindErgebnis r = ImKindprozess([&] {
      (which == 0 ? PA_Paras.PermsubAC : PA_Paras.PermsubACI) = 1;
      std::printf("%d|", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(b,a)")));
      std::printf("%d|", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(a,c)")));
      std::printf("%d", GZ_ACVerzichtbar(Term("f(x3,x1)"), Term("f(x1,x3)")));
    });
    ASSERT_EQ(r.status, 0) << r.err;
    const std::regex expected(
        "==> -?[0-9]+ -?[0-9]+    1 0\n"
        "# AC-Tests differ: old: True , new: False, input: f\\(a,b\\) = f\\(b,a\\)\n"
        "1\\|"
        "==> -?[0-9]+ -?[0-9]+    0 0\n"
        "0\\|"
        "==> -?[0-9]+ -?[0-9]+    1 0\n"
        "# AC-Tests differ: old: True , new: False, input: f\\(x3,x1\\) = f\\(x1,x3\\)\n"
        "0");
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
  }
}

TEST_F(ACVerzichtbar, CleaningUpBetweenRunsIsHarmless) {
  const KindErgebnis r = ImKindprozess([] {
    GZ_SoftCleanup();
    GZ_SoftCleanup();
    std::printf("%d", GZ_ACVerzichtbar(Term("f(a,b)"), Term("f(b,a)")));
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1");
}

}  // namespace
