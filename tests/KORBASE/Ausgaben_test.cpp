/*
 * Tests the output module in three layers: compile-time checks that Pruefen matches a format
 * against its argument types, tables of the text each conversion letter writes through
 * IO_DruckeFlexDatei, and the printers for terms, positions, names, headings, banner, problem
 * data, output level and write failures. Geschrieben returns what a callback wrote to a stream,
 * and each table row pairs such a callback with the expected text. Cases that write to standard
 * output, end the process or change process-wide state run in a child through ImKindprozess, which
 * reports its output and exit status. Terms come from Term after StandardSignatur or Aufsetzen has
 * set up symbols, and are released with TO_TermLoeschen.
 */
#include "KORBASE/Ausgaben.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "RUN/SpecZugriff.h"

namespace {

// ---- the checked front end ----

using namespace io_format;
// Four words, the shape %w reads; Pruefen rejects a three-word struct for %w, while %i takes
// exactly three.
struct VierWorte {
  uint64_t w[4];
};
struct DreiWorte {
  uint64_t w[3];
};
// An enum with int as underlying type, accepted by %V like a plain int.
enum Farbe : int { ROT };
// Pruefen runs at compile time over the format and the argument types; letters that take no
// argument, such as %c and %8, need none, so an empty pack gives KEIN_FEHLER.
static_assert(Pruefen<>("plain text %% %c %8") == KEIN_FEHLER);
static_assert(Pruefen<int, int64_t, uint64_t, double, const char *>("%d%l%u%f%s") == KEIN_FEHLER);
static_assert(Pruefen<short, bool, Farbe, char>("%d%b%V%q") == KEIN_FEHLER);
static_assert(Pruefen<int, int>("%l%U") == KEIN_FEHLER);  // widened without loss
static_assert(Pruefen<int64_t>("%d") == FALSCHER_TYP);    // would be cut to 32 bits
static_assert(Pruefen<uint64_t>("%S") == FALSCHER_TYP);
static_assert(Pruefen<double>("%d") == FALSCHER_TYP);
static_assert(Pruefen<int>("%f") == FALSCHER_TYP);
static_assert(Pruefen<int>("%s") == FALSCHER_TYP);
static_assert(Pruefen<const char *>("%t") == FALSCHER_TYP);
static_assert(Pruefen<TermzelleT *>("%s") == FALSCHER_TYP);
// %A and %P each take two term pointers, so two pointers cover only %A and leave %P short.
static_assert(Pruefen<TermzelleT *, TermzelleT *>("%A%P") == ZU_WENIGE);
// %p takes three arguments, a side number and two term pointers, and a const pointer is accepted
// where the cell is read; swapping the side into second place gives FALSCHER_TYP.
static_assert(Pruefen<int, const TermzelleT *, TermzelleT *>("%p") == KEIN_FEHLER);
static_assert(Pruefen<TermzelleT *, int, TermzelleT *>("%p") == FALSCHER_TYP);
static_assert(Pruefen<int>("%d %d") == ZU_WENIGE);
static_assert(Pruefen<int, int>("%d") == ZU_VIELE);
static_assert(Pruefen<int>("%%d") == ZU_VIELE);  // "%%" takes nothing
static_assert(Pruefen<const VierWorte *, const DreiWorte *>("%w%i") == KEIN_FEHLER);
static_assert(Pruefen<const DreiWorte *>("%w") == FALSCHER_TYP);
// Plain word pointers pass for %w and %i as well, so a struct is not required.
static_assert(Pruefen<const uint64_t *, uint64_t *>("%w%i") == KEIN_FEHLER);
static_assert(Pruefen<ContextStruct *, DConsT *, EConsT *, EConsT *>("%C%D%E%e") == KEIN_FEHLER);
static_assert(Pruefen<DConsT *>("%C") == FALSCHER_TYP);
// A bare nullptr passes for both string and term letters.
static_assert(Pruefen<std::nullptr_t, std::nullptr_t>("%s%t") == KEIN_FEHLER);
// %X takes any pointer and rejects an int.
static_assert(Pruefen<int *>("%X") == KEIN_FEHLER);
static_assert(Pruefen<int>("%X") == FALSCHER_TYP);

// ---- the letters ----

struct Fall {
  // The label printed on a failed row; print writes the row's output to the given stream.
  const char *name;
  std::function<void(FILE *)> print;
  std::string expected;
};

// Spells a pointer the way the C library's %p does, so %X rows compare against the platform's own
// text.
std::string Zeiger(const void *p) {
  char text[64];
  std::snprintf(text, sizeof text, "%p", p);
  return text;
}

void PruefeTabelle(const std::vector<Fall> &cases) {
  for (const Fall &c : cases) EXPECT_EQ(Geschrieben(c.print), c.expected) << c.name;
}

// The row label is the format followed by the stringised arguments; __VA_OPT__ drops the comma
// when there are none, so argument-free formats compile too. The lambda captures by reference so
// rows can use locals such as x.
#define FALL(format, expected, ...) \
  Fall { format " " #__VA_ARGS__, [&](FILE *f) { IO_DruckeFlexDatei(f, format __VA_OPT__(,) __VA_ARGS__); }, expected }

TEST(Formatierer, NumberLettersAtTheirExtremes) {
  const int x = 0;
  // %u prints a signed -1 as its 64-bit unsigned pattern, 18446744073709551615; %* writes that
  // many spaces, and zero or a negative count writes nothing.
  PruefeTabelle({
      FALL("%d", "0", 0),
      FALL("%d", "-2147483648", INT_MIN),
      FALL("%d", "2147483647", INT_MAX),
      FALL("%d", "-7", static_cast<short>(-7)),
      FALL("%l", "-9223372036854775808", INT64_MIN),
      FALL("%l", "9223372036854775807", INT64_MAX),
      FALL("%l", "-1", -1),
      FALL("%l", "4294967295", 4294967295u),  // an unsigned 32-bit value is not sign-extended
      FALL("%L", "-9223372036854775808", INT64_MIN),
      FALL("%L", "123", 123LL),
      FALL("%u", "0", uint64_t{0}),
      FALL("%u", "18446744073709551615", UINT64_MAX),
      FALL("%u", "18446744073709551615", int64_t{-1}),
      FALL("%U", "18446744073709551615", UINT64_MAX),
      FALL("%U", "42", 42u),
      FALL("%f", "1.500000", 1.5),
      FALL("%f", "-0.000000", -0.0),
      FALL("%f", "0.250000", 0.25f),
      FALL("%X", Zeiger(nullptr), nullptr),
      FALL("%X", Zeiger(&x), &x),
      FALL("[%s]", "[abc]", "abc"),
      FALL("[%s]", "[]", ""),
      FALL("[%s]", "[(null)]", static_cast<const char *>(nullptr)),
      FALL("[%*]", "[]", 0),
      FALL("[%*]", "[   ]", 3),
      FALL("[%*]", "[]", -2),
      FALL("a %d, b %l, c %s.", "a 1, b 2, c d.", 1, int64_t{2}, "d"),
  });
}

TEST(Formatierer, TruthComparisonAndSideLetters) {
  // %b pads True to five characters to match False, and any nonzero value counts as true; %V and
  // %v map 0 to 3 and print a fallback for every other value; %q prints L only for 0.
  PruefeTabelle({
      FALL("[%b]", "[False]", 0),
      FALL("[%b]", "[True ]", 7),
      FALL("[%b]", "[True ]", -1),
      FALL("[%b]", "[True ]", true),
      FALL("%V", "Groesser", 0),
      FALL("%V", "Kleiner", 1),
      FALL("%V", "Gleich", 2),
      FALL("%V", "Unvergleichbar", 3),
      FALL("%V", "??VGL??", 4),
      FALL("%V", "??VGL??", 9),
      FALL("%V", "??VGL??", -1),
      FALL("[%v]", "[ > ]", 0),
      FALL("[%v]", "[ < ]", 1),
      FALL("[%v]", "[ = ]", 2),
      FALL("[%v]", "[ # ]", 3),
      FALL("[%v]", "[ ? ]", 9),
      FALL("[%v]", "[ ? ]", -1),
      FALL("%q", "L", 0),
      FALL("%q", "R", 1),
      FALL("%q", "R", -5),
  });
}

TEST(Formatierer, OtherCharactersPrintThemselves) {
  // A percent sign before a letter the formatter does not know prints just that letter, so "%8d"
  // gives "8d" and "%-%!" gives "-!"; a percent sign ending the format prints itself.
  PruefeTabelle({
      FALL("100%%", "100%"),
      FALL("%c", "c"),
      FALL("%8d", "8d"),
      FALL("%%d", "%d"),
      FALL("ends in %", "ends in %"),
      FALL("%", "%"),
      FALL("%-%!%\n", "-!\n"),
      FALL("no conversion", "no conversion"),
      FALL("", ""),
  });
}

TEST(Formatierer, PositionWordsAndIdentifiers) {
  // All 29 low bits set, the value %z prints as *.
  const uint64_t none = 0x1FFFFFFF;
  const VierWorte ordinary{{17, 4, 9, (uint64_t{1} << 30) | 3}};
  const VierWorte infinite{{static_cast<uint64_t>(INT64_MAX - 10), UINT64_MAX, 0, none}};
  const VierWorte minusInfinite{{static_cast<uint64_t>(INT64_MIN + 10), 1, 2, 3}};
  const VierWorte unknown{{static_cast<uint64_t>(INT64_MIN), 1, 2, 3}};
  const VierWorte negative{{static_cast<uint64_t>(-5), (uint64_t{1} << 32) | 7, UINT64_MAX, 7u << 29}};
  const uint64_t asArray[4] = {0, 0, 0, 0};
  const DreiWorte threeNone{{UINT64_MAX, UINT64_MAX, none}};
  const DreiWorte three{{(uint64_t{1} << 32) | 5, 6, (uint64_t{1} << 31) | 3}};
  // %z shows bits 31, 30 and 29 as three flags and the low 29 bits as a number, e.g. (7<<29)|12345
  // gives [1,1,1,12345]. %w prints the first word signed, with three sentinel values as +oo, -oo
  // and ?, then two words where all ones prints *, then the fourth word as %z; %i does the same
  // with one middle word.
  PruefeTabelle({
      FALL("%z", "[1,0,0,*]", (uint64_t{1} << 31) | none),
      FALL("%z", "[0,0,0,0]", uint64_t{0}),
      FALL("%z", "[0,1,0,3]", (uint64_t{1} << 30) | 3),
      FALL("%z", "[1,1,1,12345]", (uint64_t{7} << 29) | 12345),
      FALL("%z", "[0,0,0,536870910]", uint64_t{0x1FFFFFFE}),
      FALL("%z", "[0,0,0,5]", (uint64_t{1} << 40) | 5),  // bits above 31 do not show
      FALL("%z", "[1,1,1,*]", UINT64_MAX),
      FALL("%w", "<17,4,9,[0,1,0,3]>", &ordinary),
      FALL("%w", "<+oo,*,0,[0,0,0,*]>", &infinite),
      FALL("%w", "<-oo,1,2,[0,0,0,3]>", &minusInfinite),
      FALL("%w", "<?,1,2,[0,0,0,3]>", &unknown),
      FALL("%w", "<18446744073709551611,7,*,[1,1,1,0]>", &negative),  // weight unsigned
      FALL("%w", "<0,0,0,[0,0,0,0]>", asArray),
      FALL("%i", "<*,*,[0,0,0,*]>", &threeNone),
      FALL("%i", "<5,6,[1,0,0,3]>", &three),
  });
}

TEST(Formatierer, ConstraintLettersWithoutConstraints) {
  // A null constraint prints its empty form for each letter.
  PruefeTabelle({
      FALL("%C", "C[<null>]", static_cast<ContextStruct *>(nullptr)),
      FALL("%D", "D(<null>)", static_cast<DConsT *>(nullptr)),
      FALL("%E|%e", ";|;", static_cast<EConsT *>(nullptr), static_cast<EConsT *>(nullptr)),
  });
}

// The C argument list path prints the same as the checked front end.
void ViaListe(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The va_list path that a C caller uses; va_end must follow before the list goes out of scope.
  IO_DruckeFlexKern(stream, format, args);
  va_end(args);
}

TEST(Formatierer, TheArgumentListPathAgrees) {
  StandardSignatur();
  TermzelleT *t = Term("f(x1,g(a))");
  const VierWorte w{{1, 2, 3, 4}};
  const std::string viaList = Geschrieben([&](FILE *f) {
    // %S with 1 prints h and %z with 7 prints [0,0,0,7]. %p with side 1 and t->Ende, the last cell
    // a, gives R.2.1, while %P reads t itself as the pair, so the same cell becomes R.1.
    ViaListe(f, "%d|%l|%L|%u|%U|%f|%s|%s|%*|%b|%V|%v|%q|%z|%w|%S|%t|%T|%p|%P|%A|%%|%8",
             -3, int64_t{-4}, int64_t{5}, uint64_t{6}, UINT64_MAX, 0.5, "t",
             static_cast<const char *>(nullptr), 2, 0, 3, 1, 1, uint64_t{7}, &w, 1, t, t, 1, t,
             t->Ende, t, t->Ende, t->Nachf, static_cast<TermzelleT *>(nullptr));
  });
  // The checked front end takes a bare nullptr as the end of %A, where the list path above needs a
  // typed null pointer.
  const std::string checked = Geschrieben([&](FILE *f) {
    IO_DruckeFlexDatei(f, "%d|%l|%L|%u|%U|%f|%s|%s|%*|%b|%V|%v|%q|%z|%w|%S|%t|%T|%p|%P|%A|%%|%8",
                       -3, int64_t{-4}, int64_t{5}, uint64_t{6}, UINT64_MAX, 0.5, "t",
                       static_cast<const char *>(nullptr), 2, 0, 3, 1, 1, uint64_t{7}, &w, 1, t,
                       t, 1, t, t->Ende, t, t->Ende, t->Nachf, nullptr);
  });
  EXPECT_EQ(checked,
            "-3|-4|5|6|18446744073709551615|0.500000|t|(null)|  |False|Unvergleichbar| < |R|"
            "[0,0,0,7]|<1,2,3,[0,0,0,4]>|h|f(x1,g(a))|f(X1,g(a))|R.2.1|R.1|[x1, g(a)]|%|8");
  EXPECT_EQ(viaList, checked);
  TO_TermLoeschen(t);
}

// ---- terms, symbols, positions ----

TEST(Termdruck, StandardAndCapitalNotation) {
  StandardSignatur();
  // %t and IO_DruckeTermDatei shorten a run of three or more s, or of g, to s^n or g^n and leave a
  // run of two as it is; %T writes every level out and capitalises variables; #n prints as cn in
  // both.
  struct TFall {
    const char *term, *standard, *capital;
  } cases[] = {
      {"x3", "x3", "X3"},
      {"#1", "c1", "c1"},
      {"#12", "c12", "c12"},
      {"a", "a", "a"},
      {"f(a,b)", "f(a,b)", "f(a,b)"},
      {"f(x1,g(a))", "f(x1,g(a))", "f(X1,g(a))"},
      {"s(a)", "s(a)", "s(a)"},
      {"s(s(a))", "s(s(a))", "s(s(a))"},
      {"s(s(s(a)))", "s^3(a)", "s(s(s(a)))"},
      {"s(s(s(s(x2))))", "s^4(x2)", "s(s(s(s(X2))))"},
      {"f(s(s(s(a))),b)", "f(s^3(a),b)", "f(s(s(s(a))),b)"},
      {"s(s(s(f(a,s(s(s(b)))))))", "s^3(f(a,s^3(b)))", "s(s(s(f(a,s(s(s(b)))))))"},
      {"g(s(s(s(a))))", "g(s^3(a))", "g(s(s(s(a))))"},
      {"g(g(g(s(s(s(a))))))", "g^3(s^3(a))", "g(g(g(s(s(s(a))))))"},
      {"g(g(s(s(a))))", "g(g(s(s(a))))", "g(g(s(s(a))))"},
      {"k(x1,g(#2),k(a,b,c))", "k(x1,g(c2),k(a,b,c))", "k(X1,g(c2),k(a,b,c))"},
      {"h(s(s(s(a))),s(s(s(b))))", "h(s^3(a),s^3(b))", "h(s(s(s(a))),s(s(s(b))))"},
  };
  for (const TFall &c : cases) {
    TermzelleT *t = Term(c.term);
    EXPECT_EQ(Geschrieben([&](FILE *f) { IO_DruckeFlexDatei(f, "%t", t); }), c.standard);
    EXPECT_EQ(Geschrieben([&](FILE *f) { IO_DruckeTermDatei(f, t); }), c.standard);
    EXPECT_EQ(Geschrieben([&](FILE *f) { IO_DruckeFlexDatei(f, "%T", t); }), c.capital);
    TO_TermLoeschen(t);
  }
  EXPECT_EQ(Geschrieben([](FILE *f) { IO_DruckeFlexDatei(f, "%t|%T", nullptr, nullptr); }),
            "<nullterm>|<nullterm>");
  // a subterm prints only itself
  TermzelleT *t = Term("f(g(s(s(s(a)))),b)");
  // t->Nachf is the first argument g(...); printing stops at its end and does not run on into b.
  EXPECT_EQ(Geschrieben([&](FILE *f) { IO_DruckeFlexDatei(f, "%t %T", t->Nachf, t->Nachf); }),
            "g(s^3(a)) g(s(s(s(a))))");
  TO_TermLoeschen(t);
  // Nonnegative numbers are function symbols, negative ones variables (-2 is x2), and
  // SO_LetzteFVar+2 prints c2; the closing c comes from IO_DruckeSymbolDatei with 7 and follows
  // === with no space.
  EXPECT_EQ(Geschrieben([](FILE *f) {
              IO_DruckeFlexDatei(f, "%S %S %S %S %S", 0, 4, -2, SO_LetzteFVar + 2, SO_EQN);
              IO_DruckeSymbolDatei(f, 7);
            }),
            "f k x2 c2 ===c");
  // The lengths of f, const1, x7 and x12.
  EXPECT_EQ(IO_SymbolnamenLaenge(0), 1);
  EXPECT_EQ(IO_SymbolnamenLaenge(SO_const1), 6);
  EXPECT_EQ(IO_SymbolnamenLaenge(-7), 2);
  EXPECT_EQ(IO_SymbolnamenLaenge(-12), 3);
}

TEST(Termdruck, SiblingLists) {
  StandardSignatur();
  TermzelleT *t = Term("k(a,g(b),c)");
  // Nachf steps to the next cell in the flat cell list, and Ende is the term's last cell.
  TermzelleT *a = t->Nachf, *gb = a->Nachf, *c = t->Ende;
  // %A lists sibling subterms from the first cell up to but not including the second; a null end
  // runs to the end of the list, and equal cells give [].
  PruefeTabelle({
      FALL("%A", "[a, g(b), c]", a, nullptr),
      FALL("%A", "[g(b)]", gb, c),
      FALL("%A", "[a, g(b)]", a, c),
      FALL("%A", "[]", a, a),
      FALL("%A", "[c]", c, c->Nachf),
  });
  TO_TermLoeschen(t);
}

TEST(Termdruck, PositionsInASideAndInAPair) {
  StandardSignatur();
  TermzelleT *t = Term("f(a,k(g(b),c,s(s(s(x1)))))");
  const std::vector<const TermzelleT *> cells = Zellen(t);
  TermzelleT *pair = Term("===(f(a,b),g(h(c,x1)))");
  const std::vector<const TermzelleT *> p = Zellen(pair);
  // %p prints L for side 0 and R for any other side, then the argument numbers leading from the
  // root to the cell; cells[3], g, is argument 1 of k, itself argument 2 of f, hence R.2.1. %P
  // reads the pair's first argument as L and its second as R.
  PruefeTabelle({
      FALL("%p", "L", 0, t, t),
      FALL("%p", "R", 1, t, t),
      FALL("%p", "R.1", 1, t, cells[1]),
      FALL("%p", "L.2", 0, t, cells[2]),
      FALL("%p", "R.2.1", 7, t, cells[3]),
      FALL("%p", "R.2.1.1", 1, t, cells[4]),
      FALL("%p", "R.2.2", 1, t, cells[5]),
      FALL("%p", "R.2.3.1.1.1", 1, t, cells[9]),
      FALL("%P", "L", pair, p[1]),
      FALL("%P", "L.1", pair, p[2]),
      FALL("%P", "L.2", pair, p[3]),
      FALL("%P", "R", pair, p[4]),
      FALL("%P", "R.1", pair, p[5]),
      FALL("%P", "R.1.2", pair, p[7]),
      // each printer leaves its stack empty: a later path starts at the root again
      FALL("%T %p %t %P", "f(a,k(g(b),c,s(s(s(X1))))) L.2.2 f(a,k(g(b),c,s^3(x1))) R.1.1",
           t, 0, t, cells[5], t, pair, p[6]),
  });
  TO_TermLoeschen(t);
  TO_TermLoeschen(pair);
}

TEST(Termdruck, APositionOutsideTheTermFailsAnAssertion) {
  StandardSignatur();
  TermzelleT *t = Term("f(a,b)");
  TermzelleT *other = Term("c");
  // The cell lies in another term, so no path from t reaches it; the child ends with status 6.
  const KindErgebnis r = ImKindprozess([&] { IO_DruckeFlex("%p", 0, t, other); });
  EXPECT_EQ(r.status, 6);
  TO_TermLoeschen(t);
  TO_TermLoeschen(other);
}

TEST(Termdruck, EquationsAndTextTerms) {
  StandardSignatur();
  TermzelleT *l = Term("f(x1,a)"), *r = Term("x1");
  const KindErgebnis out = ImKindprozess([&] {
    IO_DruckeGleichung(l, 1, r);
    IO_DruckeGleichung(l, 0, r);
    IO_DruckeTermTextTerm(l, "<>", r);
    IO_DruckeTerm(l);
    IO_DruckeSymbol(4);
  });
  // IO_DruckeGleichung writes -> for 1 and = for 0, each ending its line; the text-term form and
  // the single term add no newline, and symbol 4 prints k.
  EXPECT_EQ(out.out, "f(x1,a) -> x1\nf(x1,a) = x1\nf(x1,a) <> x1f(x1,a)k");
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

// ---- the name table ----

TEST(Namen, DeclaredSymbolsAtTheirCanonicalPlaces) {
  Aufsetzen(SpecText("  a : -> ANY\n  g : ANY -> ANY\n  f : ANY ANY -> ANY\n", "  LPO\n",
                     "  f(f(x, y), z) = f(x, f(y, z))\n  f(x, a) = x\n  g(g(x)) = x\n",
                     "  f(a, a) = a\n"),
            1);
  bool identity = true;
  for (int64_t k = 1; k <= 3; k++) {
    // SN_PosVon maps the k-th declared symbol to its internal number; the loop checks names follow
    // that mapping and records whether it is the identity, which the test requires it not to be.
    const SymbolT s = static_cast<SymbolT>(SN_PosVon[k - 1]);
    identity = identity && s == k - 1;
    EXPECT_STREQ(IO_FktSymbName(s), map_func(k)->name);
  }
  EXPECT_FALSE(identity) << "the test needs a non-identity order";
  EXPECT_STREQ(IO_FktSymbName(SO_const1), "const1");
  EXPECT_STREQ(IO_FktSymbName(SO_const2), "const2");
  EXPECT_STREQ(IO_FktSymbName(SO_EQN), "===");
  // Three declared symbols plus const1, const2 and === give six.
  EXPECT_EQ(SO_AnzahlFunktionen, 6);
}

TEST(Namen, InternalNamesDoNotClashWithDeclaredOnes) {
  IO_AusgabeLevelSetzen(4);
  // The specification declares eq, eq1 and true, so the internal eq becomes eq2 and the internal
  // true becomes true1, while false keeps its name; the level set before Aufsetzen reads back as 2
  // afterwards.
  Aufsetzen(SpecText("  eq, eq1 : ANY ANY -> ANY\n  true : -> ANY\n  d : -> ANY\n", "  LPO\n",
                     "  eq(x, true) = eq1(x, d)\n", "  eq(x, d) = d\n"));
  EXPECT_EQ(IO_AusgabeLevel(), 2);
  ASSERT_EQ(PM_Existenzziele, 1);
  EXPECT_STREQ(IO_FktSymbName(SO_EQ), "eq2");
  EXPECT_STREQ(IO_FktSymbName(SO_TRUE), "true1");
  EXPECT_STREQ(IO_FktSymbName(SO_FALSE), "false");
  EXPECT_STREQ(IO_FktSymbName(0), "eq");
  EXPECT_STREQ(IO_FktSymbName(2), "true");
  EXPECT_EQ(Geschrieben([](FILE *f) { IO_DruckeFlexDatei(f, "%S %S %S %S", SO_EQ, SO_TRUE, SO_FALSE, SO_EQN); }),
            "eq2 true1 false ===");
  // Releasing the name table leaves IO_Namen null.
  IO_NamenFreigeben();
  EXPECT_EQ(IO_Namen, nullptr);
}

// ---- headings, banner, names ----

std::vector<std::string> Zeilen(const std::string &text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  // getline drops the newline of each line, so text ending in "\n\n" yields a last line that is
  // empty.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(Ueberschrift, CentredInEightyColumns) {
  struct UFall {
    int length, left, right;
  } cases[] = {{10, 34, 34}, {11, 33, 34}, {0, 39, 39}, {1, 38, 39}, {77, 0, 1}, {78, 0, 0}, {79, 0, 0}};
  for (const UFall &c : cases) {
    SCOPED_TRACE(c.length);
    const std::string title(static_cast<size_t>(c.length), 'T');
    const KindErgebnis r = ImKindprozess([&] { IO_DruckeUeberschrift(title.c_str()); });
    const std::string stars(80, '*');
    EXPECT_EQ(r.out, "\n" + stars + "\n" + std::string(static_cast<size_t>(c.left), '*') + " " +
                         title + " " + std::string(static_cast<size_t>(c.right), '*') + "\n" +
                         stars + "\n\n");
  }
  const KindErgebnis line = ImKindprozess([] {
    IO_DruckeZeile('-');
    IO_DruckeZahl(-17);
  });
  // IO_DruckeZeile writes 80 copies of its character and a newline; IO_DruckeZahl writes the
  // number with no newline.
  EXPECT_EQ(line.out, std::string(80, '-') + "\n-17");
}

TEST(Kopf, SevenFramedLinesOfEighty) {
  const KindErgebnis r = ImKindprozess([] { IO_DruckeKopf(); });
  ASSERT_GE(r.out.size(), 2u);
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\n\n");
  const std::vector<std::string> lines = Zeilen(r.out);
  // Seven framed lines and the empty line left by the closing "\n\n".
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], "");
  for (int i = 0; i < 7; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].size(), 80u);
    EXPECT_EQ(lines[i].front(), '*');
    EXPECT_EQ(lines[i].back(), '*');
  }
  EXPECT_EQ(lines[0], std::string(80, '*'));
  EXPECT_EQ(lines[6], std::string(80, '*'));
  EXPECT_EQ(lines[1].substr(0, 30), "*" + std::string(29, ' '));
  EXPECT_EQ(lines[1].substr(30, 21), "K O R V A N T H E I M");
  const std::string drawing = lines[1].substr(51, 28);
  for (char ch : {'\\', '|', '/'}) EXPECT_NE(drawing.find(ch), std::string::npos) << ch;
}

