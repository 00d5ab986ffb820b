// Terms: chains of cells in preorder, their pools, copies, tests, positions and the
// conversion of the parser's terms.
//
// A term is a pointer to its root cell. The subterm rooted at cell c occupies the
// cells from c to c->Ende in successor order; its first argument starts at
// c->Nachf, each further argument at the successor of the previous one's end.
// A leaf's end is the leaf itself; a whole term ends in a null successor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SymbolOperationen.h"

struct TermzelleT {
  TermzelleT *Nachf;  // first word: also the link of a free list
  SymbolT Symbol;
  uint16_t Marke;     // scratch mark of whoever works on the term
  TermzelleT *Ende;
};
static_assert(sizeof(TermzelleT) == 24, "a term cell has a fixed layout");
static_assert(offsetof(TermzelleT, Nachf) == 0, "the successor doubles as the pool's link word");

using UTermT = TermzelleT *;

// Pools "Termzellen" (every ordinary term) and "Frische Termzellen" (the sides of
// active facts under "-Frischzellen").
extern FreispeicherManagerT TO_FreispeicherManager;
extern FreispeicherManagerT TO_FrischzellenManager;

extern int TO_KombinatorapparatAktiviert;

// The apply operator of combinatory logic, -1 while none is known.
extern SymbolT TO_ApplyOperator;
// Determines the apply operator once; a specification without one, or with two
// candidates, ends the run.
void TO_KombinatorapparatAktivieren();
// The same search and the same errors, without installing anything: the checks
// before a fork.
void TO_KombinatorapparatPruefen();
// 1 if the apparatus is active and l = r is the defining equation of a combinator.
int TO_IstKombinatorTupel(const TermzelleT *l, const TermzelleT *r);
// 1 if l = ap(...ap(ap(K, y1), y2)..., yn), n >= 1, with a constant K and distinct
// variables y_i, and r holds nothing but ap and variables of l.
int to_IstKombinatordefinition(const TermzelleT *l, const TermzelleT *r, SymbolT ap);

// Recognisers of algebraic laws. The pair's variables must be numbered -1, -2, ...
// by first occurrence, left side first (as the renaming of term pairs leaves them);
// the operator must be a function symbol of arity exactly 2. Each gives 1 or 0.
int TO_IstAssoziativitaet(const TermzelleT *l, const TermzelleT *r);
int TO_IstKommutativitaet(const TermzelleT *l, const TermzelleT *r);
int TO_IstKommutativitaet_(const TermzelleT *l, const TermzelleT *r);  // left commutativity
int TO_IstACPermutation(const TermzelleT *l, const TermzelleT *r);
int TO_IstIdempotenz(const TermzelleT *l, const TermzelleT *r);
int TO_IstIdempotenz_(const TermzelleT *l, const TermzelleT *r);  // f(x,f(x,y)) = f(x,y)
// f over g, with f the root of l and g the root of r.
int TO_IstDistributivitaet(const TermzelleT *l, const TermzelleT *r);
// The same laws with the expanded side on the left.
int TO_IstDistributivitaetUmgekehrt(const TermzelleT *l, const TermzelleT *r);

// ---- inline takes and returns on "Termzellen" ----

inline TermzelleT *TO_ZelleHolen() { return SV_ElementNehmen<TermzelleT>(&TO_FreispeicherManager); }

inline void TO_ZelleLoeschen(TermzelleT *cell) {
  cell->Nachf = static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste);
  TO_FreispeicherManager.Freiliste = cell;
}

// A whole term goes back in one splice of its last cell.
inline void TO_TermLoeschen(TermzelleT *term) {
  term->Ende->Nachf = static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste);
  TO_FreispeicherManager.Freiliste = term;
}

// ---- navigation ----

inline SymbolT TO_TopSymbol(const TermzelleT *t) { return t->Symbol; }
inline bool TO_TermIstVar(const TermzelleT *t) { return t->Symbol < 0; }
inline bool TO_Nullstellig(const TermzelleT *t) { return t->Ende == t; }
inline TermzelleT *TO_ErsterTeilterm(const TermzelleT *t) { return t->Nachf; }
inline TermzelleT *TO_NaechsterTeilterm(const TermzelleT *t) { return t->Ende->Nachf; }
inline TermzelleT *TO_TermEnde(const TermzelleT *t) { return t->Ende; }

// ---- construction and copies ----

TermzelleT *TO_NullstelligerTerm(SymbolT symbol);
// Builds a term from symbols in preorder; reads only as many as the arities need.
TermzelleT *to_TermAusSymbolen(const SymbolT *symbols, int count);
template <class... S>
TermzelleT *TO_(S... symbols) {
  static_assert((std::is_integral_v<S> && ...), "TO_ takes symbols");
  const SymbolT list[] = {static_cast<SymbolT>(symbols)...};
  return to_TermAusSymbolen(list, static_cast<int>(sizeof...(S)));
}

