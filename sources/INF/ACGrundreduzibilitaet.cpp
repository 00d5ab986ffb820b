// AC redundancy tests.
//
// A critical pair whose sides are equal modulo the associativity and commutativity of
// the symbols marked AC is redundant, unless it is itself an AC law of its root symbol
// (associativity, commutativity, or f(x,f(y,z)) equated with another arrangement of x,
// y, z); those laws must stay, since everything else is judged modulo them. With
// "-permsubAC" / "-permsubACI" a second test normalises both sides with private copies
// of the AC laws under the ground-total ordering, and both are timed and compared.
//
// A fact is AC ground reducible when each of its ground instances is reducible by the
// laws of an ACC-active symbol f (A, C and C' recorded): an instance is irreducible at a
// cell f(r, s) exactly when s' >= r, with s' the first argument of s if s has f on top,
// else s itself (under a ground-total ordering commutativity rewrites f(r,s) when r > s,
// and C' rewrites f(r,f(s',z)) when r > s'). So the fact is ground reducible when the
// conjunction of all s' >= r is unsatisfiable; strong consistency asks the same of the
// strict s' > r, leaving out the cells where r and s' are identical.
#include "INF/ACGrundreduzibilitaet.h"

#include <cstdio>
#include <ctime>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "BASIC/Fehler.h"
#include "INF/ACErkennung.h"
#include "INF/Constraints.h"
#include "INF/PreSolver.h"
#include "INF/RegelOperationen.h"
#include "INF/SuffSolver3.h"
#include "KORBASE/Ausgaben.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"

// Copy of "-acg" taken when the detector finds an ACC-active symbol; kept across runs.
static int ac_DoItReally = 0;

// Private copies of the AC laws of the ACC-active symbols, for the rewriting test.
static DSBaumT gz_ACCRegelbaum;
static DSBaumT gz_ACCGleichungsbaum;
static int gz_BaeumeAufgesetzt = 0;
static int gz_ACC = 0;

int AC_lohntSich() {
  ac_DoItReally = PA_doACG();
  return ac_DoItReally;
}

TermpaarT *GZ_PrivateFaktumKopie(const TermpaarT *fact) {
  TermpaarT *copy = TP_TermpaarHolen();
  *copy = *fact;
  copy->Blatt = nullptr;
  copy->Gegenrichtung = nullptr;
  copy->Vorg = copy->Nachf = nullptr;
  copy->linkeSeite = TO_FrischzellenTermkopie(fact->linkeSeite);
  copy->rechteSeite = TO_FrischzellenTermkopie(fact->rechteSeite);
  return copy;
}

static void gz_BaeumeAufsetzen() {
  if (gz_BaeumeAufgesetzt) return;
  BO_BaumInitialisieren(&gz_ACCRegelbaum);
  BO_BaumInitialisieren(&gz_ACCGleichungsbaum);
  gz_BaeumeAufgesetzt = 1;
}

static void gz_Einfuegen(DSBaumT *tree, const TermpaarT *fact) {
  if (fact == nullptr) our_error("GZ: AC law announced but not recorded");
  TermpaarT *copy = GZ_PrivateFaktumKopie(fact);
  BO_TermpaarEinfuegen(tree, copy, copy->tiefeLinks);
}

void GZ_ACC_vorhanden(SymbolT f) {
  if (!PA_PermsubAC() && !PA_PermsubACI()) return;
  gz_BaeumeAufsetzen();
  gz_Einfuegen(&gz_ACCRegelbaum, MM_ARegel(f));
  gz_Einfuegen(&gz_ACCGleichungsbaum, MM_CGleichung(f));
  gz_Einfuegen(&gz_ACCGleichungsbaum, MM_C_Gleichung(f));
  IO_DruckeFlex("### ACC aktiviert fuer %S\n", static_cast<int>(f));
  gz_ACC = 1;
}

