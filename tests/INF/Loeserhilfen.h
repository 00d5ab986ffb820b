// Helpers of the relation-table solver tests: constraints over the ordering tests'
// signature as trees, a run of a solver on them as cells, textbook orderings on ground
// terms, and a brute-force search for a ground solution over small terms.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "INF/Constraints.h"
#include "ORD/Ordnungshilfen.h"

namespace loeser {

// f, k/2, m/3, g, h/1, a, b, c/0
constexpr SymbolT F = 0, K = 1, M = 2, G = 3, H = 4, A = 5, B = 6, C = 7;
constexpr int GT = CO_Gt, EQ = CO_Eq, GE = CO_Ge;

inline bool LpoGroesser(const BaumT &s, const BaumT &t) {
  if (s.f < 0) return false;
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  for (const BaumT &a : s.args)
    if (a == t || LpoGroesser(a, t)) return true;
  const auto aboveAll = [&] {
    for (const BaumT &b : t.args)
      if (!LpoGroesser(s, b)) return false;
    return true;
  };
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return LpoGroesser(s.args[i], t.args[i]) && aboveAll();
  return false;
}

inline int64_t Gewicht(const BaumT &t) {
  int64_t w = (t.f < 0 || t.f > SO_LetzteFVar) ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[t.f];
  for (const BaumT &a : t.args) w += Gewicht(a);
  return w;
}

// On ground terms: heavier, or as heavy and the top symbols ordered, or the same top
// and the arguments lexicographically greater.
inline bool KboGroesserGrund(const BaumT &s, const BaumT &t) {
  const int64_t ws = Gewicht(s), wt = Gewicht(t);
  if (ws != wt) return ws > wt;
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser;
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return KboGroesserGrund(s.args[i], t.args[i]);
  return false;
}

struct Constraint {
  BaumT s, t;
  int kind;
};

inline std::string Text(const std::vector<Constraint> &cs) {
  static const char *const op[] = {" :>: ", " :=: ", " :>= "};
  std::string text;
  for (const Constraint &c : cs) text += ::Text(c.s) + op[c.kind] + ::Text(c.t) + "; ";
  return text;
}

using SolverT = int (*)(const EConsT *);

// The solver on the constraints as cells; the terms must be intact afterwards.
inline int Loesen(SolverT solver, const std::vector<Constraint> &cs) {
  std::vector<TermzelleT *> terms;
  std::vector<std::vector<SymbolT>> before;
  EConsT *list = nullptr;
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
    TermzelleT *s = Zellen(it->s), *t = Zellen(it->t);
    terms.push_back(s);
    terms.push_back(t);
    list = CO_newEcons(s, t, list, it->kind);
  }
  for (TermzelleT *t : terms) before.push_back(Symbole(t));
  const int result = solver(list);
  CO_deleteEConsList(list, nullptr);
  for (size_t i = 0; i < terms.size(); i++) {
    EXPECT_EQ(EndenPruefen(terms[i]), "");
    EXPECT_EQ(Symbole(terms[i]), before[i]);
    TO_TermLoeschen(terms[i]);
  }
  return result;
}

inline BaumT Baum(const std::string &text) {
  TermzelleT *t = Term(text);
  std::function<BaumT(const TermzelleT *&)> lesen = [&](const TermzelleT *&c) {
    BaumT b{c->Symbol, {}};
    const int n = SO_Stelligkeit(c->Symbol);
    c = c->Nachf;
    for (int i = 0; i < n; i++) b.args.push_back(lesen(c));
    return b;
  };
  const TermzelleT *c = t;
  BaumT b = lesen(c);
  TO_TermLoeschen(t);
  return b;
}

using Liste = std::initializer_list<std::tuple<const char *, int, const char *>>;

inline std::vector<Constraint> Menge(Liste list) {
  std::vector<Constraint> cs;
  for (const auto &[s, kind, t] : list) cs.push_back({Baum(s), Baum(t), kind});
  return cs;
}

struct Zufall {
  std::mt19937 rng;
  int variables = 2;
  explicit Zufall(unsigned seed) : rng(seed) {}
  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  BaumT Term(int depth) {
    if (depth == 0 || Zahl(0, 9) < 4) {
      const int r = Zahl(0, 1 + variables);
      if (r < 2) return {static_cast<SymbolT>(A + r), {}};
      return {static_cast<SymbolT>(-(r - 1)), {}};
    }
    static const SymbolT inner[] = {F, G, H, K};
    const SymbolT f = inner[Zahl(0, 3)];
    BaumT t{f, {}};
    for (int i = 0; i < SO_Stelligkeit(f); i++) t.args.push_back(Term(depth - 1));
    return t;
  }
  std::vector<Constraint> Menge() {
    std::vector<Constraint> cs;
    const int n = Zahl(1, 4);
    for (int i = 0; i < n; i++) {
      const int r = Zahl(0, 9);
      cs.push_back({Term(2), Term(2), r < 5 ? GT : r < 8 ? GE : EQ});
    }
    return cs;
  }
};

