#include "KORBASE/SpezNormierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RUN/SpecHilfen.h"
#include "RUN/SpecZugriff.h"

namespace {

// A specification from its parts.
std::string Spez(const std::string &mode, const std::string &signature,
                 const std::string &variables, const std::string &equations,
                 const std::string &conclusions) {
  return "NAME n\nMODE " + mode + "\nSORTS ANY\nSIGNATURE\n" + signature +
         "ORDERING\n  LPO\nVARIABLES\n" + variables + "EQUATIONS\n" + equations + "CONCLUSION\n" +
         conclusions;
}

// A term with symbols by name and variables as v1, v2, ... for -1, -2, ...
std::string Term(const SpecTermT *t) {
  if (t->symbol <= 0) return "v" + std::to_string(-t->symbol);
  std::string text = map_func(t->symbol)->name;
  if (t->arity == 0) return text;
  text += "(";
  for (int i = 0; i < t->arity; i++) text += (i ? "," : "") + Term(t->arg[i]);
  return text + ")";
}

std::vector<std::string> Gleichungen() {
  std::vector<std::string> pairs;
  for (int i = 0; i < SN_AnzahlGleichungen; i++)
    pairs.push_back(Term(SN_LinkeSeiten[i]) + " = " + Term(SN_RechteSeiten[i]));
  return pairs;
}

std::vector<std::string> Ziele() {
  std::vector<std::string> pairs;
  for (int i = 0; i < SN_AnzahlZiele; i++)
    pairs.push_back(Term(SN_Ziele[i].links) + " = " + Term(SN_Ziele[i].rechts));
  return pairs;
}

std::vector<std::string> Reihenfolge() {
  std::vector<std::string> names;
  for (int64_t k = 0; k < SpecSymbolCount; k++) names.push_back(map_func(SN_Reihenfolge[k])->name);
  return names;
}

// --------------------------------------------------------------- invariance

// Renames whole words of text by the map.
std::string Umbenannt(const std::string &text, const std::map<std::string, std::string> &names) {
  std::string out, word;
  auto flush = [&] {
    auto it = names.find(word);
    out += it == names.end() ? word : it->second;
    word.clear();
  };
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += c;
    } else {
      flush();
      out += c;
    }
  }
  flush();
  return out;
}

struct Variante {
  const char *name;
  std::string signature, variables, equations, conclusions;
  std::map<std::string, std::string> names;  // base name -> name in this variant
};

// The canonical order and the normalised pairs, in the base's names: what must not
// change between variants.
std::string Normalform(const Variante &v) {
  std::map<std::string, std::string> back;
  for (const auto &[base, renamed] : v.names) back[renamed] = base;
  std::string text;
  for (const std::string &name : Reihenfolge()) text += Umbenannt(name, back) + " ";
  text += "|";
  for (const std::string &pair : Gleichungen()) text += Umbenannt(pair, back) + "; ";
  text += "|";
  for (const std::string &pair : Ziele()) text += Umbenannt(pair, back) + "; ";
  return text;
}

