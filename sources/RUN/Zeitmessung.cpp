// Dauer accumulates (now - Start) for user, system and wall-clock time, with the
// microseconds kept in 0 .. 999999. The clock only counts while it runs: an exit
// reached before the first start, or a second stop, adds nothing, so a summary
// never reports a time counted from 1970.
#include "RUN/Zeitmessung.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <cstdio>

#include "BASIC/Fehler.h"

ZeitenT Start;
ZeitenT Dauer;
static bool zm_Laeuft = false;

static ZeitpunktT zm_Zeitpunkt(const struct timeval &t) {
  return ZeitpunktT{static_cast<int64_t>(t.tv_sec), static_cast<int64_t>(t.tv_usec)};
}

static void zm_Lesen(ZeitenT *t, const char *usageFailure, const char *timeFailure) {
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0) {
    std::perror("getrusage");
    our_assertion_failed(usageFailure);
  }
  struct timeval now;
  if (gettimeofday(&now, nullptr) != 0) {
    std::perror("gettimeofday");
    our_assertion_failed(timeFailure);
  }
  t->Benutzer = zm_Zeitpunkt(usage.ru_utime);
  t->System = zm_Zeitpunkt(usage.ru_stime);
  t->Wanduhr = zm_Zeitpunkt(now);
}

void ZM_StartGesamtZeit() {
  zm_Lesen(&Start, "Start time: getrusage didn't work", "Start time: gettimeofday didn't work");
  zm_Laeuft = true;
}

static void zm_Addieren(ZeitpunktT *sum, const ZeitpunktT &from, const ZeitpunktT &to) {
  sum->Sekunden += to.Sekunden - from.Sekunden;
  sum->Mikrosekunden += to.Mikrosekunden - from.Mikrosekunden;
  if (sum->Mikrosekunden < 0) {
    sum->Mikrosekunden += 1000000;
    sum->Sekunden -= 1;
  } else if (sum->Mikrosekunden > 999999) {
    sum->Mikrosekunden -= 1000000;
    sum->Sekunden += 1;
  }
}

void ZM_StoppGesamtZeit() {
  if (!zm_Laeuft) return;
  ZeitenT now;
  zm_Lesen(&now, "Stop time: getrusage didn't work", "Stop time: gettimeofday didn't work");
  zm_Addieren(&Dauer.Benutzer, Start.Benutzer, now.Benutzer);
  zm_Addieren(&Dauer.System, Start.System, now.System);
  zm_Addieren(&Dauer.Wanduhr, Start.Wanduhr, now.Wanduhr);
  zm_Laeuft = false;
}

void ZM_Zuruecksetzen() {
  Start = Dauer = ZeitenT{};
  zm_Laeuft = false;
}
