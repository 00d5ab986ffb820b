// Pre-tests of the path ordering. The comparison that the "cons" ordering installs does
// not use them; its installation only sets up their pool, one record per place where
// a term might start inside another during the walk of the pre-test.
//
// A pre-test decides s against t without recursion where the answer follows from
// the shape of the terms alone:
//   - a common unary prefix f(u) against f(v) is stripped (f(u) ? f(v) iff u ? v);
//   - a variable x is below exactly the terms it occurs in, and above nothing;
//   - a constant c is above t exactly when t is ground with all symbols below c, and
//     below t as soon as t has a symbol at or above c;
//   - t a proper subterm of s gives s > t, t = s gives equality;
//   - s > t needs every variable of t in s: variable sets that are incomparable
//     leave s and t incomparable.
// Everything else is left to the recursion, which asks the pre-test again.
#include "ORD/LPOVortests.h"

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/VariablenMengen.h"

namespace {
// A partial match: where it started in the walked term and how far it has come.
struct lv_TeilmatchT {
  lv_TeilmatchT *Naechster;
  const TermzelleT *Anfang;
  const TermzelleT *Stand;
  int64_t Tiefe;
};
}  // namespace

FreispeicherManagerT LV_FreispeicherManager;

void LV_InitAposteriori() {
  SV_BeliebigenManagerInitialisieren(&LV_FreispeicherManager, sizeof(lv_TeilmatchT), 32, 0,
                                     "LPOVortests");
}

// ---------------------------------------------------------------------------------
// The subterm walk: the cells of s once, with a list of the places where t might
// start and how far each has matched. The records come from the pool and go back at
// the end of the walk.

static lv_TeilmatchT *Termliste = nullptr;
static int aeltestes = 0;  // the match that started at the root of s is still alive

using TermT = const TermzelleT *;

// 2 if t is s, 1 if t is a proper subterm of s, else 0; with vars given, the walk
// goes to the end of s and enters the variables of s.
static int lv_Suchen(TermT s, TermT t, VariablenMengeT *vars) {
  LV_InitAposteriori();
  int found = 0;
  aeltestes = 0;
  for (TermT c = s;; c = c->Nachf) {
    if (vars != nullptr && c->Symbol < 0) VM_ElementEinfuegen(vars, c->Symbol);
    if (found == 0) {
      if (c->Symbol == t->Symbol) {
        lv_TeilmatchT *m = SV_ElementNehmen<lv_TeilmatchT>(&LV_FreispeicherManager);
        *m = {Termliste, c, t, 0};
        Termliste = m;
        if (c == s) aeltestes = 1;
      }
      for (lv_TeilmatchT **link = &Termliste; *link != nullptr;) {
        lv_TeilmatchT *m = *link;
        const bool complete = m->Stand == t->Ende;
        if (m->Stand->Symbol == c->Symbol && !complete) {
          m->Stand = m->Stand->Nachf;
          m->Tiefe++;
          link = &m->Naechster;
          continue;
        }
        if (m->Stand->Symbol == c->Symbol) {
          // A sequence of a term is no prefix of another term's: a match from the
          // root completes at the last cell of s, and then t is s.
          found = m->Anfang == s ? 2 : 1;
        } else if (m->Anfang == s) {
          aeltestes = 0;
        }
        *link = m->Naechster;
        SV_ElementZurueckgeben(&LV_FreispeicherManager, m);
      }
    }
    if (c == s->Ende || (found != 0 && vars == nullptr)) break;
  }
  while (Termliste != nullptr) {
    lv_TeilmatchT *m = Termliste;
    Termliste = m->Naechster;
    SV_ElementZurueckgeben(&LV_FreispeicherManager, m);
  }
  return found;
}

static void lv_UnaerenPraefixAbstreifen(TermT *s, TermT *t) {
  while ((*s)->Symbol >= 0 && (*s)->Symbol == (*t)->Symbol && SO_Stelligkeit((*s)->Symbol) == 1) {
    *s = (*s)->Nachf;
    *t = (*t)->Nachf;
  }
}

static bool lv_KommtVor(SymbolT x, TermT t) {
  for (TermT c = t;; c = c->Nachf) {
    if (c->Symbol == x) return true;
    if (c == t->Ende) return false;
  }
}

