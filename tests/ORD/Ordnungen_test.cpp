#include "ORD/Ordnungen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kindprozess.h"
#include "ORD/GrundTotal.h"
#include "ORD/KBO.h"
#include "ORD/LPO.h"
#include "ORD/Ordnungshilfen.h"

namespace {

const char *const KBO_SPEC = "  KBO\n  f = 1, k = 1, m = 1, g = 1, h = 1, a = 1, b = 1, c = 1\n"
                             "  f > k > m > g > h > a > b > c\n";
const char *const LPO_SPEC = "  LPO\n  f > k > m > g > h > a > b > c\n";

VergleichT Vergleich(const char *s, const char *t) {
  TermzelleT *a = Term(s), *b = Term(t);
  const VergleichT v = ORD_VergleicheTerme(a, b);
  TO_TermLoeschen(a);
  TO_TermLoeschen(b);
  return v;
}

int Groesser_(const char *s, const char *t) {
  TermzelleT *a = Term(s), *b = Term(t);
  const int v = ORD_TermGroesserRed(a, b);
  TO_TermLoeschen(a);
  TO_TermLoeschen(b);
  return v;
}

// What an "-ord" pair of texts installs over the specification's ordering.
TEST(Ordnungen, KindFromTheOrdTexts) {
  struct Fall {
    const char *spec;
    const char *defaultText, *givenText;
    int kind;
  } cases[] = {
      {KBO_SPEC, "", "", ordering_kbo},
      {LPO_SPEC, "", "", ordering_lpo},
      {"  LPO\n", nullptr, nullptr, ordering_lpo},
      {LPO_SPEC, "", "kbo", ordering_kbo},
      {KBO_SPEC, "", "lpo", ordering_lpo},
      // of kinds named in one text, the first in the list kbo, lpo, empty, col3, col4, cons
      {LPO_SPEC, "", "lpo:kbo", ordering_kbo},
      {KBO_SPEC, "", "empty:lpo", ordering_lpo},
      {LPO_SPEC, "", "kbo:prec=f.g:lpo:DEF=1", ordering_kbo},
      {LPO_SPEC, "", "empty:kbo", ordering_kbo},
      // only a bare item names a kind: name=value is the weight of a symbol of that name
      {LPO_SPEC, "", "kbo:empty=2", ordering_kbo},
      {KBO_SPEC, "", "lpo:prec=f.g:col3=3", ordering_lpo},
      {LPO_SPEC, "", "kbo:DEF=1:VAR=1:prec=f.g:cons=2:empty=1", ordering_kbo},
      {LPO_SPEC, "", "prec=f.g:kbo=2", ordering_lpo},
      {KBO_SPEC, "lpo=1", "", ordering_kbo},
      // a kind of the given text before one of the default
      {KBO_SPEC, "lpo", "empty", ordering_empty},
      {LPO_SPEC, "kbo", "", ordering_kbo},
      {LPO_SPEC, "", "empty", ordering_empty},
      // keys that name no kind leave the specification's
      {LPO_SPEC, "", "prec=f.g:lpoversion=3:unknown", ordering_lpo},
      {KBO_SPEC, "", "a=2:DEF=1", ordering_kbo},
      {LPO_SPEC, "", "kbox:kbo=", ordering_lpo},  // an empty value is still a value
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.spec) + " / " + (c.defaultText ? c.defaultText : "null") + " / " +
                 (c.givenText ? c.givenText : "null"));
    OrdAufsetzen(c.spec);
    EXPECT_EQ(ORD_InitAposteriori(c.defaultText, c.givenText), 1);
    EXPECT_EQ(PA_Ordering(), c.kind);
    EXPECT_EQ(ORD_OrdIstKBO, c.kind == ordering_kbo);
    EXPECT_EQ(ORD_OrdIstLPO, c.kind == ordering_lpo);
    EXPECT_EQ(ORD_OrdIstcLPO(), 0);
    switch (c.kind) {
      case ordering_kbo:
        EXPECT_EQ(ORD_Vergleichsfkt, &KB_KBOVergleich);
        EXPECT_EQ(ORD_RedTestfkt, &KB_KBOGroesser);
        break;
      case ordering_lpo:
        EXPECT_EQ(ORD_Vergleichsfkt, &S_LPO5);
        EXPECT_EQ(ORD_RedTestfkt, &S_LPOGroesser5);
        break;
      default: break;
    }
  }
}

