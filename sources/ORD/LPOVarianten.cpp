// Variants of the lexicographic path ordering. For a precedence > on function
// symbols, s > t holds by one of the cases
//   delta: t is a variable occurring in s, s not t;
//   beta:  s = f(s1..sm), t = g(t1..tn), f > g and s > tj for every j;
//   gamma: s = f(s1..sm), t = f(t1..tm), at the first i with si not identical to ti,
//          si > ti, and s > tj for every j > i;
//   alpha: some si is identical to t or greater than t;
// a variable is greater than nothing. The variants below try the cases in different
// orders and with different shortcuts; all decide this one relation. Two facts carry
// the shortcuts: the arguments before the first differing pair are subterms of both
// sides, so only the later ones need a test, and f(u) > f(v) exactly when u > v for a
// unary f, so a common unary prefix can be stripped.
#include "ORD/LPOVarianten.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "ORD/Ordnungen.h"

using TermT = const TermzelleT *;
using GroesserFktT = int (*)(TermT, TermT);

uint64_t RekAufrufeLPOGroesserZaehler = 0;
int tracelevel = 0;
uint64_t counter = 0;

// ---- walks shared by all variants ----

static inline bool lv_IstVariable(TermT t) { return t->Symbol < 0; }
static inline bool lv_IstKonstante(TermT t) { return t->Symbol >= 0 && t->Ende == t; }
static inline TermT lv_ErstesArgument(TermT t) { return t->Ende == t ? nullptr : t->Nachf; }
static inline TermT lv_NaechstesArgument(TermT arg, TermT parent) {
  return arg->Ende == parent->Ende ? nullptr : arg->Ende->Nachf;
}

static bool lv_Identisch(TermT u, TermT v) {
  for (const TermT uEnde = u->Ende;; u = u->Nachf, v = v->Nachf) {
    if (u->Symbol != v->Symbol) return false;
    if (u == uEnde) return true;
  }
}

static bool lv_KommtVor(SymbolT x, TermT t) {
  for (TermT c = t;; c = c->Nachf) {
    if (c->Symbol == x) return true;
    if (c == t->Ende) return false;
  }
}

static inline bool lv_Ueber(SymbolT f, SymbolT g) { return PR_Praezedenz(f, g) == Groesser; }

// Some argument of s from a on is identical to t or greater than it.
template <GroesserFktT G>
static bool lv_ArgumentMindestens(TermT a, TermT s, TermT t) {
  for (; a != nullptr; a = lv_NaechstesArgument(a, s))
    if (lv_Identisch(a, t) || G(a, t)) return true;
  return false;
}

// s is greater than every argument of t from b on.
template <GroesserFktT G>
static bool lv_UeberArgumenten(TermT s, TermT b, TermT t) {
  for (; b != nullptr; b = lv_NaechstesArgument(b, t))
    if (!G(s, b)) return false;
  return true;
}

// The first argument pair of two terms with equal tops that is not identical; false
// if there is none.
static bool lv_ErstesVerschiedenes(TermT s, TermT t, TermT *a, TermT *b) {
  for (*a = lv_ErstesArgument(s), *b = lv_ErstesArgument(t); *a != nullptr;
       *a = lv_NaechstesArgument(*a, s), *b = lv_NaechstesArgument(*b, t))
    if (!lv_Identisch(*a, *b)) return true;
  return false;
}

static void lv_UnaerenPraefixAbstreifen(TermT *s, TermT *t) {
  while (!lv_IstVariable(*s) && (*s)->Symbol == (*t)->Symbol && SO_Stelligkeit((*s)->Symbol) == 1) {
    *s = (*s)->Nachf;
    *t = (*t)->Nachf;
  }
}

template <GroesserFktT G>
static VergleichT lv_SZuerst(TermT s, TermT t) {
  if (lv_Identisch(s, t)) return Gleich;
  if (G(s, t)) return Groesser;
  if (G(t, s)) return Kleiner;
  return Unvergleichbar;
}

template <GroesserFktT G>
static VergleichT lv_TZuerst(TermT s, TermT t) {
  if (lv_Identisch(s, t)) return Gleich;
  if (G(t, s)) return Kleiner;
  if (G(s, t)) return Groesser;
  return Unvergleichbar;
}

// ---------------------------------------------------------------------------------
// Traced: delta, beta, gamma, alpha in this order, each announcing itself.

static void lv_Einruecken() {
  for (int i = 0; i < tracelevel; i++) std::fputs("| ", stdout);
}