TEST(SpezNormierung, RenamingAndReorderingChangeNothing) {
  const std::string sig =
      "  f : ANY ANY -> ANY\n  i : ANY -> ANY\n  e : -> ANY\n  h : ANY ANY -> ANY\n  c : -> ANY\n";
  const std::string eqs =
      "  f(e, x) = x\n  f(i(x), x) = e\n  f(f(x, y), z) = f(x, f(y, z))\n"
      "  h(x, y) = f(i(y), f(x, y))\n  i(i(x)) = x\n";
  const std::string goals = "  f(c, h(c, x)) = h(x, e)\n  i(c) = f(c, c)\n";
  const std::map<std::string, std::string> namen = {{"f", "mul"},  {"i", "inv"}, {"e", "one"},
                                                    {"h", "comm"}, {"c", "k"},   {"x", "X"},
                                                    {"y", "Yv"},   {"z", "Z1"}};
  const std::string swappedEqs =
      "  x = f(e, x)\n  e = f(i(x), x)\n  f(x, f(y, z)) = f(f(x, y), z)\n"
      "  f(i(y), f(x, y)) = h(x, y)\n  x = i(i(x))\n";
  const std::string reorderedEqs =
      "  i(i(x)) = x\n  f(f(x, y), z) = f(x, f(y, z))\n  h(x, y) = f(i(y), f(x, y))\n"
      "  f(e, x) = x\n  f(i(x), x) = e\n";
  const std::string permutedSig =
      "  c : -> ANY\n  h : ANY ANY -> ANY\n  e : -> ANY\n  i : ANY -> ANY\n  f : ANY ANY -> ANY\n";
  // Variables renamed pair by pair, not consistently: each pair's variables are its own.
  const std::string otherVarEqs =
      "  f(e, z) = z\n  f(i(y), y) = e\n  f(f(y, z), x) = f(y, f(z, x))\n"
      "  h(z, x) = f(i(x), f(z, x))\n  i(i(y)) = y\n";
  const Variante varianten[] = {
      {"base", sig, "  x, y, z : ANY\n", eqs, goals, {}},
      {"permuted declarations", permutedSig, "  z, y : ANY\n  x : ANY\n", eqs, goals, {}},
      {"renamed symbols and variables", Umbenannt(sig, namen),
       Umbenannt("  x, y, z : ANY\n", namen), Umbenannt(eqs, namen), Umbenannt(goals, namen),
       namen},
      {"other variables per pair",
       sig,
       "  x, y, z : ANY\n",
       otherVarEqs,
       "  f(c, h(c, y)) = h(y, e)\n  i(c) = f(c, c)\n",
       {}},
      {"swapped sides",
       sig,
       "  x, y, z : ANY\n",
       swappedEqs,
       "  h(x, e) = f(c, h(c, x))\n  f(c, c) = i(c)\n",
       {}},
      {"reordered pairs",
       sig,
       "  x, y, z : ANY\n",
       reorderedEqs,
       "  i(c) = f(c, c)\n  f(c, h(c, x)) = h(x, e)\n",
       {}},
      {"all at once", Umbenannt(permutedSig, namen), Umbenannt("  z, y, x : ANY\n", namen),
       Umbenannt(swappedEqs, namen),
       Umbenannt("  f(c, c) = i(c)\n  h(x, e) = f(c, h(c, x))\n", namen), namen},
  };
  std::string expected;
  for (const Variante &v : varianten) {
    SCOPED_TRACE(v.name);
    ASSERT_EQ(SpecParsen(Spez("PROOF", v.signature, v.variables, v.equations, v.conclusions)), 0);
    SN_SpezifikationNormieren(1);
    const std::string form = Normalform(v);
    if (expected.empty()) expected = form;
    EXPECT_EQ(form, expected);
  }
  // The measures make the order total here; the pairs are oriented, renumbered and
  // sorted, variables before function terms.
  EXPECT_EQ(expected,
            "f i e h c |v1 = f(e,v1); v1 = i(i(v1)); f(v1,f(v2,v3)) = f(f(v1,v2),v3); "
            "f(i(v1),v1) = e; f(i(v1),f(v2,v1)) = h(v2,v1); |"
            "f(c,h(c,v1)) = h(v1,e); f(c,c) = i(c); ");
}

// --------------------------------------------------------------- order of symbols

TEST(SpezNormierung, SymbolOrderByUse) {
  // u, v, w2, w1 occur in no equation; w2 and w1 agree in every measure.
  ASSERT_EQ(SpecParsen(Spez("COMPLETION",
                            "  u : ANY ANY -> ANY\n  v : ANY -> ANY\n  a : -> ANY\n"
                            "  g : ANY -> ANY\n  w2 : -> ANY\n  w1 : -> ANY\n  b : -> ANY\n",
                            "", "  g(a) = b\n", "")),
            0);
  SN_SpezifikationNormieren(1);
  // b before a: the same occurrences, a smaller position code (root 1 against 2);
  // g after both: higher arity; then the unused ones, lower arity first, ties in
  // declaration order.
  EXPECT_EQ(Reihenfolge(), (std::vector<std::string>{"b", "a", "g", "w2", "w1", "v", "u"}));
  for (int64_t k = 0; k < SpecSymbolCount; k++) EXPECT_EQ(SN_PosVon[SN_Reihenfolge[k] - 1], k);
  EXPECT_EQ(SN_SymbolVergleich(5, 6), 2);  // w2 against w1
  EXPECT_EQ(SN_SymbolVergleich(7, 3), 1);  // b comes before a
  EXPECT_EQ(SN_SymbolVergleich(3, 7), 0);
  EXPECT_EQ(SN_SymbolVergleich(1, 4), 0);  // unused u after g
}

