// Pools of the tree records and the iteration over the pairs of a tree.
//
// Successor arrays come in 16 size classes, one pool "Nachfolger-Array" each, for
// 1 to 16 variable slots: class v holds v + F words, F being the number of function
// symbols when the classes were made. Should the symbol table later know more
// function symbols, the table is shifted by the growth, so that class v takes arrays
// from the pool made for v + growth; arrays beyond the sixteenth pool are allocated
// singly. The shift is taken from the symbol table at every take and return, so an
// array always fits its pool.
#include "KORTREE/DSBaumKnoten.h"

#include <cstring>

FreispeicherManagerT BK_InnereKnotenManager;
FreispeicherManagerT BK_BlattManager;
FreispeicherManagerT BK_SprungeintragManager;
FreispeicherManagerT BK_PraefixeintragManager;
int BK_AnzEinzelnAllokierterNachfolgerArrays = 0;

static constexpr int bk_ANZ_KLASSEN = 16;
static FreispeicherManagerT bk_ArrayManager[bk_ANZ_KLASSEN + 1];  // index = slots of the pool
static int bk_FunktionenBeiAnlage = -1;  // F of the pools; -1 before the first set-up

// A successor array as a pooled record: its first slot is the link while free.
struct bk_SlotT {
  DSKnotenT *Slot;
};

void BK_InitApriori() {
  SV_BeliebigenManagerInitialisieren(&BK_InnereKnotenManager, sizeof(InnererKnotenT), 100, 0,
                                     "Innere Knoten");
  SV_BeliebigenManagerInitialisieren(&BK_BlattManager, sizeof(BlattT), 1000, 0, "Blaetter");
  SV_BeliebigenManagerInitialisieren(&BK_SprungeintragManager, sizeof(SprungeintragT), 1000, 0,
                                     "Sprungeintraege");
  SV_BeliebigenManagerInitialisieren(&BK_PraefixeintragManager, sizeof(PraefixeintragT), 500, 0,
                                     "Praefixeintraege");
}

void BK_InitAposteriori() {
  if (bk_FunktionenBeiAnlage < 0) {
    bk_FunktionenBeiAnlage = SO_AnzahlFunktionen;
    for (int v = 1; v <= bk_ANZ_KLASSEN; v++)
      SV_BeliebigenManagerInitialisieren(&bk_ArrayManager[v],
                                         (v + bk_FunktionenBeiAnlage) * sizeof(DSKnotenT *), 80, 0,
                                         "Nachfolger-Array");
  }
}

// The pool for arrays of v variable slots, or null if they are allocated singly.
static FreispeicherManagerT *bk_Klasse(int v) {
  if (bk_FunktionenBeiAnlage < 0) return nullptr;
  const int growth = SO_AnzahlFunktionen - bk_FunktionenBeiAnlage;
  const int k = v + (growth > 0 ? growth : 0);
  return k <= bk_ANZ_KLASSEN ? &bk_ArrayManager[k] : nullptr;
}

static void bk_KopfLeeren(DSKnotenT *node, int art) {
  node->Vater = nullptr;
  node->Sprungziele = nullptr;
  node->Symbol = 0;
  node->VorigeZelle = nullptr;
  node->VorigerBacktrackKnoten = nullptr;
  node->NiedrigsteGebundeneVariable = 0;
  node->AktuelleZelle = nullptr;
  node->ZuletztVersucht = 0;
  node->UnifArbeit[0] = node->UnifArbeit[1] = node->UnifArbeit[2] = nullptr;
  node->Art = art;
}

InnererKnotenT *BK_KnotenAnlegen(int v) {
  InnererKnotenT *node = SV_ElementNehmen<InnererKnotenT>(&BK_InnereKnotenManager);
  bk_KopfLeeren(node, BK_INNERER_KNOTEN);
  const int words = v + SO_AnzahlFunktionen;
  FreispeicherManagerT *pool = bk_Klasse(v);
  DSKnotenT **array;
  if (pool != nullptr) {
    array = reinterpret_cast<DSKnotenT **>(SV_ElementNehmen<bk_SlotT>(pool));
  } else {
    array = static_cast<DSKnotenT **>(our_alloc(words * sizeof(DSKnotenT *)));
    BK_AnzEinzelnAllokierterNachfolgerArrays++;
  }
  std::memset(array, 0, words * sizeof(DSKnotenT *));
  node->NachfolgerAnfang = array;
  node->Nachfolger = array + v;
  node->Sprungquellen = nullptr;
  node->Minimum = INT16_MAX;
  node->Maximum = INT16_MIN;
  return node;
}