TermzelleT *TO_TermkopieXX(const TermzelleT *t);
TermzelleT *TO_FrischzellenTermkopie(const TermzelleT *t);
TermzelleT *TO_TermkopieVariablenVerschoben(const TermzelleT *t, int offset);
// Copies into a given cell of another term; the sources of all but ...AuchBlatt
// must have at least two cells.
TermzelleT *TO_TermkopieInErsteZelle(const TermzelleT *t, TermzelleT *target);
TermzelleT *TO_TermkopieInErsteZelleMitX1(const TermzelleT *t, TermzelleT *target);
TermzelleT *TO_TermkopieInLetzteZelle(const TermzelleT *t, TermzelleT *target);
TermzelleT *TO_TermkopieInLetzteZelleAuchBlatt(const TermzelleT *t, TermzelleT *target);
TermzelleT *TO_TermkopieInLetzteZelleMitX1(const TermzelleT *t, TermzelleT *target);

// Return whole terms to the store that PA_Frischzellenkur selects.
void TO_FrischzellenTermpaarLoeschen(TermzelleT *s, TermzelleT *t);
void TO_FrischzellenTermLoeschen(TermzelleT *t);

// ---- set-up and prebuilt variable terms ----

void TO_InitAposteriori();
void TO_VariablenfeldAnpassen(int v);
int TO_KleinsteVorgefertigteVariable();
void TO_VariablentermeFreigeben();
// Back to the state of the program start: no prebuilt variable terms, the combinator
// apparatus off. For a process that starts the prover more than once (the unit tests);
// TO_InitAposteriori by itself keeps both for the whole process.
void TO_Zuruecksetzen();
unsigned TO_KopierstapelDimension();

// The prebuilt one-cell term of variable v, -1 >= v >= TO_KleinsteVorgefertigteVariable().
extern TermzelleT **to_Variablenterme;
inline TermzelleT *TO_Variablenterm(SymbolT v) { return to_Variablenterme[v]; }

// ---- tests and measures ----

int TO_TermeGleich(const TermzelleT *s, const TermzelleT *t);
int TO_ACGleich(const TermzelleT *s, const TermzelleT *t);
int TO_SymbolEnthalten(SymbolT f, const TermzelleT *t);
int TO_Symbollaenge(SymbolT f, const TermzelleT *t);
int TO_TermIstGrund(const TermzelleT *t);
int TO_ZelleImTeilterm(const TermzelleT *c, const TermzelleT *t);
int TO_Termlaenge(const TermzelleT *t);
int TO_Termtiefe(const TermzelleT *t);
int to_TermEntsprichtFeld(const TermzelleT *t, int n, const SymbolT *symbols);
// 1 if the first n cells of t carry exactly the given symbols in preorder.
template <class... S>
int TO_TermEntspricht(const TermzelleT *t, int n, S... symbols) {
  static_assert((std::is_integral_v<S> && ...), "TO_TermEntspricht takes symbols");
  const SymbolT list[] = {static_cast<SymbolT>(symbols)..., 0};
  constexpr int given = static_cast<int>(sizeof...(S));
  return to_TermEntsprichtFeld(t, n < given ? n : given, list);
}
int TO_DefinierendeGleichung(const TermzelleT *l, const TermzelleT *r);
SymbolT TO_KleinsteVariable(const TermzelleT *chain);

// ---- positions and navigation ----

TermzelleT *TO_TermAnStelle(const TermzelleT *t, int position);
int TO_StelleVonTeilterm(const TermzelleT *c, const TermzelleT *t);
TermzelleT *TO_VorgaengerZelle(const TermzelleT *c, const TermzelleT *start);
TermzelleT *TO_VorletzteZelle(const TermzelleT *t);
TermzelleT *TO_Vaterzelle(const TermzelleT *c, const TermzelleT *t);

// ---- restructuring ----

void TO_TermeTauschen(TermzelleT **s, TermzelleT **t);
void TO_TeiltermeTauschen(TermzelleT *a, TermzelleT *b);
void TO_VariablenVerschieben(TermzelleT *chain, int n);
void TO_PlattklopfenLRMitMalloc(const SpecTermT *l, const SpecTermT *r, TermzelleT **lOut,
                                TermzelleT **rOut);
void TO_TermLoeschenM(TermzelleT *t);

// ---- facilities for checking and comparing ----

int TO_TermKonsistent(const TermzelleT *t);
int TO_TermEingebettet(const TermzelleT *s, const TermzelleT *t);
int TO_VariablenEnthalten(const TermzelleT *s, const TermzelleT *t);
int TO_FunktionsvariableEnthalten(const TermzelleT *chain);
int TO_LexVergleich(const TermzelleT *s, const TermzelleT *t);
int TO_LexGroesser(const TermzelleT *s, const TermzelleT *t);
int TO_LexPaarVergleich(const TermzelleT *s1, const TermzelleT *s2, const TermzelleT *t1,
                        const TermzelleT *t2);
int TO_LexPaarGroesser(const TermzelleT *s1, const TermzelleT *s2, const TermzelleT *t1,
                       const TermzelleT *t2);
