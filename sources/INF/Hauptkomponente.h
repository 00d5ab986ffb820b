// The completion loop.
#pragma once

struct StrategieT;

extern int HK_fair;  // 0 once a criterion dropped pairs that completeness needs

int HK_Vervollstaendigung(StrategieT *strategy);
void HK_GleichungenUndZieleHolen();
void HK_ZieleAufZusammenfuehrbarkeitTesten();
