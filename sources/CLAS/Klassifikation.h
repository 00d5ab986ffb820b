// Classification set-up: the heuristics for critical pairs and critical goals.
#pragma once

#include "INF/KPVerwaltung.h"

// The installed classification functions of critical pairs, of their reclassification
// and of critical goals.
extern KlassifikationsFktT ClassifyProc;
extern KlassifikationsFktT ReClassifyProc;
extern KlassifikationsFktT CGClassifyProc;

// Reads "-clas", "-reclas" and "-cgclas" (default and given text each) and installs
// the classification procedures; gives 1.
int C_InitAposteriori(const char *clasDefault, const char *clasGiven, const char *reclasDefault,
                      const char *reclasGiven, const char *cgclasDefault, const char *cgclasGiven);