void BK_KnotenFreigeben(InnererKnotenT *node) {
  FreispeicherManagerT *pool = bk_Klasse(BK_Variablenslots(node));
  if (pool != nullptr)
    SV_ElementZurueckgeben(pool, node->NachfolgerAnfang);
  else
    our_dealloc(node->NachfolgerAnfang);
  SV_ElementZurueckgeben(&BK_InnereKnotenManager, node);
}

BlattT *BK_BlattAnlegen() {
  BlattT *leaf = SV_ElementNehmen<BlattT>(&BK_BlattManager);
  bk_KopfLeeren(leaf, BK_BLATT);
  leaf->Rest = nullptr;
  leaf->linkeSeite = nullptr;
  leaf->ErstesTermpaar = nullptr;
  leaf->Praefixe = nullptr;
  leaf->Position = 0;
  leaf->Vorg = leaf->Nachf = nullptr;
  return leaf;
}

void BK_BlattFreigeben(BlattT *leaf) { SV_ElementZurueckgeben(&BK_BlattManager, leaf); }

SprungeintragT *BK_SprungeintragAnlegen() {
  return SV_ElementNehmen<SprungeintragT>(&BK_SprungeintragManager);
}

void BK_SprungeintragFreigeben(SprungeintragT *entry) {
  SV_ElementZurueckgeben(&BK_SprungeintragManager, entry);
}

PraefixeintragT *BK_PraefixeintragAnlegen() {
  return SV_ElementNehmen<PraefixeintragT>(&BK_PraefixeintragManager);
}

void BK_PraefixeintragFreigeben(PraefixeintragT *entry) {
  SV_ElementZurueckgeben(&BK_PraefixeintragManager, entry);
}

void BK_NachfolgenLassen(InnererKnotenT *node, SymbolT symbol, DSKnotenT *child) {
  node->Nachfolger[symbol] = child;
  child->Vater = node;
  child->Symbol = symbol;
}

int BK_AnzNachfolger(const InnererKnotenT *node) {
  int n = 0;
  for (int s = node->Minimum; s <= node->Maximum; s++)
    if (node->Nachfolger[s] != nullptr) n++;
  return n;
}

// ---------------------------------------------------------------------------------
// Iteration.

static BK_CursorT bk_Cursor;

TermpaarT *BK_ErstesTermpaarM(const DSBaumT *tree, BK_CursorT *cursor) {
  cursor->Blatt = tree->ErstesBlatt;
  cursor->Termpaar = cursor->Blatt != nullptr ? cursor->Blatt->ErstesTermpaar : nullptr;
  return cursor->Termpaar;
}

TermpaarT *BK_NaechstesTermpaarM(BK_CursorT *cursor) {
  if (cursor->Termpaar == nullptr) return nullptr;
  cursor->Termpaar = cursor->Termpaar->Nachf;
  if (cursor->Termpaar == nullptr) {
    cursor->Blatt = cursor->Blatt->Nachf;
    if (cursor->Blatt != nullptr) cursor->Termpaar = cursor->Blatt->ErstesTermpaar;
  }
  return cursor->Termpaar;
}

TermpaarT *BK_ErstesTermpaar(const DSBaumT *tree) { return BK_ErstesTermpaarM(tree, &bk_Cursor); }

TermpaarT *BK_NaechstesTermpaar() { return BK_NaechstesTermpaarM(&bk_Cursor); }

void BK_Zuruecksetzen() {
  bk_Cursor = BK_CursorT{};
  BK_AnzEinzelnAllokierterNachfolgerArrays = 0;
}
