// Helpers of the discrimination-tree tests: the set-up, term pairs whose cells come
// from the system allocator (so that AddressSanitizer sees every stale pointer into a
// removed pair), and a checker that recomputes everything the tree promises from the
// stored left sides alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "INF/Unifikation2.h"
#include "KORBASE/Termhilfen.h"
#include "KORBASE/Termpaare.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/KorvantheimII.h"

// Symbols of the standard signature: f/2 h/2 g/1 s/1 k/3 a b c.
namespace baum {
// The values follow the order of the list above and index Nachfolger directly, as in
// BK_Nachfolger(node, baum::A).
constexpr SymbolT F = 0, H = 1, G = 2, S = 3, K = 4, A = 5, B = 6, C = 7;
}

// Tree tests call this first. TP_InitApriori and BK_InitApriori keep pools that are already set
// up, as the pool tests check, so repeated calls in one process reuse those pools.
inline void BaumUmgebung() {
  StandardSignatur();
  KV_AnlaufNr = 1;
  TP_InitApriori();
  BK_InitApriori();
  BK_InitAposteriori();
  BO_InitApriori();
  U2_InitApriori();
}

// A copy whose every cell is a block of its own from the system allocator; freed
// with TO_TermLoeschenM.
inline TermzelleT *EinzelzellKopie(const TermzelleT *t) {
  std::vector<TermzelleT *> cells;
  std::map<const TermzelleT *, TermzelleT *> copyOf;
  // First pass: copy each cell in Nachf order up to the term's Ende, link the copies and record
  // which copy belongs to which original.
  for (const TermzelleT *c = t;; c = c->Nachf) {
    TermzelleT *d = static_cast<TermzelleT *>(our_alloc(sizeof(TermzelleT)));
    d->Symbol = c->Symbol;
    d->Marke = 0;
    d->Nachf = nullptr;
    if (!cells.empty()) cells.back()->Nachf = d;
    cells.push_back(d);
    copyOf[c] = d;
    // Stopping at t->Ende means a subterm is copied without the cells after it.
    if (c == t->Ende) break;
  }
  // Ende points at or past its own cell, so it can only be mapped once every copy exists; for
  // f(a,b), f's Ende is b, which the first pass reaches last.
  for (const TermzelleT *c = t;; c = c->Nachf) {
    copyOf[c]->Ende = copyOf[c->Ende];
    if (c == t->Ende) break;
  }
  return cells.front();
}

inline TermzelleT *EinzelzellTerm(const std::string &text) {
  TermzelleT *pooled = Term(text);
  TermzelleT *t = EinzelzellKopie(pooled);
  // The parsed term came from the pooled cells; only the copy is kept.
  TO_TermLoeschen(pooled);
  return t;
}

// A zeroed record from the system allocator with the given sides, normalised.
inline TermpaarT *NeuesPaar(TermzelleT *l, TermzelleT *r, int *depth) {
  // calloc zeroes every flag, link and counter of the record.
  TermpaarT *pair = static_cast<TermpaarT *>(std::calloc(1, sizeof(TermpaarT)));
  pair->linkeSeite = l;
  pair->rechteSeite = r;
  // Death -1 means the pair never dies, as TP_LebtZumZeitpunkt treats it.
  pair->todesTag = -1;
  // Writes through depth the value stored as tiefeLinks and passed on to BO_TermpaarEinfuegen.
  BO_TermpaarNormieren(l, r, depth);
  pair->tiefeLinks = *depth;
  return pair;
}

inline TermpaarT *NeuesPaar(const std::string &l, const std::string &r, int *depth) {
  return NeuesPaar(EinzelzellTerm(l), EinzelzellTerm(r), depth);
}

// Inserts a pair built from text; returns it.
inline TermpaarT *Einfuegen(DSBaumT *tree, const std::string &l, const std::string &r = "a") {
  int depth;
  TermpaarT *pair = NeuesPaar(l, r, &depth);
  BO_TermpaarEinfuegen(tree, pair, depth);
  return pair;
}

