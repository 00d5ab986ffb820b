// The program entry. Start-up runs once; then one strategy run after another until
// a run ends with something other than "turn over" (3); then the end sequence.
//
// In automatic mode each run's argument vector is the program name, the built-in
// strategy's words, and then the user's own words, so that the user's options are
// applied last. HK_AbsTime is never reset: birthdays of a later run continue after
// those of the earlier ones.
#include "RUN/KorvantheimII.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ANA/PhilMarlow.h"
#include "ANA/YFiles.h"
#include "BASIC/Fehler.h"
#include "BASIC/Hilfsroutinen.h"
#include "BASIC/Listen.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/BeweisObjekt.h"
#include "INF/Hauptkomponente.h"
#include "INF/KPVerwaltung.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation1.h"
#include "INF/Unifikation2.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/Termpaare.h"
#include "KORBASE/VariablenMengen.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "KORTREE/DSBaumTest.h"
#include "RUN/Kommunikation.h"
#include "RUN/Optionen.h"
#include "RUN/Parameter.h"
#include "RUN/Signale.h"
#include "RUN/SpecParser.h"
#include "RUN/SpecZugriff.h"
#include "RUN/Statistiken.h"
#include "RUN/Zeitmessung.h"

int KV_AnlaufNr = 0;
int KV_LaufBeendet = 0;
const char *kv_LaufErgebnis = nullptr;
int kv_ueberholt = 0;
uint64_t HK_TurnTime = 0;

enum { MODUS_COMPLETION = 0, MODUS_PROOF = 3 };

void AllesAprioriInitialisieren() {
  IO_InitApriori();
  PA_InitApriori();
  SV_InitApriori();
  BK_InitApriori();
  BO_InitApriori();
  RE_InitApriori();
  MO_InitApriori();
  VM_InitApriori();
  U1_InitApriori();
  U2_InitApriori();
  TP_InitApriori();
  BT_InitApriori();
  LL_InitApriori();
}

// The pre-scan nulls the words it consumes, so the last entry may already be gone
// ("prog -v"): that is no specification either.
const char *FM_SpezifikationErkannt(int argc, char **vector) {
  if (argc < 2) return nullptr;
  char *name = vector[argc - 1];
  vector[argc - 1] = nullptr;
  if (name == nullptr || access(name, R_OK) != 0) return nullptr;
  return name;
}

int KV_ArgumenteUmbauen(char ***vector, int n, const char *strategyText) {
  int k;
  char **words;
  BuildArgv(strategyText, (*vector)[0], &k, &words);
  const int m = n + k - 1;
  char **v = static_cast<char **>(our_realloc(*vector, m * sizeof(char *), "ArgumenteUmbauen"));
  for (int i = n - 1; i >= 1; i--) v[i + k - 1] = v[i];
  for (int i = 1; i < k; i++) v[i] = words[i];
  our_dealloc(words);
  *vector = v;
  return m;
}

int ModusCompletionProof(StrategieT *strategy) {
  const int r = HK_Vervollstaendigung(strategy);
  switch (r) {
    case 1:
      if (HK_fair) {
        kv_LaufErgebnis = "System completed";
        COM_markSuccess();
      } else {
        kv_LaufErgebnis = "Unfair completion run out of critical pairs";
      }
      break;
    case 0:
      kv_LaufErgebnis = "Failing completion aborted";
      break;
    case 2:
      if (Z_AnzahlZiele() == 1)
        kv_LaufErgebnis = "Goal proved";
      else if (Z_AnzahlBewiesenerZiele() == Z_AnzahlZiele())
        kv_LaufErgebnis = "All goals proved";
      else
        kv_LaufErgebnis = "One goal proved";
      COM_markSuccess();
      break;
    case 4:
      kv_ueberholt = 1;
      break;
    default:
      break;
  }
  // A run whose turn is over, or that lost the race, has no completed system to show.
  if (r == 3 || kv_ueberholt) return r;
  if (PA_ExtModus() == MODUS_COMPLETION) {
    RE_AusgabeAktiva();
    HK_ZieleAufZusammenfuehrbarkeitTesten();
  }
  // Open goals are refuted only by a fair run that completed the system; an aborted
  // failing completion decides nothing.
  const bool proved = PA_ExtModus() == MODUS_PROOF && Z_ZieleBewiesen() == 1;
  Z_AusgabeZieleEnde(r == 1 && HK_fair && !proved);
  return r;
}

