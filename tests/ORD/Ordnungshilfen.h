// Helpers of the ordering tests: a small signature set up as the start-up does, the
// ordering installed through the dispatch, terms as trees that the tests' own
// reference orderings read, and random terms, weights and precedences.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "CLAS/SymbolGewichte.h"
#include "KORBASE/Termhilfen.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecZugriff.h"

// f, k/2, m/3, g, h/1, a, b, c/0: symbols 0 to 7 in this order.
inline const std::string &OrdSignatur() {
  static const std::string text =
      "  f, k : ANY ANY -> ANY\n  m : ANY ANY ANY -> ANY\n  g, h : ANY -> ANY\n"
      "  a, b, c : -> ANY\n";
  return text;
}

// Parses a specification over the signature with the given ORDERING section (and,
// with existential set, a goal with a variable), runs the early set-up with the
// specification's weights, and takes the specification's kind as the parameter
// record does.
inline void OrdAufsetzen(const std::string &ordering, bool existential = false,
                         const std::string &signature = OrdSignatur(),
                         const std::string &equation = "  f(x, a) = x\n") {
  Aufsetzen(SpecText(signature, ordering, equation, existential ? "  g(x) = a\n" : "  g(a) = a\n"));
  SG_KBOGewichteVonSpecLesen();
  PA_Paras.Ordering = ord_name(get_ordering());
}

// The same with the ordering of an "-ord" text installed.
inline void OrdInstallieren(const std::string &ordText,
                            const std::string &ordering = "  LPO\n  f > k > m > g > h > a > b > c\n") {
  OrdAufsetzen(ordering);
  ORD_InitAposteriori("", ordText.c_str());
}

// ---- terms as trees ----

struct BaumT {
  SymbolT f;
  std::vector<BaumT> args;
  bool operator==(const BaumT &other) const = default;
};

inline void Praeordnung(const BaumT &t, std::vector<SymbolT> &out) {
  out.push_back(t.f);
  for (const BaumT &a : t.args) Praeordnung(a, out);
}

// A term of "Termzellen" with the tree's symbols; the caller frees it.
inline TermzelleT *Zellen(const BaumT &t) {
  std::vector<SymbolT> symbols;
  Praeordnung(t, symbols);
  return to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
}

// A term of "Termzellen" from symbols in preorder, built with a stack of its own:
// for very deep terms, whose construction by the term module grows its copy stack
// ten entries at a time.
inline TermzelleT *TiefeTermzellen(const std::vector<SymbolT> &symbols) {
  struct Offen {
    TermzelleT *cell;
    int open;
  };
  std::vector<Offen> stack;
  TermzelleT *root = nullptr, *previous = nullptr;
  for (SymbolT s : symbols) {
    TermzelleT *c = TO_ZelleHolen();
    c->Symbol = s;
    c->Nachf = nullptr;
    if (previous != nullptr) previous->Nachf = c;
    if (root == nullptr) root = c;
    previous = c;
    if (SO_Stelligkeit(s) > 0) {
      stack.push_back({c, SO_Stelligkeit(s)});
      continue;
    }
    c->Ende = c;
    while (!stack.empty() && --stack.back().open == 0) {
      stack.back().cell->Ende = c;
      stack.pop_back();
    }
  }
  return root;
}

inline std::string Text(const BaumT &t) {
  std::string s = t.f < 0                 ? "x" + std::to_string(-t.f)
                  : t.f > SO_LetzteFVar ? "#" + std::to_string(t.f - SO_LetzteFVar)
                                          : IO_FktSymbName(t.f);
  if (t.args.empty()) return s;
  s += "(";
  for (size_t i = 0; i < t.args.size(); i++) s += (i ? "," : "") + Text(t.args[i]);
  return s + ")";
}

inline int Vorkommen(SymbolT x, const BaumT &t) {
  int n = t.f == x;
  for (const BaumT &a : t.args) n += Vorkommen(x, a);
  return n;
}

inline void Variablen(const BaumT &t, std::vector<SymbolT> &out) {
  if (t.f < 0 && std::find(out.begin(), out.end(), t.f) == out.end()) out.push_back(t.f);
  for (const BaumT &a : t.args) Variablen(a, out);
}

// t with every variable x_i replaced by sigma[i-1] (variables beyond sigma stay).
inline BaumT Ersetzt(const BaumT &t, const std::vector<BaumT> &sigma) {
  if (t.f < 0 && static_cast<size_t>(-t.f) <= sigma.size()) return sigma[-t.f - 1];
  BaumT r{t.f, {}};
  for (const BaumT &a : t.args) r.args.push_back(Ersetzt(a, sigma));
  return r;
}

inline VergleichT Gespiegelt(VergleichT v) {
  return v == Groesser ? Kleiner : v == Kleiner ? Groesser : v;
}

// ---- random terms ----

struct ZufallsTerme {
  std::mt19937 rng;
  int variables = 3;      // x1 .. x3
  int extraConstants = 0;  // #1 .. #n
  int maxDepth = 4;

