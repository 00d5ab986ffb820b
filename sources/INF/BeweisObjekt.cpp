// The proof protocol. Every record names one equation by an identifier G.B.S.k:
// G the goal number (0 for facts), B the fact's birthday (0 for goals), S the stage
// (0 creation of the critical pair and the reductions at generation time, 1 weighing
// and the reductions at selection time, 2 the final rule or equation) and k the step
// within the stage. A fact used later is cited as 0.b.2.d, d = 1 or 2 for the
// instance record of the primary or mirror direction that was actually applied.
//
// The replay must see the active facts exactly as the completion saw them: generation
// of fact i's pairs runs after the interreduction at i, a victim killed at j is
// normalised after the interreduction at j, a selection happens at birthday - 1. Those
// moments are reproduced by the clock alone. A goal, however, is rewritten at clock t
// before the interreduction at t, when the facts killed at t were still alive; its
// replay revives them for the moment (bob_TodeAufheben).
#include "INF/BeweisObjekt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Aufwaertsrufe.h"
#include "INF/Axiome.h"
#include "INF/KPVerwaltung.h"
#include "INF/Lemmata.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation1.h"
#include "KORBASE/Ausgaben.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"

int BOB_ReduktionenProtokollieren = 0;

static FILE *bob_Ausgabe = nullptr;
static int bob_Druckmodus = 0;
static uint64_t bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt;
static UTermT bob_Links = nullptr, bob_Rechts = nullptr;
static uint64_t bob_GesicherteZeit;

static constexpr int bob_MODUS_COMPLETION = 0;

// Records are written in print mode only, and only into an open protocol: "-pclVerbose"
// with "-pcl off" must not write into a stream that was never opened.
static bool bob_Schreiben() { return bob_Druckmodus && bob_Ausgabe != nullptr; }

static const char *bob_Dateiname() {
  const char *name = IO_Spezifikationsname();
  return name != nullptr ? name : "";
}

static TermpaarT *bob_Primaer(TermpaarT *p) {
  return !p->IstPrimaer && p->Gegenrichtung != nullptr ? p->Gegenrichtung : p;
}

static void bob_Benoetigt(TermpaarT *p) { bob_Primaer(p)->BeweisNoetig = 1; }

static bool bob_IstBenoetigt(const TermpaarT *p) {
  return p->BeweisNoetig || (p->Gegenrichtung != nullptr && p->Gegenrichtung->BeweisNoetig);
}

static uint64_t bob_GeburtstagVon(const TermpaarT *p) { return static_cast<uint64_t>(p->geburtsTag); }

// d of the reference 0.b.2.d to an applied record.
static uint64_t bob_Instanzstufe(const TermpaarT *applied) {
  if (applied->Instanzterm == nullptr) return 0;
  return applied->IstPrimaer ? 1 : 2;
}

// ---- the protocol stream ----

// The named file is only ever replaced by a whole protocol: the process writes a file
// of its own beside it (in a forked pair each process its own) and moves it over the
// named one when it closes the protocol. A process that never gets there (a timeout, a
// signal, an error exit, the loser of a pair) removes its file when it ends, and the
// named file stays as it was. Only a rename within one directory replaces a file at one
// stroke, whatever signal comes: where no file can be made beside the named one, the
// protocol is not written into it at all.
static char bob_EigeneDatei[PATH_MAX + 64];
static char bob_Zieldatei[PATH_MAX];
static volatile sig_atomic_t bob_EigeneDateiOffen = 0;
// The mode a new protocol file gets, as if the named file had been created directly.
static mode_t bob_NeuerModus = 0644;

// Called from signal handlers too: an unlink of the fixed name, nothing else.
void BOB_EigeneDateiEntfernen() {
  if (!bob_EigeneDateiOffen) return;
  unlink(bob_EigeneDatei);
  bob_EigeneDateiOffen = 0;
}

static void bob_BeimEndeEntfernen() { BOB_EigeneDateiEntfernen(); }

// A file made or moved and its record must agree when a handler looks: no signal
// comes between the two.
struct bob_SignaleAufgeschoben {
  sigset_t vorher;
  bob_SignaleAufgeschoben() {
    sigset_t alle;
    sigfillset(&alle);
    sigprocmask(SIG_BLOCK, &alle, &vorher);
  }
  ~bob_SignaleAufgeschoben() { sigprocmask(SIG_SETMASK, &vorher, nullptr); }
};

