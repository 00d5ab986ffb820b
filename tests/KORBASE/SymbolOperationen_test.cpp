/*
 * Checks the symbol table that is built after a specification is parsed and normalised. Spec
 * assembles a one-sort proof text around a signature, equations and a goal, and Tabelle parses it,
 * normalises it and fills the table, always in that order. The tests then read the shared globals:
 * function records at indices from 0, variable records at negative indices, counts, special
 * symbols and per-symbol flags. Further tests grow the variable part and append function variables
 * after the last function symbol.
 */
#include "KORBASE/SymbolOperationen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KORBASE/SpezNormierung.h"
#include "RUN/SpecHilfen.h"
#include "RUN/SpecZugriff.h"

namespace {

// Wraps the three parts in fixed headers with LPO ordering and the variables x, y, z; each part
// must end in its own newline.
std::string Spec(const std::string &signature, const std::string &equations,
                 const std::string &conclusions) {
  return "NAME t\nMODE PROOF\nSORTS ANY\nSIGNATURE\n" + signature +
         "ORDERING\n  LPO\nVARIABLES\n  x, y, z : ANY\nEQUATIONS\n" + equations + "CONCLUSION\n" +
         conclusions;
}

// The table is filled only after normalisation, because normalisation decides the positions that
// SO_InitAposteriori reads.
void Tabelle(const std::string &text, int symbnorm = 0) {
  ASSERT_EQ(SpecParsen(text), 0) << text;
  SN_SpezifikationNormieren(symbnorm);
  SO_InitAposteriori();
}

TEST(Symboltabelle, NumberingWithoutAndWithExistentialGoals) {
  const std::string signature = "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a : -> ANY\n";
  struct Fall {
    const char *name;
    const char *conclusion;
    int functions;
    SymbolT eq, eqn;
    const char *names[9];
    int arities[9];
    // Per position: 1 if the symbol occurs in an equation; goal-only symbols and the added symbols
    // other than const1, const2 and === have 0.
    int inEquations[9];
  } cases[] = {
      {"ground goal", "  g(a) = a\n", 6, 0, 5,
       {"f", "g", "a", "const1", "const2", "==="},
       {2, 1, 0, 0, 0, 2},
       {1, 0, 1, 1, 1, 1}},
      {"goal with a variable", "  g(x) = a\n", 9, 5, 8,
       {"f", "g", "a", "const1", "const2", "eq", "true", "false", "==="},
       {2, 1, 0, 0, 0, 2, 0, 0, 2},
       {1, 0, 1, 1, 1, 0, 0, 0, 1}},
  };
  // A ground goal gives f, g, a, const1, const2 and === (6 symbols). A goal with x inserts eq,
  // true and false at 5 to 7, which moves === to 8.
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.name);
    Tabelle(Spec(signature, "  f(x, a) = x\n", c.conclusion));
    EXPECT_EQ(SO_AnzahlFunktionen, c.functions);
    EXPECT_EQ(SO_GroesstesFktSymb, c.functions - 1);
    EXPECT_EQ(SO_LetzteFVar, c.functions - 1);
    EXPECT_EQ(SO_GroesstesSpezSymb, 4);
    EXPECT_EQ(SO_const1, 3);
    EXPECT_EQ(SO_const2, 4);
    EXPECT_EQ(SO_EQN, c.eqn);
    if (c.eq != 0) {
      EXPECT_EQ(SO_EQ, c.eq);
      EXPECT_EQ(SO_TRUE, c.eq + 1);
      EXPECT_EQ(SO_FALSE, c.eq + 2);
    }
    EXPECT_EQ(SO_AnzahlVariablen, 4);
    EXPECT_EQ(SO_NeuesteVariable, -4);
    EXPECT_EQ(SO_MaximaleStelligkeit, 2);
    for (int s = 0; s < c.functions; s++) {
      SCOPED_TRACE(s);
      const SymbolInfoT &r = SO_SymbolInfo[s];
      EXPECT_STREQ(r.Name, c.names[s]);
      EXPECT_EQ(r.Namenslaenge, static_cast<int>(std::strlen(c.names[s])));
      EXPECT_EQ(r.Stelligkeit, c.arities[s]);
      EXPECT_EQ(SO_Stelligkeit(static_cast<SymbolT>(s)), c.arities[s]);
      EXPECT_EQ(r.InGleichungen, c.inEquations[s]);
      EXPECT_EQ(r.AC, 0);
      EXPECT_EQ(r.Kuerzbar, 0);
      EXPECT_EQ(r.DistributivUeber, -1);
    }
    // The four variable records are reached through negative indices, from -1 down to -4.
    for (int v = -1; v >= -4; v--) {
      EXPECT_STREQ(SO_SymbolInfo[v].Name, "");
      EXPECT_EQ(SO_SymbolInfo[v].Stelligkeit, 0);
      EXPECT_EQ(SO_SymbolInfo[v].DistributivUeber, -1);
    }
    // variables and fresh constants have arity 0
    EXPECT_EQ(SO_Stelligkeit(-3), 0);
    // Positions after SO_LetzteFVar are fresh constants, so their arity is 0.
    EXPECT_EQ(SO_Stelligkeit(static_cast<SymbolT>(SO_LetzteFVar + 1)), 0);
  }
}