static bool kv_ErsterLaufOderVater() {
  return (KV_AnlaufNr == 1 && !COM_forked) || (COM_forked && COM_Vadder);
}

static void kv_ModusPruefen() {
  switch (PA_ExtModus()) {
    case MODUS_COMPLETION:
      return;
    case MODUS_PROOF:
      if (!PR_PraezedenzTotal) our_error("Precedence is not total");
      if (Z_AnzahlZiele() == 0) our_error("Proof mode without goals");
      return;
    default:
      our_error("Sorry! Korvantheim supports at the moment only the modi COMPLETION and PROOF!");
  }
}

// Before the first of two strategy runs, forked or not, the words of both are parsed
// once and every check that a run's set-up makes and that can fail is made for each:
// the option values, the Knuth-Bendix weights, the apply operator and the one
// hypothesis of "-kern", the existential goals, and the mode with the precedence that
// run will compute with.
// Found in the runs, such an error would end the program twice, once in each process
// of a forked pair, or only after the first run's turn without one. The trial parses
// leave the option table as the pre-scan left it; the parameter record is filled anew
// by every run.
static void kv_VorDerGabelungPruefen(char **vector, int n) {
  ZM_StartGesamtZeit();  // an error summary reads the clock
  const OptionT symbnorm = PA_Optionen[OZ_symbnorm];
  const int mode = get_mode();
  for (int nr = 1; nr <= 2; nr++) {
    char **probe = static_cast<char **>(our_alloc(n * sizeof(char *)));
    std::memcpy(probe, vector, n * sizeof(char *));
    const int m = KV_ArgumenteUmbauen(&probe, n, PM_Strategie(nr)->Optionen);
    PA_AufrufParameterEinstellen(m, probe, mode, m - n);
    PA_WertePruefen();
    const bool total = PA_PraezedenzTotal();
    our_dealloc(probe);
    PA_InitApriori();
    PA_Optionen[OZ_symbnorm] = symbnorm;
    Z_ExistenzzielePruefen(mode);
    const char *fehler = nullptr;
    if (mode != MODUS_COMPLETION && mode != MODUS_PROOF)
      fehler = "Sorry! Korvantheim supports at the moment only the modi COMPLETION and PROOF!";
    else if (mode == MODUS_PROOF && !total)
      fehler = "Precedence is not total";
    else if (mode == MODUS_PROOF && PM_Ziele == nullptr)
      fehler = "Proof mode without goals";
    if (fehler != nullptr) our_error(fehler);
  }
}

// A closed standard descriptor would be taken by the next file opened (the protocol,
// say), which would then receive what is meant for standard output.
static void kv_StandardkanaeleSichern() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor: fd itself, as all below it are open by now.
    const int neu = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (neu >= 0 && neu != fd) close(neu);
  }
}

// Every end that prints a report (a timeout, an error) keeps its own status; a report
// that could not be written is at least named on standard error. The normal end and
// "-def" check before they end with 0, and fail with the error status instead.
static void kv_AusgabeAmEndePruefen() { (void)IO_StromGescheitert(stdout, "standard output"); }

