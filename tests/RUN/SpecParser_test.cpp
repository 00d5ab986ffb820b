/*
 * Tests the specification parser by parsing texts built from a seventeen-line proof task, each
 * error case a variant with one or a few lines changed. Texts are parsed in this process when only
 * the result, the tables or captured output matter, and in a forked child when the real exit, a
 * timer or the process's own output is under test. Tables of error cases compare the whole output
 * with the expected banner built by Syntaxfehler for syntax errors, which end with status 1, or
 * Interner for internal failures, which end with 255. Accessors then read the parsed names,
 * symbols, weights and equation lists, and later tests cover printing, freeing of term cells and
 * resetting.
 */
#include "RUN/SpecParser.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "RUN/SpecHilfen.h"
#include "RUN/SpecZugriff.h"

namespace {

// Every section of a proof task, one line each; the error cases change single lines.
const std::vector<std::string> basis = {
    "NAME probe",                    //  1
    "MODE PROOF",                    //  2
    "SORTS ANY",                     //  3
    "SIGNATURE",                     //  4
    "  f : ANY ANY -> ANY",          //  5
    "  g : ANY -> ANY",              //  6
    "  a, b : -> ANY",               //  7
    "ORDERING",                      //  8
    "  KBO",                         //  9
    "  f = 1, g = 1, a = 1, b = 1",  // 10
    "  f > g > a > b",               // 11
    "VARIABLES",                     // 12
    "  x, y : ANY",                  // 13
    "EQUATIONS",                     // 14
    "  f(x, g(y)) = g(f(y, x))",     // 15
    "CONCLUSION",                    // 16
    "  f(a, b) = b",                 // 17
};

// Each line gets its own line end, so any non-empty list yields text ending in a line end; an
// empty list yields the empty string.
std::string Text(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  return text;
}

// The base with lines von..bis (1-based) replaced by neu; an empty neu removes them.
std::string Variante(size_t von, size_t bis, const std::string &neu) {
  std::vector<std::string> lines(basis.begin(), basis.begin() + (von - 1));
  if (!neu.empty()) lines.push_back(neu);
  lines.insert(lines.end(), basis.begin() + bis, basis.end());
  return Text(lines);
}
// Replaces a single line; neu may hold line ends and so stand for several lines.
std::string Variante(size_t zeile, const std::string &neu) { return Variante(zeile, zeile, neu); }

// The first n lines of the base.
std::string Anfang(size_t n) {
  // Anfang(2) is "NAME probe\nMODE PROOF\n", which ends before the first section the parser
  // requires next.
  return Text(std::vector<std::string>(basis.begin(), basis.begin() + n));
}

// The expected text of a syntax error: the line number, the echo as the caller passes it (line end
// included), then a fixed header and the message, each line prefixed by four stars.
std::string Syntaxfehler(long line, const std::string &echo, const std::string &message) {
  return "****  (Line " + std::to_string(line) + ") " + echo + "\n****  Error in file.\n****  " +
         message + "\n";
}

// The expected banner of an internal failure, naming the parser function and its message; a
// case-specific prefix may come before it.
std::string Interner(const std::string &function, const std::string &message) {
  return "\n******\n******  An error occured while parsing:\n******\n******  Function:     " +
         function + "\n******  Message:      " + message + "\n******\n\n";
}

// Parses text in this process and collects what a child would give: the status the
// parser ends with (0 for a clean parse) and what it wrote to standard output and
// error. For tables of many cases, where a process per case would cost far more than
// the parse.
KindErgebnis SpecParsenErfasst(const std::string &text) {
  SpecDatei datei(text);
  // Flushing first keeps output buffered before the redirection out of the captured files.
  std::fflush(stdout);
  std::fflush(stderr);
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  // The original descriptors are saved so they can be put back; dup2 then points descriptors 1 and
  // 2 at the temporary files.
  const int stdoutVorher = dup(1), stderrVorher = dup(2);
  dup2(fileno(out), 1);
  dup2(fileno(err), 2);
  KindErgebnis result;
  // The exit hook turns an exit of the parser into this return value, so a syntax error comes back
  // as 1 without ending the test process.
  result.status = SpecDateiParsen(datei.pfad());
  // Flushed before the descriptors are restored, so what the parser buffered lands in the files
  // and not later on the real output.
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(stdoutVorher, 1);
  dup2(stderrVorher, 2);
  close(stdoutVorher);
  close(stderrVorher);
  // The captured text fills out and err; with status these are the same fields a child run yields,
  // so the tables can compare either.
  result.out = kp_Lesen(out);
  result.err = kp_Lesen(err);
  return result;
}

TEST(SpecParser, TheBaseParses) {
  ASSERT_EQ(SpecParsen(Text(basis)), 0);
  EXPECT_STREQ(get_name(), "probe");
  EXPECT_EQ(get_mode(), SPEC_MODE_PROOF);
}

struct Fehlerfall {
  const char *name;
  std::string text;
  // For the empty file this is 0 and the echo is empty.
  long line;         // the line counter when the error is seen
  std::string echo;  // that line, as read, without its line end
  const char *message;
};

// The scanner reads one token ahead, and a line end as token already reads the next
// line: an error found at a line end shows the following line.
TEST(SpecParser, SyntaxErrorsPrintTheLineTheMessageAndExitWith1) {
  // Ten thousand and one nested applications of g around a; the parser refuses this depth with its
  // own message.
  std::string nested = "  ";
  for (int i = 0; i < 10001; i++) nested += "g(";
  nested += "a";
  for (int i = 0; i < 10001; i++) nested += ")";
  nested += " = b";
  // A 32-character sort name, refused as too long just as the 26-character function and variable
  // names below are.
  const std::string longSort = "SORTS " + std::string(32, 'S');
  const Fehlerfall faelle[] = {
      {"no NAME", Variante(1, "NAM probe"), 1, "NAM probe", "`NAME' expected."},
      {"NAME without name", Variante(1, "NAME"), 2, "MODE PROOF", "Identifier expected."},
      {"NAME with two words", Variante(1, "NAME probe extra"), 1, "NAME probe extra",
       "New line expected."},
      {"no MODE", Variante(2, "MOD PROOF"), 2, "MOD PROOF", "`MODE' expected."},
      {"unknown mode", Variante(2, "MODE PROVE"), 2, "MODE PROVE", "Unknown mode."},
      {"no SORTS", Variante(3, "SORT ANY"), 3, "SORT ANY", "`SORTS' expected."},
      {"no sort", Variante(3, "SORTS"), 4, "SIGNATURE", "Add least one sort has to be used."},
      {"sort no identifier", Variante(3, "SORTS :"), 3, "SORTS :", "Sort identifier expected."},
      {"comma between sorts", Variante(3, "SORTS ANY ,"), 3, "SORTS ANY ,",
       "Sort identifier or signature expected"},
      {"duplicate sort", Variante(3, "SORTS ANY ANY"), 3, "SORTS ANY ANY", "Duplicate sort entry."},
      {"sort name too long", Variante(3, longSort), 3, longSort, "Identifier too long."},
      {"names without comma", Variante(5, "  f g : ANY ANY -> ANY"), 5, "  f g : ANY ANY -> ANY",
       "`,' or `:' expected."},
      {"comma without name", Variante(7, "  a, : -> ANY"), 7, "  a, : -> ANY",
       "Identifier (function) expected."},
      {"duplicate function", Variante(7, "  a, f : -> ANY"), 7, "  a, f : -> ANY",
       "Duplicate function definition."},
      {"function name too long", Variante(7, "  a, bbbbbbbbbbbbbbbbbbbbbbbbbb : -> ANY"), 7,
       "  a, bbbbbbbbbbbbbbbbbbbbbbbbbb : -> ANY", "Identifier too long."},
      {"keyword as function", Variante(7, "  proof : -> ANY"), 7, "  proof : -> ANY",
       "`ORDERING' expected."},
      {"unknown argument sort", Variante(6, "  g : INT -> ANY"), 6, "  g : INT -> ANY",
       "Unknown sort."},
      {"unknown result sort", Variante(6, "  g : ANY -> INT"), 6, "  g : ANY -> INT",
       "Unknown sort."},
      {"no arrow", Variante(6, "  g : ANY = ANY"), 6, "  g : ANY = ANY",
       "Identifier or `->' expected."},
      {"no result sort", Variante(6, "  g : ANY -> ("), 6, "  g : ANY -> (",
       "Identifier expected."},
      {"two result sorts", Variante(6, "  g : ANY -> ANY ANY"), 6, "  g : ANY -> ANY ANY",
       "Identifier or new line expected."},
      {"no ORDERING", Variante(8, 11, ""), 8, "VARIABLES", "`ORDERING' expected."},
      {"no ordering kind", Variante(9, "  RPO"), 9, "  RPO", "`KBO' or `LPO' expected."},
      {"KBO chain first", Variante(10, ""), 10, "  f > g > a > b", "`=' expected."},
      {"weight of undeclared", Variante(10, "  f = 1, h = 1"), 10, "  f = 1, h = 1",
       "Undeclared function."},
      {"weight no number", Variante(10, "  f = one"), 10, "  f = one", "Number expected."},
      {"weight negative", Variante(10, "  f = -1"), 10, "  f = -1", "Weight out of range."},
      {"weight beyond 32 bits", Variante(10, "  f = 2147483648"), 10, "  f = 2147483648",
       "Weight out of range."},
      {"weights without comma", Variante(10, "  f = 1 g = 1"), 10, "  f = 1 g = 1",
       "`,' or new line expected."},
      {"second weight line", Variante(10, "  f = 1\n  g = 2"), 11, "  g = 2", "`>' expected."},
      {"chain of one", Variante(11, "  f"), 12, "VARIABLES", "`>' expected."},
      {"chain undeclared", Variante(11, "  f > h"), 11, "  f > h", "Undeclared function."},
      {"chain ends at >", Variante(11, "  f > g >"), 12, "VARIABLES", "Identifier expected."},
      {"no VARIABLES", Variante(12, 13, ""), 12, "EQUATIONS", "`VARIABLES' expected."},
      {"variables no colon", Variante(13, "  x, y = ANY"), 13, "  x, y = ANY",
       "Identifier or `:' expected."},
      {"variables unknown sort", Variante(13, "  x, y : INT"), 13, "  x, y : INT",
       "Undeclared sort."},
      {"variable name too long", Variante(13, "  x, yyyyyyyyyyyyyyyyyyyyyyyyyy : ANY"), 13,
       "  x, yyyyyyyyyyyyyyyyyyyyyyyyyy : ANY", "Identifier too long."},
      {"variables comma", Variante(13, "  x, : ANY"), 13, "  x, : ANY", "Identifier expected."},
      {"no EQUATIONS", Variante(14, "CONCLUSION"), 14, "CONCLUSION", "`EQUATIONS' expected."},
      {"equation no =", Variante(15, "  f(x, g(y)) g(f(y, x))"), 15, "  f(x, g(y)) g(f(y, x))",
       "`=' expected."},
      {"equation goes on", Variante(15, "  f(x, g(y)) = g(f(y, x)) = x"), 15,
       "  f(x, g(y)) = g(f(y, x)) = x", "New line expected."},
      {"undeclared variable", Variante(15, "  f(x, g(z)) = g(f(y, x))"), 15,
       "  f(x, g(z)) = g(f(y, x))", "Unknown variable."},
      {"missing (", Variante(15, "  f = g(f(y, x))"), 15, "  f = g(f(y, x))", "`(' expected."},
      {"missing ,", Variante(15, "  f(x g(y)) = g(f(y, x))"), 15, "  f(x g(y)) = g(f(y, x))",
       "`,' expected."},
      {"too many arguments", Variante(15, "  f(x, g(y), a) = g(f(y, x))"), 15,
       "  f(x, g(y), a) = g(f(y, x))", "`)' expected."},
      {"empty right side", Variante(15, "  f(x, g(y)) = "), 16, "CONCLUSION",
       "Identifier expected."},
      {"no CONCLUSION", Variante(16, ""), 16, "  f(a, b) = b", "`CONCLUSION' expected."},
      {"goal without left side", Variante(17, "  = b"), 17, "  = b", "Identifier expected."},
      {"term too deep", Variante(17, nested), 17, nested, "Term nested too deeply."},
      {"end after MODE", Anfang(2), 2, "MODE PROOF", "Unexpected end of file."},
      {"end after EQUATIONS", Anfang(14), 14, "EQUATIONS", "Unexpected end of file."},
      {"proof without goals", Anfang(16), 16, "CONCLUSION",
       "Unexpected end of file -->  goal equations expected."},
      {"empty file", "", 0, "", "Unexpected end of file."},
  };
  for (const Fehlerfall &f : faelle) {
    SCOPED_TRACE(f.name);
    const KindErgebnis r = SpecParsenErfasst(f.text);
    // Every case here is a syntax error, so the status is 1 and standard error stays empty.
    EXPECT_EQ(r.status, 1);
    // The echo is the line as read, its line end included; the empty file has none.
    const std::string echo = f.line == 0 ? "" : f.echo + "\n";
    EXPECT_EQ(r.out, Syntaxfehler(f.line, echo, f.message));
    EXPECT_EQ(r.err, "");
  }
}

TEST(SpecParser, TheLineIsEchoedAsRead) {
  // Carriage return and a last line without its line end.
  KindErgebnis r = SpecParsenImKind("NAM probe\r\nMODE PROOF\r\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Syntaxfehler(1, "NAM probe\r\n", "`NAME' expected."));
  r = SpecParsenImKind(Anfang(16) + "  f(a, b) = ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Syntaxfehler(17, "  f(a, b) = ", "Unexpected end of file."));
}

// A repeated variable ends with status 1 but prints only this message, without line number or
// header; the second case repeats y across two declaration lines.
TEST(SpecParser, VariableDeclaredTwiceExitsWithoutLineNumber) {
  const std::pair<std::string, const char *> faelle[] = {
      {Variante(13, "  x, x : ANY"), "x"},
      {Variante(13, "  x, y : ANY\n  z, y : ANY"), "y"},
  };
  for (const auto &[text, name] : faelle) {
    const KindErgebnis r = SpecParsenImKind(text);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, std::string("Multiple definition of variable `") + name + "'!\n");
  }
}

// A balanced term over f of the variables v0 .. v(n-1), each once.
std::string VariablenBaum(int von, int bis) {
  // Needs bis > von. The range is split at its middle until single variables remain:
  // VariablenBaum(0, 3) gives f(v0, f(v1, v2)).
  if (bis - von == 1) return "v" + std::to_string(von);
  const int mitte = von + (bis - von) / 2;
  return "f(" + VariablenBaum(von, mitte) + ", " + VariablenBaum(mitte, bis) + ")";
}

std::string VieleVariablen(int deklariert, const std::string &gleichung) {
  std::string zeilen;
  for (int i = 0; i < deklariert; i += 100) {
    zeilen += "  v" + std::to_string(i);
    for (int k = i + 1; k < i + 100 && k < deklariert; k++) zeilen += ", v" + std::to_string(k);
    zeilen += " : ANY\n";
  }
  // Drops the last line end of the declarations; the separator before EQUATIONS is added back in
  // the next line.
  zeilen.pop_back();
  return Variante(13, 15, zeilen + "\nEQUATIONS\n  " + gleichung);
}

// A pair may hold as many distinct variables as the engine can rename apart, and no
// more; the declarations themselves are not limited (each pair may use its own few).
TEST(SpecParser, DistinctVariablesOfOnePairAreBounded) {
  // A tree over exactly grenze distinct variables, each used once, is accepted.
  const int grenze = SPEC_MAXPAIRVARIABLES;
  ASSERT_EQ(SpecParsen(VieleVariablen(grenze, VariablenBaum(0, grenze) + " = a")), 0);
  // The same variable on both sides counts once.
  ASSERT_EQ(SpecParsen(VieleVariablen(grenze, VariablenBaum(0, grenze) + " = " +
                                                  VariablenBaum(0, grenze))),
            0);
  for (int n : {grenze + 1, 70000}) {
    SCOPED_TRACE(n);
    const std::string gleichung = VariablenBaum(0, n) + " = a";
    const KindErgebnis r = SpecParsenImKind(VieleVariablen(n, gleichung));
    EXPECT_EQ(r.status, 1);
    const long zeile = 14 + (n + 99) / 100;
    EXPECT_EQ(r.out, Syntaxfehler(zeile, ("  " + gleichung).substr(0, 60) + " ...",
                                  "Too many variables in one equation (at most 8191)."));
  }
  // 70000 declared, a few used in each pair: fine, and quick (the child has 20 s of
  // processor time).
  std::string paare = "f(v0, v1) = f(v69998, v69999)";
  // Adds ten pairs, for v2, v7002 up to v63002, each using a single variable, after a first pair
  // using four.
  for (int i = 2; i < 70000; i += 7000) paare += "\n  f(v" + std::to_string(i) + ", a) = a";
  const KindErgebnis r = SpecParsenImKind(VieleVariablen(70000, paare));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "parsed\n");
  // A name repeated far down the list is still refused.
  std::string text = VieleVariablen(70000, "f(v0, v1) = a");
  // The second declaration of v7 comes after all 700 declaration lines, directly before the first
  // EQUATIONS.
  text.insert(text.find("EQUATIONS"), "  v7 : ANY\n");
  const KindErgebnis zweimal = SpecParsenImKind(text);
  EXPECT_EQ(zweimal.status, 1);
  EXPECT_EQ(zweimal.out, "Multiple definition of variable `v7'!\n");
}