TEST(Symboltabelle, DeclaredSymbolsLandAtTheirCanonicalPlaces) {
  // Declared b, h, f, g, c; the normalisation reorders them by use. c occurs in the
  // goal only.
  Tabelle(Spec("  b : -> ANY\n  h : ANY ANY ANY -> ANY\n  f : ANY ANY -> ANY\n"
               "  g : ANY -> ANY\n  c : -> ANY\n",
               "  f(f(x, y), z) = f(x, f(y, z))\n  f(x, b) = x\n  g(g(x)) = h(x, x, b)\n",
               "  f(c, b) = c\n"),
          1);
  // SN_PosVon maps the declared symbol k (counted from 1) to its table position; the test needs at
  // least one symbol that moves.
  bool identity = true;
  for (int64_t k = 1; k <= 5; k++) {
    const SymbolT s = static_cast<SymbolT>(SN_PosVon[k - 1]);
    if (s != k - 1) identity = false;
    const SymbolInfoT &r = SO_SymbolInfo[s];
    EXPECT_STREQ(r.Name, map_func(k)->name) << k;
    EXPECT_EQ(r.Namenslaenge, static_cast<int>(std::strlen(map_func(k)->name)));
    EXPECT_EQ(r.Stelligkeit, sig_arity(k));
    // c occurs only in the goal, so its flag stays 0.
    EXPECT_EQ(r.InGleichungen, std::strcmp(map_func(k)->name, "c") == 0 ? 0 : 1) << k;
  }
  EXPECT_FALSE(identity) << "the test needs a non-identity order";
  EXPECT_EQ(SO_MaximaleStelligkeit, 3);
}

TEST(Symboltabelle, MaximumArityIsAtLeastTwo) {
  // The only symbols are g/1 and a, yet the maximum arity is still 2.
  Tabelle(Spec("  g : ANY -> ANY\n  a : -> ANY\n", "  g(a) = a\n", "  a = a\n"));
  EXPECT_EQ(SO_MaximaleStelligkeit, 2);
  EXPECT_EQ(SO_AnzahlFunktionen, 5);
}

