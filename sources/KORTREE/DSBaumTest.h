// Checks and measures of discrimination trees for the internal statistics.
#pragma once

#include "KORTREE/DSBaumKnoten.h"

void BT_InitApriori();
// A hook for a consistency check of a tree; always 1 here.
int BT_BaumInOrdnung(const DSBaumT *tree);
// Inner nodes and leaves of a tree.
long BT_AnzahlKnoten(const DSBaumT *tree);
// The compressed cells over all leaves of a tree.
long BT_AnzahlKomprimierterZellen(const DSBaumT *tree);
