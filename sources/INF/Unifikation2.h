// Most general unifiers in triangular form.
#pragma once

// Sets up the binding array for x1 .. x4 and the stacks, once per process (in the
// first run, or in any run of a forked process).
void U2_InitApriori();
// Widens the arrays to the variables down to SO_VarDelta(n, 4) when n lies below
// the lowest provided variable; the bindings in force are dropped, so no binding
// may be active.
void U2_VariablenfelderAnpassen(int n);
// The lowest variable the arrays provide for.
int U2_NiedrigsteVariable();

extern int U2_AnzBindungen;
