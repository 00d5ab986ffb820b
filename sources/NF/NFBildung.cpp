#include "NF/NFBildung.h"

#include <cstring>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/BeweisObjekt.h"
#include "INF/MatchOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "RUN/Parameter.h"

NF_StrategieT NF_Normalform = NF_Mixmost;

static int nf_Geaendert = 0;

static inline int nf_Redex(int useRules, int useEquations, TermzelleT *c) {
  if (c->Symbol < 0) return 0;
  return (useRules && MO_RegelGefunden(c)) || (useEquations && MO_GleichungGefunden(c));
}

// The cell now at the place of the rewritten one.
static inline TermzelleT *nf_Stelle(TermzelleT *term, TermzelleT *pred) {
  return pred != nullptr ? pred->Nachf : term;
}

int NF_Reduktionsschritt(TermzelleT *term, TermzelleT *predecessor) {
  // A normalisation may take long: a timeout or SIGTERM must not wait for its end.
  SI_Pruefpunkt();
  nf_Geaendert = 1;
  TermzelleT *cell;
  if (predecessor != nullptr) {
    cell = MO_SigmaRInLZ();
    predecessor->Nachf = cell;
  } else {
    MO_SigmaRInEZ();
    cell = term;
  }
  if (BOB_ReduktionenProtokollieren) BOB_NFRedStep(term, cell, MO_AngewendetesObjekt);
  MO_WurzelFreigeben();
  if (GZ_TraceAn) GZ_RewrProtokoll(MO_AngewendetesObjekt, cell);
  return 1;
}

// ---- outermost ----

int NF_Outermost(int useRules, int useEquations, TermzelleT *t) {
  nf_Geaendert = 0;
  for (;;) {
    while (nf_Redex(useRules, useEquations, t)) NF_Reduktionsschritt(t, nullptr);
    bool found = false;
    for (TermzelleT *prev = t; prev != t->Ende; prev = prev->Nachf)
      if (nf_Redex(useRules, useEquations, prev->Nachf)) {
        NF_Reduktionsschritt(t, prev);
        found = true;
        break;
      }
    if (!found) return nf_Geaendert;
  }
}

// ---- scans with end marks and an anchor ----

// Looks for the first redex after the root in preorder and returns its predecessor,
// or null. While an anchor is given, subterms before it whose last cell carries mark 1
// were passed whole by the scan before and are skipped. The anchor serves this one
// scan only.
static TermzelleT *nf_MarkenScan(int useRules, int useEquations, TermzelleT *t,
                                 TermzelleT **anchor) {
  if (t->Ende != t) t->Ende->Marke = 0;  // the root was passed
  bool skipping = *anchor != nullptr;
  const TermzelleT *target = *anchor;
  *anchor = nullptr;
  for (TermzelleT *prev = t; prev != t->Ende;) {
    TermzelleT *c = prev->Nachf;
    if (skipping && c == target) skipping = false;
    if (skipping && c->Ende->Marke == 1) {
      prev = c->Ende;
      continue;
    }
    if (nf_Redex(useRules, useEquations, c)) return prev;
    c->Ende->Marke = c->Ende == c ? 1 : 0;
    prev = c;
  }
  return nullptr;
}

int NF_OutermostFlags(int useRules, int useEquations, TermzelleT *t) {
  nf_Geaendert = 0;
  TermzelleT *anchor = nullptr;
  for (;;) {
    while (nf_Redex(useRules, useEquations, t)) {
      NF_Reduktionsschritt(t, nullptr);
      anchor = nullptr;
    }
    TermzelleT *pred = nf_MarkenScan(useRules, useEquations, t, &anchor);
    if (pred == nullptr) return nf_Geaendert;
    NF_Reduktionsschritt(t, pred);
    anchor = pred->Nachf;
    anchor->Ende->Marke = 0;
  }
}

static int nf_Mixmost23(int useRules, int useEquations, TermzelleT *t, bool repeat) {
  nf_Geaendert = 0;
  TermzelleT *anchor = nullptr;
  for (;;) {
    bool stepped = false;
    for (int phase = 0; phase < 2 && !stepped; phase++) {
      const int r = phase == 0 ? 1 : 0, e = phase == 0 ? 0 : 1;
      if (!(phase == 0 ? useRules : useEquations)) continue;
      if (nf_Redex(r, e, t)) {
        NF_Reduktionsschritt(t, nullptr);
        anchor = nullptr;
        stepped = true;
        break;
      }
      TermzelleT *pred = nf_MarkenScan(r, e, t, &anchor);
      if (pred == nullptr) continue;
      NF_Reduktionsschritt(t, pred);
      if (repeat && (phase == 0 || useRules))
        while (nf_Redex(useRules, useEquations, pred->Nachf)) NF_Reduktionsschritt(t, pred);
      anchor = pred->Nachf;
      anchor->Ende->Marke = 0;
      stepped = true;
    }
    if (!stepped) return nf_Geaendert;
  }
}