// The name is process state that other tests read: it is set in children only.
TEST(Spezifikationsname, BaseNameAfterTheLastSlash) {
  const char *const names[] = {"GRP001-1.spec", "ein/pfad/GRP001-1.spec", "/abs", "dir/"};
  const KindErgebnis r = ImKindprozess([&] {
    std::printf("%s|", IO_SpezifikationsBasisname() == nullptr ? "none" : "some");
    for (const char *name : names) {
      char copy[64];
      std::snprintf(copy, sizeof copy, "%s", name);
      IO_SpezifikationsnamenSetzen(copy);
      copy[0] = 'X';  // the module keeps its own copy
      std::printf("%s:%s|", IO_Spezifikationsname(), IO_SpezifikationsBasisname());
    }
  });
  // The child starts from the parent's state, so the first answer it prints is whatever the parent
  // holds.
  const std::string unset = IO_Spezifikationsname() == nullptr ? "none|" : "some|";
  EXPECT_EQ(r.out, unset +
                       "GRP001-1.spec:GRP001-1.spec|ein/pfad/GRP001-1.spec:GRP001-1.spec|"
                       "/abs:abs|dir/:|");
}

TEST(Problemangaben, ProblemFileAndMode) {
  const auto angaben = [] {
    return ImKindprozess([] {
      IO_SpezifikationsnamenSetzen("dir/test.spec");
      IO_DruckeProblemangaben();
    });
  };
  StandardSignatur();
  // The problem name is the base name without its extension, and the standard signature reports
  // proof mode.
  EXPECT_EQ(angaben().out, "   problem                                 : test\n\n"
                           "   ... from file                           : dir/test.spec\n\n"
                           "   Computation Mode                        : proof\n");
  Aufsetzen(SpecText("  f : ANY ANY -> ANY\n  a : -> ANY\n", "  KBO\n  f = 1, a = 1\n",
                     "  f(x, a) = x\n", "  a = a\n", "COMPLETION"));
  EXPECT_NE(angaben().out.find(": completion\n"), std::string::npos);
  // A database has a mode without a name here.
  Aufsetzen(
      "NAME db\nMODE DATABASE\nSORTS ANY\nSIGNATURE\n  f : ANY -> ANY\nPATTERNS\n  P : ANY -> ANY\n"
      "VARIABLES\n  x : ANY\nEQUATIONS\n  f(x) = x\nCONCLUSION\n  P(x) = x\nEQUATIONS\n"
      "CONCLUSION\n  f(x) = x\n");
  // A database specification has a mode but no mode name here, so the line prints ?.
  const std::string database = angaben().out;
  EXPECT_NE(database.find("   Computation Mode                        : ?\n"), std::string::npos)
      << database;
}

