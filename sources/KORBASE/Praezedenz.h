// The precedence: the order on function symbols the orderings build on.
#pragma once

#include "KORBASE/SymbolOperationen.h"

// The result of comparing two terms or two symbols.
enum VergleichT : int { Groesser = 0, Kleiner = 1, Gleich = 2, Unvergleichbar = 3 };

extern int PR_PraezedenzTotal;       // 1 if every two distinct function symbols are related
extern SymbolT PR_minimaleKonstante;  // the smallest constant of a total precedence

// Builds the precedence from the specification's ORDERING section; called once.
// A cycle ends the run with "precedence is cyclic!".
void PR_PraezedenzVonSpecLesen();

// f against g for two non-negative symbols, fresh constants included.
VergleichT PR_Praezedenz(SymbolT f, SymbolT g);

// A precedence as text: names as the output prints them, '.' between a name and the
// next smaller one, ".." between two chains ("f.g..h.k" is f > g and h > k). Installs
// it and answers 1; answers 0 and changes nothing for an unknown name or a cycle.
int PR_PraezedenzErneuert(const char *text);
// The same analysis without installing anything.
int PR_PraezedenzKorrekt(const char *text);
// The same analysis: 1 if the text names a total precedence, 0 if not, -1 if it is
// invalid.
int PR_TextTotal(const char *text);

// Installs again the precedence PR_PraezedenzVonSpecLesen built, whatever a "prec="
// installed since; nothing before that.
void PR_PraezedenzDerSpezifikation();
// Whether the specification's precedence is total.
int PR_SpezifikationTotal();

void PR_PraezedenzAusgeben();
// Frees both precedences: back to the state of the program start.
void PR_CleanUp();
