/*
 * Tests the option table and the parsers that fill it from argument vectors. PA_InitApriori resets
 * every row to its default, OptionEingestellt applies one row with the word after it, and
 * PA_OptionenAnwenden walks a whole vector from left to right. PA_VorabText reads the limit texts
 * ahead without changing anything, and PA_Vorbehandeln pre-scans the vector and nulls the words it
 * handles. Rows are indexed by OZ_ constants; each holds a kind (boolean, enumeration, string or
 * list), a current value and a given-flag, which Zustand turns into one word. Calls that print or
 * exit run in a child through ImKindprozess, which returns the status and the captured stdout and
 * stderr.
 */
#include "RUN/Optionen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "KORBASE/Ausgaben.h"
#include "Kindprozess.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"

namespace {

// A working vector as main keeps it: entries may be null, no terminating null.
struct Vektor {
  // Owns copies of the words. The pointers in v are taken only after every word is stored, so no
  // later push_back can move them.
  std::vector<std::string> store;
  std::vector<char *> v;
  // A null word keeps a null entry in v. The empty placeholder in store only keeps the two indices
  // aligned.
  explicit Vektor(std::vector<const char *> words) {
    store.reserve(words.size());
    for (const char *w : words) store.push_back(w != nullptr ? w : "");
    for (size_t i = 0; i < words.size(); i++)
      v.push_back(words[i] != nullptr ? store[i].data() : nullptr);
  }
  int argc() const { return static_cast<int>(v.size()); }
  char **data() { return v.data(); }
  // Null entries print as "<null>", so traces and comparisons can show what the pre-scan consumed.
  std::vector<std::string> inhalt() const {
    std::vector<std::string> out;
    for (const char *w : v) out.push_back(w != nullptr ? w : "<null>");
    return out;
  }
};

class Optionen : public ::testing::Test {
 protected:
  // KV_AnlaufNr 1 marks the first run, in which PA_InitApriori also sets Automodus. PA_Verbose 0
  // keeps the parser quiet.
  void SetUp() override {
    KV_AnlaufNr = 1;
    PA_Verbose = 0;
    PA_InitApriori();
  }
};

// What a row holds now, in one word.
std::string Zustand(int row) {
  // Booleans and enumerations show Wert as a number. String rows show "given " when the row was
  // set, followed by the current text or "<null>". List rows show their joined text.
  const OptionT &o = PA_Optionen[row];
  switch (o.Art) {
    case OA_BOOLEAN:
    case OA_AUFZAEHLUNG:
      return std::to_string(o.Wert);
    case OA_STRING:
      // A string row that was not given still has its default text, for example "0" for -tl, which
      // is why the tests expect "0" for an untouched limit.
      return std::string(o.Gegeben ? "given " : "") + (o.Aktuell ? o.Aktuell : "<null>");
    default:
      return o.Aktuell;
  }
}

// The full -def line of the defaults, row by row.
const std::string defaultDump =
    "-f OFF "
    "-sue : "
    "-clas :DEF=1:VAR=1:heuristic=mixweight:initial=ultimate:database=ultimate:statistics=off:"
    "statint=1 "
    "-reclas : "
    "-cgclas :g1=prod.plus.length.plus.unif:g2=fifo:def=2 "
    "-ord : "
    "-pq :heap:e1:domain=30:statistics=on "
    "-tpr :packed "
    "-einsstern OFF -nusfu  ON -kern OFF -golem  ON -back OFF "
    "-cc : "
    "-gj OFF -acg  ON -sk  ON -acgskcheck OFF -acgRechts  ON -skRechts  ON "
    "-fork  ON -ocrit  ON "
    "-kg :r -ks :r:e:s:p -ki :statistics=on -cg : -nf :mixmost -zb :continue:rnf "
    "-a                              2 "
    "-pcl  ON -pclVerbose OFF "
    "-tl 0 -rtl 0 -ml 0 "
    "-auto  ON "
    "-dis :start=50:slaves=0:jobs=1 "
    "-symbnorm  ON -permsubAC OFF -permsubACI OFF "
    "-CTreeS  ON -CTreeP  ON -sortDCons  ON -optDCons OFF -mergeDCons OFF -preferD1 OFF "
    "-permLemmata OFF -idempotenzLemmata OFF -C_Lemma OFF -saveterms OFF -Frischzellen  ON "
    "-weightaxiom OFF -allocLog OFF -dummy 0 \n";

TEST_F(Optionen, TheTableHasItsFiftyNineRowsInOrder) {
  const char *const names[] = {
      "-f", "-sue", "-clas", "-reclas", "-cgclas", "-ord", "-pq", "-tpr", "-subcon", "-einsstern",
      "-nusfu", "-kern", "-golem", "-back", "-cc", "-gj", "-acg", "-sk", "-acgskcheck",
      "-acgRechts", "-skRechts", "-wct", "-fork", "-ocrit", "-kg", "-ks", "-ki", "-cg", "-nf",
      "-zb", "-a", "-pcl", "-pclVerbose", "-pclOutput", "-tl", "-rtl", "-ml", "-auto", "-dis",
      "-symbnorm", "-permsubAC", "-permsubACI", "-CTreeVersion", "-maxNodeCount", "-CTreeS",
      "-CTreeP", "-sortDCons", "-optDCons", "-mergeDCons", "-preferD1", "-fullPermLemmata",
      "-permLemmata", "-idempotenzLemmata", "-C_Lemma", "-saveterms", "-Frischzellen",
      "-weightaxiom", "-allocLog", "-dummy"};
  // Fails the build when the table's row count differs from the 59 names listed, so a new row
  // forces this list and the dump below to be updated.
  static_assert(sizeof names / sizeof names[0] == PA_ANZAHL_OPTIONEN);
  for (int row = 0; row < PA_ANZAHL_OPTIONEN; row++)
    EXPECT_STREQ(PA_Optionen[row].Name, names[row]) << row;
  // The string rows without default are absent from the dump: checked here instead.
  for (int row : {OZ_subcon, OZ_wct, OZ_pclOutput, OZ_CTreeVersion, OZ_maxNodeCount,
                  OZ_fullPermLemmata}) {
    // These six string rows have no default text (Aktuell stays null), and that is why they are
    // missing from defaultDump until they are given.
    EXPECT_EQ(PA_Optionen[row].Art, OA_STRING) << row;
    EXPECT_EQ(PA_Optionen[row].Aktuell, nullptr) << row;
  }
  EXPECT_STREQ(PA_Optionen[OZ_ocrit].AusLabel, "keep cp");
  EXPECT_STREQ(PA_Optionen[OZ_ocrit].AnLabel, "delete cp");
  EXPECT_STREQ(PA_Optionen[OZ_f].AnLabel, "Failing Completion");
  EXPECT_STREQ(PA_Optionen[OZ_sk].Titel, "strong AC ground redundancy (implies -acg on)");
}

// Each case gives a row, an optional first word, the argument, the expected return value, the
// number of words consumed (0 or 1), the state after the call and the stdout. For example, "on"
// followed by null gives 1 and then a toggle to 0. The enumeration with "" selects "0" because
// every value name contains the empty string. "23" is contained in no name, so the call returns 0
// and the value stays 2.
TEST_F(Optionen, OneOptionWithTheWordAfterIt) {
  const struct {
    int row;
    const char *before;  // given first, if not null
    const char *argument;
    int ok, consumed;
    std::string value, out;
  } cases[] = {
      // boolean: on/off words in any case are taken, anything else toggles
      {OZ_gj, nullptr, "on", 1, 1, "1", ""},
      {OZ_gj, nullptr, "ON", 1, 1, "1", ""},
      {OZ_gj, nullptr, "An", 1, 1, "1", ""},
      {OZ_acg, nullptr, "aus", 1, 1, "0", ""},
      {OZ_acg, nullptr, "OFF", 1, 1, "0", ""},
      {OZ_gj, nullptr, "-acg", 1, 0, "1", ""},
      {OZ_acg, nullptr, "onward", 1, 0, "0", ""},
      {OZ_gj, nullptr, nullptr, 1, 0, "1", ""},
      {OZ_gj, "on", nullptr, 1, 0, "0", ""},
      // enumeration: the first value name that contains the argument
      {OZ_a, nullptr, "3", 1, 1, "3", ""},
      {OZ_a, nullptr, "", 1, 1, "0", ""},
      {OZ_a, nullptr, "23", 0, 0, "2", "23 *** unknown value "},
      {OZ_a, nullptr, nullptr, 0, 0, "2", "*** missing argument "},
      // string: the last given text
      {OZ_tl, nullptr, "30", 1, 1, "given 30", ""},
      {OZ_tl, "30", "45", 1, 1, "given 45", ""},
      {OZ_tl, nullptr, nullptr, 0, 0, "0", "*** Missing argument "},
      {OZ_wct, nullptr, nullptr, 0, 0, "<null>", "*** Missing argument "},
      // list: joined by ':'
      {OZ_clas, nullptr, "heuristic=addweight", 1, 1, "heuristic=addweight", ""},
      {OZ_clas, "heuristic=addweight", "statistics=on", 1, 1,
       "heuristic=addweight:statistics=on", ""},
      {OZ_kg, "-", "s", 1, 1, "-:s", ""},
      {OZ_clas, nullptr, nullptr, 0, 0, "", "*** missing argument "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(PA_Optionen[c.row].Name) + " " + (c.before ? c.before : "") + " " +
                 (c.argument ? c.argument : "<null>"));
    // Each case runs in a fresh child, so it starts from the SetUp defaults and changes nothing in
    // the parent's table. Flushing stdout around the call keeps the captured out limited to what
    // OptionEingestellt printed, and stderr carries the "ok consumed state" triple.
    const KindErgebnis r = ImKindprozess([&] {
      int consumed;
      if (c.before != nullptr) OptionEingestellt(c.row, c.before, &consumed);
      std::fflush(stdout);
      const int ok = OptionEingestellt(c.row, c.argument, &consumed);
      std::fflush(stdout);
      std::fprintf(stderr, "%d %d %s", ok, consumed, Zustand(c.row).c_str());
    });
    // Status 0 even for the failing cases: OptionEingestellt reports a bad argument through its
    // return value and does not exit.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::to_string(c.ok) + " " + std::to_string(c.consumed) + " " + c.value);
    EXPECT_EQ(r.out, c.out);
  }
}

// The output level changes as each "-a" is applied, not only at the end of the parse.
TEST_F(Optionen, TheOutputLevelFollowsDashAAtOnce) {
  IO_AusgabeLevelFestlegen(0);
  int consumed;
  ASSERT_EQ(OptionEingestellt(OZ_a, "3", &consumed), 1);
  EXPECT_EQ(IO_AusgabeLevel(), 3);
  ASSERT_EQ(OptionEingestellt(OZ_a, "4", &consumed), 1);
  EXPECT_EQ(IO_AusgabeLevel(), 4);
  // Applying the words ends with the level of the row, also when "-a" was not given.
  PA_InitApriori();
  Vektor v({"prog", "-gj"});
  PA_OptionenAnwenden(v.argc(), v.data());
  EXPECT_EQ(IO_AusgabeLevel(), 2);
  Vektor w({"prog", "-a", "1", "-gj"});
  PA_OptionenAnwenden(w.argc(), w.data());
  EXPECT_EQ(IO_AusgabeLevel(), 1);
}

// Every case starts from the defaults. Words apply in order, so a later occurrence acts on the
// state the earlier one left, and null entries are skipped (the case with nulls still ends with -f
// on).
TEST_F(Optionen, WordsApplyFromLeftToRight) {
  const struct {
    std::vector<const char *> words;
    int row;
    std::string value;
  } cases[] = {
      {{"prog", "-gj", "on", "-gj"}, OZ_gj, "0"},       // the second occurrence toggles
      {{"prog", "-acg", "-acg"}, OZ_acg, "1"},          // strategy and user toggle: the default
      {{"prog", "-gj", "-acg"}, OZ_acg, "0"},           // the toggle leaves the word to the parser
      {{"prog", "-gj", "-acg"}, OZ_gj, "1"},
      {{"prog", "-clas", "heuristic=addweight", "-clas", "statistics=on"}, OZ_clas,
       "heuristic=addweight:statistics=on"},
      {{"prog", nullptr, "-gj", nullptr, "-f", "on", nullptr}, OZ_f, "1"},
      {{"prog", "-tl", "10", "-tl", "20"}, OZ_tl, "given 20"},
      {{"prog", "-a", "4"}, OZ_a, "4"},
      {{"prog", "-symbnorm", "off"}, OZ_symbnorm, "0"},
  };
  // A fresh PA_InitApriori per case is needed because the fixture resets only once per test.
  for (const auto &c : cases) {
    PA_InitApriori();
    Vektor v(c.words);
    SCOPED_TRACE(::testing::PrintToString(v.inhalt()));
    PA_OptionenAnwenden(v.argc(), v.data());
    EXPECT_EQ(Zustand(c.row), c.value);
  }
}

// A word that is neither an option nor usable as an argument ends the parse with exit status 1 and
// one message line on stdout. An unknown word gives "Unknown option or invalid filename:". A bad
// argument gives the row's own message followed by "Cannot parse option argument >>…<< for
// option", where a null argument prints as "(null)".
TEST_F(Optionen, BadWordsEndTheProgramWithStatusOne) {
  const struct {
    std::vector<const char *> words;
    std::string out;
  } cases[] = {
      {{"prog", "-bogus", nullptr}, "Unknown option or invalid filename: -bogus\n"},
      {{"prog", "gruppe.spec", "-gj", nullptr},
       "Unknown option or invalid filename: gruppe.spec\n"},
      {{"prog", "-GJ"}, "Unknown option or invalid filename: -GJ\n"},  // names are exact
      {{"prog", "-gj", ""}, "Unknown option or invalid filename: \n"},
      // the file name was taken off the vector: "-tl" finds no argument
      {{"prog", "-tl", nullptr},
       "*** Missing argument Cannot parse option argument >>(null)<< for option -tl\n"},
      {{"prog", "-tl"},
       "*** Missing argument Cannot parse option argument >>(null)<< for option -tl\n"},
      {{"prog", "-a", "23"},
       "23 *** unknown value Cannot parse option argument >>23<< for option -a\n"},
      {{"prog", "-gj", "-a"},
       "*** missing argument Cannot parse option argument >>(null)<< for option -a\n"},
      {{"prog", "-clas"},
       "*** missing argument Cannot parse option argument >>(null)<< for option -clas\n"},
      // what came before the bad word has been applied, what follows has not
      {{"prog", "-a", "3", "-x", "-a", "7"}, "Unknown option or invalid filename: -x\n"},
  };
  for (const auto &c : cases) {
    Vektor v(c.words);
    SCOPED_TRACE(::testing::PrintToString(v.inhalt()));
    // The parse exits on these words, so it has to run in a child.
    const KindErgebnis r = ImKindprozess([&] { PA_OptionenAnwenden(v.argc(), v.data()); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    // Every message goes to stdout; stderr stays empty.
    EXPECT_EQ(r.err, "");
  }
}

// The limits are read before the specification, from the words alone: the same text the
// parse would give the row, or null.
TEST_F(Optionen, TheLimitsAreReadAheadAsTheParseWillReadThem) {
  // PA_VorabText scans the words the way the parse will take them. A boolean row takes the next
  // word only if it is on/off. A string row such as -pclOutput takes the next word whatever it is.
  // A place where the parse would stop (a null after -tl, an unknown word) ends the scan, and only
  // the values read before it count. The last occurrence of a limit wins.
  const struct {
    std::vector<const char *> words;
    int row;
    const char *text;  // null: none
  } cases[] = {
      {{"prog", "-tl", "5"}, OZ_tl, "5"},
      {{"prog", "-tl", "5", "-rtl", "9"}, OZ_rtl, "9"},
      {{"prog", "-tl", "5", "-gj", "-tl", "8"}, OZ_tl, "8"},  // the last one counts
      {{"prog", "-gj", "on", "-tl", "3"}, OZ_tl, "3"},       // on/off belongs to -gj
      {{"prog", "-gj", "-tl", "3"}, OZ_tl, "3"},             // anything else does not
      {{"prog", "-pclOutput", "-tl", "4"}, OZ_tl, nullptr},  // "-tl" names the protocol
      {{"prog", "-a", "-tl", "4"}, OZ_tl, nullptr},          // ... or is a bad value of -a
      {{"prog", nullptr, "-ml", "100", nullptr}, OZ_ml, "100"},
      {{"prog", "-tl", nullptr, "6"}, OZ_tl, nullptr},       // the parse stops at -tl
      {{"prog", "-tl"}, OZ_tl, nullptr},
      {{"prog", "-bogus", "-tl", "5"}, OZ_tl, nullptr},      // the parse stops at -bogus
      {{"prog", "-tl", "2", "-bogus", "-tl", "5"}, OZ_tl, "2"},
      {{"prog"}, OZ_tl, nullptr},
  };
  for (const auto &c : cases) {
    Vektor v(c.words);
    SCOPED_TRACE(::testing::PrintToString(v.inhalt()));
    // The result is null when the limit is not given or the scan stops before it.
    const char *text = PA_VorabText(v.argc(), v.data(), c.row);
    EXPECT_EQ(text != nullptr ? std::string(text) : "<null>", c.text != nullptr ? c.text : "<null>");
    // The vector is compared with a fresh copy of the same words: the read-ahead nulls nothing.
    EXPECT_EQ(v.inhalt(), Vektor(c.words).inhalt());  // nothing consumed
  }
  EXPECT_EQ(Zustand(OZ_tl), "0");  // nothing applied
}

// Random words: wherever the parse accepts them, it gives each limit the text read ahead.
TEST_F(Optionen, TheLimitsReadAheadAgreeWithTheParse) {
  // The pool includes a null to imitate the gaps the pre-scan leaves. The fixed seed 11 makes
  // every run draw the same 50 vectors.
  const char *const vorrat[] = {"-tl", "-rtl", "-ml",  "3",    "17",   "-gj", "on",    "off",
                                "-a",  "2",    "-pclOutput", "p", "-f", "-ord", "kbo", nullptr};
  std::mt19937 zufall(11);
  int angenommen = 0;
  for (int runde = 0; runde < 50; runde++) {
    std::vector<const char *> words{"prog"};
    // Between 0 and 8 words follow the program name.
    const size_t n = zufall() % 9;
    for (size_t k = 0; k < n; k++) words.push_back(vorrat[zufall() % (sizeof vorrat / sizeof *vorrat)]);
    Vektor v(words);
    SCOPED_TRACE(::testing::PrintToString(v.inhalt()));
    // The parse runs in a child on its own copy, because a refused vector exits. Each limit's text
    // is printed only when the row was given, which matches what PA_VorabText returns.
    const KindErgebnis r = ImKindprozess([&] {
      Vektor kopie(words);
      PA_OptionenAnwenden(kopie.argc(), kopie.data());
      for (int row : {OZ_tl, OZ_rtl, OZ_ml})
        std::printf("%s|", PA_Optionen[row].Gegeben ? PA_Optionen[row].Aktuell : "<null>");
    });
    // A non-zero status means the parse refused the words, so there are no limits to compare.
    if (r.status != 0) continue;  // refused: no run, no limits
    angenommen++;
    std::string vorab;
    for (int row : {OZ_tl, OZ_rtl, OZ_ml}) {
      const char *text = PA_VorabText(v.argc(), v.data(), row);
      vorab += std::string(text != nullptr ? text : "<null>") + "|";
    }
    EXPECT_EQ(vorab, r.out);
  }
  // At least 10 of the 50 vectors must be accepted, so the comparison is never made on almost
  // nothing.
  EXPECT_GT(angenommen, 10);
}

// PA_Vorbehandeln handles -auto, -fork, -v and -symbnorm before the parse and nulls each such word
// together with an on/off word after it. Any other word after -auto, -fork or -symbnorm makes it
// toggle and stays in place. For example, "-auto off f.spec" nulls two entries and sets Automodus
// to 0, while "-auto f.spec" toggles 1 to 0 and leaves f.spec for the parse.
TEST_F(Optionen, PreScanConsumesItsWords) {
  const struct {
    std::vector<const char *> words;
    std::vector<std::string> after;
    int automodus, fork, verbose, symbnorm;
  } cases[] = {
      {{"prog", "-auto", "off", "f.spec"}, {"prog", "<null>", "<null>", "f.spec"}, 0, 1, 0, 1},
      {{"prog", "-auto", "ON", "f.spec"}, {"prog", "<null>", "<null>", "f.spec"}, 1, 1, 0, 1},
      {{"prog", "-auto", "f.spec"}, {"prog", "<null>", "f.spec"}, 0, 1, 0, 1},
      {{"prog", "-auto"}, {"prog", "<null>"}, 0, 1, 0, 1},
      {{"prog", "-fork", "-gj", "f.spec"}, {"prog", "<null>", "-gj", "f.spec"}, 1, 0, 0, 1},
      {{"prog", "-fork", "aus", "-fork", "An"}, {"prog", "<null>", "<null>", "<null>", "<null>"},
       1, 1, 0, 1},
      {{"prog", "-v", "f.spec"}, {"prog", "<null>", "f.spec"}, 1, 1, 1, 1},
      {{"prog", "-symbnorm", "off", "f.spec"}, {"prog", "<null>", "<null>", "f.spec"}, 1, 1, 0, 0},
      {{"prog", "-symbnorm", "f.spec"}, {"prog", "<null>", "f.spec"}, 1, 1, 0, 0},
      {{"prog", "-gj", "on", "-tl", "5"}, {"prog", "-gj", "on", "-tl", "5"}, 1, 1, 0, 1},
      // "on" after "-auto" is consumed even when it was meant as the file name
      {{"prog", "-auto", "on"}, {"prog", "<null>", "<null>"}, 1, 1, 0, 1},
  };
  for (const auto &c : cases) {
    Vektor v(c.words);
    SCOPED_TRACE(::testing::PrintToString(v.inhalt()));
    // The globals the pre-scan writes are set per case, so each case's expectations show only what
    // this pre-scan did.
    PA_Verbose = 0;
    PA_Paras.Automodus = 1;
    PA_Paras.ForkErlaubt = 0;  // the pre-scan starts it at 1
    PA_InitApriori();
    PA_Vorbehandeln(v.argc(), v.data());
    EXPECT_EQ(v.inhalt(), c.after);
    EXPECT_EQ(PA_Automodus(), c.automodus);
    EXPECT_EQ(PA_ForkErlaubt(), c.fork);
    EXPECT_EQ(PA_Verbose, c.verbose);
    EXPECT_EQ(PA_Optionen[OZ_symbnorm].Wert, c.symbnorm);
  }
}

// PA_InitApriori sets Automodus only when KV_AnlaufNr is 1. In the second run the 0 set before it
// stays.
TEST_F(Optionen, AutomodusIsSetOnlyInTheFirstRunOrAForkedProcess) {
  PA_Paras.Automodus = 0;
  KV_AnlaufNr = 2;
  PA_InitApriori();
  EXPECT_EQ(PA_Automodus(), 0);
  KV_AnlaufNr = 1;
  PA_InitApriori();
  EXPECT_EQ(PA_Automodus(), 1);
}

// Whatever the first run set, the reset for run 2 puts string rows back to "0", list rows to ""
// and booleans and enumerations to their Vorgabe.
TEST_F(Optionen, EveryRunStartsFromTheDefaults) {
  Vektor v({"prog", "-gj", "-clas", "x=1", "-tl", "9", "-a", "0"});
  PA_OptionenAnwenden(v.argc(), v.data());
  KV_AnlaufNr = 2;
  PA_InitApriori();
  for (int row : {OZ_gj, OZ_clas, OZ_tl, OZ_a}) {
    const OptionT &o = PA_Optionen[row];
    EXPECT_EQ(Zustand(row), o.Art == OA_STRING  ? "0"
                            : o.Art == OA_LISTE ? ""
                                                : std::to_string(o.Vorgabe))
        << o.Name;
  }
}

// "-def" makes PA_Vorbehandeln print the table on one line and exit with status 0. Pre-scan words
// before it show in the dump (-symbnorm off), while parser words (-gj) do not, and words after
// "-def" are never reached.
TEST_F(Optionen, DefPrintsEveryOptionOnOneLineAndEnds) {
  const struct {
    std::vector<const char *> words;
    std::string out;
  } cases[] = {
      {{"prog", "-def"}, defaultDump},
      {{"prog", "-def", "f.spec"}, defaultDump},
      {{"prog", "-def", "-slave"}, defaultDump},  // the pre-scan stops at -def
      {{"prog", "-gj", "-def"}, defaultDump},     // the parser has not run yet
      {{"prog", "-symbnorm", "off", "-def"},
       [] {
         std::string s = defaultDump;
         // 13 is the length of "-symbnorm  ON": booleans print in a three-wide field, " ON" or
         // "OFF".
         s.replace(s.find("-symbnorm  ON"), 13, "-symbnorm OFF");
         return s;
       }()},
      {{"prog", "-def", "-symbnorm", "off"}, defaultDump},
  };
  for (const auto &c : cases) {
    Vektor v(c.words);
    SCOPED_TRACE(::testing::PrintToString(v.inhalt()));
    const KindErgebnis r = ImKindprozess([&] {
      PA_Vorbehandeln(v.argc(), v.data());
      // If the call returned, this marker would reach stderr and the empty-stderr check would
      // fail.
      std::fprintf(stderr, "returned");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

// The dump shows given string and list rows: -wct, which is absent while null, appears after
// -skRechts with its text, and a given list shows its items each followed by ':'.
TEST_F(Optionen, DumpShowsGivenStringsAndLists) {
  int consumed;
  OptionEingestellt(OZ_wct, "1000", &consumed);
  OptionEingestellt(OZ_sue, "cgcp=3.2", &consumed);
  OptionEingestellt(OZ_a, "4", &consumed);
  const KindErgebnis r = ImKindprozess([] { PA_OptionenDrucken(); });
  EXPECT_NE(r.out.find(" -sue cgcp=3.2: -clas "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" -skRechts  ON -wct 1000 -fork  ON "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" -a                              4 -pcl "), std::string::npos) << r.out;
}

// "-slave" makes the pre-scan end through the error path with status 4. The output carries a
// status block with "status E" and ends with the error message.
TEST_F(Optionen, SlaveEndsWithAnError) {
  Vektor v({"prog", "-gj", "-slave", "f.spec"});
  const KindErgebnis r = ImKindprozess([&] { PA_Vorbehandeln(v.argc(), v.data()); });
  EXPECT_EQ(r.status, 4);
  const std::string tail = "\n\n ERROR: Not a distributed Korvantheim! Do not give -slave! \n";
  ASSERT_GE(r.out.size(), tail.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_NE(r.out.find("\nstatus                     E\n"), std::string::npos) << r.out;
}

}  // namespace
