/*
 * Checks the symbol precedence built from a specification's ORDERING section and from
 * dot-separated texts. Each case sets up a specification through Ordnung, then reads
 * PR_PraezedenzTotal, PR_minimaleKonstante and the pairwise codes of PR_Praezedenz.
 * PR_PraezedenzAusgeben's output is captured in a child process. Cases share the global state left
 * by the previous setup, so the order of steps matters, most of all in ReplacedByAText, where each
 * text acts on the precedence the one before left. Runs that must end the process are also done in
 * a child.
 */
#include "KORBASE/Praezedenz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Termhilfen.h"
#include "RUN/Parameter.h"

namespace {

// f/2 g/1 h/1 a b/0, symbols 0 to 4.
const std::string signatur = "  f : ANY ANY -> ANY\n  g, h : ANY -> ANY\n  a, b : -> ANY\n";

// Sets up a full specification with one equation and one goal. With existential the goal g(x) = a
// holds a variable, and the expected chain then shows eq, true and false after const2.
void Ordnung(const std::string &ordering, bool existential = false,
             const std::string &signature = signatur,
             const std::string &equation = "  f(x, a) = x\n") {
  Aufsetzen(SpecText(signature, ordering, equation, existential ? "  g(x) = a\n" : "  g(a) = a\n"));
}

SymbolT N(const char *name) { return SymbolZuName(name); }

// Printing runs in a child process so its stdout comes back as a string. A total precedence prints
// as one chain, a partial one as a matrix.
std::string Kette() { return ImKindprozess([] { PR_PraezedenzAusgeben(); }).out; }

// One expected precedence code for the ordered pair of symbols named f and g.
struct Paar {
  const char *f, *g;
  VergleichT code;
};

TEST(Praezedenz, FromTheOrderingSection) {
  struct Fall {
    const char *name;
    std::string ordering;
    bool existential;
    int total;
    const char *chain;  // as printed for a total precedence
    const char *minimal;
    std::vector<Paar> codes;
  } cases[] = {
      {"one chain", "  LPO\n  f > g > h > a > b\n", false, 1,
       "f > g > h > a > b > const1 > const2 > ===\n", "const2",
       {{"f", "b", Groesser}, {"b", "f", Kleiner}, {"h", "h", Gleich}, {"b", "const1", Groesser},
        {"===", "const2", Kleiner}}},
      {"two disjoint chains", "  LPO\n  f > g\n  h > a > b\n", false, 0, nullptr, nullptr,
       {{"f", "h", Unvergleichbar}, {"g", "b", Unvergleichbar}, {"h", "b", Groesser},
        {"f", "const1", Groesser}, {"const1", "const2", Groesser}, {"g", "===", Groesser}}},
      {"pieces that close transitively", "  LPO\n  b > h\n  f > g\n  g > a\n  h > f\n", false, 1,
       "b > h > f > g > a > const1 > const2 > ===\n", "const2",
       {{"b", "a", Groesser}, {"a", "h", Kleiner}}},
      {"existential goals", "  LPO\n  f > g > h > a > b\n", true, 1,
       "f > g > h > a > b > const1 > const2 > eq > true > false > ===\n", "false",
       {{"const2", "eq", Groesser}, {"eq", "false", Groesser}, {"false", "===", Groesser},
        {"f", "eq", Groesser}}},
      {"no chains", "  LPO\n", false, 0, nullptr, nullptr,
       {{"f", "g", Unvergleichbar}, {"a", "const2", Groesser}, {"const2", "===", Groesser}}},
      {"a chain through a constant", "  KBO\n  f = 1, g = 1, h = 0, a = 1, b = 1\n  a > h > g > f > b\n",
       false, 1, "a > h > g > f > b > const1 > const2 > ===\n", "const2",
       {{"a", "f", Groesser}}},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.name);
    Ordnung(c.ordering, c.existential);
    EXPECT_EQ(PR_PraezedenzTotal, c.total);
    // Chain and minimal constant are only checked for a total precedence. Partial cases give
    // nullptr and skip them, so N is never called on null.
    if (c.total) {
      EXPECT_EQ(Kette(), c.chain);
      EXPECT_EQ(PR_minimaleKonstante, N(c.minimal));
    }
    for (const Paar &p : c.codes) EXPECT_EQ(PR_Praezedenz(N(p.f), N(p.g)), p.code) << p.f << " " << p.g;
    // the matrix is antisymmetric and reflexive-equal
    for (SymbolT f = 0; f <= SO_GroesstesFktSymb; f++)
      for (SymbolT g = 0; g <= SO_GroesstesFktSymb; g++) {
        // Covers every pair of symbols from 0 to SO_GroesstesFktSymb, the added constants
        // included. Gleich appears only on the diagonal; Groesser one way must be Kleiner the
        // other, and Unvergleichbar holds both ways.
        const VergleichT fg = PR_Praezedenz(f, g), gf = PR_Praezedenz(g, f);
        if (f == g) {
          EXPECT_EQ(fg, Gleich);
        } else {
          EXPECT_NE(fg, Gleich);
          EXPECT_EQ(fg == Groesser, gf == Kleiner);
          EXPECT_EQ(fg == Unvergleichbar, gf == Unvergleichbar);
        }
      }
  }
}

