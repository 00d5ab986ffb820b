// The summary: problem, counters, memory, process and wall-clock time and a status
// letter; the callers add the result or the message and end the process themselves.
#include "RUN/Statistiken.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "BASIC/Fehler.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation2.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/TermOperationen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "RUN/Signale.h"
#include "RUN/Zeitmessung.h"

StatistikT Stat;

static const char st_Buchstaben[] = "FTEIMGSR";

// A summary and the line that closes it are formatted here and written with one
// write(2): the two processes of a forked pair may end at the same moment (a signal to
// the process group), and a summary written in pieces would interleave with the
// partner's line by line. A few hundred bytes: a pipe takes them whole.
static char st_Bericht[4096];
static size_t st_BerichtLaenge = 0;

__attribute__((format(printf, 1, 2))) static void st_Anfuegen(const char *format, ...) {
  const size_t frei = sizeof st_Bericht - st_BerichtLaenge;
  va_list argumente;
  va_start(argumente, format);
  const int n = std::vsnprintf(st_Bericht + st_BerichtLaenge, frei, format, argumente);
  va_end(argumente);
  if (n > 0) st_BerichtLaenge += static_cast<size_t>(n) < frei ? static_cast<size_t>(n) : frei - 1;
}

// What the run printed before comes first. A write that fails goes on through the
// stream, whose error the end of the program names.
static void st_BerichtSchreiben() {
  std::fflush(stdout);
  const char *rest = st_Bericht;
  size_t laenge = st_BerichtLaenge;
  st_BerichtLaenge = 0;
  while (laenge > 0) {
    const ssize_t n = write(IO_Deskriptor(stdout), rest, laenge);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest += n;
    laenge -= static_cast<size_t>(n);
  }
  if (laenge > 0) std::fwrite(rest, 1, laenge, stdout);
}

static void st_ZeitAnfuegen(const char *label, const ZeitpunktT &a, const ZeitpunktT &b) {
  const uint64_t m = static_cast<uint64_t>(a.Mikrosekunden + b.Mikrosekunden + 500) / 1000;
  const uint64_t seconds = static_cast<uint64_t>(a.Sekunden + b.Sekunden) + m / 1000;
  st_Anfuegen("\n%-16s%7lu.%03lus ", label, static_cast<unsigned long>(seconds),
              static_cast<unsigned long>(m % 1000));
}

// The summary into the buffer; its caller adds the closing line and writes it.
static void st_Zusammenfassen(StatusBuchstabeT letter) {
  SI_BerichtBeginnt();
  st_BerichtLaenge = 0;
  const char *name = IO_SpezifikationsBasisname();
  st_Anfuegen("\n%-16s%12s ", "Problem", name != nullptr ? name : "(null)");
  const struct {
    const char *label;
    uint64_t value;
  } counters[] = {{"CPs.gen", Stat.KPsGeneriert},
                  {"CPs.reexp", 0},
                  {"Select", Stat.Selektionen},
                  {"R", Stat.RegelnErzeugt},
                  {"E", Stat.GleichungenErzeugt}};
  for (const auto &c : counters)
    st_Anfuegen("\n%-16s%12llu ", c.label, static_cast<unsigned long long>(c.value));

  long size = 0, resident = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) size = resident = 0;
    std::fclose(statm);
  }
  const double page = static_cast<double>(sysconf(_SC_PAGESIZE));
  st_Anfuegen("\n%-16s%11.1fM \n%-16s%11.1fM ", "vsize", page * size / 1048576.0, "rss",
              page * resident / 1048576.0);

  st_ZeitAnfuegen("process.time", Dauer.Benutzer, Dauer.System);
  st_ZeitAnfuegen("wallclock.time", Dauer.Wanduhr, ZeitpunktT{0, 0});
  const char status[2] = {st_Buchstaben[letter], '\0'};
  st_Anfuegen("\n%-16s%12s\n", "status", status);
}

void ST_Zusammenfassung(StatusBuchstabeT letter) {
  st_Zusammenfassen(letter);
  st_BerichtSchreiben();
}

void ST_SuccessStatistik(const char *text) {
  // A timeout or SIGTERM during the final printing ends the run as a timeout.
  SI_AnstehendeSignaleBehandeln();
  // Codes 1 and 2: the run completed the system fairly and unproved goals are false.
  const bool refuted = Z_Zielergebnis == 1 || Z_Zielergebnis == 2;
  ST_StatistikMitZustand(refuted ? ST_R : ST_S, text);
}

