/*
 * Checks a tree that files term pairs by the symbols of their left sides, with leaves holding
 * every pair whose left side is equal once normalised. It also checks the variable renumbering
 * that comes before insertion, and how the variable banks and the copy, renaming and jump stacks
 * grow. The fixture gives each test a fresh environment and an empty tree; the helpers walk
 * children and the two lists of jump entries. Hand-worked cases fix the exact shape of nodes,
 * leaves, jump and prefix entries and the leaf list. Random insert and remove sequences are
 * checked after every step against the invariant checker, a pool baseline and a plain list model
 * of the expected iteration.
 */
#include "KORTREE/DSBaumOperationen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "KORTREE/Baumhilfen.h"
#include "KORTREE/DSBaumTest.h"
#include "Kindprozess.h"

using namespace baum;

namespace {

// Renders a term with the "%t" format of IO_DruckeFlexDatei into a string, so that terms are
// compared by their printed form.
std::string Text(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}

// The symbols of a cell chain up to its null successor, named one by one.
std::string Rest(const TermzelleT *from) {
  std::string text;
  // A negative symbol is a variable and prints as x with its negated number, so -1 gives "x1"; any
  // other symbol prints by its IO_Namen entry.
  for (const TermzelleT *c = from; c != nullptr; c = c->Nachf)
    text += (text.empty() ? "" : " ") +
            (c->Symbol < 0 ? "x" + std::to_string(-c->Symbol) : std::string(IO_Namen[c->Symbol]));
  return text;
}

// Every test starts from BaumUmgebung and an initialised empty tree, so state built by one test's
// insertions does not carry into the next.
struct Baum : ::testing::Test {
  DSBaumT tree;
  void SetUp() override {
    BaumUmgebung();
    BO_BaumInitialisieren(&tree);
  }
  // The node must be an inner node, because the cast is not checked; a missing child gives
  // whatever BK_Nachfolger returns for it.
  DSKnotenT *Unter(const DSKnotenT *node, SymbolT symbol) {
    return BK_Nachfolger(static_cast<const InnererKnotenT *>(node), symbol);
  }
  // Collects the jump entries whose source is this node, in the order of the NachfAusQuelle chain.
  static std::vector<const SprungeintragT *> Quellen(const InnererKnotenT *node) {
    std::vector<const SprungeintragT *> entries;
    for (const SprungeintragT *j = node->Sprungquellen; j != nullptr; j = j->NachfAusQuelle)
      entries.push_back(j);
    return entries;
  }
  // Counts the entries along the NaechsterZuZiel chain, which are the entries that share one
  // target; a null start gives 0.
  static int Zahl(const SprungeintragT *j) {
    int n = 0;
    for (; j != nullptr; j = j->NaechsterZuZiel) n++;
    return n;
  }
};

// ---- normalisation ----

struct NormalFall {
  // The pair as written, before normalisation.
  const char *l, *r;
  // The expected pair after normalisation.
  const char *lNormal, *rNormal;
};

// Variables are numbered by first occurrence, scanning the left side and then the right side. For
// f(x7,x3) = h(x3,x5), x7 becomes x1 and x3 becomes x2, and x5 is first seen on the right, so it
// becomes x3.
TEST_F(Baum, NormalisationRenumbersByFirstOccurrenceLeftSideFirst) {
  const NormalFall cases[] = {
      {"f(x7,x3)", "g(x3)", "f(x1,x2)", "g(x2)"},
      {"f(x7,x3)", "h(x3,x5)", "f(x1,x2)", "h(x2,x3)"},
      {"x4", "x4", "x1", "x1"},
      {"a", "g(x9)", "a", "g(x1)"},
      {"k(x2,x2,x1)", "f(x1,x2)", "k(x1,x1,x2)", "f(x2,x1)"},
      {"f(x1,x2)", "a", "f(x1,x2)", "a"},
      // Many variables, then few: no mapping of the first pair survives.
      {"k(x5,x6,k(x7,x8,x9))", "x5", "k(x1,x2,k(x3,x4,x5))", "x1"},
      {"f(x6,x1)", "x7", "f(x1,x2)", "x3"},
      {"f(x9,x9)", "x8", "f(x1,x1)", "x2"},
  };
  for (const NormalFall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    TermzelleT *l = Term(c.l), *r = Term(c.r);
    int depth = 0;
    // Renames l and r in place and writes the depth of the normalised left side.
    BO_TermpaarNormieren(l, r, &depth);
    EXPECT_EQ(Text(l), Text(Term(c.lNormal)));
    EXPECT_EQ(Text(r), Text(Term(c.rNormal)));
    // Depth counts levels, so k(x1,x2,k(x3,x4,x5)) gives 3 and a constant gives 1.
    EXPECT_EQ(depth, TO_Termtiefe(l));
    // Fresh copies are needed because the call above has already renamed l and r in place.
    TermzelleT *l2 = Term(c.l), *r2 = Term(c.r);
    BO_TermpaarNormierenAlsKP(l2, r2);
    EXPECT_EQ(Text(l2), Text(l));
    EXPECT_EQ(Text(r2), Text(r));
  }
}

// A full normalisation lowers BO_Variablenbankgrenze to minus the number of variables of the pair
// and widens the banks. The critical-pair variant changes neither.
TEST_F(Baum, NormalisationWidensTheVariableBanksToTwiceTheLowestVariable) {
  // The expected bounds below count from 0, so the test stops here if it starts from any other
  // bound.
  ASSERT_EQ(BO_Variablenbankgrenze, 0);
  const int before = SO_AnzahlVariablen;
  TermzelleT *l = Term("f(x7,x3)"), *r = Term("h(x3,x5)");
  BO_TermpaarNormierenAlsKP(l, r);
  EXPECT_EQ(BO_Variablenbankgrenze, 0) << "the renaming for critical pairs leaves the bound";
  EXPECT_EQ(SO_AnzahlVariablen, before);

  l = Term("f(x7,x3)");
  r = Term("h(x3,x5)");
  int depth;
  BO_TermpaarNormieren(l, r, &depth);
  // The pair holds three distinct variables (x7, x3 and x5), so the bound becomes -3.
  EXPECT_EQ(BO_Variablenbankgrenze, -3);
  // Grown for -6, to the next multiple of 4 above 6. The prebuilt variable terms
  // live as long as the process, so earlier tests may have made more.
  EXPECT_EQ(SO_AnzahlVariablen, 8);
  EXPECT_LE(TO_KleinsteVorgefertigteVariable(), -8);
  EXPECT_EQ(U2_NiedrigsteVariable(), -8);

  // Fewer variables change nothing; more move the bound again.
  BO_TermpaarNormieren(Term("f(x1,x2)"), Term("a"), &depth);
  EXPECT_EQ(BO_Variablenbankgrenze, -3);
  BO_TermpaarNormieren(Term("k(x1,x2,k(x3,x4,x5))"), Term("x1"), &depth);
  // Five variables move the bound to -5; twice 5 is 10, and the next multiple of 4 above it is 12.
  EXPECT_EQ(BO_Variablenbankgrenze, -5);
  EXPECT_EQ(SO_AnzahlVariablen, 12);
  EXPECT_LE(TO_KleinsteVorgefertigteVariable(), -12);
  EXPECT_EQ(U2_NiedrigsteVariable(), -12);
  EXPECT_EQ(BO_GroessteTiefe(), 3);

  // BO_InitApriori resets both the bank bound and the greatest depth recorded so far.
  BO_InitApriori();
  EXPECT_EQ(BO_Variablenbankgrenze, 0);
  EXPECT_EQ(BO_GroessteTiefe(), 0);
}

// The renaming bank starts with at least 4 places; a pair that uses x30 makes it grow to at least
// 32. After that growth, a pair using x30 still renames to x1 and x2.
TEST_F(Baum, RenamingBankGrowsForLowVariables) {
  EXPECT_GE(BO_AusdehnungUmbenennungsvariablenbank(), 4);
  int depth;
  BO_TermpaarNormieren(Term("f(x30,x9)"), Term("x9"), &depth);
  EXPECT_GE(BO_AusdehnungUmbenennungsvariablenbank(), 32);
  TermzelleT *l = Term("f(x2,x30)"), *r = Term("x30");
  BO_TermpaarNormieren(l, r, &depth);
  EXPECT_EQ(Text(l), "f(x1,x2)");
  EXPECT_EQ(Text(r), "x2");
}

// Twenty-five g around a gives a depth of 26. The copy stack grows in steps of 10, so its size is
// at least 25 and a multiple of 10.
TEST_F(Baum, DepthStackGrowsWithTheNesting) {
  std::string deep = "a";
  for (int i = 0; i < 25; i++) deep = "g(" + deep + ")";
  int depth;
  BO_TermpaarNormieren(Term(deep), Term("a"), &depth);
  EXPECT_EQ(depth, 26);
  EXPECT_GE(BO_AusdehnungKopierstapel(), 25);
  EXPECT_EQ(BO_AusdehnungKopierstapel() % 10, 0);
}

// The bound check ends the process, so each case runs in a forked child. At -16383 the banks hold
// 32768 variables: twice 16383 is 32766, and the next multiple of 4 above it is 32768.
TEST(BaumVariablenbank, BoundOutsideSixteenBitsIsAnAssertion) {
  const KindErgebnis ok = ImKindprozess([] {
    BaumUmgebung();
    BO_VariablenbaenkeAnpassen(-16383);
    std::exit(BO_Variablenbankgrenze == -16383 && SO_AnzahlVariablen == 32768 ? 0 : 1);
  });
  EXPECT_EQ(ok.status, 0) << ok.err;
  const KindErgebnis bad = ImKindprozess([] {
    BaumUmgebung();
    BO_VariablenbaenkeAnpassen(-16384);
  });
  // The child that passes -16384 must end with exit status 6 and must write the assertion message
  // to standard error.
  EXPECT_EQ(bad.status, 6);
  EXPECT_NE(bad.err.find("Assertion failed"), std::string::npos) << bad.err;
}

// ---- insertion: the cases worked out by hand ----

TEST_F(Baum, FirstLeftSideIsOneLeafUnderTheRoot) {
  // A single left side gives a root with one slot (min and max are both f) and one leaf. The leaf
  // keeps the unread symbols "x1 a" as its rest, and its Position 2 is the index just after f.
  TermpaarT *p = Einfuegen(&tree, "f(x1,a)");
  ASSERT_NE(tree.Wurzel, nullptr);
  EXPECT_EQ(BK_Variablenslots(tree.Wurzel), 1);
  EXPECT_EQ(tree.Wurzel->Minimum, F);
  EXPECT_EQ(tree.Wurzel->Maximum, F);
  DSKnotenT *leaf = Unter(tree.Wurzel, F);
  ASSERT_NE(leaf, nullptr);
  ASSERT_TRUE(BK_IstBlatt(leaf));
  BlattT *L = BK_Blatt(leaf);
  EXPECT_EQ(Rest(L->Rest), "x1 a");
  EXPECT_EQ(L->Position, 2);
  EXPECT_EQ(L->linkeSeite, p->linkeSeite);
  EXPECT_EQ(L->Sprungziele, nullptr);
  EXPECT_EQ(L->Praefixe, nullptr);
  EXPECT_EQ(tree.Wurzel->Sprungquellen, nullptr);
  EXPECT_EQ(p->Blatt, L);
  // Blaettertiefen is indexed by left-side depth; f(x1,a) has depth 2.
  EXPECT_EQ(tree.HoechsteTiefe, 2);
  EXPECT_EQ(tree.Blaettertiefen[2], L);
  EXPECT_EQ(BaumPruefen(tree), "");
}

// The split builds the path f, x1 and then a node with the slots a to b. Each leaf has an empty
// rest at Position 4, one past f, x1 and a. Each differing constant gets a jump entry from the
// branching node to its leaf, pointing at the last cell of that leaf's left side.
TEST_F(Baum, SecondLeftSideSplitsTheLeafWithJumpEntriesForBothDifferences) {
  Einfuegen(&tree, "f(x1,a)");
  Einfuegen(&tree, "f(x1,b)");
  DSKnotenT *afterF = Unter(tree.Wurzel, F);
  ASSERT_FALSE(BK_IstBlatt(afterF));
  EXPECT_EQ(BK_Variablenslots(BK_Innerer(afterF)), 1);
  DSKnotenT *afterX1 = Unter(afterF, -1);
  ASSERT_NE(afterX1, nullptr);
  ASSERT_FALSE(BK_IstBlatt(afterX1));
  InnererKnotenT *n = BK_Innerer(afterX1);
  EXPECT_EQ(BK_Variablenslots(n), 2);
  EXPECT_EQ(n->Minimum, A);
  EXPECT_EQ(n->Maximum, B);
  BlattT *La = BK_Blatt(Unter(n, A)), *Lb = BK_Blatt(Unter(n, B));
  EXPECT_EQ(La->Rest, nullptr);
  EXPECT_EQ(Lb->Rest, nullptr);
  EXPECT_EQ(La->Position, 4);
  const auto entries = Quellen(n);
  ASSERT_EQ(entries.size(), 2u);
  for (const SprungeintragT *j : entries) {
    EXPECT_TRUE(j->Ziel == La || j->Ziel == Lb);
    EXPECT_EQ(j->Zelle->Symbol, j->Ziel == La ? A : B);
    EXPECT_EQ(j->Zelle, BK_Blatt(j->Ziel)->linkeSeite->Ende);
    EXPECT_EQ(j->Position, 4);
    EXPECT_EQ(j->Praefix, nullptr);
  }
  EXPECT_EQ(BK_Innerer(afterF)->Sprungquellen, nullptr) << "x1 is no subterm worth a jump";
  EXPECT_EQ(BaumPruefen(tree), "");
}

// The issue of the old leaf: its own differing subterm needs its jump entry too.
TEST_F(Baum, SplitGivesTheOldLeafsDifferingSubtermAJumpEntry) {
  Einfuegen(&tree, "f(x1,g(a))");
  Einfuegen(&tree, "f(x1,h(b,c))");
  InnererKnotenT *n = BK_Innerer(Unter(Unter(tree.Wurzel, F), -1));
  BlattT *old = BK_Blatt(Unter(n, G));
  ASSERT_NE(old->Sprungziele, nullptr);
  EXPECT_EQ(Zahl(old->Sprungziele), 1);
  EXPECT_EQ(old->Sprungziele->Quelle, n);
  EXPECT_EQ(old->Sprungziele->Position, 5);
  EXPECT_EQ(Text(old->Sprungziele->Zelle), "g(a)");
  BlattT *fresh = BK_Blatt(Unter(n, H));
  EXPECT_EQ(Zahl(fresh->Sprungziele), 1);
  EXPECT_EQ(Text(fresh->Sprungziele->Zelle), "h(b,c)");
  EXPECT_EQ(fresh->Sprungziele->Position, 6);
  EXPECT_EQ(BaumPruefen(tree), "");
}

// The common part f,g,s,a becomes a chain of inner nodes. The jump from the node after f lands
// after a, at Position 5, and it needs a prefix entry because its target is an inner node and not
// a leaf.
TEST_F(Baum, SubtermsEndingInsideTheCommonPartEndAtInnerNodesWithPrefixEntries) {
  // g(s(a)) ends at the node after a; the difference comes after it.
  Einfuegen(&tree, "f(g(s(a)),a)");
  Einfuegen(&tree, "f(g(s(a)),b)");
  const DSKnotenT *afterF = Unter(tree.Wurzel, F);
  const DSKnotenT *afterG = Unter(afterF, G);
  const DSKnotenT *afterS = Unter(afterG, S);
  const DSKnotenT *afterA = Unter(afterS, A);
  ASSERT_FALSE(BK_IstBlatt(afterA));
  const auto fromF = Quellen(static_cast<const InnererKnotenT *>(afterF));
  ASSERT_EQ(fromF.size(), 1u);
  EXPECT_EQ(fromF[0]->Ziel, afterA);
  EXPECT_EQ(fromF[0]->Position, 5);
  ASSERT_NE(fromF[0]->Praefix, nullptr);
  EXPECT_EQ(Zahl(afterA->Sprungziele), 3) << "g(s(a)), s(a) and a all end after a";
  EXPECT_EQ(BaumPruefen(tree), "");
}

// All three left sides normalise to f(x1,g(x2)), so the pairs share one leaf. The leaf keeps the
// first pair's cells and lists its pairs newest first.
TEST_F(Baum, EqualLeftSidesShareOneLeafNewestFirst) {
  TermpaarT *p1 = Einfuegen(&tree, "f(x3,g(x4))", "x4");
  TermpaarT *p2 = Einfuegen(&tree, "f(x1,g(x2))", "x1");
  TermpaarT *p3 = Einfuegen(&tree, "f(x2,g(x1))", "a");
  EXPECT_EQ(p1->Blatt, p2->Blatt);
  EXPECT_EQ(p1->Blatt, p3->Blatt);
  EXPECT_EQ(p1->Blatt->ErstesTermpaar, p3);
  EXPECT_EQ(p1->Blatt->linkeSeite, p1->linkeSeite);
  EXPECT_EQ(Iteration(tree), (std::vector<TermpaarT *>{p3, p2, p1}));
  EXPECT_EQ(BaumPruefen(tree), "");
}

// When the pair whose cells the leaf uses is removed, the next newer pair takes over those cells.
// The removed pair gets the newer pair's cells in exchange, so the jump entries and the leaf keep
// valid cells.
TEST_F(Baum, RemovingTheOldestOfASharedLeafHandsItsCellsToTheNextNewer) {
  const PoolStand baseline = PoolStand::Jetzt();
  TermpaarT *older = Einfuegen(&tree, "f(x1,g(a))", "x1");
  Einfuegen(&tree, "f(x1,h(a,a))");
  TermpaarT *newer = Einfuegen(&tree, "f(x2,g(a))", "b");
  TermzelleT *cells = older->linkeSeite;
  TermzelleT *newerCells = newer->linkeSeite;
  BlattT *leaf = older->Blatt;
  BO_TermpaarEntfernen(&tree, older);
  EXPECT_EQ(newer->linkeSeite, cells);
  EXPECT_EQ(older->linkeSeite, newerCells) << "the caller frees the exchanged side";
  EXPECT_EQ(leaf->linkeSeite, cells);
  EXPECT_EQ(leaf->ErstesTermpaar, newer);
  EXPECT_EQ(newer->Nachf, nullptr);
  // Freeing the removed pair as the active facts do leaves nothing stale behind
  // (AddressSanitizer watches these cells).
  TO_TermLoeschenM(older->linkeSeite);
  TO_TermLoeschenM(older->rechteSeite);
  std::free(older);
  EXPECT_EQ(BaumPruefen(tree, &baseline), "");
}

// Removing a pair whose cells the leaf does not use only unlinks it, and the cells of the leaf
// stay where they are.
TEST_F(Baum, RemovingANewerPairOfASharedLeafUnlinksIt) {
  TermpaarT *p1 = Einfuegen(&tree, "g(x1)", "a");
  TermpaarT *p2 = Einfuegen(&tree, "g(x1)", "b");
  TermpaarT *p3 = Einfuegen(&tree, "g(x1)", "c");
  TermzelleT *cells = p1->linkeSeite;
  Entfernen(&tree, p2);
  EXPECT_EQ(Iteration(tree), (std::vector<TermpaarT *>{p3, p1}));
  EXPECT_EQ(p1->linkeSeite, cells);
  Entfernen(&tree, p3);
  EXPECT_EQ(Iteration(tree), (std::vector<TermpaarT *>{p1}));
  EXPECT_EQ(p1->Blatt->ErstesTermpaar, p1);
  EXPECT_EQ(BaumPruefen(tree), "");
}

// The pool baseline confirms that removing the last pair returned every node and cell taken for
// it.
TEST_F(Baum, RemovingTheOnlyPairEmptiesTheTree) {
  const PoolStand baseline = PoolStand::Jetzt();
  TermpaarT *p = Einfuegen(&tree, "f(x1,a)");
  Entfernen(&tree, p);
  EXPECT_EQ(tree.Wurzel, nullptr);
  EXPECT_EQ(tree.ErstesBlatt, nullptr);
  EXPECT_EQ(tree.HoechsteTiefe, 0);
  EXPECT_EQ(BK_ErstesTermpaar(&tree), nullptr);
  EXPECT_EQ(BaumPruefen(tree, &baseline), "");
  // The tree is usable again.
  Einfuegen(&tree, "g(a)");
  EXPECT_EQ(BaumPruefen(tree), "");
}

// Before the removal there are five inner nodes (the root and the nodes after f, g, s and a) and
// three leaves. Afterwards only the root, the branching node after f and two leaves remain; the
// kept leaf reads from Position 3 with the rest "s a a".
TEST_F(Baum, RemovingALeafBelowAChainCollapsesTheChainToTheBranchingNode) {
  const PoolStand baseline = PoolStand::Jetzt();
  TermpaarT *keep = Einfuegen(&tree, "f(g(s(a)),a)");
  TermpaarT *go = Einfuegen(&tree, "f(g(s(a)),b)");
  Einfuegen(&tree, "f(a,a)");
  InnererKnotenT *afterF = BK_Innerer(Unter(tree.Wurzel, F));
  EXPECT_EQ(BT_AnzahlKnoten(&tree), 5 + 3);
  Entfernen(&tree, go);
  // The nodes after g, s and a went; the leaf hangs at the branching node after f.
  DSKnotenT *leaf = Unter(afterF, G);
  ASSERT_TRUE(BK_IstBlatt(leaf));
  EXPECT_EQ(leaf, keep->Blatt);
  EXPECT_EQ(BK_Blatt(leaf)->Position, 3);
  EXPECT_EQ(Rest(BK_Blatt(leaf)->Rest), "s a a");
  EXPECT_EQ(BT_AnzahlKnoten(&tree), 1 + 1 + 2);
  // g(s(a)) ended at the node after a; it now ends in the leaf's rest.
  ASSERT_EQ(Zahl(leaf->Sprungziele), 1);
  EXPECT_EQ(leaf->Sprungziele->Quelle, afterF);
  EXPECT_EQ(leaf->Sprungziele->Position, 5);
  EXPECT_EQ(leaf->Sprungziele->Praefix, nullptr);
  EXPECT_EQ(BK_Blatt(leaf)->Praefixe, nullptr);
  EXPECT_EQ(BaumPruefen(tree, &baseline), "");
}

// With no other branch left, the chain collapses into a leaf straight under the root, at Position
// 2, with no jumps or prefixes.
TEST_F(Baum, CollapseUpToTheRootLeavesAPlainLeafUnderTheRoot) {
  const PoolStand baseline = PoolStand::Jetzt();
  TermpaarT *keep = Einfuegen(&tree, "f(g(s(a)),a)");
  TermpaarT *go = Einfuegen(&tree, "f(g(s(a)),b)");
  Entfernen(&tree, go);
  BlattT *leaf = keep->Blatt;
  EXPECT_EQ(leaf->Vater, tree.Wurzel);
  EXPECT_EQ(leaf->Position, 2);
  EXPECT_EQ(leaf->Sprungziele, nullptr);
  EXPECT_EQ(leaf->Praefixe, nullptr);
  EXPECT_EQ(BaumPruefen(tree, &baseline), "");
}

// The first leaf holds prefix entries for the shared chain, so removing it must pass them to
// another leaf; BaumPruefen confirms the handover.
TEST_F(Baum, RemovingALeafThatHoldsPrefixEntriesHandsThemOn) {
  const PoolStand baseline = PoolStand::Jetzt();
  // The first left side's cells serve the jump entries of the common part.
  TermpaarT *first = Einfuegen(&tree, "f(g(s(a)),a)");
  Einfuegen(&tree, "f(g(s(a)),b)");
  Einfuegen(&tree, "f(g(s(a)),c)");
  ASSERT_NE(first->Blatt->Praefixe, nullptr);
  Entfernen(&tree, first);
  EXPECT_EQ(BaumPruefen(tree, &baseline), "");
}

// A new leaf goes right after the first leaf of its depth, or before the first deeper leaf when
// its depth has none. Trace: a; a,fab; a,b,fab; a,b,fab,ga; a,c,b,fab,ga; ggb last; a2 joins a's
// leaf in front.
TEST_F(Baum, LeafListIsOrderedByDepthWithNewLeavesAfterTheFirstOfTheirDepth) {
  TermpaarT *a = Einfuegen(&tree, "a");
  TermpaarT *fab = Einfuegen(&tree, "f(a,b)");
  TermpaarT *b = Einfuegen(&tree, "b");
  TermpaarT *ga = Einfuegen(&tree, "g(a)");
  TermpaarT *c = Einfuegen(&tree, "c");
  TermpaarT *ggb = Einfuegen(&tree, "g(g(b))");
  TermpaarT *a2 = Einfuegen(&tree, "a", "b");
  EXPECT_EQ(Iteration(tree), (std::vector<TermpaarT *>{a2, a, c, b, fab, ga, ggb}));
  EXPECT_EQ(tree.HoechsteTiefe, 3);
  // The cursor walk must give the same order as the Iteration helper.
  BK_CursorT cursor;
  std::vector<TermpaarT *> own;
  for (TermpaarT *p = BK_ErstesTermpaarM(&tree, &cursor); p != nullptr;
       p = BK_NaechstesTermpaarM(&cursor))
    own.push_back(p);
  EXPECT_EQ(own, Iteration(tree));
  Entfernen(&tree, ggb);
  EXPECT_EQ(tree.HoechsteTiefe, 2);
  Entfernen(&tree, a);
  Entfernen(&tree, a2);
  // Once both pairs of the leaf a are gone, the first leaf of depth 1 is c's leaf.
  EXPECT_EQ(tree.Blaettertiefen[1], BK_Blatt(c->Blatt));
  EXPECT_EQ(Iteration(tree), (std::vector<TermpaarT *>{c, b, fab, ga}));
  EXPECT_EQ(BaumPruefen(tree), "");
}

// The leaf depth array starts with 50 places; a left side of depth 51 doubles it to 100.
TEST_F(Baum, LeftSideDeeperThanFiftyGrowsTheLeafDepthArray) {
  EXPECT_EQ(tree.Kapazitaet, 50);
  std::string deep = "a";
  for (int i = 0; i < 50; i++) deep = "s(" + deep + ")";
  Einfuegen(&tree, deep);
  EXPECT_EQ(tree.Kapazitaet, 100);
  EXPECT_EQ(tree.HoechsteTiefe, 51);
  Einfuegen(&tree, "a");
  EXPECT_EQ(BaumPruefen(tree), "");
}

// The jump stack was written without a look at its capacity: left sides of more
// cells than it holds, renamed only for critical pairs, must still go in.
TEST_F(Baum, LongLeftSidesGrowTheJumpStackOnInsertion) {
  const PoolStand baseline = PoolStand::Jetzt();
  const int before = BO_AusdehnungSprungstapel();
  std::vector<TermpaarT *> pairs;
  for (const char *leafText : {"a", "b", "x1"}) {
    std::string deep = leafText;
    // Three times the starting stack size in nesting forces the jump stack to grow during
    // insertion.
    for (int i = 0; i < 3 * before; i++) deep = "g(" + deep + ")";
    TermzelleT *l = EinzelzellTerm(deep), *r = EinzelzellTerm("a");
    // Only the renaming for critical pairs is applied, so BO_TermpaarNormieren's adjustments of
    // the depth and the banks do not happen here.
    BO_TermpaarNormierenAlsKP(l, r);
    // calloc zeroes every field other than the two sides, so the leaf and successor links start
    // null.
    TermpaarT *pair = static_cast<TermpaarT *>(std::calloc(1, sizeof(TermpaarT)));
    pair->linkeSeite = l;
    pair->rechteSeite = r;
    BO_TermpaarEinfuegen(&tree, pair, TO_Termtiefe(l));
    pairs.push_back(pair);
    ASSERT_EQ(BaumPruefen(tree, &baseline), "");
  }
  EXPECT_GE(BO_AusdehnungSprungstapel(), 3 * before);
  for (TermpaarT *p : pairs) {
    Entfernen(&tree, p);
    ASSERT_EQ(BaumPruefen(tree, &baseline), "");
  }
}

// ---- randomised sequences against the invariant checker ----

struct Zufallsterme {
  std::mt19937 rng;
  explicit Zufallsterme(unsigned seed) : rng(seed) {}
  int Wuerfel(int n) { return static_cast<int>(rng() % n); }

