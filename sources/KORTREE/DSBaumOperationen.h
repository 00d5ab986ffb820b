// Discrimination-tree operations: normalisation of term pairs, insertion and
// removal of pairs, and the variable banks that size every array indexed by
// variables.
#pragma once

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"
#include "KORTREE/DSBaumKnoten.h"

// The lowest variable of every pair normalised by BO_TermpaarNormieren and of every
// BO_VariablenbaenkeAnpassen since BO_InitApriori (0 after it). Shifting a term's
// variables by it moves them below those of every stored left side; the variable
// arrays of the other modules are sized to twice it.
extern SymbolT BO_Variablenbankgrenze;

void BO_InitApriori();

// Renames the variables of l and then r in place to -1, -2, ... in order of first
// occurrence; stores the depth of l; widens the variable banks when the pair has
// more variables than any before.
void BO_TermpaarNormieren(TermzelleT *l, TermzelleT *r, int *depth);
// Renames only.
void BO_TermpaarNormierenAlsKP(TermzelleT *l, TermzelleT *r);
// If n lies below BO_Variablenbankgrenze: makes it the new bound and widens the
// variable arrays of unification, matching, the symbol table and the prebuilt
// variable terms to 2n.
void BO_VariablenbaenkeAnpassen(int n);

void BO_BaumInitialisieren(DSBaumT *tree);
// Frees the depth array and leaves the tree as a zero-initialised one: its nodes, leaves
// and pairs are not touched, as they go with the pools that are emptied next.
void BO_BaumVergessen(DSBaumT *tree);
// Inserts a pair whose sides are normalised, by its left side of the given depth.
// The tree keeps pointers into the cells of the left side.
void BO_TermpaarEinfuegen(DSBaumT *tree, TermpaarT *pair, int depth);
// Removes a pair of the tree. When the pair was the oldest of a leaf that keeps
// newer ones, its left side is exchanged with that of the next newer pair, whose
// cells the tree then uses; the caller frees the removed pair's left side as usual.
void BO_TermpaarEntfernen(DSBaumT *tree, TermpaarT *pair);

// Capacities of the work storage, for the internal statistics.
int BO_AusdehnungUmbenennungsvariablenbank();
int BO_AusdehnungSprungstapel();
int BO_AusdehnungKopierstapel();
// The largest left-side depth normalised since BO_InitApriori.
int BO_GroessteTiefe();
