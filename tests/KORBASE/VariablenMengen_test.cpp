/*
 * Tests variable sets, VariablenMengeT chains of 64-bit words, against a std::set reference, and
 * the signed counter arrays VariablenDiffMMengeT against plain counts. Variable xv is passed as
 * the symbol -v and sits in word v/64 at bit v%64, so x1 is bit 1 of the first word and x64 is bit
 * 0 of the second. The fixture creates each chain head with new and keeps it in eigene. TearDown
 * hands each chain's words back with VM_MengeLoeschen and then deletes the head.
 */
#include "KORBASE/VariablenMengen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

// Reference: a set of variable numbers plus the length of the chain that holds them.
// A chain word counts as a member of its own ("word k exists"), which is how the
// comparisons treat the extra words of a longer chain.
struct Referenz {
  std::set<int> vars;
  int words = 1;
  std::set<int> mitWorten() const {
    std::set<int> s(vars.begin(), vars.end());
    // Word k becomes -1-k, below every variable number (they start at 1), so words and variables
    // never collide in one set.
    for (int k = 0; k < words; k++) s.insert(-1 - k);
    return s;
  }
};

// Returns 2 for equal sets, 1 when a lies inside b, 0 when b lies inside a, and 3 otherwise; for
// example a={1}, b={1,2} in one word each gives {-1,1} inside {-1,1,2}, so 1.
int referenzVergleich(const Referenz &a, const Referenz &b) {
  const std::set<int> x = a.mitWorten(), y = b.mitWorten();
  const bool xy = std::includes(y.begin(), y.end(), x.begin(), x.end());
  const bool yx = std::includes(x.begin(), x.end(), y.begin(), y.end());
  if (xy && yx) return 2;
  if (xy) return 1;
  if (yx) return 0;
  return 3;
}

class VariablenMengen : public ::testing::Test {
 protected:
  void SetUp() override { VM_InitApriori(); }
  std::vector<VariablenMengeT *> eigene;
  VariablenMengeT *neu(std::initializer_list<int> vars = {}) {
    // The head is a plain new object, not a pool word; only the words behind it come from the
    // pool.
    VariablenMengeT *s = new VariablenMengeT{0, nullptr};
    for (int v : vars) VM_ElementEinfuegen(s, static_cast<SymbolT>(-v));
    eigene.push_back(s);
    return s;
  }
  void TearDown() override {
    for (VariablenMengeT *s : eigene) {
      VM_MengeLoeschen(s);
      delete s;
    }
  }
};

// Number of words in the chain, head included.
int laenge(const VariablenMengeT *s) {
  int n = 0;
  for (; s != nullptr; s = s->next) n++;
  return n;
}

TEST_F(VariablenMengen, WordsAndBitsAcrossWordBoundaries) {
  VariablenMengeT *s = neu({1, 64});
  ASSERT_EQ(laenge(s), 2);
  EXPECT_EQ(s->bits, uint64_t{1} << 1);
  EXPECT_EQ(s->next->bits, uint64_t{1});
  VM_ElementEinfuegen(s, -200);
  EXPECT_EQ(laenge(s), 4);
  EXPECT_EQ(s->next->next->bits, 0u);  // the word in between stays, zero
  for (int v : {1, 64, 200}) EXPECT_EQ(VM_NichtEnthaltenIn(s, -v), 0) << v;
  // Neighbours of the members across the word boundaries; VM_NichtEnthaltenIn answers 1 for these
  // and 0 for members.
  for (int v : {2, 63, 65, 128, 199}) EXPECT_EQ(VM_NichtEnthaltenIn(s, -v), 1) << v;
  EXPECT_EQ(VM_EnthaltenIn(s, -64), 1);
}

// Asking about x200 in a one-word chain answers "not contained" without growing the chain, and the
// unchanged free list shows no word was taken from the pool.
TEST_F(VariablenMengen, LookingBeyondTheChainTakesNoWord) {
  VariablenMengeT *s = neu({3});
  void *frei = VM_FreispeicherManager.Freiliste;
  EXPECT_EQ(VM_NichtEnthaltenIn(s, -200), 1);
  EXPECT_EQ(VM_EnthaltenIn(s, -200), 0);
  EXPECT_EQ(laenge(s), 1);
  EXPECT_EQ(VM_FreispeicherManager.Freiliste, frei);
}

