/*
 * Tests that feeding equations to MM_untersuchen records which laws each function symbol has (A,
 * C, C', I, I') and that the activation queries follow the recorded set. The fixture turns every
 * lemma option off and clears all records before each test. Fakt keeps each term pair in a vector
 * and passes its address on, so the getters can be checked against that same pointer. The lemma
 * test runs each option set in a child process and counts the lemmas printed there.
 */
#include "INF/ACErkennung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "INF/Lemmata.h"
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
    // Fakt returns &facts.back() and the records keep that address, so the vector must not
    // reallocate. With room for 32, the at most six facts a test adds never move.
    facts.reserve(32);
    // Starts from an empty record, so laws left by an earlier test cannot satisfy these
    // expectations.
    MM_SoftCleanup();
  }
  void TearDown() override {
    // Records are cleared before the pairs they point to are deleted.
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
    // If the pair has the shape of a law, its address is stored under the root symbol.
    MM_untersuchen(&facts.back());
    return &facts.back();
  }
};

// The A fact is stored in the left-nested orientation. A ground fact records nothing. A and C' for
// f without C leave f not AC-active.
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

// Which families each option requests, and when: the child prints every lemma it can
// take afterwards, one a line. The facts come as C, A, C' and then, for the idempotent
// rows, I, I' and a second C (which must request nothing again).
TEST_F(Erkennung, LemmaRequestsFollowTheOptions) {
  // setzen runs in the child before the facts. idempotent adds I, I' and a repeated C. lemmata is
  // the expected number of printed lines and first the expected first line. An empty err means
  // exit status 0, otherwise status 5.
  struct Fall {
    const char *name;
    void (*setzen)();
    bool idempotent;
    int lemmata;
    const char *first;
    const char *err;
  } cases[] = {
      {"none", [] {}, true, 0, "", ""},
      {"-C_Lemma", [] { PA_Paras.C_Lemma = 1; }, false, 1, "h(x1,h(x2,x3)) = h(x2,h(x1,x3))", ""},
      {"-permLemmata", [] { PA_Paras.PermLemmata = 1; }, false, 6,
       "h(x1,h(x2,h(x3,x4))) = h(x4,h(x2,h(x3,x1)))", ""},
      {"-fullPermLemmata 4", [] { PA_Paras.FullPermLemmata = 4; }, false, 11,
       "h(x1,h(x2,h(x3,x4))) = h(x2,h(x3,h(x4,x1)))", ""},
      {"-fullPermLemmata 5 wins over -permLemmata",
       [] { PA_Paras.FullPermLemmata = 5, PA_Paras.PermLemmata = 1; }, false, 64,
       "h(x1,h(x2,h(x3,x4))) = h(x2,h(x3,h(x4,x1)))", ""},
      {"-idempotenzLemmata", [] { PA_Paras.IdempotenzLemmata = 1; }, true, 4,
       "h(x1,h(x2,h(x3,x1))) = h(x1,h(x2,x3))", ""},
      {"-idempotenzLemmata without I", [] { PA_Paras.IdempotenzLemmata = 1; }, false, 0, "", ""},
      {"all three, C' lemma first",
       [] { PA_Paras.C_Lemma = PA_Paras.PermLemmata = PA_Paras.IdempotenzLemmata = 1; }, true,
       1 + 6 + 4, "h(x1,h(x2,x3)) = h(x2,h(x1,x3))", ""},
  };
  for (const Fall &c : cases) {
    // Option changes and recorded laws stay in the child, so the cases do not affect each other.
    KindErgebnis result = ImKindprozess([&] {
      c.setzen();
      Fakt("h(x1,x2)", "h(x2,x1)");
      Fakt("h(h(x1,x2),x3)", "h(x1,h(x2,x3))");
      Fakt("h(x1,h(x2,x3))", "h(x2,h(x1,x3))");
      if (c.idempotent) {
        Fakt("h(x1,x1)", "x1");
        Fakt("h(x1,h(x1,x2))", "h(x1,x2)");
        Fakt("h(x1,x2)", "h(x2,x1)");
      }
      SelektierterKPT k{};
      while (LE_getLemma(&k)) IO_DruckeFlex("%t = %t\n", k.lhs, k.rhs);
    });
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_EQ(result.status, c.err[0] == '\0' ? 0 : 5) << c.name;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), c.lemmata) << c.name;
    // With no output, find gives npos and substr returns the empty string, which matches the empty
    // first.
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), c.first) << c.name;
  }
}

// Symbols made after the table (fresh constants) have no laws and no record.
TEST_F(Erkennung, GettersAnswerNothingOutsideTheTable) {
  Fakt("f(x1,x2)", "f(x2,x1)");
  // A negative symbol, one past the largest function symbol, and one beyond SO_LetzteFVar all
  // answer with no law, although f has a recorded C law.
  for (SymbolT f : {static_cast<SymbolT>(-3), static_cast<SymbolT>(SO_GroesstesFktSymb + 1),
                    static_cast<SymbolT>(SO_LetzteFVar + 5)}) {
    EXPECT_EQ(MM_CGleichung(f), nullptr) << f;
    EXPECT_EQ(MM_AC_aktiviert(f), 0) << f;
    EXPECT_EQ(MM_ACCII_aktiviert(f), 0) << f;
  }
}

}  // namespace
