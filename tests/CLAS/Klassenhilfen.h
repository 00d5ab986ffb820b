// Helpers of the classification tests: the ordering tests' signature (f, k/2, m/3,
// g, h/1, a, b, c/0) under an LPO with f > k > m > g > h > a > b > c, weight tables
// from texts, pairs written as text, and the ending of a run through our_error.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CLAS/SymbolGewichte.h"
#include "INF/KPVerwaltung.h"
#include "Kindprozess.h"
#include "ORD/Ordnungshilfen.h"

// With existential set the goal has a variable, so eq, true and false exist.
inline void KlasAufsetzen(bool existential = false, const char *cp = "", const char *cg = "") {
  OrdAufsetzen("  LPO\n  f > k > m > g > h > a > b > c\n", existential);
  ORD_InitAposteriori("", "lpo");
  SG_CleanUp();
  SG_KBOGewichteVonSpecLesen();
  SG_SymbGewichteEintragen("", cp, SG_CP);
  SG_SymbGewichteEintragen("", cg, SG_CG);
}

// A pair of fresh terms as a TId; the terms go back with the record.
struct Paar {
  TId id;
  Paar(const std::string &l, const std::string &r, int isCP = 1, uint64_t i = 0, uint64_t j = 0) {
    id = {Term(l), Term(r), i, j, 0, isCP};
  }
  Paar(const Paar &) = delete;
  ~Paar() {
    TO_TermLoeschen(id.lhs);
    TO_TermLoeschen(id.rhs);
  }
  TId *t() { return &id; }
};

// What a run ended through our_error prints last.
inline std::string Fehlermeldung(const std::string &text) { return "\n\n ERROR: " + text + " \n"; }

inline bool EndetMit(const std::string &out, const std::string &tail) {
  return out.size() >= tail.size() && out.compare(out.size() - tail.size(), tail.size(), tail) == 0;
}