TEST(Ordnungen, VersionNumbers) {
  OrdAufsetzen(LPO_SPEC);
  ORD_InitAposteriori("", "lpoversion=3:kboversion=7");
  EXPECT_EQ(lpoversion, 5);  // the path ordering is always version 5
  EXPECT_EQ(kboversion, 7);
  ORD_InitAposteriori("lpoversion=9", "kbo:kboversion=12");
  EXPECT_EQ(lpoversion, 9);  // not reset under KBO
  EXPECT_EQ(kboversion, 12);
}

// ORD_OrdnungTotal follows the precedence the ordering was installed over: a "prec="
// text comes after it.
TEST(Ordnungen, TotalityIsTakenBeforeThePrecedenceText) {
  struct Fall {
    const char *spec;
    const char *ord;
    int total;
    int precedenceTotal;
  } cases[] = {
      {KBO_SPEC, "", 1, 1},
      {LPO_SPEC, "lpo", 1, 1},
      {"  LPO\n  f > k\n", "lpo", 0, 0},
      {"  LPO\n  f > k\n", "lpo:prec=f.k.m.g.h.a.b.c", 0, 1},
      {LPO_SPEC, "lpo:prec=f.k", 1, 0},
      {LPO_SPEC, "empty", 0, 1},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.ord);
    OrdAufsetzen(c.spec);
    ORD_InitAposteriori("", c.ord);
    EXPECT_EQ(ORD_OrdnungTotal, c.total);
    EXPECT_EQ(PR_PraezedenzTotal, c.precedenceTotal);
  }
}

// Every run computes with its own "prec=" or, without one, with the specification's,
// whatever an earlier run of the same process installed: two runs one after the
// other compute as a forked pair does.
TEST(Ordnungen, EveryRunStartsFromTheSpecificationsPrecedence) {
  const char *const total = "lpo:prec=f.k.m.g.h.a.b.c";
  OrdAufsetzen("  LPO\n  f > k\n");
  struct Fall {
    const char *defaultText, *givenText;
    int precedenceTotal;
  } cases[] = {
      {"", total, 1}, {"", "lpo", 0}, {"", total, 1}, {"", "kbo", 0},
      {"", "", 0},
      {"prec=f.k.m.g.h.a.b.c", "lpo", 1},                     // the default's prec=
      {"prec=f.k.m.g.h.a.b.c", "lpo:prec=f.k", 0},            // the user's text first
      {"", "lpo:prec=f.k:prec=f.k.m.g.h.a.b.c", 0},           // the first prec= decides
      {"", "lpo:prec=f.k.m.g.h.a.b.c:prec=f.k", 1},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.defaultText) + " / " + c.givenText);
    // the check before the first run answers for the precedence the run will use
    EXPECT_EQ(ORD_PraezedenzTotal(c.defaultText, c.givenText), c.precedenceTotal);
    ORD_InitAposteriori(c.defaultText, c.givenText);
    EXPECT_EQ(PR_PraezedenzTotal, c.precedenceTotal);
    EXPECT_EQ(PR_Praezedenz(SymbolZuName("m"), SymbolZuName("g")),
              c.precedenceTotal ? Groesser : Unvergleichbar);
    EXPECT_EQ(PR_Praezedenz(SymbolZuName("f"), SymbolZuName("k")), Groesser);
  }
}

TEST(Ordnungen, PrecedenceText) {
  OrdAufsetzen(LPO_SPEC);
  ORD_InitAposteriori("", "lpo:prec=c.b.a");
  EXPECT_EQ(PR_Praezedenz(SymbolZuName("c"), SymbolZuName("a")), Groesser);
  EXPECT_EQ(Vergleich("c", "a"), Groesser);
  EXPECT_EQ(Vergleich("f(x1, x1)", "k(x1, x1)"), Unvergleichbar);
  // the user's text wins over the default
  ORD_InitAposteriori("prec=f.k", "lpo:prec=k.f");
  EXPECT_EQ(Vergleich("f(x1, x1)", "k(x1, x1)"), Kleiner);

  for (const char *bad : {"lpo:prec=f.nix", "lpo:prec=f.k..k.f", "kbo:prec=a.a"}) {
    SCOPED_TRACE(bad);
    const KindErgebnis r = ImKindprozess([&] {
      OrdAufsetzen(LPO_SPEC);
      ORD_InitAposteriori("", bad);
    });
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find("ERROR: Invalid Precedence \n"), std::string::npos) << r.out;
  }
}