// --------------------------------------------------------------- orientation

const char *const orientierung = "  f : ANY -> ANY\n  g : ANY -> ANY\n";
const char *const orientierungGl = "  g(x) = f(y)\n  f(f(x)) = x\n  x = f(x)\n  x = y\n";

TEST(SpezNormierung, OrientationRenumberingAndSorting) {
  ASSERT_EQ(SpecParsen(Spez("COMPLETION", orientierung, "  x, y : ANY\n", orientierungGl, "")), 0);
  SN_SpezifikationNormieren(1);
  // f occurs more often than g, so g(x) = f(y) turns round, y becoming v1; a variable
  // stays left of a function term; then the pairs are sorted, variables first.
  EXPECT_EQ(Gleichungen(),
            (std::vector<std::string>{"v1 = v2", "v1 = f(v1)", "v1 = f(f(v1))", "f(v1) = g(v2)"}));
  // The parser's own terms are renumbered in place but keep their file order and sides.
  const SpecTermT *first = eq_first_lhs(get_equations());
  EXPECT_EQ(Term(first), "g(v2)");
  EXPECT_EQ(Term(eq_first_rhs(get_equations())), "f(v1)");
  EXPECT_EQ(SN_SeitenVergleich(first, eq_first_rhs(get_equations())), 0);
  EXPECT_EQ(SN_SeitenVergleich(first->arg[0], first), 1);
  EXPECT_EQ(SN_SeitenVergleich(first->arg[0], first->arg[0]), 2);
}

TEST(SpezNormierung, WithoutSymbnormNothingMoves) {
  ASSERT_EQ(SpecParsen(Spez("COMPLETION", orientierung, "  x, y : ANY\n", orientierungGl, "")), 0);
  const int64_t x = eq_first_lhs(get_equations())->arg[0]->symbol;
  SN_SpezifikationNormieren(0);
  EXPECT_EQ(SN_PosVon[0], 0);
  EXPECT_EQ(SN_PosVon[1], 1);
  EXPECT_EQ(SN_Reihenfolge[0], 1);
  EXPECT_EQ(SN_Reihenfolge[1], 2);
  ASSERT_EQ(SN_AnzahlGleichungen, 4);
  EXPECT_EQ(SN_LinkeSeiten[0], eq_first_lhs(get_equations()));
  EXPECT_EQ(SN_LinkeSeiten[0]->arg[0]->symbol, x);  // the parser's number, not -1
  EXPECT_LT(x, -2);
  EXPECT_EQ(Term(SN_LinkeSeiten[1]), "f(f(v" + std::to_string(-x + 2) + "))");
  EXPECT_EQ(SN_LinkeSeiten[2]->symbol, SN_RechteSeiten[2]->arg[0]->symbol);
}

TEST(SpezNormierung, RenumberedPairsBecomeEqual) {
  ASSERT_EQ(SpecParsen(Spez("COMPLETION", "  f : ANY ANY -> ANY\n  a : -> ANY\n", "  x, y : ANY\n",
                            "  f(x, y) = a\n  f(x, y) = a\n", "")),
            0);
  SpecListT *e1 = get_equations(), *e2 = eq_rest(e1);
  EXPECT_EQ(term_equal(eq_first_lhs(e1), eq_first_lhs(e2)), 0);
  SN_SpezifikationNormieren(1);
  EXPECT_EQ(term_equal(eq_first_lhs(e1), eq_first_lhs(e2)), 1);
}

