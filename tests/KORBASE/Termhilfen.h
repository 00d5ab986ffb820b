// Helpers of the symbol, term, precedence and output tests: a specification set up
// as the start-up does, terms written as text, an end-pointer check of its own, and
// output captured from a stream.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "RUN/SpecHilfen.h"

// A specification with the given signature lines, ORDERING lines, equations and
// conclusions; one sort ANY and the variables x, y, z, u, v, w.
inline std::string SpecText(const std::string &signature, const std::string &ordering,
                            const std::string &equations, const std::string &conclusions,
                            const std::string &mode = "PROOF") {
  return "NAME test\nMODE " + mode + "\nSORTS ANY\nSIGNATURE\n" + signature + "ORDERING\n" +
         ordering + "VARIABLES\n  x, y, z, u, v, w : ANY\nEQUATIONS\n" + equations +
         "CONCLUSION\n" + conclusions;
}

// Parses the text and runs the early set-up of symbols, precedence, terms and names.
// Without symbol normalisation the symbols keep their declaration order: the k-th
// declared symbol is symbol k-1.
inline void Aufsetzen(const std::string &text, int symbnorm = 0) {
  ASSERT_EQ(SpecParsen(text), 0) << text;
  SN_SpezifikationNormieren(symbnorm);
  SO_InitAposteriori();
  PR_PraezedenzVonSpecLesen();
  TO_InitAposteriori();
  IO_InitAposteriori();
}

// The signature most term tests use: f/2 g/1 h/2 s/1 k/3 a b c, in this order
// (symbols 0 to 7), with f > g > h > s > k > a > b > c.
inline void StandardSignatur() {
  Aufsetzen(SpecText("  f, h : ANY ANY -> ANY\n  g, s : ANY -> ANY\n  k : ANY ANY ANY -> ANY\n"
                     "  a, b, c : -> ANY\n",
                     "  LPO\n  f > g > h > s > k > a > b > c\n", "  f(x, y) = y\n",
                     "  a = b\n"));
}

// ---- terms as text ----
// Names as printed, variables x1, x2, ..., fresh constants #1, #2, ... (above
// SO_LetzteFVar); blanks are ignored.

inline SymbolT SymbolZuName(const std::string &name) {
  if (name.size() > 1 && name[0] == 'x' && std::isdigit(static_cast<unsigned char>(name[1])))
    return static_cast<SymbolT>(-std::atoi(name.c_str() + 1));
  if (name[0] == '#') return static_cast<SymbolT>(SO_LetzteFVar + std::atoi(name.c_str() + 1));
  for (int f = 0; f <= SO_GroesstesFktSymb; f++)
    if (name == IO_Namen[f]) return static_cast<SymbolT>(f);
  ADD_FAILURE() << "unknown symbol " << name;
  return 0;
}

inline std::vector<SymbolT> Symbolfolge(const std::string &text) {
  std::vector<SymbolT> symbols;
  std::string name;
  for (char ch : text + ",") {
    if (ch == ' ') continue;
    if (ch == '(' || ch == ')' || ch == ',') {
      if (!name.empty()) symbols.push_back(SymbolZuName(name));
      name.clear();
    } else {
      name += ch;
    }
  }
  return symbols;
}

// A term of "Termzellen" built with TO_.
inline TermzelleT *Term(const std::string &text) {
  const std::vector<SymbolT> symbols = Symbolfolge(text);
  return to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
}

// The symbols of the span root .. end.
inline std::vector<SymbolT> Symbole(const TermzelleT *t) {
  std::vector<SymbolT> symbols;
  for (const TermzelleT *c = t;; c = c->Nachf) {
    symbols.push_back(c->Symbol);
    if (c == t->Ende) break;
  }
  return symbols;
}

inline std::vector<const TermzelleT *> Zellen(const TermzelleT *t) {
  std::vector<const TermzelleT *> cells;
  for (const TermzelleT *c = t;; c = c->Nachf) {
    cells.push_back(c);
    if (c == t->Ende) break;
  }
  return cells;
}

// Recomputes the end of every cell from the arities, without the module's code.
// Returns "" for a sound whole term (null successor after its last cell), else what
// is wrong.
inline std::string EndenPruefen(const TermzelleT *t, bool whole = true) {
  struct Offen {
    const TermzelleT *cell;
    int open;
  };
  std::vector<Offen> stack;
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c == nullptr) return "chain ends inside the term";
    const int arity = SO_Stelligkeit(c->Symbol);
    if (arity > 0) {
      stack.push_back({c, arity});
      continue;
    }
    if (c->Ende != c) return "a leaf's end is not the leaf";
    while (!stack.empty() && --stack.back().open == 0) {
      if (stack.back().cell->Ende != c) return "a cell's end is not its subterm's last cell";
      stack.pop_back();
    }
    if (stack.empty()) {
      if (whole && c->Nachf != nullptr) return "the last cell has a successor";
      return "";
    }
  }
}

// ---- output ----

// What f writes to the stream it is given.
template <class F>
std::string Geschrieben(F f) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  f(stream);
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// Runs body on a thread with a stack of the given size and waits for it; false if
// the thread could not be started.
template <class F>
bool MitKleinemStapel(F body, size_t stackSize) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackSize);
  pthread_t thread;
  void *(*run)(void *) = [](void *argument) -> void * {
    (*static_cast<F *>(argument))();
    return nullptr;
  };
  const int rc = pthread_create(&thread, &attributes, run, &body);
  pthread_attr_destroy(&attributes);
  if (rc != 0) return false;
  pthread_join(thread, nullptr);
  return true;
}

// ---- the free list of "Termzellen" ----

inline size_t FreilistenLaenge(const FreispeicherManagerT &pool = TO_FreispeicherManager) {
  size_t n = 0;
  for (const TermzelleT *c = static_cast<const TermzelleT *>(pool.Freiliste); c != nullptr;
       c = c->Nachf)
    n++;
  return n;
}

inline size_t BlockAnzahl(const FreispeicherManagerT &pool = TO_FreispeicherManager) {
  size_t n = 0;
  for (void *b = pool.Blockliste; b != nullptr; b = SV_Link(b)) n++;
  return n;
}
