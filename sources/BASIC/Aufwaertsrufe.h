// The calls of the base layer into run control. They go against the order of the
// layers and are therefore declared here, in one place, and nowhere else.
#pragma once

#include <csignal>
#include <cstdint>

// Parameter record
int PA_allocLog();
int32_t PA_Memlimit();

// Time measurement and summaries
void ZM_StoppGesamtZeit();
void ST_ErrorStatistik(const char *message);
void ST_NoMemory(const char *message);

// Two-process mode
void COM_kill();
void COM_wait();
void COM_PartnerFreigeben();

// Signals: a timeout or SIGTERM only sets SI_Anstehend; the run ends with the timeout
// report at the next poll. Every long loop of every layer polls (one load of a flag), so
// that the one-second emergency exit of the handlers stays a last resort.
extern volatile sig_atomic_t SI_Anstehend;
void SI_AnstehendeSignaleBehandeln();
inline void SI_Pruefpunkt() {
  if (SI_Anstehend != 0) SI_AnstehendeSignaleBehandeln();
}