// Every ground term over f, g, a, b up to the given depth, each once.
inline std::vector<BaumT> GrundTerme(int depth) {
  std::vector<BaumT> terms = {{A, {}}, {B, {}}};
  for (int d = 1; d <= depth; d++) {
    std::vector<BaumT> next = terms;
    for (const BaumT &t : terms) next.push_back({G, {t}});
    for (const BaumT &s : terms)
      for (const BaumT &t : terms) next.push_back({F, {s, t}});
    std::vector<BaumT> unique;
    for (const BaumT &t : next)
      if (std::find(unique.begin(), unique.end(), t) == unique.end()) unique.push_back(t);
    terms = unique;
  }
  return terms;
}

// A ground substitution over the given terms that satisfies all constraints, as text,
// or "" when there is none.
inline std::string Loesung(const std::vector<Constraint> &cs, int variables,
                           const std::vector<BaumT> &ground,
                           bool (*greater)(const BaumT &, const BaumT &)) {
  std::vector<size_t> index(static_cast<size_t>(variables), 0);
  for (;;) {
    std::vector<BaumT> sigma;
    for (size_t i : index) sigma.push_back(ground[i]);
    bool all = true;
    for (const Constraint &c : cs) {
      const BaumT s = Ersetzt(c.s, sigma), t = Ersetzt(c.t, sigma);
      const bool holds = c.kind == EQ   ? s == t
                         : c.kind == GT ? greater(s, t)
                                        : (s == t || greater(s, t));
      if (!holds) {
        all = false;
        break;
      }
    }
    if (all) {
      std::string text;
      for (size_t i = 0; i < sigma.size(); i++)
        text += "x" + std::to_string(i + 1) + "=" + ::Text(sigma[i]) + " ";
      return text;
    }
    size_t v = 0;
    while (v < index.size() && ++index[v] == ground.size()) index[v++] = 0;
    if (v == index.size()) return "";
  }
}

// "Unsatisfiable" only where no ground substitution of small terms satisfies the set.
// Gives the number of refuted sets, so that a caller can see the property is not
// vacuous. Two or three variables by turns, or the given number.
inline int PruefeSoliditaet(SolverT solver, unsigned seed, int rounds,
                            bool (*greater)(const BaumT &, const BaumT &),
                            const std::function<void(Zufall &)> &install,
                            int onlyVariables = 0) {
  Zufall z(seed);
  const std::vector<BaumT> depth2 = GrundTerme(2), depth1 = GrundTerme(1);
  int refuted = 0;
  for (int round = 0; round < rounds; round++) {
    if (round % 40 == 0) install(z);
    z.variables = onlyVariables > 0 ? onlyVariables : round % 3 == 2 ? 3 : 2;
    const std::vector<Constraint> cs = z.Menge();
    const int answer = Loesen(solver, cs);
    EXPECT_TRUE(answer == 0 || answer == 1);
    if (answer != 0) continue;
    refuted++;
    const std::string witness =
        Loesung(cs, z.variables, z.variables == 3 ? depth1 : depth2, greater);
    EXPECT_EQ(witness, "") << "refuted but satisfiable: " << Text(cs);
    if (!witness.empty()) break;
  }
  return refuted;
}

// A random total precedence under the path ordering.
inline void ZufallsLPO(Zufall &z) {
  OrdAufsetzen("  LPO\n");
  ZufallsTerme prec(z.rng());
  const std::string ord = "lpo:prec=" + prec.TotalePraezedenz();
  ORD_InitAposteriori("", ord.c_str());
  ASSERT_EQ(ORD_OrdIstLPO, 1);
}

// Random admissible weights (a unary symbol of weight 0 on top, at times) and a random
// total precedence under the Knuth-Bendix ordering.
inline void ZufallsKBO(Zufall &z) {
  OrdAufsetzen("  LPO\n");
  ZufallsTerme prec(z.rng());
  const bool flyweight = z.Zahl(0, 1) == 1;
  const int w0 = z.Zahl(1, 2);
  std::string text = "kbo:DEF=" + std::to_string(w0) + ":VAR=" + std::to_string(w0);
  for (const char *name : {"a", "b", "c"})
    text += ":" + std::string(name) + "=" + std::to_string(z.Zahl(w0, w0 + 2));
  text += ":g=" + std::to_string(z.Zahl(1, 3));
  text += ":h=" + std::to_string(flyweight ? 0 : z.Zahl(1, 3));
  for (const char *name : {"f", "k", "m"})
    text += ":" + std::string(name) + "=" + std::to_string(z.Zahl(0, 3));
  text += ":prec=" + prec.TotalePraezedenz(flyweight ? H : -1);
  ORD_InitAposteriori("", text.c_str());
  ASSERT_EQ(ORD_OrdIstKBO, 1);
}

}  // namespace loeser
