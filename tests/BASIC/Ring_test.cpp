#include "BASIC/Ring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// Items are letters, so that a hand-out sequence reads as a string.
char buchstaben[] = "ABCDEFGHIJ";
void *Item(char c) { return &buchstaben[c - 'A']; }
char Name(void *item) { return item == nullptr ? '-' : *static_cast<char *>(item); }

RingT *Ring(const std::vector<int> &gewichte) {
  RingT *r = RNG_make();
  for (size_t n = 0; n < gewichte.size(); n++)
    RNG_addElement(r, Item(static_cast<char>('A' + n)), gewichte[n]);
  return r;
}

std::string Folge(RingT *r, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += Name(RNG_getNext(r));
  return s;
}

TEST(Ring, WeightsGiveHandOutsInARow) {
  struct Fall {
    std::vector<int> gewichte;
    const char *folge;
  };
  const Fall faelle[] = {
      {{1}, "AAAAAA"},
      {{3, 1}, "AAABAAAB"},
      {{1, 1, 1}, "ABCABC"},
      {{0, 2}, "BBBBBB"},  // weight 0 is never handed out
      {{2, 0, 0, 1}, "AADAAD"},
      {{0, 0, 3}, "CCCCCC"},
      {{0, 0}, "AAAAAA"},  // all weights 0: the entry at the current index every time
      {{0}, "AAAA"},
  };
  for (const Fall &f : faelle) {
    RingT *r = Ring(f.gewichte);
    EXPECT_EQ(Folge(r, static_cast<int>(std::string(f.folge).size())), f.folge);
    RNG_destroy(r);
  }
}

// Over random weights (not all 0), the ring hands out each entry its weight's times in
// a row, in entry order, round after round.
TEST(Ring, RoundsFollowTheWeights) {
  std::mt19937 rng(11);
  for (int versuch = 0; versuch < 200; versuch++) {
    std::vector<int> gewichte(1 + rng() % 8);
    for (int &w : gewichte) w = static_cast<int>(rng() % 4);
    gewichte[rng() % gewichte.size()] = 1 + static_cast<int>(rng() % 3);
    std::string runde;
    for (size_t n = 0; n < gewichte.size(); n++) runde.append(gewichte[n], static_cast<char>('A' + n));
    RingT *r = Ring(gewichte);
    EXPECT_EQ(Folge(r, static_cast<int>(3 * runde.size())), runde + runde + runde);
    RNG_destroy(r);
  }
}

TEST(Ring, CurrentIsTheItemHandedOutLast) {
  RingT *r = Ring({1, 0, 2});
  EXPECT_EQ(RNG_getCurrent(r), nullptr);  // nothing handed out yet
  EXPECT_EQ(r->current, 0);
  EXPECT_EQ(Name(RNG_getNext(r)), 'A');
  EXPECT_EQ(r->current, 1);  // the turn has passed to B, of weight 0
  EXPECT_EQ(Name(RNG_getCurrent(r)), 'A');
  EXPECT_EQ(r->current, 2);  // past B, without handing anything out
  EXPECT_EQ(r->repeat, 0);
  EXPECT_EQ(Name(RNG_getCurrent(r)), 'A');
  EXPECT_EQ(Name(RNG_getNext(r)), 'C');
  EXPECT_EQ(Name(RNG_getCurrent(r)), 'C');
  EXPECT_EQ(r->repeat, 1);
  EXPECT_EQ(Folge(r, 4), "CACC");
  RNG_destroy(r);

  // All weights 0: the skip goes round once and resets the repeat count.
  r = Ring({0, 0});
  EXPECT_EQ(Name(RNG_getNext(r)), 'A');
  EXPECT_EQ(r->repeat, 1);
  EXPECT_EQ(Name(RNG_getCurrent(r)), 'A');
  EXPECT_EQ(r->current, 0);
  EXPECT_EQ(r->repeat, 0);
  RNG_destroy(r);
}

