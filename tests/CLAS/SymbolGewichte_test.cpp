#include "CLAS/SymbolGewichte.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <map>
#include <string>

#include "Kindprozess.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// The weights of a table by printed name, "VAR" for the variables.
std::map<std::string, int64_t> Gewichte(const SG_GewichtT *table) {
  std::map<std::string, int64_t> weights = {{"VAR", table[-1]}};
  for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++) weights[IO_FktSymbName(f)] = table[f];
  return weights;
}

// Every symbol at def, the variables at var, the named ones as given.
std::map<std::string, int64_t> Erwartet(int64_t def, int64_t var,
                                        const std::map<std::string, int64_t> &named = {}) {
  std::map<std::string, int64_t> weights = {{"VAR", var}};
  for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++) weights[IO_FktSymbName(f)] = def;
  for (const auto &[name, w] : named) weights[name] = w;
  return weights;
}

TEST(SymbolGewichte, TableFromTheTexts) {
  OrdAufsetzen("  LPO\n");
  struct Fall {
    const char *defaultText, *userText;
    int64_t def, var;
    std::map<std::string, int64_t> named;
  } cases[] = {
      {"DEF=1:VAR=1", "", 1, 1, {}},
      {nullptr, nullptr, 1, 1, {}},
      {"", "DEF=2:f=5", 2, 1, {{"f", 5}}},
      {"", "f=-3", 1, 1, {{"f", -3}}},
      {"", "VAR=4:g=0", 1, 4, {{"g", 0}}},
      // a value that is no number leaves the symbol at DEF
      {"", "DEF=3:f=abc:g= 5:h=", 3, 1, {}},
      {"", "nix=4:g=2", 1, 1, {{"g", 2}}},
      // the user's text wins, key by key
      {"f=2:g=3:DEF=4", "f=7:DEF=2", 2, 1, {{"f", 7}, {"g", 3}}},
      {"", "f=7x:g=-0", 1, 1, {{"f", 7}, {"g", 0}}},
      // beyond 32 bits the value stays at the bound
      {"", "f=99999999999:g=-99999999999", 1, 1, {{"f", INT32_MAX}, {"g", INT32_MIN}}},
      {"", "DEF=abc:VAR=3", 0, 3, {}},
      {"", "const1=9:====7", 1, 1, {{"const1", 9}, {"===", 7}}},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.defaultText ? c.defaultText : "null") + " / " +
                 (c.userText ? c.userText : "null"));
    SG_CleanUp();
    SG_SymbGewichteEintragen(c.defaultText, c.userText, SG_CP);
    ASSERT_NE(Sg_CP_Tafel, nullptr);
    EXPECT_EQ(Gewichte(Sg_CP_Tafel), Erwartet(c.def, c.var, c.named));
    EXPECT_EQ(Sg_CG_Tafel, nullptr);
    EXPECT_EQ(Sg_KBO_Tafel, nullptr);
  }
  SG_CleanUp();
  SG_SymbGewichteEintragen("", "DEF=2", SG_CG);
  EXPECT_EQ(Gewichte(Sg_CG_Tafel), Erwartet(2, 1));
  EXPECT_EQ(Sg_CP_Tafel, nullptr);
}

// A table replaces the installed one only when some weight differs from 1.
TEST(SymbolGewichte, ATextWithoutWeightsKeepsTheTable) {
  OrdAufsetzen("  KBO\n  f = 1, k = 1, m = 1, g = 1, h = 1, a = 1, b = 5, c = 1\n  f > k\n");
  const SG_GewichtT *fromSpec = Sg_KBO_Tafel;
  EXPECT_EQ(Gewichte(Sg_KBO_Tafel), Erwartet(1, 1, {{"b", 5}}));
  SG_SymbGewichteEintragen("", "kbo:prec=f.k:a=1:VAR=1", SG_KBO);
  EXPECT_EQ(Sg_KBO_Tafel, fromSpec);
  EXPECT_EQ(Gewichte(Sg_KBO_Tafel), Erwartet(1, 1, {{"b", 5}}));
  SG_SymbGewichteEintragen("", "kbo:f=2", SG_KBO);
  EXPECT_EQ(Gewichte(Sg_KBO_Tafel), Erwartet(1, 1, {{"f", 2}}));
  // a later run whose text has no weights keeps the earlier run's weights
  SG_SymbGewichteEintragen("", "kbo", SG_KBO);
  EXPECT_EQ(Gewichte(Sg_KBO_Tafel), Erwartet(1, 1, {{"f", 2}}));
}

struct Begrenzung {
  const char *text;
  int selector;
  int64_t var, mu;
  const char *warning;  // standard error
};

