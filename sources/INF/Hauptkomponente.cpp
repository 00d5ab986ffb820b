#include "INF/Hauptkomponente.h"

#include "ANA/YFiles.h"

#include "BASIC/Fehler.h"

int HK_fair = 0;

int HK_Vervollstaendigung(StrategieT *) { not_yet_implemented("HK_Vervollstaendigung"); }
void HK_GleichungenUndZieleHolen() { not_yet_implemented("HK_GleichungenUndZieleHolen"); }
void HK_ZieleAufZusammenfuehrbarkeitTesten() { not_yet_implemented("HK_ZieleAufZusammenfuehrbarkeitTesten"); }
