// Normalisation, insertion and removal of term pairs in perfect discrimination
// trees.
//
// Invariant of a tree (positions are 1-based preorder numbers in a left side):
// - every leaf L at depth d (d edges below the root) stores a left side l_L whose
//   cells 1 .. d spell the path to L; its rest starts at position d + 1;
// - every inner node other than the root has at least two leaves below it, so a
//   path is expanded only as far as two stored left sides agree;
// - for every edge from an inner node N other than the root with a function symbol,
//   and every leaf L below it, exactly one jump entry from N covers L: it ends at the
//   node of L's path at the depth e where the subterm beginning on that edge ends in
//   l_L, when that node is an inner one, else at L itself; its position is e + 1 and
//   its cell is the subterm's root in the left side of a leaf below its target;
// - a jump entry that ends at an inner node has one prefix entry, on the leaf whose
//   left side holds its cell.
// The jump entries from a node thus list every stored subterm that begins there,
// once for each place where it can end.
#include "KORTREE/DSBaumOperationen.h"

#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORTREE/Aufwaertsrufe.h"

SymbolT BO_Variablenbankgrenze = 0;

static int bo_GroessteTiefe = 0;

// ---------------------------------------------------------------------------------
// Work storage.

// Renaming bank: new number of each old variable, indexed by the old (negative)
// variable. Only the part between bo_Geleert and the variable met is cleared within
// one normalisation.
static SymbolT *bo_Bank = nullptr;  // points at index 0
static int bo_BankMinimum = 0;      // lowest index
static int bo_Geleert = 0;
static SymbolT bo_LetzteNummer = 0;

// Jump stack: the subterms of the inserted left side that began on an expanded edge
// and are still open, innermost on top; during a split also the same subterm in the
// split leaf's left side, for those that begin on one of the new edges.
struct bo_SprungstapelEintragT {
  InnererKnotenT *Quelle;
  TermzelleT *Zelle;
  TermzelleT *ZelleAndere;
};
static bo_SprungstapelEintragT *bo_Sprungstapel = nullptr;
static int bo_SprungstapelKapazitaet = 0;
static int bo_SprungstapelHoehe = 0;

// Depth stack of the normalisation: cells with arguments still open.
struct bo_KopierEintragT {
  TermzelleT *Zelle;
  int Offen;
};
static bo_KopierEintragT *bo_Kopierstapel = nullptr;
static int bo_KopierstapelKapazitaet = 0;

// The chain of inner nodes a split creates, by depth below the split leaf's parent.
static InnererKnotenT **bo_Kette = nullptr;
static int bo_KetteKapazitaet = 0;

static void bo_BankErweitern(int v) {
  const int lowest = SO_VarDelta(v, 4);
  SymbolT *bank = static_cast<SymbolT *>(our_alloc(-lowest * sizeof(SymbolT))) - lowest;
  std::memset(bank + lowest, 0, -lowest * sizeof(SymbolT));
  if (bo_Bank != nullptr) {
    std::memcpy(bank + bo_BankMinimum, bo_Bank + bo_BankMinimum, -bo_BankMinimum * sizeof(SymbolT));
    our_dealloc(bo_Bank + bo_BankMinimum);
  }
  bo_Bank = bank;
  bo_BankMinimum = lowest;
}

// Capacity: the next multiple of 100 above the cells of the left side to hold.
static void bo_SprungstapelErweitern(int cells) {
  if (cells <= bo_SprungstapelKapazitaet) return;
  bo_SprungstapelKapazitaet = (cells / 100 + 1) * 100;
  bo_Sprungstapel = static_cast<bo_SprungstapelEintragT *>(
      our_realloc(bo_Sprungstapel, bo_SprungstapelKapazitaet * sizeof(bo_SprungstapelEintragT),
                  "array_realloc"));
}

static inline void bo_Push(InnererKnotenT *source, TermzelleT *cell, TermzelleT *other) {
  if (bo_SprungstapelHoehe == bo_SprungstapelKapazitaet)
    bo_SprungstapelErweitern(bo_SprungstapelHoehe + 1);
  bo_Sprungstapel[bo_SprungstapelHoehe++] = {source, cell, other};
}

