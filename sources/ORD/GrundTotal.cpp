// Ground-total forms of the path ordering and the Knuth-Bendix ordering.
//
// Variables are read as constants below every function symbol, ordered among
// themselves by number: x1 > x2 > x3 > ... With this reading every term is ground,
// so
//   LPO:  s = f(s1..sm) > t  iff  some si = t or si > t, or t = g(t1..tn) with
//         f > g (or f = g and (s1..sm) >lex (t1..tn)) and s > tj for every j;
//   KBO:  s > t  iff  w(s) > w(t), or w(s) = w(t) and f > g, or w(s) = w(t), f = g
//         and (s1..sm) >lex (t1..tm);
// with a non-variable term above every variable in both. Over a total precedence
// the two are total on these terms. The KBO form needs neither a variable balance
// nor the unary-prefix rule: both serve only terms with real variables.
//
// Fresh constants (above SO_LetzteFVar) have no place in this reading; every entry
// refuses them before it compares.
#include "ORD/GrundTotal.h"

#include <initializer_list>

#include "BASIC/Fehler.h"
#include "KORBASE/SymbolOperationen.h"
#include "ORD/Aufwaertsrufe.h"

using TermT = const TermzelleT *;

static inline bool zgo_IstVariable(TermT t) { return t->Symbol < 0; }

// x > y for variables: the larger (less negative) number is the greater variable.
static inline int zgo_VariableGroesser(SymbolT x, TermT t) { return zgo_IstVariable(t) && t->Symbol < x; }

static void zgo_OhneExtrakonstanten(TermT s, TermT t, const char *text) {
  for (TermT term : {s, t})
    for (TermT c = term;; c = c->Nachf) {
      if (c->Symbol > SO_LetzteFVar) our_error(text);
      if (c == term->Ende) break;
    }
}

static inline TermT zgo_NaechstesArgument(TermT arg) { return arg->Ende->Nachf; }

// ---- path ordering ----

static int zgo_LPO_Greater(TermT s, TermT t);

// s > every argument of t from arg on (arg null: none left).
static int zgo_UeberAllenAb(TermT s, TermT arg, TermT t) {
  if (arg == nullptr) return 1;
  for (;; arg = zgo_NaechstesArgument(arg)) {
    if (!zgo_LPO_Greater(s, arg)) return 0;
    if (arg->Ende == t->Ende) return 1;
  }
}

// Some argument of s from arg on is t or above t.
static int zgo_EinesAb(TermT arg, TermT s, TermT t) {
  if (arg == nullptr) return 0;
  for (;; arg = zgo_NaechstesArgument(arg)) {
    if (TO_TermeGleich(arg, t) || zgo_LPO_Greater(arg, t)) return 1;
    if (arg->Ende == s->Ende) return 0;
  }
}

static int zgo_LPO_Greater(TermT s, TermT t) {
  if (zgo_IstVariable(s)) return zgo_VariableGroesser(s->Symbol, t);
  if (zgo_IstVariable(t)) return 1;
  const SymbolT f = s->Symbol, g = t->Symbol;
  TermT a = s->Ende == s ? nullptr : s->Nachf;
  TermT b = t->Ende == t ? nullptr : t->Nachf;
  if (f == g) {
    if (a == nullptr) return 0;
    for (;;) {
      if (!TO_TermeGleich(a, b)) break;
      if (a->Ende == s->Ende) return 0;
      a = zgo_NaechstesArgument(a);
      b = zgo_NaechstesArgument(b);
    }
    TermT laterB = b->Ende == t->Ende ? nullptr : zgo_NaechstesArgument(b);
    if (zgo_LPO_Greater(a, b)) return zgo_UeberAllenAb(s, laterB, t);
    TermT laterA = a->Ende == s->Ende ? nullptr : zgo_NaechstesArgument(a);
    return zgo_EinesAb(laterA, s, t);
  }
  if (PR_Praezedenz(f, g) == Groesser) return zgo_UeberAllenAb(s, b, t);
  return zgo_EinesAb(a, s, t);
}

// ---- Knuth-Bendix ordering ----

static inline SG_GewichtT zgo_Gewicht(TermT t) {
  SG_GewichtT w = 0;
  for (TermT c = t;; c = c->Nachf) {
    w += c->Symbol < 0 ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[c->Symbol];
    if (c == t->Ende) return w;
  }
}

static int zgo_KBOGroesser(TermT s, TermT t) {
  for (;;) {
    if (zgo_IstVariable(s)) return zgo_VariableGroesser(s->Symbol, t);
    if (zgo_IstVariable(t)) return 1;
    const SG_GewichtT ws = zgo_Gewicht(s), wt = zgo_Gewicht(t);
    if (ws != wt) return ws > wt;
    const VergleichT p = PR_Praezedenz(s->Symbol, t->Symbol);
    if (p != Gleich) return p == Groesser;
    if (s->Ende == s) return 0;
    TermT a = s->Nachf, b = t->Nachf;
    for (;;) {
      if (!TO_TermeGleich(a, b)) break;
      if (a->Ende == s->Ende) return 0;
      a = zgo_NaechstesArgument(a);
      b = zgo_NaechstesArgument(b);
    }
    s = a;
    t = b;
  }
}

// ---- entries ----

VergleichT ZGO_LPO(const TermzelleT *s, const TermzelleT *t) {
  zgo_OhneExtrakonstanten(s, t, "ZGO_LPO called with terms containing extra-constants!");
  if (TO_TermeGleich(s, t)) return Gleich;
  if (zgo_LPO_Greater(s, t)) return Groesser;
  if (zgo_LPO_Greater(t, s)) return Kleiner;
  our_error("ZGO_LPO should be total!");
}

int ZGO_LPOGroesser(const TermzelleT *s, const TermzelleT *t) {
  zgo_OhneExtrakonstanten(s, t, "ZGO_LPOGroesser called with terms containing extra-constants!");
  return zgo_LPO_Greater(s, t);
}

VergleichT ZGO_KBOVergleich(const TermzelleT *s, const TermzelleT *t) {
  zgo_OhneExtrakonstanten(s, t, "ZGO_KBOVergleich called with terms containing extra-constants!");
  if (TO_TermeGleich(s, t)) return Gleich;
  if (zgo_KBOGroesser(s, t)) return Groesser;
  if (zgo_KBOGroesser(t, s)) return Kleiner;
  our_error("ZGO_KBOVergleich should be total!");
}

int ZGO_KBOGroesser(const TermzelleT *s, const TermzelleT *t) {
  zgo_OhneExtrakonstanten(s, t, "ZGO_KBOGroesser called with terms containing extra-constants!");
  return zgo_KBOGroesser(s, t);
}