// Removes a pair and frees it with both its sides, as the active facts do.
inline void Entfernen(DSBaumT *tree, TermpaarT *pair) {
  // The pair leaves the tree while its cells are still valid; the cells are freed with
  // TO_TermLoeschenM to match EinzelzellKopie, and the record with free to match calloc.
  BO_TermpaarEntfernen(tree, pair);
  TO_TermLoeschenM(pair->linkeSeite);
  TO_TermLoeschenM(pair->rechteSeite);
  std::free(pair);
}

// Entries of a pool in use: the blocks' entries minus the free ones.
inline long Belegt(const FreispeicherManagerT &pool) {
  // Blocks and free entries are both counted by following SV_Link; for example, 2 blocks of 1000
  // entries with 1997 free gives 3 in use.
  long blocks = 0, free = 0;
  for (void *b = pool.Blockliste; b != nullptr; b = SV_Link(b)) blocks++;
  for (void *e = pool.Freiliste; e != nullptr; e = SV_Link(e)) free++;
  return blocks * static_cast<long>(pool.EintraegeProBlock) - free;
}

// Entries in use in the four tree pools; a snapshot taken before building a tree is the baseline
// BaumPruefen compares against.
struct PoolStand {
  long knoten, blaetter, spruenge, praefixe;
  static PoolStand Jetzt() {
    return {Belegt(BK_InnereKnotenManager), Belegt(BK_BlattManager),
            Belegt(BK_SprungeintragManager), Belegt(BK_PraefixeintragManager)};
  }
};

inline std::vector<TermpaarT *> Iteration(const DSBaumT &tree) {
  std::vector<TermpaarT *> pairs;
  // BK_NaechstesTermpaar takes no argument and continues from where BK_ErstesTermpaar started; the
  // loop ends at the first null.
  for (TermpaarT *p = BK_ErstesTermpaar(&tree); p != nullptr; p = BK_NaechstesTermpaar())
    pairs.push_back(p);
  return pairs;
}

// The node of a leaf's path at each depth, root first, the leaf last.
inline std::vector<const DSKnotenT *> Pfad(const DSKnotenT *node) {
  std::vector<const DSKnotenT *> path;
  for (; node != nullptr; node = node->Vater) path.push_back(node);
  std::reverse(path.begin(), path.end());
  return path;
}