static void bo_KetteErweitern(int n) {
  if (n <= bo_KetteKapazitaet) return;
  bo_KetteKapazitaet = (n / 100 + 1) * 100;
  bo_Kette = static_cast<InnererKnotenT **>(
      our_realloc(bo_Kette, bo_KetteKapazitaet * sizeof(InnererKnotenT *), "array_realloc"));
}

void BO_InitApriori() {
  if (bo_Bank == nullptr) {
    bo_BankErweitern(-1);
    bo_SprungstapelErweitern(1);
  }
  bo_GroessteTiefe = 0;
  BO_Variablenbankgrenze = 0;
}

int BO_AusdehnungUmbenennungsvariablenbank() { return -bo_BankMinimum; }
int BO_AusdehnungSprungstapel() { return bo_SprungstapelKapazitaet; }
int BO_AusdehnungKopierstapel() { return bo_KopierstapelKapazitaet; }
int BO_GroessteTiefe() { return bo_GroessteTiefe; }

// ---------------------------------------------------------------------------------
// Normalisation.

static inline void bo_VariableUmbenennen(TermzelleT *cell) {
  const int v = cell->Symbol;
  if (v < bo_BankMinimum) bo_BankErweitern(v);
  if (v < bo_Geleert) {
    for (int i = bo_Geleert - 1; i >= v; i--) bo_Bank[i] = 0;
    bo_Geleert = v;
  }
  if (bo_Bank[v] == 0) bo_Bank[v] = --bo_LetzteNummer;
  cell->Symbol = bo_Bank[v];
}

static void bo_SeiteUmbenennen(TermzelleT *t) {
  for (TermzelleT *c = t, *stop = t->Ende->Nachf; c != stop; c = c->Nachf)
    if (c->Symbol < 0) bo_VariableUmbenennen(c);
}

// A new normalisation: nothing of the bank is valid, numbering starts at -1.
static void bo_NormierungBeginnen() {
  if (bo_Bank == nullptr) bo_BankErweitern(-1);
  bo_Geleert = 0;
  bo_LetzteNummer = 0;
}

// Renames l as bo_SeiteUmbenennen does and measures its depth and length on the way.
static void bo_LinksUmbenennenUndMessen(TermzelleT *l, int *depth, int *cells) {
  int height = 0, deepest = 0, n = 0;
  for (TermzelleT *c = l, *stop = l->Ende->Nachf; c != stop; c = c->Nachf) {
    n++;
    const int arity = SO_Stelligkeit(c->Symbol);
    if (c->Symbol < 0) bo_VariableUmbenennen(c);
    if (arity > 0) {
      if (height == bo_KopierstapelKapazitaet) {
        bo_KopierstapelKapazitaet += 10;
        bo_Kopierstapel = static_cast<bo_KopierEintragT *>(
            our_realloc(bo_Kopierstapel, bo_KopierstapelKapazitaet * sizeof(bo_KopierEintragT),
                        "array_realloc"));
      }
      bo_Kopierstapel[height++] = {c, arity};
      continue;
    }
    if (height > deepest) deepest = height;
    while (height > 0 && --bo_Kopierstapel[height - 1].Offen == 0) height--;
  }
  *depth = deepest + 1;
  *cells = n;
}

void BO_VariablenbaenkeAnpassen(int n) {
  if (n >= BO_Variablenbankgrenze) return;
  // The arrays of the other modules reach down to twice the bound, rounded on to a
  // multiple of 4; every index must still be a 16-bit symbol.
  if (SO_VarDelta(2 * n, 4) < INT16_MIN)
    our_assertion_failed("BO_VariablenbaenkeAnpassen: too many variables for 16-bit symbols");
  BO_Variablenbankgrenze = static_cast<SymbolT>(n);
  U1_VariablenfelderAnpassen(2 * n);
  U2_VariablenfelderAnpassen(2 * n);
  MO_VariablenfeldAnpassen(2 * n);
  SO_VariablenfeldAnpassen(2 * n);
  TO_VariablenfeldAnpassen(2 * n);
}

void BO_TermpaarNormieren(TermzelleT *l, TermzelleT *r, int *depth) {
  bo_NormierungBeginnen();
  int cells;
  bo_LinksUmbenennenUndMessen(l, depth, &cells);
  bo_SeiteUmbenennen(r);
  bo_SprungstapelErweitern(cells);
  if (*depth > bo_GroessteTiefe) bo_GroessteTiefe = *depth;
  BO_VariablenbaenkeAnpassen(bo_LetzteNummer);
}

