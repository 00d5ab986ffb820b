// The independent checker must accept a sound protocol and reject every kind of flaw;
// otherwise the end-to-end checks that rely on it prove nothing.
#include "BeweisPruefer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::string kSpec = std::string(KORV_E2E_DIR) + "/specs/pruefer.spec";

std::string Rec(const std::string &id, const std::string &role, const std::string &eq,
                const std::string &tail) {
  return "cnf('" + id + "'," + role + ",\n    ( " + eq + " ),\n    " + tail + ").\n";
}

std::string Axiom(const std::string &b, const std::string &eq) {
  return Rec("0." + b + ".0.0", "axiom", eq, "file('pruefer.spec')") +
         Rec("0." + b + ".1.0", "plain", eq,
             "inference(weigh,[status(thm)],['0." + b + ".0.0']),\n    [weight('<0,0,0,1>')]") +
         Rec("0." + b + ".2.0", "plain", eq,
             "inference(orient,[status(thm)],['0." + b + ".1.0',theory(equality)]),\n    [u,rule_" +
                 b + "]");
}

std::string Reduction(const std::string &id, const std::string &eq, const std::string &prev,
                      const std::string &by, const std::string &pos, const std::string &letter) {
  return Rec(id, "plain", eq,
             "inference(reduction,[status(thm)],['" + prev + "','" + by +
                 "',theory(equality)]),\n    [pos('" + pos + "','" + letter + "')]");
}

std::string Goal() {
  return Rec("1.0.0.0", "conjecture", "f(e,f(e,a)) = a", "file('pruefer.spec',conjecture_1)");
}

std::string Closed(const std::string &id, const std::string &prev) {
  return "cnf('" + id + "',plain,\n    ( $true ),\n    inference(trivial,[status(thm)],['" + prev +
         "',theory(equality)]),\n    [conjecture_1]).\n";
}

std::string SoundProof() {
  return Axiom("1", "f(e,X1) = X1") + Goal() +
         Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.1.2.0", "L", "L") +
         Reduction("1.0.0.2", "a = a", "1.0.0.1", "0.1.2.0", "L", "L") +
         Closed("1.0.0.3", "1.0.0.2");
}

TEST(BeweisPruefer, AcceptsASoundProofAmidOtherOutput) {
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, "noise\n" + SoundProof() + "more noise\n", true), "");
}

TEST(BeweisPruefer, AcceptsACriticalPairAndAnInnerReduction) {
  const std::string p =
      Axiom("1", "f(e,X1) = X1") + Axiom("2", "f(f(X1,X2),X3) = f(X1,f(X2,X3))") +
      Rec("0.3.0.0", "plain", "f(X1,X2) = f(e,f(X1,X2))",
          "inference(cp,[status(thm)],['0.2.2.0','0.1.2.0',theory(equality)]),\n    "
          "[pos('L.1','L')]") +
      Reduction("0.3.0.1", "f(X1,X2) = f(X1,X2)", "0.3.0.0", "0.1.2.0", "R", "L");
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, p, false), "");
}

