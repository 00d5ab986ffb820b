#include "ANA/Praezedenzgenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "ANA/PhilMarlow.h"
#include "BASIC/Listen.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Termhilfen.h"
#include "KORBASE/VariablenMengen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"

namespace {

// Symbols in declaration order: f/2 h/1 d/2 c k (0 .. 4), then const1, const2.
struct Generator : ::testing::Test {
  void Analysieren(const std::string &equations, const std::string &goals = "  c = c\n") {
    Aufsetzen(SpecText("  f : ANY ANY -> ANY\n  h : ANY -> ANY\n  d : ANY ANY -> ANY\n"
                       "  c, k : -> ANY\n",
                       "  KBO\n", equations, goals));
    BO_InitApriori();
    LL_InitApriori();
    VM_InitApriori();
    PA_Paras.Automodus = 0;
    PM_SpezifikationAnalysieren();
  }
  static std::string Text(char *text) {
    std::string s = text;
    our_dealloc(text);
    return s;
  }
  void TearDown() override { PM_Aufraeumen(); }
};

// d(x,y) = f(y,h(x)) defines d (3 cells against 4: weight 3); h(x) = f(x,c) defines h
// (weight 3). The second definition of d asks for 4 and is not taken: one item a symbol.
// f(c,x) = h(x) defines nothing on its left, but its right side defines h, which has
// its weight already.
const char *const kDefinitionen =
    "  d(x, y) = f(y, h(x))\n  h(x) = f(x, c)\n  d(x, y) = f(h(h(x)), y)\n  f(c, x) = h(x)\n";

TEST_F(Generator, ByArityOccurringFirstConstantsLast) {
  Analysieren(kDefinitionen);
  // occurring: arity 1 (h), arity 2 (f, d), constants (c, const1, const2); then k
  EXPECT_EQ(Text(MarbelPraezedenz(0, 4)), "h.f.d.c.const1.const2.k");
  EXPECT_EQ(Text(PG_Praezedenz(4, nullptr, "", 0)), "h.f.d.c.const1.const2.k");
}

TEST_F(Generator, WeightsOfDefiningEquationsUnderTemplate5) {
  Analysieren(kDefinitionen);
  EXPECT_EQ(Text(MarbelPraezedenz(0, 5)), "h.f.d.c.const1.const2.k:d=3:h=3");
  // not under the lexicographic path ordering
  EXPECT_EQ(Text(MarbelPraezedenz(1, 5)), "h.d.f.c.const1.const2.k");
}

TEST_F(Generator, RightSideDefinesWhenTheLeftDoesNot) {
  // h(x) is the smaller side: w = 5 - 2 + 2
  Analysieren("  f(x, f(c, c)) = h(x)\n");
  EXPECT_EQ(Text(MarbelPraezedenz(0, 5)), "h.f.c.const1.const2.k.d:h=5");
  // h occurs in the other side: no definition
  Analysieren("  f(x, h(c)) = h(x)\n");
  EXPECT_EQ(Text(MarbelPraezedenz(0, 5)), "h.f.c.const1.const2.k.d");
  // a variable more often on the defining side's partner: no weight
  Analysieren("  h(x) = f(x, x)\n");
  EXPECT_EQ(Text(MarbelPraezedenz(0, 5)), "h.f.const1.const2.c.k.d");
}

TEST_F(Generator, LexicographicPathOrderingPutsDefinedSymbolsFirst) {
  Analysieren(kDefinitionen);
  EXPECT_EQ(Text(MarbelPraezedenz(1, 4)), "h.d.f.c.const1.const2.k");
}

TEST_F(Generator, ExistentialGoalsPlaceTheirSymbolsLast) {
  Analysieren("  f(x, c) = h(x)\n", "  f(x, k) = c\n");
  // every symbol by arity, occurring or not; then eq, true, false
  EXPECT_EQ(Text(MarbelPraezedenz(0, 4)), "h.f.d.c.k.const1.const2.eq.true.false");
}

// The semantic templates take the symbols bound to their letters.
TEST_F(Generator, SemanticTemplates) {
  Analysieren("  f(x, c) = h(x)\n  d(x, y) = d(y, x)\n");
  //                        *  U  O  /  1
  const SymbolT bindings[] = {0, 2, 4, 1, 3};
  // "*O/U1ecp": f k h d c, then the occurring rest (const1, const2), the others, "==="
  EXPECT_EQ(Text(SemantischePraezedenz(0, bindings, "*UO/1")), "f.k.h.d.c.const1.const2.===");
  // "/*UO1ecp" and the weight 0 of "/"
  EXPECT_EQ(Text(PG_Praezedenz(1, bindings, "*UO/1", 0)), "h.f.d.k.c.const1.const2.===:h=0");
}

}  // namespace