// Checks every invariant of the tree against a recomputation from the stored left
// sides; "" if all hold, else the first fault found. With a baseline, also checks
// that the pools hold exactly the records the tree uses.
inline std::string BaumPruefen(const DSBaumT &tree, const PoolStand *baseline = nullptr) {
  const InnererKnotenT *root = tree.Wurzel;
  // An empty tree must have no leaf list, highest depth 0, no first leaf at any depth 1 to
  // Kapazitaet, and, with a baseline, every pool back at its baseline count.
  if (root == nullptr) {
    if (tree.ErstesBlatt != nullptr) return "empty tree with leaves";
    if (tree.HoechsteTiefe != 0) return "empty tree with a highest depth";
    for (int d = 1; d <= tree.Kapazitaet; d++)
      if (tree.Blaettertiefen[d] != nullptr) return "empty tree with a first leaf of a depth";
    if (baseline != nullptr) {
      const PoolStand now = PoolStand::Jetzt();
      if (now.knoten != baseline->knoten || now.blaetter != baseline->blaetter ||
          now.spruenge != baseline->spruenge || now.praefixe != baseline->praefixe)
        return "records of an empty tree still taken";
    }
    return "";
  }
  if (root->Vater != nullptr) return "the root has a parent";

  // Walk the tree: depth of every node, the leaves, the inner nodes.
  std::map<const DSKnotenT *, int> depthOf;
  std::map<const DSKnotenT *, int> leavesBelow;
  std::vector<const InnererKnotenT *> inner;
  std::vector<const BlattT *> leaves;
  std::vector<const DSKnotenT *> todo = {root};
  depthOf[root] = 0;
  // Depth-first walk with an explicit stack; leaves end a branch.
  while (!todo.empty()) {
    const DSKnotenT *node = todo.back();
    todo.pop_back();
    if (node->Art == BK_BLATT) {
      leaves.push_back(static_cast<const BlattT *>(node));
      continue;
    }
    if (node->Art != BK_INNERER_KNOTEN) return "a node of unknown kind";
    const InnererKnotenT *n = static_cast<const InnererKnotenT *>(node);
    inner.push_back(n);
    // Slots run from -v for the variables up to SO_AnzahlFunktionen-1 for the function symbols.
    const int v = BK_Variablenslots(n);
    // The INT16 sentinels stay in place only if no slot is occupied.
    int lowest = INT16_MAX, highest = INT16_MIN;
    for (int s = -v; s < SO_AnzahlFunktionen; s++) {
      const DSKnotenT *child = n->Nachfolger[s];
      if (child == nullptr) continue;
      lowest = std::min(lowest, s);
      highest = std::max(highest, s);
      if (child->Vater != n) return "a child's parent is not its node";
      if (child->Symbol != s) return "a child's symbol is not its slot";
      if (depthOf.count(child)) return "a node reached twice";
      depthOf[child] = depthOf[node] + 1;
      todo.push_back(child);
    }
    if (lowest == INT16_MAX) return "an inner node without children";
    // Minimum and Maximum must be exactly the lowest and highest occupied slots, not just bounds
    // around them.
    if (n->Minimum != lowest || n->Maximum != highest) return "occupied range not tight";
  }
  for (const BlattT *leaf : leaves)
    for (const DSKnotenT *n = leaf; n != nullptr; n = n->Vater) leavesBelow[n]++;
  // A non-root inner node with only one leaf below would be a path that no other left side
  // branches off from.
  for (const InnererKnotenT *n : inner)
    if (n != root && leavesBelow[n] < 2)
      return "a chain of single-child inner nodes ends in a leaf";

  // Leaves: path, position, rest, pair list, variable slots on the path.
  std::map<const BlattT *, std::vector<const TermzelleT *>> cellsOf;
  std::set<const TermpaarT *> pairsSeen;
  for (const BlattT *leaf : leaves) {
    // cellsOf keeps the cells so the jump checks below can index them by depth.
    const std::vector<const TermzelleT *> cells = Zellen(leaf->linkeSeite);
    cellsOf[leaf] = cells;
    const std::vector<const DSKnotenT *> path = Pfad(leaf);
    const int d = static_cast<int>(path.size()) - 1;
    if (d > static_cast<int>(cells.size())) return "a leaf deeper than its left side";
    // Position is the path depth plus one, and Rest is the first cell the path does not spell, or
    // null. For f(x1,a) at depth 1 this is position 2 with rest x1; at depth 3 it is position 4
    // with rest null.
    if (leaf->Position != d + 1) return "a leaf's position is not its depth + 1";
    if (leaf->Rest != (d < static_cast<int>(cells.size()) ? cells[d] : nullptr))
      return "a leaf's rest does not start at its position";
    // bound counts the distinct variables met so far on the path; each inner node must offer one
    // more variable slot than that. For f(x1,x1) the root and the node after f have 1 slot, and
    // the node after x1 has 2.
    int bound = 0;
    for (int i = 1; i <= d; i++) {
      if (path[i]->Symbol != cells[i - 1]->Symbol) return "a path does not spell the left side";
      const InnererKnotenT *parent = static_cast<const InnererKnotenT *>(path[i - 1]);
      if (BK_Variablenslots(parent) != bound + 1) return "variable slots do not follow the path";
      if (cells[i - 1]->Symbol == -(bound + 1)) bound++;
    }
    const TermpaarT *last = nullptr;
    if (leaf->ErstesTermpaar == nullptr) return "a leaf without pairs";
    // The pair list must be doubly linked, each pair must point back to this leaf, no pair may sit
    // in two leaves, and every pair must have the leaf's symbols on the left.
    for (const TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) {
      if (p->Vorg != last) return "pair list links broken";
      if (p->Blatt != leaf) return "a pair names another leaf";
      if (!pairsSeen.insert(p).second) return "a pair in two places";
      if (Symbole(p->linkeSeite) != Symbole(leaf->linkeSeite))
        return "a pair's left side differs from its leaf's";
      last = p;
    }
    // The leaf shares the left-side cells of the last pair in its list, by pointer.
    if (last->linkeSeite != leaf->linkeSeite)
      return "the stored left side is not the oldest pair's";
  }

  // Leaf list: every leaf once, sorted by depth, with the first-leaf array and the
  // highest depth.
  std::set<const BlattT *> listed;
  const BlattT *previous = nullptr;
  int previousDepth = 0;
  std::map<int, const BlattT *> firstOfDepth;
  // The leaf list is sorted by the term depth of the left side, which is not the path depth; the
  // first leaf of each depth is recorded for Blaettertiefen.
  for (const BlattT *leaf = tree.ErstesBlatt; leaf != nullptr; leaf = leaf->Nachf) {
    if (leaf->Vorg != previous) return "leaf list links broken";
    if (!listed.insert(leaf).second) return "a leaf twice in the leaf list";
    const int d = TO_Termtiefe(leaf->linkeSeite);
    if (d < previousDepth) return "leaf list not sorted by depth";
    if (!firstOfDepth.count(d)) firstOfDepth[d] = leaf;
    previous = leaf;
    previousDepth = d;
  }
  if (listed.size() != leaves.size() ||
      !std::all_of(leaves.begin(), leaves.end(), [&](auto *l) { return listed.count(l) != 0; }))
    return "the leaf list and the tree hold different leaves";
  // The last leaf listed has the greatest depth, so its depth must equal HoechsteTiefe.
  if (tree.HoechsteTiefe != previousDepth) return "highest depth wrong";
  for (int d = 1; d <= tree.Kapazitaet; d++) {
    const BlattT *expected = firstOfDepth.count(d) ? firstOfDepth[d] : nullptr;
    if (tree.Blaettertiefen[d] != expected) return "first leaf of a depth wrong";
  }
  if (!firstOfDepth.empty() && firstOfDepth.rbegin()->first > tree.Kapazitaet)
    return "leaf-depth array too small";

  // Jump entries as the invariant defines them: (source, target) -> position.
  std::map<std::pair<const DSKnotenT *, const DSKnotenT *>, int> expected;
  // For each non-variable cell dn spelled below the root, a jump runs from path[dn] past that
  // subterm to path[end], or to the leaf when end reaches the leaf depth. It stores end+1 as its
  // position. For f(g(a),b) at depth 4: g gives position 4 and target path[3], a gives the same
  // target, and b gives the leaf with position 5.
  for (const BlattT *leaf : leaves) {
    const std::vector<const DSKnotenT *> path = Pfad(leaf);
    const std::vector<const TermzelleT *> &cells = cellsOf[leaf];
    const int d = static_cast<int>(path.size()) - 1;
    for (int dn = 1; dn < d; dn++) {  // sources below the root
      const TermzelleT *root = cells[dn];
      if (root->Symbol < 0) continue;
      const int end =
          static_cast<int>(std::find(cells.begin(), cells.end(), root->Ende) - cells.begin()) + 1;
      const DSKnotenT *target = end < d ? path[end] : leaf;
      auto key = std::make_pair(path[dn], target);
      if (expected.count(key) && expected[key] != end + 1) return "inconsistent expectation";
      expected[key] = end + 1;
    }
  }
  std::map<const PraefixeintragT *, const BlattT *> prefixLeaf;
  long prefixes = 0;
  for (const BlattT *leaf : leaves)
    for (const PraefixeintragT *pe = leaf->Praefixe; pe != nullptr; pe = pe->Naechster) {
      prefixes++;
      if (prefixLeaf.count(pe)) return "a prefix entry in two lists";
      prefixLeaf[pe] = leaf;
      if (pe->Sprung->Praefix != pe) return "a prefix entry's jump entry names another";
    }
  long jumps = 0, innerTargets = 0;
  std::map<const DSKnotenT *, std::multiset<const SprungeintragT *>> endingAt;
  std::set<std::pair<const DSKnotenT *, const DSKnotenT *>> found;
  for (const InnererKnotenT *n : inner) {
    const SprungeintragT *before = nullptr;
    // Each jump entry in a node's source list must be doubly linked, name this node as source, end
    // in the tree, be one the paths call for, appear only once, and carry the computed position.
    for (const SprungeintragT *j = n->Sprungquellen; j != nullptr; j = j->NachfAusQuelle) {
      jumps++;
      if (j->VorgAusQuelle != before) return "source list links broken";
      before = j;
      if (j->Quelle != n) return "a jump entry in another node's source list";
      if (!depthOf.count(j->Ziel)) return "a jump entry ends at a node not in the tree";
      auto key = std::make_pair(static_cast<const DSKnotenT *>(n),
                                static_cast<const DSKnotenT *>(j->Ziel));
      if (!expected.count(key)) return "a jump entry the path does not call for";
      if (!found.insert(key).second) return "a jump entry twice";
      if (j->Position != expected[key]) return "a jump entry's position is wrong";
      endingAt[j->Ziel].insert(j);
      const BlattT *holder;
      // A jump to a leaf carries no prefix entry. A jump to an inner node needs a prefix entry on
      // some leaf below the target, and that leaf supplies the cell to compare.
      if (j->Ziel->Art == BK_BLATT) {
        if (j->Praefix != nullptr) return "a jump entry to a leaf has a prefix entry";
        holder = static_cast<const BlattT *>(j->Ziel);
      } else {
        innerTargets++;
        if (j->Praefix == nullptr || !prefixLeaf.count(j->Praefix))
          return "a jump entry to an inner node without a listed prefix entry";
        holder = prefixLeaf[j->Praefix];
        bool below = false;
        for (const DSKnotenT *a = holder; a != nullptr; a = a->Vater) below |= a == j->Ziel;
        if (!below) return "a prefix entry on a leaf not below the jump's target";
      }
      // The cell must be the subterm that starts at the source's depth in that leaf's left side.
      if (j->Zelle != cellsOf[holder][depthOf[n]])
        return "a jump entry's cell is not the subterm in its leaf's left side";
    }
  }
  if (found.size() != expected.size()) return "a jump entry the path calls for is missing";
  // Every listed prefix entry must belong to a jump to an inner node; counting them closes the gap
  // the per-entry checks leave.
  if (prefixes != innerTargets) return "prefix entries without jump entries";
  for (const auto &entry : depthOf) {
    std::multiset<const SprungeintragT *> listedHere;
    // A multiset, so an entry listed twice under one target differs from the set of entries that
    // end there.
    for (const SprungeintragT *j = entry.first->Sprungziele; j != nullptr; j = j->NaechsterZuZiel)
      listedHere.insert(j);
    if (listedHere != endingAt[entry.first]) return "a target list differs from the entries";
  }

  // Records taken since the baseline must match exactly what the tree holds, so any record left
  // over from removal shows up here.
  if (baseline != nullptr) {
    const PoolStand now = PoolStand::Jetzt();
    if (now.knoten - baseline->knoten != static_cast<long>(inner.size()))
      return "inner nodes taken but not in the tree";
    if (now.blaetter - baseline->blaetter != static_cast<long>(leaves.size()))
      return "leaves taken but not in the tree";
    if (now.spruenge - baseline->spruenge != jumps) return "jump entries taken but not in the tree";
    if (now.praefixe - baseline->praefixe != prefixes)
      return "prefix entries taken but not in the tree";
  }
  return "";
}
