#include "INF/Hauptkomponente.h"

#include "ANA/YFiles.h"

#include "BASIC/Fehler.h"

int HK_fair = 0;

int HK_Vervollstaendigung(StrategieT *) { not_yet_implemented("HK_Vervollstaendigung"); }
void HK_GleichungenUndZieleHolen() { not_yet_implemented("HK_GleichungenUndZieleHolen"); }
int HK_ZieleAufZusammenfuehrbarkeitTesten() { not_yet_implemented("HK_ZieleAufZusammenfuehrbarkeitTesten"); }

int HK_VariantentestUndVergleich(UTermT, UTermT) { not_yet_implemented("HK_VariantentestUndVergleich"); }
int HK_TestStrategieWechsel() { not_yet_implemented("HK_TestStrategieWechsel"); }
