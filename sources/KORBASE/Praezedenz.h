// The precedence: the order on function symbols the orderings build on.
#pragma once

extern int PR_PraezedenzTotal;  // 1 if every two distinct function symbols are related

// Builds the precedence from the specification's ORDERING section; called once.
void PR_PraezedenzVonSpecLesen();