int NF_Mixmost2(int useRules, int useEquations, TermzelleT *t) {
  return nf_Mixmost23(useRules, useEquations, t, false);
}

int NF_Mixmost3(int useRules, int useEquations, TermzelleT *t) {
  return nf_Mixmost23(useRules, useEquations, t, true);
}

// ---- innermost ----

// An explicit stack rather than recursion: terms may be nested deeper than the
// program's stack allows.
struct nf_InnenRahmenT {
  TermzelleT *Zelle, *Vorg, *ArgVorg;
  int Offen;
};
static nf_InnenRahmenT *nf_InnenStapel = nullptr;
static int nf_InnenKapazitaet = 0;

static void nf_Innen(int useRules, int useEquations, TermzelleT *term, bool flags) {
  if (term->Symbol < 0) return;
  int n = 0;
  auto push = [&](TermzelleT *c, TermzelleT *pred) {
    if (n == nf_InnenKapazitaet) {
      // Doubled: in steps of a constant a term nested 200000 deep copies the stack
      // thousands of times, which an allocator that always moves makes quadratic.
      nf_InnenKapazitaet = nf_InnenKapazitaet < 100 ? 100 : 2 * nf_InnenKapazitaet;
      nf_InnenStapel = static_cast<nf_InnenRahmenT *>(our_realloc(
          nf_InnenStapel, sizeof(nf_InnenRahmenT) * nf_InnenKapazitaet, "array_realloc"));
    }
    nf_InnenStapel[n++] = {c, pred, c, SO_Stelligkeit(c->Symbol)};
  };
  push(term, nullptr);
  while (n > 0) {
    nf_InnenRahmenT &f = nf_InnenStapel[n - 1];
    if (f.Offen > 0) {  // the next argument, left to right
      f.Offen--;
      TermzelleT *a = f.ArgVorg->Nachf;
      if (a->Symbol < 0 || (flags && a->Marke == 1)) {
        f.ArgVorg = a->Ende;
        continue;
      }
      push(a, f.ArgVorg);
      continue;
    }
    if (nf_Redex(useRules, useEquations, f.Zelle)) {
      NF_Reduktionsschritt(term, f.Vorg);
      TermzelleT *now = nf_Stelle(term, f.Vorg);
      f.Zelle = now;
      f.ArgVorg = now;
      f.Offen = now->Symbol < 0 ? 0 : SO_Stelligkeit(now->Symbol);
      if (now->Symbol >= 0) continue;
    }
    TermzelleT *done = f.Zelle;
    n--;
    if (n > 0) nf_InnenStapel[n - 1].ArgVorg = done->Ende;
  }
}

int NF_Innermost(int useRules, int useEquations, TermzelleT *t) {
  nf_Geaendert = 0;
  nf_Innen(useRules, useEquations, t, false);
  return nf_Geaendert;
}

int NF_InnermostFlags(int useRules, int useEquations, TermzelleT *t) {
  nf_Geaendert = 0;
  for (TermzelleT *c = t;; c = c->Nachf) {
    c->Marke = 0;
    if (c == t->Ende) break;
  }
  nf_Innen(useRules, useEquations, t, true);
  return nf_Geaendert;
}

// ---- mixmost with the normal-form path ----

struct nf_PfadeintragT {
  TermzelleT *Zelle;
  TermzelleT *VorigesKind;  // root of the child visited last; null before the first
  int16_t Offen;            // children still to visit
  TermzelleT *Vorg;         // predecessor of Zelle, null at the root
};
using StellenT = uint16_t;

static nf_PfadeintragT *nf_Pfad = nullptr;
static int nf_PfadKapazitaet = 0;

int NF_AusdehnungNormalformPfad() { return nf_PfadKapazitaet; }

static void nf_PfadSetzen(StellenT i, TermzelleT *cell, TermzelleT *pred) {
  nf_Pfad[i] = {cell, nullptr, static_cast<int16_t>(SO_Stelligkeit(cell->Symbol)), pred};
}