void BO_TermpaarNormierenAlsKP(TermzelleT *l, TermzelleT *r) {
  bo_NormierungBeginnen();
  bo_SeiteUmbenennen(l);
  bo_SeiteUmbenennen(r);
}

// ---------------------------------------------------------------------------------
// Trees, the leaf list and the jump entries.

static constexpr int bo_TIEFENSCHRITT = 50;

void BO_BaumInitialisieren(DSBaumT *tree) {
  tree->Wurzel = nullptr;
  tree->ErstesBlatt = nullptr;
  tree->HoechsteTiefe = 0;
  tree->Kapazitaet = bo_TIEFENSCHRITT;
  tree->Blaettertiefen =
      static_cast<BlattT **>(our_alloc((tree->Kapazitaet + 1) * sizeof(BlattT *)));
  std::memset(tree->Blaettertiefen, 0, (tree->Kapazitaet + 1) * sizeof(BlattT *));
}

void BO_BaumVergessen(DSBaumT *tree) {
  our_dealloc(tree->Blaettertiefen);
  *tree = DSBaumT{};
}

static void bo_TiefenfeldErweitern(DSBaumT *tree, int depth) {
  const int old = tree->Kapazitaet;
  tree->Kapazitaet = (depth / bo_TIEFENSCHRITT + 1) * bo_TIEFENSCHRITT;
  tree->Blaettertiefen = static_cast<BlattT **>(
      our_realloc(tree->Blaettertiefen, (tree->Kapazitaet + 1) * sizeof(BlattT *),
                  "Ausdehnung eines Blaettertiefenfeldes"));
  std::memset(tree->Blaettertiefen + old + 1, 0, (tree->Kapazitaet - old) * sizeof(BlattT *));
}

// A new leaf of a depth that already has leaves goes right after the first of them;
// otherwise between the last leaf of the nearest smaller depth and the first of the
// next larger one.
static void bo_BlattEinreihen(DSBaumT *tree, BlattT *leaf, int depth) {
  if (depth > tree->Kapazitaet) bo_TiefenfeldErweitern(tree, depth);
  BlattT *first = tree->Blaettertiefen[depth];
  if (first != nullptr) {
    leaf->Vorg = first;
    leaf->Nachf = first->Nachf;
    if (first->Nachf != nullptr) first->Nachf->Vorg = leaf;
    first->Nachf = leaf;
    return;
  }
  BlattT *next = nullptr;
  for (int e = depth + 1; e <= tree->HoechsteTiefe && next == nullptr; e++)
    next = tree->Blaettertiefen[e];
  if (next != nullptr) {
    leaf->Vorg = next->Vorg;
    leaf->Nachf = next;
    if (next->Vorg != nullptr)
      next->Vorg->Nachf = leaf;
    else
      tree->ErstesBlatt = leaf;
    next->Vorg = leaf;
  } else {
    BlattT *last = tree->HoechsteTiefe > 0 ? tree->Blaettertiefen[tree->HoechsteTiefe] : nullptr;
    if (last != nullptr)
      while (last->Nachf != nullptr) last = last->Nachf;
    leaf->Vorg = last;
    leaf->Nachf = nullptr;
    if (last != nullptr)
      last->Nachf = leaf;
    else
      tree->ErstesBlatt = leaf;
    tree->HoechsteTiefe = depth;
  }
  tree->Blaettertiefen[depth] = leaf;
}

static void bo_BlattAusListe(DSBaumT *tree, BlattT *leaf) {
  const int depth = TO_Termtiefe(leaf->linkeSeite);
  if (depth <= tree->Kapazitaet && tree->Blaettertiefen[depth] == leaf)
    tree->Blaettertiefen[depth] =
        (leaf->Nachf != nullptr && TO_Termtiefe(leaf->Nachf->linkeSeite) == depth) ? leaf->Nachf
                                                                                   : nullptr;
  if (leaf->Vorg != nullptr)
    leaf->Vorg->Nachf = leaf->Nachf;
  else
    tree->ErstesBlatt = leaf->Nachf;
  if (leaf->Nachf != nullptr)
    leaf->Nachf->Vorg = leaf->Vorg;
  else
    tree->HoechsteTiefe = leaf->Vorg != nullptr ? TO_Termtiefe(leaf->Vorg->linkeSeite) : 0;
}