TEST_F(VariablenMengen, ComparisonTable) {
  struct Fall {
    std::initializer_list<int> a, b;
    int vergleich, teilmenge;
  };
  // Each case gives the expected VM_MengenVergleich code and VM_Teilmenge flag; e.g. {1,2,130}
  // against {2,64} is 3 because x1 is missing from b and b lacks a's third word.
  const Fall faelle[] = {
      {{1}, {1, 2}, 1, 1},       {{}, {}, 2, 1},           {{1}, {2}, 3, 0},
      {{1, 2}, {1}, 0, 0},       {{1, 70}, {1, 70}, 2, 1}, {{1, 70}, {2, 70}, 3, 0},
      {{1}, {1, 70}, 1, 1},      {{1, 70}, {1}, 0, 0},     {{2, 70}, {1, 2, 70, 71}, 1, 1},
      {{1, 70}, {1, 2, 71}, 3, 0}, {{1, 2, 130}, {2, 64}, 3, 0},
  };
  for (const Fall &f : faelle) {
    VariablenMengeT *a = neu(f.a), *b = neu(f.b);
    EXPECT_EQ(VM_MengenVergleich(a, b), f.vergleich);
    EXPECT_EQ(VM_Teilmenge(a, b), f.teilmenge);
  }
}

// Clearing keeps both words, so a holds x1 plus a second word that one-word b lacks, while b holds
// x2; neither side contains the other.
TEST_F(VariablenMengen, AnEmptiedLongerChainIsNoSubset) {
  VariablenMengeT *a = neu({1, 64});
  VM_MengeLeeren(a);
  VM_ElementEinfuegen(a, -1);  // {x1} in two words, the second zero
  VariablenMengeT *b = neu({1, 2});
  EXPECT_EQ(VM_Teilmenge(a, b), 0);
  EXPECT_EQ(VM_MengenVergleich(a, b), 3);
  EXPECT_EQ(VM_MengenVergleich(b, a), 3);
}

TEST_F(VariablenMengen, RandomSetsAgainstTheReference) {
  // A fixed seed makes every run draw the same sets, so a failing round number can be replayed.
  std::mt19937 zufall(4711);
  for (int runde = 0; runde < 2000; runde++) {
    Referenz ra, rb;
    VariablenMengeT *a = neu(), *b = neu();
    auto fuellen = [&](VariablenMengeT *s, Referenz &r, int grenze) {
      const int n = static_cast<int>(zufall() % 6);
      for (int k = 0; k < n; k++) {
        const int v = 1 + static_cast<int>(zufall() % grenze);
        VM_ElementEinfuegen(s, static_cast<SymbolT>(-v));
        r.vars.insert(v);
        // The reference length only grows, matching a chain that keeps its words when cleared.
        r.words = std::max(r.words, v / 64 + 1);
      }
      if (zufall() % 5 == 0) {  // clear, then refill a little: zero words stay
        VM_MengeLeeren(s);
        r.vars.clear();
        if (zufall() % 2 == 0) {
          VM_ElementEinfuegen(s, -1);
          r.vars.insert(1);
        }
      }
    };
    const int grenze = zufall() % 2 ? 8 : 200;  // small universes make subsets likely
    fuellen(a, ra, grenze);
    // b is often a or an extension of it
    if (zufall() % 2 == 0) {
      for (int v : ra.vars) VM_ElementEinfuegen(b, static_cast<SymbolT>(-v));
      rb.vars = ra.vars;
      // b gets only a's current members, so its length follows them and not a's chain, which
      // clearing may have left longer.
      for (int v : ra.vars) rb.words = std::max(rb.words, v / 64 + 1);
    }
    fuellen(b, rb, grenze);
    ASSERT_EQ(laenge(a), ra.words);
    ASSERT_EQ(laenge(b), rb.words);
    // Runs past the largest drawn variable, 200, to cover words the chain does not have.
    for (int v = 1; v <= 210; v++)
      ASSERT_EQ(VM_NichtEnthaltenIn(a, static_cast<SymbolT>(-v)), ra.vars.count(v) == 0);
    ASSERT_EQ(VM_MengenVergleich(a, b), referenzVergleich(ra, rb)) << runde;
    ASSERT_EQ(VM_MengenVergleich(b, a), referenzVergleich(rb, ra)) << runde;
    const std::set<int> xa = ra.mitWorten(), xb = rb.mitWorten();
    ASSERT_EQ(VM_Teilmenge(a, b), std::includes(xb.begin(), xb.end(), xa.begin(), xa.end()));
  }
}

