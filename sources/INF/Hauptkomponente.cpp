// The main loop of unfailing completion: one selected pair per step becomes an active
// fact, proves goals, simplifies the older facts and adds its critical pairs.
//
// In a forked pair each process runs this loop on its own data; the switch test
// hands the turn over at the end of every slice.
#include "INF/Hauptkomponente.h"

#include <cmath>

#include "ANA/PhilMarlow.h"
#include "ANA/YFiles.h"
#include "BASIC/Aufwaertsrufe.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/BeweisObjekt.h"
#include "INF/Interreduktion.h"
#include "INF/KPVerwaltung.h"
#include "INF/Kernkonsultation.h"
#include "INF/Lemmata.h"
#include "INF/RegelOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "ORD/Ordnungen.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

int HK_fair = 0;
uint64_t HK_SelectZaehler = 0;
static int hk_Wechsle = 0;
static StrategieT *hk_Strategie = nullptr;
static uint64_t hk_SleepTime = 0;  // survives runs: only grows

enum { HK_MODUS_PROOF = 3 };

void HK_Zuruecksetzen() {
  HK_fair = 0;
  HK_SelectZaehler = 0;
  hk_Wechsle = 0;
  hk_Strategie = nullptr;
  hk_SleepTime = 0;
}

// Both sides go back to "Termzellen" in one splice: l's last cell to r, r's last cell
// to the old head.
static void hk_TermpaarLoeschen(TermzelleT *l, TermzelleT *r) {
  l->Ende->Nachf = r;
  r->Ende->Nachf = static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste);
  TO_FreispeicherManager.Freiliste = l;
}

// A living fact with a variable on one side only: ordered rewriting reaches its ground
// instances only through the instance term, which matching uses only while the ordering
// is marked total.
static bool hk_EinseitigeVariablen() {
  for (TermpaarT *p = RE_ErstesFaktum(); p != nullptr; p = RE_NaechstesFaktum()) {
    if (!p->lebendig) continue;
    if (p->Instanzterm != nullptr) return true;
    if (p->Gegenrichtung != nullptr && p->Gegenrichtung->Instanzterm != nullptr) return true;
  }
  return false;
}

// Running out of pairs decides the goals only if the system left is convergent. Under a
// path ordering, KBO or the constraint ordering over a total precedence it is ground
// convergent, equations included, as long as matching reaches the ground instances of
// one-sided variables. Under a partial precedence that holds only when no equation is
// left (and ground joinability, which reasons over ground instances, deleted no pair).
// The combinator and empty orderings are no reduction orderings and decide nothing.
static bool hk_SystemKonvergent() {
  if (!ORD_IstReduktionsordnung()) return false;
  if (!PR_PraezedenzTotal) return RE_Gleichungsbaum.Wurzel == nullptr && !PA_doGZFB();
  return ORD_OrdnungTotal || !hk_EinseitigeVariablen();
}

static bool hk_ErsterLaufOderVater() {
  return (KV_AnlaufNr == 1 && !COM_forked) || (COM_forked && COM_Vadder);
}

int HK_Vervollstaendigung(StrategieT *strategy) {
  const bool proof = PA_ExtModus() == HK_MODUS_PROOF;
  HK_fair = 1;
  PA_PrintParas();
  if (hk_ErsterLaufOderVater()) IO_DruckeUeberschrift(proof ? "COMPLETION - PROOF" : "COMPLETION");
  hk_Strategie = strategy;
  HK_SelectZaehler = 0;
  hk_Wechsle = 0;

  SelektierterKPT selected;
  while (LE_getLemma(&selected) || KPV_Select(&selected)) {
    if (selected.Richtung == 3 && PA_FailingCompletion()) {
      IO_DruckeFlex("Completion aborted since critical pair can't be oriented:\n %t <<##>> %t\n",
                    selected.lhs, selected.rhs);
      hk_TermpaarLoeschen(selected.lhs, selected.rhs);
      return 0;
    }
    SUE_selectedCPRE(&selected);
    HK_AbsTime += 1;  // the birthday of the new fact
    TermpaarT *fact = RE_ErzeugtesFaktum(selected);
    RE_FaktumEinfuegen(fact);
    BOB_BeweisFuerAktivum(fact);
    MM_untersuchen(fact);
    // Goals first: a fact that proves the last goal never interreduces.
    if (proof && Z_ZieleErledigtMitNeuemFaktum(fact)) return COM_getState() != 0 ? 4 : 2;
    IR_NeueInterreduktion(fact);
    KPV_insertASet(static_cast<uint64_t>(fact->geburtsTag));
    const unsigned interval = PA_StatistikIntervall();
    if (interval != 0 && HK_AbsTime % interval == 0) ST_SignalUsrStatistik("###");
    KO_Konsultieren();
  }
  if (COM_getState() != 0) return 4;
  if (!hk_SystemKonvergent()) HK_fair = 0;
  return hk_Wechsle ? 3 : 1;
}

void HK_GleichungenUndZieleHolen() {
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
    SI_Pruefpunkt();  // a big specification takes a while
    TermzelleT *r = TO_TermkopieXX(PM_Rechts(c));
    TermzelleT *l = TO_TermkopieXX(PM_Links(c));
    KPV_Axiom(l, r);
  }
  Z_ZieleAusSpezifikationHolen();
}

int HK_ZieleAufZusammenfuehrbarkeitTesten() {
  if (Z_ZielmengeLeer()) return 1;
  IO_DruckeUeberschrift("Treatment of Goals");
  return Z_FinalerZielDurchlauf();
}

int HK_VariantentestUndVergleich(UTermT s, UTermT t) {
  if (PA_GolemAn() && (Z_IstSkolemvarianteZuUngleichung(s, t) || Z_IstGrundungleichung(s, t))) {
    HK_fair = HK_fair && TO_TermeGleich(s, t);
    return 2;  // dropped as trivial
  }
  return ORD_VergleicheTerme(s, t);
}

unsigned HK_Zeitscheibe(uint64_t t, uint64_t turnTime, int parent) {
  const double o =
      1.0 / (19.0 * std::exp(-2.5 * static_cast<double>(t) / static_cast<double>(turnTime)) + 1.0);
  const double share = parent ? o : 1.0 - o;
  if (share < 0.005) return 1;
  if (share > 0.995) return 199;
  return static_cast<unsigned>(share * 200.0 + 0.5);
}

int HK_TestStrategieWechsel() {
  HK_SelectZaehler += 1;
  if (!COM_forked) {
    hk_Wechsle = hk_Strategie != nullptr && HK_SelectZaehler == hk_Strategie->Wechselzeit;
    return hk_Wechsle;
  }
  if (HK_SelectZaehler < hk_SleepTime) return hk_Wechsle;
  COM_wakeOther();
  COM_sleep();
  hk_SleepTime += HK_Zeitscheibe(COM_GlobalTime(), HK_TurnTime, COM_Vadder) + 1;
  if (COM_getState() != 0) {
    hk_Wechsle = 1;
    return 1;
  }
  return hk_Wechsle;
}