// n sorts, the last of them ANY.
std::string Sorten(int n) {
  // The names are s1 to s(n-1) followed by ANY, so the base's later lines, which use ANY, still
  // find their sort.
  std::string line = "SORTS";
  for (int i = 1; i < n; i++) line += " s" + std::to_string(i);
  return line + " ANY";
}

std::string Konstanten(int n) {
  std::string lines;
  // The first constant has no leading line end because Variante adds the line end after the last
  // one.
  for (int i = 1; i <= n; i++) lines += (i > 1 ? "\n  c" : "  c") + std::to_string(i) + " : -> ANY";
  return lines;
}

TEST(SpecParser, InternalFailuresExitWith255) {
  struct Fall {
    const char *name;
    std::string text;  // empty: no file at all
    std::string prefix;
    const char *function;
    const char *message;
  };
  // Sorten(100) and Konstanten(100) pass the limits that the following test shows 99 stays within.
  const Fall faelle[] = {
      {"100th sort", Variante(3, Sorten(100)), "", "NewSort", "NewSort\nToo many sorts."},
      {"100th function", Variante(5, 7, Konstanten(100)), "", "NewFunction",
       "Too many function symbols."},
      {"stray character", Variante(15, "  f(x, g(y)) = g(f(y, x))."), "Character is `.'\n",
       "ScanSymbol", "Unknown symbol."},
      {"conflicting weights", Variante(10, "  f = 2, g = 1, f = 3"), "******  Function: `f'\n",
       "SetWeight", "Function defined with different weights."},
      {"signature line without names", Variante(7, "  a, b : -> ANY\n  : ANY -> ANY"), "",
       "SetArguments", "Funktion number out of range."},
      {"missing file", "", "", "OpenInput", "Cannot open input file."},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    KindErgebnis r;
    // An empty text means no file at all: SpecDatei always creates one, so the missing file is a
    // fixed path parsed directly in a child.
    if (f.text.empty())
      r = ImKindprozess([] { parse_spec("/nonexistent/korv/probe.spec"); });
    else
      r = SpecParsenImKind(f.text);
    // Internal failures end with 255, their banner preceded by the case's prefix line, if any.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, f.prefix + Interner(f.function, f.message));
  }
}

