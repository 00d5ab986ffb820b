// The proof object and its cnf protocol.
#pragma once

void BOB_DruckeEndsystemFuerBeweisObjekt();
void BOB_Beenden();

// Opens the proof protocol under "-pcl".
void BOB_InitAposteriori();
