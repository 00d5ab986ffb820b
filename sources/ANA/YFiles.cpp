#include "ANA/YFiles.h"

#include "BASIC/Fehler.h"
#include "RUN/Parameter.h"

// The built-in strategies exist only in automatic mode, whose structure search is not
// built yet; without it there is nothing to fetch or print.
StrategieT *PM_Strategie(int) { not_yet_implemented("PM_Strategie"); }

void PM_StrategienDrucken() {
  if (!PA_Automodus()) return;
  not_yet_implemented("PM_StrategienDrucken");
}
