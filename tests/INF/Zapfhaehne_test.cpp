#include "INF/Zapfhaehne.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

namespace {

// A scripted tap: a name and how many pairs it still holds. Every call is logged.
struct Skript {
  char name;
  int vorrat;
  int bereits;  // answer of the already-selected tests
  int freigegeben;
};

std::string protokoll;  // names of delivering taps
std::string gefragt;    // names of taps asked by the already-selected tests

int SkriptSelektiere(ZapfhahnT *tap, SelektierterKPT *out) {
  Skript *s = static_cast<Skript *>(tap->privat);
  if (s->vorrat == 0) return 0;
  s->vorrat--;
  out->wid = WId{0, 0, 0, static_cast<uint64_t>(s->name)};
  protokoll += s->name;
  return 1;
}
int SkriptBereits(ZapfhahnT *tap, TId *) {
  Skript *s = static_cast<Skript *>(tap->privat);
  gefragt += s->name;
  return s->bereits;
}
int SkriptBereitsWId(ZapfhahnT *tap, WId *) {
  Skript *s = static_cast<Skript *>(tap->privat);
  gefragt += s->name;
  return s->bereits;
}
void SkriptFreigeben(ZapfhahnT *tap) { static_cast<Skript *>(tap->privat)->freigegeben++; }

struct Hahn {
  Skript skript;
  ZapfhahnT tap;
  Hahn(char name, int vorrat) : skript{name, vorrat, 0, 0} {
    tap = ZapfhahnT{SkriptSelektiere, SkriptBereits, SkriptBereitsWId, SkriptFreigeben, &skript};
  }
};

// The options as "-sue cgcp=x.y", "-pq interleave=x.y" and "-cg interleave=x.y" set them.
struct Einstellung {
  const char *name;
  unsigned modulo, threshold, moduloCP, thresholdCP, moduloCG, thresholdCG;
};
const Einstellung standard{"defaults", 2, 1, 1, 0, 1, 0};

// Installed as the run's set-up does: the axiom taps a (pairs) and g (goals) as
// important taps; group 0 the generation-order tap F and the pair barrel P, group 1
// the generation-order tap f and the goal barrel Q.
struct Anlage {
  ParameterT alt = PA_Paras;
  Hahn a, g, F, P, f, Q;
  Anlage(const Einstellung &e, std::map<char, int> vorrat)
      : a('a', vorrat['a']), g('g', vorrat['g']), F('F', vorrat['F']), P('P', vorrat['P']),
        f('f', vorrat['f']), Q('Q', vorrat['Q']), einstellung(e) {
    PA_Paras.modulo = e.modulo;
    PA_Paras.threshold = e.threshold;
    PA_Paras.moduloCP = e.moduloCP;
    PA_Paras.thresholdCP = e.thresholdCP;
    PA_Paras.moduloCG = e.moduloCG;
    PA_Paras.thresholdCG = e.thresholdCG;
    protokoll.clear();
    gefragt.clear();
    ZPA_Initialisieren();
    ZPA_ZapfhahnAnmelden(&a.tap, 1, 0, 0);
    ZPA_ZapfhahnAnmelden(&g.tap, 1, 0, 0);
    ZPA_ZapfhahnAnmelden(&F.tap, 0, static_cast<int>(e.thresholdCP), 0);
    ZPA_ZapfhahnAnmelden(&P.tap, 0, static_cast<int>(e.moduloCP - e.thresholdCP), 0);
    ZPA_ZapfhahnAnmelden(&f.tap, 0, static_cast<int>(e.thresholdCG), 1);
    ZPA_ZapfhahnAnmelden(&Q.tap, 0, static_cast<int>(e.moduloCG - e.thresholdCG), 1);
  }
  ~Anlage() {
    ZPA_Aufrauemen();
    PA_Paras = alt;
  }
  // What the registered taps still hold (a tap of weight 0 is not registered).
  int Vorrat() const {
    const Einstellung &e = einstellung;
    return a.skript.vorrat + g.skript.vorrat + (e.thresholdCP > 0 ? F.skript.vorrat : 0) +
           (e.moduloCP > e.thresholdCP ? P.skript.vorrat : 0) +
           (e.thresholdCG > 0 ? f.skript.vorrat : 0) +
           (e.moduloCG > e.thresholdCG ? Q.skript.vorrat : 0);
  }
  Einstellung einstellung;
};

// The completion loop's use: select, and advance after every accepted pair.
std::string Laufen(int hoechstens = 1000) {
  SelektierterKPT out;
  for (int n = 0; n < hoechstens && ZPA_Selektiere(&out); n++) ZPA_Weiterdrehen();
  return protokoll;
}

TEST(Zapfhaehne, ScheduleTable) {
  struct Fall {
    Einstellung e;
    std::map<char, int> vorrat;
    const char *folge;
  };
  const Fall faelle[] = {
      // Axioms first; then one critical pair, one critical goal.
      {standard, {{'a', 2}, {'g', 1}, {'P', 3}, {'Q', 2}}, "aagPQPQP"},
      // Without critical goals the pair barrel delivers on every turn.
      {standard, {{'a', 1}, {'P', 4}}, "aPPPP"},
      // No axiom at all: the schedule starts on the first ring attempt.
      {standard, {{'P', 2}, {'Q', 1}}, "PQP"},
      // "-pq interleave=1.3": one generation-order pair, then three from the barrel.
      {{"-pq interleave=1.3", 2, 1, 4, 1, 1, 0},
       {{'a', 1}, {'F', 9}, {'P', 9}},
       "aFPPPFPPPFPPPFFFFFF"},
      // "-sue cgcp=3.2": pairs weigh 2, goals 3.
      {{"-sue cgcp=3.2", 5, 3, 1, 0, 1, 0},
       {{'P', 6}, {'Q', 6}},
       "PPQQQPPQQQPP"},
      // "-sue cgcp=2.1" in a plain completion: the goal group is empty twice in a row,
      // and still every pair comes.
      {{"-sue cgcp=2.1", 3, 2, 1, 0, 1, 0}, {{'a', 1}, {'P', 4}}, "aPPPP"},
      // "-cg interleave=1.1": the goal group alternates its two taps.
      {{"-cg interleave=1.1", 2, 1, 1, 0, 2, 1},
       {{'P', 3}, {'f', 2}, {'Q', 2}},
       "PfPQPfQ"},
      // "-sue cgcp=0.1": the goal group has root weight 0 and is never on turn; its
      // pairs still come before the schedule reports that nothing is left.
      {{"-sue cgcp=0.1", 1, 0, 1, 0, 1, 0}, {{'a', 1}, {'P', 2}, {'Q', 2}}, "aPPQQ"},
      // "-pq interleave=0.0": the pair group has no tap and is passed over.
      {{"-pq interleave=0.0", 2, 1, 0, 0, 1, 0}, {{'a', 1}, {'P', 3}, {'Q', 2}}, "aQQ"},
  };
  for (const Fall &f : faelle) {
    Anlage anlage(f.e, f.vorrat);
    EXPECT_EQ(Laufen(), f.folge) << f.e.name;
    // "No pair" only once every registered tap is empty.
    EXPECT_EQ(anlage.Vorrat(), 0) << f.e.name;
  }
}

TEST(Zapfhaehne, AttemptBudgetIsTheSumOfTapWeights) {
  const Einstellung e{"-pq interleave=1.200 -cg interleave=1.10", 2, 1, 201, 1, 11, 1};
  Anlage anlage(e, {});
  EXPECT_EQ(MaxSelektionsVersuche, 212u);
}

TEST(Zapfhaehne, RejectedPairsDoNotAdvanceTheSchedule) {
  Anlage anlage(standard, {{'P', 3}, {'Q', 3}});
  SelektierterKPT out;
  ASSERT_TRUE(ZPA_Selektiere(&out));
  ASSERT_TRUE(ZPA_Selektiere(&out));  // the filters dropped the first: no advance
  ZPA_Weiterdrehen();
  ASSERT_TRUE(ZPA_Selektiere(&out));
  EXPECT_EQ(protokoll, "PPQ");
}

TEST(Zapfhaehne, SelectionsAreCounted) {
  Anlage anlage(standard, {{'a', 1}, {'P', 2}});
  const uint64_t vorher = Stat.Selektionen;
  Laufen();
  EXPECT_EQ(Stat.Selektionen - vorher, 3u);
}

// Random contents under every setting: the loop stops only when every tap the schedule
// reaches is empty.
TEST(Zapfhaehne, NoPairOnlyWhenEveryTapIsEmpty) {
  const Einstellung einstellungen[] = {
      standard,
      {"-pq interleave=1.3", 2, 1, 4, 1, 1, 0},
      {"-sue cgcp=3.2", 5, 3, 1, 0, 1, 0},
      {"-sue cgcp=2.1", 3, 2, 1, 0, 1, 0},
      {"-sue cgcp=0.1", 1, 0, 1, 0, 1, 0},
      {"-sue cgcp=1.0 -cg interleave=1.1", 1, 1, 1, 0, 2, 1},
      {"-sue cgcp=1.20 -pq interleave=1.10", 21, 1, 11, 1, 1, 0},
      {"-cg interleave=1.1", 2, 1, 1, 0, 2, 1},
      {"everything interleaved", 7, 4, 5, 2, 4, 3},
  };
  std::mt19937 zufall(7);
  for (const Einstellung &e : einstellungen)
    for (int runde = 0; runde < 50; runde++) {
      std::map<char, int> vorrat;
      for (char c : std::string("agFPfQ"))
        vorrat[c] = zufall() % 3 == 0 ? 0 : static_cast<int>(zufall() % 30);
      Anlage anlage(e, vorrat);
      Laufen(100000);
      EXPECT_EQ(anlage.Vorrat(), 0) << e.name << " round " << runde;
    }
}

TEST(Zapfhaehne, AlreadySelectedAsksImportantThenGroupZeroThenGroupOne) {
  const Einstellung e{"all four", 2, 1, 2, 1, 2, 1};
  Anlage anlage(e, {});
  TId t{};
  WId w{};
  EXPECT_EQ(ZPA_BereitsSelektiert(&t), 0);
  EXPECT_EQ(gefragt, "agFPfQ");
  gefragt.clear();
  EXPECT_EQ(ZPA_BereitsSelektiertWId(&w), 0);
  EXPECT_EQ(gefragt, "agFPfQ");
  gefragt.clear();
  anlage.P.skript.bereits = 1;
  EXPECT_EQ(ZPA_BereitsSelektiertWId(&w), 1);
  EXPECT_EQ(gefragt, "agFP");
}

TEST(Zapfhaehne, CleanUpReleasesEveryTapOnce) {
  Skript *skripte[6];
  {
    const Einstellung e{"all four", 2, 1, 2, 1, 2, 1};
    auto *anlage = new Anlage(e, {});
    Hahn *haehne[] = {&anlage->a, &anlage->g, &anlage->F, &anlage->P, &anlage->f, &anlage->Q};
    for (int k = 0; k < 6; k++) skripte[k] = &haehne[k]->skript;
    ZPA_Aufrauemen();
    for (Skript *s : skripte) EXPECT_EQ(s->freigegeben, 1) << s->name;
    EXPECT_EQ(MaxSelektionsVersuche, 0u);
    // Nothing is installed now: no pair, nothing asked.
    SelektierterKPT out;
    EXPECT_EQ(ZPA_Selektiere(&out), 0);
    WId w{};
    EXPECT_EQ(ZPA_BereitsSelektiertWId(&w), 0);
    ZPA_Initialisieren();  // the destructor cleans up once more
    delete anlage;
  }
}

TEST(Zapfhaehne, UnregisteringRemovesATap) {
  Anlage anlage({"-pq interleave=1.1", 2, 1, 2, 1, 1, 0}, {{'F', 3}, {'P', 3}, {'a', 1}});
  ZPA_ZapfhahnAbmelden(&anlage.F.tap);
  ZPA_ZapfhahnAbmelden(&anlage.a.tap);
  Laufen();
  EXPECT_EQ(protokoll, "PPP");
}

TEST(Zapfhaehne, UnregisteringAnUnknownTapStops) {
  const KindErgebnis r = ImKindprozess([] {
    Anlage anlage(standard, {});
    Hahn fremd('x', 0);
    ZPA_ZapfhahnAbmelden(&fremd.tap);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("ZPA_ZapfhahnAbmelden: abzumeldender Zapfhahn nicht gefunden\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
