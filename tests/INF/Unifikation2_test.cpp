#include "INF/Unifikation2.h"

#include <gtest/gtest.h>

#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"

namespace {

struct LaufSichern {
  int run = KV_AnlaufNr, forked = COM_forked;
  ~LaufSichern() {
    KV_AnlaufNr = run;
    COM_forked = forked;
  }
};

TEST(Unifikation2, ArraysAreMadeInTheFirstRunAndAfterAFork) {
  LaufSichern saved;
  KV_AnlaufNr = 1;
  COM_forked = 0;
  U2_InitApriori();
  EXPECT_EQ(U2_NiedrigsteVariable(), -4);
  EXPECT_EQ(U2_AnzBindungen, 0);
  U2_VariablenfelderAnpassen(-6);
  EXPECT_EQ(U2_NiedrigsteVariable(), -8);

  // A later sequential run keeps what the process has.
  KV_AnlaufNr = 2;
  U2_InitApriori();
  EXPECT_EQ(U2_NiedrigsteVariable(), -8);

  // A forked process sets up afresh in every run.
  COM_forked = 1;
  U2_InitApriori();
  EXPECT_EQ(U2_NiedrigsteVariable(), -4);
}

struct Anpassung {
  int lowestBefore, n, lowestAfter;
};

TEST(Unifikation2, ArraysGrowOnlyBeyondTheLowestProvidedVariable) {
  LaufSichern saved;
  const Anpassung cases[] = {
      {-4, -3, -4}, {-4, -4, -4}, {-4, -5, -8}, {-4, -6, -8}, {-4, -8, -12}, {-4, -40, -44},
  };
  for (const Anpassung &c : cases) {
    KV_AnlaufNr = 1;
    COM_forked = 0;
    U2_InitApriori();
    ASSERT_EQ(U2_NiedrigsteVariable(), c.lowestBefore);
    U2_VariablenfelderAnpassen(c.n);
    EXPECT_EQ(U2_NiedrigsteVariable(), c.lowestAfter) << c.n;
  }
}

}  // namespace