// The file a name stands for: through symbolic links the file they point to, which
// gets the protocol while the links stay links; also when it does not exist yet.
static bool bob_ZielBestimmen(const char *name, char *ziel) {
  if (std::strlen(name) >= PATH_MAX) return false;
  std::strcpy(ziel, name);
  for (int sprung = 0;; sprung++) {
    struct stat info;
    if (lstat(ziel, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (sprung == 40) return false;  // a loop of links names no file
    char inhalt[PATH_MAX];
    const ssize_t n = readlink(ziel, inhalt, sizeof inhalt - 1);
    if (n < 0) return false;
    inhalt[n] = '\0';
    // A relative link counts from the directory that holds it.
    const char *schraeg = std::strrchr(ziel, '/');
    const size_t ordner = inhalt[0] == '/' || schraeg == nullptr ? 0 : schraeg - ziel + 1;
    if (ordner + n >= PATH_MAX) return false;
    std::memcpy(ziel + ordner, inhalt, n + 1);
  }
}

// Makes a new, empty file beside ziel for this process alone and puts its name into
// platz; returns its descriptor, or -1 with errno set. Nothing that is there already is
// opened (O_EXCL): not a file of another, not a link planted under the name. The name
// is ziel.<pid>.tmp, or, where that is too long for the directory or taken, a short one
// of its own in the same directory.
static int bob_DateiDanebenAnlegen(const char *ziel, char *platz, size_t groesse) {
  const long pid = static_cast<long>(getpid());
  int n = std::snprintf(platz, groesse, "%s.%ld.tmp", ziel, pid);
  if (n >= 0 && static_cast<size_t>(n) < groesse) {
    const int fd = open(platz, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != ENAMETOOLONG && errno != EEXIST)) return fd;
  }
  const char *schraeg = std::strrchr(ziel, '/');
  const int ordner = schraeg == nullptr ? 0 : static_cast<int>(schraeg - ziel + 1);
  n = std::snprintf(platz, groesse, "%.*s.pcl.%ld.XXXXXX.tmp", ordner, ziel, pid);
  if (n < 0 || static_cast<size_t>(n) >= groesse) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return mkostemps(platz, 4, O_CLOEXEC);
}

// A protocol file that replaces an existing one takes its owner (where this process
// may give it) and its permissions; a new one gets the mode of a file created here.
static void bob_RechteUebernehmen(int fd) {
  struct stat alt;
  if (stat(bob_Zieldatei, &alt) != 0 || !S_ISREG(alt.st_mode)) {
    (void)fchmod(fd, bob_NeuerModus);
    return;
  }
  struct stat neu;
  if (fstat(fd, &neu) == 0 && (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) &&
      fchown(fd, alt.st_uid, alt.st_gid) != 0)
    (void)fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
  // After the owner: a change of owner may clear mode bits.
  (void)fchmod(fd, alt.st_mode & 0777);
}

// The standard stream already open on the named file (/dev/stdout, or a name of the
// file the output is redirected into), or null. The protocol goes into that stream, as
// with "-": replacing the file would lose what the run writes there, and opening it
// anew would write over it.
static FILE *bob_OffenerStrom(const char *name) {
  struct stat datei, offen;
  if (stat(name, &datei) != 0) return nullptr;
  FILE *const stroeme[] = {stdout, stderr};
  for (FILE *strom : stroeme)
    if (fstat(IO_Deskriptor(strom), &offen) == 0 && offen.st_dev == datei.st_dev &&
        offen.st_ino == datei.st_ino)
      return strom;
  return nullptr;
}

static bool bob_Standardstrom(const FILE *strom) { return strom == stdout || strom == stderr; }

// In a directory with the sticky bit only the owner of a file, or of the directory,
// may replace it (root aside).
static bool bob_FremdUnterKlebebit(const char *ziel) {
  const char *schraeg = std::strrchr(ziel, '/');
  char pfad[PATH_MAX] = ".";
  if (schraeg != nullptr)
    std::snprintf(pfad, sizeof pfad, "%.*s", static_cast<int>(schraeg - ziel + 1), ziel);
  struct stat d, f;
  const uid_t ich = geteuid();
  return ich != 0 && stat(pfad, &d) == 0 && (d.st_mode & S_ISVTX) && d.st_uid != ich &&
         stat(ziel, &f) == 0 && f.st_uid != ich;
}

const char *BOB_ProtokolldateiUnersetzbar(const char *name) {
  if (name == nullptr || name[0] == '\0' || std::strcmp(name, "-") == 0) return nullptr;
  struct stat info;
  if (stat(name, &info) == 0 && !S_ISREG(info.st_mode)) return nullptr;
  if (bob_OffenerStrom(name) != nullptr) return nullptr;
  char ziel[PATH_MAX];
  if (!bob_ZielBestimmen(name, ziel)) return nullptr;
  char probe[sizeof bob_EigeneDatei];
  int fehler;
  {
    bob_SignaleAufgeschoben aufgeschoben;
    const int fd = bob_DateiDanebenAnlegen(ziel, probe, sizeof probe);
    fehler = errno;
    if (fd >= 0) {
      close(fd);
      unlink(probe);
      fehler = 0;
    }
  }
  // A file that could not be opened anyway is reported when the run opens it.
  if (access(ziel, W_OK) != 0) return nullptr;
  static char grund[160];
  if (fehler != 0) {
    std::snprintf(grund, sizeof grund, "no file can be made beside it (%s)", std::strerror(fehler));
    return grund;
  }
  // The protocol would be lost at the end, when it is moved over the file.
  if (bob_FremdUnterKlebebit(ziel))
    return "it belongs to another user in a directory with the sticky bit";
  return nullptr;
}

// The stream of the protocol named by name, or null.
static FILE *bob_Oeffnen(const char *name) {
  // A device or a pipe ("/dev/stderr") is written as it is: it cannot be replaced.
  struct stat info;
  if (stat(name, &info) == 0 && !S_ISREG(info.st_mode)) return std::fopen(name, "w");
  if (FILE *strom = bob_OffenerStrom(name)) return strom;
  char ziel[PATH_MAX];
  if (!bob_ZielBestimmen(name, ziel)) return nullptr;
  // A file this process may not write it may not replace either: opening it for
  // writing would fail, and so does this.
  if (access(ziel, F_OK) == 0 && access(ziel, W_OK) != 0) return nullptr;
  const mode_t maske = umask(0);
  umask(maske);
  bob_NeuerModus = 0666 & ~maske;
  int fd;
  {
    bob_SignaleAufgeschoben aufgeschoben;
    fd = bob_DateiDanebenAnlegen(ziel, bob_EigeneDatei, sizeof bob_EigeneDatei);
    if (fd >= 0) {
      std::strcpy(bob_Zieldatei, ziel);
      bob_EigeneDateiOffen = 1;
    }
  }
  if (fd < 0) return nullptr;
  static bool registriert = false;
  if (!registriert) {
    registriert = true;
    std::atexit(bob_BeimEndeEntfernen);
  }
  FILE *file = fdopen(fd, "w");
  if (file == nullptr) {
    close(fd);
    BOB_EigeneDateiEntfernen();
  }
  return file;
}

void BOB_InitAposteriori() {
  if (!PA_doPCL()) return;
  // A later strategy run opens the file anew; the earlier stream must be gone first,
  // or its buffered records could land in the reopened file, and so must the earlier
  // run's file beside the named one.
  if (bob_Ausgabe != nullptr && !bob_Standardstrom(bob_Ausgabe)) std::fclose(bob_Ausgabe);
  BOB_EigeneDateiEntfernen();
  bob_Ausgabe = stdout;
  const char *name = PA_pclFileName();
  if (name == nullptr || name[0] == '\0' || (name[0] == '-' && name[1] == '\0')) return;
  // Opening would empty the problem itself; the run control refuses that before the
  // first run, so this is reached only through a name it did not see.
  if (IO_IstSpezifikationsdatei(name)) {
    std::printf("\n\nTerminated: the protocol file %s is the specification itself!\n\n", name);
    COM_PartnerFreigeben();
    std::exit(1);
  }
  FILE *file = bob_Oeffnen(name);
  if (file == nullptr) {
    std::fprintf(stderr, "\n >>> unable to open file %s, PCL redirected to <stdout> <<<\n", name);
    return;
  }
  bob_Ausgabe = file;
}

void BOB_Beenden() {
  if (bob_Ausgabe == nullptr) return;
  std::fputs("#END OF PROOF\n", bob_Ausgabe);
  if (!bob_Standardstrom(bob_Ausgabe)) {
    FILE *file = bob_Ausgabe;
    bob_Ausgabe = nullptr;
    char name[256];
    std::snprintf(name, sizeof name, "the protocol file %s", PA_pclFileName());
    IO_StromPruefen(file, name);
    if (bob_EigeneDateiOffen) bob_RechteUebernehmen(fileno(file));
    if (std::fclose(file) != 0) {
      std::fprintf(stderr, "ERROR: closing %s failed\n", name);
      our_error("closing the protocol file failed");
    }
    if (bob_EigeneDateiOffen) {
      int ergebnis;
      {
        bob_SignaleAufgeschoben aufgeschoben;
        ergebnis = std::rename(bob_EigeneDatei, bob_Zieldatei);
        if (ergebnis == 0) bob_EigeneDateiOffen = 0;
      }
      if (ergebnis != 0) {
        std::fprintf(stderr, "ERROR: renaming %s to %s failed\n", bob_EigeneDatei,
                     bob_Zieldatei);
        our_error("moving the protocol file into place failed");
      }
    }
  } else {
    std::fflush(bob_Ausgabe);
  }
  bob_Ausgabe = nullptr;
}

void BOB_SetScanMode() { bob_Druckmodus = 0; }

void BOB_SetPrintMode() {
  bob_Druckmodus = 1;
  if (bob_Ausgabe != nullptr) std::fputs("#START OF PROOF\n", bob_Ausgabe);
}

// ---- rewrite steps ----

void BOB_NFRedStep(UTermT term, UTermT cell, TermpaarT *applied) {
  if (bob_Schreiben()) {
    const int side = term == bob_Links ? 0 : 1;
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "cnf('%u.%u.%u.%u',plain,\n    ( %T = %T ),\n"
                       "    inference(reduction,[status(thm)],['%u.%u.%u.%u','%u.%u.%u.%u',"
                       "theory(equality)]),\n    [pos('%p','%q')]).\n",
                       bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt + 1, bob_Links, bob_Rechts,
                       bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt, uint64_t{0},
                       bob_GeburtstagVon(applied), uint64_t{2}, bob_Instanzstufe(applied), side, term,
                       cell, applied->IstPrimaer ? 0 : 1);
  }
  bob_Schritt++;
  bob_Benoetigt(applied);
}

