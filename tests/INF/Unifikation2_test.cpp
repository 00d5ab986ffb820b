#include "INF/Unifikation2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"

namespace {

struct LaufSichern {
  int run = KV_AnlaufNr, forked = COM_forked;
  ~LaufSichern() {
    KV_AnlaufNr = run;
    COM_forked = forked;
  }
};

TEST(Unifikation2, ArraysAreMadeInTheFirstRunAndAfterAFork) {
  LaufSichern saved;
  KV_AnlaufNr = 1;
  COM_forked = 0;
  U2_InitApriori();
  EXPECT_EQ(U2_NiedrigsteVariable(), -4);
  EXPECT_EQ(U2_AnzBindungen, 0);
  U2_VariablenfelderAnpassen(-6);
  EXPECT_EQ(U2_NiedrigsteVariable(), -8);

  // A later sequential run keeps what the process has.
  KV_AnlaufNr = 2;
  U2_InitApriori();
  EXPECT_EQ(U2_NiedrigsteVariable(), -8);

  // A forked process sets up afresh in every run.
  COM_forked = 1;
  U2_InitApriori();
  EXPECT_EQ(U2_NiedrigsteVariable(), -4);
}

struct Anpassung {
  int lowestBefore, n, lowestAfter;
};

TEST(Unifikation2, ArraysGrowOnlyBeyondTheLowestProvidedVariable) {
  LaufSichern saved;
  const Anpassung cases[] = {
      {-4, -3, -4}, {-4, -4, -4}, {-4, -5, -8}, {-4, -6, -8}, {-4, -8, -12}, {-4, -40, -44},
  };
  for (const Anpassung &c : cases) {
    KV_AnlaufNr = 1;
    COM_forked = 0;
    U2_InitApriori();
    ASSERT_EQ(U2_NiedrigsteVariable(), c.lowestBefore);
    U2_VariablenfelderAnpassen(c.n);
    EXPECT_EQ(U2_NiedrigsteVariable(), c.lowestAfter) << c.n;
  }
}

// ---- unification ----

// Symbols of the standard signature: f/2 h/2 g/1 s/1 k/3 a b c.
constexpr SymbolT F = 0, H = 1, G = 2, K = 4, A = 5, B = 6, C = 7;

struct Unifikation : ::testing::Test {
  LaufSichern saved;
  void SetUp() override {
    StandardSignatur();
    KV_AnlaufNr = 1;
    COM_forked = 0;
    U2_InitApriori();
    // x1 .. x8 everywhere: bindings, symbol records and prebuilt variable terms.
    U2_VariablenfelderAnpassen(-5);
    SO_VariablenfeldAnpassen(-5);
    TO_VariablenfeldAnpassen(-5);
  }
  void TearDown() override { U2_SubstAufIdentitaetSetzen(); }

