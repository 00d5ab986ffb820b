// Knuth-Bendix ordering.
//
// With a weight w(f) >= 0 for every function symbol, a weight w0 > 0 for every
// variable that no constant undercuts, at most one unary symbol of weight 0 and that
// one greatest in the precedence, and w(t) the sum of the weights of t's cells:
//   s > t  iff  every variable occurs in s at least as often as in t, and
//     w(s) > w(t), or
//     w(s) = w(t) and (t is a variable, s = i(...i(t)...) with i the unary
//                      symbol of weight 0,
//                   or s = f(...), t = g(...) and f > g,
//                   or s = f(s1..sn), t = f(t1..tn) and (s1..sn) >lex (t1..tn)).
// The last three conditions are what makes the ordering well-founded; the set-up
// refuses weights that break them.
//
// Both entry points work on the preorder cells. A common unary prefix is stripped
// first (it changes neither the weights' difference nor the balance); a one-cell
// side is decided by one walk over the other side that stops as soon as the running
// weight settles the answer; otherwise one lockstep pass over both terms
// (kb_GewichtsBilanz) gives w(s) - w(t), the occurrence balance of every variable in
// kb_Variablenbilanz and whether the terms are identical. Only the lexicographic
// step descends into arguments.
//
// Fresh constants above SO_LetzteFVar (at most five, put in place of variables by
// the ground-joinability test) weigh w0. The greater test treats them like ordered
// variables: a term is above such a constant only if it contains it or a higher one,
// and s > t needs s to dominate t's fresh constants, counted from the highest down.
// The comparison leaves them to their weight and the precedence; the two differ
// there on purpose.
#include "ORD/KBO.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "ORD/Aufwaertsrufe.h"

using TermT = const TermzelleT *;

KB_FliegengewichtT KB_Fliegengewicht = {0, 0};

// Occurrences in s minus occurrences in t, indexed by variable from
// kb_NiedrigsteVariable to -1 (the pointer points past the last entry). All zero
// between two comparisons, except after a greater test that stopped early on a
// lighter s; every pass over two compound terms therefore clears it first.
static int *kb_Variablenbilanz = nullptr;
static int kb_NiedrigsteVariable = -4;
// Counts of the fresh constants SO_LetzteFVar+1 .. SO_LetzteFVar+5 in s and in t.
static constexpr int kb_Extrakonstanten = 5;
static int *kb_ExtrakonstantenLinks = nullptr;
static int *kb_ExtrakonstantenRechts = nullptr;
static int kb_Initialisiert = 0;

static inline SG_GewichtT kb_w(SymbolT x) {
  return (x < 0 || x > SO_LetzteFVar) ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[x];
}

static inline bool kb_IstVariable(TermT t) { return t->Symbol < 0; }
static inline bool kb_IstBlatt(TermT t) { return t->Ende == t; }
static inline bool kb_IstUnaer(SymbolT x) { return SO_Stelligkeit(x) == 1; }

static void kb_FelderAnlegen() {
  kb_NiedrigsteVariable = -4;
  kb_Variablenbilanz = static_cast<int *>(our_alloc(4 * sizeof(int))) + 4;
  kb_ExtrakonstantenLinks = static_cast<int *>(our_alloc(kb_Extrakonstanten * sizeof(int)));
  kb_ExtrakonstantenRechts = static_cast<int *>(our_alloc(kb_Extrakonstanten * sizeof(int)));
}

// A new balance array whose lowest index is SO_VarDelta(v, 4); keeps the entries.
static void kb_BilanzErweitern(int v) {
  const int lowest = SO_VarDelta(v, 4);
  int *fresh = static_cast<int *>(our_alloc(static_cast<uint64_t>(-lowest) * sizeof(int))) - lowest;
  std::memset(fresh + lowest, 0, static_cast<size_t>(kb_NiedrigsteVariable - lowest) * sizeof(int));
  std::memcpy(fresh + kb_NiedrigsteVariable, kb_Variablenbilanz + kb_NiedrigsteVariable,
              static_cast<size_t>(-kb_NiedrigsteVariable) * sizeof(int));
  our_dealloc(kb_Variablenbilanz + kb_NiedrigsteVariable);
  kb_Variablenbilanz = fresh;
  kb_NiedrigsteVariable = lowest;
}

