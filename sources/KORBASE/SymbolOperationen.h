// The symbol table: one record per symbol a term cell can carry.
//
//   -AnzahlVariablen .. -1   variables x_i stored as -i
//   0 .. n-1                 the declared symbols, at their canonical positions
//   n, n+1                   "const1", "const2" (= SO_GroesstesSpezSymb)
//   n+2, n+3, n+4            "eq", "true", "false", only with existential goals
//   SO_EQN                   "===", the last function symbol (= SO_LetzteFVar)
//   above SO_LetzteFVar      fresh constants: arity 0 and no record
#pragma once

#include <cstdint>

using SymbolT = int16_t;

struct SpecTermT;

struct SymbolInfoT {
  int32_t Stelligkeit;
  const char *Name;       // the parser's text, a constant text, or "" for variables
  int32_t Namenslaenge;
  int32_t InGleichungen;  // occurs in a side of an equation (goals do not count)
  int32_t AC;             // associative and commutative
  int32_t Kuerzbar;       // cancellative, named with "-cc"
  SymbolT DistributivUeber;  // -1: none
};
static_assert(sizeof(SymbolInfoT) == 40, "the symbol record has a fixed layout");

extern int SO_AnzahlFunktionen;
extern SymbolT SO_GroesstesFktSymb;
extern SymbolT SO_LetzteFVar;
extern SymbolT SO_GroesstesSpezSymb;
extern SymbolT SO_const1, SO_const2;
extern SymbolT SO_EQ, SO_TRUE, SO_FALSE;  // set only with existential goals
extern SymbolT SO_EQN;
extern int SO_AnzahlVariablen;  // a multiple of 4
extern SymbolT SO_NeuesteVariable;
extern int SO_MaximaleStelligkeit;
// Points at the record of symbol 0: records -SO_AnzahlVariablen .. SO_LetzteFVar.
// Widening replaces the array, so no pointer into it outlives a widening call.
extern SymbolInfoT *SO_SymbolInfo;

void SO_InitAposteriori();
void SO_VariablenfeldAnpassen(int v);
void InTermErmitteln(const SpecTermT *t);
void SO_FunktionsvariablenEintragen();
// Frees the table: back to the state of the program start.
void SO_CleanUp();

// The negative of the next multiple of step strictly above |v|: the growth rule of
// every array indexed by variables.
constexpr int SO_VarDelta(int v, int step) { return -(((v < 0 ? -v : v) / step) + 1) * step; }

inline bool SO_SymbIstVar(SymbolT s) { return s < 0; }
inline bool SO_SymbIstFrischeKonstante(SymbolT s) { return s > SO_LetzteFVar; }

// Arity of any symbol a cell may carry: fresh constants have no record.
inline int SO_Stelligkeit(SymbolT s) {
  return (s < 0 || s > SO_LetzteFVar) ? 0 : SO_SymbolInfo[s].Stelligkeit;
}

inline bool SO_IstACSymbol(SymbolT s) {
  return s >= 0 && s <= SO_LetzteFVar && SO_SymbolInfo[s].AC != 0;
}
