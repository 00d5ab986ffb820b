// The staged kernel consultation of "-kern": completion turned upside down to find a
// fixpoint combinator. For a hypothesis  apply(x, s(x)) = apply(s(x), apply(x, s(x)))
// with a fresh unary Skolem symbol s (the multi-stage pattern) the stages are
//
//   1  ordering col4; the goal becomes  x1 = apply(const1, x1)
//   2  kill the wrapped inequations; axioms  eq(s(x1), apply(x1, s(x1))) = true  and the
//      kernel found by the critical-pair criterion, as an inequation
//   3  kill everything; ordering col3; the equations again, const2 = the fixpoint
//      combinator, and the goal  apply(const2, const1) = apply(const1, apply(const2, const1))
//      by multiple normal forms
//   4  kill everything; ordering col4; const2 as a fixpoint combinator and the user's
//      hypothesis as the goal again
//
// The user's goal lives in PM_Ziele, which outlives the strategy runs. Its sides are
// kept here from the first replacement on and put back at the start of every run, so
// a run that ends before stage 4 cannot hand the replacement to the next run as if it
// were the user's goal. The replacement is made of allocated cells, like the analysed
// goals, since the pools are emptied between runs.
#include "INF/Kernkonsultation.h"

#include "ANA/PhilMarlow.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/Heuristiken.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Axiome.h"
#include "INF/KPVerwaltung.h"
#include "INF/RegelOperationen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "MNF/MNFZiele.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecZugriff.h"
#include "RUN/Statistiken.h"

int KO_KonsultationErforderlich = 0;
int KO_Stufe = 0;
int KO_Mehrstufig = 0;
SymbolT Skolemfunktion = -1;
UTermT KO_Kern = nullptr;
UTermT KO_Fixpunktkombinator = nullptr;
int ko_mnf_pq_art = 0;

// The user's sides of the first goal while a replacement stands in PM_Ziele.
static struct {
  TermzelleT *links, *rechts;
} InitialesZiel = {nullptr, nullptr};

// ---- the first goal of PM_Ziele ----

static ConszelleT *ko_ErstesZielpaar() {
  if (PM_Ziele == nullptr) our_error("Option -kern requires exactly one hypothesis.");
  return static_cast<ConszelleT *>(PM_Ziele->car);
}

// A copy in allocated cells, freed with TO_TermLoeschenM like the analysed goals.
static TermzelleT *ko_KopieMitMalloc(const TermzelleT *t) {
  const int n = TO_Termlaenge(t);
  TermzelleT **cells = static_cast<TermzelleT **>(our_alloc(static_cast<size_t>(n) * sizeof(TermzelleT *)));
  const TermzelleT *c = t;
  for (int i = 0; i < n; i++, c = c->Nachf) {
    cells[i] = static_cast<TermzelleT *>(our_alloc(sizeof(TermzelleT)));
    *cells[i] = *c;
  }
  c = t;
  for (int i = 0; i < n; i++, c = c->Nachf) {
    cells[i]->Nachf = i + 1 < n ? cells[i + 1] : nullptr;
    cells[i]->Ende = cells[i + TO_StelleVonTeilterm(c->Ende, c)];
  }
  TermzelleT *copy = cells[0];
  our_dealloc(cells);
  return copy;
}

static void ko_ZielSeitenSetzen(TermzelleT *l, TermzelleT *r) {
  ConszelleT *pair = ko_ErstesZielpaar();
  pair->car = l;
  pair->cdr = reinterpret_cast<ConszelleT *>(r);
}

// Puts the user's sides back and frees the replacement.
static void ko_InitialesZielZurueck() {
  if (InitialesZiel.links == nullptr) return;
  ConszelleT *pair = ko_ErstesZielpaar();
  TO_TermLoeschenM(static_cast<TermzelleT *>(pair->car));
  TO_TermLoeschenM(reinterpret_cast<TermzelleT *>(pair->cdr));
  ko_ZielSeitenSetzen(InitialesZiel.links, InitialesZiel.rechts);
  InitialesZiel.links = InitialesZiel.rechts = nullptr;
}

