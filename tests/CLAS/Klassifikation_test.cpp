/*
 * Tests the classification set-up: C_InitAposteriori reads the default and user option texts for
 * critical-pair classification, reclassification and critical-goal classification. From them it
 * installs one heuristic function for each, fills the two weight tables and builds the criterion
 * lists and the history, ending the run through our_error when a text is bad. Set-ups that may
 * fail run in a child process, so the exit status and the printed error can be checked. The
 * wrappers are checked for the weight and running number they write into a WId, and C_ParamInfo
 * for its help and settings output.
 */
#include "CLAS/Klassifikation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CLAS/CPAnalyse.h"
#include "CLAS/Heuristiken.h"
#include "CLAS/Klassenhilfen.h"

namespace {

// Default critical-pair text placed before every user text; with empty user texts its mixweight is
// installed and its initial=ultimate still holds (see Wrappers).
const char *const CLAS_VORGABE =
    "DEF=1:VAR=1:heuristic=mixweight:initial=ultimate:database=ultimate:statistics=off:statint=1";
// Default critical-goal text; with an empty user text the installed critical-goal heuristic comes
// out as unif.
const char *const CGCLAS_VORGABE = "g1=prod.plus.length.plus.unif:g2=fifo:def=2";

// The name of the first table row with the function.
std::string Name(KlassifikationsFktT f) {
  // The walk stops at the CH_ENDE row and the first matching row wins, so CH_MixWeight2 prints as
  // "Mixweight" and CH_Golem as "Addweight"; the expected texts below use those names.
  for (const HeuristikT *h = CH_Heuristiken; h->Nummer != CH_ENDE; h++)
    if (h->Funktion == f) return h->Name;
  // A null function prints "null", and a function found in no row prints "?".
  return f == nullptr ? "null" : "?";
}

// One set-up case for OptionTexts; installed is null for a case that must end through our_error.
struct Einstellung {
  const char *clas, *reclas, *cgclas;
  bool distributive;  // k distributes over f
  const char *installed;  // "cp re cg", or null for an error
  const char *output;     // the set-up's own lines, or the error message
};

// The "|" and the three names are printed only after C_InitAposteriori returns, so a set-up that
// ended in an error leaves no "|" in the output.
KindErgebnis Einrichten(const Einstellung &e) {
  return ImKindprozess([&] {
    KlasAufsetzen();
    // In the test signature symbol 1 is k and symbol 0 is f; without this the polyweight set-ups
    // end with the Polyweight error.
    if (e.distributive) SO_SymbolInfo[1].DistributivUeber = 0;
    C_InitAposteriori(CLAS_VORGABE, e.clas, "", e.reclas, CGCLAS_VORGABE, e.cgclas);
    std::printf("|%s %s %s", Name(ClassifyProc).c_str(), Name(ReClassifyProc).c_str(),
                Name(CGClassifyProc).c_str());
  });
}

TEST(Klassifikation, OptionTexts) {
  // Null texts act as empty ones, and a value with trailing letters such as polyweight2x or
  // maxweightless picks the heuristic it begins with. A differently cased key (Heuristic=) and a
  // bare unknown item are passed over, while an unknown, empty or differently cased heuristic
  // value fails. The cpgoal factors in the critical-goal text do not reach the printed values.
  const Einstellung cases[] = {
      {"", "", "", false, "mixweight mixweight unif", ""},
      {nullptr, nullptr, nullptr, false, "mixweight mixweight unif", ""},
      {"heuristic=mixweight2", "", "", false, "Mixweight Mixweight unif", ""},
      {"heuristic=mixweight", "", "", false, "mixweight mixweight unif", ""},
      {"heuristic=Mixweight", "", "", false, "Mixweight Mixweight unif", ""},
      {"heuristic=Addweight", "", "", false, "Addweight Addweight unif", ""},
      {"heuristic=golem", "", "", false, "Addweight Addweight unif", ""},
      {"heuristic=addweight", "", "heuristic=gtweight", false, "addweight addweight gtweight", ""},
      {"heuristic=polyweight2x", "", "", true, "polyweight2 polyweight2 unif", ""},
      {"heuristic=polyweight", "", "heuristic=polyweight", true, "polyweight polyweight polyweight", ""},
      {"heuristic=maxweightless", "", "heuristic=fifo", false, "maxweight maxweight fifo", ""},
      {"heuristic=ordweight:statistics=on:database=x:foo:Heuristic=addweight", "", "", false,
       "ordweight ordweight unif", ""},
      // the reclassification may name the same number by another row
      {"heuristic=mixweight2", "heuristic=Mixweight", "", false, "Mixweight Mixweight unif", ""},
      {"heuristic=unif", "heuristic=unif", "heuristic=unif", false, "unif unif unif", ""},
      // the later item wins
      {"heuristic=addweight:heuristic=fifo", "", "heuristic=fifo:heuristic=golem", false,
       "fifo fifo Addweight", ""},
      // weights are no keys here
      {"f=3:DEF=2", "", "VAR=9", false, "mixweight mixweight unif", ""},
      // the heuristics' own initialisation
      {"heuristic=cpingoal:cpgoal=0.0.0", "", "", false, "cpingoal cpingoal unif",
       "  Goal-CP/CP-Goal (sm=5, nm=50, ms=4)\n"},
      {"heuristic=goalincp:cpgoal=3.20.6", "", "", false, "goalincp goalincp unif",
       "  Goal-CP/CP-Goal (sm=3, nm=20, ms=6)\n"},
      {"heuristic=cpingoal", "", "cpgoal=1.2.3", false, "cpingoal cpingoal unif",
       "  Goal-CP/CP-Goal (sm=5, nm=50, ms=4)\n"},
      {"heuristic=cppatch:cppatchno=17", "", "heuristic=cgpatch:cgpatchno=1", false,
       "cppatch cppatch cgpatch",
       "  Spielwiese fuer CPs: Variante 17 initialisiert.\n"
       "  Spielwiese fuer CGs: Variante 1 initialisiert.\n"},
      // the patch numbers may come from any of the texts
      {"cgpatchno=1", "", "heuristic=cgpatch", false, "mixweight mixweight cgpatch",
       "  Spielwiese fuer CGs: Variante 1 initialisiert.\n"},
      {"heuristic=cppatch", "cppatchno=18", "heuristic=cgpatch:cppatchno=19:cgpatchno=3", false,
       "cppatch cppatch cgpatch",
       "  Spielwiese fuer CPs: Variante 0 initialisiert.\n"
       "  Spielwiese fuer CGs: Variante 3 initialisiert.\n"},
      // an unknown variant passes the set-up
      {"heuristic=cppatch:cppatchno=99", "", "", false, "cppatch cppatch unif",
       "  Spielwiese fuer CPs: Variante 99 initialisiert.\n"},
      {"heuristic=cppatch", "", "", false, "cppatch cppatch unif",
       "  Spielwiese fuer CPs: Variante 0 initialisiert.\n"},
      {"echild=normal:killerR=double:killerRE=half:killerE=last:initial=normal:killedRE=double",
       "killerR=ultimate", "", false, "mixweight mixweight unif", ""},

      // errors
      {"heuristic=glam", "", "", false, nullptr, "Heuristic not implemented yet"},
      {"heuristic=xyz", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"heuristic=", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"heuristic=Golem", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"heuristic=xyz:heuristic=addweight", "", "", false, nullptr,
       "Unknown Options for classification specified."},
      {"", "", "heuristic=cpingoal", false, nullptr, "This heuristic doesn't work on critical goals!"},
      {"", "", "heuristic=goalincp", false, nullptr, "This heuristic doesn't work on critical goals!"},
      {"", "", "heuristic=cppatch", false, nullptr, "This heuristic doesn't work on critical goals!"},
      {"heuristic=cgpatch", "", "", false, nullptr, "This heuristic doesn't work on critical pairs!"},
      {"", "heuristic=addweight", "", false, nullptr,
       "Classification and Reclassification must use the same heuristics!"},
      {"heuristic=addweight", "heuristic=glam", "", false, nullptr, "Heuristic not implemented yet"},
      {"cpgoal=7.60", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"cpgoal=a.b.c", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"", "", "echild=normal", false, nullptr,
       "criteria are only allowed for critical pair (re)classification."},
      {"", "", "killerRE=normal", false, nullptr,
       "criteria are only allowed for critical pair (re)classification."},
      {"", "initial=normal", "", false, nullptr, "History only allowed for critical pair classification."},
      {"", "", "killedRE=last", false, nullptr, "History only allowed for critical pair classification."},
      {"echild=bogus", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"initial=Normal", "", "", false, nullptr, "Unknown Options for classification specified."},
      {"heuristic=polyweight", "", "", false, nullptr,
       "Polyweight ohne Vorliegen von Distributivgesetzen aufgerufen!"},
      {"", "", "heuristic=polyweight2", false, nullptr,
       "Polyweight ohne Vorliegen von Distributivgesetzen aufgerufen!"},
  };
  for (const Einstellung &e : cases) {
    SCOPED_TRACE(std::string("-clas ") + (e.clas ? e.clas : "null") + " -reclas " +
                 (e.reclas ? e.reclas : "null") + " -cgclas " + (e.cgclas ? e.cgclas : "null"));
    const KindErgebnis r = Einrichten(e);
    // Success means status 0 and output equal to the set-up's own lines, then "|" and the three
    // installed names.
    if (e.installed != nullptr) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(r.out, std::string(e.output) + "|" + e.installed);
    } else {
      // Failure means status 4 with the framed our_error message at the very end of the output.
      EXPECT_EQ(r.status, 4);
      EXPECT_TRUE(EndetMit(r.out, Fehlermeldung(e.output))) << r.out;
      EXPECT_EQ(r.out.find('|'), std::string::npos) << r.out;
    }
  }
}