// Hangs a child and widens the occupied range.
static void bo_Anhaengen(InnererKnotenT *node, SymbolT symbol, DSKnotenT *child) {
  BK_NachfolgenLassen(node, symbol, child);
  if (symbol < node->Minimum) node->Minimum = symbol;
  if (symbol > node->Maximum) node->Maximum = symbol;
}

// Narrows the occupied range after the slot of symbol was cleared.
static void bo_Verengen(InnererKnotenT *node, SymbolT symbol) {
  if (symbol == node->Minimum) {
    int s = symbol + 1;
    while (s <= node->Maximum && node->Nachfolger[s] == nullptr) s++;
    node->Minimum = static_cast<SymbolT>(s);
  }
  if (symbol == node->Maximum) {
    int s = symbol - 1;
    while (s >= node->Minimum && node->Nachfolger[s] == nullptr) s--;
    node->Maximum = static_cast<SymbolT>(s);
  }
  if (node->Minimum > node->Maximum) {
    node->Minimum = INT16_MAX;
    node->Maximum = INT16_MIN;
  }
}

static SprungeintragT *bo_SprungAnlegen(InnererKnotenT *source, DSKnotenT *target, TermzelleT *cell,
                                        int position) {
  SprungeintragT *entry = BK_SprungeintragAnlegen();
  entry->Ziel = target;
  entry->Quelle = source;
  entry->Zelle = cell;
  entry->Position = position;
  entry->NaechsterZuZiel = target->Sprungziele;
  target->Sprungziele = entry;
  entry->VorgAusQuelle = nullptr;
  entry->NachfAusQuelle = source->Sprungquellen;
  if (source->Sprungquellen != nullptr) source->Sprungquellen->VorgAusQuelle = entry;
  source->Sprungquellen = entry;
  entry->Praefix = nullptr;
  return entry;
}

static void bo_AusQuelleLoesen(SprungeintragT *entry) {
  if (entry->VorgAusQuelle != nullptr)
    entry->VorgAusQuelle->NachfAusQuelle = entry->NachfAusQuelle;
  else
    entry->Quelle->Sprungquellen = entry->NachfAusQuelle;
  if (entry->NachfAusQuelle != nullptr) entry->NachfAusQuelle->VorgAusQuelle = entry->VorgAusQuelle;
}

static void bo_AusZielLoesen(SprungeintragT *entry) {
  SprungeintragT **link = &entry->Ziel->Sprungziele;
  while (*link != entry) link = &(*link)->NaechsterZuZiel;
  *link = entry->NaechsterZuZiel;
}

static void bo_PraefixAnlegen(BlattT *leaf, SprungeintragT *entry) {
  PraefixeintragT *prefix = BK_PraefixeintragAnlegen();
  prefix->Sprung = entry;
  prefix->Naechster = leaf->Praefixe;
  leaf->Praefixe = prefix;
  entry->Praefix = prefix;
}

// The cell of the same subterm in another left side: the subterm begins at the
// same position in every left side below the entry's source.
static void bo_ZelleUmsetzen(SprungeintragT *entry, TermzelleT *left) {
  const int start = entry->Position - TO_Termlaenge(entry->Zelle);
  entry->Zelle = TO_TermAnStelle(left, start - 1);
}

// Jump entries that end at a leaf hung at cell c (position p) of a left side: one
// for c unless it is a variable or the whole left side, and one for each subterm
// open on the jump stack, all of which end at c or in the leaf's rest. Their
// positions come from one walk along the cells, the subterms being nested.
// With other set, the stack's cells of the split leaf's left side are used, and
// only the entries that have one.
static void bo_SpruengeZumBlatt(BlattT *leaf, InnererKnotenT *source, TermzelleT *c, int p,
                                bool other) {
  TermzelleT *cell = c;
  int position = p;
  auto make = [&](InnererKnotenT *from, TermzelleT *root) {
    for (const TermzelleT *end = root->Ende; cell != end; cell = cell->Nachf) position++;
    bo_SprungAnlegen(from, leaf, root, position + 1);
  };
  if (c->Symbol >= 0 && p > 1) make(source, c);
  for (int i = bo_SprungstapelHoehe - 1; i >= 0; i--) {
    const bo_SprungstapelEintragT &e = bo_Sprungstapel[i];
    if (!other)
      make(e.Quelle, e.Zelle);
    else if (e.ZelleAndere != nullptr)
      make(e.Quelle, e.ZelleAndere);
  }
}