static void st_MitMeldung(StatusBuchstabeT letter, const char *format, const char *message) {
  st_Zusammenfassen(letter);
  st_Anfuegen(format, message != nullptr ? message : "(null)");
  st_BerichtSchreiben();
}

void ST_ErrorStatistik(const char *message) { st_MitMeldung(ST_E, "\n\n ERROR: %s \n", message); }

void ST_NoMemory(const char *message) { st_MitMeldung(ST_M, "\n\n ERROR: %s \n", message); }

void ST_TimeoutStatistik(const char *message) { st_MitMeldung(ST_T, "\n\n TIMEOUT: %s\n", message); }

void ST_StatistikMitZustand(StatusBuchstabeT letter, const char *text) {
  st_Zusammenfassen(letter);
  if (text != nullptr) st_Anfuegen("\n\nKorvantheim states: %s.\n", text);
  st_BerichtSchreiben();
}

// The clock moves the open interval into the totals, so a statistics point never
// loses or counts time twice.
static void st_Zwischenstand() {
  ZM_StoppGesamtZeit();
  SI_Statistikanforderung1 = 0;
  SI_Statistikanforderung2 = 0;
  std::fflush(nullptr);
  ZM_StartGesamtZeit();
}

void ST_SignalUsrStatistik(const char *) { st_Zwischenstand(); }
void ST_ZwischenStatistik(const char *) { st_Zwischenstand(); }

void ZM_Laufzeit(uint64_t *seconds, unsigned *tenths) {
  const uint64_t t =
      static_cast<uint64_t>(Dauer.Benutzer.Mikrosekunden + Dauer.System.Mikrosekunden + 50000) /
      100000;
  *seconds = static_cast<uint64_t>(Dauer.Benutzer.Sekunden + Dauer.System.Sekunden) + t / 10;
  *tenths = static_cast<unsigned>(t % 10);
}

// ---- table printers ----

static bool st_Tabellenmodus = false;

void ST_TabellenmodusAn() { st_Tabellenmodus = true; }
void ST_TabellenmodusAus() { st_Tabellenmodus = false; }

// n with points into buffer (at least 27 bytes); returns the length.
static int st_MitPunkten(uint64_t n, char *buffer) {
  char digits[21];
  const int count = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(n));
  int k = 0;
  for (int i = 0; i < count; i++) {
    if (i > 0 && (count - i) % 3 == 0) buffer[k++] = '.';
    buffer[k++] = digits[i];
  }
  buffer[k] = '\0';
  return k;
}

int ST_ZahlMitPunkten(uint64_t n) {
  char buffer[32];
  const int width = st_MitPunkten(n, buffer);
  std::fputs(buffer, stdout);
  return width;
}

static void st_Zeichen(char c, int count) {
  for (int i = 0; i < count; i++) std::putchar(c);
}

void ST_DruckeAbschnittsKopf(const char *title, char fill) {
  if (st_Tabellenmodus) return;
  std::putchar('\n');
  st_Zeichen(fill, 5);
  std::printf(" %s ", title);
  st_Zeichen(fill, 80 - 7 - static_cast<int>(std::strlen(title)));
  std::fputs("\n\n", stdout);
}

// Right-aligned so that the text ends in column 14.
static void st_Rechtsbuendig(const char *text, int width) {
  st_Zeichen(' ', 14 - width);
  std::fputs(text, stdout);
}

void ST_ZahlDruckenEingerueckt(const char *text, uint64_t n, int indent) {
  if (st_Tabellenmodus) {
    if (n == 0) {
      std::fputs(" 0 & ", stdout);
    } else {
      ST_ZahlMitPunkten(n);
      std::fputs(" & ", stdout);
    }
    return;
  }
  if (n == 0) return;
  char buffer[32];
  const int width = st_MitPunkten(n, buffer);
  st_Zeichen(' ', indent);
  st_Rechtsbuendig(buffer, width);
  std::printf(" %s\n", text);
}

void ST_ZahlDrucken(const char *text, uint64_t n) {
  if (st_Tabellenmodus) {
    std::printf("%10llu ", static_cast<unsigned long long>(n));
    return;
  }
  ST_ZahlDruckenEingerueckt(text, n, 0);
}

