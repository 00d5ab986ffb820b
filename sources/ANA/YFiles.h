// The built-in strategies: option texts with turn times.
#pragma once

#include <cstdint>

// A built-in strategy: more option words, and a turn time in selections (0: to the end).
struct StrategieT {
  char *Optionen;
  uint32_t Wechselzeit;
};

StrategieT *PM_Strategie(int number);
void PM_StrategienDrucken();