void GZ_ACCII_vorhanden(SymbolT f) {
  if (!PA_PermsubACI()) return;
  gz_BaeumeAufsetzen();
  gz_Einfuegen(&gz_ACCRegelbaum, MM_IRegel(f));
  gz_Einfuegen(&gz_ACCGleichungsbaum, MM_I_Regel(f));
  IO_DruckeFlex("### ACCII aktiviert fuer %S\n", static_cast<int>(f));
}

static void gz_BaumLeeren(DSBaumT *tree) {
  while (TermpaarT *pair = BK_ErstesTermpaar(tree)) {
    BO_TermpaarEntfernen(tree, pair);
    TO_FrischzellenTermpaarLoeschen(pair->linkeSeite, pair->rechteSeite);
    TP_TermpaarZurueckgeben(pair);
  }
}

// Between strategy runs, before the pools are emptied; the trees stay set up.
void GZ_SoftCleanup() {
  if (gz_BaeumeAufgesetzt) {
    gz_BaumLeeren(&gz_ACCRegelbaum);
    gz_BaumLeeren(&gz_ACCGleichungsbaum);
  }
  gz_ACC = 0;
}

void GZ_SoftCleanup2() { GZ_SoftCleanup(); }

void AC_Zuruecksetzen() {
  if (gz_BaeumeAufgesetzt) {
    BO_BaumVergessen(&gz_ACCRegelbaum);
    BO_BaumVergessen(&gz_ACCGleichungsbaum);
  }
  gz_BaeumeAufgesetzt = 0;
  gz_ACC = 0;
  ac_DoItReally = 0;
}

static long long gz_Zeitstempel() {
#if defined(__x86_64__) || defined(__i386__)
  return static_cast<long long>(__rdtsc());
#else
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
#endif
}

// Normal forms of copies under the private AC laws and the ground-total ordering; the
// active trees and the ordering are restored exactly.
static int gz_NeuerTest(UTermT s, UTermT t) {
  if (!gz_ACC) return 0;
  TermzelleT *s1 = TO_TermkopieXX(s), *t1 = TO_TermkopieXX(t);
  const DSBaumT rules = RE_Regelbaum, equations = RE_Gleichungsbaum;
  RE_Regelbaum = gz_ACCRegelbaum;
  RE_Gleichungsbaum = gz_ACCGleichungsbaum;
  ORD_aufZwangsGrundUmstellen();
  NF_Normalform(1, 1, s1);
  NF_Normalform(1, 1, t1);
  ORD_vonZwangsGrundZurueckstellen();
  gz_ACCRegelbaum = RE_Regelbaum;
  gz_ACCGleichungsbaum = RE_Gleichungsbaum;
  RE_Regelbaum = rules;
  RE_Gleichungsbaum = equations;
  const int equal = TO_TermeGleich(s1, t1);
  TO_TermLoeschen(s1);
  TO_TermLoeschen(t1);
  return equal;
}

// Both tests, timed; 1 if either finds the sides equal.
static int gz_ACTestsVergleichen(UTermT s, UTermT t) {
  const long long t0 = gz_Zeitstempel();
  const int alt = TO_ACGleich(s, t);
  const long long t1 = gz_Zeitstempel();
  const int neu = gz_NeuerTest(s, t);
  const long long t2 = gz_Zeitstempel();
  std::fflush(stdout);
  std::printf("==> %lld %lld    %d %d\n", t1 - t0, t2 - t1, alt, neu);
  if (!alt && neu)
    IO_DruckeFlex("#### AC-Tests differ: old: %b, new: %b, input: %t = %t\n", alt, neu, s, t);
  else if (alt && !neu)
    IO_DruckeFlex("# AC-Tests differ: old: %b, new: %b, input: %t = %t\n", alt, neu, s, t);
  return alt || neu;
}

int GZ_ACVerzichtbar(UTermT s, UTermT t) {
  if (PA_PermsubAC() || PA_PermsubACI()) {
    if (!gz_ACTestsVergleichen(s, t)) return 0;
  } else if (!TO_ACGleich(s, t)) {
    return 0;
  }
  // Equal modulo AC. Below a symbol that is not AC that is redundancy enough; at an AC
  // root the pair may be one of the AC laws themselves, which must stay.
  if (!SO_IstACSymbol(TO_TopSymbol(s))) return 1;
  BO_TermpaarNormierenAlsKP(s, t);
  if (TO_IstAssoziativitaet(s, t) || TO_IstKommutativitaet(s, t) || TO_IstACPermutation(s, t))
    return 0;
  return 1;
}