int NF_Mixmost(int useRules, int useEquations, TermzelleT *t) {
  nf_Geaendert = 0;
  if (nf_Pfad == nullptr) {
    nf_PfadKapazitaet = 20;
    nf_Pfad = static_cast<nf_PfadeintragT *>(our_alloc(sizeof(nf_PfadeintragT) * 20));
  }
  while (nf_Redex(useRules, useEquations, t)) NF_Reduktionsschritt(t, nullptr);
  StellenT top = 0;
  nf_PfadSetzen(0, t, nullptr);
  for (;;) {
    nf_PfadeintragT &e = nf_Pfad[top];
    if (e.Offen == 0) {
      if (top == 0) return nf_Geaendert;
      top--;
      continue;
    }
    e.Offen--;
    TermzelleT *pred = e.VorigesKind != nullptr ? e.VorigesKind->Ende : e.Zelle;
    if (top + 1 >= nf_PfadKapazitaet) {
      if (top > 65514) our_error("Ueberlauf in StellenT, ggf. anpassen");
      nf_PfadKapazitaet += 20;
      nf_Pfad = static_cast<nf_PfadeintragT *>(our_realloc(
          nf_Pfad, sizeof(nf_PfadeintragT) * nf_PfadKapazitaet, "Erweitern des Normalform-Pfades"));
    }
    bool rewritten = false;
    while (nf_Redex(useRules, useEquations, pred->Nachf)) {
      NF_Reduktionsschritt(t, pred);
      rewritten = true;
    }
    TermzelleT *child = pred->Nachf;
    nf_Pfad[top].VorigesKind = child;
    StellenT next = static_cast<StellenT>(top + 1);
    nf_PfadSetzen(next, child, pred);
    if (rewritten) {
      // Ancestors may have become redexes; the topmost one rewritten is where the
      // descent goes on.
      for (int i = top; i >= 0; i--) {
        nf_PfadeintragT &a = nf_Pfad[i];
        if (!nf_Redex(useRules, useEquations, a.Zelle)) continue;
        do NF_Reduktionsschritt(t, a.Vorg);
        while (nf_Redex(useRules, useEquations, nf_Stelle(t, a.Vorg)));
        TermzelleT *now = nf_Stelle(t, a.Vorg);
        nf_PfadSetzen(static_cast<StellenT>(i), now, a.Vorg);
        if (i > 0) nf_Pfad[i - 1].VorigesKind = now;
        next = static_cast<StellenT>(i);
      }
    }
    top = next;
  }
}

// ---- set-up ----

// The symbols named in "-cc" text, separated by ':': each must be a function symbol
// of the specification with arguments. Only with eintragen are they marked cancellable,
// so that a trial before the fork leaves the symbol table as it is.
static void nf_KuerzbareLesen(const char *ccText, bool eintragen) {
  if (ccText == nullptr) return;
  for (const char *p = ccText; *p != '\0';) {
    const char *end = std::strchr(p, ':');
    const size_t n = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n > 0) {
      int found = -1;
      for (int f = 0; f <= SO_GroesstesFktSymb && found < 0; f++) {
        const char *name = IO_FktSymbName(static_cast<SymbolT>(f));
        if (std::strlen(name) == n && std::strncmp(name, p, n) == 0) found = f;
      }
      if (found < 0) our_error("illegal argument to -cc option");
      if (SO_Stelligkeit(static_cast<SymbolT>(found)) == 0)
        our_error("no cancellation for constants");
      if (eintragen) SO_SymbolInfo[found].Kuerzbar = 1;
    }
    if (end == nullptr) break;
    p = end + 1;
  }
}

void NF_InitAposteriori(const char *ccText) {
  static const NF_StrategieT strategies[] = {NF_Outermost, NF_Innermost,      NF_Mixmost,
                                             NF_Mixmost2,  NF_Mixmost3,       NF_OutermostFlags,
                                             NF_InnermostFlags};
  const int code = PA_NFStrategie();
  if (code < 0 || code > 6) our_error("violation of internal invariant (NF_InitAposteriori)");
  NF_Normalform = strategies[code];
  nf_KuerzbareLesen(ccText, true);
}

void NF_KuerzungPruefen(const char *ccText) { nf_KuerzbareLesen(ccText, false); }

// ---- pairs and cancellation ----