// A ring without entries (a group whose taps all had weight 0) hands out nothing.
TEST(Ring, AnEmptyRingHandsOutNothing) {
  RingT *r = RNG_make();
  EXPECT_EQ(r->count, 0);
  EXPECT_EQ(RNG_getNext(r), nullptr);
  EXPECT_EQ(RNG_getCurrent(r), nullptr);
  EXPECT_EQ(r->current, 0);
  EXPECT_EQ(r->repeat, 0);

  RNG_addElement(r, Item('A'), 1);
  EXPECT_EQ(Name(RNG_getNext(r)), 'A');
  RNG_removeElement(r, 0);
  EXPECT_EQ(RNG_getNext(r), nullptr);
  EXPECT_EQ(RNG_getCurrent(r), nullptr);
  RNG_addElement(r, Item('B'), 2);
  EXPECT_EQ(Folge(r, 3), "BBB");
  RNG_destroy(r);
}

TEST(Ring, RemovalPassesOrKeepsTheTurn) {
  struct Fall {
    const char *name;
    std::vector<int> gewichte;
    int vorher;      // hand-outs before the removal
    int entfernt;    // index removed
    const char *folge;  // hand-outs after it
  };
  const Fall faelle[] = {
      // A, B, C with B current: removing B gives C the next turn.
      {"current B", {1, 1, 1}, 1, 1, "CACA"},
      // C current and last: removing it gives A the turn.
      {"current C, the last", {1, 1, 1}, 2, 2, "ABAB"},
      // An entry before the current one: the current entry keeps its turn.
      {"before the current", {1, 1, 1}, 2, 0, "CBCB"},
      // An entry after the current one changes nothing but the round.
      {"after the current", {1, 1, 1}, 0, 2, "ABAB"},
      // The current entry half way through its weight loses the rest of its turn.
      {"current, partly used", {2, 3, 1}, 3, 1, "CAAC"},
      // Removing an entry before the current one keeps its repeat count.
      {"before, partly used", {1, 3, 1}, 2, 0, "BBCBBB"},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    RingT *r = Ring(f.gewichte);
    Folge(r, f.vorher);
    RNG_removeElement(r, f.entfernt);
    EXPECT_EQ(r->count, static_cast<int>(f.gewichte.size()) - 1);
    EXPECT_EQ(Folge(r, static_cast<int>(std::string(f.folge).size())), f.folge);
    RNG_destroy(r);
  }
}

TEST(Ring, BadIndexEndsTheProgram) {
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    const KindErgebnis r = ImKindprozess([index] {
      RingT *ring = Ring({1, 1, 1});
      RNG_removeElement(ring, index);
    });
    EXPECT_EQ(r.status, 4);
    const std::string ende = "\n\n ERROR: RNG_removeElement: ung\xfcltige Elementnummer\n \n";
    ASSERT_GE(r.out.size(), ende.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - ende.size()), ende) << r.out;
  }
}

TEST(Ring, EntriesGrowOneAtATime) {
  const KindErgebnis r = ImKindprozess([] {
    PA_Paras.allocLog = 1;
    RingT *ring = RNG_make();
    RNG_addElement(ring, Item('A'), 1);
    RNG_addElement(ring, Item('B'), 1);
    RNG_destroy(ring);
  });
  EXPECT_EQ(r.status, 0);
  const std::string grund = "(Ringvergr\xf6\xdf" "erung)";
  EXPECT_NE(r.out.find("our_realloc:       16: " + grund), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("our_realloc:       32: " + grund), std::string::npos) << r.out;
}

TEST(Ring, Einruecken) {
  const KindErgebnis r = ImKindprozess([] {
    RNG_Einruecken(0, 7);
    RNG_Einruecken(0, 1234);
    RNG_Einruecken(1, 3);
    RNG_Einruecken(1, 0);
  });
  EXPECT_EQ(r.out, "  7:1234:| | | ");
}

}  // namespace
