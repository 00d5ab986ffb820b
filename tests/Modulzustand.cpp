// Every test starts from the state the prover's modules have when the program starts.
// The modules are written for one program run per process (and a clean-up between the
// strategy runs of one process), and they keep their state in globals: in one test
// process a test would otherwise start from whatever the tests before it left, and a
// whole run in a forked child would inherit it.
#include <gtest/gtest.h>

#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/KPVerwaltung.h"
#include "INF/RegelOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "ORD/Ordnungen.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Optionen.h"
#include "RUN/Parameter.h"

namespace {

void ModuleZuruecksetzen() {
  // What the program does between two strategy runs: the taps, the axioms, the
  // ground-joinability trees, the AC laws found and the lemmata waiting go, and every
  // pool is emptied.
  KPV_SOFTCLEANUP();
  GZ_SoftCleanup();
  MM_SoftCleanup();
  MM_Cleanup();  // the table is sized by the symbols of the next specification
  SV_AlleManagerLeeren();
  // What the program start finds in its zero-initialised globals.
  HK_AbsTime = 0;
  Activa.count = Activa.firstIndex = 0;
  PA_Paras = ParameterT{};
  for (OptionT &o : PA_Optionen) o = OptionT{};
  KV_AnlaufNr = 0;
  KV_LaufBeendet = 0;
  kv_ueberholt = 0;
  kv_LaufErgebnis = nullptr;
  COM_forked = 0;
  COM_Vadder = 0;
  IO_SpezifikationsnamenSetzen(nullptr);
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
