// The completion loop.
#pragma once

#include "KORBASE/TermOperationen.h"

struct StrategieT;

extern int HK_fair;  // 0 once a criterion dropped pairs that completeness needs

// 0 aborted (failing completion), 1 nothing left, 2 goals done, 3 turn over, 4 the other
// process succeeded.
int HK_Vervollstaendigung(StrategieT *strategy);
void HK_GleichungenUndZieleHolen();
int HK_ZieleAufZusammenfuehrbarkeitTesten();
// Orientation of a selected, normalised pair as VergleichT.
int HK_VariantentestUndVergleich(UTermT s, UTermT t);
int HK_TestStrategieWechsel();