// The critical-pair table from the "-clas" texts, the critical-goal table from the
// user's "-cgclas" text alone.
TEST(Klassifikation, WeightTables) {
  KlasAufsetzen();
  // Critical-pair table: f=3 comes from the default text, g=5 from the user text, and h stays at
  // DEF=1. The default critical-goal text DEF=7:VAR=7 does not enter the critical-goal table.
  C_InitAposteriori("DEF=1:VAR=1:f=3", "g=5", "", "", "DEF=7:VAR=7", "DEF=2:h=4");
  // Indexes are symbol numbers: 0 is f, 3 is g, 4 is h; a negative index is a variable's slot.
  EXPECT_EQ(Sg_CP_Tafel[0], 3);
  EXPECT_EQ(Sg_CP_Tafel[3], 5);
  EXPECT_EQ(Sg_CP_Tafel[4], 1);
  // The variable slot stays 1 although the user text sets DEF=2.
  EXPECT_EQ(Sg_CG_Tafel[-1], 1);
  EXPECT_EQ(Sg_CG_Tafel[0], 2);
  EXPECT_EQ(Sg_CG_Tafel[4], 4);
}

// Criterion lists and history: a repeated key changes the entry it made.
TEST(Klassifikation, CriteriaAndHistory) {
  KlasAufsetzen();
  // killerR occurs twice; the second item changes the entry the first one made, so entries keep
  // the order of first appearance: KillerR, EChild, KillerRE. The two reclassification texts both
  // set killerE, and the user text's half wins.
  C_InitAposteriori(CLAS_VORGABE, "killerR=normal:echild=double:killerRE=half:killerR=last:killedRE=double",
                    "killerE=ultimate", "killerE=half", CGCLAS_VORGABE, "");
  std::vector<std::pair<int, int>> list, relist;
  for (int k = 0; C_Kriterien[k].typ != C_KRITERIUM_ENDE; k++) {
    list.push_back({C_Kriterien[k].typ, C_Kriterien[k].behandlung});
    // Each entry starts with no hits and with a predicate set.
    EXPECT_EQ(C_Kriterien[k].treffer, 0u);
    EXPECT_NE(C_Kriterien[k].praedikat, nullptr);
  }
  for (int k = 0; C_ReKriterien[k].typ != C_KRITERIUM_ENDE; k++)
    relist.push_back({C_ReKriterien[k].typ, C_ReKriterien[k].behandlung});
  EXPECT_EQ(list, (std::vector<std::pair<int, int>>{{C_KILLER_R, C_LAST}, {C_ECHILD, C_DOUBLE},
                                                     {C_KILLER_RE, C_HALF}}));
  EXPECT_EQ(relist, (std::vector<std::pair<int, int>>{{C_KILLER_E, C_HALF}}));
  EXPECT_EQ(C_Historie.initial, C_ULTIMATE);  // from the default text
  EXPECT_EQ(C_Historie.killedRE, C_DOUBLE);
  // the next run starts with empty lists
  C_InitAposteriori(CLAS_VORGABE, "", "", "", CGCLAS_VORGABE, "");
  EXPECT_EQ(C_Kriterien[0].typ, C_KRITERIUM_ENDE);
  EXPECT_EQ(C_ReKriterien[0].typ, C_KRITERIUM_ENDE);
}