  void Symbole(std::vector<SymbolT> &out, int depth) {
    // At depth 0 the roll is only 0 or 1, so a variable or a constant ends the recursion.
    // Variables are x1 to x4, and constants are A and the two symbols after it.
    const int roll = depth == 0 ? Wuerfel(2) : Wuerfel(10);
    if (roll == 0) {
      out.push_back(static_cast<SymbolT>(-1 - Wuerfel(4)));
    } else if (roll == 1 || roll == 2) {
      out.push_back(static_cast<SymbolT>(A + Wuerfel(3)));
    } else if (roll <= 5) {
      out.push_back(Wuerfel(2) ? G : S);
      Symbole(out, depth - 1);
    } else if (roll <= 8) {
      out.push_back(Wuerfel(3) ? F : H);
      Symbole(out, depth - 1);
      Symbole(out, depth - 1);
    } else {
      out.push_back(K);
      for (int i = 0; i < 3; i++) Symbole(out, depth - 1);
    }
  }

  // Builds the term in the pool from the drawn symbols, copies it into single cells and returns
  // the pooled original to the pool.
  TermzelleT *Term(int depth) {
    std::vector<SymbolT> symbols;
    Symbole(symbols, depth);
    TermzelleT *pooled = to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
    TermzelleT *t = EinzelzellKopie(pooled);
    TO_TermLoeschen(pooled);
    return t;
  }
};

// What the iteration must give: the leaves in the order the leaf list rules
// produce, each leaf's pairs newest first. Keyed by the normalised left side.
struct Modell {
  // One expected leaf: the symbols of its left side, its depth, and its pairs.
  struct Blatt {
    std::vector<SymbolT> key;
    int depth;
    std::list<TermpaarT *> pairs;  // newest first
  };
  std::list<Blatt> leaves;

