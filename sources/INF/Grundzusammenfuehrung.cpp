// Ground joinability by case analysis over the variables of a fact.
//
// Let l = r have the variables x1 .. xn. A ground instance puts ground terms in
// their place, and the ground terms fall into one weak order: some are equal, the
// rest strictly ordered by the ground-total extension of the ordering. The analysis
// builds every such order: the variables are taken one at a time and replaced by a
// fresh constant c(i) = SO_LetzteFVar + i, where c(1) < c(2) < ... < c(d) are the
// constants placed so far. The new one goes strictly below c(1), between two
// neighbours or above c(d) (the constants at or above its place shift up by one), or
// is identified with one of them. In each case both sides are normalised with the
// active facts; the orderings compare fresh constants by number, so equations
// rewrite in the cases where they are oriented. The fact is ground joinable when
// every case ends joined (identical sides, or an instance of an active equation in
// a common context).
//
// A fact must never join its own instances: the forward test runs before the fact
// is indexed, and the backward retest blocks both records of the fact, which the
// matching and the subsumption search then skip.
#include "INF/Grundzusammenfuehrung.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "INF/MatchOperationen.h"
#include "INF/Subsumption.h"
#include "KORBASE/Ausgaben.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"

int GZ_TraceAn = 0;

// The orderings keep counters for five fresh constants (KBO); facts with more
// variables are not analysed.
static constexpr int gz_MaxVariablen = 5;

// The case being normalised, for the trace hooks.
static TermzelleT *gz_Links = nullptr, *gz_Rechts = nullptr;
static int gz_Seite = 0;   // 0 left, 1 right
static int gz_Knoten = 0;  // trace nodes opened in the current case

// ---- trace ----

static inline const char *gz_Art(const TermpaarT *fact) { return fact->Gegenrichtung != nullptr ? "E" : "R"; }
static inline int gz_Nummer(const TermpaarT *fact) {
  return static_cast<int>(fact->Nummer < 0 ? -fact->Nummer : fact->Nummer);
}

void GZ_GuardProtokoll(TermpaarT *fact) {
  if (!GZ_TraceAn) return;
  gz_Knoten++;
  IO_DruckeFlex("{\\Guard}{%%\n\\Node{\\XParent{%s_{%d}}}{%t = %t}", gz_Art(fact), gz_Nummer(fact),
                static_cast<const TermzelleT *>(gz_Links), static_cast<const TermzelleT *>(gz_Rechts));
}

void GZ_RewrProtokoll(TermpaarT *fact, TermzelleT *cell) {
  if (!GZ_TraceAn) return;
  gz_Knoten++;
  const TermzelleT *side = gz_Seite == 0 ? gz_Links : gz_Rechts;
  IO_DruckeFlex("{\\Rewr}{%%\n\\Node{\\Parent{%s_{%d}}\\Pos{%p}}{%t = %t}", gz_Art(fact), gz_Nummer(fact),
                gz_Seite, side, static_cast<const TermzelleT *>(cell),
                static_cast<const TermzelleT *>(gz_Links), static_cast<const TermzelleT *>(gz_Rechts));
}

void GZ_KnotenSchliessen(int n) {
  for (int i = 0; i < n; i++) IO_DruckeFlex("}%%\n");
}

// ---- the case analysis ----

static inline void gz_Freigeben(TermzelleT *s, TermzelleT *t) {
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

// A copy of t with x made c(i) and every symbol at or above c(i) moved up by one
// (shift) or left as it is (identification).
static TermzelleT *gz_Instanz(const TermzelleT *t, SymbolT x, SymbolT ci, bool shift) {
  TermzelleT *copy = TO_TermkopieXX(t);
  for (TermzelleT *c = copy;; c = c->Nachf) {
    if (c->Symbol == x)
      c->Symbol = ci;
    else if (shift && c->Symbol >= ci)
      c->Symbol = static_cast<SymbolT>(c->Symbol + 1);
    if (c == copy->Ende) return copy;
  }
}

static SymbolT gz_ErsteVariable(const TermzelleT *t) {
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < 0) return c->Symbol;
    if (c == t->Ende) return 0;
  }
}