void BOB_KuerzungsSchritt() {
  if (bob_Schreiben()) {
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "cnf('%u.%u.%u.%u',plain,\n    ( %T = %T ),\n"
                       "    inference(cancellation,[status(thm)],['%u.%u.%u.%u'])).\n",
                       bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt + 1, bob_Links, bob_Rechts,
                       bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt);
  }
  bob_Schritt++;
}

void BOB_RedStep(UTermT term, UTermT other, TermpaarT *applied, int side, UTermT cell,
                 char sideLetter) {
  if (bob_Schreiben()) {
    UTermT l = side == 0 ? term : other, r = side == 0 ? other : term;
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "cnf('%u.%u.%u.%u',plain,\n    ( %T = %T ),\n"
                       "    inference(reduction,[status(thm)],['%u.%u.%u.%u','%u.%u.%u.%u',"
                       "theory(equality)]),\n    [pos('%p','%q')]).\n",
                       bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt + 1, l, r, bob_Ziel,
                       bob_Geburtstag, bob_Stufe, bob_Schritt, uint64_t{0}, bob_GeburtstagVon(applied),
                       uint64_t{2}, bob_Instanzstufe(applied), side, term, cell,
                       static_cast<int>(sideLetter));
  }
  bob_Schritt++;
  bob_Benoetigt(applied);
}

