#include "INF/Tankstutzen.h"

#include "BASIC/Fehler.h"

void TA_insertCP(UTermT, UTermT, uint64_t, uint64_t, uint64_t) { not_yet_implemented("TA_insertCP"); }
void TA_IROpferMelden(TermpaarT *) { not_yet_implemented("TA_IROpferMelden"); }
void TA_Expandiere(uint64_t) { not_yet_implemented("TA_Expandiere"); }
void TA_TankstutzenAnmelden(TankstutzenT *) { not_yet_implemented("TA_TankstutzenAnmelden"); }
void TA_TankstutzenAbmelden(TankstutzenT *) { not_yet_implemented("TA_TankstutzenAbmelden"); }
void TA_Aufrauemen() { not_yet_implemented("TA_Aufrauemen"); }
