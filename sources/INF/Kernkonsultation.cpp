// The stages themselves are not built yet; without "-kern" none is ever due.
#include "INF/Kernkonsultation.h"

#include "BASIC/Fehler.h"
#include "RUN/Parameter.h"

int KO_KonsultationErforderlich = 0;
int KO_Stufe = 0;

void KO_InitAposteriori() {
  KO_KonsultationErforderlich = PA_KernAn();
  KO_Stufe = 0;
  if (!PA_KernAn()) return;
  not_yet_implemented("KO_InitAposteriori");
}

void KO_Konsultieren() {
  if (!KO_KonsultationErforderlich) return;
  not_yet_implemented("KO_Konsultieren");
}

int KO_Mehrstufig = 0;
UTermT KO_Kern = nullptr;
UTermT KO_Fixpunktkombinator = nullptr;