// c is a constant: 1 if t is ground with all symbols below c.
static bool lv_AllesDarunter(SymbolT c, TermT t) {
  for (TermT d = t;; d = d->Nachf) {
    if (d->Symbol < 0 || PR_Praezedenz(c, d->Symbol) != Groesser) return false;
    if (d == t->Ende) return true;
  }
}

// c is a constant: 1 if some symbol of s is c or above c.
static bool lv_EtwasDarueber(SymbolT c, TermT s) {
  for (TermT d = s;; d = d->Nachf) {
    if (d->Symbol >= 0 && (d->Symbol == c || PR_Praezedenz(d->Symbol, c) == Groesser)) return true;
    if (d == s->Ende) return false;
  }
}

static inline bool lv_IstKonstante(TermT t) { return t->Symbol >= 0 && t->Ende == t; }

// Both compound and not decided by their symbols: the subterm walks and the variables.
// Gives the VergleichT decided, or -1 with the comparison of the variable sets of s
// and t in *mengen.
static int lv_Strukturell(TermT s, TermT t, int *mengen) {
  VariablenMengeT vs = {0, nullptr}, vt = {0, nullptr};
  int r = lv_Suchen(s, t, &vs);
  if (r == 0 && lv_Suchen(t, s, &vt) == 1) r = 3;
  if (r == 0) *mengen = VM_MengenVergleich(&vs, &vt);
  VM_MengeLoeschen(&vs);
  VM_MengeLoeschen(&vt);
  switch (r) {
    case 1: return Groesser;
    case 2: return Gleich;
    case 3: return Kleiner;
    default: return -1;
  }
}

int LV_VortestLPO(const TermzelleT **s, const TermzelleT **t, VergleichT *result) {
  lv_UnaerenPraefixAbstreifen(s, t);
  const TermT u = *s, v = *t;
  if (u->Symbol < 0) {
    if (v->Symbol < 0)
      *result = u->Symbol == v->Symbol ? Gleich : Unvergleichbar;
    else
      *result = lv_KommtVor(u->Symbol, v) ? Kleiner : Unvergleichbar;
    return 1;
  }
  if (v->Symbol < 0) {
    *result = lv_KommtVor(v->Symbol, u) ? Groesser : Unvergleichbar;
    return 1;
  }
  if (lv_IstKonstante(u)) {
    if (u->Symbol == v->Symbol)
      *result = Gleich;
    else if (lv_EtwasDarueber(u->Symbol, v))
      *result = Kleiner;
    else
      *result = lv_AllesDarunter(u->Symbol, v) ? Groesser : Unvergleichbar;
    return 1;
  }
  if (lv_IstKonstante(v)) {
    if (lv_EtwasDarueber(v->Symbol, u))
      *result = Groesser;
    else
      *result = lv_AllesDarunter(v->Symbol, u) ? Kleiner : Unvergleichbar;
    return 1;
  }
  int mengen = 0;
  const int r = lv_Strukturell(u, v, &mengen);
  if (r >= 0) {
    *result = static_cast<VergleichT>(r);
    return 1;
  }
  if (mengen == 3) {
    *result = Unvergleichbar;
    return 1;
  }
  return 0;
}

// The same for s > t (orEqual 0) and s >= t (orEqual 1).
static int lv_VortestGroesser(const TermzelleT **s, const TermzelleT **t, int *result,
                              int orEqual) {
  lv_UnaerenPraefixAbstreifen(s, t);
  const TermT u = *s, v = *t;
  if (u->Symbol < 0) {
    *result = orEqual && u->Symbol == v->Symbol;
    return 1;
  }
  if (v->Symbol < 0) {
    *result = lv_KommtVor(v->Symbol, u);
    return 1;
  }
  if (lv_IstKonstante(u)) {
    *result = (orEqual && u->Symbol == v->Symbol) || lv_AllesDarunter(u->Symbol, v);
    return 1;
  }
  if (lv_IstKonstante(v)) {
    *result = lv_EtwasDarueber(v->Symbol, u);
    return 1;
  }
  int mengen = 0;
  const int r = lv_Strukturell(u, v, &mengen);
  if (r >= 0) {
    *result = r == Groesser || (orEqual && r == Gleich);
    return 1;
  }
  if (mengen == 1 || mengen == 3) {  // a variable of t is missing in s
    *result = 0;
    return 1;
  }
  return 0;
}

int LV_VortestLPOGroesser(const TermzelleT **s, const TermzelleT **t, int *result) {
  return lv_VortestGroesser(s, t, result, 0);
}

