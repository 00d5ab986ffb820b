#include "ANA/PhilMarlow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"

namespace {

std::string Text(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}

using Paare = std::vector<std::pair<std::string, std::string>>;

Paare Inhalt(const ConszelleT *list) {
  Paare pairs;
  for (const ConszelleT *c = list; c != nullptr; c = c->cdr) {
    EXPECT_EQ(EndenPruefen(PM_Links(c)), "");
    EXPECT_EQ(EndenPruefen(PM_Rechts(c)), "");
    pairs.push_back({Text(PM_Links(c)), Text(PM_Rechts(c))});
  }
  return pairs;
}

// Symbols in declaration order: f/2 h/2 g/1 a b (0 .. 4).
struct Analyse : ::testing::Test {
  void Analysieren(const std::string &equations, const std::string &goals = "  a = b\n") {
    Aufsetzen(SpecText("  f, h : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n",
                       "  LPO\n  f > h > g > a > b\n", equations, goals));
    BO_InitApriori();
    PA_Paras.Automodus = 0;
    PM_SpezifikationAnalysieren();
  }
  void TearDown() override { PM_Aufraeumen(); }
};

TEST_F(Analyse, EquationsAndGoalsInSpecificationOrder) {
  Analysieren("  f(y, x) = g(x)\n  h(a, z) = z\n  g(g(y)) = f(x, y)\n",
              "  f(a, b) = b\n  g(a) = h(b, a)\n");
  // the variables of each equation are renumbered from x1 by first occurrence
  EXPECT_EQ(Inhalt(PM_Gleichungen),
            (Paare{{"f(x1,x2)", "g(x2)"}, {"h(a,x1)", "x1"}, {"g(g(x1))", "f(x2,x1)"}}));
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"f(a,b)", "b"}, {"g(a)", "h(b,a)"}}));
}

TEST_F(Analyse, NoEquationsGiveAnEmptyList) {
  Analysieren("", "  a = b\n");
  EXPECT_EQ(PM_Gleichungen, nullptr);
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"a", "b"}}));
}

TEST_F(Analyse, AssociativityAndCommutativityTogetherMakeASymbolAC) {
  struct Fall {
    const char *equations;
    bool fAC, hAC;
  } cases[] = {
      {"  f(f(x, y), z) = f(x, f(y, z))\n  f(x, y) = f(y, x)\n", true, false},
      // order and orientation do not matter
      {"  f(x, y) = f(y, x)\n  f(x, f(y, z)) = f(f(x, y), z)\n", true, false},
      {"  f(f(x, y), z) = f(x, f(y, z))\n", false, false},
      {"  f(x, y) = f(y, x)\n  f(x, y) = f(y, x)\n", false, false},
      // laws of different symbols do not add up
      {"  f(f(x, y), z) = f(x, f(y, z))\n  h(x, y) = h(y, x)\n", false, false},
      {"  h(h(x, y), z) = h(x, h(y, z))\n  h(y, x) = h(x, y)\n  f(x, y) = f(y, x)\n", false, true},
      // an instance of a law is no law
      {"  f(f(x, y), a) = f(x, f(y, a))\n  f(x, y) = f(y, x)\n", false, false},
  };
  for (const Fall &c : cases) {
    Analysieren(c.equations);
    EXPECT_EQ(SO_IstACSymbol(0), c.fAC) << c.equations;
    EXPECT_EQ(SO_IstACSymbol(1), c.hAC) << c.equations;
    EXPECT_FALSE(SO_IstACSymbol(2));
    PM_Aufraeumen();
  }
}

TEST_F(Analyse, DistributivityMarksTheSymbolThatDistributes) {
  struct Fall {
    const char *equations;
    SymbolT fUeber, hUeber;
  } cases[] = {
      {"  f(x, h(y, z)) = h(f(x, y), f(x, z))\n", 1, -1},
      {"  f(h(x, y), z) = h(f(x, z), f(y, z))\n", 1, -1},
      // expanded side first: still f over h
      {"  h(f(x, y), f(x, z)) = f(x, h(y, z))\n", 1, -1},
      {"  h(f(x, y), f(z, y)) = f(h(x, z), y)\n", 1, -1},
      {"  h(x, f(y, z)) = f(h(x, y), h(x, z))\n", -1, 0},
      {"  f(x, h(y, z)) = h(f(x, y), f(z, x))\n", -1, -1},
      {"  f(x, y) = h(x, y)\n", -1, -1},
  };
  for (const Fall &c : cases) {
    Analysieren(c.equations);
    EXPECT_EQ(SO_SymbolInfo[0].DistributivUeber, c.fUeber) << c.equations;
    EXPECT_EQ(SO_SymbolInfo[1].DistributivUeber, c.hUeber) << c.equations;
    PM_Aufraeumen();
  }
}

// The analysed lists outlive the pools: they are made of cells of their own.
TEST_F(Analyse, ListsSurviveEmptyingThePools) {
  Analysieren("  f(x, g(y)) = h(y, x)\n", "  g(a) = b\n");
  SV_AlleManagerLeeren();
  TermzelleT *filler = Term("f(a,f(b,f(a,f(b,a))))");
  EXPECT_EQ(Inhalt(PM_Gleichungen), (Paare{{"f(x1,g(x2))", "h(x2,x1)"}}));
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"g(a)", "b"}}));
  TO_TermLoeschen(filler);
}

TEST_F(Analyse, AutomaticModeEndsAtTheStructureSearch) {
  KindErgebnis result = ImKindprozess([&] {
    Aufsetzen(SpecText("  f : ANY ANY -> ANY\n  a, b : -> ANY\n", "  LPO\n  f > a > b\n",
                       "  f(x, y) = f(y, x)\n", "  a = b\n"));
    BO_InitApriori();
    PA_Paras.Automodus = 1;
    PM_SpezifikationAnalysieren();
    std::printf("returned\n");
  });
  EXPECT_EQ(result.status, 5);
  EXPECT_EQ(result.err, "Not implemented: pm_StrukturErkennen");
  EXPECT_EQ(result.out.find("returned"), std::string::npos);
}

}  // namespace