TEST(SpecParser, NinetyNineSortsAndFunctionsAreAccepted) {
  // Ninety-nine sorts, ANY last, are all counted.
  ASSERT_EQ(SpecParsen(Variante(3, Sorten(99))), 0);
  EXPECT_EQ(SpecSortCount, 99);
  // 99 constants; f, g, a and b of the base are gone, so the base's later lines are replaced.
  std::vector<std::string> lines(basis.begin(), basis.begin() + 4);
  lines.push_back(Konstanten(99));
  lines.insert(lines.end(), {"ORDERING", "  LPO", "VARIABLES", "EQUATIONS", "  c1 = c99",
                             "CONCLUSION", "  c2 = c98"});
  ASSERT_EQ(SpecParsen(Text(lines)), 0);
  EXPECT_EQ(SpecSymbolCount, 99);
  // Symbols are numbered from 1 in declaration order, so the 99th constant is c99.
  EXPECT_STREQ(map_func(99)->name, "c99");
}

TEST(SpecParser, WeightBoundsAndRepeats) {
  struct Fall {
    const char *line;
    int32_t weightF;
  };
  // A repeat of the same weight is accepted, a later 0 leaves an earlier 3 in place, and the
  // largest 32-bit value is kept. A sign is read: "+7" gives 7 and "-0" gives 0, while "-1" is out
  // of range in the error table.
  const Fall faelle[] = {
      {"  f = 0, f = 3", 3},  // 0 is no weight
      {"  f = 3, f = 3", 3}, {"  f = 3, f = 0", 3}, {"  f = 2147483647", 2147483647},
      {"  f = +7", 7},       {"  f = -0", 0},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.line);
    ASSERT_EQ(SpecParsen(Variante(10, f.line)), 0);
    // Symbol 1 is f, the first function declared in the base.
    EXPECT_EQ(ord_func_weight(1), f.weightF);
  }
}