void KO_Zuruecksetzen() {
  if (InitialesZiel.links != nullptr) TO_TermLoeschenM(InitialesZiel.links);
  if (InitialesZiel.rechts != nullptr) TO_TermLoeschenM(InitialesZiel.rechts);
  InitialesZiel.links = InitialesZiel.rechts = nullptr;
  KO_KonsultationErforderlich = KO_Stufe = KO_Mehrstufig = 0;
  Skolemfunktion = -1;
  KO_Kern = KO_Fixpunktkombinator = nullptr;  // their cells go with the pools
  ko_mnf_pq_art = 0;
}

// ---- set-up ----

// One side apply(x1, s(x1)), the other apply(s(x1), apply(x1, s(x1))).
static int ko_SkolemMuster(const TermzelleT *kurz, const TermzelleT *lang, SymbolT s) {
  const SymbolT a = TO_ApplyOperator;
  return TO_TermEntspricht(kurz, 4, a, -1, s, -1) && TO_TermEntspricht(lang, 7, a, s, -1, a, -1, s, -1);
}

static void ko_EineHypothese() {
  SpecListT *conclusions = get_conclusions();
  if (conclusions == nullptr || eq_rest(conclusions) != nullptr)
    our_error("Option -kern requires exactly one hypothesis.");
}

void KO_KernPruefen() {
  if (!PA_KernAn()) return;
  TO_KombinatorapparatPruefen();
  ko_EineHypothese();
}

void KO_InitAposteriori() {
  // Whatever the last run left in place of the user's goal goes first: this run may
  // have another strategy, and stage 1 must save the user's sides, not a replacement.
  ko_InitialesZielZurueck();
  KO_KonsultationErforderlich = PA_KernAn();
  KO_Fixpunktkombinator = KO_Kern = nullptr;
  KO_Stufe = 0;
  KO_Mehrstufig = 0;
  Skolemfunktion = -1;
  if (!PA_KernAn()) return;
  TO_KombinatorapparatAktivieren();
  ko_EineHypothese();
  SpecListT *conclusions = get_conclusions();
  TermzelleT *l, *r;
  TO_PlattklopfenLRMitMalloc(eq_first_lhs(conclusions), eq_first_rhs(conclusions), &l, &r);
  for (SymbolT s = 0; s <= SO_GroesstesSpezSymb; s++) {
    if (s > SO_LetzteFVar || SO_SymbolInfo[s].InGleichungen || SO_Stelligkeit(s) != 1) continue;
    if (ko_SkolemMuster(l, r, s) || ko_SkolemMuster(r, l, s)) {
      Skolemfunktion = s;
      KO_Mehrstufig = 1;
      break;
    }
  }
  TO_TermLoeschenM(l);
  TO_TermLoeschenM(r);
  KPV_CGHeuristikUmstellen(KO_Mehrstufig ? CH_Unifikationsmass : CH_AddWeight);
  KO_Konsultieren();
}

// ---- the stages ----

// Only living facts die: a fact killed earlier keeps its death time, which the proof
// replay reads.
static void ko_FaktToeten(TermpaarT *fact) {
  if (TP_LebtZumZeitpunkt(fact, static_cast<int64_t>(HK_AbsTime))) RE_FaktumToeten(fact);
}

static void ko_AlleFaktenToeten(bool nurUngleichungen) {
  for (TermpaarT *p = RE_ErstesFaktum(); p != nullptr; p = RE_NaechstesFaktum())
    if (!nurUngleichungen || p->IstGemantelteUngleichung) ko_FaktToeten(p);
}

static UTermT ko_Variable(SymbolT v) { return TO_NullstelligerTerm(v); }

static void ko_Stufe1() {
  ORD_OrdnungUmstellen(ordering_col4);
  if (!KO_Mehrstufig) return;
  ConszelleT *pair = ko_ErstesZielpaar();
  InitialesZiel.links = static_cast<TermzelleT *>(pair->car);
  InitialesZiel.rechts = reinterpret_cast<TermzelleT *>(pair->cdr);
  TermzelleT *x1 = ko_Variable(-1);
  TermzelleT *rechts = TO_(TO_ApplyOperator, SO_const1, -1);
  ko_ZielSeitenSetzen(ko_KopieMitMalloc(x1), ko_KopieMitMalloc(rechts));
  TO_TermLoeschen(x1);
  TO_TermLoeschen(rechts);
}