TEST_F(VariablenMengen, DeletedWordsGoBackToThePool) {
  VariablenMengeT *a = neu({1, 64, 128});
  VariablenMengeT *zweites = a->next;
  VM_MengeLoeschen(a);
  // a stays in eigene, so TearDown deletes it again; resetting the head keeps that call from
  // walking words already back in the pool.
  a->bits = 0;
  a->next = nullptr;
  VariablenMengeT *b = neu({1, 64});
  // the pool hands out what it got back last first
  EXPECT_TRUE(b->next == zweites || b->next == zweites->next);
  EXPECT_EQ(b->next->bits, uint64_t{1});
  EXPECT_EQ(b->next->next, nullptr);
}

TEST(VariablenDiffMMengen, CountersFollowTheCounts) {
  // Entry 0 holds the size and variable i is counted in entry i+1. VMS_compare gives 2 when all
  // counts are zero, 0 when some are positive and none negative, 1 when some are negative and none
  // positive, and 3 for both.
  VariablenDiffMMengeT s = VMS_alloc(6);
  EXPECT_EQ(VMS_compare(s), 2);
  VMS_inc(s, 3);
  EXPECT_EQ(VMS_compare(s), 0);
  VMS_inc(s, 3);
  VMS_dec(s, 5);
  // Counts are 2 for variable 3 and -1 for variable 5, so both signs are present and the code is
  // 3.
  EXPECT_EQ(VMS_compare(s), 3);
  EXPECT_EQ(VMW_noNeg(s), 0);
  EXPECT_EQ(VMW_noPos(s), 0);
  VMS_clear(s);
  EXPECT_EQ(VMS_compare(s), 2);
  for (int k = 0; k < 8; k++) EXPECT_EQ(s[k].count, k == 0 ? 6 : 0) << k;
  for (int k = 0; k < 8; k++) EXPECT_EQ(s[k].link, 0) << k;
  VMS_dec(s, 2);
  EXPECT_EQ(VMS_compare(s), 1);
  VMS_inc(s, 2);  // back to zero from -1
  EXPECT_EQ(VMS_compare(s), 2);
  EXPECT_EQ(VMW_noNeg(s), 1);
  // s takes the returned pointer, and the size in entry 0 goes from 6 to 10.
  s = VMS_enlarge(s, 10);
  EXPECT_EQ(s[0].count, 10);
  VMS_inc(s, 10);
  EXPECT_EQ(VMS_compare(s), 0);
  VMS_clear(s);  // the chain still holds entry 3 (count 0) and 11
  for (int k = 1; k < 12; k++) EXPECT_EQ(s[k].count, 0) << k;
  EXPECT_EQ(VMS_compare(s), 2);
  VMS_dealloc(s);
}

TEST(VariablenDiffMMengen, RandomOperationsAgainstPlainCounts) {
  std::mt19937 zufall(99);
  VariablenDiffMMengeT s = VMS_alloc(8);
  // Index 0 is never drawn and stays 0, so it does not change the signs.
  std::vector<int> counts(9, 0);
  for (int schritt = 0; schritt < 5000; schritt++) {
    const int i = 1 + static_cast<int>(zufall() % 8);
    // Four of nine operations increment, four decrement and one clears.
    const int op = static_cast<int>(zufall() % 9);
    if (op < 4) {
      VMS_inc(s, i);
      counts[i]++;
    } else if (op < 8) {
      VMS_dec(s, i);
      counts[i]--;
    } else {
      VMS_clear(s);
      std::fill(counts.begin(), counts.end(), 0);
    }
    const bool pos = std::any_of(counts.begin(), counts.end(), [](int c) { return c > 0; });
    const bool neg = std::any_of(counts.begin(), counts.end(), [](int c) { return c < 0; });
    // Same mapping as VMS_compare: only positive 0, only negative 1, none 2, both 3.
    const int erwartet = pos ? (neg ? 3 : 0) : (neg ? 1 : 2);
    ASSERT_EQ(VMS_compare(s), erwartet) << schritt;
    ASSERT_EQ(VMW_noNeg(s), !neg);
    ASSERT_EQ(VMW_noPos(s), !pos);
    for (int k = 1; k <= 8; k++) ASSERT_EQ(s[k + 1].count, counts[k]);
  }
  VMS_dealloc(s);
}

}  // namespace