TEST(Ausgabelevel, SetAndFixedAlike) {
  // IO_AusgabeLevelFestlegen, suppressing and restoring all leave the level reading 0 once it is
  // fixed there.
  IO_AusgabeLevelSetzen(3);
  EXPECT_EQ(IO_AusgabeLevel(), 3);
  IO_AusgabeLevelFestlegen(0);
  EXPECT_EQ(IO_AusgabeLevel(), 0);
  IO_AusgabenUnterdruecken();
  EXPECT_EQ(IO_AusgabeLevel(), 0);
  IO_AusgabenWiederherstellen();
  EXPECT_EQ(IO_AusgabeLevel(), 0);
}

// A failed write is reported with its own cause, whatever ran between the write and
// the check (here: a call that left another error number behind). The watched stream,
// standard output's kind, keeps the cause; another stream has only stdio's error flag,
// and its cause is not known then: no stale error number is passed off as it. The
// check runs in a child: the watched stream is one per process.
TEST(Ausgabefehler, NamedByTheWritesOwnCause) {
  const struct {
    const char *name;
    bool beobachtet;
    const char *ursache;
  } rows[] = {
      {"watched stream", true, "No space left on device"},
      {"plain stream", false, "write error"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const KindErgebnis r = ImKindprozess([&] {
      // Every write to /dev/full fails with "No space left on device".
      const int fd = open("/dev/full", O_WRONLY);
      if (fd < 0) std::exit(3);
      FILE *strom = row.beobachtet ? IO_BeobachteterStrom(fd) : fdopen(fd, "w");
      if (strom == nullptr) std::exit(4);
      // Line buffering makes the newline in fputs flush at once, so the failure shows up here
      // rather than at exit.
      std::setvbuf(strom, nullptr, _IOLBF, 0);
      // Exit 5 marks a write that seemed to succeed, which would make the rest of the check
      // meaningless.
      if (std::fputs("a line\n", strom) != EOF && !std::ferror(strom)) std::exit(5);
      // A stale error number that the report must not pass off as the write's cause.
      errno = EIDRM;
      std::exit(IO_StromGescheitert(strom, "the stream") ? 0 : 6);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::string("ERROR: writing to the stream failed: ") + row.ursache + "\n");
  }
}

}  // namespace
