// The symbol table. Built once per process from the normalised specification; only
// its variable part grows afterwards, always to a multiple of 4 records.
//
// The record array is allocated from its lowest variable record upwards and
// SO_SymbolInfo points at the record of symbol 0 inside it, so that a symbol, be it
// a variable or a function symbol, indexes its own record directly.
#include "KORBASE/SymbolOperationen.h"

#include <cstring>

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/SpezNormierung.h"

int SO_AnzahlFunktionen = 0;
SymbolT SO_GroesstesFktSymb = 0;
SymbolT SO_LetzteFVar = 0;
SymbolT SO_GroesstesSpezSymb = 0;
SymbolT SO_const1 = 0, SO_const2 = 0;
SymbolT SO_EQ = 0, SO_TRUE = 0, SO_FALSE = 0;
SymbolT SO_EQN = 0;
int SO_AnzahlVariablen = 0;
SymbolT SO_NeuesteVariable = 0;
int SO_MaximaleStelligkeit = 0;
SymbolInfoT *SO_SymbolInfo = nullptr;

// Every field of the record gets a value here, including DistributivUeber = -1 for none, so
// records that never get a name (variables, function variables) are fully defined.
static void so_Leerrecord(SymbolInfoT *r, int arity) {
  r->Stelligkeit = arity;
  r->Name = "";
  r->Namenslaenge = 0;
  r->InGleichungen = 0;
  r->AC = 0;
  r->Kuerzbar = 0;
  r->DistributivUeber = -1;
}

// s must lie within -SO_AnzahlVariablen .. SO_LetzteFVar of the current array. Only the name
// pointer is stored, so the text must outlive the table.
static void so_Eintragen(SymbolT s, const char *name, int arity, int inEquations) {
  SymbolInfoT *r = &SO_SymbolInfo[s];
  so_Leerrecord(r, arity);
  r->Name = name;
  r->Namenslaenge = static_cast<int32_t>(std::strlen(name));
  r->InGleichungen = inEquations;
}

// The real start of the allocation, which our_realloc and our_dealloc need; SO_SymbolInfo itself
// points SO_AnzahlVariablen records past it.
static SymbolInfoT *so_Anfang() { return SO_SymbolInfo - SO_AnzahlVariablen; }

// The canonical number of parser symbol k.
static SymbolT so_Kanonisch(int64_t k) { return static_cast<SymbolT>(SN_PosVon[k - 1]); }

void SO_InitAposteriori() {
  int n = 0;
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h)) n++;
  // Three extra symbols are const1, const2 and ===; existential goals add eq, true and false. With
  // n = 5 and no such goals: 8 functions, const1 = 5, const2 = 6, === = 7.
  const int extra = PM_Existenzziele ? 6 : 3;
  SO_GroesstesSpezSymb = static_cast<SymbolT>(n + 1);
  SO_AnzahlVariablen = 4;
  SO_NeuesteVariable = -4;
  SO_AnzahlFunktionen = n + extra;
  SO_GroesstesFktSymb = SO_LetzteFVar = static_cast<SymbolT>(SO_AnzahlFunktionen - 1);
  SymbolInfoT *array = static_cast<SymbolInfoT *>(
      our_alloc((SO_AnzahlVariablen + SO_AnzahlFunktionen) * sizeof(SymbolInfoT)));
  SO_SymbolInfo = array + SO_AnzahlVariablen;

  SO_MaximaleStelligkeit = 0;
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h)) {
    const int64_t k = sig_first(h);
    const int arity = sig_arity(k);
    // Each declared symbol goes to its canonical slot, with InGleichungen reset to 0.
    so_Eintragen(so_Kanonisch(k), map_func(k)->name, arity, 0);
    if (arity > SO_MaximaleStelligkeit) SO_MaximaleStelligkeit = arity;
  }
  // This marking must come after the loop above, which would otherwise write InGleichungen back to
  // 0.
  for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e)) {
    InTermErmitteln(eq_first_lhs(e));
    InTermErmitteln(eq_first_rhs(e));
  }
  for (int v = -1; v >= -SO_AnzahlVariablen; v--) so_Leerrecord(&SO_SymbolInfo[v], 0);

  SO_const1 = static_cast<SymbolT>(n);
  SO_const2 = static_cast<SymbolT>(n + 1);
  so_Eintragen(SO_const1, "const1", 0, 1);
  so_Eintragen(SO_const2, "const2", 0, 1);
  if (PM_Existenzziele) {
    SO_EQ = static_cast<SymbolT>(n + 2);
    SO_TRUE = static_cast<SymbolT>(n + 3);
    SO_FALSE = static_cast<SymbolT>(n + 4);
    so_Eintragen(SO_EQ, "eq", 2, 0);
    so_Eintragen(SO_TRUE, "true", 0, 0);
    so_Eintragen(SO_FALSE, "false", 0, 0);
  }
  SO_EQN = SO_GroesstesFktSymb;
  so_Eintragen(SO_EQN, "===", 2, 1);
  // At least 2, since === (and eq) are binary even when every declared symbol has a smaller arity.
  if (SO_MaximaleStelligkeit < 2) SO_MaximaleStelligkeit = 2;
}