  // What the current unifier does: the bound flags of x1 .. x8 and the instance of
  // every variable.
  static std::string Zustand() {
    std::string text = std::to_string(U2_AnzBindungen) + ":";
    for (SymbolT v = -1; v >= -8; v--) {
      TermzelleT *instance = U2_MGU(TO_Variablenterm(v));
      text += " " + std::to_string(U2_VarGebunden(v)) + Text(instance);
      TO_TermLoeschen(instance);
    }
    return text;
  }
  static std::string Text(const TermzelleT *t) {
    return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
  }
  // The instance of t under the unifier, as text, after a check of its end pointers.
  static std::string Instanz(const char *t) {
    TermzelleT *term = Term(t);
    TermzelleT *instance = U2_MGU(term);
    EXPECT_EQ(EndenPruefen(instance), "") << t;
    std::string text = Text(instance);
    TO_TermLoeschen(instance);
    TO_TermLoeschen(term);
    return text;
  }
};

struct Fall {
  const char *s, *t;
  int unifiable;
  const char *instance;  // of s, "" when not unifiable
  int bindings;
};

TEST_F(Unifikation, TableOfPairs) {
  const Fall cases[] = {
      {"x1", "x1", 1, "x1", 0},
      {"x1", "f(x1,a)", 0, "", 0},
      {"f(x1,a)", "x1", 0, "", 0},
      {"x1", "x2", 1, "x2", 1},
      {"a", "a", 1, "a", 0},
      {"a", "b", 0, "", 0},
      {"g(a)", "s(a)", 0, "", 0},
      {"f(a,x1)", "h(a,x1)", 0, "", 0},
      {"f(x1,x2)", "f(x2,x1)", 1, "f(x2,x2)", 1},
      {"f(x1,x1)", "f(g(x2),g(a))", 1, "f(g(a),g(a))", 2},
      {"f(x1,g(x1))", "f(x2,x2)", 0, "", 0},
      {"f(x1,x2)", "f(g(x2),g(x1))", 0, "", 0},
      {"k(x1,x2,x3)", "k(x2,x3,a)", 1, "k(a,a,a)", 3},
      {"k(x1,x2,x1)", "k(x2,x3,g(x3))", 0, "", 0},
      {"f(g(x1),x2)", "f(x2,g(b))", 1, "f(g(b),g(b))", 2},
      {"h(x1,f(x1,x2))", "h(f(x2,x3),f(x3,x4))", 0, "", 0},
      {"h(x1,f(x1,x2))", "h(f(x3,x3),f(x2,x4))", 1, "h(f(x3,x3),f(f(x3,x3),f(x3,x3)))", 3},
      {"f(x1,x2)", "f(x2,#1)", 1, "f(c1,c1)", 2},
      {"g(#1)", "g(#2)", 0, "", 0},
  };
  for (const Fall &c : cases) {
    U2_SubstAufIdentitaetSetzen();
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    const std::vector<SymbolT> sBefore = Symbole(s), tBefore = Symbole(t);
    EXPECT_EQ(U2_WeiterUnifiziert(s, t), c.unifiable) << c.s << " = " << c.t;
    EXPECT_EQ(Symbole(s), sBefore);
    EXPECT_EQ(Symbole(t), tBefore);
    if (c.unifiable) {
      EXPECT_EQ(Instanz(c.s), c.instance) << c.s << " = " << c.t;
      EXPECT_EQ(Instanz(c.t), c.instance) << c.s << " = " << c.t;
      EXPECT_EQ(U2_AnzBindungen, c.bindings) << c.s << " = " << c.t;
    } else {
      EXPECT_EQ(U2_AnzBindungen, 0) << c.s << " = " << c.t;
    }
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

TEST_F(Unifikation, ChainsOfVariablesAreFollowed) {
  TermzelleT *x1 = Term("x1"), *x2 = Term("x2"), *a = Term("a");
  ASSERT_TRUE(U2_WeiterUnifiziert(x1, x2));
  ASSERT_TRUE(U2_WeiterUnifiziert(x2, a));
  EXPECT_TRUE(U2_VarGebunden(-1));
  EXPECT_TRUE(U2_VarGebunden(-2));
  EXPECT_FALSE(U2_VarGebunden(-3));
  EXPECT_EQ(Instanz("x1"), "a");
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  U2_DruckeMGU();
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "x1 <- x2\nx2 <- a\n");
  // Both ends of a chain that already agree need no binding.
  EXPECT_TRUE(U2_WeiterUnifiziert(x2, x1));
  EXPECT_EQ(U2_AnzBindungen, 2);
  U2_SubstAufIdentitaetSetzen();
  EXPECT_EQ(U2_AnzBindungen, 0);
  EXPECT_FALSE(U2_VarGebunden(-1));
  EXPECT_FALSE(U2_VarGebunden(-2));
  EXPECT_EQ(Instanz("x1"), "x1");
  TO_TermLoeschen(x1);
  TO_TermLoeschen(x2);
  TO_TermLoeschen(a);
}

TEST_F(Unifikation, InstancesOfLeavesAreOneCell) {
  TermzelleT *x1 = Term("x1"), *x3 = Term("x3"), *a = Term("a"), *c = Term("#4");
  ASSERT_TRUE(U2_WeiterUnifiziert(x1, a));
  for (TermzelleT *t : {x1, x3, a, c}) {
    TermzelleT *instance = U2_MGU(t);
    EXPECT_EQ(instance->Ende, instance);
    EXPECT_EQ(instance->Nachf, nullptr);
    EXPECT_EQ(instance->Symbol, t == x1 ? A : t->Symbol);
    TO_TermLoeschen(instance);
  }
  for (TermzelleT *t : {x1, x3, a, c}) TO_TermLoeschen(t);
}

// A failed call takes back its own bindings and only those.
struct Rueckgang {
  const char *s1, *t1;  // unifiable: the earlier bindings
  const char *s2, *t2;  // not unifiable under them, after binding some variables
};

TEST_F(Unifikation, AFailedCallKeepsTheEarlierBindings) {
  const Rueckgang cases[] = {
      {"f(x1,x2)", "f(a,x3)", "k(x3,x4,x4)", "k(b,x1,b)"},
      {"x1", "g(x2)", "f(x3,x3)", "f(x1,x2)"},
      {"x1", "g(x2)", "f(x3,x2)", "f(x1,x3)"},
      {"g(x5)", "g(x6)", "k(x5,x7,x8)", "k(a,x8,g(x7))"},
      {"x1", "x1", "f(x2,x2)", "f(a,b)"},
      {"h(x1,x2)", "h(x2,x3)", "k(x4,x5,x3)", "k(x5,g(x1),x5)"},
  };
  for (const Rueckgang &c : cases) {
    U2_SubstAufIdentitaetSetzen();
    TermzelleT *s1 = Term(c.s1), *t1 = Term(c.t1), *s2 = Term(c.s2), *t2 = Term(c.t2);
    ASSERT_TRUE(U2_WeiterUnifiziert(s1, t1)) << c.s1;
    const std::string before = Zustand();
    EXPECT_FALSE(U2_WeiterUnifiziert(s2, t2)) << c.s2 << " = " << c.t2;
    EXPECT_EQ(Zustand(), before) << c.s2 << " = " << c.t2;
    EXPECT_FALSE(U2_DoppeltWeiterUnifiziert(s1, t1, s2, t2));
    EXPECT_EQ(Zustand(), before) << c.s2 << " = " << c.t2;
    for (TermzelleT *t : {s1, t1, s2, t2}) TO_TermLoeschen(t);
  }
}

TEST_F(Unifikation, BindingsAreUndoneDownToACount) {
  TermzelleT *s = Term("k(x1,x2,x3)"), *t = Term("k(a,g(x1),x2)");
  ASSERT_TRUE(U2_WeiterUnifiziert(s, t));
  ASSERT_EQ(U2_AnzBindungen, 3);
  const std::string all = Zustand();
  U2_BindungenAufhebenBis(3);
  U2_BindungenAufhebenBis(7);
  EXPECT_EQ(Zustand(), all);
  U2_BindungenAufhebenBis(1);
  EXPECT_EQ(U2_AnzBindungen, 1);
  EXPECT_TRUE(U2_VarGebunden(-1));
  EXPECT_FALSE(U2_VarGebunden(-2));
  EXPECT_FALSE(U2_VarGebunden(-3));
  EXPECT_EQ(Instanz("f(x1,x3)"), "f(a,x3)");
  U2_BindungenAufhebenBis(0);
  EXPECT_EQ(U2_AnzBindungen, 0);
  EXPECT_FALSE(U2_VarGebunden(-1));
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

TEST_F(Unifikation, TwoPairsInOneCall) {
  TermzelleT *s1 = Term("f(x1,x2)"), *t1 = Term("f(x2,g(x3))"), *s2 = Term("x3"),
             *t2 = Term("a"), *t2bad = Term("g(x1)");
  ASSERT_TRUE(U2_DoppeltWeiterUnifiziert(s1, t1, s2, t2));
  EXPECT_EQ(Instanz("h(x1,x2)"), "h(g(a),g(a))");
  U2_SubstAufIdentitaetSetzen();
  // The second pair fails by the occurs check only through the first pair's bindings.
  EXPECT_FALSE(U2_DoppeltWeiterUnifiziert(s1, t1, s2, t2bad));
  EXPECT_EQ(U2_AnzBindungen, 0);
  for (TermzelleT *t : {s1, t1, s2, t2, t2bad}) TO_TermLoeschen(t);
}

TEST_F(Unifikation, WideningKeepsTheBindingsAndServesNewVariables) {
  TermzelleT *s = Term("f(x1,x7)"), *t = Term("f(g(x2),a)");
  ASSERT_TRUE(U2_WeiterUnifiziert(s, t));
  U2_VariablenfelderAnpassen(-40);
  EXPECT_EQ(U2_NiedrigsteVariable(), -44);
  EXPECT_EQ(U2_AnzBindungen, 2);
  EXPECT_TRUE(U2_VarGebunden(-1));
  EXPECT_TRUE(U2_VarGebunden(-7));
  TermzelleT *u = Term("h(x39,x2)"), *v = Term("h(x1,x44)");
  SO_VariablenfeldAnpassen(-44);  // the printer names variables through the symbol table
  ASSERT_TRUE(U2_WeiterUnifiziert(u, v));
  EXPECT_EQ(Instanz("k(x39,x44,x7)"), "k(g(x44),x44,a)");
  U2_SubstAufIdentitaetSetzen();
  for (SymbolT x = -1; x >= -44; x--) EXPECT_FALSE(U2_VarGebunden(x)) << x;
  for (TermzelleT *term : {s, t, u, v}) TO_TermLoeschen(term);
}

TEST_F(Unifikation, TheInstanceOwnsItsCells) {
  TermzelleT *s = Term("f(x1,x2)"), *t = Term("f(g(x2),h(a,b))");
  ASSERT_TRUE(U2_WeiterUnifiziert(s, t));
  const size_t free = FreilistenLaenge();
  TermzelleT *instance = U2_MGU(s);
  EXPECT_EQ(EndenPruefen(instance), "");
  const size_t cells = Zellen(instance).size();
  EXPECT_EQ(cells, 8u);
  EXPECT_EQ(FreilistenLaenge() + cells, free);
  // Later terms take other cells.
  std::vector<TermzelleT *> others;
  for (int i = 0; i < 50; i++) others.push_back(Term("k(a,b,c)"));
  EXPECT_EQ(Text(instance), "f(g(h(a,b)),h(a,b))");
  for (TermzelleT *o : others) TO_TermLoeschen(o);
  TO_TermLoeschen(instance);
  EXPECT_EQ(FreilistenLaenge(), free);
  EXPECT_GE(U2_AusdehnungKopierstapel(), 2);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

TEST_F(Unifikation, TheInstanceTakesANewBlockWhenTheFreeListRunsOut) {
  TermzelleT *s = Term("f(x1,x1)"), *t = Term("f(k(a,b,c),x2)");
  ASSERT_TRUE(U2_WeiterUnifiziert(s, t));
  // Empty the free list, then copy.
  std::vector<TermzelleT *> taken;
  while (TO_FreispeicherManager.Freiliste != nullptr) taken.push_back(TO_ZelleHolen());
  const size_t blocks = BlockAnzahl();
  TermzelleT *instance = U2_MGU(t);
  EXPECT_EQ(BlockAnzahl(), blocks + 1);
  EXPECT_EQ(EndenPruefen(instance), "");
  EXPECT_EQ(Text(instance), "f(k(a,b,c),k(a,b,c))");
  TO_TermLoeschen(instance);
  for (TermzelleT *c : taken) TO_ZelleLoeschen(c);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

// A variable the arrays do not provide for would be read and written beyond the
// binding array: the unifier stops with an assertion instead.
TEST_F(Unifikation, AVariableBelowTheArraysIsAnAssertion) {
  const KindErgebnis result = ImKindprozess([] {
    SO_VariablenfeldAnpassen(-20);
    TermzelleT *s = Term("f(x1,x20)"), *t = Term("f(a,b)");
    U2_WeiterUnifiziert(s, t);
  });
  EXPECT_EQ(result.status, 6);
  EXPECT_NE(result.err.find("Assertion failed"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("below the lowest provided"), std::string::npos) << result.err;
}

// "===" (the last symbol, of arity 2) posing as the one function variable.
TEST_F(Unifikation, FunctionVariablesAreBoundToSymbolsOfTheirArity) {
  const SymbolT formerLargest = SO_GroesstesFktSymb;
  const SymbolT fv = SO_LetzteFVar;
  SO_GroesstesFktSymb = static_cast<SymbolT>(fv - 1);
  U2_FunktionsvariablenEintragen();
  auto term = [&](std::vector<SymbolT> symbols) {
    return to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
  };
  TermzelleT *s = term({fv, -1, A}), *t = term({F, B, -2}), *u = term({G, A}),
             *w = term({fv, A, A}), *x = term({H, A, A});
  ASSERT_TRUE(U2_WeiterUnifiziert(s, t));
  EXPECT_EQ(U2_AnzBindungen, 3);
  TermzelleT *instance = U2_MGU(s);
  EXPECT_EQ(Symbole(instance), (std::vector<SymbolT>{F, B, A}));
  TO_TermLoeschen(instance);
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  U2_DruckeMGU();
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "x1 <- b\nx2 <- a\n=== <- f\n");
  // Bound to f, it no longer agrees with h; a failure keeps the binding.
  EXPECT_FALSE(U2_WeiterUnifiziert(w, x));
  EXPECT_EQ(U2_AnzBindungen, 3);
  U2_SubstAufIdentitaetSetzen();
  EXPECT_TRUE(U2_WeiterUnifiziert(w, x));
  U2_SubstAufIdentitaetSetzen();
  // An arity of its own: g has one argument.
  TermzelleT *y = term({fv, A, A});
  EXPECT_FALSE(U2_WeiterUnifiziert(y, u));
  EXPECT_EQ(U2_AnzBindungen, 0);
  SO_GroesstesFktSymb = formerLargest;
  for (TermzelleT *c : {s, t, u, w, x, y}) TO_TermLoeschen(c);
}

// ---- against a textbook unifier ----

struct RTerm {
  SymbolT symbol;
  std::vector<RTerm> args;
};
using RSubst = std::map<SymbolT, RTerm>;

RTerm Anwenden(const RTerm &t, const RSubst &sigma) {
  if (t.symbol < 0) {
    auto it = sigma.find(t.symbol);
    return it == sigma.end() ? t : it->second;
  }
  RTerm r{t.symbol, {}};
  for (const RTerm &a : t.args) r.args.push_back(Anwenden(a, sigma));
  return r;
}

bool Vorkommen(SymbolT x, const RTerm &t) {
  if (t.symbol == x) return true;
  for (const RTerm &a : t.args)
    if (Vorkommen(x, a)) return true;
  return false;
}

// Robinson's algorithm; sigma stays idempotent.
bool Robinson(const RTerm &s0, const RTerm &t0, RSubst &sigma) {
  const RTerm s = Anwenden(s0, sigma), t = Anwenden(t0, sigma);
  if (s.symbol < 0 || t.symbol < 0) {
    const RTerm &v = s.symbol < 0 ? s : t;
    const RTerm &u = s.symbol < 0 ? t : s;
    if (u.symbol == v.symbol) return true;
    if (Vorkommen(v.symbol, u)) return false;
    const RSubst single{{v.symbol, u}};
    for (auto &[x, bound] : sigma) bound = Anwenden(bound, single);
    sigma[v.symbol] = u;
    return true;
  }
  if (s.symbol != t.symbol) return false;
  for (size_t i = 0; i < s.args.size(); i++)
    if (!Robinson(s.args[i], t.args[i], sigma)) return false;
  return true;
}

void Preorder(const RTerm &t, std::vector<SymbolT> &out) {
  out.push_back(t.symbol);
  for (const RTerm &a : t.args) Preorder(a, out);
}

TermzelleT *AlsTerm(const RTerm &t) {
  std::vector<SymbolT> symbols;
  Preorder(t, symbols);
  return to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
}

// Equal up to a renaming of variables that is one to one.
bool GleichBisAufUmbenennung(const std::vector<SymbolT> &p, const std::vector<SymbolT> &q) {
  if (p.size() != q.size()) return false;
  std::map<SymbolT, SymbolT> there, back;
  for (size_t i = 0; i < p.size(); i++) {
    if ((p[i] < 0) != (q[i] < 0)) return false;
    if (p[i] >= 0) {
      if (p[i] != q[i]) return false;
      continue;
    }
    auto [it, fresh] = there.emplace(p[i], q[i]);
    auto [jt, fresh2] = back.emplace(q[i], p[i]);
    if (it->second != q[i] || jt->second != p[i]) return false;
  }
  return true;
}

RTerm Zufallsterm(std::mt19937 &random, int depth, int variables) {
  const int pick = std::uniform_int_distribution<int>(0, depth > 0 ? 9 : 4)(random);
  if (pick <= 2) return {static_cast<SymbolT>(-1 - pick % variables), {}};
  if (pick == 3) return {static_cast<SymbolT>(-1 - (pick + depth) % variables), {}};
  if (pick == 4) return {pick % 2 ? A : B, {}};
  const SymbolT symbol = pick <= 6 ? F : pick == 7 ? G : pick == 8 ? K : H;
  RTerm t{symbol, {}};
  for (int i = 0; i < SO_Stelligkeit(symbol); i++)
    t.args.push_back(Zufallsterm(random, depth - 1, variables));
  return t;
}

// A variant of t with some subterms replaced: often unifiable with t, not always.
RTerm Abwandlung(std::mt19937 &random, const RTerm &t, int variables) {
  const int pick = std::uniform_int_distribution<int>(0, 5)(random);
  if (pick == 0) return Zufallsterm(random, 2, variables);
  if (pick == 1) return {static_cast<SymbolT>(-1 - random() % variables), {}};
  RTerm r{t.symbol, {}};
  for (const RTerm &a : t.args) r.args.push_back(Abwandlung(random, a, variables));
  return r;
}

TEST_F(Unifikation, AgreesWithRobinsonOnRandomPairs) {
  std::mt19937 random(20261214);
  int unifiable = 0, failed = 0, earlierKept = 0;
  for (int round = 0; round < 4000; round++) {
    const int variables = 2 + round % 5;
    U2_SubstAufIdentitaetSetzen();
    RSubst sigma;
    // Earlier bindings, which the second call must respect and, failing, keep.
    const RTerm p = Zufallsterm(random, 2, variables);
    const RTerm q = Abwandlung(random, p, variables);
    TermzelleT *pc = AlsTerm(p), *qc = AlsTerm(q);
    const bool first = Robinson(p, q, sigma);
    ASSERT_EQ(U2_WeiterUnifiziert(pc, qc), first) << round;
    if (!first) {
      sigma.clear();
      ASSERT_EQ(U2_AnzBindungen, 0);
    }
    const RTerm s = Zufallsterm(random, 3, variables);
    const RTerm t = round % 3 == 0 ? Zufallsterm(random, 3, variables)
                                   : Abwandlung(random, s, variables);
    TermzelleT *sc = AlsTerm(s), *tc = AlsTerm(t);
    const std::string before = Zustand();
    const RSubst earlier = sigma;
    const bool expected = Robinson(s, t, sigma);
    ASSERT_EQ(U2_WeiterUnifiziert(sc, tc), expected) << round;
    if (expected) {
      unifiable++;
      TermzelleT *is = U2_MGU(sc), *it = U2_MGU(tc), *ip = U2_MGU(pc), *iq = U2_MGU(qc);
      ASSERT_EQ(EndenPruefen(is), "");
      ASSERT_EQ(EndenPruefen(it), "");
      EXPECT_TRUE(TO_TermeGleich(is, it)) << round;
      if (first) {
        EXPECT_TRUE(TO_TermeGleich(ip, iq)) << round;
      }
      // One renaming for all instances: the unifier as a whole is most general.
      std::vector<SymbolT> mine = Symbole(is), reference;
      for (SymbolT x : Symbole(ip)) mine.push_back(x);
      Preorder(Anwenden(s, sigma), reference);
      Preorder(Anwenden(p, sigma), reference);
      EXPECT_TRUE(GleichBisAufUmbenennung(mine, reference)) << round;
      for (TermzelleT *c : {is, it, ip, iq}) TO_TermLoeschen(c);
    } else {
      failed++;
      if (U2_AnzBindungen > 0) earlierKept++;
      EXPECT_EQ(Zustand(), before) << round;
      sigma = earlier;
    }
    for (TermzelleT *c : {pc, qc, sc, tc}) TO_TermLoeschen(c);
  }
  // The generator must reach both outcomes, and failures under earlier bindings.
  EXPECT_GT(unifiable, 500);
  EXPECT_GT(failed, 500);
  EXPECT_GT(earlierKept, 100);
}

// ---- deep terms ----

// g^depth(leaf), linked by hand so that building it grows no copy stack.
TermzelleT *Kette(int depth, SymbolT leaf) {
  TermzelleT *root = TO_ZelleHolen(), *c = root;
  for (int i = 0; i < depth; i++) {
    c->Symbol = G;
    c->Nachf = TO_ZelleHolen();
    c = c->Nachf;
  }
  c->Symbol = leaf;
  c->Nachf = nullptr;
  for (TermzelleT *d = root; d != nullptr; d = d->Nachf) d->Ende = c;
  return root;
}

// f(l, r), taking over the cells of both.
TermzelleT *Paar(TermzelleT *l, TermzelleT *r) {
  TermzelleT *root = TO_ZelleHolen();
  root->Symbol = F;
  root->Nachf = l;
  l->Ende->Nachf = r;
  root->Ende = r->Ende;
  return root;
}

// The walks run on a thread with a stack of 512 KB, which no recursion over the
// depth would fit in. The copy stack of U2_MGU grows by ten entries at a time, and
// under the sanitizers each enlargement copies the whole stack, so there the depth
// is smaller to keep the test within its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int tiefe = 40000;
#else
constexpr int tiefe = 50000;
#endif

TEST_F(Unifikation, DeepTermsNeedNoDeepStack) {
  constexpr int N = tiefe;
  bool ran = false;
  const bool started = MitKleinemStapel(
      [&] {
        // x1 is bound to a deep term, whose walk then meets another deep term.
        TermzelleT *s = Paar(TO_NullstelligerTerm(-1), TO_NullstelligerTerm(-1));
        TermzelleT *t = Paar(Kette(N, A), Kette(N, -2));
        EXPECT_TRUE(U2_WeiterUnifiziert(s, t));
        EXPECT_EQ(U2_AnzBindungen, 2);
        TermzelleT *instance = U2_MGU(s);
        EXPECT_EQ(EndenPruefen(instance), "");
        TermzelleT *expected = Paar(Kette(N, A), Kette(N, A));
        EXPECT_TRUE(TO_TermeGleich(instance, expected));
        TO_TermLoeschen(instance);
        TO_TermLoeschen(expected);
        U2_SubstAufIdentitaetSetzen();

        // The occurs check walks the deep binding of x1 to find x2.
        TermzelleT *x1 = TO_NullstelligerTerm(-1), *x2 = TO_NullstelligerTerm(-2);
        TermzelleT *deepX2 = Kette(N, -2), *deepX1 = Kette(N, -1), *shorter = Kette(N - 1, A);
        EXPECT_TRUE(U2_WeiterUnifiziert(x1, deepX2));
        EXPECT_FALSE(U2_WeiterUnifiziert(x2, x1));
        EXPECT_EQ(U2_AnzBindungen, 1);
        U2_SubstAufIdentitaetSetzen();
        EXPECT_FALSE(U2_WeiterUnifiziert(x1, deepX1));
        // A clash at the bottom of a deep walk.
        EXPECT_FALSE(U2_WeiterUnifiziert(deepX1, shorter));
        EXPECT_EQ(U2_AnzBindungen, 0);
        for (TermzelleT *c : {s, t, deepX2, deepX1, shorter, x1, x2}) TO_TermLoeschen(c);
        ran = true;
      },
      512 * 1024);
  ASSERT_TRUE(started);
  EXPECT_TRUE(ran);
  EXPECT_GE(U2_AusdehnungKopierstapel(), N);
}

}  // namespace
