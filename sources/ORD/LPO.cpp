// Lexicographic path ordering.
//
// For a precedence > on function symbols, s = f(s1..sm) > t exactly when
//   (alpha) some si is t or si > t, or
//   (beta)  t = g(t1..tn), f > g and s > tj for every j, or
//   (gamma) t = f(t1..tm), (s1..sm) is lexicographically greater than (t1..tm) and
//           s > tj for every j;
// and s > x for a variable x exactly when x occurs in s. A variable is greater than
// nothing. Fresh constants above SO_LetzteFVar are ordinary constants here, related
// to other symbols only by the precedence.
//
// Two facts of the ordering keep the argument walks short. Before the first
// argument pair that differs, the arguments agree, and each of them is smaller than
// the other whole term (subterm property), so only the later ones need a test. And
// when the first differing pair is the last pair, the whole answer is the answer for
// that pair: the walks then go on with the pair instead of recursing, so a term's
// chain of last arguments (a unary chain, a right spine) costs no stack.
#include "ORD/LPO.h"

#include "KORBASE/SymbolOperationen.h"

using TermT = const TermzelleT *;

static inline bool s_IstVariable(TermT t) { return t->Symbol < 0; }

// The first argument of t, or null for a leaf.
static inline TermT s_ErstesArgument(TermT t) { return t->Ende == t ? nullptr : t->Nachf; }

// The argument after arg in its parent, or null after the last one.
static inline TermT s_NaechstesArgument(TermT arg, TermT parent) {
  return arg->Ende == parent->Ende ? nullptr : arg->Ende->Nachf;
}

// 1 if u and v are the same term: their preorder symbol sequences agree up to u's end.
static bool s_Identisch(TermT u, TermT v) {
  for (const TermT uEnde = u->Ende;; u = u->Nachf, v = v->Nachf) {
    if (u->Symbol != v->Symbol) return false;
    if (u == uEnde) return true;
  }
}

// 1 if variable x occurs in t (t is no variable, so below its root).
static bool s_KommtVor(SymbolT x, TermT t) {
  for (TermT c = t, ende = t->Ende;; c = c->Nachf) {
    if (c->Symbol == x) return true;
    if (c == ende) return false;
  }
}

static int s_LPO_Greater5(TermT s, TermT t);

// Alpha from argument a of s on: some argument is t itself or greater than t.
static bool s_ArgumentMindestens(TermT a, TermT s, TermT t) {
  for (; a != nullptr; a = s_NaechstesArgument(a, s))
    if (s_Identisch(a, t) || s_LPO_Greater5(a, t)) return true;
  return false;
}

static int s_LPO_Greater5(TermT s, TermT t) {
  for (;;) {
    if (s_IstVariable(s)) return 0;
    if (s_IstVariable(t)) return s_KommtVor(t->Symbol, s);
    const SymbolT f = s->Symbol, g = t->Symbol;

    if (f == g) {
      TermT a = s_ErstesArgument(s), b = s_ErstesArgument(t);
      if (a == nullptr) return 0;
      TermT aNext;
      // The last pair decides alone, identical or not, so it is not walked twice.
      while ((aNext = s_NaechstesArgument(a, s)) != nullptr && s_Identisch(a, b)) {
        a = aNext;
        b = s_NaechstesArgument(b, t);
      }
      if (aNext == nullptr) {
        s = a;
        t = b;
        continue;
      }
      if (s_LPO_Greater5(a, b)) {
        for (b = s_NaechstesArgument(b, t); b != nullptr; b = s_NaechstesArgument(b, t))
          if (!s_LPO_Greater5(s, b)) return 0;
        return 1;
      }
      return s_ArgumentMindestens(aNext, s, t);
    }

    if (PR_Praezedenz(f, g) == Groesser) {
      for (TermT b = s_ErstesArgument(t); b != nullptr; b = s_NaechstesArgument(b, t))
        if (!s_LPO_Greater5(s, b)) return 0;
      return 1;
    }
    return s_ArgumentMindestens(s_ErstesArgument(s), s, t);
  }
}

static VergleichT s_cLPO5(TermT s, TermT t);

static inline VergleichT s_Gespiegelt(VergleichT v) {
  return v == Groesser ? Kleiner : v == Kleiner ? Groesser : v;
}

// s against the arguments of t from b on, once s is known to win the rest of the
// comparison if it is greater than each of them: Groesser if it is; Kleiner if one
// of them is at least s; else Unvergleichbar.
static VergleichT s_UeberArgumenten(TermT s, TermT b, TermT t) {
  for (; b != nullptr; b = s_NaechstesArgument(b, t)) {
    const VergleichT c = s_cLPO5(s, b);
    if (c == Groesser) continue;
    if (c != Unvergleichbar) return Kleiner;
    // b and s are incomparable: only a later argument can still be at least s
    return s_ArgumentMindestens(s_NaechstesArgument(b, t), t, s) ? Kleiner : Unvergleichbar;
  }
  return Groesser;
}

// Neither top nor arguments decide: some argument of one side at least the other.
static VergleichT s_Alpha(TermT a, TermT s, TermT b, TermT t) {
  if (s_ArgumentMindestens(a, s, t)) return Groesser;
  if (s_ArgumentMindestens(b, t, s)) return Kleiner;
  return Unvergleichbar;
}

static VergleichT s_cLPO5(TermT s, TermT t) {
  for (;;) {
    if (s_IstVariable(s)) {
      if (s_IstVariable(t)) return s->Symbol == t->Symbol ? Gleich : Unvergleichbar;
      return s_KommtVor(s->Symbol, t) ? Kleiner : Unvergleichbar;
    }
    if (s_IstVariable(t)) return s_KommtVor(t->Symbol, s) ? Groesser : Unvergleichbar;
    const SymbolT f = s->Symbol, g = t->Symbol;

    if (f == g) {
      TermT a = s_ErstesArgument(s), b = s_ErstesArgument(t);
      if (a == nullptr) return Gleich;
      for (;;) {
        TermT aNext = s_NaechstesArgument(a, s);
        if (aNext == nullptr) break;  // the last pair decides alone
        const VergleichT c = s_cLPO5(a, b);
        TermT bNext = s_NaechstesArgument(b, t);
        switch (c) {
          case Gleich:
            a = aNext;
            b = bNext;
            continue;
          case Groesser: return s_UeberArgumenten(s, bNext, t);
          case Kleiner: return s_Gespiegelt(s_UeberArgumenten(t, aNext, s));
          default: return s_Alpha(aNext, s, bNext, t);
        }
      }
      s = a;
      t = b;
      continue;
    }

    switch (PR_Praezedenz(f, g)) {
      case Groesser: return s_UeberArgumenten(s, s_ErstesArgument(t), t);
      case Kleiner: return s_Gespiegelt(s_UeberArgumenten(t, s_ErstesArgument(s), s));
      default: return s_Alpha(s_ErstesArgument(s), s, s_ErstesArgument(t), t);
    }
  }
}

int S_LPOGroesser5(const TermzelleT *s, const TermzelleT *t) { return s_LPO_Greater5(s, t); }

VergleichT S_LPO5(const TermzelleT *s, const TermzelleT *t) { return s_cLPO5(s, t); }