// Before a pass over two compound terms: room for every variable the symbol table
// provides for, and every entry 0.
static void kb_BilanzVorbereiten() {
  if (__builtin_expect(kb_Variablenbilanz == nullptr, 0)) kb_FelderAnlegen();
  if (SO_NeuesteVariable < kb_NiedrigsteVariable) kb_BilanzErweitern(SO_NeuesteVariable);
  std::memset(kb_Variablenbilanz + kb_NiedrigsteVariable, 0,
              static_cast<size_t>(-kb_NiedrigsteVariable) * sizeof(int));
}

static inline void kb_Zaehlen(SymbolT x, int delta) {
  // A variable below those the symbol table provides for would write outside the
  // array; it costs one comparison to grow instead.
  if (__builtin_expect(x < kb_NiedrigsteVariable, 0)) kb_BilanzErweitern(x);
  kb_Variablenbilanz[x] += delta;
}

// One lockstep pass: returns w(s) - w(t), adds the occurrence balance of the
// variables to kb_Variablenbilanz and sets identisch when the symbol sequences agree.
static SG_GewichtT kb_GewichtsBilanz(TermT s, TermT t, bool *identisch) {
  SG_GewichtT d = 0;
  bool same = true;
  const TermT sEnde = s->Ende, tEnde = t->Ende;
  for (;;) {
    const SymbolT x = s->Symbol, y = t->Symbol;
    if (x != y) {
      d += kb_w(x) - kb_w(y);
      same = false;
      if (x < 0) kb_Zaehlen(x, 1);
      if (y < 0) kb_Zaehlen(y, -1);
    }
    const bool sLast = s == sEnde, tLast = t == tEnde;
    if (sLast || tLast) {
      if (!sLast) {
        same = false;
        do {
          s = s->Nachf;
          d += kb_w(s->Symbol);
          if (s->Symbol < 0) kb_Zaehlen(s->Symbol, 1);
        } while (s != sEnde);
      }
      if (!tLast) {
        same = false;
        do {
          t = t->Nachf;
          d -= kb_w(t->Symbol);
          if (t->Symbol < 0) kb_Zaehlen(t->Symbol, -1);
        } while (t != tEnde);
      }
      break;
    }
    s = s->Nachf;
    t = t->Nachf;
  }
  *identisch = same;
  return d;
}

// Reads and clears every balance entry; true if none was negative.
static bool kb_BilanzNichtNegativ() {
  int negative = 0;
  for (int *e = kb_Variablenbilanz + kb_NiedrigsteVariable; e != kb_Variablenbilanz; e++) {
    negative |= *e < 0;
    *e = 0;
  }
  return !negative;
}

// Reads and clears every balance entry, folded into Gleich (all 0), Groesser (s
// has more of some variable and t of none), Kleiner (the reverse) or Unvergleichbar.
static VergleichT kb_BilanzZustand() {
  bool more = false, fewer = false;
  for (int *e = kb_Variablenbilanz + kb_NiedrigsteVariable; e != kb_Variablenbilanz; e++) {
    more |= *e > 0;
    fewer |= *e < 0;
    *e = 0;
  }
  if (more) return fewer ? Unvergleichbar : Groesser;
  return fewer ? Kleiner : Gleich;
}

static bool kb_KommtVor(SymbolT x, TermT t) {
  for (TermT c = t, ende = t->Ende;; c = c->Nachf) {
    if (c->Symbol == x) return true;
    if (c == ende) return false;
  }
}

static int kb_Extrakonstante(SymbolT x) {
  const int index = x - SO_LetzteFVar - 1;
  if (index >= kb_Extrakonstanten)
    our_assertion_failed("KBO: more than five extra constants in one comparison");
  return index;
}