struct Scanfall {
  const char *name;
  std::string text;
  // A plain function pointer; each check below is a lambda without captures, which converts to
  // one.
  void (*check)();
};

TEST(SpecParser, ScannerWordsCommentsAndLineEnds) {
  std::string lowerCase = Text(basis);
  for (const char *kw : {"NAME", "MODE", "PROOF", "SORTS", "SIGNATURE", "ORDERING", "KBO",
                         "VARIABLES", "EQUATIONS", "CONCLUSION"}) {
    std::string lower = kw;
    for (char &c : lower) c = static_cast<char>(std::tolower(c));
    // Lowers the first occurrence of each keyword; each occurs in the base, so find never misses,
    // and "PROOF" is found after "MODE" has been lowered.
    lowerCase.replace(lowerCase.find(kw), std::strlen(kw), lower);
  }
  std::string crlf;
  for (const std::string &line : basis) crlf += line + "\r\n";
  const Scanfall faelle[] = {
      {"a-b is one word",
       Variante(7, 17,
                "  a-b, b : -> ANY\nORDERING\n  LPO\nVARIABLES\n  x : ANY\nEQUATIONS\n"
                "  f(x, a-b) = b\nCONCLUSION\n  a-b = b"),
       [] {
         EXPECT_STREQ(map_func(3)->name, "a-b");
         EXPECT_EQ(eq_first_lhs(get_conclusions())->symbol, 3);
       }},
      {"a->b is three tokens", Variante(6, "  g : ANY->ANY"), [] { EXPECT_EQ(sig_arity(2), 1); }},
      {"+, 1 and x_1 are identifiers",
       Variante(7, 17,
                "  +, 1 : -> ANY\nORDERING\n  LPO\nVARIABLES\n  x_1 : ANY\nEQUATIONS\n"
                "  f(x_1, +) = 1\nCONCLUSION\n  g(1) = +"),
       [] {
         // "+" and "1" are symbols 3 and 4, and the second argument of the first equation's left
         // side is "+".
         EXPECT_STREQ(map_func(3)->name, "+");
         EXPECT_STREQ(map_func(4)->name, "1");
         EXPECT_EQ(eq_first_lhs(get_equations())->arg[1]->symbol, 3);
       }},
      {"keywords in lower case", lowerCase, [] { EXPECT_EQ(get_mode(), SPEC_MODE_PROOF); }},
      {"mixed case", Variante(4, "Signature"), [] { EXPECT_EQ(get_sig(), 1); }},
      {"comments", "# head\n% more\n" + Variante(15, "  f(x, g(y)) = g(f(y, x)) # tail\n% only"),
       [] { EXPECT_EQ(eq_rest(get_equations()), nullptr); }},
      {"comment right after a word", Variante(15, "  f(x, g(y)) = g(f(y, x))%tail"),
       [] { EXPECT_NE(get_equations(), nullptr); }},
      {"CRLF line ends", crlf, [] { EXPECT_STREQ(map_func(4)->name, "b"); }},
      {"tabs and blank lines", "\n\t\n" + Variante(13, "\tx,\ty\t:\tANY\n\n"),
       [] { EXPECT_NE(get_conclusions(), nullptr); }},
      {"no line end at the end", Text(basis).substr(0, Text(basis).size() - 1),
       [] { EXPECT_NE(get_conclusions(), nullptr); }},
      {"colon after the ordering kind", Variante(9, "  KBO :"),
       [] { EXPECT_EQ(ord_func_weight(2), 1); }},
  };
  // Each case is a complete task that must parse with status 0 before its check reads the tables.
  for (const Scanfall &f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(SpecParsen(f.text), 0);
    f.check();
  }
}

