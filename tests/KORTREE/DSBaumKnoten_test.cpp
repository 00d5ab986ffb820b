/*
 * Tests the records of the discrimination tree: the four pools, clean new inner nodes and leaves,
 * and where successor arrays come from. It also covers lookups outside a node's slots, the
 * allocation log and the counting and printing hooks. An inner node's Nachfolger array runs from
 * -v for v variable slots up to SO_AnzahlFunktionen-1. With the standard signature, arrays of up
 * to 16 variable slots come from pools; a 17th slot makes the array a single allocation, counted
 * in BK_AnzEinzelnAllokierterNachfolgerArrays. Tests that change SO_AnzahlFunktionen or
 * PA_Paras.allocLog, or that print, run inside ImKindprozess, and only its status and output are
 * checked.
 */
#include "KORTREE/DSBaumKnoten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "KORTREE/Baumhilfen.h"
#include "KORTREE/DSBaumAusgaben.h"
#include "KORTREE/DSBaumTest.h"
#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

struct PoolFall {
  const FreispeicherManagerT *pool;
  const char *name;
  uint64_t perBlock;
  size_t record;
};

TEST(BaumKnoten, PoolsAreSetUpOnceWithTheirNamesAndBlockSizes) {
  BaumUmgebung();
  const PoolFall cases[] = {
      {&BK_InnereKnotenManager, "Innere Knoten", 100, sizeof(InnererKnotenT)},
      {&BK_BlattManager, "Blaetter", 1000, sizeof(BlattT)},
      {&BK_SprungeintragManager, "Sprungeintraege", 1000, sizeof(SprungeintragT)},
      {&BK_PraefixeintragManager, "Praefixeintraege", 500, sizeof(PraefixeintragT)},
  };
  for (const PoolFall &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.pool->Name, c.name);
    EXPECT_EQ(c.pool->EintraegeProBlock, c.perBlock);
    // Record sizes are rounded up to a multiple of 4, so a 22-byte record would take 24.
    EXPECT_EQ(c.pool->Eintragsgroesse, (c.record + 3) / 4 * 4);
  }
  const FreispeicherManagerT before = BK_BlattManager;
  BK_InitApriori();
  // A second set-up must leave the leaf pool's manager byte for byte as it was.
  EXPECT_EQ(std::memcmp(&before, &BK_BlattManager, sizeof before), 0);
}

TEST(BaumKnoten, NewRecordsStartEmpty) {
  BaumUmgebung();
  for (int v : {1, 2, 5, 16, 17, 30}) {
    SCOPED_TRACE(v);
    InnererKnotenT *node = BK_KnotenAnlegen(v);
    EXPECT_EQ(node->Art, BK_INNERER_KNOTEN);
    EXPECT_EQ(BK_Variablenslots(node), v);
    EXPECT_EQ(node->Vater, nullptr);
    EXPECT_EQ(node->Sprungziele, nullptr);
    EXPECT_EQ(node->Sprungquellen, nullptr);
    // Minimum above Maximum marks an empty occupied range.
    EXPECT_GT(node->Minimum, node->Maximum);
    for (int s = -v; s < SO_AnzahlFunktionen; s++) EXPECT_EQ(node->Nachfolger[s], nullptr) << s;
    // Dirty the array: the next node from the same class must again be clean.
    for (int s = -v; s < SO_AnzahlFunktionen; s++)
      node->Nachfolger[s] = reinterpret_cast<DSKnotenT *>(node);
    BK_KnotenFreigeben(node);
    InnererKnotenT *again = BK_KnotenAnlegen(v);
    for (int s = -v; s < SO_AnzahlFunktionen; s++) EXPECT_EQ(again->Nachfolger[s], nullptr) << s;
    BK_KnotenFreigeben(again);
  }
  BlattT *leaf = BK_BlattAnlegen();
  EXPECT_EQ(leaf->Art, BK_BLATT);
  EXPECT_EQ(leaf->Sprungziele, nullptr);
  EXPECT_EQ(leaf->Praefixe, nullptr);
  EXPECT_EQ(leaf->ErstesTermpaar, nullptr);
  BK_BlattFreigeben(leaf);
}

TEST(BaumKnoten, SeventeenVariableSlotsAreAllocatedSingly) {
  BaumUmgebung();
  const int before = BK_AnzEinzelnAllokierterNachfolgerArrays;
  InnererKnotenT *pooled = BK_KnotenAnlegen(16);
  EXPECT_EQ(BK_AnzEinzelnAllokierterNachfolgerArrays, before);
  InnererKnotenT *single = BK_KnotenAnlegen(17);
  EXPECT_EQ(BK_AnzEinzelnAllokierterNachfolgerArrays, before + 1);
  BK_KnotenFreigeben(single);
  BK_KnotenFreigeben(pooled);
}

// The largest number of variable slots whose arrays still come from a pool.
int GroessterGepoolterSlot() {
  int largest = 0;
  for (int v = 1; v <= 17; v++) {
    const int before = BK_AnzEinzelnAllokierterNachfolgerArrays;
    InnererKnotenT *node = BK_KnotenAnlegen(v);
    // Every slot of the array must be writable.
    for (int s = -v; s < SO_AnzahlFunktionen; s++) node->Nachfolger[s] = nullptr;
    // The counter does not move only when the array came from a pool.
    if (BK_AnzEinzelnAllokierterNachfolgerArrays == before) largest = v;
    BK_KnotenFreigeben(node);
  }
  return largest;
}