// A new leaf for the pair, hung at cell c (position p) of its left side.
static BlattT *bo_NeuesBlatt(DSBaumT *tree, InnererKnotenT *node, TermzelleT *c, int p,
                             TermpaarT *pair, int depth) {
  BlattT *leaf = BK_BlattAnlegen();
  leaf->Rest = c->Nachf;
  leaf->linkeSeite = pair->linkeSeite;
  leaf->ErstesTermpaar = pair;
  leaf->Position = p + 1;
  pair->Vorg = pair->Nachf = nullptr;
  pair->Blatt = leaf;
  bo_Anhaengen(node, c->Symbol, leaf);
  bo_BlattEinreihen(tree, leaf, depth);
  bo_SpruengeZumBlatt(leaf, node, c, p, false);
  return leaf;
}

// Steps over cell c (position p), read at node: a subterm with arguments opens, and
// every subterm that ends at c closes.
static inline void bo_Vorruecken(InnererKnotenT *node, TermzelleT *c, int p) {
  if (c->Symbol >= 0 && p > 1 && c->Ende != c) bo_Push(node, c, nullptr);
  while (bo_SprungstapelHoehe > 0 && bo_Sprungstapel[bo_SprungstapelHoehe - 1].Zelle->Ende == c)
    bo_SprungstapelHoehe--;
}

// Splits leaf L for the left side l, which agrees with L's left side up to the cell
// before position q: cl and cL are the differing cells of l and of L's left side.
// The common part becomes a chain of inner nodes M0 (in L's place) .. Mk, under
// which L and the new leaf hang.
static void bo_Spalten(DSBaumT *tree, BlattT *L, TermzelleT *cl, TermzelleT *cL, int q,
                       TermpaarT *pair, int depth) {
  InnererKnotenT *parent = L->Vater;
  const int dL = L->Position - 1;
  const int k = q - L->Position;
  bo_KetteErweitern(k + 1);

  int v = BK_Variablenslots(parent);
  if (L->Symbol == -v) v++;
  InnererKnotenT *node = BK_KnotenAnlegen(v);
  BK_NachfolgenLassen(parent, L->Symbol, node);
  bo_Kette[0] = node;

  // The common cells, read at M0 .. Mk-1. Subterms that begin on one of these new
  // edges and end before q end at an inner node, with the cell in L's left side and
  // a prefix entry on L.
  TermzelleT *a = L->Rest;                                // in L's left side
  TermzelleT *b = TO_TermAnStelle(pair->linkeSeite, dL);  // in l
  for (int i = 0; i < k; i++, a = a->Nachf, b = b->Nachf) {
    const SymbolT symbol = a->Symbol;
    if (symbol == -v) v++;
    InnererKnotenT *next = BK_KnotenAnlegen(v);
    bo_Anhaengen(node, symbol, next);
    bo_Kette[i + 1] = next;
    const int p = dL + 1 + i;
    if (symbol >= 0) {
      if (a->Ende != a) {
        bo_Push(node, b, a);
      } else {
        bo_PraefixAnlegen(L, bo_SprungAnlegen(node, next, a, p + 1));
      }
    }
    while (bo_SprungstapelHoehe > 0 && bo_Sprungstapel[bo_SprungstapelHoehe - 1].Zelle->Ende == b) {
      const bo_SprungstapelEintragT &e = bo_Sprungstapel[--bo_SprungstapelHoehe];
      if (e.ZelleAndere != nullptr)
        bo_PraefixAnlegen(L, bo_SprungAnlegen(e.Quelle, next, e.ZelleAndere, p + 1));
    }
    node = next;
  }

  // Jump entries that ended at L and whose subterm now ends at one of the new inner
  // nodes move there; those that end at q or later stay with L.
  for (SprungeintragT **link = &L->Sprungziele; *link != nullptr;) {
    SprungeintragT *entry = *link;
    const int end = entry->Position - 1;
    if (end < q) {
      *link = entry->NaechsterZuZiel;
      InnererKnotenT *target = bo_Kette[end - dL];
      entry->Ziel = target;
      entry->NaechsterZuZiel = target->Sprungziele;
      target->Sprungziele = entry;
      bo_PraefixAnlegen(L, entry);
    } else {
      link = &entry->NaechsterZuZiel;
    }
  }

  bo_Anhaengen(node, cL->Symbol, L);
  L->Rest = cL->Nachf;
  L->Position = q + 1;
  // L's own differing subterm and the open subterms that began on new edges end at
  // L; the new leaf gets its entries from l's cells.
  bo_SpruengeZumBlatt(L, node, cL, q, true);
  bo_NeuesBlatt(tree, node, cl, q, pair, depth);
}

