#include "INF/Fass.h"

#include "BASIC/Fehler.h"

FassT * FA_mkFass(int, KlassifikationsFktT) { not_yet_implemented("FA_mkFass"); }
TankstutzenT * FA_mkTankstutzen(FassT *) { not_yet_implemented("FA_mkTankstutzen"); }
ZapfhahnT * FA_mkZapfhahn(FassT *) { not_yet_implemented("FA_mkZapfhahn"); }
void FA_changeClass(FassT *, KlassifikationsFktT) { not_yet_implemented("FA_changeClass"); }
void FA_TankstutzenFreigeben(TankstutzenT *) { not_yet_implemented("FA_TankstutzenFreigeben"); }
void FA_ZapfhahnFreigeben(ZapfhahnT *) { not_yet_implemented("FA_ZapfhahnFreigeben"); }
