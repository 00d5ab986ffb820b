#include "RUN/Parameter.h"

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"

ParameterT PA_Paras;

int PA_allocLog() { return PA_Paras.allocLog; }
int32_t PA_Memlimit() { return PA_Paras.Memlimit; }

void PA_InitAposteriori() { not_yet_implemented("PA_InitAposteriori"); }
void PA_InitAposterioriEarly() { not_yet_implemented("PA_InitAposterioriEarly"); }