// Normalises the current pair at clock t with every step recorded.
static void bob_Normalisieren(uint64_t t, int useRules, int useEquations) {
  const uint64_t saved = HK_AbsTime;
  HK_AbsTime = t;
  BOB_ReduktionenProtokollieren = 1;
  NF_Normalform2(useRules, useEquations, bob_Links, bob_Rechts);
  BOB_ReduktionenProtokollieren = 0;
  HK_AbsTime = saved;
}

// The records revived for a goal's replay, to be killed again afterwards.
static TermpaarT **bob_Wiederbelebt = nullptr;
static uint64_t bob_WiederbelebtAnzahl = 0, bob_WiederbelebtKapazitaet = 0;
static uint64_t bob_Todeszeit = 0;

static void bob_Wiederbeleben(TermpaarT *p) {
  if (bob_WiederbelebtAnzahl == bob_WiederbelebtKapazitaet) {
    bob_WiederbelebtKapazitaet += 64;
    bob_Wiederbelebt = static_cast<TermpaarT **>(our_realloc(
        bob_Wiederbelebt, bob_WiederbelebtKapazitaet * sizeof(TermpaarT *),
        "facts revived for a goal proof"));
  }
  bob_Wiederbelebt[bob_WiederbelebtAnzahl++] = p;
  p->todesTag = -1;
}

// A goal is rewritten at clock t before the interreduction at t kills anything, so the
// facts that died at t were alive then.
static void bob_TodeAufheben(uint64_t t) {
  bob_WiederbelebtAnzahl = 0;
  bob_Todeszeit = t;
  for (uint64_t k = Activa.firstIndex; k < Activa.count; k++) {
    TermpaarT *p = Activa.xs[k];
    if (p == nullptr) continue;
    if (static_cast<uint64_t>(p->todesTag) == t) bob_Wiederbeleben(p);
    TermpaarT *q = p->Gegenrichtung;
    if (q != nullptr && q != p && static_cast<uint64_t>(q->todesTag) == t) bob_Wiederbeleben(q);
  }
}

static void bob_TodeWiederherstellen() {
  for (uint64_t k = 0; k < bob_WiederbelebtAnzahl; k++)
    bob_Wiederbelebt[k]->todesTag = static_cast<int64_t>(bob_Todeszeit);
  bob_WiederbelebtAnzahl = 0;
}

