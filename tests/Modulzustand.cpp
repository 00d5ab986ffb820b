// Every test starts from the state the prover's modules have when the program starts.
// The modules are written for one program run per process (and a clean-up between the
// strategy runs of one process), and they keep their state in globals: in one test
// process a test would otherwise start from whatever the tests before it left, and a
// whole run in a forked child would inherit it. A tree, a list or a cache left filled
// points into the pools that are emptied here, and the next test would walk freed
// memory; an installed procedure, a counter or a switch left set changes what it
// computes.
//
// What is not put back, because it holds nothing from one call to the next: the pools
// stay registered with the sizes they were made with (the modules take entries from
// them for any later specification, as the strategy runs of one process do), and the
// work arrays that every operation sets up anew (stacks, binding banks, the solvers'
// tables) keep their size.
#include <gtest/gtest.h>

#include "ANA/PhilMarlow.h"
#include "ANA/YFiles.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/CPAnalyse.h"
#include "CLAS/ClasFunktionen.h"
#include "CLAS/Heuristiken.h"
#include "CLAS/Klassifikation.h"
#include "CLAS/SymbolGewichte.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/BeweisObjekt.h"
#include "INF/ConfluenceTrees.h"
#include "INF/Constraints.h"
#include "INF/Hauptkomponente.h"
#include "INF/KPVerwaltung.h"
#include "INF/Kernkonsultation.h"
#include "INF/Lemmata.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation1.h"
#include "INF/Unifikation2.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "MNF/MNFMenge.h"
#include "NF/NFBildung.h"
#include "ORD/KBO.h"
#include "ORD/LPOVarianten.h"
#include "ORD/Ordnungen.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Optionen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecParser.h"
#include "RUN/Statistiken.h"
#include "RUN/Zeitmessung.h"

namespace {

void ModuleZuruecksetzen() {
  // The engine, from the top down, while the pools still hold what its lists and trees
  // point to: what the program does between two strategy runs (the taps, the barrels,
  // the axioms, the AC laws found, the lemmata waiting), and then what it never needs
  // to undo.
  KPV_CLEANUP();
  GZ_SoftCleanup();
  MM_SoftCleanup();
  MM_Cleanup();  // the table is sized by the symbols of the next specification
  LE_Cleanup();
  AC_Zuruecksetzen();
  Z_Zuruecksetzen();
  KO_Zuruecksetzen();
  BOB_Zuruecksetzen();
  HK_Zuruecksetzen();
  RE_Zuruecksetzen();
  MO_Zuruecksetzen();
  U1_Zuruecksetzen();
  U2_Zuruecksetzen();
  CO_ConstraintsZuruecksetzen();
  CO_BaeumeZuruecksetzen();
  MNF_Zuruecksetzen();
  C_Zuruecksetzen();
  CH_Zuruecksetzen();
  CPA_Zuruecksetzen();
  SG_CleanUp();
  ORD_Deinstallieren();
  BK_Zuruecksetzen();
  BO_InitApriori();  // the largest depth and the bound of the variable banks
  // The analysis and the specification: the analysed pairs, the strategies, the names,
  // the symbols, the precedence, the normalised pairs and the parser's stores.
  PM_Zuruecksetzen();
  YF_Zuruecksetzen();
  TO_Zuruecksetzen();
  IO_Zuruecksetzen();
  SO_CleanUp();
  PR_CleanUp();
  SN_Zuruecksetzen();
  ResetParser();
  FreeParserStores();
  SetParserExitHook(nullptr);
  PA_Zuruecksetzen();
  ZM_Zuruecksetzen();
  ST_TabellenmodusAus();
  SV_AlleManagerLeeren();
  // The globals of modules without a reset of their own, at the values the program
  // start finds.
  for (OptionT &o : PA_Optionen) o = OptionT{};
  PA_Verbose = 0;
  Stat = StatistikT{};
  NF_Normalform = NF_Mixmost;
  Mal = Plus = 0;
  KB_Fliegengewicht = {0, 0};
  GZ_TraceAn = 0;
  RekAufrufeLPOGroesserZaehler = counter = 0;
  tracelevel = 0;
  KV_AnlaufNr = 0;
  KV_LaufBeendet = 0;
  kv_ueberholt = 0;
  kv_LaufErgebnis = nullptr;
  HK_TurnTime = 0;
  COM_forked = 0;
  COM_Vadder = 0;
  ordtracing = 0;  // a comparison leaves it set, and the traced orderings print
}

struct Startzustand : ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override { ModuleZuruecksetzen(); }
};

const bool angemeldet = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Startzustand);
  return true;
}();

}  // namespace