// Each row breaks a sound protocol in one way.
TEST(BeweisPruefer, RejectsEveryFlaw) {
  const struct {
    const char *what;
    std::string protocol;
  } rows[] = {
      {"wrong reduction result",
       Axiom("1", "f(e,X1) = X1") + Goal() +
           Reduction("1.0.0.1", "f(e,e) = a", "1.0.0.0", "0.1.2.0", "L", "L")},
      {"reduction at a position where the rule does not match",
       Axiom("1", "f(e,X1) = X1") + Goal() +
           Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.1.2.0", "L.2", "L")},
      {"reduction changing the other side too",
       Axiom("1", "f(e,X1) = X1") + Goal() +
           Reduction("1.0.0.1", "f(e,a) = e", "1.0.0.0", "0.1.2.0", "L", "L")},
      {"citing a record that comes later",
       Goal() + Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.1.2.0", "L", "L") +
           Axiom("1", "f(e,X1) = X1")},
      {"an axiom the specification does not have", Axiom("1", "f(X1,e) = X1")},
      {"a conjecture the specification does not have",
       Rec("1.0.0.0", "conjecture", "f(e,a) = a", "file('pruefer.spec',conjecture_1)")},
      {"closing a goal whose sides differ",
       Axiom("1", "f(e,X1) = X1") + Goal() +
           Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.1.2.0", "L", "L") +
           Closed("1.0.0.2", "1.0.0.1")},
      {"a conjecture never closed", Axiom("1", "f(e,X1) = X1") + Goal()},
      {"a wrong critical pair",
       Axiom("1", "f(e,X1) = X1") + Axiom("2", "f(f(X1,X2),X3) = f(X1,f(X2,X3))") +
           Rec("0.3.0.0", "plain", "f(X1,X2) = f(e,f(X2,X1))",
               "inference(cp,[status(thm)],['0.2.2.0','0.1.2.0',theory(equality)]),\n    "
               "[pos('L.1','L')]")},
      {"no record at all", "Goal proved\n"},
  };
  for (const auto &row : rows)
    EXPECT_NE(pruefer::ProtokollPruefen(kSpec, row.protocol, true), "") << row.what;
}

// f(s, u) = f(s, v) gives u = v only for a symbol the run was told to cancel, and only
// for the one argument pair in which the sides differ.
TEST(BeweisPruefer, CancellationOnlyForCancellativeSymbolsAndTheOneDifferingPair) {
  // An instance of f(e,X1) = X1 whose sides differ in the second argument only.
  const std::string basis = Axiom("1", "f(e,X1) = X1") +
                            Rec("0.2.0.0", "plain", "f(e,f(e,X1)) = f(e,X1)",
                                "inference(instr,[status(thm)],['0.1.2.0'])");
  ASSERT_EQ(pruefer::ProtokollPruefen(kSpec, basis, false), "");
  const std::set<std::string> f{"f"};
  const struct {
    const char *what;
    std::string child;
    std::set<std::string> cancellative;
    bool sound;
  } rows[] = {
      {"the differing pair", "f(e,X1) = X1", f, true},
      {"the differing pair, sides swapped", "X1 = f(e,X1)", f, true},
      {"the differing pair, among other cancellative symbols", "f(e,X2) = X2", {"i", "f"}, true},
      {"the equal pair", "e = e", f, false},
      {"not an argument pair", "f(e,X1) = e", f, false},
      {"a symbol not declared cancellative", "f(e,X1) = X1", {"i"}, false},
      {"no symbol declared", "f(e,X1) = X1", {}, false},
  };
  for (const auto &row : rows) {
    const std::string p = basis + Rec("0.2.0.1", "plain", row.child,
                                      "inference(cancellation,[status(thm)],['0.2.0.0'])");
    EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, p, false, row.cancellative) == "", row.sound)
        << row.what;
  }
  // Both arguments differ: nothing may be cancelled.
  const std::string zwei =
      Axiom("1", "f(e,X1) = X1") + Axiom("2", "f(f(X1,X2),X3) = f(X1,f(X2,X3))") +
      Rec("0.3.0.0", "plain", "f(X1,X2) = f(e,f(X1,X2))",
          "inference(cp,[status(thm)],['0.2.2.0','0.1.2.0',theory(equality)]),\n    "
          "[pos('L.1','L')]");
  ASSERT_EQ(pruefer::ProtokollPruefen(kSpec, zwei, false), "");
  for (const char *child : {"X1 = e", "X2 = f(X1,X2)"})
    EXPECT_NE(pruefer::ProtokollPruefen(
                  kSpec,
                  zwei + Rec("0.3.0.1", "plain", child,
                             "inference(cancellation,[status(thm)],['0.3.0.0'])"),
                  false, f),
              "")
        << child;
}