// The normal-form steps of a goal by multiple normal forms are replayed at the clock
// value at which the goal was rewritten: before that moment's interreduction as well.
void BOB_PrepareNF(UTermT left, UTermT right, uint64_t time) {
  bob_Links = left;
  bob_Rechts = right;
  bob_GesicherteZeit = HK_AbsTime;
  HK_AbsTime = time;
  bob_TodeAufheben(time);
  BOB_ReduktionenProtokollieren = 1;
}

void BOB_ClearNF() {
  BOB_ReduktionenProtokollieren = 0;
  bob_TodeWiederherstellen();
  HK_AbsTime = bob_GesicherteZeit;
}

// ---- facts ----

static void bob_Kopf(const char *inference, UTermT l, UTermT r) {
  IO_DruckeFlexDatei(bob_Ausgabe, "cnf('%u.%u.%u.%u',%s,\n    ( %T = %T ),\n", bob_Ziel,
                     bob_Geburtstag, bob_Stufe, bob_Schritt, inference, l, r);
}

// The cell at a preorder number of a left side; a number outside it means a broken
// identifier.
static UTermT bob_Stelle(UTermT side, uint64_t position) {
  if (position >= static_cast<uint64_t>(TO_Termlaenge(side)))
    our_error("BOB: overlap position outside the outer fact");
  return TO_TermAnStelle(side, static_cast<int>(position));
}

static void bob_KPSatz(TermpaarT *outer, TermpaarT *inner, int side, UTermT outerSide,
                       uint64_t position) {
  if (!bob_Schreiben()) return;
  UTermT cell = bob_Stelle(outerSide, position);
  bob_Kopf("plain", bob_Links, bob_Rechts);
  IO_DruckeFlexDatei(bob_Ausgabe,
                     "    inference(cp,[status(thm)],['%u.%u.%u.%u','%u.%u.%u.%u',"
                     "theory(equality)]),\n    [pos('%p','%q')]).\n",
                     uint64_t{0}, bob_GeburtstagVon(outer), uint64_t{2}, uint64_t{0}, uint64_t{0},
                     bob_GeburtstagVon(inner), uint64_t{2}, uint64_t{0}, side, outerSide, cell,
                     inner->IstPrimaer ? 0 : 1);
}

// Stage 0: the pair as it was created; returns the replay time of its generation-time
// reductions, or 0 for an axiom, which has none.
static uint64_t bob_Stufe0(TermpaarT *fact) {
  const uint64_t w0 = fact->Herkunft[0], i = fact->Herkunft[1], j = fact->Herkunft[2],
                 w3 = fact->Herkunft[3];
  const uint64_t position = w3 & KPV_POS_MASKE;
  if (i == 0) {
    if (w3 == 0) our_error("VOV: reconstruct(): falsches Element zu rekonstruieren");
    AX_AxiomKopieren(position, &bob_Links, &bob_Rechts);
    if (bob_Schreiben()) {
      uint64_t ziel;
      switch (AX_Art(position, &ziel)) {
        case AX_Eingabe:
          bob_Kopf("axiom", bob_Links, bob_Rechts);
          IO_DruckeFlexDatei(bob_Ausgabe, "    file('%s')).\n", bob_Dateiname());
          break;
        case AX_Definition:
          bob_Kopf("definition", bob_Links, bob_Rechts);
          IO_DruckeFlexDatei(bob_Ausgabe, "    introduced(definition)).\n");
          break;
        case AX_Verallgemeinerung:
          bob_Kopf("plain", bob_Links, bob_Rechts);
          IO_DruckeFlexDatei(bob_Ausgabe,
                             "    inference(generalisation,[status(thm)],['%u.0.0.0'])).\n", ziel);
          break;
      }
    }
    return 0;
  }
  if (j == 0) {
    SelektierterKPT pair{};
    KPV_reconstruct(WId{static_cast<int64_t>(w0), i, 0, w3}, &pair, 0);
    bob_Links = pair.lhs;
    bob_Rechts = pair.rhs;
    bob_Benoetigt(pair.Elter1);
    bob_Benoetigt(pair.Elter2);
    BO_TermpaarNormierenAlsKP(bob_Links, bob_Rechts);
    // Bit 30: the position lies in the right side of fact i (its mirror's left side).
    const bool right = (w3 & KPV_BIT_I_GEGEN) != 0;
    UTermT outerSide = right && pair.Elter1->Nummer > 0 ? pair.Elter1->rechteSeite
                                                         : pair.Elter1->linkeSeite;
    bob_KPSatz(pair.Elter1, pair.Elter2, right ? 1 : 0, outerSide, position);
    return i;
  }
  if (i < j) {
    TermpaarT *victim = RE_getActiveWithBirthday(i);
    bob_Links = TO_TermkopieXX(victim->linkeSeite);
    bob_Rechts = TO_TermkopieXX(victim->rechteSeite);
    bob_Benoetigt(victim);
    if (bob_Schreiben()) {
      bob_Kopf("plain", bob_Links, bob_Rechts);
      IO_DruckeFlexDatei(bob_Ausgabe,
                         "    inference(interreduction_right,[status(thm)],['%u.%u.%u.%u'])).\n",
                         uint64_t{0}, i, uint64_t{2}, uint64_t{0});
    }
    return j;
  }
  TermpaarT *x = RE_getActiveWithBirthday(i);
  TermpaarT *y = RE_getActiveWithBirthday(j);
  bob_Benoetigt(x);
  bob_Benoetigt(y);
  if ((w3 & KPV_BIT_I_GEGEN) && x->IstSymmetrisch) our_error("think twice! 2");
  if ((w3 & KPV_BIT_J_GEGEN) && y->IstSymmetrisch) our_error("think thrice! 2");
  if (w3 & KPV_BIT_I_GEGEN) x = x->Gegenrichtung;
  if (w3 & KPV_BIT_J_GEGEN) y = y->Gegenrichtung;
  TermpaarT *outer = y, *inner = x;
  if (w3 & KPV_BIT_IN_I) {
    outer = x;
    inner = y;
  }
  U1_KPRekonstruieren(outer, w3, inner, &bob_Links, &bob_Rechts);
  BO_TermpaarNormierenAlsKP(bob_Links, bob_Rechts);
  bob_KPSatz(outer, inner, outer->IstPrimaer ? 0 : 1, outer->linkeSeite, position);
  return i;
}