static void ko_Stufe2() {
  if (KO_Kern == nullptr || Skolemfunktion < 0)
    our_assertion_failed("kernel consultation: stage 2 without a kernel or a Skolem function");
  KPV_PassiveFaktenWegwerfen();
  ko_AlleFaktenToeten(true);
  const SymbolT s = Skolemfunktion;
  KPV_Axiom(TO_(SO_EQ, s, -1, TO_ApplyOperator, -1, s, -1), TO_NullstelligerTerm(SO_TRUE));
  SymbolT kleinstes = 0;
  for (const TermzelleT *c = KO_Kern;; c = c->Nachf) {
    if (c->Symbol < kleinstes) kleinstes = c->Symbol;
    if (c == KO_Kern->Ende) break;
  }
  const SymbolT v = static_cast<SymbolT>(kleinstes - 1);
  BO_VariablenbaenkeAnpassen(v);
  // The kernel term itself changes: the criterion of the next stage reads it.
  for (TermzelleT *c = KO_Kern;; c = c->Nachf) {
    if (c->Symbol == SO_const1) c->Symbol = v;
    if (c == KO_Kern->Ende) break;
  }
  UTermT l = ko_Variable(v), r = TO_TermkopieXX(KO_Kern);
  Z_UngleichungEinmanteln(&l, &r);
  KPV_Axiom(l, r);
}

static void ko_Stufe3() {
  KPV_PassiveFaktenWegwerfen();
  ko_AlleFaktenToeten(false);
  ORD_OrdnungUmstellen(ordering_col3);
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr)
    KPV_Axiom(TO_TermkopieXX(PM_Links(c)), TO_TermkopieXX(PM_Rechts(c)));
  if (KO_Fixpunktkombinator == nullptr)
    our_assertion_failed("kernel consultation: stage 3 without a fixpoint combinator");
  KPV_Axiom(TO_NullstelligerTerm(SO_const2), TO_TermkopieXX(KO_Fixpunktkombinator));
  AX_LetztesAxiomKennzeichnen(AX_Definition, 0);
  ko_mnf_pq_art = PA_Paras.PQ_Art;
  PA_Paras.PQ_Art = 2;
  MNFZ_InitAposteriori();
  const SymbolT a = TO_ApplyOperator, c1 = SO_const1, c2 = SO_const2;
  Z_EinZielEinfuegen(TO_(a, c2, c1), TO_(a, c1, a, c2, c1), 3, Z_MNF);
}

static void ko_Stufe4() {
  if (InitialesZiel.links == nullptr)
    our_assertion_failed("kernel consultation: stage 4 without the replaced goal");
  KPV_PassiveFaktenWegwerfen();
  ko_AlleFaktenToeten(false);
  ORD_OrdnungUmstellen(ordering_col4);
  const SymbolT a = TO_ApplyOperator, c2 = SO_const2;
  // Goal 3 proved apply(const2, const1) = apply(const1, apply(const2, const1)); const1
  // occurs in no axiom, so the equation holds for every x1.
  KPV_Axiom(TO_(a, c2, -1), TO_(a, -1, a, c2, -1));
  AX_LetztesAxiomKennzeichnen(AX_Verallgemeinerung, 3);
  PA_Paras.PQ_Art = ko_mnf_pq_art;
  Z_EinZielEinfuegen(TO_TermkopieXX(InitialesZiel.links), TO_TermkopieXX(InitialesZiel.rechts), 4,
                     Z_Existenzziel);
  ko_InitialesZielZurueck();
  KPV_Axiom(TO_(SO_EQ, -1, -1), TO_NullstelligerTerm(SO_TRUE));
  Stat.BewieseneZiele = ~uint64_t{0};
  PA_Paras.GolemAn = 0;
}

void KO_Konsultieren() {
  if (!KO_KonsultationErforderlich) return;
  KO_KonsultationErforderlich = 0;
  switch (++KO_Stufe) {
    case 1: ko_Stufe1(); break;
    case 2: ko_Stufe2(); break;
    case 3: ko_Stufe3(); break;
    case 4: ko_Stufe4(); break;
    default: break;
  }
}