TEST(BeweisPruefer, CompletedSystems) {
  const std::string group =
      "Completed system: Set of rules\n"
      "No.    1     f(e,x1) -> x1\n"
      "No.    2     f(f(x1,x2),x3) -> f(x1,f(x2,x3))\n"
      "No.    3     f(i(x1),x1) -> e\n"
      "No.    4     f(i(x1),f(x1,x2)) -> x2\n"
      "No.    5     i(e) -> e\n"
      "No.    6     i(i(x1)) -> x1\n"
      "No.    7     f(x1,e) -> x1\n"
      "No.    8     f(x1,i(x1)) -> e\n"
      "No.    9     f(x1,f(i(x1),x2)) -> x2\n"
      "No.   10     i(f(x1,x2)) -> f(i(x2),i(x1))\n\n\n";
  EXPECT_EQ(pruefer::EndsystemPruefen(kSpec, group), "");
  const std::string axiomsOnly =
      "Completed system: Set of rules\n"
      "No.    1     f(e,x1) -> x1\n"
      "No.    2     f(f(x1,x2),x3) -> f(x1,f(x2,x3))\n"
      "No.    3     f(i(x1),x1) -> e\n\n\n";
  EXPECT_NE(pruefer::EndsystemPruefen(kSpec, axiomsOnly), "") << "critical pairs do not join";
  const std::string missingAxiom =
      "Completed system: Set of rules\n"
      "No.    1     f(e,x1) -> x1\n\n\n";
  EXPECT_NE(pruefer::EndsystemPruefen(kSpec, missingAxiom), "") << "an axiom does not join";
}

// Lemmata of an AC symbol cite the symbol's laws and hold modulo them.
TEST(BeweisPruefer, LemmataFollowModuloTheLawsTheyCite) {
  const std::string spec = std::string(KORV_E2E_DIR) + "/specs/halbverband.spec";
  const std::string laws = Axiom("1", "p(p(X1,X2),X3) = p(X1,p(X2,X3))") +
                           Axiom("2", "p(X1,X2) = p(X2,X1)") + Axiom("3", "p(X1,X1) = X1");
  auto lemma = [](const std::string &eq, const std::string &cites) {
    return Rec("0.4.2.0", "plain", eq,
               "inference(lemma,[status(thm)],[" + cites + "theory(equality)]),\n    [equation_1]");
  };
  const std::string ac = "'0.1.2.0','0.2.2.0',", aci = "'0.1.2.0','0.2.2.0','0.3.2.0',";
  const struct {
    const char *what;
    std::string eq, cites;
    bool sound;
  } rows[] = {
      {"left commutativity", "p(X1,p(X2,X3)) = p(X2,p(X1,X3))", ac, true},
      {"a permutation of six", "p(X1,p(X2,p(X3,p(X4,p(X5,X6))))) = p(X6,p(X2,p(X3,p(X4,p(X5,X1)))))",
       ac, true},
      {"an idempotency lemma with I cited", "p(X1,p(X2,p(X3,X1))) = p(X1,p(X2,X3))", aci, true},
      {"an idempotency lemma without I", "p(X1,p(X2,p(X3,X1))) = p(X1,p(X2,X3))", ac, false},
      {"a variable lost", "p(X1,p(X2,X3)) = p(X1,X2)", aci, false},
      {"only associativity cited", "p(X1,p(X2,X3)) = p(X2,p(X1,X3))", "'0.1.2.0',", false},
      {"only commutativity cited", "p(X1,p(X2,X3)) = p(X2,p(X1,X3))", "'0.2.2.0',", false},
      {"no law cited", "p(X1,X2) = p(X2,X1)", "", false},
  };
  for (const auto &row : rows) {
    const std::string verdict = pruefer::ProtokollPruefen(spec, laws + lemma(row.eq, row.cites), false);
    EXPECT_EQ(verdict.empty(), row.sound) << row.what << ": " << verdict;
  }
}

}  // namespace