// The wrappers: a running pair number in the second word, the history's treatment,
// otherwise that of the first criterion that holds, otherwise the heuristic's weight.
TEST(Klassifikation, Wrappers) {
  KlasAufsetzen();
  // addweight weighs g(a) = a as 3; the critical-goal text installs maxweight with DEF=2.
  C_InitAposteriori(CLAS_VORGABE, "heuristic=addweight:initial=half:killedRE=last:echild=double", "",
                    "", CGCLAS_VORGABE, "heuristic=maxweight:DEF=2");
  UTermT l = Term("g(a)"), r = Term("a");
  WId w = {0, 0, 0, 0};
  C_KPKlassifizieren(&w, l, r, 0, 0, C_INITIAL);
  // With initial=half the weight 3 becomes 1, and i is the first pair number.
  EXPECT_EQ(w.weight, 1);
  EXPECT_EQ(w.i, 1u);
  C_KPKlassifizieren(&w, l, r, 0, 0, C_KILLED_RE);
  // killedRE=last puts the pair at plus infinity, whatever its weight.
  EXPECT_EQ(w.weight, WID_PlusUnendlich);
  EXPECT_EQ(w.i, 2u);
  // no parents: EChild does not hold
  C_KPKlassifizieren(&w, l, r, 0, 0, C_KEINE_HISTORIE);
  // With no history the criteria are tried; EChild fails, so the heuristic's own weight 3 is
  // written and the hit count stays 0.
  EXPECT_EQ(w.weight, 3);
  EXPECT_EQ(w.i, 3u);
  EXPECT_EQ(C_Kriterien[0].treffer, 0u);
  C_KPReKlassifizieren(&w, l, r, 0, 0);
  EXPECT_EQ(w.weight, 3);
  // Reclassification uses the same heuristic and goes on with the shared count, so i is 4.
  EXPECT_EQ(w.i, 4u);
  C_KZKlassifizieren(&w, l, r, 0, 0);  // maxweight, weighed as the critical pair it is
  // The critical-goal text's DEF=2 leaves the result at 2, the critical-pair table's value.
  EXPECT_EQ(w.weight, 2);
  EXPECT_EQ(w.i, 5u);
  // a new run restarts the count
  C_InitAposteriori(CLAS_VORGABE, "heuristic=addweight", "", "", CGCLAS_VORGABE, "");
  C_KPKlassifizieren(&w, l, r, 0, 0, C_INITIAL);
  // initial=ultimate puts the pair at minus infinity, and i restarts at 1.
  EXPECT_EQ(w.weight, WID_MinusUnendlich);  // the default text says ultimate
  EXPECT_EQ(w.i, 1u);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST(Klassifikation, CriterionNames) {
  // The printed names are capitalised, unlike the option keys killerR, killerRE, killerE and
  // echild.
  EXPECT_STREQ(C_KriteriumName(C_KILLER_R), "KillerR");
  EXPECT_STREQ(C_KriteriumName(C_KILLER_RE), "KillerRE");
  EXPECT_STREQ(C_KriteriumName(C_KILLER_E), "KillerE");
  EXPECT_STREQ(C_KriteriumName(C_ECHILD), "EChild");
}

TEST(Klassifikation, ParamInfo) {
  // Options 0, 4 and -1 lie outside 1 to 3 and end through our_error with status 4.
  for (int option : {0, 4, -1}) {
    const KindErgebnis r = ImKindprozess([option] { C_ParamInfo(option, 0, "", ""); });
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(EndetMit(r.out, Fehlermeldung("only values 1-3 are allowed in C_ParamInfo"))) << r.out;
  }
  const char *const titles[] = {"Classification\n", "Re-Classification\n", "CG-Classification\n"};
  for (int option = 1; option <= 3; option++) {
    // With 1 as the second argument the output starts with the option's title and shows the
    // heuristic names of the help text.
    const KindErgebnis r = ImKindprozess([option] { C_ParamInfo(option, 1, "", ""); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(titles[option - 1], 0), 0u) << r.out;
    EXPECT_NE(r.out.find("heuristic=addweight|cpingoal|glam|goalincp|gtweight|mixweight|mixweight2|"
                         "maxweight|ordweight|\n          unif|fifo|golem|cppatch|cgpatch"),
              std::string::npos)
        << r.out;
  }
  // With 0 the settings are printed: heuristic and initial come from the default text, EChild and
  // cpgoal from the user text.
  const KindErgebnis r = ImKindprozess([] {
    KlasAufsetzen();
    C_ParamInfo(1, 0, CLAS_VORGABE, "echild=half:cpgoal=1.2.3");
    C_ParamInfo(3, 0, CGCLAS_VORGABE, "heuristic=fifo");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("\n* Critical Pairs\n  heuristic: mixweight\n  initial: ultimate\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("  EChild: half\n  cpgoal: 1.2.3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n* Critical Goals\n  heuristic: fifo\n"), std::string::npos) << r.out;
  // the texts are checked as in the set-up
  EXPECT_EQ(ImKindprozess([] {
              // Option 2 is reclassification, where a history item such as initial is refused, so
              // the run ends with status 4.
              C_ParamInfo(2, 0, "", "initial=normal");
            }).status,
            4);
}

}  // namespace