static int s_LPOGroesser(TermT s, TermT t);

static int s_LPOGroesserGleich(TermT s, TermT t) {
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOGroesserGleich: Term1 = %t,  Term2 = %t\n", s, t);
  }
  tracelevel++;
  const int r = lv_Identisch(s, t) || s_LPOGroesser(s, t);
  tracelevel--;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOGroesserGleich: Term1 = %t,  Term2 = %t --> %b\n", s, t, r);
  }
  return r;
}

static int s_LPODelta(TermT s, TermT t) {
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPODelta: Term1 = %t,  Term2 = %t\n", s, t);
  }
  const int r = !lv_IstVariable(s) && lv_IstVariable(t) && lv_KommtVor(t->Symbol, s);
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPODelta: Term1 = %t,  Term2 = %t --> %b\n", s, t, r);
  }
  return r;
}

static int s_LPOBeta(TermT s, TermT t) {
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOBeta: Term1 = %t,  Term2 = %t\n", s, t);
  }
  tracelevel++;
  int r = !lv_IstVariable(s) && !lv_IstVariable(t) && s->Symbol != t->Symbol &&
          lv_Ueber(s->Symbol, t->Symbol);
  for (TermT b = r ? lv_ErstesArgument(t) : nullptr; b != nullptr; b = lv_NaechstesArgument(b, t))
    if (!s_LPOGroesser(s, b)) {
      r = 0;
      break;
    }
  tracelevel--;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOBeta: Term1 = %t,  Term2 = %t --> %b\n", s, t, r);
  }
  return r;
}

static int s_LPOGamma(TermT s, TermT t) {
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOGamma: Term1 = %t,  Term2 = %t\n", s, t);
  }
  tracelevel++;
  int r = 0;
  TermT a, b;
  if (!lv_IstVariable(s) && !lv_IstVariable(t) && s->Symbol == t->Symbol &&
      lv_ErstesVerschiedenes(s, t, &a, &b) && s_LPOGroesser(a, b)) {
    r = 1;
    for (b = lv_NaechstesArgument(b, t); b != nullptr; b = lv_NaechstesArgument(b, t))
      if (!s_LPOGroesser(s, b)) {
        r = 0;
        break;
      }
  }
  tracelevel--;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOGamma: Term1 = %t,  Term2 = %t --> %b\n", s, t, r);
  }
  return r;
}

static int s_LPOAlpha(TermT s, TermT t) {
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOAlpha: Term1 = %t,  Term2 = %t\n", s, t);
  }
  tracelevel++;
  int r = 0;
  if (!lv_IstVariable(s))
    for (TermT a = lv_ErstesArgument(s); a != nullptr && !r; a = lv_NaechstesArgument(a, s))
      r = s_LPOGroesserGleich(a, t);
  tracelevel--;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOAlpha: Term1 = %t,  Term2 = %t --> %b\n", s, t, r);
  }
  return r;
}

static int s_LPOGroesser(TermT s, TermT t) {
  RekAufrufeLPOGroesserZaehler++;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOGroesser: Term1 = %t,  Term2 = %t\n", s, t);
  }
  if (lv_Identisch(s, t)) {
    if (ordtracing) {
      lv_Einruecken();
      IO_DruckeFlex("s_LPOGroesser: Term1 = %t,  Term2 = %t --> %b Terme gleich\n", s, t, 0);
    }
    return 0;
  }
  tracelevel++;
  const int r = s_LPODelta(s, t) || s_LPOBeta(s, t) || s_LPOGamma(s, t) || s_LPOAlpha(s, t);
  tracelevel--;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("s_LPOGroesser: Term1 = %t,  Term2 = %t --> %b\n", s, t, r);
  }
  return r;
}

int S_LPOGroesser(const TermzelleT *s, const TermzelleT *t) {
  RekAufrufeLPOGroesserZaehler = 0;
  return s_LPOGroesser(s, t);
}

VergleichT S_LPO(const TermzelleT *s, const TermzelleT *t) {
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("S_LPO: Term1 = %t,  Term2 = %t\n", s, t);
  }
  tracelevel++;
  VergleichT r = Unvergleichbar;
  if (lv_Identisch(s, t))
    r = Gleich;
  else if (s_LPOGroesser(t, s))
    r = Kleiner;
  else if (s_LPOGroesser(s, t))
    r = Groesser;
  tracelevel--;
  if (ordtracing) {
    lv_Einruecken();
    IO_DruckeFlex("S_LPO: Term1 = %t,  Term2 = %t --> %v\n", s, t, static_cast<int>(r));
  }
  return r;
}