// A line is read whole, however long; the counter counts lines, not pieces.
TEST(SpecParser, LongLinesAreOneLine) {
  // A reader of 4095-character pieces would cut ANY in two at these widths.
  for (size_t blanks : {size_t{4088}, size_t{4089}, size_t{10000}}) {
    SCOPED_TRACE(blanks);
    // "SORTS" takes five characters: after 4088 blanks ANY occupies positions 4093 to 4095, and
    // after 4089 blanks 4094 to 4096, both across a boundary at 4095.
    ASSERT_EQ(SpecParsen(Variante(3, "SORTS" + std::string(blanks, ' ') + "ANY")), 0);
    EXPECT_EQ(SpecSortCount, 1);
    EXPECT_STREQ(SpecSorts[1].name, "ANY");
  }
  std::string text = Variante(3, "SORTS" + std::string(10000, ' ') + "ANY");
  text.replace(text.find("  g : ANY"), 9, "  g : INT");
  const KindErgebnis r = SpecParsenImKind(text);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Syntaxfehler(6, "  g : INT -> ANY\n", "Unknown sort."));
}

// An input without line ends is refused once its line passes the cap, before it can
// take all memory; the echo shows the line's start only.
TEST(SpecParser, ALineBeyondTheCapEndsWithStatus1) {
  // The cap is 2^20 = 1048576 characters.
  const size_t cap = size_t{1} << 20;
  // "SORTS", cap-8 blanks and "ANY" make exactly cap characters before the line end, which is
  // still accepted.
  const KindErgebnis gerade = SpecParsenImKind(Variante(3, "SORTS" + std::string(cap - 8, ' ') + "ANY"));
  EXPECT_EQ(gerade.status, 0) << gerade.out.substr(0, 200);
  const KindErgebnis r = SpecParsenImKind(Anfang(2) + "SORTS" + std::string(cap, ' ') + "ANY\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Syntaxfehler(3, "SORTS" + std::string(55, ' ') + " ...",
                                "Line too long (more than 1048576 characters)."));
}