  // A left side already in the model goes in front of that leaf's pairs. Otherwise the new leaf
  // follows the same placement rule as the real leaf list.
  void Einfuegen(TermpaarT *p, int depth) {
    const std::vector<SymbolT> key = ::Symbole(p->linkeSeite);
    for (Blatt &b : leaves)
      if (b.key == key) {
        b.pairs.push_front(p);
        return;
      }
    auto at = leaves.begin();
    auto firstOfDepth = std::find_if(leaves.begin(), leaves.end(),
                                     [&](const Blatt &b) { return b.depth == depth; });
    if (firstOfDepth != leaves.end()) {
      at = std::next(firstOfDepth);
    } else {
      at = std::find_if(leaves.begin(), leaves.end(),
                        [&](const Blatt &b) { return b.depth > depth; });
    }
    leaves.insert(at, Blatt{key, depth, {p}});
  }

  // Removes the pair from its leaf and drops the leaf when its last pair goes.
  void Entfernen(TermpaarT *p) {
    for (auto b = leaves.begin(); b != leaves.end(); ++b) {
      auto it = std::find(b->pairs.begin(), b->pairs.end(), p);
      if (it == b->pairs.end()) continue;
      b->pairs.erase(it);
      if (b->pairs.empty()) leaves.erase(b);
      return;
    }
  }