// s becomes its argument a in place: s keeps its root cell, everything else of the
// old s outside a goes back to the free list.
static void nf_AufArgumentReduzieren(TermzelleT *s, TermzelleT *a, TermzelleT *predA) {
  TermzelleT *after = s->Ende->Nachf;
  FreispeicherManagerT &pool = TO_FreispeicherManager;
  if (a->Ende != s->Ende) {
    s->Ende->Nachf = static_cast<TermzelleT *>(pool.Freiliste);
    pool.Freiliste = a->Ende->Nachf;
  }
  if (predA != s) {
    predA->Nachf = static_cast<TermzelleT *>(pool.Freiliste);
    pool.Freiliste = s->Nachf;
  }
  s->Symbol = a->Symbol;
  s->Marke = a->Marke;
  if (a->Ende == a) {
    s->Ende = s;
    s->Nachf = after;
  } else {
    s->Ende = a->Ende;
    s->Nachf = a->Nachf;
    a->Ende->Nachf = after;
  }
  TO_ZelleLoeschen(a);
}

int NF_Normalform2(int useRules, int useEquations, TermzelleT *s, TermzelleT *t) {
  int changed = NF_Normalform(useRules, useEquations, s);
  changed |= NF_Normalform(useRules, useEquations, t);
  for (;;) {
    const SymbolT f = s->Symbol;
    if (f != t->Symbol || f < 0 || f > SO_LetzteFVar || !SO_SymbolInfo[f].Kuerzbar) break;
    TermzelleT *a = nullptr, *b = nullptr, *predA = nullptr, *predB = nullptr;
    int differing = 0;
    TermzelleT *ps = s, *pt = t;
    for (int i = SO_Stelligkeit(f); i > 0; i--) {
      TermzelleT *x = ps->Nachf, *y = pt->Nachf;
      if (!TO_TermeGleich(x, y)) {
        differing++;
        a = x;
        b = y;
        predA = ps;
        predB = pt;
      }
      ps = x->Ende;
      pt = y->Ende;
    }
    if (differing != 1) break;
    nf_AufArgumentReduzieren(s, a, predA);
    nf_AufArgumentReduzieren(t, b, predB);
    // A step of its own in the protocol, or a printed proof would jump from
    // f(.., a, ..) = f(.., b, ..) to a = b unjustified.
    if (BOB_ReduktionenProtokollieren) BOB_KuerzungsSchritt();
    changed = 1;
  }
  return changed;
}

// ---- tests and single applications ----

static int nf_Reduzibel(int useRules, int useEquations, TermzelleT *t, bool root) {
  TermzelleT *from = root ? t : t->Nachf;
  if (!root && t->Ende == t) return 0;
  for (int kind = 0; kind < 2; kind++) {
    if (!(kind == 0 ? useRules : useEquations)) continue;
    for (TermzelleT *c = from;; c = c->Nachf) {
      if (c->Symbol >= 0 && (kind == 0 ? MO_RegelGefunden(c) : MO_GleichungGefunden(c))) return 1;
      if (c == t->Ende) break;
    }
  }
  return 0;
}

int NF_TermReduzibel(int useRules, int useEquations, TermzelleT *t) {
  return nf_Reduzibel(useRules, useEquations, t, true);
}

int NF_EchterTeiltermReduzibel(int useRules, int useEquations, TermzelleT *t) {
  return nf_Reduzibel(useRules, useEquations, t, false);
}

int NF_NormalformstRE(TermpaarT *fact, TermzelleT *t) {
  TermzelleT *pred = nullptr;
  for (TermzelleT *c = t;; pred = c, c = c->Nachf) {
    if (c->Symbol >= 0 && MO_ObjektAnwendbar(fact, c)) {
      if (pred != nullptr)
        pred->Nachf = MO_SigmaRInLZ();
      else
        MO_SigmaRInEZ();
      NF_Normalform(1, 1, t);
      return 1;
    }
    if (c == t->Ende) return 0;
  }
}

int NF_ObjektAnwendbar(TermpaarT *fact, TermzelleT *t, int n) {
  const bool rule = fact->Nummer > 0;
  int left = n;
  for (TermzelleT *c = t;; c = c->Nachf, left--) {
    if (left < fact->laengeLinks && (rule || left < fact->laengeRechts)) return 0;
    if (c->Symbol >= 0 && MO_ObjektAnwendbar(fact, c)) return 1;
    if (c == t->Ende) return 0;
  }
}

int NF_TermpaarAnwendbar(TermzelleT *l, TermzelleT *r, TermzelleT *t) {
  for (TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol >= 0 && MO_TermMatchen(l, r, c)) return 1;
    if (c == t->Ende) return 0;
  }
}

int NF_NormalformOhneWurzel(TermzelleT *t) {
  MO_WurzelAusschliessen(t);
  const int result = NF_Normalform(1, 1, t);
  MO_WurzelFreigeben();
  return result;
}