TEST(SpecParser, LineNumbersBeyond16Bits) {
  const KindErgebnis r = SpecParsenImKind(std::string(70000, '\n') + Variante(2, "MODE PROVE"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Syntaxfehler(70002, "MODE PROVE\n", "Unknown mode."));
}

// Cut anywhere, a proof task ends with a syntax error and never hangs. Parsed in this
// process; the real exit is tested above.
TEST(SpecParser, TruncatedFilesEndWithStatus1) {
  const std::string text = Text(basis);
  // Prefixes from the empty text up to all but the final line end; the whole text without its
  // final line end parses, as the scanner test shows.
  for (size_t n = 0; n + 1 < text.size(); n++) {  // all but the last line end
    const KindErgebnis r = SpecParsenErfasst(text.substr(0, n));
    ASSERT_EQ(r.status, 1) << "cut after " << n << " characters:\n" << text.substr(0, n);
    ASSERT_NE(r.out.find("****  Error in file.\n"), std::string::npos) << r.out;
  }
}

// A database task: a PATTERNS section after the signature, no ORDERING, and two blocks of
// EQUATIONS and CONCLUSION, the second with no equations.
const std::vector<std::string> datenbank = {
    "NAME db",    "MODE DATABASE",    "SORTS ANY",    "SIGNATURE",  "  f : ANY -> ANY",
    "PATTERNS",   "  P : ANY -> ANY", "  c : -> ANY", "VARIABLES",  "  x : ANY",
    "EQUATIONS",  "  f(x) = x",       "CONCLUSION",   "  P(c) = c", "EQUATIONS",
    "CONCLUSION", "  f(c) = c",       "  P(P(c)) = c"};

TEST(SpecParser, DatabaseBlocksAreSeparated) {
  ASSERT_EQ(SpecParsen(Text(datenbank)), 0);
  EXPECT_EQ(get_mode(), SPEC_MODE_DATABASE);
  // f, declared in the signature, is 0 here, while P and c, declared under PATTERNS, are 1.
  EXPECT_EQ(sig_is_fvar(1), 0);
  EXPECT_EQ(sig_is_fvar(2), 1);
  EXPECT_EQ(sig_is_fvar(3), 1);
  // No ORDERING section is read in this mode, and the ordering's name is 0.
  EXPECT_EQ(ord_name(get_ordering()), 0);
  SpecListT *e = get_equations();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(eq_first_lhs(e), nullptr);
  e = eq_rest(e);  // the separator before the second block, which has no equations
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(eq_first_lhs(e), nullptr);
  EXPECT_EQ(eq_first_rhs(e), nullptr);
  EXPECT_EQ(e->value, 0);
  EXPECT_EQ(eq_rest(e), nullptr);
  // Entries with a left side are goals and the others separate blocks: P(c) = c, then a separator,
  // then the second block's two goals.
  int goals = 0, separators = 0;
  for (SpecListT *c = get_conclusions(); c; c = eq_rest(c))
    (eq_first_lhs(c) ? goals : separators)++;
  EXPECT_EQ(goals, 3);
  EXPECT_EQ(separators, 1);
}

TEST(SpecParser, DatabaseErrors) {
  std::vector<std::string> ohnePatterns = datenbank;
  ohnePatterns.erase(ohnePatterns.begin() + 5);
  std::vector<std::string> leererBlock(datenbank.begin(), datenbank.begin() + 16);
  std::vector<std::string> fremd = datenbank;
  fremd[14] = "CONCLUSION";
  std::vector<std::string> mitOrdnung = datenbank;
  mitOrdnung[8] = "ORDERING";
  const Fehlerfall faelle[] = {
      {"VARIABLES before PATTERNS", Text(ohnePatterns), 8, "VARIABLES", "`PATTERNS' expected."},
      {"ORDERING in a database", Text(mitOrdnung), 9, "ORDERING", "`VARIABLES' expected."},
      {"block without conclusions", Text(leererBlock), 16, "CONCLUSION",
       "Unexpected end of file --> conclusion(s) expected."},
      {"block not opened by EQUATIONS", Text(fremd), 15, "CONCLUSION", "`EQUATIONS' expected."},
  };
  for (const Fehlerfall &f : faelle) {
    SCOPED_TRACE(f.name);
    const KindErgebnis r = SpecParsenErfasst(f.text);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, Syntaxfehler(f.line, f.echo + "\n", f.message));
  }
  const std::string text = Text(datenbank);
  // A cut may end with status 0, as the comment below says, or 1 with the error header, never with
  // anything else.
  for (size_t n = 0; n < text.size(); n++) {
    const KindErgebnis r = SpecParsenErfasst(text.substr(0, n));
    // A cut right after a complete goal leaves a complete database.
    ASSERT_TRUE(r.status == 0 || r.status == 1) << r.status << " after " << n << ":\n" << r.out;
    if (r.status == 1) {
      ASSERT_NE(r.out.find("****  Error in file.\n"), std::string::npos) << r.out;
    }
  }
}