// The weight keys of "-ord" reach the Knuth-Bendix ordering; a text without them
// leaves the specification's weights.
TEST(Ordnungen, WeightsFromTheOrdTexts) {
  OrdAufsetzen("  KBO\n  f = 1, k = 1, m = 1, g = 1, h = 1, a = 1, b = 5, c = 1\n"
               "  f > k > m > g > h > a > b > c\n");
  ORD_InitAposteriori("", "kbo");
  EXPECT_EQ(Vergleich("b", "f(a, a)"), Groesser);
  // weights that are all 1 count as no weights
  ORD_InitAposteriori("", "kbo:b=1");
  EXPECT_EQ(Vergleich("b", "f(a, a)"), Groesser);
  // any other weight makes a new table, DEF for the symbols not named
  ORD_InitAposteriori("", "kbo:a=3");
  EXPECT_EQ(Vergleich("b", "f(a, a)"), Kleiner);
  EXPECT_EQ(Vergleich("a", "g(b)"), Groesser);
  ORD_InitAposteriori("DEF=2", "kbo");
  EXPECT_EQ(Sg_KBO_Tafel[SymbolZuName("f")], 2);
}

TEST(Ordnungen, Empty) {
  OrdInstallieren("empty");
  for (const char *s : {"x1", "a", "f(x1, g(a))", "m(a, b, c)"}) {
    EXPECT_EQ(Vergleich(s, s), Gleich) << s;
    for (const char *t : {"x1", "x2", "a", "b", "f(x1, g(a))", "g(a)", "m(a, b, c)"}) {
      EXPECT_EQ(Groesser_(s, t), 0) << s << " " << t;
      if (std::string(s) != t) {
        EXPECT_EQ(Vergleich(s, t), Unvergleichbar) << s << " " << t;
      }
    }
  }
}

// ---- the ground-total bracket ----

TEST(Ordnungen, GroundTotalBracketReadsVariablesAsConstants) {
  // the ground-total form reads variables as constants
  OrdInstallieren("lpo");
  ORD_aufZwangsGrundUmstellen();
  EXPECT_EQ(Vergleich("a", "b"), Groesser);
  EXPECT_EQ(Vergleich("x1", "x2"), Groesser);
  ORD_vonZwangsGrundZurueckstellen();
  EXPECT_EQ(Vergleich("x1", "x2"), Unvergleichbar);
}

// The combinator orderings need the apply operator; a specification without
// combinator definitions has none and ends the run.
TEST(Ordnungen, CombinatorOrderingsNeedAnApplyOperator) {
  for (const char *ord : {"col3", "col4"}) {
    SCOPED_TRACE(ord);
    const KindErgebnis r = ImKindprozess([&] { OrdInstallieren(ord); });
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find("no apply operator for combinatory logic option"), std::string::npos)
        << r.out;
    // the check before a fork finds it too, for the kind the user's text names
    const KindErgebnis w = ImKindprozess([&] {
      OrdAufsetzen(LPO_SPEC);
      ORD_WertePruefen("lpo", (std::string("prec=f.g:") + ord).c_str());
    });
    EXPECT_EQ(w.status, 4);
    EXPECT_NE(w.out.find("no apply operator for combinatory logic option"), std::string::npos)
        << w.out;
  }
  const KindErgebnis ok = ImKindprozess([&] {
    OrdAufsetzen(LPO_SPEC);
    ORD_WertePruefen("col3", "lpo:col4=1");
  });
  EXPECT_EQ(ok.status, 0) << ok.out;
}