void BO_TermpaarEinfuegen(DSBaumT *tree, TermpaarT *pair, int depth) {
  TermzelleT *l = pair->linkeSeite;
  bo_SprungstapelHoehe = 0;
  if (tree->Wurzel == nullptr) {
    tree->Wurzel = BK_KnotenAnlegen(1);
    bo_NeuesBlatt(tree, tree->Wurzel, l, 1, pair, depth);
    return;
  }
  InnererKnotenT *node = tree->Wurzel;
  TermzelleT *c = l;
  for (int p = 1;; p++, c = c->Nachf) {
    DSKnotenT *child = BK_Nachfolger(node, c->Symbol);
    if (child == nullptr) {
      bo_NeuesBlatt(tree, node, c, p, pair, depth);
      return;
    }
    bo_Vorruecken(node, c, p);
    if (!BK_IstBlatt(child)) {
      node = BK_Innerer(child);
      continue;
    }
    BlattT *leaf = BK_Blatt(child);
    TermzelleT *cl = c->Nachf, *cL = leaf->Rest;
    int q = leaf->Position;
    while (cl != nullptr && cl->Symbol == cL->Symbol) {
      cl = cl->Nachf;
      cL = cL->Nachf;
      q++;
    }
    if (cl == nullptr) {
      // The same left side: the leaf is shared, the newest pair first.
      pair->Blatt = leaf;
      pair->Vorg = nullptr;
      pair->Nachf = leaf->ErstesTermpaar;
      leaf->ErstesTermpaar->Vorg = pair;
      leaf->ErstesTermpaar = pair;
      return;
    }
    bo_Spalten(tree, leaf, cl, cL, q, pair, depth);
    return;
  }
}

// ---------------------------------------------------------------------------------
// Removal.

static BlattT *bo_BlattUnter(DSKnotenT *node) {
  while (!BK_IstBlatt(node)) {
    InnererKnotenT *inner = BK_Innerer(node);
    node = inner->Nachfolger[inner->Minimum];
  }
  return BK_Blatt(node);
}

// Hands the prefix entries of a leaf that goes to another leaf below their targets.
static void bo_PraefixeUebergeben(PraefixeintragT *list, BlattT *to) {
  while (list != nullptr) {
    PraefixeintragT *next = list->Naechster;
    bo_ZelleUmsetzen(list->Sprung, to->linkeSeite);
    list->Naechster = to->Praefixe;
    to->Praefixe = list;
    list = next;
  }
}

static constexpr int32_t bo_WEG = -1;  // kind of an inner node about to be freed

static inline bool bo_Weg(const DSKnotenT *node) { return node->Art == bo_WEG; }

// Drops the prefix entries whose jump entries end at a node about to be freed;
// returns the rest of the list.
static PraefixeintragT *bo_PraefixeFiltern(PraefixeintragT *list) {
  PraefixeintragT *kept = nullptr;
  while (list != nullptr) {
    PraefixeintragT *next = list->Naechster;
    if (bo_Weg(list->Sprung->Ziel)) {
      list->Sprung->Praefix = nullptr;
      BK_PraefixeintragFreigeben(list);
    } else {
      list->Naechster = kept;
      kept = list;
    }
    list = next;
  }
  return kept;
}

