/*
 * Counts the nodes of a discrimination tree by a recursive walk over every inner node's successor
 * slots from Minimum to Maximum, and the compressed cells by following each leaf's Rest chain
 * along the leaf list.
 */
#include "KORTREE/DSBaumTest.h"

void BT_InitApriori() {}

int BT_BaumInOrdnung(const DSBaumT *) { return 1; }

static long bt_Knoten(const DSKnotenT *node) {
  // A leaf counts as one node and has no successors to descend into.
  if (BK_IstBlatt(node)) return 1;
  const InnererKnotenT *inner = static_cast<const InnererKnotenT *>(node);
  long n = 1;
  for (int s = inner->Minimum; s <= inner->Maximum; s++)
    if (inner->Nachfolger[s] != nullptr) n += bt_Knoten(inner->Nachfolger[s]);
  return n;
}

long BT_AnzahlKnoten(const DSBaumT *tree) {
  return tree->Wurzel != nullptr ? bt_Knoten(tree->Wurzel) : 0;
}

long BT_AnzahlKomprimierterZellen(const DSBaumT *tree) {
  long n = 0;
  for (const BlattT *leaf = tree->ErstesBlatt; leaf != nullptr; leaf = leaf->Nachf)
    for (const TermzelleT *c = leaf->Rest; c != nullptr; c = c->Nachf) n++;
  return n;
}