int main(int argc, char **argv) {
  kv_StandardkanaeleSichern();
  // A write to standard output that fails must be reported with its own cause, however
  // much runs before the check.
  if (FILE *ausgabe = IO_BeobachteterStrom(STDOUT_FILENO)) stdout = ausgabe;
  std::atexit(kv_AusgabeAmEndePruefen);
  // The clock counts from the start: reading and normalising a big specification is
  // part of the time the summary reports.
  ZM_StartGesamtZeit();
  char **vector = static_cast<char **>(our_alloc(argc * sizeof(char *)));
  char **pristine = static_cast<char **>(our_alloc(argc * sizeof(char *)));
  std::memcpy(vector, argv, argc * sizeof(char *));
  KV_AnlaufNr = 1;
  AllesAprioriInitialisieren();
  PA_Vorbehandeln(argc, vector);
  const char *name = FM_SpezifikationErkannt(argc, vector);
  if (name == nullptr) {
    std::printf("\n\nTerminated: no specification!\n\n");
    std::exit(1);
  }
  IO_SpezifikationsnamenSetzen(name);
  // The limits hold before any work on the specification: its reading, normalisation
  // and analysis can take longer than the limits of a big one.
  PA_GrenzenVorabLesen(argc, vector);
  SI_VorabSetzen();
  PA_ProtokolldateiPruefen(argc, vector);
  parse_spec(name);
  if (PA_Automodus()) std::memcpy(pristine, vector, argc * sizeof(char *));
  PA_InitAposterioriEarly();
  // A wrong word of the user's must be reported before the analysis and the first
  // strategy; the option table is rebuilt afterwards, so every run starts from the
  // defaults as before.
  if (PA_Automodus()) {
    PA_OptionenAnwenden(argc, pristine);
    PA_InitApriori();
  }
  PM_SpezifikationAnalysieren();
  // The time so far goes into the totals; the first run starts the clock again (after
  // the fork, in both processes).
  ZM_StoppGesamtZeit();

  int n = argc;
  for (;;) {
    StrategieT *strategy = nullptr;
    int m = n;
    if (PA_Automodus()) {
      strategy = PM_Strategie(KV_AnlaufNr);
      if (KV_AnlaufNr == 1 && strategy->Wechselzeit != 0) {
        HK_TurnTime = strategy->Wechselzeit;
        kv_VorDerGabelungPruefen(vector, n);
        COM_init();
        if (COM_fork()) {
          ZM_StartGesamtZeit();
          if (COM_Vadder) {
            KV_AnlaufNr = 2;
            strategy = PM_Strategie(2);
          } else {
            strategy->Wechselzeit = 0;  // the child runs strategy 1 to the end
          }
        } else {
          ZM_StartGesamtZeit();
        }
      } else if (KV_AnlaufNr == 1) {
        ZM_StartGesamtZeit();
      } else if (COM_forked) {
        ZM_StartGesamtZeit();
      } else {
        // The clock of an unforked process keeps running from run 1.
        std::memcpy(vector, pristine, argc * sizeof(char *));
        n = argc;
      }
      m = KV_ArgumenteUmbauen(&vector, n, strategy->Optionen);
      if (!COM_forked && KV_AnlaufNr > 1) AllesAprioriInitialisieren();
    } else {
      ZM_StartGesamtZeit();
    }
    PA_AufrufParameterEinstellen(m, vector, get_mode(), m - n);
    PA_InitAposteriori();
    if (kv_ErsterLaufOderVater()) IO_DruckeKopf();
    SI_SignalsSetzen();
    HK_GleichungenUndZieleHolen();
    if (kv_ErsterLaufOderVater()) PM_StrategienDrucken();
    kv_ModusPruefen();
    const int r = ModusCompletionProof(strategy);
    if (r != 3) break;

    RE_setActivaOffset(HK_AbsTime);
    KPV_SOFTCLEANUP();
    GZ_SoftCleanup();
    MM_SoftCleanup();
    SV_AlleManagerLeeren();
    KV_AnlaufNr += 1;
    n = m;
  }

  KV_AnlaufNr += 1;
  KV_LaufBeendet = 1;
  ZM_StoppGesamtZeit();
  SI_SignalsDeaktivieren();
  if (!kv_ueberholt) {
    BOB_DruckeEndsystemFuerBeweisObjekt();
    BOB_Beenden();
  }
  ST_SuccessStatistik(kv_LaufErgebnis);
  IO_StromPruefen(stdout, "standard output");
  // A forked pair ends with the status of its winner's end.
  return COM_NormalesEnde();
}
