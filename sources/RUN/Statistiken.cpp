// The summary: problem, counters, memory, process and wall-clock time and a status
// letter; the callers add the result or the message and end the process themselves.
#include "RUN/Statistiken.h"

#include <unistd.h>

#include <cstdio>

#include "BASIC/Fehler.h"
#include "GOALS/Zielverwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "RUN/Zeitmessung.h"

StatistikT Stat;

static const char st_Buchstaben[] = "FTEIMGSR";

static void st_ZeitDrucken(const char *label, const ZeitpunktT &a, const ZeitpunktT &b) {
  const uint64_t m = static_cast<uint64_t>(a.Mikrosekunden + b.Mikrosekunden + 500) / 1000;
  const uint64_t seconds = static_cast<uint64_t>(a.Sekunden + b.Sekunden) + m / 1000;
  std::printf("\n%-16s%7lu.%03lus ", label, static_cast<unsigned long>(seconds),
              static_cast<unsigned long>(m % 1000));
}

void ST_Zusammenfassung(StatusBuchstabeT letter) {
  const char *name = IO_SpezifikationsBasisname();
  std::printf("\n%-16s%12s ", "Problem", name != nullptr ? name : "(null)");
  const struct {
    const char *label;
    uint64_t value;
  } counters[] = {{"CPs.gen", Stat.KPsGeneriert},
                  {"CPs.reexp", 0},
                  {"Select", Stat.Selektionen},
                  {"R", Stat.RegelnErzeugt},
                  {"E", Stat.GleichungenErzeugt}};
  for (const auto &c : counters)
    std::printf("\n%-16s%12llu ", c.label, static_cast<unsigned long long>(c.value));

  long size = 0, resident = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) size = resident = 0;
    std::fclose(statm);
  }
  const double page = static_cast<double>(sysconf(_SC_PAGESIZE));
  std::printf("\n%-16s%11.1fM \n%-16s%11.1fM ", "vsize", page * size / 1048576.0, "rss",
              page * resident / 1048576.0);

  st_ZeitDrucken("process.time", Dauer.Benutzer, Dauer.System);
  st_ZeitDrucken("wallclock.time", Dauer.Wanduhr, ZeitpunktT{0, 0});
  std::printf("\n%-16s%12c\n", "status", st_Buchstaben[letter]);
}

void ST_SuccessStatistik(const char *text) {
  // Codes 1 and 2: the run completed the system fairly and unproved goals are false.
  const bool refuted = Z_Zielergebnis == 1 || Z_Zielergebnis == 2;
  ST_Zusammenfassung(refuted ? ST_R : ST_S);
  if (text != nullptr) std::printf("\n\nKorvantheim states: %s.\n", text);
}

// Until the statistics signal hook lands.
void ST_SignalUsrStatistik(const char *) { not_yet_implemented("ST_SignalUsrStatistik"); }

void ST_ErrorStatistik(const char *message) {
  ST_Zusammenfassung(ST_E);
  std::printf("\n\n ERROR: %s \n", message != nullptr ? message : "(null)");
}

void ST_NoMemory(const char *message) {
  ST_Zusammenfassung(ST_M);
  std::printf("\n\n ERROR: %s \n", message != nullptr ? message : "(null)");
}

void ST_TimeoutStatistik(const char *message) {
  ST_Zusammenfassung(ST_T);
  std::printf("\n\n TIMEOUT: %s\n", message != nullptr ? message : "(null)");
}
