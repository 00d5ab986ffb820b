#include "INF/Grundzusammenfuehrung.h"

#include <gtest/gtest.h>

#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Generierung.h"
#include "Kindprozess.h"

namespace {

using Vorlaeufig = GenUmgebung;

// Before the AC detector announces a symbol, every AC test says no, and without "-gj"
// the ground-joinability test is not run at all.
TEST_F(Vorlaeufig, AnswersBeforeTheirSubsystems) {
  TermpaarT *r = NeueRegel("f(x1,x2)", "f(x2,x1)");
  PA_Paras.doGZFB = 0;
  EXPECT_EQ(GZ_GrundzusammenfuehrbarVorwaerts(r), 0);
  EXPECT_EQ(AC_FaktumGrundreduzibel(r), 0);
  EXPECT_EQ(AC_FaktumStrengKonsistent(r), 0);
  EXPECT_EQ(AC_Reduzibel(r->linkeSeite), 0);
  for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++) EXPECT_EQ(MM_ACC_aktiviert(f), 0);
  const auto run = ImKindprozess([&] {
    PA_Paras.doGZFB = 1;
    GZ_GrundzusammenfuehrbarVorwaerts(r);
  });
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(run.err.find("GZ_GrundzusammenfuehrbarVorwaerts"), std::string::npos) << run.err;
}

}  // namespace