int guteVariable(TermzelleT *s, TermzelleT *t, int depth, TermpaarT *fact, int flags) {
  if (GZ_TraceAn) IO_DruckeFlex("{%t = %t}", static_cast<const TermzelleT *>(s), static_cast<const TermzelleT *>(t));
  bool linkerGuard = flags & GZ_LinkerGuard, rechterGuard = flags & GZ_RechterGuard;
  bool vergleichen = flags & GZ_ErstVergleichen;
  if (vergleichen) {
    switch (ORD_VergleicheTerme(s, t)) {
      case Gleich:
        std::printf("traritrara\n");
        gz_Freigeben(s, t);
        return 1;
      case Groesser:  // only the greater side keeps its guard
        rechterGuard = vergleichen = false;
        break;
      case Kleiner:
        linkerGuard = vergleichen = false;
        break;
      default:
        break;
    }
  }

  gz_Links = s;
  gz_Rechts = t;
  gz_Knoten = 0;
  gz_Seite = 0;
  // A guard survives only while its side stays unchanged.
  if (linkerGuard)
    linkerGuard = !NF_NormalformOhneWurzel(s);
  else
    NF_Normalform(1, 1, s);
  gz_Seite = 1;
  if (rechterGuard)
    rechterGuard = !NF_NormalformOhneWurzel(t);
  else
    NF_Normalform(1, 1, t);

  if (TO_TermeGleich(s, t)) {
    gz_Freigeben(s, t);
    if (GZ_TraceAn) {
      IO_DruckeFlex("{\\Joined}{}%%\n");
      GZ_KnotenSchliessen(gz_Knoten);
    }
    return 1;
  }
  if (TO_TermIstGrund(s) && TO_TermIstGrund(t)) {
    // the first failing case is the witness; a stale one would leak
    if (fact->ZeugeLinks != nullptr) TO_TermLoeschen(fact->ZeugeLinks);
    if (fact->ZeugeRechts != nullptr) TO_TermLoeschen(fact->ZeugeRechts);
    fact->ZeugeLinks = s;
    fact->ZeugeRechts = t;
    if (GZ_TraceAn) {
      IO_DruckeFlex("{\\Failed}{}%%\n");
      GZ_KnotenSchliessen(gz_Knoten);
    }
    return 0;
  }
  if (SS_TermpaarSubsummiertVonGM(s, t)) {
    gz_Freigeben(s, t);
    return 1;
  }

  SymbolT x = gz_ErsteVariable(s);
  if (x == 0) x = gz_ErsteVariable(t);
  if (x == 0) our_error("Problem in guteVariable: keine Variable");
  if (depth >= gz_MaxVariablen) our_error("guteVariable: more fresh constants than the orderings hold");
  const int knoten = gz_Knoten;
  if (GZ_TraceAn) IO_DruckeFlex("{\\Inst}{%%\n");

  const int below = (flags & ~(GZ_LinkerGuard | GZ_RechterGuard | GZ_ErstVergleichen)) |
                    (linkerGuard ? GZ_LinkerGuard : 0) | (rechterGuard ? GZ_RechterGuard : 0) |
                    (vergleichen ? GZ_ErstVergleichen : 0);
  int result = 1;
  for (int i = 1; i <= depth + 1 && result; i++) {
    const SymbolT ci = static_cast<SymbolT>(SO_LetzteFVar + i);
    if (GZ_TraceAn) {
      IO_DruckeFlex("\\Node{\\Subst{%S <- %S", static_cast<int>(x), static_cast<int>(ci));
      for (int j = i; j <= depth; j++)
        IO_DruckeFlex("\\\\ %S <- %S", SO_LetzteFVar + j, SO_LetzteFVar + j + 1);
      IO_DruckeFlex("}}");
    }
    TermzelleT *t1 = gz_Instanz(t, x, ci, true);
    TermzelleT *s1 = gz_Instanz(s, x, ci, true);
    result = guteVariable(s1, t1, depth + 1, fact, below);
  }
  for (int i = 1; i <= depth && result; i++) {
    const SymbolT ci = static_cast<SymbolT>(SO_LetzteFVar + i);
    if (GZ_TraceAn) IO_DruckeFlex("\\Node{\\Subst{%S <- %S}}", static_cast<int>(x), static_cast<int>(ci));
    TermzelleT *t1 = gz_Instanz(t, x, ci, false);
    TermzelleT *s1 = gz_Instanz(s, x, ci, false);
    result = guteVariable(s1, t1, depth, fact, below);
  }
  if (GZ_TraceAn) GZ_KnotenSchliessen(knoten + 1);
  gz_Freigeben(s, t);
  return result;
}