void ST_Zeilenende() {
  if (!st_Tabellenmodus) std::putchar('\n');
}

void ST_ProzentDrucken(const char *text, uint64_t a, uint64_t b) {
  if (st_Tabellenmodus) {
    if (b != 0)
      std::printf("%3.1f & \n", 100.0 * static_cast<double>(a) / static_cast<double>(b));
    else
      std::fputs(" 0 & ", stdout);
    return;
  }
  if (b == 0) return;
  const long long tenths = std::llround(1000.0 * static_cast<double>(a) / static_cast<double>(b));
  char buffer[48];
  const int width = std::snprintf(buffer, sizeof buffer, "%d,%d", static_cast<int>(tenths / 10),
                                  static_cast<int>(tenths % 10));
  st_Rechtsbuendig(buffer, width);
  std::printf(" %s\n", text);
}

void ST_SpeicherStatistik() {
  std::puts("\nMemory statistics not compiled into object module.");
  std::puts("If desired, define constant DM_STATISTIK as 1");
  std::puts("in header file DomaenenMemorium.\n");
}

void ST_ProzessStatistik() {
  ST_DruckeAbschnittsKopf("Prozess-Statistik", '-');
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0) return;
  const struct {
    const char *label;
    long value;
  } lines[] = {
      {"maximale residente Groesse (KB)", usage.ru_maxrss},
      {"Seitenfehler ohne Ein-/Ausgabe", usage.ru_minflt},
      {"Seitenfehler mit Ein-/Ausgabe", usage.ru_majflt},
      {"Auslagerungen", usage.ru_nswap},
      {"Dateisystem-Eingaben", usage.ru_inblock},
      {"Dateisystem-Ausgaben", usage.ru_oublock},
      {"gesendete Nachrichten", usage.ru_msgsnd},
      {"empfangene Nachrichten", usage.ru_msgrcv},
      {"Signale", usage.ru_nsignals},
      {"freiwillige Kontextwechsel", usage.ru_nvcsw},
      {"unfreiwillige Kontextwechsel", usage.ru_nivcsw},
  };
  for (const auto &line : lines)
    ST_ZahlDrucken(line.label, line.value > 0 ? static_cast<uint64_t>(line.value) : 0);
}

// The unifier of the critical-pair generation reports its stacks too once it exists.
void ST_InterneStatistik() {
  ST_DruckeAbschnittsKopf("Interne Statistik", '-');
  const struct {
    const char *label;
    long value;
  } lines[] = {
      {"Kopierstapel der Terme", static_cast<long>(TO_KopierstapelDimension())},
      {"Kopierstapel der Ausgabe", static_cast<long>(IO_KopierstapelDimension())},
      {"Kopierstapel der Baumoperationen", BO_AusdehnungKopierstapel()},
      {"Sprungstapel der Baumoperationen", BO_AusdehnungSprungstapel()},
      {"Umbenennungsvariablenbank", BO_AusdehnungUmbenennungsvariablenbank()},
      {"Reduktionsvariablenbank", MO_AusdehnungReduktionsvariablenbank()},
      {"Kopierstapel des Matchens", MO_AusdehnungKopierstapel()},
      {"Ersetzungsstapel des Matchens", MO_AusdehnungErsetzungsstapel()},
      {"Kopierstapel der Unifikation", U2_AusdehnungKopierstapel()},
      {"Normalformpfad", NF_AusdehnungNormalformPfad()},
      {"Blaettertiefenfeld des Regelbaums", RE_Regelbaum.Kapazitaet},
      {"Blaettertiefenfeld des Gleichungsbaums", RE_Gleichungsbaum.Kapazitaet},
  };
  for (const auto &line : lines)
    ST_ZahlDrucken(line.label, line.value > 0 ? static_cast<uint64_t>(line.value) : 0);
}

void ST_KonfigurationDrucken() {
  ST_DruckeAbschnittsKopf("Konfiguration", '-');
  struct utsname name;
  if (uname(&name) == 0)
    std::printf("Run executed on %s (%s, %s %s)\n", name.nodename, name.release, name.sysname,
                name.version);
  std::fputs("Ausgaben waehrend des Laufes AUS, ", stdout);
  std::fputs("Optimized Compilation.\n", stdout);
}