TEST(SpezNormierung, ExistentialGoals) {
  struct Fall {
    const char *conclusions;
    int existential;
  };
  const Fall faelle[] = {
      {"  f(a) = a\n", 0},
      {"  f(a) = a\n  f(x) = a\n", 1},
      {"  a = f(x)\n", 1},
      {"", 0},
  };
  for (const Fall &f : faelle)
    for (int symbnorm : {0, 1}) {
      SCOPED_TRACE(std::string(f.conclusions) + " symbnorm " + std::to_string(symbnorm));
      ASSERT_EQ(SpecParsen(Spez("COMPLETION", "  f : ANY -> ANY\n  a : -> ANY\n", "  x : ANY\n",
                                "  f(f(x)) = x\n", f.conclusions)),
                0);
      SN_SpezifikationNormieren(symbnorm);
      EXPECT_EQ(PM_Existenzziele, f.existential);
    }
}

// --------------------------------------------------------------- measures

TEST(SpezNormierung, TermAndContextWeights) {
  ASSERT_EQ(SpecParsen(Spez("COMPLETION", "  f : ANY ANY -> ANY\n  a : -> ANY\n", "  x : ANY\n",
                            "  f(a, x) = a\n", "")),
            0);
  SN_SpezifikationNormieren(0);
  const SpecTermT *l = eq_first_lhs(get_equations()), *r = eq_first_rhs(get_equations());
  // Occurrences f 1, a 2; position codes f 1, a 2 + 1. Weight of f(a, x): 2 for the
  // root, then x from 2 gives 3 (r = 5), then a from 5 gives 10 (r = 15).
  EXPECT_EQ(SN_SeiteTermgewicht(r), 5u);
  EXPECT_EQ(SN_SeiteTermgewicht(l), 15u);
  EXPECT_EQ(SN_Termgewicht(l, 100), 415u);  // 102, then 102 + 103, then 205 + 210
  // Side weights: f 15 + 5, a twice that. Context of f(a, x): 20, then x from 20 gives
  // 21 (r = 41), then a from 41 gives 81 (r = 122).
  EXPECT_EQ(SN_Kontextgewicht(l, 0), 122u);
}

TEST(SpezNormierung, PositionCodes) {
  std::string deep = "a";
  for (int i = 0; i < 20; i++) deep = "g(" + deep + ")";
  ASSERT_EQ(SpecParsen(Spez("COMPLETION", "  g : ANY -> ANY\n  a : -> ANY\n", "",
                            "  " + deep + " = a\n", "")),
            0);
  uint64_t codes[2] = {0, 0};
  SN_SeitePositionscode(eq_first_lhs(get_equations()), codes);
  // g at depths 0 to 14 (the primorials), g deeper and a at depth 20 count nothing.
  const uint64_t primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43};
  uint64_t expected = 1, product = 1;
  for (uint64_t p : primes) expected += product *= p;
  EXPECT_EQ(codes[0], expected);
  EXPECT_EQ(codes[1], 0u);

  EXPECT_EQ(SN_Positionscode(1, 1), 2u);
  EXPECT_EQ(SN_Positionscode(2, 2), 9u);
  EXPECT_EQ(SN_Positionscode(14, 1), 43u);
  EXPECT_EQ(SN_Positionscode(1, 63), uint64_t{1} << 63);
  // From 2^64 on, reduced modulo 2^64.
  EXPECT_EQ(SN_Positionscode(1, 64), 0u);
  EXPECT_EQ(SN_Positionscode(1, 99), 0u);
  EXPECT_LT(SN_Positionscode(2, 41), UINT64_MAX);
}

