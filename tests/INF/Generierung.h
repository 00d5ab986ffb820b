// Helpers of the generation and active-fact tests: facts built the way the fact
// creation builds them (without the classification and goal modules), a filler neck
// that records every pair handed to the intake, and a textbook unifier over symbol
// vectors as the reference for critical pairs.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "INF/Matchhilfen.h"
#include "INF/Hauptkomponente.h"
#include "INF/Tankstutzen.h"
#include "INF/Unifikation1.h"
#include "RUN/Statistiken.h"

// ---- recorded pairs ----

struct KPEintrag {
  // The two numbers and the position the intake passes with a pair, plus both sides as symbol
  // vectors; comparing all five fields lets the multiset match recorded pairs by value and keep
  // repeats.
  uint64_t i, j, pos;
  SymV l, r;  // renamed by first occurrence
  bool operator<(const KPEintrag &o) const {
    return std::tie(i, j, pos, l, r) < std::tie(o.i, o.j, o.pos, o.l, o.r);
  }
  bool operator==(const KPEintrag &o) const {
    return std::tie(i, j, pos, l, r) == std::tie(o.i, o.j, o.pos, o.l, o.r);
  }
};

// Variables renamed -1, -2, ... by first occurrence over l, then r.
inline void Umbenennen(SymV &l, SymV &r) {
  // Maps each old variable to its new name; the new name is -1 minus the number of variables seen
  // so far, so for l = f(x5,x3) and r = x5, x5 becomes -1 and x3 becomes -2, and r becomes -1.
  std::map<SymbolT, SymbolT> m;
  for (SymV *v : {&l, &r})
    for (SymbolT &s : *v)
      if (s < 0) {
        auto it = m.find(s);
        if (it == m.end()) it = m.emplace(s, static_cast<SymbolT>(-1 - static_cast<int>(m.size()))).first;
        s = it->second;
      }
}

inline KPEintrag Eintrag(uint64_t i, uint64_t j, uint64_t pos, SymV l, SymV r) {
  // Renaming before storing makes pairs that differ only in variable names compare equal.
  Umbenennen(l, r);
  return {i, j, pos, l, r};
}

inline std::multiset<KPEintrag> &Aufgezeichnet() {
  // A function-local static, so the neck and the tests share one set; SetUp clears it.
  static std::multiset<KPEintrag> pairs;
  return pairs;
}

// Called inside every recorded insertion, if set (a neighbour that works in between).
inline std::function<void()> &BeimEinfuegen() {
  static std::function<void()> f;
  return f;
}

inline TankstutzenT *Aufzeichner() {
  // The first callback converts both sides to symbol vectors, records them and then calls the
  // hook; the other two callbacks do nothing.
  static TankstutzenT neck{
      [](TankstutzenT *, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t pos) {
        Aufgezeichnet().insert(Eintrag(i, j, pos, Symbole(lhs), Symbole(rhs)));
        // The hook runs after the insert, so it already finds the current pair recorded.
        if (BeimEinfuegen()) BeimEinfuegen()();
      },
      [](TankstutzenT *, TId *) {}, [](TankstutzenT *) {}, nullptr};
  return &neck;
}

// ---- the environment ----