// Every problem of the collection is read without complaint.
TEST(SpecParser, EveryProblemOfTheCollectionParses) {
  int files = 0;
  for (const char *dir : {"ueq", "completion"}) {
    const std::string path = std::string(KORV_PROBLEME) + "/" + dir;
    DIR *d = opendir(path.c_str());
    // GTEST_SKIP leaves the whole test when a directory cannot be opened.
    if (d == nullptr) GTEST_SKIP() << "no problem collection at " << path;
    while (const dirent *entry = readdir(d)) {
      const std::string name = entry->d_name;
      // The length check keeps substr in range for short names such as "." and "..".
      if (name.size() < 5 || name.substr(name.size() - 5) != ".spec") continue;
      SCOPED_TRACE(path + "/" + name);
      EXPECT_EQ(SpecDateiParsen((path + "/" + name).c_str()), 0);
      // Files from ueq must parse as proof tasks, those from completion as completion tasks.
      EXPECT_EQ(get_mode(), std::strcmp(dir, "ueq") == 0 ? SPEC_MODE_PROOF : SPEC_MODE_COMPLETION);
      EXPECT_NE(get_equations(), nullptr);
      EXPECT_NE(ord_chain_list(get_ordering()), nullptr);
      files++;
    }
    closedir(d);
  }
  EXPECT_GT(files, 0);
}