// The instance records 0.b.2.1 and 0.b.2.2 of an equation's two directions.
static void bob_Instanzsaetze(const TermpaarT *fact) {
  if (fact->Instanzterm != nullptr) {
    bob_Schritt = 1;
    bob_Kopf("plain", fact->linkeSeite, fact->Instanzterm);
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "    inference(instr,[status(thm)],['%u.%u.%u.%u',theory(equality)])).\n",
                       uint64_t{0}, bob_Geburtstag, uint64_t{2}, uint64_t{0});
  }
  const TermpaarT *mirror = fact->Gegenrichtung;
  if (mirror != nullptr && mirror->Instanzterm != nullptr) {
    bob_Schritt = 2;
    bob_Kopf("plain", mirror->Instanzterm, mirror->linkeSeite);
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "    inference(instl,[status(thm)],['%u.%u.%u.%u',theory(equality)])).\n",
                       uint64_t{0}, bob_Geburtstag, uint64_t{2}, uint64_t{0});
  }
}

static void bob_Stufe2(TermpaarT *fact) {
  const uint64_t stage1 = bob_Schritt;
  bob_Stufe = 2;
  bob_Schritt = 0;
  if (fact->Nummer > 0) {
    const char *mark = "u";
    BO_TermpaarNormierenAlsKP(bob_Links, bob_Rechts);
    if (!TO_TermeGleich(bob_Links, fact->linkeSeite) ||
        !TO_TermeGleich(bob_Rechts, fact->rechteSeite)) {
      BO_TermpaarNormierenAlsKP(bob_Rechts, bob_Links);
      if (!TO_TermeGleich(bob_Rechts, fact->linkeSeite) ||
          !TO_TermeGleich(bob_Links, fact->rechteSeite)) {
        IO_DruckeFlex("### BOB: %t = %t\n %t = %t\n ", fact->linkeSeite, fact->rechteSeite,
                      bob_Links, bob_Rechts);
        our_error("BOB: cannot reconstruct active fact");
      }
      mark = "x";
    }
    bob_Kopf("plain", fact->linkeSeite, fact->rechteSeite);
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "    inference(orient,[status(thm)],['%u.%u.%u.%u',theory(equality)]),\n"
                       "    [%s,rule_%l]).\n",
                       uint64_t{0}, bob_Geburtstag, uint64_t{1}, stage1, mark, fact->Nummer);
    return;
  }
  bob_Kopf("plain", fact->linkeSeite, fact->rechteSeite);
  IO_DruckeFlexDatei(bob_Ausgabe,
                     "    inference(activate,[status(thm)],['%u.%u.%u.%u']),\n"
                     "    [equation_%l]).\n",
                     uint64_t{0}, bob_Geburtstag, uint64_t{1}, stage1, -fact->Nummer);
  bob_Instanzsaetze(fact);
}