// Wide symbols, deep terms and goals with more variables than any equation: run
// under the sanitizers, these catch undefined conversions and writes out of bounds.
TEST(SpezNormierung, WideDeepAndManyVariables) {
  std::string args, call, vars, goal = "a";
  for (int i = 1; i <= 70; i++) {
    args += "ANY ";
    call += (i > 1 ? ", " : "") + std::string(i % 2 ? "x" : "a");
  }
  for (int i = 0; i < 40; i++) goal = "g(" + goal + ")";
  for (int i = 1; i <= 30; i++) vars += (i > 1 ? ", v" : "  v") + std::to_string(i);
  std::string many = "f(";
  for (int i = 1; i <= 70; i++) many += (i > 1 ? ", v" : "v") + std::to_string((i - 1) % 30 + 1);
  many += ")";
  ASSERT_EQ(SpecParsen(Spez("PROOF", "  f : " + args + "-> ANY\n  g : ANY -> ANY\n  a : -> ANY\n",
                            "  x : ANY\n" + vars + " : ANY\n",
                            "  f(" + call + ") = g(x)\n  " + goal + " = a\n",
                            "  " + many + " = " + goal + "\n")),
            0);
  for (int symbnorm : {1, 0}) SN_SpezifikationNormieren(symbnorm);
  EXPECT_EQ(SN_AnzahlZiele, 1);
  EXPECT_EQ(PM_Existenzziele, 1);
  const SpecTermT *goalSide =
      SN_Ziele[0].links->symbol == 1 ? SN_Ziele[0].links : SN_Ziele[0].rechts;
  EXPECT_EQ(goalSide->arg[29]->symbol, -30);  // renumbered by the first call
  EXPECT_EQ(goalSide->arg[30]->symbol, -1);
}

// Every sorted conclusion carries its place among the conclusions of the file: the
// parser's conclusion at that place is the very pair (the sides are the parser's own
// terms, maybe swapped). Checked for every order of four conclusions, with and without
// the normalisation.
TEST(SpezNormierung, ConclusionsKeepTheirPlacesInTheFile) {
  std::vector<std::string> goals = {"  g(a) = b\n", "  f(b, a) = a\n", "  g(g(b)) = f(a, a)\n",
                                    "  b = g(a)\n"};
  std::sort(goals.begin(), goals.end());
  int orders = 0;
  do {
    std::string text;
    for (const std::string &g : goals) text += g;
    for (int symbnorm : {1, 0}) {
      SCOPED_TRACE(text + (symbnorm ? "normalised" : "as written"));
      ASSERT_EQ(SpecParsen(Spez("PROOF", "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n",
                                "", "  f(a, b) = g(b)\n", text)),
                0);
      SN_SpezifikationNormieren(symbnorm);
      ASSERT_EQ(SN_AnzahlZiele, 4);
      std::vector<bool> seen(5, false);
      for (int k = 0; k < SN_AnzahlZiele; k++) {
        const int32_t n = SN_Ziele[k].nummer;
        ASSERT_TRUE(n >= 1 && n <= 4 && !seen[n]) << n;
        seen[n] = true;
        SpecListT *e = get_conclusions();
        for (int32_t i = 1; i < n; i++) e = eq_rest(e);
        const bool same = SN_Ziele[k].links == eq_first_lhs(e) && SN_Ziele[k].rechts == eq_first_rhs(e);
        const bool swapped = SN_Ziele[k].links == eq_first_rhs(e) && SN_Ziele[k].rechts == eq_first_lhs(e);
        EXPECT_TRUE(same || swapped) << k;
        if (!symbnorm) {
          EXPECT_EQ(n, k + 1);
        }
      }
    }
    orders++;
  } while (std::next_permutation(goals.begin(), goals.end()));
  EXPECT_EQ(orders, 24);
}

// --------------------------------------------------------------- the sorts

// The sorts as they were first written: an exchange sort, n-1 passes over the shrinking
// unsorted prefix, adjacent elements swapped when the first must come after the second.
// Obviously stable and obviously right, and quadratic.
template <typename T, typename Groesser>
void Austauschsortieren(std::vector<T> &a, Groesser groesser) {
  for (size_t pass = a.size(); pass-- > 1;)
    for (size_t j = 0; j < pass; j++)
      if (groesser(a[j], a[j + 1])) std::swap(a[j], a[j + 1]);
}