int LV_VortestLPOGroesserGleich(const TermzelleT **s, const TermzelleT **t, int *result) {
  return lv_VortestGroesser(s, t, result, 1);
}

// ---------------------------------------------------------------------------------
// The ordering with the pre-tests in front: the case structure of the ordering in
// use, every recursive question asked through a pre-test first.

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

static bool lv_ArgumentMindestens(TermT a, TermT s, TermT t) {
  for (; a != nullptr; a = lv_NaechstesArgument(a, s))
    if (vlpo_GroesserGleich(a, t)) return true;
  return false;
}

int vlpo_Groesser(const TermzelleT *s, const TermzelleT *t) {
  int decided = 0;
  if (LV_VortestLPOGroesser(&s, &t, &decided)) return decided;
  // Both compound, neither a subterm of the other.
  if (s->Symbol == t->Symbol) {
    TermT a = lv_ErstesArgument(s), b = lv_ErstesArgument(t);
    while (a != nullptr && lv_Identisch(a, b)) {
      a = lv_NaechstesArgument(a, s);
      b = lv_NaechstesArgument(b, t);
    }
    if (a == nullptr) return 0;
    if (vlpo_Groesser(a, b)) {
      for (b = lv_NaechstesArgument(b, t); b != nullptr; b = lv_NaechstesArgument(b, t))
        if (!vlpo_Groesser(s, b)) return 0;
      return 1;
    }
    return lv_ArgumentMindestens(lv_NaechstesArgument(a, s), s, t);
  }
  if (PR_Praezedenz(s->Symbol, t->Symbol) == Groesser) {
    for (TermT b = lv_ErstesArgument(t); b != nullptr; b = lv_NaechstesArgument(b, t))
      if (!vlpo_Groesser(s, b)) return 0;
    return 1;
  }
  return lv_ArgumentMindestens(lv_ErstesArgument(s), s, t);
}

int vlpo_GroesserGleich(const TermzelleT *s, const TermzelleT *t) {
  int decided = 0;
  if (LV_VortestLPOGroesserGleich(&s, &t, &decided)) return decided;
  return lv_Identisch(s, t) || vlpo_Groesser(s, t);
}

static inline VergleichT lv_Gespiegelt(VergleichT v) {
  return v == Groesser ? Kleiner : v == Kleiner ? Groesser : v;
}

static VergleichT lv_UeberArgumenten(TermT s, TermT b, TermT t) {
  for (; b != nullptr; b = lv_NaechstesArgument(b, t)) {
    const VergleichT c = VLPO_Vergleich(s, b);
    if (c == Groesser) continue;
    if (c != Unvergleichbar) return Kleiner;
    return lv_ArgumentMindestens(lv_NaechstesArgument(b, t), t, s) ? Kleiner : Unvergleichbar;
  }
  return Groesser;
}

static VergleichT lv_Alpha(TermT a, TermT s, TermT b, TermT t) {
  if (lv_ArgumentMindestens(a, s, t)) return Groesser;
  if (lv_ArgumentMindestens(b, t, s)) return Kleiner;
  return Unvergleichbar;
}

VergleichT VLPO_Vergleich(const TermzelleT *s, const TermzelleT *t) {
  VergleichT decided = Unvergleichbar;
  if (LV_VortestLPO(&s, &t, &decided)) return decided;
  if (s->Symbol == t->Symbol) {
    for (TermT a = lv_ErstesArgument(s), b = lv_ErstesArgument(t); a != nullptr;
         a = lv_NaechstesArgument(a, s), b = lv_NaechstesArgument(b, t)) {
      switch (VLPO_Vergleich(a, b)) {
        case Gleich: continue;
        case Groesser: return lv_UeberArgumenten(s, lv_NaechstesArgument(b, t), t);
        case Kleiner: return lv_Gespiegelt(lv_UeberArgumenten(t, lv_NaechstesArgument(a, s), s));
        default: return lv_Alpha(lv_NaechstesArgument(a, s), s, lv_NaechstesArgument(b, t), t);
      }
    }
    return Gleich;
  }
  switch (PR_Praezedenz(s->Symbol, t->Symbol)) {
    case Groesser: return lv_UeberArgumenten(s, lv_ErstesArgument(t), t);
    case Kleiner: return lv_Gespiegelt(lv_UeberArgumenten(t, lv_ErstesArgument(s), s));
    default: return lv_Alpha(lv_ErstesArgument(s), s, lv_ErstesArgument(t), t);
  }
}