struct GenUmgebung : MatchUmgebung {
  std::vector<TermpaarT *> regelnEingefuegt;  // in insertion order
  std::vector<TermpaarT *> gleichungsSaetze;  // records of the equation tree, in order
  void SetUp() override {
    MatchUmgebung::SetUp();
    // Every slot up to the capacity is cleared, not just the used ones, so no pointer from an
    // earlier test is seen; count and firstIndex then start at zero.
    for (uint64_t k = 0; k < Activa.capacity; k++) Activa.xs[k] = nullptr;
    Activa.count = Activa.firstIndex = 0;
    HK_AbsTime = 0;
    Stat = StatistikT{};
    PA_Paras.GenR = PA_Paras.GenE = PA_Paras.GenS = PA_Paras.GenP = 0;
    PA_Paras.NusfuAn = PA_Paras.EinsSternAn = PA_Paras.KernAn = PA_Paras.BackAn = 0;
    PA_Paras.SubconR = PA_Paras.SubconE = PA_Paras.SubconP = PA_Paras.SubconSubst = 0;
    PA_Paras.doSK = 0;
    PA_Paras.FailingCompletion = 0;
    HK_fair = 1;
    U1_InitApriori();
    U1_InitAposteriori();
    // The recorded set and the hook are emptied before the recording neck is registered, so each
    // test sees only the pairs it produced.
    Aufgezeichnet().clear();
    BeimEinfuegen() = nullptr;
    TA_TankstutzenAnmelden(Aufzeichner());
  }
  void TearDown() override {
    TA_Aufrauemen();
    BeimEinfuegen() = nullptr;
    MatchUmgebung::TearDown();
  }

  static void Anhaengen(TermpaarT *p) {
    // When full, the array grows by 1000 slots; reallocation keeps the stored pointers in order.
    if (Activa.count == Activa.capacity) {
      Activa.capacity += 1000;
      Activa.xs = static_cast<TermpaarT **>(
          our_realloc(Activa.xs, Activa.capacity * sizeof(TermpaarT *), "test"));
    }
    Activa.xs[Activa.count++] = p;
  }

  static void Felder(TermpaarT *p, int64_t number) {
    p->Nummer = number;
    p->lebendig = 1;
    p->geburtsTag = static_cast<int64_t>(HK_AbsTime);
    p->todesTag = -1;
    p->laengeLinks = TO_Termlaenge(p->linkeSeite);
    p->laengeRechts = TO_Termlaenge(p->rechteSeite);
    p->IstPrimaer = 1;
    p->IstSymmetrisch = 1;
    p->GZStatus = 6;
  }

  // A new rule born at the next clock value, as fact creation and insertion leave it.
  TermpaarT *NeueRegel(const std::string &l, const std::string &r) {
    // The clock advances first, so the new rule's geburtsTag, set in Felder, is the new time.
    HK_AbsTime++;
    int depth;
    TermpaarT *p = NeuesPaar(l, r, &depth);
    // Rules are numbered 1, 2, ...; equations use -1, -2, ..., and both directions of an equation
    // share one number.
    Felder(p, ++regeln);
    Anhaengen(p);
    BO_TermpaarEinfuegen(&RE_Regelbaum, p, depth);
    regelnEingefuegt.push_back(p);
    return p;
  }

  TermpaarT *NeueGleichung(const std::string &l, const std::string &r) {
    HK_AbsTime++;
    int d1, d2;
    TermpaarT *p = NeuesPaar(l, r, &d1);
    // The reversed direction is built as a separate pair and marked as not primary.
    TermpaarT *q = NeuesPaar(r, l, &d2);
    gleichungen++;
    Felder(p, -gleichungen);
    Felder(q, -gleichungen);
    q->IstPrimaer = 0;
    // Symmetric when both orientations give equal sides; then only p enters the equation tree,
    // though q is still linked as its Gegenrichtung.
    const int sym = TO_TermeGleich(p->linkeSeite, q->linkeSeite) &&
                    TO_TermeGleich(p->rechteSeite, q->rechteSeite);
    p->IstSymmetrisch = q->IstSymmetrisch = sym;
    p->Gegenrichtung = q;
    q->Gegenrichtung = p;
    Anhaengen(p);
    BO_TermpaarEinfuegen(&RE_Gleichungsbaum, p, d1);
    gleichungsSaetze.push_back(p);
    if (!sym) {
      BO_TermpaarEinfuegen(&RE_Gleichungsbaum, q, d2);
      gleichungsSaetze.push_back(q);
    }
    return p;
  }

  // Marks the pair and, if linked, its reversed direction dead at the same time.
  static void Toeten(TermpaarT *p, int64_t when) {
    p->todesTag = when;
    p->lebendig = 0;
    if (p->Gegenrichtung != nullptr) {
      p->Gegenrichtung->todesTag = when;
      p->Gegenrichtung->lebendig = 0;
    }
  }
};