// ---------------------------------------------------------------------------------
// Versions 1 to 3 and 37: the cases in other orders.

// Alpha, beta, gamma; gamma asks s > tj for every j.
static int s_LPOGroesser1(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (lv_ArgumentMindestens<s_LPOGroesser1>(lv_ErstesArgument(s), s, t)) return 1;
  if (s->Symbol != t->Symbol)
    return lv_Ueber(s->Symbol, t->Symbol) &&
           lv_UeberArgumenten<s_LPOGroesser1>(s, lv_ErstesArgument(t), t);
  TermT a, b;
  return lv_ErstesVerschiedenes(s, t, &a, &b) && s_LPOGroesser1(a, b) &&
         lv_UeberArgumenten<s_LPOGroesser1>(s, lv_ErstesArgument(t), t);
}

// Beta, gamma as in version 1, then alpha over all arguments.
static int s_LPOGroesser2(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (s->Symbol != t->Symbol) {
    if (lv_Ueber(s->Symbol, t->Symbol) &&
        lv_UeberArgumenten<s_LPOGroesser2>(s, lv_ErstesArgument(t), t))
      return 1;
  } else {
    TermT a, b;
    if (lv_ErstesVerschiedenes(s, t, &a, &b) && s_LPOGroesser2(a, b) &&
        lv_UeberArgumenten<s_LPOGroesser2>(s, lv_ErstesArgument(t), t))
      return 1;
  }
  return lv_ArgumentMindestens<s_LPOGroesser2>(lv_ErstesArgument(s), s, t);
}

