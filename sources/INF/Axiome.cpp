#include "INF/Axiome.h"

#include "BASIC/Fehler.h"

void AX_AddAxiom(UTermT, UTermT) { not_yet_implemented("AX_AddAxiom"); }
void AX_AxiomKopieren(uint64_t, UTermT *, UTermT *) { not_yet_implemented("AX_AxiomKopieren"); }
uint64_t AX_AnzahlAxiome() { not_yet_implemented("AX_AnzahlAxiome"); }
void AX_SoftCleanup() { not_yet_implemented("AX_SoftCleanup"); }
void AX_Cleanup() { not_yet_implemented("AX_Cleanup"); }