// col4 orders only eq > true > false, and only with existential goals.
TEST(Ordnungen, Col4) {
  OrdAufsetzen(LPO_SPEC, true);
  ORD_InitAposteriori("", "lpo");
  ORD_OrdnungUmstellen(ordering_col4);
  EXPECT_EQ(PA_Ordering(), ordering_col4);
  EXPECT_EQ(ORD_OrdIstKBO + ORD_OrdIstLPO + ORD_OrdnungTotal, 0);
  struct Fall {
    const char *s, *t;
    VergleichT v;
  } cases[] = {
      {"eq(a, b)", "true", Groesser},   {"true", "eq(a, b)", Kleiner},  {"eq(x1, x2)", "false", Groesser},
      {"true", "false", Groesser},      {"false", "true", Kleiner},     {"false", "eq(a, a)", Kleiner},
      {"eq(a, b)", "eq(b, a)", Unvergleichbar}, {"eq(a, b)", "eq(a, b)", Gleich},
      {"f(a, b)", "true", Unvergleichbar},      {"true", "a", Unvergleichbar},
      {"g(x1)", "x1", Unvergleichbar},          {"true", "true", Gleich},
  };
  for (const Fall &c : cases) {
    EXPECT_EQ(Vergleich(c.s, c.t), c.v) << c.s << " " << c.t;
    EXPECT_EQ(Groesser_(c.s, c.t), c.v == Groesser) << c.s << " " << c.t;
  }
  // without existential goals nothing but identity
  OrdAufsetzen(LPO_SPEC);
  ORD_InitAposteriori("", "lpo");
  ORD_OrdnungUmstellen(ordering_col4);
  EXPECT_EQ(Vergleich("g(x1)", "x1"), Unvergleichbar);
  EXPECT_EQ(Vergleich("f(a, b)", "a"), Unvergleichbar);
  EXPECT_EQ(Vergleich("f(a, b)", "f(a, b)"), Gleich);
  EXPECT_EQ(Groesser_("f(a, b)", "a"), 0);
}

// col3 without the combinator apparatus: constants above ground terms.
TEST(Ordnungen, Col3WithoutTheApparatus) {
  OrdAufsetzen(LPO_SPEC, true);
  ORD_InitAposteriori("", "lpo");
  ORD_OrdnungUmstellen(ordering_col3);
  EXPECT_EQ(PA_Ordering(), ordering_col3);
  struct Fall {
    const char *s, *t;
    VergleichT v;
  } cases[] = {
      {"a", "f(b, g(c))", Groesser},  // not well-founded: a above a term containing it
      {"a", "g(a)", Groesser},        {"g(a)", "a", Kleiner},
      {"a", "g(x1)", Unvergleichbar}, {"a", "b", Groesser},
      {"b", "a", Groesser},  // both ways; the comparison tries s first
      {"#1", "f(a, a)", Groesser},    {"x1", "a", Unvergleichbar},
      {"f(a, b)", "g(a)", Unvergleichbar},
      // the symbols of existential goals are no such constants
      {"true", "a", Kleiner},         {"false", "b", Kleiner},
      {"a", "a", Gleich},
  };
  for (const Fall &c : cases) EXPECT_EQ(Vergleich(c.s, c.t), c.v) << c.s << " " << c.t;
  EXPECT_EQ(Groesser_("b", "a"), 1);
  EXPECT_EQ(Groesser_("true", "a"), 0);
  EXPECT_EQ(Groesser_("g(a)", "a"), 0);
}

TEST(Ordnungen, SwitchingDuringARun) {
  OrdAufsetzen(LPO_SPEC);
  ORD_InitAposteriori("", "empty");
  EXPECT_EQ(Vergleich("g(a)", "a"), Unvergleichbar);
  ORD_OrdnungUmstellen(ordering_kbo);
  EXPECT_EQ(PA_Ordering(), ordering_kbo);
  EXPECT_EQ(ORD_OrdIstKBO, 1);
  EXPECT_EQ(ORD_OrdnungTotal, 1);
  EXPECT_EQ(Vergleich("g(a)", "a"), Groesser);
  ORD_OrdnungUmstellen(ordering_lpo);
  EXPECT_EQ(ORD_OrdIstKBO, 0);
  EXPECT_EQ(ORD_OrdIstLPO, 1);
  EXPECT_EQ(lpoversion, 5);
  EXPECT_EQ(Vergleich("g(f(a, a))", "f(a, a)"), Groesser);
  ORD_OrdnungUmstellen(ordering_empty);
  EXPECT_EQ(ORD_OrdIstLPO + ORD_OrdIstKBO + ORD_OrdnungTotal, 0);
  EXPECT_EQ(Groesser_("g(a)", "a"), 0);

  for (int bad : {6, -1, 42}) {
    const KindErgebnis r = ImKindprozess([&] { ORD_OrdnungUmstellen(bad); });
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find("ERROR: Invalid Ordering in ORD_OrdnungUmstellen \n"), std::string::npos) << r.out;
  }
  const KindErgebnis r = ImKindprozess([] {
    OrdAufsetzen(LPO_SPEC);
    PA_Paras.Ordering = 6;
    ORD_InitAposteriori("", "prec=f.k");
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("ERROR: Unknown Ordering \n"), std::string::npos) << r.out;
}