TEST(SpecParser, PrintingOfTermsAndTables) {
  const std::string text = Variante(13, 15,
                                    "  x, y, z, u, v, w, p, q : ANY\nEQUATIONS\n"
                                    "  f(f(f(q, p), f(w, v)), f(f(u, z), f(y, x))) = g(q)");
  // Run in a child so the printing goes to the output captured from it.
  const KindErgebnis r = ImKindprozess([&] {
    if (SpecParsen(text) != 0) return;
    PrintEquation(eq_first_lhs(get_equations()), " = ", eq_first_rhs(get_equations()));
    PrintEquationTerm(eq_first_lhs(get_conclusions()));
    std::printf("|");
    PrintSorts(stdout);
    PrintSignature(stdout);
    PrintOrdering(stdout);
    PrintSort(stdout, 1);
  });
  EXPECT_EQ(r.status, 0);
  // Variables are printed under new names in order of first appearance: q, p, w, v, u, z, y and x
  // become x, y, z, u, v, w, x1 and x2, so g(q) prints as g (x). Sort 1 prints as ANY.
  EXPECT_EQ(r.out,
            "f (f (f (x,y),f (z,u)),f (f (v,w),f (x1,x2))) = g (x)\n"
            "f (a,b)|ANY\n"
            "\tf : ANY ANY -> ANY\n\tg : ANY -> ANY\n\ta : -> ANY\n\tb : -> ANY\n"
            "\tf = 1, g = 1, a = 1, b = 1\n\tf > g > a > b\n"
            "ANY");
}

TEST(SpecParser, FreedCellsAreTakenAgain) {
  ASSERT_EQ(SpecParsen(Text(basis)), 0);
  SpecTermT *goal = eq_first_lhs(get_conclusions());  // f(a, b): a and b come back first
  SpecTermT *a = goal->arg[0];
  FreeTerm(goal);
  // After the free, the first cell handed out is the goal's own, and the second is the cell of its
  // first argument a.
  EXPECT_EQ(newtermcell(1), goal);
  SpecTermT *again = newtermcell(3);
  EXPECT_EQ(again, a);
  // The reused cell takes the new symbol, and its arity is 0.
  EXPECT_EQ(again->symbol, 3);
  EXPECT_EQ(again->arity, 0);
}

TEST(SpecParser, ResetClearsEverything) {
  ASSERT_EQ(SpecParsen(Text(basis)), 0);
  ResetParser();
  EXPECT_EQ(get_sig(), 0);
  EXPECT_EQ(SpecSortCount, 0);
  EXPECT_EQ(get_equations(), nullptr);
  EXPECT_EQ(get_conclusions(), nullptr);
  EXPECT_EQ(ord_chain_list(get_ordering()), nullptr);
  // After a reset, only the entries at index 0 remain: symbol "X" with arity -2, and sort "VOID".
  EXPECT_STREQ(SpecSymbols[0].name, "X");
  EXPECT_EQ(SpecSymbols[0].arity, -2);
  EXPECT_STREQ(SpecSorts[0].name, "VOID");
  EXPECT_EQ(SpecVarCounter, 0);
}

}  // namespace