// Symbols print in the order f, g, a, const1, const2, ===, each row against each column, with #
// for incomparable. For example, row a column f is # because only f > g was given, while every
// declared symbol stays above the added constants.
TEST(Praezedenz, APartialPrecedencePrintsItsMatrix) {
  Ordnung("  LPO\n  f > g\n", false, "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a : -> ANY\n");
  EXPECT_EQ(PR_PraezedenzTotal, 0);
  // f g a const1 const2 ===
  EXPECT_EQ(Kette(),
            "---------------------------\n"
            " =  >  #  >  >  > \n"
            " <  =  #  >  >  > \n"
            " #  #  =  >  >  > \n"
            " <  <  <  =  >  > \n"
            " <  <  <  <  =  > \n"
            " <  <  <  <  <  = \n"
            "---------------------------\n");
  // With no chain the three declared symbols are pairwise incomparable, and a matrix is still
  // printed.
  Ordnung("  LPO\n", false, "  g, h : ANY -> ANY\n  a : -> ANY\n", "  g(a) = h(a)\n");
  EXPECT_EQ(Kette(),
            "---------------------------\n"
            " =  #  #  >  >  > \n"
            " #  =  #  >  >  > \n"
            " #  #  =  >  >  > \n"
            " <  <  <  =  >  > \n"
            " <  <  <  <  =  > \n"
            " <  <  <  <  <  = \n"
            "---------------------------\n");
}