// A lemma is derived by the AC symbol's own laws: its record 0.b.2.0 cites the facts
// of those laws, which are older, so the downward scan marks them in time.
static void bob_Lemma(TermpaarT *fact) {
  const LE_HerleitungT *h = LE_Herleitung(bob_Geburtstag);
  if (h == nullptr) our_error("BOB: lemma without a derivation");
  TermpaarT *const laws[] = {h->ARegel, h->CGleichung, h->IRegel};
  for (TermpaarT *law : laws)
    if (law != nullptr) bob_Benoetigt(law);
  if (!bob_Schreiben()) return;
  bob_Stufe = 2;
  bob_Kopf("plain", fact->linkeSeite, fact->rechteSeite);
  IO_DruckeFlexDatei(bob_Ausgabe, "    inference(lemma,[status(thm)],[");
  for (TermpaarT *law : laws)
    if (law != nullptr)
      IO_DruckeFlexDatei(bob_Ausgabe, "'%u.%u.%u.%u',", uint64_t{0},
                         bob_GeburtstagVon(bob_Primaer(law)), uint64_t{2}, uint64_t{0});
  if (fact->Nummer > 0)
    IO_DruckeFlexDatei(bob_Ausgabe, "theory(equality)]),\n    [rule_%l]).\n", fact->Nummer);
  else
    IO_DruckeFlexDatei(bob_Ausgabe, "theory(equality)]),\n    [equation_%l]).\n",
                       -fact->Nummer);
  bob_Instanzsaetze(fact);
}

int BOB_BeweisFuerFaktum(TermpaarT *fact) {
  fact = bob_Primaer(fact);
  bob_Ziel = 0;
  bob_Geburtstag = bob_GeburtstagVon(fact);
  bob_Stufe = 0;
  bob_Schritt = 0;
  // A lemma has no derivation of its own to replay.
  if (fact->Herkunft[1] == 0 && fact->Herkunft[2] != 0) {
    bob_Lemma(fact);
    if (bob_Druckmodus) fact->BeweisGedruckt = 1;
    return bob_Druckmodus;
  }
  const uint64_t t = bob_Stufe0(fact);
  if (t != 0) bob_Normalisieren(t, PA_GenR(), PA_GenE());

  if (bob_Schreiben()) {
    bob_Stufe = 1;
    const uint64_t stage0 = bob_Schritt;
    bob_Schritt = 0;
    bob_Kopf("plain", bob_Links, bob_Rechts);
    IO_DruckeFlexDatei(bob_Ausgabe,
                       "    inference(weigh,[status(thm)],['%u.%u.%u.%u']),\n"
                       "    [weight('%w')]).\n",
                       uint64_t{0}, bob_Geburtstag, uint64_t{0}, stage0, fact->Herkunft);
  }
  bob_Stufe = 1;
  bob_Schritt = 0;
  if (fact->geburtsTag > 1) bob_Normalisieren(bob_Geburtstag - 1, PA_SelR(), PA_SelE());

  if (bob_Schreiben()) bob_Stufe2(fact);
  TO_TermLoeschen(bob_Links);
  TO_TermLoeschen(bob_Rechts);
  bob_Links = bob_Rechts = nullptr;
  if (bob_Druckmodus) fact->BeweisGedruckt = 1;
  return bob_Druckmodus;
}

void BOB_BeweisFuerFaktumFallsNoetig(TermpaarT *fact) {
  fact = bob_Primaer(fact);
  if (bob_IstBenoetigt(fact) && !fact->BeweisGedruckt) BOB_BeweisFuerFaktum(fact);
}

void BOB_BeweisFuerAktivum(TermpaarT *fact) {
  if (!PA_PCLVerbose() || bob_Ausgabe == nullptr) return;
  bob_Druckmodus = 1;
  fact = bob_Primaer(fact);
  fact->BeweisNoetig = 1;
  if (!fact->BeweisGedruckt) BOB_BeweisFuerFaktum(fact);
}

// Every fact a derivation uses is older than the derived fact: one pass from the newest
// down marks all a proof needs; the print pass goes up so that records cite only
// records before them.
void BOB_BeweiseFuerAktiva() {
  const uint64_t first = RE_ActiveFirstIndex(), end = RE_ActiveLastIndex() + 1;
  // The protocol of a big system takes long: poll for a timeout or SIGTERM per fact.
  if (bob_Druckmodus) {
    for (uint64_t k = first; k < end; k++) {
      SI_Pruefpunkt();
      BOB_BeweisFuerFaktumFallsNoetig(RE_getActive(k));
    }
  } else {
    for (uint64_t k = end; k-- > first;) {
      SI_Pruefpunkt();
      BOB_BeweisFuerFaktumFallsNoetig(RE_getActive(k));
    }
  }
}

