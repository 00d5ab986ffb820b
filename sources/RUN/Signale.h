// Signal handlers, timers and resource limits of a run.
//
// The handlers only record what arrived (and, for the fatal signals, write a fixed
// message and leave with _exit): a handler that printed the summary could deadlock
// inside the allocator or stdio. The run notices a recorded timeout or SIGTERM at its
// next selection (SI_AnstehendeSignaleBehandeln) and ends there with the report. A
// recorded signal still unnoticed after its grace period of one second ends the
// process without the report, so a limit is always kept.
#pragma once

#include <csignal>

// Set by SIGUSR1, cleared by the statistics hooks.
extern volatile sig_atomic_t SI_Statistikanforderung1;
extern volatile sig_atomic_t SI_Statistikanforderung2;

// Seconds of real time a run has to notice a recorded timeout or SIGTERM before the
// process is ended without its summary.
constexpr unsigned SI_NOTFRIST = 1;

// "" in an unforked process, "0> " in the parent and "1> " in the child of a forked pair.
extern const char *SI_Prozesspraefix;

// The handlers, timers and limits of the limits read before the specification
// (PA_GrenzenVorabLesen), so that its reading is bounded; the first run goes on with
// these timers.
void SI_VorabSetzen();
void SI_SignalsSetzen();
void SI_SignalsDeaktivieren();

// Ends the run with the timeout report (status 2) if a timer expired or SIGTERM
// arrived since the run began; otherwise returns at once. The cheap poll for long loops
// is SI_Pruefpunkt (BASIC/Aufwaertsrufe.h).
void SI_AnstehendeSignaleBehandeln();

// The closing summary begins: from now on a signal changes nothing.
void SI_BerichtBeginnt();
