/*
 * Tests StackT, a stack of pointers. It starts with capacity 50, grows by 50 whenever a push finds
 * it full, never shrinks, and pops in last-in, first-out order. A random run compares it step by
 * step with a std::vector, and a child process checks that one allocation, one realloc with its
 * reason and one dealloc are logged.
 */
#include "BASIC/Stack.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// Items are addresses in this array, so pushed values can be told apart and compared.
int werte[1000];
void *Item(int n) { return &werte[n]; }

TEST(Stack, GrowsByFiftyAndKeepsItsItems) {
  StackT s;
  ST_New(&s);
  EXPECT_EQ(s.count, 0u);
  EXPECT_EQ(s.capacity, 50u);
  EXPECT_EQ(ST_Empty(&s), 1);
  for (int n = 0; n < 50; n++) ST_Push(&s, Item(n));
  EXPECT_EQ(s.capacity, 50u);
  // The 51st push finds the stack full and grows it from 50 to 100.
  ST_Push(&s, Item(50));
  EXPECT_EQ(s.capacity, 100u);
  EXPECT_EQ(s.count, 51u);
  for (int n = 51; n < 101; n++) ST_Push(&s, Item(n));
  EXPECT_EQ(s.capacity, 150u);
  EXPECT_EQ(ST_Top(&s), Item(100));
  EXPECT_EQ(s.count, 101u);
  for (int n = 100; n >= 0; n--) ASSERT_EQ(ST_Pop(&s), Item(n));
  EXPECT_EQ(ST_Empty(&s), 1);
  EXPECT_EQ(s.capacity, 150u);  // never shrinks

  ST_Push(&s, Item(1));
  ST_Push(&s, Item(2));
  ST_Clear(&s);
  EXPECT_EQ(ST_Empty(&s), 1);
  EXPECT_EQ(s.capacity, 150u);
  ST_Delete(&s);
}

TEST(Stack, AgreesWithAVector) {
  std::mt19937 rng(3);
  StackT s;
  ST_New(&s);
  std::vector<void *> referenz;
  // Each step pushes (throws 0–54), reads the top (55–69), pops (70–98) or clears (99). Reads and
  // pops are skipped on an empty stack.
  for (int schritt = 0; schritt < 20000; schritt++) {
    const unsigned wurf = rng() % 100;
    if (wurf < 55) {
      void *x = Item(static_cast<int>(rng() % 1000));
      ST_Push(&s, x);
      referenz.push_back(x);
    } else if (wurf < 99) {
      if (referenz.empty()) continue;
      if (wurf < 70) {
        ASSERT_EQ(ST_Top(&s), referenz.back());
      } else {
        ASSERT_EQ(ST_Pop(&s), referenz.back());
        referenz.pop_back();
      }
    } else {
      ST_Clear(&s);
      referenz.clear();
    }
    ASSERT_EQ(s.count, referenz.size());
    ASSERT_EQ(ST_Empty(&s), referenz.empty() ? 1 : 0);
    ASSERT_EQ(s.capacity % 50, 0u);
    ASSERT_LE(s.count, s.capacity);
    ASSERT_LT(s.capacity - s.count, s.capacity == 50 ? 51u : 1000u);
  }
  ST_Delete(&s);
}

TEST(Stack, AllocationsAreLoggedWithTheirReason) {
  const KindErgebnis r = ImKindprozess([] {
    PA_Paras.allocLog = 1;
    StackT s;
    ST_New(&s);
    for (int n = 0; n < 51; n++) ST_Push(&s, Item(n));
    ST_Delete(&s);
  });
  EXPECT_EQ(r.status, 0);
  // 400 bytes are the 50 starting slots and 800 bytes the 100 after growth, at 8 bytes per pointer
  // on a 64-bit build.
  EXPECT_TRUE(std::regex_search(
      r.out, std::regex("^our_alloc:      400 \\(.*Stack\\.cpp:[0-9]+\\) -> 0x[0-9a-f]+\n"
                        "our_realloc:      800: \\(Stack erweitern\\) 0x[0-9a-f]+ --> 0x[0-9a-f]+\n"
                        "our_dealloc: 0x[0-9a-f]+\n$")))
      << r.out;
}

}  // namespace