// Beta, gamma with the later arguments only, alpha.
static int s_LPOGroesser3(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (s->Symbol != t->Symbol) {
    if (lv_Ueber(s->Symbol, t->Symbol) &&
        lv_UeberArgumenten<s_LPOGroesser3>(s, lv_ErstesArgument(t), t))
      return 1;
  } else {
    TermT a, b;
    if (lv_ErstesVerschiedenes(s, t, &a, &b) && s_LPOGroesser3(a, b) &&
        lv_UeberArgumenten<s_LPOGroesser3>(s, lv_NaechstesArgument(b, t), t))
      return 1;
  }
  return lv_ArgumentMindestens<s_LPOGroesser3>(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser1(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser1(s, t); }
VergleichT S_LPO1(const TermzelleT *s, const TermzelleT *t) {
  return lv_SZuerst<s_LPOGroesser1>(s, t);
}
int S_LPOGroesser2(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser2(s, t); }
VergleichT S_LPO2(const TermzelleT *s, const TermzelleT *t) {
  return lv_SZuerst<s_LPOGroesser2>(s, t);
}
int S_LPOGroesser3(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser3(s, t); }
VergleichT S_LPO3(const TermzelleT *s, const TermzelleT *t) {
  return lv_SZuerst<s_LPOGroesser3>(s, t);
}

int S_LPOGroesser37(const TermzelleT *s, const TermzelleT *t) {
  lv_UnaerenPraefixAbstreifen(&s, &t);
  return s_LPOGroesser3(s, t);
}
VergleichT S_LPO37(const TermzelleT *s, const TermzelleT *t) {
  lv_UnaerenPraefixAbstreifen(&s, &t);
  return lv_SZuerst<s_LPOGroesser3>(s, t);
}

// ---------------------------------------------------------------------------------
// Versions 4, 40 to 43, 9, 10, 11: the case structure of the ordering in use, where
// with equal tops alpha looks only at the arguments after the first differing pair.

static int s_LPOGroesser4(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (s->Symbol == t->Symbol) {
    TermT a, b;
    if (!lv_ErstesVerschiedenes(s, t, &a, &b)) return 0;
    if (s_LPOGroesser4(a, b))
      return lv_UeberArgumenten<s_LPOGroesser4>(s, lv_NaechstesArgument(b, t), t);
    return lv_ArgumentMindestens<s_LPOGroesser4>(lv_NaechstesArgument(a, s), s, t);
  }
  if (lv_Ueber(s->Symbol, t->Symbol))
    return lv_UeberArgumenten<s_LPOGroesser4>(s, lv_ErstesArgument(t), t);
  return lv_ArgumentMindestens<s_LPOGroesser4>(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser4(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser4(s, t); }
VergleichT S_LPO4(const TermzelleT *s, const TermzelleT *t) {
  counter++;
  return lv_SZuerst<s_LPOGroesser4>(s, t);
}
int S_LPOGroesser40(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser4(s, t); }
VergleichT S_LPO40(const TermzelleT *s, const TermzelleT *t) {
  return lv_TZuerst<s_LPOGroesser4>(s, t);
}

// The last argument pair of equal tops decides alone: the walk goes on with it
// instead of recursing.
static int s_LPOGroesser41(TermT s, TermT t) {
  for (;;) {
    if (lv_IstVariable(s)) return 0;
    if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
    if (s->Symbol != t->Symbol) {
      if (lv_Ueber(s->Symbol, t->Symbol))
        return lv_UeberArgumenten<s_LPOGroesser41>(s, lv_ErstesArgument(t), t);
      return lv_ArgumentMindestens<s_LPOGroesser41>(lv_ErstesArgument(s), s, t);
    }
    TermT a, b;
    if (!lv_ErstesVerschiedenes(s, t, &a, &b)) return 0;
    TermT aNext = lv_NaechstesArgument(a, s);
    if (aNext == nullptr) {
      s = a;
      t = b;
      continue;
    }
    if (s_LPOGroesser41(a, b))
      return lv_UeberArgumenten<s_LPOGroesser41>(s, lv_NaechstesArgument(b, t), t);
    return lv_ArgumentMindestens<s_LPOGroesser41>(aNext, s, t);
  }
}

int S_LPOGroesser41(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser41(s, t); }
VergleichT S_LPO41(const TermzelleT *s, const TermzelleT *t) {
  return lv_TZuerst<s_LPOGroesser41>(s, t);
}

// Every greater test is preceded by an identity test: identical terms are not greater.
static int s_LPOGroesser42(TermT s, TermT t);
static inline int s_LPOGroesserNichtIdentisch42(TermT s, TermT t) {
  return !lv_Identisch(s, t) && s_LPOGroesser42(s, t);
}

// Equal tops: the lexicographic step and its side conditions.
static int s_LPO_LexMA42(TermT s, TermT t) {
  TermT a, b;
  if (!lv_ErstesVerschiedenes(s, t, &a, &b)) return 0;
  if (s_LPOGroesserNichtIdentisch42(a, b))
    return lv_UeberArgumenten<s_LPOGroesserNichtIdentisch42>(s, lv_NaechstesArgument(b, t), t);
  return lv_ArgumentMindestens<s_LPOGroesserNichtIdentisch42>(lv_NaechstesArgument(a, s), s, t);
}

static int s_LPOGroesser42(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (s->Symbol == t->Symbol) return s_LPO_LexMA42(s, t);
  if (lv_Ueber(s->Symbol, t->Symbol))
    return lv_UeberArgumenten<s_LPOGroesserNichtIdentisch42>(s, lv_ErstesArgument(t), t);
  return lv_ArgumentMindestens<s_LPOGroesserNichtIdentisch42>(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser42(const TermzelleT *s, const TermzelleT *t) {
  return s_LPOGroesserNichtIdentisch42(s, t);
}
VergleichT S_LPO42(const TermzelleT *s, const TermzelleT *t) {
  return lv_TZuerst<s_LPOGroesserNichtIdentisch42>(s, t);
}

// Alpha first looks for an argument identical to t, and only then tries greater tests.
static int s_LPOGroesser43(TermT s, TermT t);
static bool lv_Alpha43(TermT a, TermT s, TermT t) {
  for (TermT c = a; c != nullptr; c = lv_NaechstesArgument(c, s))
    if (lv_Identisch(c, t)) return true;
  for (TermT c = a; c != nullptr; c = lv_NaechstesArgument(c, s))
    if (s_LPOGroesser43(c, t)) return true;
  return false;
}

static int s_LPOGroesser43(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (s->Symbol == t->Symbol) {
    TermT a, b;
    if (!lv_ErstesVerschiedenes(s, t, &a, &b)) return 0;
    if (s_LPOGroesser43(a, b))
      return lv_UeberArgumenten<s_LPOGroesser43>(s, lv_NaechstesArgument(b, t), t);
    return lv_Alpha43(lv_NaechstesArgument(a, s), s, t);
  }
  if (lv_Ueber(s->Symbol, t->Symbol))
    return lv_UeberArgumenten<s_LPOGroesser43>(s, lv_ErstesArgument(t), t);
  return lv_Alpha43(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser43(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser43(s, t); }
VergleichT S_LPO43(const TermzelleT *s, const TermzelleT *t) {
  return lv_TZuerst<s_LPOGroesser43>(s, t);
}

int S_LPOGroesser9(const TermzelleT *s, const TermzelleT *t) {
  lv_UnaerenPraefixAbstreifen(&s, &t);
  return s_LPOGroesser4(s, t);
}
VergleichT S_LPO9(const TermzelleT *s, const TermzelleT *t) {
  lv_UnaerenPraefixAbstreifen(&s, &t);
  return lv_SZuerst<s_LPOGroesser4>(s, t);
}

// Alpha starts by looking for t anywhere below the root of s (the subterm property),
// first at the cells with t's top symbol, then by a symbol walk.
static int s_LPOGroesser10(TermT s, TermT t);
static bool lv_Alpha10(TermT a, TermT s, TermT t) {
  for (TermT c = s->Nachf;; c = c->Nachf) {
    if (c->Symbol == t->Symbol && lv_Identisch(c, t)) return true;
    if (c == s->Ende) break;
  }
  for (; a != nullptr; a = lv_NaechstesArgument(a, s))
    if (s_LPOGroesser10(a, t)) return true;
  return false;
}

static int s_LPOGroesser10(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (s->Symbol == t->Symbol) {
    TermT a, b;
    if (!lv_ErstesVerschiedenes(s, t, &a, &b)) return 0;
    if (s_LPOGroesser10(a, b))
      return lv_UeberArgumenten<s_LPOGroesser10>(s, lv_NaechstesArgument(b, t), t);
    return lv_Alpha10(lv_NaechstesArgument(a, s), s, t);
  }
  if (lv_Ueber(s->Symbol, t->Symbol))
    return lv_UeberArgumenten<s_LPOGroesser10>(s, lv_ErstesArgument(t), t);
  if (s->Ende == s) return 0;  // a constant has no subterm to search
  return lv_Alpha10(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser10(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser10(s, t); }
VergleichT S_LPO10(const TermzelleT *s, const TermzelleT *t) {
  return lv_SZuerst<s_LPOGroesser10>(s, t);
}

// Constants decide by symbols alone: a constant c is greater than t exactly when t is
// ground and all its symbols are below c; s is greater than a constant c exactly
// when some symbol of s is c or above c.
static int s_LPOGroesser11(TermT s, TermT t) {
  if (lv_IstVariable(s)) return 0;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s);
  if (lv_IstKonstante(s)) {
    for (TermT c = t;; c = c->Nachf) {
      if (lv_IstVariable(c) || !lv_Ueber(s->Symbol, c->Symbol)) return 0;
      if (c == t->Ende) return 1;
    }
  }
  if (lv_IstKonstante(t)) {
    for (TermT c = s;; c = c->Nachf) {
      if (!lv_IstVariable(c) && (c->Symbol == t->Symbol || lv_Ueber(c->Symbol, t->Symbol)))
        return 1;
      if (c == s->Ende) return 0;
    }
  }
  if (s->Symbol == t->Symbol) {
    TermT a, b;
    if (!lv_ErstesVerschiedenes(s, t, &a, &b)) return 0;
    if (s_LPOGroesser11(a, b))
      return lv_UeberArgumenten<s_LPOGroesser11>(s, lv_NaechstesArgument(b, t), t);
    return lv_ArgumentMindestens<s_LPOGroesser11>(lv_NaechstesArgument(a, s), s, t);
  }
  if (lv_Ueber(s->Symbol, t->Symbol))
    return lv_UeberArgumenten<s_LPOGroesser11>(s, lv_ErstesArgument(t), t);
  return lv_ArgumentMindestens<s_LPOGroesser11>(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser11(const TermzelleT *s, const TermzelleT *t) { return s_LPOGroesser11(s, t); }
VergleichT S_LPO11(const TermzelleT *s, const TermzelleT *t) {
  return lv_SZuerst<s_LPOGroesser11>(s, t);
}

// ---------------------------------------------------------------------------------
// Version 50: one pass, four-valued, as the comparison in use.

static VergleichT s_cLPO50(TermT s, TermT t);

static inline VergleichT lv_Gespiegelt(VergleichT v) {
  return v == Groesser ? Kleiner : v == Kleiner ? Groesser : v;
}

// s against the arguments of t from b on, s having won the rest of the comparison.
static VergleichT lv_UeberArgumenten50(TermT s, TermT b, TermT t) {
  for (; b != nullptr; b = lv_NaechstesArgument(b, t)) {
    const VergleichT c = s_cLPO50(s, b);
    if (c == Groesser) continue;
    if (c != Unvergleichbar) return Kleiner;
    return lv_ArgumentMindestens<s_LPOGroesser4>(lv_NaechstesArgument(b, t), t, s)
               ? Kleiner
               : Unvergleichbar;
  }
  return Groesser;
}

static VergleichT lv_Alpha50(TermT a, TermT s, TermT b, TermT t) {
  if (lv_ArgumentMindestens<s_LPOGroesser4>(a, s, t)) return Groesser;
  if (lv_ArgumentMindestens<s_LPOGroesser4>(b, t, s)) return Kleiner;
  return Unvergleichbar;
}

// Equal tops.
static VergleichT s_cLMA50(TermT s, TermT t) {
  for (TermT a = lv_ErstesArgument(s), b = lv_ErstesArgument(t); a != nullptr;
       a = lv_NaechstesArgument(a, s), b = lv_NaechstesArgument(b, t)) {
    switch (s_cLPO50(a, b)) {
      case Gleich: continue;
      case Groesser: return lv_UeberArgumenten50(s, lv_NaechstesArgument(b, t), t);
      case Kleiner: return lv_Gespiegelt(lv_UeberArgumenten50(t, lv_NaechstesArgument(a, s), s));
      default: return lv_Alpha50(lv_NaechstesArgument(a, s), s, lv_NaechstesArgument(b, t), t);
    }
  }
  return Gleich;
}

static VergleichT s_cLPO50(TermT s, TermT t) {
  if (lv_IstVariable(s)) {
    if (lv_IstVariable(t)) return s->Symbol == t->Symbol ? Gleich : Unvergleichbar;
    return lv_KommtVor(s->Symbol, t) ? Kleiner : Unvergleichbar;
  }
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s) ? Groesser : Unvergleichbar;
  if (s->Symbol == t->Symbol) return s_cLMA50(s, t);
  switch (PR_Praezedenz(s->Symbol, t->Symbol)) {
    case Groesser: return lv_UeberArgumenten50(s, lv_ErstesArgument(t), t);
    case Kleiner: return lv_Gespiegelt(lv_UeberArgumenten50(t, lv_ErstesArgument(s), s));
    default: return lv_Alpha50(lv_ErstesArgument(s), s, lv_ErstesArgument(t), t);
  }
}

VergleichT S_LPO50(const TermzelleT *s, const TermzelleT *t) {
  counter++;
  return s_cLPO50(s, t);
}
int S_LPOGroesser50(const TermzelleT *s, const TermzelleT *t) {
  counter++;
  return s_cLPO50(s, t) == Groesser;
}

// ---------------------------------------------------------------------------------
// Version 6: a three-valued greater test, 0 greater, 2 identical, 3 not greater.

static int s_LPO_Greater6(TermT s, TermT t) {
  if (lv_IstVariable(s)) return lv_IstVariable(t) && s->Symbol == t->Symbol ? 2 : 3;
  if (lv_IstVariable(t)) return lv_KommtVor(t->Symbol, s) ? 0 : 3;
  const auto mindestens = [](TermT a, TermT s1, TermT t1) {
    for (; a != nullptr; a = lv_NaechstesArgument(a, s1))
      if (s_LPO_Greater6(a, t1) != 3) return 0;
    return 3;
  };
  if (s->Symbol == t->Symbol) {
    for (TermT a = lv_ErstesArgument(s), b = lv_ErstesArgument(t); a != nullptr;
         a = lv_NaechstesArgument(a, s), b = lv_NaechstesArgument(b, t)) {
      const int c = s_LPO_Greater6(a, b);
      if (c == 2) continue;
      if (c == 0) {
        for (b = lv_NaechstesArgument(b, t); b != nullptr; b = lv_NaechstesArgument(b, t))
          if (s_LPO_Greater6(s, b) != 0) return 3;
        return 0;
      }
      return mindestens(lv_NaechstesArgument(a, s), s, t);
    }
    return 2;
  }
  if (lv_Ueber(s->Symbol, t->Symbol)) {
    for (TermT b = lv_ErstesArgument(t); b != nullptr; b = lv_NaechstesArgument(b, t))
      if (s_LPO_Greater6(s, b) != 0) return 3;
    return 0;
  }
  return mindestens(lv_ErstesArgument(s), s, t);
}

int S_LPOGroesser6(const TermzelleT *s, const TermzelleT *t) { return s_LPO_Greater6(s, t) == 0; }

VergleichT S_LPO6(const TermzelleT *s, const TermzelleT *t) {
  switch (s_LPO_Greater6(s, t)) {
    case 0: return Groesser;
    case 2: return Gleich;
    case 3: break;
    default: our_error("unexpected value from s_LPO_Greater6\n");
  }
  switch (s_LPO_Greater6(t, s)) {
    case 0: return Kleiner;
    case 3: return Unvergleichbar;
    default: our_error("unexpected value from s_LPO_Greater6 (1)\n");
  }
}

// ---------------------------------------------------------------------------------
// Version 7 and the stubs.

VergleichT S_LPO7(const TermzelleT *, const TermzelleT *) { our_error("VARSET_FOR_LPO not set"); }
int S_LPOGroesser7(const TermzelleT *, const TermzelleT *) { our_error("VARSET_FOR_LPO not set"); }
VergleichT S_LPOStub(const TermzelleT *, const TermzelleT *) {
  our_error("VARSET_FOR_LPO not set");
}
int S_LPOGroesserStub(const TermzelleT *, const TermzelleT *) {
  our_error("VARSET_FOR_LPO not set");
}

// ---------------------------------------------------------------------------------
// Version 100: bottom up. The cells of s and then of t are numbered 0 .. n-1 in
// preorder, and relations[u * n + v] holds the relation of subterm u to subterm v:
// 0 greater, 2 smaller, 4 identical, 5 incomparable, 6 not yet decided. Pairs are
// decided from the last cells backwards, so that every pair of arguments a decision
// reads is decided before it. The numbers are kept in arrays of this module, not in
// the cells' marks, which belong to the normal-form strategies and hold only 16 bits.

static constexpr uint32_t bu_Groesser = 0, bu_Kleiner = 2, bu_Gleich = 4, bu_Unvergleichbar = 5,
                          bu_Offen = 6;

static uint32_t *relations = nullptr;  // n * n codes
static uint64_t bu_TabKapazitaet = 0;  // codes
static TermT *bu_Zellen = nullptr;     // cell of each number
static uint32_t *bu_Ende = nullptr;    // number of each subterm's last cell
static uint64_t bu_ZellKapazitaet = 0;
static uint64_t bu_n = 0;

static inline uint32_t &bu_Rel(uint64_t u, uint64_t v) { return relations[u * bu_n + v]; }

static inline uint64_t bu_ErstesArgument(uint64_t x) { return bu_Ende[x] == x ? UINT64_MAX : x + 1; }
static inline uint64_t bu_NaechstesArgument(uint64_t a, uint64_t parent) {
  return bu_Ende[a] == bu_Ende[parent] ? UINT64_MAX : bu_Ende[a] + 1;
}

// Numbers the cells of t from first on; the end of each subterm comes from the
// arities, with the open subterms chained through bu_Ende until they are complete
// (an open entry holds the number of the enclosing open subterm, or UINT32_MAX).
static uint64_t bu_Nummerieren(TermT t, uint64_t first) {
  uint64_t i = first;
  uint32_t offen = UINT32_MAX;  // innermost open subterm
  static uint32_t *bu_Rest = nullptr;  // arguments still missing, per number
  static uint64_t bu_RestKapazitaet = 0;
  if (bu_ZellKapazitaet > bu_RestKapazitaet) {
    bu_RestKapazitaet = bu_ZellKapazitaet;
    bu_Rest = static_cast<uint32_t *>(
        our_realloc(bu_Rest, bu_RestKapazitaet * sizeof(uint32_t), "Extending LPO_RelTab"));
  }
  for (TermT c = t;; c = c->Nachf, i++) {
    bu_Zellen[i] = c;
    const int arity = SO_Stelligkeit(c->Symbol);
    if (arity > 0) {
      bu_Rest[i] = static_cast<uint32_t>(arity);
      bu_Ende[i] = offen;
      offen = static_cast<uint32_t>(i);
      continue;
    }
    bu_Ende[i] = static_cast<uint32_t>(i);
    while (offen != UINT32_MAX && --bu_Rest[offen] == 0) {
      const uint32_t outer = bu_Ende[offen];
      bu_Ende[offen] = static_cast<uint32_t>(i);
      offen = outer;
    }
    if (c == t->Ende) return i + 1;
  }
}

static void LPO_RelTab_prepare(TermT s, TermT t) {
  const uint64_t n = static_cast<uint64_t>(TO_Termlaenge(s)) + static_cast<uint64_t>(TO_Termlaenge(t));
  if (n > bu_ZellKapazitaet) {
    bu_ZellKapazitaet = n;
    bu_Zellen = static_cast<TermT *>(our_realloc(bu_Zellen, n * sizeof(TermT), "Extending LPO_RelTab"));
    bu_Ende = static_cast<uint32_t *>(our_realloc(bu_Ende, n * sizeof(uint32_t), "Extending LPO_RelTab"));
  }
  if (n * n > bu_TabKapazitaet) {
    bu_TabKapazitaet = n * n;
    relations = static_cast<uint32_t *>(
        our_realloc(relations, n * n * sizeof(uint32_t), "Extending LPO_RelTab"));
  }
  bu_n = n;
  bu_Nummerieren(t, bu_Nummerieren(s, 0));
  for (uint64_t u = 0; u < n; u++)
    for (uint64_t v = 0; v < n; v++) bu_Rel(u, v) = u == v ? bu_Gleich : bu_Offen;
}

// x > y from the decided relations of their arguments.
static bool s_LPO_Greater1BU(uint64_t x, uint64_t y) {
  const TermT cx = bu_Zellen[x], cy = bu_Zellen[y];
  if (lv_IstVariable(cx)) return false;
  if (lv_IstVariable(cy)) return lv_KommtVor(cy->Symbol, cx);
  for (uint64_t a = bu_ErstesArgument(x); a != UINT64_MAX; a = bu_NaechstesArgument(a, x))
    if (bu_Rel(a, y) == bu_Groesser || bu_Rel(a, y) == bu_Gleich) return true;
  const auto ueberAllen = [&](uint64_t b) {
    for (; b != UINT64_MAX; b = bu_NaechstesArgument(b, y))
      if (bu_Rel(x, b) != bu_Groesser) return false;
    return true;
  };
  if (cx->Symbol != cy->Symbol)
    return lv_Ueber(cx->Symbol, cy->Symbol) && ueberAllen(bu_ErstesArgument(y));
  for (uint64_t a = bu_ErstesArgument(x), b = bu_ErstesArgument(y); a != UINT64_MAX;
       a = bu_NaechstesArgument(a, x), b = bu_NaechstesArgument(b, y))
    if (bu_Rel(a, b) != bu_Gleich)
      return bu_Rel(a, b) == bu_Groesser && ueberAllen(bu_NaechstesArgument(b, y));
  return false;
}

static void bu_Entscheiden(uint64_t u, uint64_t v) {
  const TermT cu = bu_Zellen[u], cv = bu_Zellen[v];
  if (cu->Symbol == cv->Symbol) {
    bool gleich = true;
    for (uint64_t a = bu_ErstesArgument(u), b = bu_ErstesArgument(v); a != UINT64_MAX && gleich;
         a = bu_NaechstesArgument(a, u), b = bu_NaechstesArgument(b, v))
      gleich = bu_Rel(a, b) == bu_Gleich;
    if (gleich) {
      bu_Rel(u, v) = bu_Rel(v, u) = bu_Gleich;
      return;
    }
  }
  if (s_LPO_Greater1BU(u, v)) {
    bu_Rel(u, v) = bu_Groesser;
    bu_Rel(v, u) = bu_Kleiner;
  } else if (s_LPO_Greater1BU(v, u)) {
    bu_Rel(u, v) = bu_Kleiner;
    bu_Rel(v, u) = bu_Groesser;
  } else {
    bu_Rel(u, v) = bu_Rel(v, u) = bu_Unvergleichbar;
  }
}

VergleichT S_LPO1BU(const TermzelleT *s, const TermzelleT *t) {
  LPO_RelTab_prepare(s, t);
  const uint64_t ns = static_cast<uint64_t>(TO_Termlaenge(s));
  for (uint64_t u = ns; u-- > 0;)
    for (uint64_t v = bu_n; v-- > ns;) bu_Entscheiden(u, v);
  switch (bu_Rel(0, ns)) {
    case bu_Groesser: return Groesser;
    case bu_Kleiner: return Kleiner;
    case bu_Gleich: return Gleich;
    default: return Unvergleichbar;
  }
}

int S_LPOGroesser1BU(const TermzelleT *s, const TermzelleT *t) { return S_LPO1BU(s, t) == Groesser; }
