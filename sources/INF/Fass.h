// Barrels: bounded stores of classified pair identifiers that regenerate what they had
// to drop.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"

struct FassT;
struct TankstutzenT;
struct ZapfhahnT;

// kind 0 critical pairs, 1 critical goals.
FassT *FA_mkFass(int kind, KlassifikationsFktT classify);
TankstutzenT *FA_mkTankstutzen(FassT *barrel);
ZapfhahnT *FA_mkZapfhahn(FassT *barrel);
void FA_changeClass(FassT *barrel, KlassifikationsFktT classify);
void FA_TankstutzenFreigeben(TankstutzenT *neck);
void FA_ZapfhahnFreigeben(ZapfhahnT *tap);
