// The intake of passive pairs. Every producer (generation, interreduction) hands its
// pairs here; a pair is normalised with the generation switches of "-kg", dropped when
// trivial, AC-redundant or subsumed, and otherwise offered to every registered filler
// neck in registration order. The intake does not know the barrels behind the necks.
#include "INF/Tankstutzen.h"

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/RegelOperationen.h"
#include "INF/Subsumption.h"
#include "INF/Unifikation1.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

static TankstutzenT **ta_Registratur = nullptr;
static uint64_t ta_Anzahl = 0;

// Normalises the pair in place and tells whether a "-kg" filter drops it; counts the drop.
static bool ta_Verworfen(UTermT l, UTermT r) {
  NF_Normalform2(PA_GenR(), PA_GenE(), l, r);
  if (TO_TermeGleich(l, r)) {
    Stat.TATrivial++;
    return true;
  }
  if (PA_GenP() && GZ_ACVerzichtbar(l, r)) {
    Stat.TAACRedundant++;
    return true;
  }
  if (PA_GenS() && SS_TermpaarSubsummiertVonGM(l, r)) {
    Stat.TASubsummiert++;
    return true;
  }
  Stat.TAEingefuegt++;
  return false;
}

void TA_insertCP(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord) {
  Stat.TAGesamt++;
  if (!ta_Verworfen(lhs, rhs))
    for (uint64_t k = 0; k < ta_Anzahl; k++)
      ta_Registratur[k]->insertCP(ta_Registratur[k], lhs, rhs, i, j, posWord);
  TO_TermLoeschen(lhs);
  TO_TermLoeschen(rhs);
}

// The victim's identifier (birthday, clock) is only right directly after the activation
// that advanced the clock: interreduction calls this at that moment.
void TA_IROpferMelden(TermpaarT *fact) {
  UTermT l = TO_TermkopieXX(fact->linkeSeite);
  UTermT r = TO_TermkopieXX(fact->rechteSeite);
  Stat.TAGesamt++;
  Stat.TAOpfer++;
  if (!ta_Verworfen(l, r)) {
    TId victim{l, r, static_cast<uint64_t>(fact->geburtsTag), HK_AbsTime, 0,
               fact->IstGemantelteUngleichung ? 0 : 1};
    for (uint64_t k = 0; k < ta_Anzahl; k++)
      ta_Registratur[k]->insertIROpfer(ta_Registratur[k], &victim);
  }
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// Regenerates a fact's pairs as they were generated: at the clock of its activation.
// Re-entered from a barrel's selection, so it keeps no state of its own.
void TA_Expandiere(uint64_t birthday) {
  const uint64_t saved = HK_AbsTime;
  HK_AbsTime = birthday;
  U1_KPsBildenZuFaktum(RE_getActiveWithBirthday(birthday));
  HK_AbsTime = saved;
}

void TA_TankstutzenAnmelden(TankstutzenT *neck) {
  ta_Registratur = static_cast<TankstutzenT **>(
      our_realloc(ta_Registratur, (ta_Anzahl + 1) * sizeof(TankstutzenT *), "Tankstutzen"));
  ta_Registratur[ta_Anzahl++] = neck;
}

void TA_TankstutzenAbmelden(TankstutzenT *neck) {
  uint64_t k = 0;
  while (k < ta_Anzahl && ta_Registratur[k] != neck) k++;
  if (k == ta_Anzahl) return;
  for (; k + 1 < ta_Anzahl; k++) ta_Registratur[k] = ta_Registratur[k + 1];
  ta_Anzahl--;
  ta_Registratur = static_cast<TankstutzenT **>(
      our_realloc(ta_Registratur, ta_Anzahl * sizeof(TankstutzenT *), "Tankstutzen"));
}

void TA_Aufrauemen() {
  for (uint64_t k = 0; k < ta_Anzahl; k++) ta_Registratur[k]->freigeben(ta_Registratur[k]);
  our_dealloc(ta_Registratur);
  ta_Registratur = nullptr;
  ta_Anzahl = 0;
}