// The fresh constants of s dominate those of t, counted from the highest down.
static bool kb_ExtrakonstantenDominiert(TermT s, TermT t) {
  std::memset(kb_ExtrakonstantenLinks, 0, kb_Extrakonstanten * sizeof(int));
  std::memset(kb_ExtrakonstantenRechts, 0, kb_Extrakonstanten * sizeof(int));
  bool any = false;
  for (TermT c = s, ende = s->Ende;; c = c->Nachf) {
    if (c->Symbol > SO_LetzteFVar) {
      kb_ExtrakonstantenLinks[kb_Extrakonstante(c->Symbol)]++;
      any = true;
    }
    if (c == ende) break;
  }
  for (TermT c = t, ende = t->Ende;; c = c->Nachf) {
    if (c->Symbol > SO_LetzteFVar) {
      kb_ExtrakonstantenRechts[kb_Extrakonstante(c->Symbol)]++;
      any = true;
    }
    if (c == ende) break;
  }
  if (!any) return true;
  int sum = 0;
  for (int i = kb_Extrakonstanten - 1; i >= 0; i--) {
    sum += kb_ExtrakonstantenLinks[i] - kb_ExtrakonstantenRechts[i];
    if (sum < 0) return false;
  }
  return true;
}

// ---------------------------------------------------------------- greater test

// The answers of the greater test on a pair; Identisch lets the lexicographic walk
// skip the pair.
enum kb_AntwortT { kb_Nein = 0, kb_Ja = 1, kb_Identisch = 2 };

static int kb_KBOGroesserNachBilanz(TermT s, TermT t, SG_GewichtT d);

// s a single non-variable cell f against t.
static int kb_KonstanteGroesser(SymbolT f, TermT t) {
  const SymbolT g = t->Symbol;
  if (f > SO_LetzteFVar) return g > SO_LetzteFVar && f > g;
  if (g == f) return kb_Nein;
  SG_GewichtT sum = -kb_w(f);
  for (TermT c = t, ende = t->Ende;; c = c->Nachf) {
    if (c->Symbol < 0) return kb_Nein;
    sum += kb_w(c->Symbol);
    if (sum > 0) return kb_Nein;
    if (c == ende) break;
  }
  if (sum < 0) return kb_Ja;
  return PR_Praezedenz(f, g) == Groesser;
}

// s compound against a single non-variable cell g.
static int kb_GroesserAlsKonstante(TermT s, SymbolT g) {
  if (g > SO_LetzteFVar) {
    // g itself or a higher fresh constant in s
    for (TermT c = s, ende = s->Ende;; c = c->Nachf) {
      if (c->Symbol >= g) return kb_Ja;
      if (c == ende) return kb_Nein;
    }
  }
  SG_GewichtT rest = kb_w(g);
  for (TermT c = s, ende = s->Ende;; c = c->Nachf) {
    rest -= kb_w(c->Symbol);
    if (rest < 0) return kb_Ja;
    if (c == ende) break;
  }
  if (rest > 0) return kb_Nein;
  return PR_Praezedenz(s->Symbol, g) == Groesser;
}

// s > t for a pair whose common unary prefix is gone; the balance array is clean.
static int kb_PaarGroesser(TermT s, TermT t) {
  const SymbolT x = s->Symbol, y = t->Symbol;
  if (x < 0) return x == y ? kb_Identisch : kb_Nein;
  if (y < 0) return kb_KommtVor(y, s);
  if (kb_IstBlatt(s)) return x == y ? kb_Identisch : kb_KonstanteGroesser(x, t);
  if (kb_IstBlatt(t)) return kb_GroesserAlsKonstante(s, y);
  bool identisch;
  const SG_GewichtT d = kb_GewichtsBilanz(s, t, &identisch);
  if (identisch) return kb_Identisch;
  return kb_KBOGroesserNachBilanz(s, t, d);
}

// s and t have the same top symbol and the same weight: the first argument pair
// that is not identical decides.
static int kb_KBOLex(TermT s, TermT t) {
  const TermT sEnde = s->Ende;
  TermT a = s->Nachf, b = t->Nachf;
  for (;;) {
    if (a->Symbol == b->Symbol && kb_IstUnaer(a->Symbol)) {
      a = a->Nachf;
      b = b->Nachf;
      continue;
    }
    const int r = kb_PaarGroesser(a, b);
    if (r != kb_Identisch) return r;
    if (a->Ende == sEnde)
      our_assertion_failed("Fehler in der KBO: identische Terme mit KBO-Lex abgehandelt !");
    a = a->Ende->Nachf;
    b = b->Ende->Nachf;
  }
}

