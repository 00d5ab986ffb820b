// The parameter record: every module reads the run's switches through these accessors.
#pragma once

#include <cstdint>

struct ParameterT {
  int ExtModus;     // the specification's MODE: 0 completion ... 3 proof ... 6 database
  int Automodus;    // pre-scan "-auto"; 1 by default
  int ForkErlaubt;  // pre-scan "-fork"; 1 by default
  int32_t Memlimit;  // "-ml", megabytes
  int allocLog;     // "-allocLog"
};

extern ParameterT PA_Paras;

inline int PA_ExtModus() { return PA_Paras.ExtModus; }
inline int PA_Automodus() { return PA_Paras.Automodus; }
inline int PA_ForkErlaubt() { return PA_Paras.ForkErlaubt; }

void PA_InitAposteriori();
void PA_InitAposterioriEarly();