  std::vector<TermpaarT *> Iteration() const {
    std::vector<TermpaarT *> all;
    for (const Blatt &b : leaves) all.insert(all.end(), b.pairs.begin(), b.pairs.end());
    return all;
  }
};

// Each step inserts when nothing is stored or the roll is below insertPercent, and otherwise
// removes a random stored pair. After every step the tree must pass the checker and iterate
// exactly as the model does. At the end every pair is removed, newest first, until the root is
// null.
void Zufallsfolge(unsigned seed, int steps, int maxDepth, int insertPercent) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  BaumUmgebung();
  DSBaumT tree;
  BO_BaumInitialisieren(&tree);
  const PoolStand baseline = PoolStand::Jetzt();
  Zufallsterme terms(seed);
  Modell model;
  std::vector<TermpaarT *> stored;
  for (int step = 0; step < steps; step++) {
    const bool insert = stored.empty() || terms.Wuerfel(100) < insertPercent;
    std::string what;
    if (insert) {
      int depth;
      // Left sides nest up to maxDepth, while right sides nest at most one level.
      TermpaarT *p = NeuesPaar(terms.Term(maxDepth), terms.Term(1), &depth);
      what = "insert " + Text(p->linkeSeite);
      BO_TermpaarEinfuegen(&tree, p, depth);
      model.Einfuegen(p, depth);
      stored.push_back(p);
    } else {
      const int i = terms.Wuerfel(static_cast<int>(stored.size()));
      TermpaarT *p = stored[i];
      stored.erase(stored.begin() + i);
      // The text is taken before the pair leaves the tree and the model.
      what = "remove " + Text(p->linkeSeite);
      model.Entfernen(p);
      Entfernen(&tree, p);
    }
    const std::string fault = BaumPruefen(tree, &baseline);
    ASSERT_EQ(fault, "") << "step " << step << ": " << what;
    ASSERT_EQ(Iteration(tree), model.Iteration()) << "step " << step << ": " << what;
  }
  while (!stored.empty()) {
    TermpaarT *p = stored.back();
    stored.pop_back();
    model.Entfernen(p);
    Entfernen(&tree, p);
    ASSERT_EQ(BaumPruefen(tree, &baseline), "");
    ASSERT_EQ(Iteration(tree), model.Iteration());
  }
  EXPECT_EQ(tree.Wurzel, nullptr);
}

TEST(BaumZufall, InsertAndRemoveKeepEveryInvariant) {
  // Sixty percent insertions over shallow terms let the tree grow large.
  for (unsigned seed = 1; seed <= 12; seed++) Zufallsfolge(seed, 600, 3, 60);
}

TEST(BaumZufall, DeeperTermsAndMoreRemovals) {
  // Deeper terms and a near even mix of insertions and removals exercise long chains and their
  // collapse.
  for (unsigned seed = 100; seed <= 105; seed++) Zufallsfolge(seed, 500, 5, 52);
}

TEST(BaumZufall, ManyEqualLeftSides) {
  // Depth 1 draws from few left sides: most insertions share a leaf.
  for (unsigned seed = 200; seed <= 205; seed++) Zufallsfolge(seed, 400, 1, 55);
}

}  // namespace
