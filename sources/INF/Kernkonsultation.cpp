#include "INF/Kernkonsultation.h"

#include "BASIC/Fehler.h"

void KO_InitAposteriori() { not_yet_implemented("KO_InitAposteriori"); }

int KO_Stufe = 0;
int KO_KonsultationErforderlich = 0;
int KO_Mehrstufig = 0;
UTermT KO_Kern = nullptr;
UTermT KO_Fixpunktkombinator = nullptr;
