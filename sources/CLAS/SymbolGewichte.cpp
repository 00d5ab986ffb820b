// Symbol weights.
//
// A table T gives the weight T[f] of every function symbol f and the weight T[-1]
// of every variable; a term weighs the sum over its cells. The ordering table also
// keeps the Knuth-Bendix condition that no constant is lighter than a variable: its
// variable weight is lowered to mu, the least weight of a constant.
#include "CLAS/SymbolGewichte.h"

#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "BASIC/InfoStrings.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/Aufwaertsrufe.h"  // the specification accessors

SG_GewichtT *Sg_CP_Tafel = nullptr;
SG_GewichtT *Sg_CG_Tafel = nullptr;
SG_GewichtT *Sg_KBO_Tafel = nullptr;
SG_GewichtT Sg_KBO_Mu_Gewicht = 0;

static SG_GewichtT *sg_NeueTafel() {
  const uint64_t entries = static_cast<uint64_t>(SO_AnzahlFunktionen) + 1;
  return static_cast<SG_GewichtT *>(our_alloc(entries * sizeof(SG_GewichtT))) + 1;
}

static void sg_TafelFreigeben(SG_GewichtT *table) {
  if (table != nullptr) our_dealloc(table - 1);
}

static SG_GewichtT *&sg_Tafel(int selector) {
  switch (selector) {
    case SG_CG: return Sg_CG_Tafel;
    case SG_CP: return Sg_CP_Tafel;
    default: return Sg_KBO_Tafel;
  }
}

// A decimal number as a 32-bit conversion reads it (leading blanks, a sign, the
// digits up to the first other character, 0 without digits), widened. Values beyond
// 32 bits are held at the nearest bound instead of wrapping unpredictably.
static SG_GewichtT sg_Zahl(const char *text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return value;
}

// The value of key in the two texts, or fallback; the copy is freed here.
static SG_GewichtT sg_Wert(const char *defaultText, const char *userText, const char *key,
                           SG_GewichtT fallback) {
  char *value = IS_ValueOfOption(defaultText, userText, key);
  if (value == nullptr) return fallback;
  const SG_GewichtT weight = sg_Zahl(value);
  our_dealloc(value);
  return weight;
}

static bool sg_Probe = false;  // a check before the runs: no warning

// Caps the variable weight of the ordering table at the least weight of a constant.
static void sg_VariablengewichtBegrenzen() {
  SG_GewichtT *t = Sg_KBO_Tafel;
  SG_GewichtT mu = INT64_MAX;
  for (int f = 0; f <= SO_GroesstesFktSymb; f++)
    if (SO_SymbolInfo[f].Stelligkeit == 0 && t[f] < mu) mu = t[f];
  if (mu < t[-1]) {
    char text[96];
    std::snprintf(text, sizeof text, "KBO weight for variables reduced (%" PRId64 " -> %" PRId64 ").",
                  t[-1], mu);
    if (!sg_Probe) our_warning(text);
    t[-1] = mu;
  }
  Sg_KBO_Mu_Gewicht = mu;
}

void SG_SymbGewichteEintragen(const char *defaultText, const char *userText, int selector) {
  const SG_GewichtT def = sg_Wert(defaultText, userText, "DEF", 1);
  const SG_GewichtT var = sg_Wert(defaultText, userText, "VAR", 1);
  bool changed = def != 1 || var != 1;

  SG_GewichtT *table = sg_NeueTafel();
  table[-1] = var;
  for (int f = 0; f <= SO_GroesstesFktSymb; f++) {
    table[f] = def;
    char *value = IS_ValueOfOption(defaultText, userText, IO_FktSymbName(static_cast<SymbolT>(f)));
    if (value == nullptr) continue;
    // A value that is no number leaves the symbol at the default.
    if (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-') {
      table[f] = sg_Zahl(value);
      if (table[f] != 1) changed = true;
    }
    our_dealloc(value);
  }

  SG_GewichtT *&installed = sg_Tafel(selector);
  if (changed || installed == nullptr) {
    sg_TafelFreigeben(installed);
    installed = table;
  } else {
    sg_TafelFreigeben(table);
  }
  if (selector == SG_KBO) sg_VariablengewichtBegrenzen();
}

void SG_KBOGewichteVonSpecLesen() {
  SG_GewichtT *table = sg_NeueTafel();
  for (int f = -1; f <= SO_GroesstesFktSymb; f++) table[f] = 1;
  if (ord_name(get_ordering()) == 0)
    for (int64_t h = get_sig(); h != 0; h = sig_rest(h)) {
      const int64_t k = sig_first(h);
      table[SN_PosVon[k - 1]] = ord_func_weight(k);
    }
  sg_TafelFreigeben(Sg_KBO_Tafel);
  Sg_KBO_Tafel = table;
  sg_VariablengewichtBegrenzen();
}

void SG_KBOProbeEintragen(const char *defaultText, const char *userText) {
  sg_Probe = true;
  SG_SymbGewichteEintragen(defaultText, userText, SG_KBO);
  sg_Probe = false;
}

void SG_KBOProbeBeenden() {
  sg_Probe = true;
  SG_KBOGewichteVonSpecLesen();
  sg_Probe = false;
}

void SG_CleanUp() {
  for (int selector : {SG_CG, SG_CP, SG_KBO}) {
    SG_GewichtT *&table = sg_Tafel(selector);
    sg_TafelFreigeben(table);
    table = nullptr;
  }
  Sg_KBO_Mu_Gewicht = 0;
  sg_Probe = false;
}
