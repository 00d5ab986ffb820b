/*
 * Tests the helper routines of BASIC/Hilfsroutinen.h, one gtest case per group, and most of them
 * loop over a small table of inputs and expected results. The routines covered are string copying,
 * digit counting, argv building, packing two small integers into one and reading them back,
 * max/min assignment, the variadic maximum and any-non-zero checks, character search, factorial
 * and primes. Range errors in the pair builders end the program, so those calls run through
 * ImKindprozess, and the test compares the exit status and the end of the captured output.
 */
#include "BASIC/Hilfsroutinen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BASIC/SpeicherVerwaltung.h"
#include "Kindprozess.h"

namespace {

TEST(StringKopie, CopiesIntoFreshMemory) {
  // The empty string is among the inputs, so a copy must also work when there is nothing to copy
  // but the terminator.
  for (const char *text : {"", "a", "Gruppe mit Blanks"}) {
    char *copy = StringKopie(text);
    EXPECT_STREQ(copy, text);
    // Equal text but a different address shows that the copy lives in new memory and does not
    // alias the input.
    EXPECT_NE(copy, text);
    // The copy is released with our_dealloc, the same allocator family as StringKopie, once per
    // input.
    our_dealloc(copy);
  }
}

TEST(LaengeNatZahl, CountsDecimalDigits) {
  const struct {
    uint64_t n;
    int digits;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {4294967296u, 10}, {UINT64_MAX, 20}};
  for (const auto &c : cases) EXPECT_EQ(LaengeNatZahl(c.n), c.digits) << c.n;
}

TEST(BuildArgv, SplitsAtEverySingleBlank) {
  char argv0[] = "prog";
  const struct {
    const char *text;
    std::vector<std::string> words;
  } cases[] = {
      {"-gj", {"-gj"}},
      {"-ord lpo", {"-ord", "lpo"}},
      {"-ord  lpo", {"-ord", "", "lpo"}},  // two blanks: an empty word between
      {"", {""}},
      {"-a ", {"-a", ""}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    int argc = 0;
    char **argv = nullptr;
    // BuildArgv fills argc and argv through the pointers; argc counts argv0 plus one word per
    // blank-separated piece, so "-a " gives 3.
    BuildArgv(c.text, argv0, &argc, &argv);
    ASSERT_EQ(argc, static_cast<int>(c.words.size()) + 1);
    // This compares pointers, not text: argv[0] must be the very argv0 buffer passed in.
    EXPECT_EQ(argv[0], argv0);
    for (int i = 1; i < argc; i++) EXPECT_EQ(argv[i], c.words[i - 1]) << i;
    // The vector must end with a null entry at argv[argc], as a C main's argv does.
    EXPECT_EQ(argv[argc], nullptr);
    // One our_dealloc releases the array for every case.
    our_dealloc(argv);
  }
}

TEST(IntPaar, RoundTripsAtTheEndsOfEveryWidth) {
  for (int a : {0, 1, 255})
    for (int b : {0, 7, 255}) {
      // The unsigned 8-bit pair is a*256+b; for example (255, 7) gives 65287, and the two readers
      // return 255 and 7.
      const int p = IntPaarU8Bilden(a, b);
      EXPECT_EQ(p, a * 256 + b);
      EXPECT_EQ(IntPaarU8Erstes(p), a);
      EXPECT_EQ(IntPaarU8Zweites(p), b);
    }
  for (int a : {-128, -1, 0, 127})
    for (int b : {-128, -1, 0, 5, 127}) {
      const int p = IntPaarS8Bilden(a, b);
      EXPECT_EQ(IntPaarS8Erstes(p), a) << a << "," << b;
      EXPECT_EQ(IntPaarS8Zweites(p), b) << a << "," << b;
    }
  // The signed pair uses the same formula with signed members: -1*256+5 = -251.
  EXPECT_EQ(IntPaarS8Bilden(-1, 5), -251);
  for (int64_t a : {0, 1, 65535})
    for (int64_t b : {0, 65535}) {
      // The 16-bit pairs are held in 32 bits and the 32-bit pairs in 64 bits, one width up from
      // the members.
      const uint32_t p = IntPaarU16Bilden(a, b);
      EXPECT_EQ(IntPaarU16Erstes(p), a);
      EXPECT_EQ(IntPaarU16Zweites(p), b);
    }
  for (int64_t a : {-32768, -1, 0, 32767})
    for (int64_t b : {-32768, -1, 0, 32767}) {
      const int32_t p = IntPaarS16Bilden(a, b);
      EXPECT_EQ(IntPaarS16Erstes(p), a);
      EXPECT_EQ(IntPaarS16Zweites(p), b);
    }
  for (int64_t a : {int64_t{0}, int64_t{4294967295}})
    for (int64_t b : {int64_t{0}, int64_t{1}, int64_t{4294967295}}) {
      const uint64_t p = IntPaarU32Bilden(a, b);
      EXPECT_EQ(IntPaarU32Erstes(p), static_cast<uint64_t>(a));
      EXPECT_EQ(IntPaarU32Zweites(p), static_cast<uint64_t>(b));
    }
  for (int64_t a : {int64_t{-2147483648}, int64_t{-1}, int64_t{0}, int64_t{2147483647}})
    for (int64_t b : {int64_t{-2147483648}, int64_t{-1}, int64_t{0}, int64_t{2147483647}}) {
      const int64_t p = IntPaarS32Bilden(a, b);
      EXPECT_EQ(IntPaarS32Erstes(p), a);
      EXPECT_EQ(IntPaarS32Zweites(p), b);
    }
}

TEST(IntPaar, TheEightBitBuildsSeeOnlyTheLowSixteenBits) {
  int big = 65536 + 3;  // not a constant: the call narrows it as any int argument
  // 65539 narrowed to 16 bits is 3, so the result is 3*256+4 = 772, the same as for a first member
  // of 3.
  EXPECT_EQ(IntPaarU8Bilden(big, 4), 3 * 256 + 4);
  EXPECT_EQ(IntPaarS8Bilden(big, -2), IntPaarS8Bilden(3, -2));
}

// Each out-of-range member ends the program with exit status 4, and the captured stdout must end
// with the unsigned or signed range message.
TEST(IntPaar, AMemberOutOfRangeEndsTheProgram) {
  const char unsignedText[] = "\n\n ERROR: range excess in unsigned integer pairing \n";
  const char signedText[] = "\n\n ERROR: range excess in signed integer pairing \n";
  const struct {
    const char *name;
    void (*call)();
    const char *message;
  } cases[] = {
      {"U8 256", [] { IntPaarU8Bilden(256, 0); }, unsignedText},
      {"U8 -1", [] { IntPaarU8Bilden(0, static_cast<uint16_t>(-1)); }, unsignedText},
      {"S8 128", [] { IntPaarS8Bilden(128, 0); }, signedText},
      {"S8 -129", [] { IntPaarS8Bilden(0, -129); }, signedText},
      {"U16 65536", [] { IntPaarU16Bilden(65536, 0); }, unsignedText},
      {"U16 -1", [] { IntPaarU16Bilden(0, -1); }, unsignedText},
      {"S16 32768", [] { IntPaarS16Bilden(32768, 0); }, signedText},
      {"S16 -32769", [] { IntPaarS16Bilden(0, -32769); }, signedText},
      {"U32 2^32", [] { IntPaarU32Bilden(int64_t{1} << 32, 0); }, unsignedText},
      {"S32 2^31", [] { IntPaarS32Bilden(0, int64_t{1} << 31); }, signedText},
  };
  // The suffix check needs the output to be at least as long as the message, so the ASSERT comes
  // first and keeps substr from going out of range.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const KindErgebnis r = ImKindprozess(c.call);
    EXPECT_EQ(r.status, 4);
    const std::string tail = c.message;
    ASSERT_GE(r.out.size(), tail.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  }
}

TEST(Zuweisungen, KeepTheGreaterOrTheSmaller) {
  uint32_t x = 5;
  // MaxZuweisen32 stores the second value only when it is greater, and MinZuweisen32 only when it
  // is smaller; each call below moves x by one of these rules.
  MaxZuweisen32(&x, 3);
  EXPECT_EQ(x, 5u);
  MaxZuweisen32(&x, 9);
  EXPECT_EQ(x, 9u);
  MinZuweisen32(&x, 12);
  EXPECT_EQ(x, 9u);
  MinZuweisen32(&x, 2);
  EXPECT_EQ(x, 2u);
  uint64_t y = 1;
  MaxZuweisen64(&y, uint64_t{1} << 40);
  EXPECT_EQ(y, uint64_t{1} << 40);
  MaxZuweisen64(&y, 7);
  EXPECT_EQ(y, uint64_t{1} << 40);
  uint32_t sum = 10;
  // MaxAddieren adds the greater of its two values to *sum: 10 + max(3, 4) = 14.
  MaxAddieren(&sum, 3, 4);
  EXPECT_EQ(sum, 14u);
  MaxAddieren(&sum, 0xFFFFFFF0u, 1);  // compared unsigned: the large one is added
  EXPECT_EQ(sum, 14u + 0xFFFFFFF0u);
}

TEST(Variadisch, MaximumAndAnyNonZero) {
  // The first argument is the count; a count of zero or below reads no values and yields 0.
  EXPECT_EQ(MaximumVonN(0), 0u);
  EXPECT_EQ(MaximumVonN(-3), 0u);
  EXPECT_EQ(MaximumVonN(1, uint64_t{7}), 7u);
  EXPECT_EQ(MaximumVonN(4, uint64_t{3}, UINT64_MAX, uint64_t{0}, uint64_t{9}), UINT64_MAX);
  EXPECT_EQ(EinerUngleichNull(0), 0);
  // EinerUngleichNull answers 1 as soon as any of the counted int64_t values is non-zero,
  // including -1 and 2^40.
  EXPECT_EQ(EinerUngleichNull(3, int64_t{0}, int64_t{0}, int64_t{0}), 0);
  EXPECT_EQ(EinerUngleichNull(3, int64_t{0}, int64_t{-1}, int64_t{0}), 1);
  EXPECT_EQ(EinerUngleichNull(2, int64_t{1} << 40, int64_t{0}), 1);
}

TEST(Zeichen, SearchBeforeAPositionAndDropTheLast) {
  const char text[] = "ab:cd:ef";
  // The search looks only at positions before the bound: the ':' at index 2 is found with bound 3
  // but not with bound 2.
  EXPECT_EQ(ZeichenSuchenBis(text, ':', 3), text + 2);
  EXPECT_EQ(ZeichenSuchenBis(text, ':', 2), nullptr);
  EXPECT_EQ(ZeichenSuchenBis(text, 'x', 100), nullptr);
  char word[] = "abc";
  LetztesZeichenEntfernen(word);
  EXPECT_STREQ(word, "ab");
  char empty[] = "";
  // An empty string stays empty rather than losing its terminator.
  LetztesZeichenEntfernen(empty);
  EXPECT_STREQ(empty, "");
}

TEST(Fakultaet, WrapsInThirtyTwoBits) {
  EXPECT_EQ(Fakultaet(0), 1u);
  EXPECT_EQ(Fakultaet(1), 1u);
  EXPECT_EQ(Fakultaet(5), 120u);
  EXPECT_EQ(Fakultaet(12), 479001600u);
  // 13! = 6227020800 exceeds 2^32, so Fakultaet returns it modulo 2^32, which is 1932053504.
  EXPECT_EQ(Fakultaet(13), static_cast<uint32_t>(6227020800ull));
}

// Plain trial division by every d below x serves as the reference; it is slow but leaves no room
// for a mistake.
bool IstPrimReferenz(uint32_t x) {
  if (x < 2) return false;
  for (uint32_t d = 2; d < x; d++)
    if (x % d == 0) return false;
  return true;
}

TEST(Primzahlen, AgreeWithPlainTrialDivision) {
  // Every x from 0 to 2999 is checked against the reference, which covers 0, 1 and small
  // composites.
  for (uint32_t x = 0; x < 3000; x++) EXPECT_EQ(IstPrimzahl(x), IstPrimReferenz(x) ? 1 : 0) << x;
  EXPECT_EQ(IstPrimzahl(3), 1);
  EXPECT_EQ(IstPrimzahl(4294967291u), 1);  // the largest 32-bit prime
  EXPECT_EQ(IstPrimzahl(4294967295u), 0);
  std::vector<uint32_t> primes;
  for (uint32_t x = 2; primes.size() < 300; x++)
    if (IstPrimReferenz(x)) primes.push_back(x);
  // NtePrimzahl counts from zero: n = 0 gives 2, and n = 4 gives 11 (2, 3, 5, 7, 11).
  for (unsigned n = 0; n < primes.size(); n++) EXPECT_EQ(NtePrimzahl(n), primes[n]) << n;
  EXPECT_EQ(NtePrimzahl(4), 11u);
}

}  // namespace