void BOB_DruckeEndsystemFuerBeweisObjekt() {
  if (!PA_doPCL() || PA_ExtModus() != bob_MODUS_COMPLETION) return;
  bob_Druckmodus = 0;
  const uint64_t first = RE_ActiveFirstIndex(), end = RE_ActiveLastIndex() + 1;
  for (uint64_t k = end; k-- > first;) {
    SI_Pruefpunkt();
    TermpaarT *fact = RE_getActive(k);
    if (TP_LebtZumZeitpunkt(fact, static_cast<int64_t>(HK_AbsTime))) {
      fact->BeweisNoetig = 1;
      BOB_BeweisFuerFaktum(fact);
    } else if (bob_IstBenoetigt(fact)) {
      BOB_BeweisFuerFaktum(fact);
    }
  }
  BOB_SetPrintMode();
  BOB_BeweiseFuerAktiva();
}

// ---- goals ----

// A goal of the specification is named by its place among the file's conclusions,
// which a reader can look up; a goal the prover set itself comes from no file and is a
// lemma it introduced, named by its goal number.
static void bob_Zielsatz(UTermT left, UTermT right, unsigned goal) {
  bob_Ziel = goal;
  bob_Geburtstag = 0;
  bob_Stufe = 0;
  bob_Schritt = 0;
  if (!bob_Schreiben()) return;
  const unsigned conjecture = Z_Konjekturnummer(goal);
  if (conjecture == 0) {
    bob_Kopf("lemma", left, right);
    IO_DruckeFlexDatei(bob_Ausgabe, "    introduced(lemma)).\n");
    return;
  }
  bob_Kopf("conjecture", left, right);
  IO_DruckeFlexDatei(bob_Ausgabe, "    file('%s',conjecture_%l)).\n", bob_Dateiname(),
                     static_cast<int64_t>(conjecture));
}

static void bob_ZielGeschlossen() {
  if (!bob_Schreiben()) return;
  const unsigned conjecture = Z_Konjekturnummer(static_cast<unsigned>(bob_Ziel));
  IO_DruckeFlexDatei(bob_Ausgabe,
                     "cnf('%u.%u.%u.%u',plain,\n    ( $true ),\n"
                     "    inference(trivial,[status(thm)],['%u.%u.%u.%u',theory(equality)]),\n"
                     "    [%s_%l]).\n",
                     bob_Ziel, bob_Geburtstag, bob_Stufe, bob_Schritt + 1, bob_Ziel, bob_Geburtstag,
                     bob_Stufe, bob_Schritt, conjecture != 0 ? "conjecture" : "lemma",
                     static_cast<int64_t>(conjecture != 0 ? conjecture : bob_Ziel));
}

void BOB_BeweisFuerNormalesZiel(UTermT left, UTermT right, unsigned goal, unsigned n,
                                const uint64_t *times) {
  bob_Links = TO_TermkopieXX(left);
  bob_Rechts = TO_TermkopieXX(right);
  bob_Zielsatz(bob_Links, bob_Rechts, goal);
  for (unsigned k = 0; k < n; k++) {
    bob_TodeAufheben(times[k]);
    bob_Normalisieren(times[k], 1, 1);
    bob_TodeWiederherstellen();
  }
  // "$true" claims identical sides; a replay that does not reach them has no proof.
  if (!TO_TermeGleich(bob_Links, bob_Rechts)) {
    IO_DruckeFlex("### BOB: goal %l not joined by the replay: %t = %t\n",
                  static_cast<int64_t>(goal), bob_Links, bob_Rechts);
    our_error("BOB: cannot reconstruct goal proof");
  }
  bob_ZielGeschlossen();
  TO_TermLoeschen(bob_Links);
  TO_TermLoeschen(bob_Rechts);
  bob_Links = bob_Rechts = nullptr;
}

void BOB_UrspruenglichesZiel(UTermT left, UTermT right, unsigned goal) {
  bob_Zielsatz(left, right, goal);
}

void BOB_ZielBewiesen(UTermT, UTermT) { bob_ZielGeschlossen(); }

void BOB_Zuruecksetzen() {
  if (bob_Ausgabe != nullptr && !bob_Standardstrom(bob_Ausgabe)) std::fclose(bob_Ausgabe);
  bob_Ausgabe = nullptr;
  BOB_EigeneDateiEntfernen();
  bob_EigeneDatei[0] = bob_Zieldatei[0] = '\0';
  bob_NeuerModus = 0644;
  BOB_ReduktionenProtokollieren = 0;
  bob_Druckmodus = 0;
  bob_Ziel = bob_Geburtstag = bob_Stufe = bob_Schritt = 0;
  bob_Links = bob_Rechts = nullptr;
  bob_GesicherteZeit = 0;
  our_dealloc(bob_Wiederbelebt);
  bob_Wiederbelebt = nullptr;
  bob_WiederbelebtAnzahl = bob_WiederbelebtKapazitaet = 0;
  bob_Todeszeit = 0;
}