static int kb_KBOGroesserNachBilanz(TermT s, TermT t, SG_GewichtT d) {
  if (d < 0) return kb_Nein;  // the balance is cleared by the next preparation
  if (!kb_BilanzNichtNegativ()) return kb_Nein;
  if (!kb_ExtrakonstantenDominiert(s, t)) return kb_Nein;
  if (d > 0) return kb_Ja;
  switch (PR_Praezedenz(s->Symbol, t->Symbol)) {
    case Groesser: return kb_Ja;
    case Gleich: return kb_KBOLex(s, t);
    default: return kb_Nein;
  }
}

static inline void kb_PraefixAbstreifen(TermT *s, TermT *t) {
  while ((*s)->Symbol == (*t)->Symbol && kb_IstUnaer((*s)->Symbol)) {
    *s = (*s)->Nachf;
    *t = (*t)->Nachf;
  }
}

int KB_KBOGroesser(const TermzelleT *s, const TermzelleT *t) {
  kb_PraefixAbstreifen(&s, &t);
  if (!kb_IstVariable(s) && !kb_IstVariable(t) && !kb_IstBlatt(s) && !kb_IstBlatt(t))
    kb_BilanzVorbereiten();
  return kb_PaarGroesser(s, t) == kb_Ja;
}

// ---------------------------------------------------------------- comparison

static VergleichT kb_KBOEntscheidungNachBilanz(TermT s, TermT t, SG_GewichtT d);

// s a single non-variable cell f against t.
static VergleichT kb_KonstanteVergleich(SymbolT f, TermT t) {
  const SymbolT g = t->Symbol;
  if (g == f) return Gleich;
  SG_GewichtT rest = kb_w(f);
  bool variable = false;
  for (TermT c = t, ende = t->Ende;; c = c->Nachf) {
    variable |= c->Symbol < 0;
    rest -= kb_w(c->Symbol);
    if (rest < 0) return Kleiner;
    if (c == ende) break;
  }
  if (variable) {
    if (rest != 0) return Unvergleichbar;
    return PR_Praezedenz(g, f) == Groesser ? Kleiner : Unvergleichbar;
  }
  return rest > 0 ? Groesser : PR_Praezedenz(f, g);
}

// s compound against a single non-variable cell g.
static VergleichT kb_VergleichMitKonstante(TermT s, SymbolT g) {
  const SymbolT f = s->Symbol;
  SG_GewichtT sum = -kb_w(g);
  bool variable = false;
  for (TermT c = s, ende = s->Ende;; c = c->Nachf) {
    variable |= c->Symbol < 0;
    sum += kb_w(c->Symbol);
    if (sum > 0) return Groesser;
    if (c == ende) break;
  }
  if (variable) {
    if (sum != 0) return Unvergleichbar;
    return PR_Praezedenz(f, g) == Groesser ? Groesser : Unvergleichbar;
  }
  return sum < 0 ? Kleiner : PR_Praezedenz(f, g);
}

// The comparison of a pair whose common unary prefix is gone; the balance array is
// clean. Gleich exactly for identical terms.
static VergleichT kb_PaarVergleich(TermT s, TermT t) {
  const SymbolT x = s->Symbol, y = t->Symbol;
  if (x < 0) {
    if (x == y) return Gleich;
    return kb_KommtVor(x, t) ? Kleiner : Unvergleichbar;
  }
  if (y < 0) return kb_KommtVor(y, s) ? Groesser : Unvergleichbar;
  if (kb_IstBlatt(s)) return kb_KonstanteVergleich(x, t);
  if (kb_IstBlatt(t)) return kb_VergleichMitKonstante(s, y);
  bool identisch;
  const SG_GewichtT d = kb_GewichtsBilanz(s, t, &identisch);
  if (identisch) return Gleich;
  return kb_KBOEntscheidungNachBilanz(s, t, d);
}

// Same top symbol, same weight, the same count of every variable: the first
// argument pair that is not identical decides.
static VergleichT kb_KBOEntscheidungsLex(TermT s, TermT t) {
  const TermT sEnde = s->Ende;
  TermT a = s->Nachf, b = t->Nachf;
  for (;;) {
    if (a->Symbol == b->Symbol && kb_IstUnaer(a->Symbol)) {
      a = a->Nachf;
      b = b->Nachf;
      continue;
    }
    const VergleichT v = kb_PaarVergleich(a, b);
    if (v != Gleich) return v;
    if (a->Ende == sEnde)
      our_assertion_failed(
          "Fehler in der KBO: identische Terme mit KBOEntscheidungs-Lex abgehandelt !");
    a = a->Ende->Nachf;
    b = b->Ende->Nachf;
  }
}

