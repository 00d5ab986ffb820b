// Most general unifiers in triangular form: a variable is bound to a subterm of one
// of the input terms, and every look-up follows the bindings.
#include "INF/Unifikation2.h"

#include <cstring>

#include "BASIC/SpeicherVerwaltung.h"
#include "INF/Aufwaertsrufe.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"

int U2_AnzBindungen = 0;

// A return point of a walk that left a term to follow a binding.
struct u2_RueckkehrT {
  TermzelleT *Zelle;
  TermzelleT *Ende;
};

static TermzelleT **u2_Bindungen = nullptr;  // indexed by variable, -1 .. u2_Niedrigste
static int u2_Niedrigste = 0;
static SymbolT *u2_Bindungsstapel = nullptr;  // variables in binding order, from index 1
static int u2_Stapelzeiger = 0;
static int u2_AnzFunktionsvariablen = 0;
static u2_RueckkehrT *u2_Endstapel[3] = {nullptr, nullptr, nullptr};  // from index 1

static TermzelleT **u2_BindungsfeldAnlegen(int lowest) {
  TermzelleT **array = static_cast<TermzelleT **>(our_alloc(-lowest * sizeof(TermzelleT *)));
  std::memset(array, 0, -lowest * sizeof(TermzelleT *));
  return array - lowest;
}

static void u2_StapelAnpassen() {
  const int entries = -u2_Niedrigste + u2_AnzFunktionsvariablen + 1;
  u2_Bindungsstapel = static_cast<SymbolT *>(
      our_realloc(u2_Bindungsstapel, entries * sizeof(SymbolT), "posarray_realloc"));
  for (u2_RueckkehrT *&stack : u2_Endstapel)
    stack = static_cast<u2_RueckkehrT *>(
        our_realloc(stack, (-u2_Niedrigste + 1) * sizeof(u2_RueckkehrT), "posarray_realloc"));
}

void U2_InitApriori() {
  if (KV_AnlaufNr != 1 && !COM_forked) return;
  if (u2_Bindungen != nullptr) our_dealloc(u2_Bindungen + u2_Niedrigste);
  u2_Niedrigste = -4;
  u2_Bindungen = u2_BindungsfeldAnlegen(u2_Niedrigste);
  u2_StapelAnpassen();
  u2_Stapelzeiger = 0;
  U2_AnzBindungen = 0;
}

void U2_VariablenfelderAnpassen(int n) {
  if (n >= u2_Niedrigste) return;
  if (u2_Bindungen != nullptr) our_dealloc(u2_Bindungen + u2_Niedrigste);
  u2_Niedrigste = SO_VarDelta(n, 4);
  u2_Bindungen = u2_BindungsfeldAnlegen(u2_Niedrigste);
  u2_StapelAnpassen();
}

int U2_NiedrigsteVariable() { return u2_Niedrigste; }