// The records of the staged kernel mode: the definition of a fresh constant, a goal the
// prover set itself, and that goal generalised over its fresh constant once closed. A
// goal's records are never facts.
TEST(BeweisPruefer, DefinitionsInternalGoalsAndGeneralisation) {
  auto closedGoal = [](const std::string &id, const std::string &prev, int goal) {
    return "cnf('" + id + "',plain,\n    ( $true ),\n    inference(trivial,[status(thm)],['" +
           prev + "',theory(equality)]),\n    [conjecture_" + std::to_string(goal) + "]).\n";
  };
  auto conjecture = [](const std::string &id, const std::string &eq, int goal) {
    return Rec(id, "conjecture", eq, "file('pruefer.spec',conjecture_" + std::to_string(goal) + ")");
  };
  auto definition = [](const std::string &id, const std::string &eq) {
    return Rec(id, "definition", eq, "introduced(definition)");
  };
  auto generalisation = [](const std::string &id, const std::string &eq, const std::string &of) {
    return Rec(id, "plain", eq, "inference(generalisation,[status(thm)],['" + of + "'])");
  };
  const std::string internal = conjecture("2.0.0.0", "f(e,c) = c", 2) +
                               Reduction("2.0.0.1", "c = c", "2.0.0.0", "0.1.2.0", "L", "L");
  const std::string useIt = Goal() + Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.4.0.0", "L", "L") +
                            Reduction("1.0.0.2", "a = a", "1.0.0.1", "0.4.0.0", "L", "L") +
                            Closed("1.0.0.3", "1.0.0.2");
  const std::string sound = Axiom("1", "f(e,X1) = X1") + definition("0.3.0.0", "k = f(e,e)") +
                            internal + closedGoal("2.0.0.2", "2.0.0.1", 2) +
                            generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt;
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, sound, true), "");

  const struct {
    const char *what;
    std::string protocol;
  } rows[] = {
      {"generalising a goal that is not closed",
       Axiom("1", "f(e,X1) = X1") + internal +
           generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt},
      {"generalising a constant of the specification",
       Axiom("1", "f(e,X1) = X1") + conjecture("2.0.0.0", "f(e,a) = a", 2) +
           Reduction("2.0.0.1", "a = a", "2.0.0.0", "0.1.2.0", "L", "L") +
           closedGoal("2.0.0.2", "2.0.0.1", 2) +
           generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt},
      {"generalising a constant a definition mentions",
       Axiom("1", "f(e,X1) = X1") + definition("0.3.0.0", "k = c") + internal +
           closedGoal("2.0.0.2", "2.0.0.1", 2) +
           generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt},
      {"defining a constant of the specification",
       Axiom("1", "f(e,X1) = X1") + definition("0.3.0.0", "a = f(e,e)")},
      {"defining a constant by itself",
       Axiom("1", "f(e,X1) = X1") + definition("0.3.0.0", "k = f(k,e)")},
      {"a goal's record used as a rewrite rule",
       conjecture("2.0.0.0", "f(e,X1) = X1", 2) + Goal() +
           Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "2.0.0.0", "L", "L") +
           Reduction("1.0.0.2", "a = a", "1.0.0.1", "2.0.0.0", "L", "L") +
           Closed("1.0.0.3", "1.0.0.2")},
      {"closing a goal with another goal's records",
       Axiom("1", "f(e,X1) = X1") + internal + closedGoal("2.0.0.2", "2.0.0.1", 1)},
      {"only a goal of the prover's own closed",
       Axiom("1", "f(e,X1) = X1") + internal + closedGoal("2.0.0.2", "2.0.0.1", 2)},
  };
  for (const auto &row : rows)
    EXPECT_NE(pruefer::ProtokollPruefen(kSpec, row.protocol, true), "") << row.what;
}