// ---- a textbook unifier over symbol vectors ----

using RefSubst = std::map<SymbolT, SymV>;

// Start index of each argument in a prefix vector: the first follows the head at 1, each later one
// starts where RefEnde says the previous ends; for [f, a, g, b] with f binary and g unary this
// gives 1 and 2.
inline std::vector<size_t> RefArgumente(const SymV &t) {
  std::vector<size_t> args;
  size_t k = 1;
  for (int a = 0; a < SO_Stelligkeit(t[0]); a++) {
    args.push_back(k);
    k = RefEnde(t, k);
  }
  return args;
}

inline SymV RefTeil(const SymV &t, size_t p) {
  return SymV(t.begin() + static_cast<long>(p), t.begin() + static_cast<long>(RefEnde(t, p)));
}

// Prefix before p, then r, then everything after the subterm at p.
inline SymV RefErsetzen(const SymV &t, size_t p, const SymV &r) {
  SymV out(t.begin(), t.begin() + static_cast<long>(p));
  out.insert(out.end(), r.begin(), r.end());
  out.insert(out.end(), t.begin() + static_cast<long>(RefEnde(t, p)), t.end());
  return out;
}

// The substitution is kept idempotent.
inline SymV RefAnwenden(const SymV &t, const RefSubst &s) { return RefInstanz(t, s); }

inline bool RefUnifizieren(const SymV &a0, const SymV &b0, RefSubst &s) {
  std::vector<std::pair<SymV, SymV>> todo{{a0, b0}};
  while (!todo.empty()) {
    auto [a, b] = todo.back();
    todo.pop_back();
    // Both sides get the current substitution first, so bound variables never reach the cases
    // below.
    a = RefAnwenden(a, s);
    b = RefAnwenden(b, s);
    if (a == b) continue;
    // A compound facing a variable is swapped so the variable branch below handles it; the second
    // variable branch is then reached only when a constant faces a variable.
    if (a.size() > 1 && b.size() == 1 && b[0] < 0) std::swap(a, b);
    if (a.size() == 1 && a[0] < 0) {
      const SymbolT x = a[0];
      // Occurs check: binding x to a term containing x fails.
      for (SymbolT y : b)
        if (y == x) return false;
      // Every existing binding gets x replaced by b before x is bound; with x1 -> f(x2), binding
      // x2 -> a turns it into x1 -> f(a).
      for (auto &[v, t] : s) t = RefInstanz(t, RefSubst{{x, b}});
      s[x] = b;
      continue;
    }
    if (b.size() == 1 && b[0] < 0) {
      const SymbolT x = b[0];
      for (SymbolT y : a)
        if (y == x) return false;
      for (auto &[v, t] : s) t = RefInstanz(t, RefSubst{{x, a}});
      s[x] = a;
      continue;
    }
    // Equal heads imply equal arity, so both argument lists have the same length.
    if (a[0] != b[0]) return false;
    const auto aa = RefArgumente(a), bb = RefArgumente(b);
    for (size_t k = 0; k < aa.size(); k++) todo.push_back({RefTeil(a, aa[k]), RefTeil(b, bb[k])});
  }
  return true;
}

inline bool RefGroesser(const SymV &s, const SymV &t) {
  // Temporary term cells are built only for the comparison and deleted afterwards.
  TermzelleT *a = AusVek(s), *b = AusVek(t);
  const bool greater = ORD_TermGroesserUnif(a, b) != 0;
  TO_TermLoeschen(a);
  TO_TermLoeschen(b);
  return greater;
}

inline SymV RefVerschoben(const SymV &t, int offset) {
  SymV out = t;
  // Only variables move: with offset -10, -1 becomes -11, while symbols at or above zero stay.
  for (SymbolT &s : out)
    if (s < 0) s = static_cast<SymbolT>(s + offset);
  return out;
}