TEST(BaumKnoten, MoreFunctionSymbolsShiftTheSizeClasses) {
  // The classes are made once per process; the child finds out for which number of
  // function symbols, then lets the symbol table grow.
  const KindErgebnis result = ImKindprozess([] {
    BaumUmgebung();
    const int own = SO_AnzahlFunktionen;
    int made = 0;
    // Raising the symbol count until fewer than 16 slots fit shows that the classes were made for
    // f-1 function symbols.
    for (int f = 1; f <= 200 && made == 0; f++) {
      SO_AnzahlFunktionen = f;
      if (GroessterGepoolterSlot() < 16) made = f - 1;
    }
    if (made == 0) std::exit(10);
    // Each added function symbol costs one pooled variable slot, so growth g leaves 16-g; exit
    // code 20+g names the growth that failed.
    for (int growth = 1; growth <= 16; growth++) {
      SO_AnzahlFunktionen = made + growth;
      BK_InitAposteriori();
      if (GroessterGepoolterSlot() != 16 - growth) std::exit(20 + growth);
    }
    // Restores the real count before exiting.
    SO_AnzahlFunktionen = own;
    std::exit(0);
  });
  EXPECT_EQ(result.status, 0) << result.err;
}

TEST(BaumKnoten, LookUpsOutsideTheArrayFindNothing) {
  BaumUmgebung();
  InnererKnotenT *node = BK_KnotenAnlegen(2);
  BlattT *leaf = BK_BlattAnlegen();
  BK_NachfolgenLassen(node, baum::A, leaf);
  // The occupied range is set by hand after each BK_NachfolgenLassen.
  node->Minimum = node->Maximum = baum::A;
  EXPECT_EQ(leaf->Vater, node);
  EXPECT_EQ(leaf->Symbol, baum::A);
  EXPECT_EQ(BK_Nachfolger(node, baum::A), leaf);
  EXPECT_EQ(BK_AnzNachfolger(node), 1);
  // Symbols below the node's -2 or beyond its function range all give null rather than reading
  // outside the array.
  for (int s : {-3, -100, SO_LetzteFVar + 1, SO_LetzteFVar + 500, INT16_MAX})
    EXPECT_EQ(BK_Nachfolger(node, static_cast<SymbolT>(s)), nullptr) << s;
  BlattT *other = BK_BlattAnlegen();
  BK_NachfolgenLassen(node, -2, other);
  node->Minimum = -2;
  EXPECT_EQ(BK_AnzNachfolger(node), 2);
  EXPECT_EQ(BK_Nachfolger(node, -2), other);
  EXPECT_EQ(BK_Nachfolger(node, -1), nullptr);
  BK_BlattFreigeben(other);
  BK_BlattFreigeben(leaf);
  BK_KnotenFreigeben(node);
}

TEST(BaumKnoten, SuccessorArraysComeFromPoolsNamedInTheAllocationLog) {
  const KindErgebnis result = ImKindprozess([] {
    BaumUmgebung();
    PA_Paras.allocLog = 1;
    BK_KnotenFreigeben(BK_KnotenAnlegen(3));
    DSBaumT tree;
    BO_BaumInitialisieren(&tree);
    std::string deep = "a";
    // A 61-deep term, so that inserting it is expected to log an expansion of the leaf-depth array
    // next to the successor-array lines.
    for (int i = 0; i < 60; i++) deep = "g(" + deep + ")";
    Einfuegen(&tree, deep);
  });
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("(Nachfolger-Array:"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("(Ausdehnung eines Blaettertiefenfeldes)"), std::string::npos)
      << result.out;
}

TEST(BaumKnoten, CountersAndEmptyHooks) {
  BaumUmgebung();
  DSBaumT tree;
  BO_BaumInitialisieren(&tree);
  EXPECT_EQ(BT_AnzahlKnoten(&tree), 0);
  Einfuegen(&tree, "f(x1,a)");
  Einfuegen(&tree, "f(x1,b)");
  Einfuegen(&tree, "g(h(a,b))");
  // root, after f, after x1; leaves for a, b and g(h(a,b)).
  EXPECT_EQ(BT_AnzahlKnoten(&tree), 6);
  EXPECT_EQ(BT_AnzahlKomprimierterZellen(&tree), 3);  // h a b
  EXPECT_EQ(BT_BaumInOrdnung(&tree), 1);
  EXPECT_EQ(BA_Assoziation(&tree), 0);
  // Every printing and association hook must produce no output at all.
  const KindErgebnis silent = ImKindprozess([&] {
    BA_DruckeBaum(&tree);
    BA_BaumMalen(&tree, "x");
    BA_BaumMalenDefaultMitG(&tree);
    BA_BaumMalenDefaultOhneG(&tree);
    BA_DumpBaum(stdout, &tree);
    BA_AdressassoziierungBeginnen();
    BA_BaumknotenAssoziieren(&tree);
    BA_DruckeAssAdresse(&tree);
    BA_AdressassoziierungBeenden();
  });
  EXPECT_EQ(silent.status, 0);
  EXPECT_EQ(silent.out, "");
  // The checker must accept the tree these three insertions built.
  EXPECT_EQ(BaumPruefen(tree), "");
}

}  // namespace
