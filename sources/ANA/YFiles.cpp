#include "ANA/YFiles.h"

#include "BASIC/Fehler.h"

StrategieT *PM_Strategie(int) { not_yet_implemented("PM_Strategie"); }
void PM_StrategienDrucken() { not_yet_implemented("PM_StrategienDrucken"); }
