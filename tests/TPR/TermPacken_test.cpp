#include "TPR/TermPacken.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Termhilfen.h"
#include "Kindprozess.h"

namespace {

// StandardSignatur declares f, h, g, s, k, a, b, c: symbols 0 to 7 in this order; the last function
// symbol is "===" (10), so 11 .. 127 are fresh constants the format holds.
constexpr SymbolT F = 0, G = 2, S = 3, K = 4, A = 5, B = 6;

std::vector<signed char> Gepackt(const TermzelleT *l, const TermzelleT *r) {
  uint64_t n = 0;
  signed char *bytes = STT_TermpaarEinpacken(l, r, &n);
  std::vector<signed char> v(bytes, bytes + n);
  our_dealloc(bytes);
  return v;
}

std::vector<int> AlsZahlen(const std::vector<signed char> &v) {
  return std::vector<int>(v.begin(), v.end());
}

TEST(TermPacken, ExactBytes) {
  StandardSignatur();
  struct Fall {
    const char *l, *r;
    std::vector<int> bytes;
  } cases[] = {
      {"f(x1, a)", "a", {F, -1, A, A}},
      {"x200", "a", {-128, 0x00, static_cast<signed char>(0xC8), A}},
      {"x127", "x128", {-127, -128, 0x00, static_cast<signed char>(0x80)}},
      {"g(#117)", "x32768", {G, 127, -128, static_cast<signed char>(0x80), 0x00}},
      {"k(x1, x300, b)", "s(s(s(a)))",
       {K, -1, -128, 0x01, 0x2C, B, S, S, S, A}},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    TermzelleT *l = Term(c.l), *r = Term(c.r);
    EXPECT_EQ(AlsZahlen(Gepackt(l, r)), c.bytes);
    EXPECT_EQ(STT_TermpaarPlatzbedarf(l, r), c.bytes.size());
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
}

TEST(TermPacken, ASingleVariableBeyondTheOneByteRangeUnpacksIntoOneSelfEndedCell) {
  StandardSignatur();
  const signed char bytes[] = {-128, 0x00, static_cast<signed char>(0xC8), -128, 0x00,
                               static_cast<signed char>(0xC8)};
  TermzelleT *l = nullptr, *r = nullptr;
  EXPECT_EQ(STT_TermpaarAuspacken(bytes, &l, &r), r);
  for (TermzelleT *t : {l, r}) {
    EXPECT_EQ(t->Symbol, -200);
    EXPECT_EQ(t->Ende, t);
    EXPECT_EQ(t->Nachf, nullptr);
  }
  EXPECT_NE(l, r);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// ---- random pairs ----

struct Zufall {
  std::mt19937 rng;
  explicit Zufall(unsigned seed) : rng(seed) {}
  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Leaves: constants, variables near both ends of the one-byte range and beyond it,
  // fresh constants up to 127; inner cells of every arity, with unary runs.
  void Term(std::vector<SymbolT> &out, int depth) {
    if (depth > 5 || Zahl(0, 9) < 2 + depth) {
      switch (Zahl(0, 4)) {
        case 0: out.push_back(static_cast<SymbolT>(Zahl(5, 7))); break;
        case 1: out.push_back(static_cast<SymbolT>(-Zahl(1, 4))); break;
        case 2: out.push_back(static_cast<SymbolT>(-Zahl(120, 300))); break;
        case 3: out.push_back(static_cast<SymbolT>(Zahl(SO_LetzteFVar + 1, 127))); break;
        default: out.push_back(static_cast<SymbolT>(-Zahl(32700, 32768))); break;
      }
      return;
    }
    const SymbolT f = static_cast<SymbolT>(Zahl(0, 4));
    if (SO_Stelligkeit(f) == 1 && Zahl(0, 2) == 0) {
      const int run = Zahl(2, 6);
      for (int i = 1; i < run; i++) out.push_back(f);
    }
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) Term(out, depth + 1);
  }
  std::vector<SymbolT> Term() {
    std::vector<SymbolT> out;
    Term(out, 0);
    return out;
  }
};

uint64_t ErwarteteLaenge(const std::vector<SymbolT> &symbols) {
  uint64_t n = 0;
  for (SymbolT s : symbols) n += s < -127 ? 3 : 1;
  return n;
}

// Pack, measure and unpack against the symbol sequences the pair was built from; the
// unpacked terms are sound and fresh, the packed sides untouched.
TEST(TermPacken, RoundTripOfRandomPairs) {
  StandardSignatur();
  Zufall z(2027);
  for (int round = 0; round < 2000; round++) {
    const std::vector<SymbolT> ls = z.Term(), rs = z.Term();
    TermzelleT *l = to_TermAusSymbolen(ls.data(), static_cast<int>(ls.size()));
    TermzelleT *r = to_TermAusSymbolen(rs.data(), static_cast<int>(rs.size()));
    const uint64_t expected = ErwarteteLaenge(ls) + ErwarteteLaenge(rs);
    ASSERT_EQ(STT_TermpaarPlatzbedarf(l, r), expected);

    uint64_t n = 0;
    signed char *bytes = STT_TermpaarEinpacken(l, r, &n);
    ASSERT_EQ(n, expected);
    // The fragile form writes the same bytes and nothing beyond them.
    std::vector<signed char> buffer(n + 4, 0x55);
    STT_TermpaarEinpackenFragil(l, r, buffer.data());
    ASSERT_EQ(std::vector<signed char>(buffer.begin(), buffer.begin() + n),
              std::vector<signed char>(bytes, bytes + n));
    for (uint64_t i = n; i < n + 4; i++) ASSERT_EQ(buffer[i], 0x55);
    ASSERT_EQ(Symbole(l), ls);
    ASSERT_EQ(Symbole(r), rs);
    ASSERT_EQ(l->Ende->Nachf, nullptr);
    ASSERT_EQ(r->Ende->Nachf, nullptr);

    TermzelleT *ul = nullptr, *ur = nullptr;
    STT_TermpaarAuspacken(bytes, &ul, &ur);
    ASSERT_EQ(Symbole(ul), ls);
    ASSERT_EQ(Symbole(ur), rs);
    ASSERT_EQ(EndenPruefen(ul), "");
    ASSERT_EQ(EndenPruefen(ur), "");
    for (const TermzelleT *c : Zellen(ul)) ASSERT_FALSE(TO_ZelleImTeilterm(c, l));
    our_dealloc(bytes);
    for (TermzelleT *t : {l, r, ul, ur}) TO_TermLoeschen(t);
  }
}

// Unpacking writes into the free list in place; when the list runs out in the middle
// of a side, new blocks are taken and the list stays a list of free cells.
TEST(TermPacken, UnpackingAcrossTheEndOfTheFreeList) {
  StandardSignatur();
  Zufall z(7);
  for (int leftOver = 0; leftOver < 6; leftOver++) {
    SCOPED_TRACE(leftOver);
    std::vector<SymbolT> ls;
    while (ls.size() < 40) ls = z.Term();
    TermzelleT *l = to_TermAusSymbolen(ls.data(), static_cast<int>(ls.size()));
    TermzelleT *r = Term("f(g(x1), x2)");
    uint64_t n = 0;
    signed char *bytes = STT_TermpaarEinpacken(l, r, &n);

    // Drain the free list down to leftOver cells.
    std::vector<TermzelleT *> taken;
    for (size_t free = FreilistenLaenge(); free > static_cast<size_t>(leftOver); free--)
      taken.push_back(TO_ZelleHolen());
    ASSERT_EQ(FreilistenLaenge(), static_cast<size_t>(leftOver));
    const size_t blocks = BlockAnzahl();
    TermzelleT *ul = nullptr, *ur = nullptr;
    STT_TermpaarAuspacken(bytes, &ul, &ur);
    EXPECT_GT(BlockAnzahl(), blocks);
    ASSERT_EQ(Symbole(ul), ls);
    ASSERT_EQ(EndenPruefen(ul), "");
    ASSERT_EQ(EndenPruefen(ur), "");
    // The following takes are distinct cells outside both unpacked sides.
    std::vector<TermzelleT *> next;
    for (int i = 0; i < 300; i++) {
      TermzelleT *c = TO_ZelleHolen();
      ASSERT_FALSE(TO_ZelleImTeilterm(c, ul));
      ASSERT_FALSE(TO_ZelleImTeilterm(c, ur));
      for (TermzelleT *d : next) ASSERT_NE(c, d);
      next.push_back(c);
    }
    for (TermzelleT *c : next) TO_ZelleLoeschen(c);
    for (TermzelleT *c : taken) TO_ZelleLoeschen(c);
    our_dealloc(bytes);
    for (TermzelleT *t : {l, r, ul, ur}) TO_TermLoeschen(t);
  }
}

// Printing from the bytes reads like printing the terms, and the answer is the
// position after the pair.
TEST(TermPacken, PrintingFromTheBytesMatchesTheTermPrinter) {
  StandardSignatur();
  Zufall z(31);
  std::vector<std::vector<SymbolT>> sides;
  for (const char *text : {"a", "x300", "s(s(a))", "s(s(s(a)))", "f(s(s(s(s(x1)))),g(g(g(b))))",
                           "k(#3,x128,h(a,x1))"}) {
    TermzelleT *t = Term(text);
    sides.push_back(Symbole(t));
    TO_TermLoeschen(t);
  }
  for (int i = 0; i < 200; i++) sides.push_back(z.Term());
  const KindErgebnis result = ImKindprozess([&] {
    for (size_t i = 0; i + 1 < sides.size(); i++) {
      TermzelleT *l = to_TermAusSymbolen(sides[i].data(), static_cast<int>(sides[i].size()));
      TermzelleT *r =
          to_TermAusSymbolen(sides[i + 1].data(), static_cast<int>(sides[i + 1].size()));
      uint64_t n = 0;
      signed char *bytes = STT_TermpaarEinpacken(l, r, &n);
      IO_DruckeTerm(l);
      std::printf(" -> ");
      IO_DruckeTerm(r);
      std::printf("\n");
      const signed char *end = STT_DruckePTermpaar(bytes, "->");
      std::printf("\n%s\n", end == bytes + n ? "end ok" : "end wrong");
      our_dealloc(bytes);
    }
  });
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = result.out.find('\n', start)) != std::string::npos; start = p + 1)
    lines.push_back(result.out.substr(start, p - start));
  ASSERT_EQ(lines.size(), 3 * (sides.size() - 1));
  for (size_t i = 0; i < lines.size(); i += 3) {
    EXPECT_EQ(lines[i + 1], lines[i]);
    EXPECT_EQ(lines[i + 2], "end ok");
  }
  EXPECT_NE(result.out.find("s(s(a)) -> s^3(a)"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("k(c3,x128,h(a,x1))"), std::string::npos) << result.out;
  EXPECT_GE(STT_AusdehnungKopierstapel(), 0u);
}

// A function symbol above 127 has no code: packing it, or asking for its length, ends
// the run with an internal error instead of writing a byte that reads back as a
// variable or as the escape.
TEST(TermPacken, SymbolsWithoutACodeAreRefused) {
  StandardSignatur();
  for (const char *text : {"#118", "g(#118)", "f(x1, #200)", "k(a, b, #32000)"}) {
    SCOPED_TRACE(text);
    for (int what = 0; what < 3; what++) {
      const KindErgebnis r = ImKindprozess([&] {
        TermzelleT *bad = Term(text), *good = Term("a");
        uint64_t n = 0;
        std::vector<signed char> buffer(64);
        if (what == 0) STT_TermpaarEinpacken(good, bad, &n);
        if (what == 1) STT_TermpaarPlatzbedarf(bad, good);
        if (what == 2) STT_TermpaarEinpackenFragil(bad, good, buffer.data());
      });
      EXPECT_EQ(r.status, 4);
      EXPECT_NE((r.out + r.err).find("function symbol above 127"), std::string::npos) << r.err << r.out;
    }
  }
}

}  // namespace
