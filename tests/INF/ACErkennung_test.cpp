#include "INF/ACErkennung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "RUN/Parameter.h"

namespace {

// Symbols of the standard signature: f/2 h/2 g/1 s/1 k/3 a b c.
constexpr SymbolT F = 0, H = 1;

struct Erkennung : ::testing::Test {
  std::vector<TermpaarT> facts;
  void SetUp() override {
    StandardSignatur();
    PA_Paras.PermsubAC = PA_Paras.PermsubACI = 0;
    PA_Paras.FullPermLemmata = 0;
    PA_Paras.PermLemmata = PA_Paras.IdempotenzLemmata = PA_Paras.C_Lemma = 0;
    facts.reserve(32);
    MM_SoftCleanup();
  }
  void TearDown() override {
    MM_SoftCleanup();
    for (TermpaarT &p : facts) {
      TO_TermLoeschen(p.linkeSeite);
      TO_TermLoeschen(p.rechteSeite);
    }
  }
  TermpaarT *Fakt(const char *l, const char *r) {
    facts.push_back(TermpaarT{});
    facts.back().linkeSeite = Term(l);
    facts.back().rechteSeite = Term(r);
    MM_untersuchen(&facts.back());
    return &facts.back();
  }
};

TEST_F(Erkennung, EachLawIsRecordedForItsSymbol) {
  TermpaarT *a = Fakt("f(f(x1,x2),x3)", "f(x1,f(x2,x3))");
  TermpaarT *c = Fakt("h(x1,x2)", "h(x2,x1)");
  TermpaarT *c_ = Fakt("f(x1,f(x2,x3))", "f(x2,f(x1,x3))");
  TermpaarT *i = Fakt("h(x1,x1)", "x1");
  TermpaarT *i_ = Fakt("f(x1,f(x1,x2))", "f(x1,x2)");
  Fakt("f(a,b)", "b");  // no law
  EXPECT_EQ(MM_ARegel(F), a);
  EXPECT_EQ(MM_CGleichung(H), c);
  EXPECT_EQ(MM_C_Gleichung(F), c_);
  EXPECT_EQ(MM_IRegel(H), i);
  EXPECT_EQ(MM_I_Regel(F), i_);
  EXPECT_EQ(MM_CGleichung(F), nullptr);
  EXPECT_EQ(MM_ARegel(H), nullptr);
  EXPECT_EQ(MM_AC_aktiviert(F), 0);
  EXPECT_EQ(MM_AC_aktiviert(H), 0);
  // a variable is never a symbol with laws
  EXPECT_EQ(MM_CGleichung(-1), nullptr);
  EXPECT_EQ(MM_AC_aktiviert(-1), 0);
}

TEST_F(Erkennung, AllLawsTogetherAndALaterFactReplacesTheRecord) {
  Fakt("f(x1,x2)", "f(x2,x1)");
  EXPECT_EQ(MM_AC_aktiviert(F), 0);
  Fakt("f(x1,f(x2,x3))", "f(f(x1,x2),x3)");
  EXPECT_EQ(MM_AC_aktiviert(F), 1);
  EXPECT_EQ(MM_ACC_aktiviert(F), 0);
  Fakt("f(x1,f(x2,x3))", "f(x2,f(x1,x3))");
  EXPECT_EQ(MM_ACC_aktiviert(F), 1);
  EXPECT_EQ(MM_ACCII_aktiviert(F), 0);
  Fakt("f(x1,x1)", "x1");
  Fakt("f(x1,f(x1,x2))", "f(x1,x2)");
  EXPECT_EQ(MM_ACCII_aktiviert(F), 1);
  TermpaarT *again = Fakt("f(x1,x2)", "f(x2,x1)");
  EXPECT_EQ(MM_CGleichung(F), again);
  EXPECT_EQ(MM_ACCII_aktiviert(H), 0);
}

TEST_F(Erkennung, SoftCleanupForgetsEveryLaw) {
  Fakt("f(x1,x2)", "f(x2,x1)");
  Fakt("f(f(x1,x2),x3)", "f(x1,f(x2,x3))");
  ASSERT_EQ(MM_AC_aktiviert(F), 1);
  MM_SoftCleanup();
  EXPECT_EQ(MM_AC_aktiviert(F), 0);
  EXPECT_EQ(MM_CGleichung(F), nullptr);
  EXPECT_EQ(MM_ARegel(F), nullptr);
}

// The requests for lemmata go to the lemma generator, which is not built yet: each
// option that asks for a family ends the run there, and without one nothing is asked.
TEST_F(Erkennung, LemmaRequestsFollowTheOptions) {
  struct Fall {
    const char *name;
    void (*setzen)();
    bool idempotent;
    const char *expected;
  } cases[] = {
      {"none", [] {}, true, ""},
      {"-C_Lemma", [] { PA_Paras.C_Lemma = 1; }, false, "Not implemented: LE_LemmataAktivieren"},
      {"-permLemmata", [] { PA_Paras.PermLemmata = 1; }, false,
       "Not implemented: LE_LemmataAktivieren"},
      {"-fullPermLemmata", [] { PA_Paras.FullPermLemmata = 4; }, false,
       "Not implemented: LE_LemmataAktivieren"},
      {"-idempotenzLemmata", [] { PA_Paras.IdempotenzLemmata = 1; }, true,
       "Not implemented: LE_LemmataAktivieren"},
      {"-idempotenzLemmata without I", [] { PA_Paras.IdempotenzLemmata = 1; }, false, ""},
  };
  for (const Fall &c : cases) {
    KindErgebnis result = ImKindprozess([&] {
      c.setzen();
      Fakt("h(x1,x2)", "h(x2,x1)");
      Fakt("h(h(x1,x2),x3)", "h(x1,h(x2,x3))");
      Fakt("h(x1,h(x2,x3))", "h(x2,h(x1,x3))");
      if (c.idempotent) {
        Fakt("h(x1,x1)", "x1");
        Fakt("h(x1,h(x1,x2))", "h(x1,x2)");
      }
    });
    EXPECT_EQ(result.err, c.expected) << c.name;
    EXPECT_EQ(result.status, c.expected[0] == '\0' ? 0 : 5) << c.name;
  }
}

}  // namespace