// ---- the fact tests ----

static TermzelleT *ac_ZweitesArgument(TermzelleT *c) { return c->Nachf->Ende->Nachf; }

// The constraints of one side, in front of list; they share the side's subterms.
static EConsT *ac_ConstraintsSammeln(TermzelleT *t, int strict, EConsT *list) {
  for (TermzelleT *c = t;; c = c->Nachf) {
    const SymbolT f = c->Symbol;
    if (f >= 0 && f <= SO_LetzteFVar && SO_Stelligkeit(f) == 2 && MM_ACC_aktiviert(f)) {
      TermzelleT *r = c->Nachf;
      TermzelleT *s = ac_ZweitesArgument(c);
      TermzelleT *s1 = s->Symbol == f ? s->Nachf : s;
      if (!strict)
        list = CO_newEcons(s1, r, list, CO_Ge);
      else if (!TO_TermeGleich(r, s1))
        list = CO_newEcons(s1, r, list, CO_Gt);
    }
    if (c == t->Ende) return list;
  }
}

// 1 if no ground instance satisfies the conjunction; the list's cells are returned.
static int ac_Unerfuellbar(EConsT *list) {
  int decided = 1;
  int satisfiable;
  if (EConsT *rest = PS_PreSolve(list, &decided)) {
    satisfiable = Suff_satisfiable3(rest);
    CO_deleteEConsList(rest, nullptr);
  } else {
    satisfiable = decided;
  }
  CO_deleteEConsList(list, nullptr);
  return !satisfiable;
}

// "No instance has s' >= r" means "every instance has r > s'" only where the ordering
// is total on ground terms; under a partial precedence (or an ordering that orients
// nothing) an instance with r and s' unrelated is irreducible, and the tests must not
// call the fact redundant.
static int ac_GrundTotal() {
  return (ORD_OrdIstLPO || ORD_OrdIstKBO || ORD_OrdIstcLPO()) && PR_PraezedenzTotal;
}

static int ac_Test(TermzelleT *l, TermzelleT *r, int strict, int rightToo) {
  if (!ac_DoItReally || !ac_GrundTotal()) return 0;
  EConsT *list = ac_ConstraintsSammeln(l, strict, nullptr);
  if (rightToo) list = ac_ConstraintsSammeln(r, strict, list);
  if (list == nullptr) return 0;
  return ac_Unerfuellbar(list);
}

int AC_TermeGrundreduzibel(TermzelleT *l, TermzelleT *r) {
  return ac_Test(l, r, 0, PA_acgRechts());
}

int AC_TermeStrengKonsistent(TermzelleT *l, TermzelleT *r) {
  return ac_Test(l, r, 1, PA_skRechts());
}

int AC_FaktumGrundreduzibel(TermpaarT *fact) {
  return AC_TermeGrundreduzibel(fact->linkeSeite, fact->rechteSeite);
}

int AC_FaktumStrengKonsistent(TermpaarT *fact) {
  return AC_TermeStrengKonsistent(fact->linkeSeite, fact->rechteSeite);
}

int AC_Reduzibel(UTermT t) {
  if (!ac_DoItReally) return 0;
  for (TermzelleT *c = t;; c = c->Nachf) {
    const SymbolT f = c->Symbol;
    if (f >= 0 && f <= SO_LetzteFVar && SO_Stelligkeit(f) == 2 && MM_ACC_aktiviert(f)) {
      TermzelleT *r = c->Nachf;
      if (r->Symbol == f) return 1;  // associativity applies
      TermzelleT *s = ac_ZweitesArgument(c);
      TermzelleT *s1 = s->Symbol == f ? s->Nachf : s;
      if (ORD_TermGroesserRed(r, s1)) return 1;
    }
    if (c == t->Ende) return 0;
  }
}
