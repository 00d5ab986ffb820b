// The calls of the index layer into the engine above it: when a pair with more
// variables than any before is normalised, the variable arrays of unification and
// matching grow with the variable banks. This layer reaches them through this
// header only.
#pragma once

// Each widens its arrays to hold the variables down to n (n < 0).
void U1_VariablenfelderAnpassen(int n);
void U2_VariablenfelderAnpassen(int n);
void MO_VariablenfeldAnpassen(int n);