TEST(Ordnungen, GroundTotalBracket) {
  for (const char *ord : {"kbo", "lpo"}) {
    SCOPED_TRACE(ord);
    OrdInstallieren(ord);
    const ORD_VergleichsfktT comparison = ORD_Vergleichsfkt;
    const ORD_TestfktT test = ORD_RedTestfkt;
    ORD_aufZwangsGrundUmstellen();
    if (std::string(ord) == "kbo") {
      EXPECT_EQ(ORD_Vergleichsfkt, &ZGO_KBOVergleich);
      EXPECT_EQ(ORD_RedTestfkt, &ZGO_KBOGroesser);
    } else {
      EXPECT_EQ(ORD_Vergleichsfkt, &ZGO_LPO);
      EXPECT_EQ(ORD_RedTestfkt, &ZGO_LPOGroesser);
    }
    ORD_vonZwangsGrundZurueckstellen();
    EXPECT_EQ(ORD_Vergleichsfkt, comparison);
    EXPECT_EQ(ORD_RedTestfkt, test);
    EXPECT_EQ(Vergleich("g(a)", "a"), Groesser);
  }
  struct Fehler {
    const char *name;
    void (*body)();
    const char *text;
  } cases[] = {
      {"opened twice",
       [] {
         OrdInstallieren("kbo");
         ORD_aufZwangsGrundUmstellen();
         ORD_aufZwangsGrundUmstellen();
       },
       "inconsitent call to ORD_aufZwangsGrundUmstellen"},
      {"closed without opening", [] { OrdInstallieren("kbo"); ORD_vonZwangsGrundZurueckstellen(); },
       "inconsitent call to ORD_vonZwangsGrundZurueckstellen"},
      {"closed twice",
       [] {
         OrdInstallieren("lpo");
         ORD_aufZwangsGrundUmstellen();
         ORD_vonZwangsGrundZurueckstellen();
         ORD_vonZwangsGrundZurueckstellen();
       },
       "inconsitent call to ORD_vonZwangsGrundZurueckstellen"},
      {"under empty", [] { OrdInstallieren("empty"); ORD_aufZwangsGrundUmstellen(); },
       "ORD_aufZwangsGrundUmstellen with unkown ordering"},
      {"after a switch to col3",
       [] {
         OrdInstallieren("kbo");
         ORD_OrdnungUmstellen(ordering_col3);
         ORD_aufZwangsGrundUmstellen();
       },
       "ORD_aufZwangsGrundUmstellen with unkown ordering"},
  };
  for (const Fehler &c : cases) {
    SCOPED_TRACE(c.name);
    const KindErgebnis r = ImKindprozess(c.body);
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find(std::string("ERROR: ") + c.text + " \n"), std::string::npos) << r.out;
  }
}

TEST(Ordnungen, Ordtracing) {
  OrdInstallieren("lpo");
  TermzelleT *s = Term("g(a)"), *t = Term("a");
  ORD_VergleicheTerme(s, t);
  EXPECT_EQ(ordtracing, 1);
  ORD_TermGroesserRed(s, t);
  EXPECT_EQ(ordtracing, 0);
  ORD_VergleicheTerme(s, t);
  ORD_TermGroesserUnif(s, t);
  EXPECT_EQ(ordtracing, 0);
  EXPECT_EQ(ORD_TermGroesserUnif(s, t), 1);
  EXPECT_EQ(ORD_TermGroesserUnif(t, s), 0);
  TO_TermLoeschen(s);
  TO_TermLoeschen(t);
}

TEST(Ordnungen, ParamInfoPrintsNothing) {
  OrdInstallieren("kbo");
  const KindErgebnis r = ImKindprozess([] { ORD_ParamInfo(); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

}  // namespace