bool PaarGroesser(const SN_ZielT &p, const SN_ZielT &q) {
  const int left = SN_TermVergleich(p.links, q.links);
  return left == 0 || (left == 2 && SN_TermVergleich(p.rechts, q.rechts) == 0);
}

// A term over few symbols and variables, so that equal sides and equal pairs are common
// and the stability of the sorts is put to the test.
std::string ZufallsTerm(std::mt19937 &zufall, int tiefe) {
  static const char *const funktionen[] = {"f", "g", "h"};
  static const int stelligkeit[] = {2, 1, 2};
  static const char *const blaetter[] = {"a", "b", "c", "x", "y"};
  if (tiefe == 0 || zufall() % 3 == 0) return blaetter[zufall() % 5];
  const int k = static_cast<int>(zufall() % 3);
  std::string t = std::string(funktionen[k]) + "(";
  for (int i = 0; i < stelligkeit[k]; i++) t += (i ? "," : "") + ZufallsTerm(zufall, tiefe - 1);
  return t + ")";
}

// Variables -1, -2, ... in order of first occurrence, left side before right side.
bool RichtigNummeriert(const SpecTermT *t, int64_t *naechste) {
  if (t->symbol > 0) {
    for (int i = 0; i < t->arity; i++)
      if (!RichtigNummeriert(t->arg[i], naechste)) return false;
    return true;
  }
  if (t->symbol < *naechste) return false;  // a number not given yet
  if (t->symbol == *naechste) (*naechste)--;
  return true;
}

// Random specifications, symbnorm on: the canonical order, the orientation and the order
// of equations and conclusions are exactly those of the exchange sort, equal pairs in
// file order.
TEST(SpezNormierung, TheSortsGiveTheOrderOfTheExchangeSort) {
  std::mt19937 zufall(20241215);
  for (int runde = 0; runde < 60; runde++) {
    SCOPED_TRACE("round " + std::to_string(runde));
    // Unused symbols u1 .. u3 of equal arity tie in every measure.
    const std::string sig =
        "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  h : ANY ANY -> ANY\n  a : -> ANY\n"
        "  b : -> ANY\n  c : -> ANY\n  u1 : ANY -> ANY\n  u2 : ANY -> ANY\n  u3 : -> ANY\n";
    std::string eqs, goals;
    const int n = 1 + static_cast<int>(zufall() % 40), m = 1 + static_cast<int>(zufall() % 8);
    for (int i = 0; i < n; i++)
      eqs += "  " + ZufallsTerm(zufall, 3) + " = " + ZufallsTerm(zufall, 3) + "\n";
    for (int i = 0; i < m; i++)
      goals += "  " + ZufallsTerm(zufall, 2) + " = " + ZufallsTerm(zufall, 2) + "\n";
    ASSERT_EQ(SpecParsen(Spez("PROOF", sig, "  x, y : ANY\n", eqs, goals)), 0) << eqs;
    SN_SpezifikationNormieren(1);

    std::vector<int32_t> symbole;
    for (int64_t f = 1; f <= SpecSymbolCount; f++) symbole.push_back(static_cast<int32_t>(f));
    Austauschsortieren(symbole, [](int32_t a, int32_t b) { return SN_SymbolVergleich(a, b) == 0; });
    ASSERT_EQ(symbole, std::vector<int32_t>(SN_Reihenfolge, SN_Reihenfolge + SpecSymbolCount));

    // The parser's pairs, oriented as the normalisation does, in file order.
    auto orientiert = [](SpecListT *list) {
      std::vector<SN_ZielT> paare;
      for (SpecListT *e = list; e != nullptr; e = eq_rest(e)) {
        SpecTermT *l = eq_first_lhs(e), *r = eq_first_rhs(e);
        if (SN_SeitenVergleich(l, r) == 0) std::swap(l, r);
        paare.push_back(SN_ZielT{l, r, static_cast<int32_t>(paare.size() + 1)});
      }
      return paare;
    };
    std::vector<SN_ZielT> gleichungen = orientiert(get_equations());
    std::vector<SN_ZielT> ziele = orientiert(get_conclusions());
    Austauschsortieren(gleichungen, PaarGroesser);
    Austauschsortieren(ziele, PaarGroesser);
    ASSERT_EQ(static_cast<int32_t>(gleichungen.size()), SN_AnzahlGleichungen);
    ASSERT_EQ(static_cast<int32_t>(ziele.size()), SN_AnzahlZiele);
    for (size_t k = 0; k < gleichungen.size(); k++) {
      EXPECT_EQ(SN_LinkeSeiten[k], gleichungen[k].links) << "equation " << k;
      EXPECT_EQ(SN_RechteSeiten[k], gleichungen[k].rechts) << "equation " << k;
      int64_t naechste = -1;
      EXPECT_TRUE(RichtigNummeriert(SN_LinkeSeiten[k], &naechste) &&
                  RichtigNummeriert(SN_RechteSeiten[k], &naechste))
          << Term(SN_LinkeSeiten[k]) << " = " << Term(SN_RechteSeiten[k]);
    }
    for (size_t k = 0; k < ziele.size(); k++) {
      EXPECT_EQ(SN_Ziele[k].links, ziele[k].links) << "conclusion " << k;
      EXPECT_EQ(SN_Ziele[k].rechts, ziele[k].rechts) << "conclusion " << k;
    }
  }
}