// ---- entries ----

// Number of variables of a fact whose variables are -1, -2, ... by first occurrence.
static int gz_Variablen(const TermpaarT *fact) {
  const SymbolT l = TO_KleinsteVariable(fact->linkeSeite), r = TO_KleinsteVariable(fact->rechteSeite);
  return -(l < r ? l : r);
}

// The status of a fact that is not analysed, or -1 when the analysis is to run.
static int gz_Vorpruefung(const TermpaarT *fact) {
  if (TO_TermIstGrund(fact->linkeSeite) && TO_TermIstGrund(fact->rechteSeite)) return GZ_ZuWenigeVariablen;
  const int n = gz_Variablen(fact);
  if (n <= 1) return GZ_ZuWenigeVariablen;
  if (n > gz_MaxVariablen) return GZ_ZuVieleVariablen;
  return -1;
}

static int gz_Vorwaerts(TermpaarT *fact) {
  const TermzelleT *l = fact->linkeSeite, *r = fact->rechteSeite;
  if (TO_IstACPermutation(l, r) || TO_IstAssoziativitaet(l, r) || TO_IstKommutativitaet(l, r)) {
    fact->GZStatus = GZ_ACGesetz;
    return 0;
  }
  const int status = gz_Vorpruefung(fact);
  if (status >= 0) {
    fact->GZStatus = status;
    return 0;
  }
  const int result = guteVariable(TO_TermkopieXX(l), TO_TermkopieXX(r), 0, fact, 0);
  fact->GZStatus = result ? GZ_Zusammenfuehrbar : GZ_Gescheitert;
  return result;
}

int GZ_GrundzusammenfuehrbarVorwaerts(TermpaarT *fact) {
  if (!PA_doGZFB()) return 0;
  return gz_Vorwaerts(fact);
}

static inline void gz_Blockieren(TermpaarT *fact, int32_t flag) {
  fact->Blockiert = flag;
  if (fact->Gegenrichtung != nullptr) fact->Gegenrichtung->Blockiert = flag;
}

int GZ_GrundzusammenfuehrbarRueckwaerts(TermpaarT *fact, TermpaarT *newFact) {
  if (!PA_doGZFB()) return 0;
  if (fact->GZStatus <= GZ_ZuWenigeVariablen) return 0;
  if (fact->GZStatus == GZ_Gescheitert && fact->ZeugeLinks != nullptr && fact->ZeugeRechts != nullptr) {
    if (!MO_ObjektAnwendbar(newFact, fact->ZeugeLinks) && !MO_ObjektAnwendbar(newFact, fact->ZeugeRechts))
      return 0;
    TO_TermLoeschen(fact->ZeugeLinks);
    TO_TermLoeschen(fact->ZeugeRechts);
    fact->ZeugeLinks = fact->ZeugeRechts = nullptr;
  }
  // Both records: the mirror of an equation sits in the tree on its own.
  gz_Blockieren(fact, 1);
  int result = 0;
  const int status = gz_Vorpruefung(fact);
  if (status >= 0) {
    fact->GZStatus = status;
  } else {
    const int flags = fact->Gegenrichtung != nullptr ? GZ_LinkerGuard | GZ_RechterGuard | GZ_ErstVergleichen
                                                     : GZ_LinkerGuard;
    result = guteVariable(TO_TermkopieXX(fact->linkeSeite), TO_TermkopieXX(fact->rechteSeite), 0, fact, flags);
    fact->GZStatus = result ? GZ_Zusammenfuehrbar : GZ_Gescheitert;
  }
  gz_Blockieren(fact, 0);
  return result;
}

int GZ_TermpaarGrundzusammenfuehrbar(TermzelleT *s, TermzelleT *t) {
  BO_TermpaarNormierenAlsKP(s, t);
  if (!PA_doGZFB()) return 0;
  TermpaarT local{};
  local.linkeSeite = s;
  local.rechteSeite = t;
  local.GZStatus = GZ_Ungetestet;
  const int result = gz_Vorwaerts(&local);
  if (local.ZeugeLinks != nullptr) TO_TermLoeschen(local.ZeugeLinks);
  if (local.ZeugeRechts != nullptr) TO_TermLoeschen(local.ZeugeRechts);
  return result;
}