// Parser terms are as deep as one line of the specification allows.
void InTermErmitteln(const SpecTermT *t) {
  // Only parser symbols from 1 upwards are function symbols with an SN_PosVon entry; anything else
  // ends the descent.
  if (t == nullptr || t->symbol <= 0) return;
  SO_SymbolInfo[so_Kanonisch(t->symbol)].InGleichungen = 1;
  for (int i = 0; i < t->arity; i++) InTermErmitteln(t->arg[i]);
}

void SO_FunktionsvariablenEintragen() {
  int count = 0;
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h))
    if (sig_is_fvar(sig_first(h))) count++;
  if (count == 0) return;
  // The function variables follow SO_LetzteFVar, so === is then no longer the last record;
  // SO_GroesstesFktSymb stays unchanged.
  const int functions = SO_LetzteFVar + 1 + count;
  // Growing at the upper end keeps the offset of symbol 0, so a realloc suffices.
  SymbolInfoT *array = static_cast<SymbolInfoT *>(our_realloc(
      so_Anfang(), (SO_AnzahlVariablen + functions) * sizeof(SymbolInfoT), "negarray_realloc"));
  SO_SymbolInfo = array + SO_AnzahlVariablen;
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h)) {
    const int64_t k = sig_first(h);
    if (!sig_is_fvar(k)) continue;
    SO_LetzteFVar++;
    so_Leerrecord(&SO_SymbolInfo[SO_LetzteFVar], sig_arity(k));
  }
}

void SO_VariablenfeldAnpassen(int v) {
  if (v >= -SO_AnzahlVariablen) return;
  // The table grows to the next multiple of 4 strictly above |v|: v = -5 gives 8 records, v = -8
  // gives 12.
  const int newCount = -SO_VarDelta(v, 4);
  const int functions = SO_LetzteFVar + 1;
  // The table grows at its lower end, so the old records must move up in memory: this needs a
  // fresh block and a copy rather than a realloc.
  SymbolInfoT *array =
      static_cast<SymbolInfoT *>(our_alloc((newCount + functions) * sizeof(SymbolInfoT)));
  SymbolInfoT *zero = array + newCount;
  std::memcpy(zero - SO_AnzahlVariablen, so_Anfang(),
              (SO_AnzahlVariablen + functions) * sizeof(SymbolInfoT));
  for (int i = SO_AnzahlVariablen + 1; i <= newCount; i++) so_Leerrecord(&zero[-i], 0);
  our_dealloc(so_Anfang());
  SO_SymbolInfo = zero;
  SO_AnzahlVariablen = newCount;
  SO_NeuesteVariable = static_cast<SymbolT>(-newCount);
}

void SO_CleanUp() {
  // so_Anfang reads SO_AnzahlVariablen, so the block is freed before that count is set to 0.
  if (SO_SymbolInfo != nullptr) our_dealloc(so_Anfang());
  SO_SymbolInfo = nullptr;
  SO_AnzahlFunktionen = SO_AnzahlVariablen = SO_MaximaleStelligkeit = 0;
  SO_GroesstesFktSymb = SO_LetzteFVar = SO_GroesstesSpezSymb = SO_NeuesteVariable = 0;
  SO_const1 = SO_const2 = SO_EQ = SO_TRUE = SO_FALSE = SO_EQN = 0;
}