// The pair sort alone, on long random lists full of equal pairs: the same sequence of
// records (not only of equal terms) as the exchange sort.
TEST(SpezNormierung, ThePairSortIsTheStableExchangeSort) {
  std::string eqs;
  std::mt19937 zufall(7);
  for (int i = 0; i < 300; i++)
    eqs += "  " + ZufallsTerm(zufall, 2) + " = " + ZufallsTerm(zufall, 2) + "\n";
  ASSERT_EQ(SpecParsen(Spez("COMPLETION",
                            "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  h : ANY ANY -> ANY\n"
                            "  a : -> ANY\n  b : -> ANY\n  c : -> ANY\n",
                            "  x, y : ANY\n", eqs, "")),
            0);
  SN_SpezifikationNormieren(1);
  std::vector<SN_ZielT> alle;
  for (int32_t k = 0; k < SN_AnzahlGleichungen; k++)
    alle.push_back(SN_ZielT{SN_LinkeSeiten[k], SN_RechteSeiten[k], 0});
  for (int runde = 0; runde < 40; runde++) {
    std::vector<SN_ZielT> liste;
    const size_t n = zufall() % 700;
    for (size_t k = 0; k < n; k++) liste.push_back(alle[zufall() % alle.size()]);
    std::vector<SN_ZielT> erwartet = liste;
    Austauschsortieren(erwartet, PaarGroesser);
    SN_PaareSortieren(liste.data(), static_cast<int32_t>(liste.size()));
    for (size_t k = 0; k < n; k++) {
      ASSERT_EQ(liste[k].links, erwartet[k].links) << "round " << runde << " place " << k;
      ASSERT_EQ(liste[k].rechts, erwartet[k].rechts) << "round " << runde << " place " << k;
    }
  }
}

// A database's blocks are parted by separators with null sides, which take part in
// nothing.
TEST(SpezNormierung, DatabaseSeparatorsAreSkipped) {
  ASSERT_EQ(SpecParsen("NAME db\nMODE DATABASE\nSORTS ANY\nSIGNATURE\n  f : ANY -> ANY\nPATTERNS\n"
                       "  c : -> ANY\nVARIABLES\n  x : ANY\nEQUATIONS\n  f(x) = x\nCONCLUSION\n"
                       "  f(c) = c\nEQUATIONS\n  f(f(x)) = x\nCONCLUSION\n  c = f(f(c))\n"),
            0);
  for (int symbnorm : {1, 0}) {
    SN_SpezifikationNormieren(symbnorm);
    EXPECT_EQ(SN_AnzahlGleichungen, 2);
    EXPECT_EQ(SN_AnzahlZiele, 2);
    EXPECT_EQ(PM_Existenzziele, 0);
  }
}

}  // namespace
