// Classification set-up: the heuristics for critical pairs and critical goals.
#pragma once

// Reads "-clas", "-reclas" and "-cgclas" (default and given text each) and installs
// the classification procedures; gives 1.
int C_InitAposteriori(const char *clasDefault, const char *clasGiven, const char *reclasDefault,
                      const char *reclasGiven, const char *cgclasDefault, const char *cgclasGiven);