// The texts close a cycle across separate lines, within one line, or on a single symbol. Setup
// must exit with status 4 and report on stdout, so it runs inside ImKindprozess.
TEST(Praezedenz, ACycleEndsTheRun) {
  for (const char *ordering : {"  LPO\n  f > g\n  g > f\n", "  LPO\n  f > g > f\n",
                               "  LPO\n  f > g\n  g > h\n  h > f\n", "  LPO\n  a > a\n"}) {
    SCOPED_TRACE(ordering);
    const KindErgebnis r = ImKindprozess([&] { Ordnung(ordering); });
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find("precedence is cyclic!"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// Chains are symbol names joined by single dots, and a double dot parts two chains. A text with an
// unknown name or a cycle gives 0 and leaves the previous precedence in force; after f.nix the
// codes are still those of f.g..h.a. The empty text gives 1 and makes all declared symbols
// incomparable.
TEST(Praezedenz, ReplacedByAText) {
  struct Fall {
    const char *text;
    int result;
    int total;
    std::vector<Paar> codes;  // of the precedence in force afterwards
  } cases[] = {
      {"f.g.h", 1, 0, {{"f", "h", Groesser}, {"h", "g", Kleiner}, {"a", "f", Unvergleichbar}}},
      {"f.g..h.a", 1, 0, {{"f", "g", Groesser}, {"h", "a", Groesser}, {"f", "h", Unvergleichbar}}},
      {"f.nix", 0, 0, {{"f", "g", Groesser}, {"h", "a", Groesser}, {"f", "h", Unvergleichbar}}},
      {"f.g..g.f", 0, 0, {{"f", "g", Groesser}, {"h", "a", Groesser}}},
      {"b.a.h.g.f", 1, 1, {{"b", "f", Groesser}, {"f", "const1", Groesser}}},
      {"b.a", 1, 0, {{"b", "a", Groesser}, {"b", "f", Unvergleichbar}}},
      {"", 1, 0, {{"b", "a", Unvergleichbar}, {"a", "const1", Groesser}}},
      {"a.const2.const1", 1, 0, {{"const2", "const1", Groesser}, {"a", "const1", Groesser}}},
  };
  Ordnung("  LPO\n  f > g > h > a > b\n");
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.text);
    // Copied into a writable buffer because both functions take a non-const text. The string check
    // below confirms the text comes back unchanged.
    char text[64];
    std::snprintf(text, sizeof text, "%s", c.text);
    // PR_PraezedenzKorrekt must give the same result as PR_PraezedenzErneuert on the same text.
    const int correct = PR_PraezedenzKorrekt(text);
    EXPECT_EQ(correct, c.result);
    EXPECT_EQ(PR_PraezedenzErneuert(text), c.result);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(PR_PraezedenzTotal, c.total);
    for (const Paar &p : c.codes) EXPECT_EQ(PR_Praezedenz(N(p.f), N(p.g)), p.code) << p.f << " " << p.g;
  }
  EXPECT_EQ(PR_PraezedenzErneuert("b.a.h.g.f"), 1);
  EXPECT_EQ(Kette(), "b > a > h > g > f > const1 > const2 > ===\n");
  EXPECT_EQ(PR_minimaleKonstante, N("const2"));
  // Checking a cyclic text alone leaves the chain b > a > h > g > f unchanged.
  EXPECT_EQ(PR_PraezedenzKorrekt("f.g..g.f"), 0);
  EXPECT_EQ(Kette(), "b > a > h > g > f > const1 > const2 > ===\n");
}

// Symbols past SO_LetzteFVar compare among themselves by number, so c9 > c7. They are incomparable
// with declared symbols unless KB_Fliegengewicht names one under KBO.
TEST(Praezedenz, FreshConstants) {
  for (const char *ordering : {"  LPO\n  f > g > h > a > b\n",
                               "  KBO\n  f = 1, g = 1, h = 0, a = 1, b = 1\n  f > g > h > a > b\n"}) {
    SCOPED_TRACE(ordering);
    Ordnung(ordering);
    // ordering[2] is the first letter of the ordering name after the two leading blanks.
    const bool kbo = ordering[2] == 'K';
    // Ordering 0 stands for KBO here and 1 for LPO, matching the text just set up.
    PA_Paras.Ordering = kbo ? 0 : 1;
    const SymbolT c7 = static_cast<SymbolT>(SO_LetzteFVar + 7);
    const SymbolT c9 = static_cast<SymbolT>(SO_LetzteFVar + 9);
    EXPECT_EQ(PR_Praezedenz(c7, c9), Kleiner);
    EXPECT_EQ(PR_Praezedenz(c9, c7), Groesser);
    EXPECT_EQ(PR_Praezedenz(c7, c7), Gleich);
    EXPECT_EQ(PR_Praezedenz(c7, N("a")), Unvergleichbar);
    EXPECT_EQ(PR_Praezedenz(N("f"), c9), Unvergleichbar);
    // Under KBO only h, given weight 0 in that text, rises above the fresh constants. g stays
    // incomparable, and declared pairs keep their order.
    KB_Fliegengewicht = {1, N("h")};
    EXPECT_EQ(PR_Praezedenz(N("h"), c7), kbo ? Groesser : Unvergleichbar);
    EXPECT_EQ(PR_Praezedenz(c7, N("h")), kbo ? Kleiner : Unvergleichbar);
    EXPECT_EQ(PR_Praezedenz(c7, N("g")), Unvergleichbar);
    EXPECT_EQ(PR_Praezedenz(N("h"), N("a")), Groesser);
    // Cleared so the next ordering sees no such symbol, and h falls back to incomparable.
    KB_Fliegengewicht = {0, 0};
    EXPECT_EQ(PR_Praezedenz(N("h"), c7), Unvergleichbar);
  }
}

}  // namespace
