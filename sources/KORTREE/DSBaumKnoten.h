// The records of the perfect discrimination trees, their pools, and the iteration
// over the term pairs of a tree.
//
// A tree indexes term pairs by their normalised left sides. An inner node has one
// successor slot per function symbol and one per variable that can follow its path:
// after k distinct variables on the path the slots -1 .. -k stand for the bound
// variables and -(k+1) for the next new one. A path is expanded only as far as two
// stored left sides agree; below that a leaf keeps the rest of one left side
// compressed, as a pointer into the cells of the oldest pair of the leaf.
//
// Jump entries record, for every subterm that begins on an expanded edge below the
// root, the node reached right after the subterm's last symbol (an inner node, or
// the leaf when the subterm ends on the leaf's edge or inside its compressed rest),
// so that unification can bind a query variable to a stored subterm and go on
// behind it. A jump entry that ends at an inner node has a prefix entry on the leaf
// whose stored left side holds its cell.
#pragma once

#include <cstdint>

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

struct InnererKnotenT;
struct BlattT;
struct SprungeintragT;
struct PraefixeintragT;

enum { BK_INNERER_KNOTEN = 0, BK_BLATT = 1 };

// The header shared by inner nodes and leaves.
struct DSKnotenT {
  InnererKnotenT *Vater;        // first word: also the pool's link; null at the root
  SprungeintragT *Sprungziele;  // jump entries that end here
  SymbolT Symbol;               // under which the node hangs in its parent
  // Work area of the searches (only one search runs on a tree at a time).
  TermzelleT *VorigeZelle;  // matching: the query cell before the current one
  DSKnotenT *VorigerBacktrackKnoten;
  SymbolT NiedrigsteGebundeneVariable;
  TermzelleT *AktuelleZelle;
  SymbolT ZuletztVersucht;  // symbol of the edge tried last
  void *UnifArbeit[3];      // words of the unification search
  int32_t Art;              // BK_INNERER_KNOTEN or BK_BLATT
};

struct InnererKnotenT : DSKnotenT {
  DSKnotenT **NachfolgerAnfang;   // the array as allocated: slot -v first
  DSKnotenT **Nachfolger;         // indexed by symbol, -v .. SO_AnzahlFunktionen - 1
  SprungeintragT *Sprungquellen;  // jump entries that start here (doubly linked)
  SymbolT Minimum, Maximum;       // lowest and highest occupied slot
};

struct BlattT : DSKnotenT {
  TermzelleT *Rest;           // first cell below the leaf's position, or null
  TermzelleT *linkeSeite;     // the stored left side whose cells the tree uses
  TermpaarT *ErstesTermpaar;  // newest first; the oldest holds linkeSeite
  PraefixeintragT *Praefixe;
  int32_t Position;      // 1-based preorder number of the first compressed cell
  BlattT *Vorg, *Nachf;  // the leaf list, ordered by the depth of the left sides
};

struct SprungeintragT {
  DSKnotenT *Ziel;         // first word: also the pool's link
  InnererKnotenT *Quelle;  // where the edge of the subterm's root leaves
  TermzelleT *Zelle;       // the subterm's root in a stored left side
  int32_t Position;        // 1-based preorder number of the cell after the subterm
  SprungeintragT *NaechsterZuZiel;
  SprungeintragT *VorgAusQuelle, *NachfAusQuelle;
  PraefixeintragT *Praefix;  // null when the target is a leaf
};

struct PraefixeintragT {
  SprungeintragT *Sprung;  // first word: also the pool's link
  PraefixeintragT *Naechster;
};

struct DSBaumT {
  InnererKnotenT *Wurzel;  // null for an empty tree
  BlattT *ErstesBlatt;
  int HoechsteTiefe;        // 0 if there is no leaf
  BlattT **Blaettertiefen;  // first leaf of each depth, indexes 1 .. Kapazitaet
  int Kapazitaet;
};

inline bool BK_IstBlatt(const DSKnotenT *node) { return node->Art == BK_BLATT; }
inline InnererKnotenT *BK_Innerer(DSKnotenT *node) { return static_cast<InnererKnotenT *>(node); }
inline BlattT *BK_Blatt(DSKnotenT *node) { return static_cast<BlattT *>(node); }
inline int BK_Variablenslots(const InnererKnotenT *node) {
  return static_cast<int>(node->Nachfolger - node->NachfolgerAnfang);
}

// The successor under a symbol, or null. Query symbols may lie outside the array
// (fresh constants above SO_LetzteFVar): the occupied range guards every look-up.
inline DSKnotenT *BK_Nachfolger(const InnererKnotenT *node, SymbolT symbol) {
  return (symbol < node->Minimum || symbol > node->Maximum) ? nullptr : node->Nachfolger[symbol];
}

extern FreispeicherManagerT BK_InnereKnotenManager;
extern FreispeicherManagerT BK_BlattManager;
extern FreispeicherManagerT BK_SprungeintragManager;
extern FreispeicherManagerT BK_PraefixeintragManager;
extern int BK_AnzEinzelnAllokierterNachfolgerArrays;

void BK_InitApriori();
// Sets up the successor-array size classes for the current number of function
// symbols, or shifts them when that number has grown since the first call.
void BK_InitAposteriori();
// The count and the iteration of the program start. For a process that starts the prover
// more than once (the unit tests); the size classes stay as made, as they do for the
// strategy runs of one process.
void BK_Zuruecksetzen();

// An inner node with v variable slots and a zeroed successor array, kind 0, empty
// jump lists and an empty occupied range.
InnererKnotenT *BK_KnotenAnlegen(int v);
void BK_KnotenFreigeben(InnererKnotenT *node);
BlattT *BK_BlattAnlegen();
void BK_BlattFreigeben(BlattT *leaf);
SprungeintragT *BK_SprungeintragAnlegen();
void BK_SprungeintragFreigeben(SprungeintragT *entry);
PraefixeintragT *BK_PraefixeintragAnlegen();
void BK_PraefixeintragFreigeben(PraefixeintragT *entry);

// Hangs child under node at symbol; records parent and symbol in the child.
void BK_NachfolgenLassen(InnererKnotenT *node, SymbolT symbol, DSKnotenT *child);
int BK_AnzNachfolger(const InnererKnotenT *node);

// All pairs of a tree: leaves in the order of the leaf list, within a leaf newest
// first; null at the end. The cursor is module-wide: one iteration at a time.
TermpaarT *BK_ErstesTermpaar(const DSBaumT *tree);
TermpaarT *BK_NaechstesTermpaar();

// The same iteration with a cursor of the caller's.
struct BK_CursorT {
  BlattT *Blatt;
  TermpaarT *Termpaar;
};
TermpaarT *BK_ErstesTermpaarM(const DSBaumT *tree, BK_CursorT *cursor);
TermpaarT *BK_NaechstesTermpaarM(BK_CursorT *cursor);