void BegrenzungPruefen(const Begrenzung &c, bool withoutConstants = false) {
  SCOPED_TRACE(c.text);
  const KindErgebnis r = ImKindprozess([&] {
    OrdAufsetzen("  LPO\n");
    if (withoutConstants)
      for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++)
        if (SO_SymbolInfo[f].Stelligkeit == 0) SO_SymbolInfo[f].Stelligkeit = 1;
    Sg_KBO_Mu_Gewicht = -42;
    SG_SymbGewichteEintragen("", c.text, c.selector);
    const SG_GewichtT *t = c.selector == SG_KBO ? Sg_KBO_Tafel : Sg_CP_Tafel;
    std::printf("%lld %lld", static_cast<long long>(t[-1]), static_cast<long long>(Sg_KBO_Mu_Gewicht));
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::to_string(c.var) + " " + std::to_string(c.mu));
  EXPECT_EQ(r.err, c.warning);
}

// The ordering table's variable weight is lowered to the least weight of a
// constant, the internal constants included.
TEST(SymbolGewichte, VariableWeightCappedForTheOrdering) {
  const Begrenzung cases[] = {
      {"DEF=5:VAR=4:a=3:b=5", SG_KBO, 3, 3, "Warning: KBO weight for variables reduced (4 -> 3).\n"},
      {"DEF=5:VAR=3:a=3", SG_KBO, 3, 3, ""},
      {"DEF=5:VAR=2:a=3", SG_KBO, 2, 3, ""},
      {"VAR=4:a=3", SG_KBO, 1, 1, "Warning: KBO weight for variables reduced (4 -> 1).\n"},
      {"DEF=2147483647:VAR=2147483647:c=-5", SG_KBO, -5, -5,
       "Warning: KBO weight for variables reduced (2147483647 -> -5).\n"},
      // the classification tables are not capped
      {"DEF=5:VAR=9", SG_CP, 9, -42, ""},
  };
  for (const Begrenzung &c : cases) BegrenzungPruefen(c);
  // no constant at all: nothing to cap, mu the largest weight
  BegrenzungPruefen({"DEF=5:VAR=9", SG_KBO, 9, INT64_MAX, ""}, true);
}

// The specification's weights land at the canonical positions of their symbols.
TEST(SymbolGewichte, WeightsFromTheSpecification) {
  Aufsetzen(SpecText(OrdSignatur(),
                     "  KBO\n  f = 2, k = 3, m = 4, g = 5, h = 6, a = 7, b = 8, c = 9\n  f > k\n",
                     "  f(x, a) = x\n  m(a, b, c) = g(h(k(c, c)))\n", "  g(a) = a\n"),
            1);
  SG_KBOGewichteVonSpecLesen();
  EXPECT_EQ(Gewichte(Sg_KBO_Tafel), Erwartet(1, 1,
                                             {{"f", 2}, {"k", 3}, {"m", 4}, {"g", 5}, {"h", 6}, {"a", 7},
                                              {"b", 8}, {"c", 9}}));
  EXPECT_EQ(Sg_KBO_Mu_Gewicht, 1);  // const1 and const2 weigh 1

  // under LPO the weights of the section are not read
  Aufsetzen(SpecText(OrdSignatur(), "  LPO\n  f = 2, a = 3\n  f > k\n", "  f(x, a) = x\n", "  g(a) = a\n"));
  SG_KBOGewichteVonSpecLesen();
  EXPECT_EQ(Gewichte(Sg_KBO_Tafel), Erwartet(1, 1));

  // a symbol without a weight weighs 0, and so may the variables then
  const KindErgebnis r = ImKindprozess([] {
    Aufsetzen(SpecText(OrdSignatur(), "  KBO\n  f = 2\n  f > k\n", "  f(x, a) = x\n", "  g(a) = a\n"));
    SG_KBOGewichteVonSpecLesen();
    std::printf("%lld %lld %lld %lld", static_cast<long long>(Sg_KBO_Tafel[SymbolZuName("f")]),
                static_cast<long long>(Sg_KBO_Tafel[SymbolZuName("a")]),
                static_cast<long long>(Sg_KBO_Tafel[-1]), static_cast<long long>(Sg_KBO_Mu_Gewicht));
  });
  EXPECT_EQ(r.out, "2 0 0 0");
  EXPECT_EQ(r.err, "Warning: KBO weight for variables reduced (1 -> 0).\n");
}

TEST(SymbolGewichte, CleanUp) {
  OrdAufsetzen("  LPO\n");
  SG_SymbGewichteEintragen("", "", SG_CP);
  SG_SymbGewichteEintragen("", "", SG_CG);
  SG_CleanUp();
  EXPECT_EQ(Sg_CP_Tafel, nullptr);
  EXPECT_EQ(Sg_CG_Tafel, nullptr);
  EXPECT_EQ(Sg_KBO_Tafel, nullptr);
  SG_CleanUp();
}

}  // namespace
