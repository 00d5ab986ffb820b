// Helpers of the matching, normal-form and subsumption tests: the standard signature
// under its path ordering, rules and equations inserted straight into the trees of
// the active facts, and a textbook matcher over plain symbol vectors.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CLAS/SymbolGewichte.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "KORTREE/Baumhilfen.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecZugriff.h"

struct MatchUmgebung : ::testing::Test {
  std::vector<TermpaarT *> paare;
  long regeln = 0, gleichungen = 0;
  void SetUp() override {
    BaumUmgebung();  // f/2 h/2 g/1 s/1 k/3 a b c, LPO f > g > h > s > k > a > b > c
    SG_KBOGewichteVonSpecLesen();
    PA_Paras.Ordering = ord_name(get_ordering());
    ORD_InitAposteriori("", "");
    MO_InitApriori();
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    HK_AbsTime = 10;
    MO_WurzelFreigeben();
  }
  void TearDown() override {
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
  }
  TermpaarT *Regel(const std::string &l, const std::string &r, int64_t birth = 1) {
    int depth;
    TermpaarT *p = NeuesPaar(l, r, &depth);
    p->Nummer = ++regeln;
    p->geburtsTag = birth;
    p->IstSymmetrisch = 1;
    p->IstPrimaer = 1;
    BO_TermpaarEinfuegen(&RE_Regelbaum, p, depth);
    paare.push_back(p);
    return p;
  }
  // Both directions; returns the first.
  TermpaarT *Gleichung(const std::string &l, const std::string &r, int64_t birth = 1) {
    int depth1, depth2;
    TermpaarT *p = NeuesPaar(l, r, &depth1);
    TermpaarT *q = NeuesPaar(r, l, &depth2);
    gleichungen++;
    for (TermpaarT *x : {p, q}) {
      x->Nummer = -gleichungen;
      x->geburtsTag = birth;
    }
    p->IstPrimaer = 1;
    p->Gegenrichtung = q;
    q->Gegenrichtung = p;
    BO_TermpaarEinfuegen(&RE_Gleichungsbaum, p, depth1);
    BO_TermpaarEinfuegen(&RE_Gleichungsbaum, q, depth2);
    paare.push_back(p);
    paare.push_back(q);
    return p;
  }
};

inline std::string T(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}

// ---- a textbook matcher over symbol vectors in preorder ----

using SymV = std::vector<SymbolT>;

inline SymV Vek(const TermzelleT *t) { return Symbole(t); }

// The end (exclusive) of the subterm starting at i.
inline size_t RefEnde(const SymV &t, size_t i) {
  int open = 1;
  while (open > 0) open += SO_Stelligkeit(t[i++]) - 1;
  return i;
}

// Matches pattern p at position i of t; bindings by variable number.
inline bool RefMatch(const SymV &p, const SymV &t, size_t i, std::map<SymbolT, SymV> &sigma) {
  size_t k = i;
  for (size_t j = 0; j < p.size(); j++) {
    if (k >= t.size()) return false;
    if (p[j] < 0) {
      const size_t e = RefEnde(t, k);
      SymV sub(t.begin() + static_cast<long>(k), t.begin() + static_cast<long>(e));
      auto it = sigma.find(p[j]);
      if (it == sigma.end())
        sigma[p[j]] = sub;
      else if (it->second != sub)
        return false;
      k = e;
    } else {
      if (t[k] != p[j]) return false;
      k++;
    }
  }
  return true;
}

inline SymV RefInstanz(const SymV &r, const std::map<SymbolT, SymV> &sigma) {
  SymV out;
  for (SymbolT s : r) {
    auto it = s < 0 ? sigma.find(s) : sigma.end();
    if (it != sigma.end())
      out.insert(out.end(), it->second.begin(), it->second.end());
    else
      out.push_back(s);
  }
  return out;
}

inline TermzelleT *AusVek(const SymV &v) {
  return to_TermAusSymbolen(v.data(), static_cast<int>(v.size()));
}