// P has lost leaf L and keeps the single leaf C: P and every ancestor with C's
// branch as its only child go, and C moves up to the first ancestor with another
// child, or to the root. Subterms that began on a freed edge are no longer on an
// expanded edge; those that ended at a freed node now end in C's rest.
static void bo_Zusammenziehen(InnererKnotenT *root, InnererKnotenT *parent, BlattT *C,
                              PraefixeintragT *prefixesOfL) {
  int m = 0;
  InnererKnotenT *top = nullptr;
  InnererKnotenT *above = parent;
  while (above != root && above->Minimum == above->Maximum) {
    above->Art = bo_WEG;
    top = above;
    above = above->Vater;
    m++;
  }
  if (m == 0) {
    bo_PraefixeUebergeben(prefixesOfL, C);
    return;
  }
  prefixesOfL = bo_PraefixeFiltern(prefixesOfL);
  C->Praefixe = bo_PraefixeFiltern(C->Praefixe);

  for (InnererKnotenT *node = parent; node != above; node = node->Vater) {
    SprungeintragT *entry = node->Sprungziele;
    node->Sprungziele = nullptr;
    while (entry != nullptr) {
      SprungeintragT *next = entry->NaechsterZuZiel;
      if (bo_Weg(entry->Quelle)) {
        bo_AusQuelleLoesen(entry);
        BK_SprungeintragFreigeben(entry);
      } else {
        entry->Ziel = C;
        entry->NaechsterZuZiel = C->Sprungziele;
        C->Sprungziele = entry;
        bo_ZelleUmsetzen(entry, C->linkeSeite);
      }
      entry = next;
    }
  }
  for (InnererKnotenT *node = parent; node != above; node = node->Vater) {
    for (SprungeintragT *entry = node->Sprungquellen; entry != nullptr;) {
      SprungeintragT *next = entry->NachfAusQuelle;
      bo_AusZielLoesen(entry);
      BK_SprungeintragFreigeben(entry);
      entry = next;
    }
  }

  const SymbolT symbol = top->Symbol;
  for (InnererKnotenT *node = parent; node != above;) {
    InnererKnotenT *up = node->Vater;
    BK_KnotenFreigeben(node);
    node = up;
  }
  BK_NachfolgenLassen(above, symbol, C);
  C->Position -= m;
  C->Rest = TO_TermAnStelle(C->linkeSeite, C->Position - 1);
  bo_PraefixeUebergeben(prefixesOfL, C);
}

static void bo_BlattEntfernen(DSBaumT *tree, BlattT *L) {
  InnererKnotenT *parent = L->Vater;
  bo_BlattAusListe(tree, L);
  if (parent == tree->Wurzel && parent->Minimum == parent->Maximum) {
    BK_KnotenFreigeben(parent);
    tree->Wurzel = nullptr;
    BK_BlattFreigeben(L);
    return;
  }
  parent->Nachfolger[L->Symbol] = nullptr;
  bo_Verengen(parent, L->Symbol);
  for (SprungeintragT *entry = L->Sprungziele; entry != nullptr;) {
    SprungeintragT *next = entry->NaechsterZuZiel;
    bo_AusQuelleLoesen(entry);
    BK_SprungeintragFreigeben(entry);
    entry = next;
  }
  if (parent->Minimum != parent->Maximum) {
    bo_PraefixeUebergeben(L->Praefixe, bo_BlattUnter(parent));
  } else {
    DSKnotenT *child = parent->Nachfolger[parent->Minimum];
    if (!BK_IstBlatt(child))
      bo_PraefixeUebergeben(L->Praefixe, bo_BlattUnter(child));
    else
      bo_Zusammenziehen(tree->Wurzel, parent, BK_Blatt(child), L->Praefixe);
  }
  BK_BlattFreigeben(L);
}

void BO_TermpaarEntfernen(DSBaumT *tree, TermpaarT *pair) {
  BlattT *leaf = pair->Blatt;
  TermpaarT *newer = pair->Vorg, *older = pair->Nachf;
  pair->Blatt = nullptr;
  pair->Vorg = pair->Nachf = nullptr;
  if (older != nullptr) {
    older->Vorg = newer;
    if (newer != nullptr)
      newer->Nachf = older;
    else
      leaf->ErstesTermpaar = older;
    return;
  }
  if (newer != nullptr) {
    // The oldest pair goes: the next newer one takes over the cells the tree uses.
    newer->Nachf = nullptr;
    TermzelleT *cells = pair->linkeSeite;
    pair->linkeSeite = newer->linkeSeite;
    newer->linkeSeite = cells;
    return;
  }
  bo_BlattEntfernen(tree, leaf);
}
