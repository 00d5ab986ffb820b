#include "BASIC/Hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

// Items are records with an identity; equality compares the value only.
struct Item {
  int value;
};

int Gleich(void *a, void *b) { return static_cast<Item *>(a)->value == static_cast<Item *>(b)->value; }

std::vector<int> freigegeben;
void Freigeben(void *item) { freigegeben.push_back(static_cast<Item *>(item)->value); }

std::vector<int> ErsteListe(HashT *t) {
  std::vector<int> out;
  HashEntryT *c;
  void *item;
  for (HA_InitTraverseN(t, &c); !HA_EndTraverseN(c);) {
    HA_NextTraverseN(&c, &item);
    out.push_back(static_cast<Item *>(item)->value);
  }
  return out;
}

std::vector<int> ZweiteListe(HashT *t) {
  std::vector<int> out;
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(t, &cur, &prev);
  for (HA_NextTraverseOffen(t, &cur, &prev, &item); !HA_EndTraverseOffen(t, cur, prev);
       HA_NextTraverseOffen(t, &cur, &prev, &item))
    out.push_back(static_cast<Item *>(item)->value);
  return out;
}

uint32_t LaengsteKette(HashT *t) {
  double mean;
  uint32_t longest, used;
  HA_Statistik(t, &mean, &longest, &used);
  return longest;
}

class Hash : public ::testing::Test {
 protected:
  void SetUp() override {
    HA_InitApriori();
    freigegeben.clear();
  }
  std::vector<Item> items = std::vector<Item>(2000);
  Item *I(int v) {
    items[v].value = v;
    return &items[v];
  }
  void *Einfuegen(HashT *t, int v, uint64_t hash, uint64_t key2 = 0) {
    void *found;
    HA_FindOrInsert(t, hash, key2, I(v), &found);
    return found;
  }
};

TEST_F(Hash, GrowthFromOneBucket) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 1);
  for (int v = 0; v < 5; v++) {
    EXPECT_EQ(Einfuegen(&t, v, v), nullptr);
    EXPECT_EQ(t.n, 1u);
    EXPECT_EQ(t.longest, static_cast<uint32_t>(v + 1));
    EXPECT_EQ(t.slack, 0u);
  }
  // The sixth makes a chain of 6 > slack + 5: rehash to 3 buckets (hashes 0..5 give 2 each).
  Einfuegen(&t, 5, 5);
  EXPECT_EQ(t.n, 3u);
  EXPECT_EQ(t.longest, 2u);
  EXPECT_EQ(t.slack, 2u);
  EXPECT_EQ(ErsteListe(&t), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int v = 0; v < 6; v++) {
    void *found;
    Item probe{v};
    EXPECT_EQ(HA_Find(&t, v, 0, &probe, &found), 1);
    EXPECT_EQ(found, &items[v]);
  }
  HA_Delete(&t);
}

TEST_F(Hash, SparseTableRaisesSlackInsteadOfGrowing) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 101);
  // All in bucket 0: chains 1..6; at 6 the table is sparse (5*6 < 101), so slack grows.
  for (int v = 0; v < 6; v++) Einfuegen(&t, v, uint64_t(v) * 101);
  EXPECT_EQ(t.n, 101u);
  EXPECT_EQ(t.longest, 6u);
  EXPECT_EQ(t.slack, 1u);
  // Up to chain length 9 the slack keeps growing; the tenth forces a rehash.
  for (int v = 6; v < 9; v++) Einfuegen(&t, v, uint64_t(v) * 101);
  EXPECT_EQ(t.n, 101u);
  EXPECT_EQ(t.slack, 4u);
  // A chain of 10 is past slack + 5 and past the sparse allowance of 9: rehash.
  Einfuegen(&t, 9, 9 * 101);
  EXPECT_EQ(t.n, 203u);
  EXPECT_EQ(t.longest, LaengsteKette(&t));
  EXPECT_EQ(t.slack, t.longest);
  EXPECT_EQ(ErsteListe(&t), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  HA_Delete(&t);
}

TEST_F(Hash, MoreThanTenPerBucketRehashes) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 3);
  int v = 0;
  // Spread evenly: no chain outgrows the others by more than the slack allows.
  while (t.n == 3) {
    Einfuegen(&t, v, v);
    v++;
  }
  EXPECT_EQ(t.n, 7u);
  EXPECT_GT(v, 0);
  EXPECT_LE(v, 31);
  std::vector<int> expected;
  for (int k = 0; k < v; k++) expected.push_back(k);
  EXPECT_EQ(ErsteListe(&t), expected);
  EXPECT_EQ(t.longest, LaengsteKette(&t));
  HA_Delete(&t);
}

TEST_F(Hash, EqualityNeedsKey2HashAndCallback) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 7);
  EXPECT_EQ(Einfuegen(&t, 1, 10, 5), nullptr);
  // Same value, other key2 or other hash: different entries.
  items[2].value = 1;
  void *found;
  HA_FindOrInsert(&t, 10, 6, &items[2], &found);
  EXPECT_EQ(found, nullptr);
  items[3].value = 1;
  HA_FindOrInsert(&t, 11, 5, &items[3], &found);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(t.count, 3u);
  // Same hash and key2 but a value the callback calls different.
  items[4].value = 4;
  HA_FindOrInsert(&t, 10, 5, &items[4], &found);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(t.count, 4u);
  // All three agree: the stored item is returned and nothing changes.
  items[5].value = 1;
  HA_FindOrInsert(&t, 10, 5, &items[5], &found);
  EXPECT_EQ(found, &items[1]);
  EXPECT_EQ(t.count, 4u);
  Item probe{1};
  EXPECT_EQ(HA_Find(&t, 10, 5, &probe, &found), 1);
  EXPECT_EQ(found, &items[1]);
  EXPECT_EQ(HA_Find(&t, 10, 7, &probe, &found), 0);
  EXPECT_EQ(found, nullptr);
  HA_Delete(&t);
}

