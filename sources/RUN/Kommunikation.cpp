// The forking itself is not built yet: COM_init refuses to set up the shared
// record, so COM_fork never forks and every other operation sees an unforked
// process, for which it does nothing.
#include "RUN/Kommunikation.h"

#include "BASIC/Fehler.h"
#include "INF/Hauptkomponente.h"
#include "RUN/Parameter.h"

int COM_forked = 0;
int COM_Vadder = 0;
pid_t COM_Kind = 0;
static int com_Bereit = 0;

void COM_init() {
  if (PA_ForkErlaubt()) not_yet_implemented("COM_init");
}

int COM_fork() {
  if (!com_Bereit) return 0;
  not_yet_implemented("COM_fork");
}

int COM_getState() { return 0; }  // unforked: no winner recorded

uint64_t COM_GlobalTime() {
  if (COM_forked) not_yet_implemented("COM_GlobalTime");
  return HK_SelectZaehler & 0xffffffffu;
}

void COM_markSuccess() {
  if (COM_forked) not_yet_implemented("COM_markSuccess");
}

void COM_wakeOther() {
  if (COM_forked) not_yet_implemented("COM_wakeOther");
}

void COM_sleep() {
  if (COM_forked) not_yet_implemented("COM_sleep");
}

void COM_stopComputing() {
  if (COM_forked) not_yet_implemented("COM_stopComputing");
}

void COM_kill() {
  if (COM_forked && COM_Vadder) not_yet_implemented("COM_kill");
}

void COM_wait() {
  if (COM_forked && COM_Vadder) not_yet_implemented("COM_wait");
}

void COM_PartnerFreigeben() {
  if (!COM_forked) return;
  if (COM_Vadder) {
    COM_kill();
    COM_wait();
  } else {
    COM_stopComputing();
    COM_wakeOther();
  }
}