  explicit ZufallsTerme(unsigned seed) : rng(seed) {}

  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  BaumT Blatt() {
    const int constants = 3, total = constants + variables + extraConstants;
    const int r = Zahl(0, total - 1);
    if (r < constants) return {static_cast<SymbolT>(5 + r), {}};
    if (r < constants + variables) return {static_cast<SymbolT>(-(r - constants + 1)), {}};
    return {static_cast<SymbolT>(SO_LetzteFVar + 1 + (r - constants - variables)), {}};
  }

  BaumT Term(int depth = 0) {
    if (depth >= maxDepth || Zahl(0, 9) < 3 + depth) return Blatt();
    static const SymbolT symbols[] = {0, 1, 2, 3, 4};  // f k m g h
    const SymbolT f = symbols[Zahl(0, 4)];
    BaumT t{f, {}};
    for (int i = 0; i < SO_Stelligkeit(f); i++) t.args.push_back(Term(depth + 1));
    return t;
  }

  // A total precedence over the eight declared symbols as a "prec=" text, with
  // first (if not negative) on top.
  std::string TotalePraezedenz(SymbolT first = -1) {
    std::vector<SymbolT> order = {0, 1, 2, 3, 4, 5, 6, 7};
    std::shuffle(order.begin(), order.end(), rng);
    if (first >= 0) std::iter_swap(order.begin(), std::find(order.begin(), order.end(), first));
    std::string text;
    for (SymbolT s : order) text += (text.empty() ? "" : ".") + std::string(IO_FktSymbName(s));
    return text;
  }

  // A random partial precedence: some of the pairs of a random order, each a chain of
  // its own; nothing above first (if not negative).
  std::string PartiellePraezedenz(SymbolT first = -1) {
    std::vector<SymbolT> order = {0, 1, 2, 3, 4, 5, 6, 7};
    std::shuffle(order.begin(), order.end(), rng);
    if (first >= 0) std::iter_swap(order.begin(), std::find(order.begin(), order.end(), first));
    std::string text;
    for (size_t i = 0; i < order.size(); i++)
      for (size_t j = i + 1; j < order.size(); j++)
        if (Zahl(0, 2) == 0)
          text += (text.empty() ? "" : "..") + std::string(IO_FktSymbName(order[i])) + "." +
                  IO_FktSymbName(order[j]);
    return text;
  }
};

// A sample of random terms, as trees for the reference orderings and as cells for
// the implementation.
struct TermStichprobe {
  std::vector<BaumT> baeume;
  std::vector<TermzelleT *> zellen;
  TermStichprobe() = default;
  TermStichprobe(const TermStichprobe &) = delete;
  ~TermStichprobe() {
    for (TermzelleT *t : zellen) TO_TermLoeschen(t);
  }
  void Neu(const BaumT &t) {
    baeume.push_back(t);
    zellen.push_back(Zellen(t));
  }
};

// On the implementation's own answers over a sample of 50 terms: the greater test is
// asymmetric and transitive, and s > t gives s.sigma > t.sigma, f(s, u) > f(t, u) and
// m(u, s, u) > m(u, t, u), in the greater test and in the comparison alike.
template <class GroesserFkt, class VergleichFkt>
void PruefeTransitivUndStabil(ZufallsTerme &z, GroesserFkt groesser, VergleichFkt vergleich) {
  TermStichprobe sample;
  for (int i = 0; i < 50; i++) sample.Neu(z.Term());
  const size_t n = sample.baeume.size();
  std::vector<std::vector<int>> gt(n, std::vector<int>(n));
  for (size_t i = 0; i < n; i++)
    for (size_t j = 0; j < n; j++) gt[i][j] = groesser(sample.zellen[i], sample.zellen[j]);
  for (size_t i = 0; i < n; i++)
    for (size_t j = 0; j < n; j++) {
      if (!gt[i][j]) continue;
      EXPECT_FALSE(gt[j][i]);
      for (size_t k = 0; k < n; k++)
        if (gt[j][k]) {
          ASSERT_TRUE(gt[i][k]) << Text(sample.baeume[i]) << " > " << Text(sample.baeume[k]);
        }
      for (int trial = 0; trial < 3; trial++) {
        const std::vector<BaumT> sigma = {z.Term(2), z.Term(2), z.Term(2)};
        const BaumT u = z.Term(2);
        const std::vector<std::pair<BaumT, BaumT>> pairs = {
            {Ersetzt(sample.baeume[i], sigma), Ersetzt(sample.baeume[j], sigma)},
            {BaumT{0, {sample.baeume[i], u}}, BaumT{0, {sample.baeume[j], u}}},
            {BaumT{2, {u, sample.baeume[i], u}}, BaumT{2, {u, sample.baeume[j], u}}},
        };
        for (const auto &[s, t] : pairs) {
          TermzelleT *sc = Zellen(s), *tc = Zellen(t);
          ASSERT_EQ(groesser(sc, tc), 1) << Text(s) << " > " << Text(t);
          ASSERT_EQ(vergleich(sc, tc), Groesser) << Text(s) << " > " << Text(t);
          TO_TermLoeschen(sc);
          TO_TermLoeschen(tc);
        }
      }
    }
}