TEST_F(Hash, WorkListWalkRemovesHeadMiddleAndTail) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 5);
  {
    HashEntryT *cur, *prev;
    HA_InitTraverseOffen(&t, &cur, &prev);
    EXPECT_EQ(HA_EndTraverseOffen(&t, cur, prev), 1);
  }
  for (int v = 0; v < 6; v++) Einfuegen(&t, v, v * 7);
  {
    HashEntryT *cur, *prev;
    HA_InitTraverseOffen(&t, &cur, &prev);
    EXPECT_EQ(HA_EndTraverseOffen(&t, cur, prev), 0);
  }
  // Remove 0 (head), 3 (middle) and 5 (tail) while walking; the walk meets every entry once.
  std::vector<int> seen;
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(&t, &cur, &prev);
  HA_NextTraverseOffen(&t, &cur, &prev, &item);
  while (!HA_EndTraverseOffen(&t, cur, prev)) {
    const int v = static_cast<Item *>(item)->value;
    seen.push_back(v);
    if (v == 0 || v == 3 || v == 5)
      HA_RemoveTraverseOffen(&t, &cur, &prev, &item);
    else
      HA_NextTraverseOffen(&t, &cur, &prev, &item);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(ZweiteListe(&t), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(ErsteListe(&t), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int v : {0, 3, 5}) {
    void *found;
    Item probe{v};
    EXPECT_EQ(HA_Find(&t, v * 7, 0, &probe, &found), 1);
  }
  // The tail moved: a new entry follows 4 on the second list.
  Einfuegen(&t, 6, 42);
  EXPECT_EQ(ZweiteListe(&t), (std::vector<int>{1, 2, 4, 6}));
  HA_Delete(&t);
}

TEST_F(Hash, RemovingTheOnlyEntryEmptiesTheWorkList) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 5);
  Einfuegen(&t, 1, 1);
  HashEntryT *cur, *prev;
  void *item;
  HA_InitTraverseOffen(&t, &cur, &prev);
  HA_NextTraverseOffen(&t, &cur, &prev, &item);
  HA_RemoveTraverseOffen(&t, &cur, &prev, &item);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(HA_EndTraverseOffen(&t, cur, prev), 1);
  EXPECT_TRUE(ZweiteListe(&t).empty());
  Einfuegen(&t, 2, 2);
  EXPECT_EQ(ZweiteListe(&t), (std::vector<int>{2}));
  HA_Delete(&t);
}

TEST_F(Hash, ClearAndDeleteReleaseOncePerItemInOrder) {
  HashT t;
  HA_New(&t, Gleich, Freigeben, 3);
  for (int v : {4, 2, 9, 7}) Einfuegen(&t, v, v);
  HA_Clear(&t);
  EXPECT_EQ(freigegeben, (std::vector<int>{4, 2, 9, 7}));
  EXPECT_EQ(t.count, 0u);
  EXPECT_TRUE(ErsteListe(&t).empty());
  EXPECT_TRUE(ZweiteListe(&t).empty());
  void *found;
  Item probe{4};
  EXPECT_EQ(HA_Find(&t, 4, 0, &probe, &found), 0);
  // Reusable after clearing.
  freigegeben.clear();
  for (int v : {1, 3}) EXPECT_EQ(Einfuegen(&t, v, v), nullptr);
  EXPECT_EQ(Einfuegen(&t, 1, 1), &items[1]);
  HA_Delete(&t);
  EXPECT_EQ(freigegeben, (std::vector<int>{1, 3}));
}

// Against std::map over random hashes that collide often: membership, count, order.
TEST_F(Hash, RandomAgainstReference) {
  std::mt19937 rng(17);
  for (int round = 0; round < 20; round++) {
    HashT t;
    HA_New(&t, Gleich, nullptr, 1 + rng() % 5);
    std::map<int, int> ref;  // value -> first index inserted
    std::vector<int> order;
    std::vector<Item> store(600);
    for (int k = 0; k < 600; k++) {
      const int v = static_cast<int>(rng() % 300);
      store[k].value = v;
      void *found;
      HA_FindOrInsert(&t, uint64_t(v) * 2654435761u % 97, uint64_t(v % 3), &store[k], &found);
      if (ref.count(v)) {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, &store[ref[v]]);
      } else {
        ASSERT_EQ(found, nullptr);
        ref[v] = k;
        order.push_back(v);
      }
      ASSERT_EQ(t.count, ref.size());
      ASSERT_GE(t.longest, 1u);
    }
    EXPECT_EQ(ErsteListe(&t), order);
    EXPECT_LE(LaengsteKette(&t), t.longest);
    HA_Delete(&t);
  }
}

}  // namespace