TEST(Symboltabelle, TheVariablePartGrowsInStepsOfFour) {
  // Each result is the next multiple of four below v, counting 0 for v = -1. For example, -5 gives
  // -8 and -8 gives -12; the positive 7 gives -8 as well.
  EXPECT_EQ(SO_VarDelta(-5, 4), -8);
  EXPECT_EQ(SO_VarDelta(-8, 4), -12);
  EXPECT_EQ(SO_VarDelta(-1, 4), -4);
  EXPECT_EQ(SO_VarDelta(-4, 4), -8);
  EXPECT_EQ(SO_VarDelta(7, 4), -8);

  Tabelle(Spec("  f : ANY ANY -> ANY\n  a : -> ANY\n", "  f(x, a) = x\n", "  a = a\n"));
  // Marks record 0, so that each reallocation below is seen to copy the function records byte for
  // byte.
  SO_SymbolInfo[0].AC = 1;
  SO_SymbolInfo[0].DistributivUeber = 1;
  const SymbolInfoT before0 = SO_SymbolInfo[0];
  struct Schritt {
    int v, count;
  } steps[] = {{-4, 4}, {-3, 4}, {-5, 8}, {-7, 8}, {-8, 8}, {-9, 12}, {-2, 12}, {-13, 16}};
  for (const Schritt &step : steps) {
    SCOPED_TRACE(step.v);
    const SymbolInfoT *array = SO_SymbolInfo;
    const int old = SO_AnzahlVariablen;
    SO_VariablenfeldAnpassen(step.v);
    EXPECT_EQ(SO_AnzahlVariablen, step.count);
    EXPECT_EQ(SO_NeuesteVariable, -step.count);
    // If the count is unchanged, the array must not have been reallocated.
    if (step.count == old) {
      EXPECT_EQ(SO_SymbolInfo, array);
    }
    for (int v = -1; v >= -step.count; v--) {
      EXPECT_STREQ(SO_SymbolInfo[v].Name, "");
      EXPECT_EQ(SO_SymbolInfo[v].Namenslaenge, 0);
      EXPECT_EQ(SO_SymbolInfo[v].Stelligkeit, 0);
      EXPECT_EQ(SO_SymbolInfo[v].InGleichungen, 0);
      EXPECT_EQ(SO_SymbolInfo[v].DistributivUeber, -1);
    }
    EXPECT_EQ(std::memcmp(&SO_SymbolInfo[0], &before0, sizeof before0), 0);
    EXPECT_STREQ(SO_SymbolInfo[SO_EQN].Name, "===");
    EXPECT_STREQ(SO_SymbolInfo[1].Name, "a");
  }
  // From the set-up's four records, x8 needs twelve.
  Tabelle(Spec("  f : ANY ANY -> ANY\n  a : -> ANY\n", "  f(x, a) = x\n", "  a = a\n"));
  // SO_VarDelta(-8,4) is -12, so twelve records.
  SO_VariablenfeldAnpassen(-8);
  EXPECT_EQ(SO_AnzahlVariablen, 12);
}

TEST(Symboltabelle, EquationFlagsComeFromEquationsOnly) {
  Tabelle(Spec("  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n",
               "  f(x, g(y)) = x\n", "  g(b) = a\n"));
  EXPECT_EQ(SO_SymbolInfo[0].InGleichungen, 1);
  EXPECT_EQ(SO_SymbolInfo[1].InGleichungen, 1);
  EXPECT_EQ(SO_SymbolInfo[2].InGleichungen, 0);
  EXPECT_EQ(SO_SymbolInfo[3].InGleichungen, 0);
  // Marks only the symbols of the goal's left side g(b): b's flag becomes 1, and a, which is on
  // the right side, keeps 0.
  InTermErmitteln(eq_first_lhs(get_conclusions()));
  EXPECT_EQ(SO_SymbolInfo[3].InGleichungen, 1);
  EXPECT_EQ(SO_SymbolInfo[2].InGleichungen, 0);
}

TEST(Symboltabelle, FunctionVariablesFollowTheLastFunctionSymbol) {
  Tabelle(
      "NAME db\nMODE DATABASE\nSORTS ANY\nSIGNATURE\n  f : ANY -> ANY\nPATTERNS\n"
      "  P : ANY ANY -> ANY\n  c : -> ANY\nVARIABLES\n  x : ANY\nEQUATIONS\n  f(x) = x\n"
      "CONCLUSION\n  P(c, c) = c\n");
  const SymbolT last = SO_LetzteFVar;
  EXPECT_EQ(last, SO_GroesstesFktSymb);
  // Grows the variable part first; the test later checks that record -8 is still readable after
  // the function variables are entered.
  SO_VariablenfeldAnpassen(-6);
  SO_FunktionsvariablenEintragen();
  EXPECT_EQ(SO_LetzteFVar, last + 2);
  EXPECT_EQ(SO_GroesstesFktSymb, last);
  // The two pattern symbols are appended after the last function symbol, in the order P/2, c/0,
  // without names; SO_GroesstesFktSymb does not move.
  EXPECT_EQ(SO_SymbolInfo[last + 1].Stelligkeit, 2);
  EXPECT_EQ(SO_SymbolInfo[last + 2].Stelligkeit, 0);
  EXPECT_STREQ(SO_SymbolInfo[last + 1].Name, "");
  EXPECT_EQ(SO_SymbolInfo[last + 1].DistributivUeber, -1);
  EXPECT_STREQ(SO_SymbolInfo[SO_EQN].Name, "===");
  EXPECT_STREQ(SO_SymbolInfo[-8].Name, "");
  EXPECT_EQ(SO_Stelligkeit(static_cast<SymbolT>(last + 1)), 2);
  SO_CleanUp();
  EXPECT_EQ(SO_SymbolInfo, nullptr);
}

}  // namespace