static VergleichT kb_KBOEntscheidungNachBilanz(TermT s, TermT t, SG_GewichtT d) {
  const SymbolT f = s->Symbol, g = t->Symbol;
  switch (kb_BilanzZustand()) {
    case Unvergleichbar: return Unvergleichbar;
    case Groesser:  // t cannot be greater
      if (d != 0) return d > 0 ? Groesser : Unvergleichbar;
      switch (PR_Praezedenz(f, g)) {
        case Groesser: return Groesser;
        case Gleich: return kb_KBOLex(s, t) ? Groesser : Unvergleichbar;
        default: return Unvergleichbar;
      }
    case Kleiner:  // s cannot be greater
      if (d != 0) return d < 0 ? Kleiner : Unvergleichbar;
      switch (PR_Praezedenz(f, g)) {
        case Kleiner: return Kleiner;
        case Gleich: return kb_KBOLex(t, s) ? Kleiner : Unvergleichbar;
        default: return Unvergleichbar;
      }
    default:
      if (d != 0) return d < 0 ? Kleiner : Groesser;
      {
        const VergleichT p = PR_Praezedenz(f, g);
        return p == Gleich ? kb_KBOEntscheidungsLex(s, t) : p;
      }
  }
}

VergleichT KB_KBOVergleich(const TermzelleT *s, const TermzelleT *t) {
  kb_PraefixAbstreifen(&s, &t);
  if (!kb_IstVariable(s) && !kb_IstVariable(t) && !kb_IstBlatt(s) && !kb_IstBlatt(t))
    kb_BilanzVorbereiten();
  return kb_PaarVergleich(s, t);
}

// ---------------------------------------------------------------- set-up

// The text of a weight error: the message and the symbol's printed name.
[[noreturn]] static void kb_Gewichtsfehler(const char *message, SymbolT f) {
  const char *name = IO_FktSymbName(f);
  const size_t size = std::strlen(message) + std::strlen(name) + 16;
  char *text = static_cast<char *>(our_alloc(size));
  std::snprintf(text, size, "%s (symbol: `%s')", message, name);
  our_error(text);
}

void KB_InitAposteriori() {
  KB_Fliegengewicht.Vorhanden = 0;
  if (kb_Variablenbilanz == nullptr) kb_FelderAnlegen();

  for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++) {
    const SG_GewichtT w = Sg_KBO_Tafel[f];
    // A negative weight lets a term grow heavier by losing symbols.
    if (w < 0) kb_Gewichtsfehler("KBO: function symbol with negative weight", f);
    if (w != 0) continue;
    switch (SO_Stelligkeit(f)) {
      case 0: kb_Gewichtsfehler("KBO: constant symbol with weight 0", f);
      case 1:
        if (KB_Fliegengewicht.Vorhanden)
          kb_Gewichtsfehler("KBO: more than one unary function symbol with weight 0", f);
        KB_Fliegengewicht.Vorhanden = 1;
        KB_Fliegengewicht.Symbol = f;
        break;
      default: break;
    }
  }

  // Without a positive variable weight a variable could stand for an infinite
  // descent of ever lighter terms.
  if (Sg_KBO_Tafel[-1] <= 0) {
    char text[80];
    std::snprintf(text, sizeof text, "KBO: variables with weight 0 or less (weight %" PRId64 ")",
                  Sg_KBO_Tafel[-1]);
    our_error(text);
  }

  // With g > i for the unary i of weight 0, g > i(g) > i(i(g)) > ... would descend
  // for ever (i(e) = e orients to e -> i(e)). A symbol unrelated to i is harmless:
  // the ordering stays inside the one in which i is put above it.
  if (KB_Fliegengewicht.Vorhanden) {
    const SymbolT i = KB_Fliegengewicht.Symbol;
    for (SymbolT g = 0; g <= SO_GroesstesFktSymb; g++)
      if (g != i && PR_Praezedenz(g, i) == Groesser)
        kb_Gewichtsfehler("KBO: unary function symbol with weight 0 is not greatest in the precedence",
                          i);
  }
  kb_Initialisiert = 1;
}
