// The independent checker must accept a sound protocol and reject every kind of flaw;
// otherwise the end-to-end checks that rely on it prove nothing.
#include "BeweisPruefer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../Temporaer.h"

// The sanitizer settings string that LaeufeVorbereiten exports as ASAN_OPTIONS; it is only
// declared here, so its text comes from another translation unit of the test program.
extern const char SANITIZER_OPTIONEN[];

namespace {

// The fixture specification for most tests, found under the compile-time directory KORV_E2E_DIR.
// The tests below treat f(e,X1) = X1 as one of its equations and f(e,f(e,a)) = a as its first
// conclusion.
const std::string kSpec = std::string(KORV_E2E_DIR) + "/specs/pruefer.spec";

// Builds the text of one cnf record: cnf('id',role,( eq ), tail). The tail holds the source
// (file(...), inference(...) or introduced(...)) and any annotation list. For example,
// Rec("x","axiom","a = a","file('s')") gives "cnf('x',axiom,\n    ( a = a ),\n    file('s')).\n".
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

// A reduction record: eq must be what rewriting record prev with the cited rule `by` yields. pos
// and letter only fill the pos(...) annotation, which the checker reads to find where and how the
// rule was applied.
std::string Reduction(const std::string &id, const std::string &eq, const std::string &prev,
                      const std::string &by, const std::string &pos, const std::string &letter) {
  return Rec(id, "plain", eq,
             "inference(reduction,[status(thm)],['" + prev + "','" + by +
                 "',theory(equality)]),\n    [pos('" + pos + "','" + letter + "')]");
}

std::string Goal() {
  return Rec("1.0.0.0", "conjecture", "f(e,f(e,a)) = a", "file('pruefer.spec',conjecture_1)");
}

// A $true record derived by trivial from prev and annotated conjecture_1. It closes the goal only
// if prev's two sides are identical, as the "closing a goal whose sides differ" row shows.
std::string Closed(const std::string &id, const std::string &prev) {
  return "cnf('" + id + "',plain,\n    ( $true ),\n    inference(trivial,[status(thm)],['" + prev +
         "',theory(equality)]),\n    [conjecture_1]).\n";
}

// The baseline proof that the flaw rows break. Traced: the goal f(e,f(e,a)) = a is rewritten by
// f(e,X1) -> X1 with X1 = f(e,a), giving f(e,a) = a; rewriting again with X1 = a gives a = a,
// which trivial closes.
std::string SoundProof() {
  return Axiom("1", "f(e,X1) = X1") + Goal() +
         Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.1.2.0", "L", "L") +
         Reduction("1.0.0.2", "a = a", "1.0.0.1", "0.1.2.0", "L", "L") +
         Closed("1.0.0.3", "1.0.0.2");
}

// Lines that are not cnf records are skipped, so the records can sit inside a prover's ordinary
// output.
TEST(BeweisPruefer, AcceptsASoundProofAmidOtherOutput) {
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, "noise\n" + SoundProof() + "more noise\n", true), "");
}

TEST(BeweisPruefer, AcceptsACriticalPairAndAnInnerReduction) {
  // The critical pair overlaps f(e,X1) -> X1 into the inner f(X1,X2) of associativity's left side,
  // binding X1 to e. Its two reducts are f(X2,X3) and f(e,f(X2,X3)), stated with renamed
  // variables. The following reduction rewrites the right side back to f(X1,X2).
  const std::string p =
      Axiom("1", "f(e,X1) = X1") + Axiom("2", "f(f(X1,X2),X3) = f(X1,f(X2,X3))") +
      Rec("0.3.0.0", "plain", "f(X1,X2) = f(e,f(X1,X2))",
          "inference(cp,[status(thm)],['0.2.2.0','0.1.2.0',theory(equality)]),\n    "
          "[pos('L.1','L')]") +
      Reduction("0.3.0.1", "f(X1,X2) = f(X1,X2)", "0.3.0.0", "0.1.2.0", "R", "L");
  // requireGoals is false because this protocol has no conjecture to close.
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, p, false), "");
}

// Each row breaks a sound protocol in one way.
TEST(BeweisPruefer, RejectsEveryFlaw) {
  // One hand-broken protocol per row; `what` is printed when a row is wrongly accepted.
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
  // Only the fact that some fault is reported is checked, not which fault, so the message text may
  // change without breaking this test.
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
  // The basis must pass on its own, so that any rejection in the rows comes from the one
  // cancellation record added to it. Its second record instantiates X1 := f(e,X1) in rule 1; the
  // two sides then share the first argument e and differ only in the second (f(e,X1) against X1).
  ASSERT_EQ(pruefer::ProtokollPruefen(kSpec, basis, false), "");
  // The set overload of ProtokollPruefen trusts these symbols to be cancellative in every
  // argument.
  const std::set<std::string> f{"f"};
  const struct {
    const char *what;
    std::string child;
    std::set<std::string> cancellative;
    // Whether the cancellation record should be accepted.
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
    // Acceptance must match `sound` both ways: a sound row that is rejected fails the test, and so
    // does a flawed row that is accepted.
    EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, p, false, row.cancellative) == "", row.sound)
        << row.what;
  }
  // Both arguments differ: nothing may be cancelled.
  const std::string zwei =
      Axiom("1", "f(e,X1) = X1") + Axiom("2", "f(f(X1,X2),X3) = f(X1,f(X2,X3))") +
      Rec("0.3.0.0", "plain", "f(X1,X2) = f(e,f(X1,X2))",
          "inference(cp,[status(thm)],['0.2.2.0','0.1.2.0',theory(equality)]),\n    "
          "[pos('L.1','L')]");
  // Here f(X1,X2) = f(e,f(X1,X2)) differs in both arguments (X1 against e, X2 against f(X1,X2)).
  // So even with f trusted, neither pair may be cancelled on its own.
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

// The completed system is parsed from the "Completed system: Set of rules" header and the "No. n
// lhs -> rhs" lines that follow; variables are written x1, x2, and so on. The first system is the
// standard convergent completion of the group axioms in f, i and e.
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
  // The three axioms as rules: they are not confluent, since for example the pair traced above
  // leaves f(X1,X2) and f(e,f(X1,X2)) unjoined.
  const std::string axiomsOnly =
      "Completed system: Set of rules\n"
      "No.    1     f(e,x1) -> x1\n"
      "No.    2     f(f(x1,x2),x3) -> f(x1,f(x2,x3))\n"
      "No.    3     f(i(x1),x1) -> e\n\n\n";
  EXPECT_NE(pruefer::EndsystemPruefen(kSpec, axiomsOnly), "") << "critical pairs do not join";
  // With rule 1 alone, associativity's two sides are both normal forms and differ, so a
  // specification equation fails to join.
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
  // ac cites associativity and commutativity; aci adds idempotency.
  const std::string ac = "'0.1.2.0','0.2.2.0',", aci = "'0.1.2.0','0.2.2.0','0.3.2.0',";
  // In the rows, "a permutation of six" swaps X1 and X6, so both sides hold the same multiset of
  // arguments under p. The idempotency lemma has X1 twice on the left and once on the right, so it
  // holds only modulo idempotency. "A variable lost" drops X3 and holds under no set of these
  // laws.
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
    // The verdict is printed with the row, so an unexpected rejection shows its reason.
    const std::string verdict = pruefer::ProtokollPruefen(spec, laws + lemma(row.eq, row.cites), false);
    EXPECT_EQ(verdict.empty(), row.sound) << row.what << ": " << verdict;
  }
}

// ---- cancellativity the checker establishes itself ----

const std::string kProjektion = std::string(KORV_E2E_DIR) + "/specs/kuerzung-projektion.spec";

// The lemma runs of the prover get the sanitizer settings of every other run.
void LaeufeVorbereiten() { setenv("ASAN_OPTIONS", SANITIZER_OPTIONEN, 1); }
// A specification of an action act, used to check that act cancels in its second argument
// (position 1) but not in its first.
const std::string kWirkung = std::string(KORV_E2E_DIR) + "/specs/kuerzung-wirkung.spec";

// Reads a whole file as bytes; if the file cannot be opened, nothing is copied and the result is
// an empty string.
std::string Datei(const std::string &pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// True only if the file opened and the text was written and flushed without setting failbit or
// badbit.
bool Schreiben(const std::string &pfad, const std::string &text) {
  std::ofstream out(pfad, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

// The checker asks about exactly the symbol, its arity and the argument that differs,
// and refuses every cancellation when nobody is asked.
TEST(BeweisPruefer, CancellationAsksForTheSymbolAndTheDifferingArgument) {
  // A cancellation of f in its second argument, built on the same instance as in the earlier test.
  const std::string p = Axiom("1", "f(e,X1) = X1") +
                        Rec("0.2.0.0", "plain", "f(e,f(e,X1)) = f(e,X1)",
                            "inference(instr,[status(thm)],['0.1.2.0'])") +
                        Rec("0.2.0.1", "plain", "f(e,X1) = X1",
                            "inference(cancellation,[status(thm)],['0.2.0.0'])");
  // Each oracle call is logged here as (symbol, arity, position).
  std::vector<std::tuple<std::string, size_t, size_t>> asked;
  // Makes an oracle with a fixed answer that logs every call. asked is captured by reference, so
  // the log survives the ProtokollPruefen call; the oracle must not outlive this test.
  auto answer = [&](bool yes) {
    return [&asked, yes](const std::string &f, size_t arity, size_t position) {
      asked.emplace_back(f, arity, position);
      return yes;
    };
  };
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, p, false, answer(true)), "");
  // Exactly one query: f, arity 2, position 1, where position 1 is the zero-based second argument.
  // The refusal message below counts from 1 and says "argument 2".
  const std::vector<std::tuple<std::string, size_t, size_t>> once{{"f", 2, 1}};
  EXPECT_EQ(asked, once);
  asked.clear();
  const std::string refused = pruefer::ProtokollPruefen(kSpec, p, false, answer(false));
  EXPECT_NE(refused.find("cancelling f in argument 2 is not established"), std::string::npos)
      << refused;
  // A refusing oracle is also asked only once, so the checker does not retry or ask about other
  // arguments.
  EXPECT_EQ(asked, once);
  // With the default null oracle, every cancellation is refused.
  EXPECT_NE(pruefer::ProtokollPruefen(kSpec, p, false), "");
  // No cancellation record: nobody is asked.
  asked.clear();
  // A proof with no cancellation record must never consult the oracle, even one that would refuse.
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, SoundProof(), true, answer(false)), "");
  EXPECT_TRUE(asked.empty());
}

// A two-sorted specification. Its line "act, tca : G, M -> M" declares two symbols at once, with a
// comma in the argument list and a trailing comment. The lemma must keep that line verbatim and
// still read the argument sorts from it.
const char kSortenSpec[] =
    "% two sorts\n"
    "NAME   zwei\n"
    "MODE COMPLETION\n"
    "SORTS G M\n"
    "SIGNATURE\n"
    "  mul : G G -> G\n"
    "  act, tca : G, M -> M   % two at once\n"
    "  e : -> G\n"
    "ORDERING\n"
    "  KBO\n"
    "  mul = 1,\n"
    "  act = 2, tca = 1,\n"
    "  e = 1\n"
    "  mul > e\n"
    "  act > tca\n"
    "VARIABLES\n"
    "  X : G\n"
    "  U : M\n"
    "EQUATIONS\n"
    "  act(e,U) = U\n"
    "CONCLUSION\n"
    "  mul(e,e) = e\n";

// The lemma: fresh constants of the argument sorts, the hypothesis among the equations,
// a = b the only goal, and the ordering extended so that it stays total.
TEST(KuerzungsLemma, DeclaresFreshConstantsOfTheArgumentSortsAndExtendsTheOrdering) {
  std::string lemma;
  // For tca in position 0, the argument sorts are G and M. Traced below: the kept argument
  // (1-based number 2, sort M) becomes kz_c2, and the cancelled one becomes kz_a and kz_b of sort
  // G. MODE becomes PROOF, and the KBO weights are gathered onto one line with weight 1 for each
  // new constant. The chain act > tca gains the new constants at its end, the hypothesis follows
  // the existing equations, and kz_a = kz_b replaces the conclusion.
  ASSERT_EQ(pruefer::KuerzungsLemma(kSortenSpec, "tca", 2, 0, &lemma), "");
  EXPECT_EQ(lemma,
            "% two sorts\n"
            "NAME   zwei\n"
            "MODE PROOF\n"
            "SORTS G M\n"
            "SIGNATURE\n"
            "  mul : G G -> G\n"
            "  act, tca : G, M -> M   % two at once\n"
            "  e : -> G\n"
            "  kz_c2 : -> M\n"
            "  kz_a : -> G\n"
            "  kz_b : -> G\n"
            "ORDERING\n"
            "  KBO\n"
            "  mul = 1, act = 2, tca = 1, e = 1, kz_c2 = 1, kz_a = 1, kz_b = 1\n"
            "  mul > e\n"
            "  act > tca > kz_c2 > kz_a > kz_b\n"
            "VARIABLES\n"
            "  X : G\n"
            "  U : M\n"
            "EQUATIONS\n"
            "  act(e,U) = U\n"
            "  tca(kz_a,kz_c2) = tca(kz_b,kz_c2)\n"
            "CONCLUSION\n"
            "  kz_a = kz_b\n");
  // For act in position 1, the other argument is number 1 of sort G, so the constants become kz_c1
  // : G and kz_a, kz_b : M.
  ASSERT_EQ(pruefer::KuerzungsLemma(kSortenSpec, "act", 2, 1, &lemma), "");
  EXPECT_NE(lemma.find("  kz_c1 : -> G\n  kz_a : -> M\n  kz_b : -> M\nORDERING\n"),
            std::string::npos)
      << lemma;
  EXPECT_NE(lemma.find("  act(kz_c1,kz_a) = act(kz_c1,kz_b)\nCONCLUSION\n  kz_a = kz_b\n"),
            std::string::npos)
      << lemma;
}

TEST(KuerzungsLemma, OrderingFormsAndNamesTakenAlready) {
  // The signature already declares KZ_a, which differs from kz_a only in case; in every row below
  // the fresh names therefore become kz1_a and kz1_b.
  const std::string kopf = "NAME n\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f : ANY -> ANY\n"
                           "  KZ_a : -> ANY\nORDERING\n";
  // The existing conclusion f(KZ_a) = KZ_a is replaced by the lemma's goal.
  const std::string rest = "VARIABLES\n  x : ANY\nEQUATIONS\nCONCLUSION\n  f(KZ_a) = KZ_a\n";
  // Each row gives one spelling of the ORDERING section and the normalised section expected back.
  // A lowercase kind is written as LPO, and a "KBO:" on the keyword's line is moved to its own
  // line. Comments and empty lines are dropped, and a negative weight is kept as written. Without
  // a chain, no chain line is added.
  const struct {
    const char *what, *ordering, *expected;
  } rows[] = {
      {"LPO without chains", "  LPO\n", "ORDERING\n  LPO\n"},
      {"LPO with a chain", "  lpo\n  f > KZ_a\n", "ORDERING\n  LPO\n  f > KZ_a > kz1_a > kz1_b\n"},
      {"the kind on the keyword's line, with a colon", "KBO:\n  f = 1, KZ_a = 1\n  f > KZ_a\n",
       "ORDERING\n  KBO\n  f = 1, KZ_a = 1, kz1_a = 1, kz1_b = 1\n  f > KZ_a > kz1_a > kz1_b\n"},
      {"comments and empty lines", "  KBO % kind\n\n  f = 1, % more\n\n  KZ_a = -3\n  f > KZ_a\n",
       "ORDERING\n  KBO\n  f = 1, KZ_a = -3, kz1_a = 1, kz1_b = 1\n  f > KZ_a > kz1_a > kz1_b\n"},
  };
  for (const auto &row : rows) {
    std::string lemma;
    // f is unary, so there are no kz_c constants, only the two fresh ones.
    ASSERT_EQ(pruefer::KuerzungsLemma(kopf + row.ordering + rest, "f", 1, 0, &lemma), "") << row.what;
    // The expected section must be followed directly by VARIABLES, so nothing extra may be left
    // between them.
    EXPECT_NE(lemma.find(row.expected + std::string("VARIABLES\n")), std::string::npos)
        << row.what << "\n" << lemma;
    EXPECT_NE(lemma.find("  kz1_a : -> ANY\n  kz1_b : -> ANY\n"), std::string::npos) << lemma;
    EXPECT_NE(lemma.find("  f(kz1_a) = f(kz1_b)\nCONCLUSION\n  kz1_a = kz1_b\n"), std::string::npos)
        << lemma;
  }
}

// Whatever it cannot read or does not fit is refused, never guessed.
TEST(KuerzungsLemma, FailsClosed) {
  // The unaltered fixture specification; each row changes one piece of it.
  const std::string gut = Datei(kSpec);
  // Replaces the first occurrence of alt. If alt is absent, the test fails and the text comes back
  // unchanged, so a stale row cannot pass quietly.
  auto ersetzt = [&](const std::string &alt, const std::string &neu) {
    std::string t = gut;
    const size_t at = t.find(alt);
    if (at == std::string::npos) ADD_FAILURE() << "not in the specification: " << alt;
    return at == std::string::npos ? t : t.replace(at, alt.size(), neu);
  };
  // In the rows, "a constant" asks about position 0 of e, which has no arguments. "A weight list
  // that never ends" leaves a trailing comma and removes the chain that would have followed.
  // "Sections out of order" drops the VARIABLES section.
  const struct {
    const char *what;
    std::string text, symbol;
    size_t arity, position;
  } rows[] = {
      {"an undeclared symbol", gut, "g", 2, 0},
      {"another arity", gut, "f", 1, 0},
      {"no such argument", gut, "f", 2, 2},
      {"a constant", gut, "e", 0, 0},
      {"no ordering section", ersetzt("ORDERING\n  KBO\n  f = 1, i = 1, e = 1, a = 1\n  i > f > a > e\n", ""),
       "f", 2, 0},
      {"a weight that is no number", ersetzt("a = 1", "a = one"), "f", 2, 0},
      {"a chain of one symbol", ersetzt("i > f > a > e", "i"), "f", 2, 0},
      {"KBO without weights", ersetzt("  f = 1, i = 1, e = 1, a = 1\n", ""), "f", 2, 0},
      {"a weight list that never ends", ersetzt("a = 1\n  i > f > a > e", "a = 1,"), "f", 2, 0},
      {"a database", ersetzt("MODE PROOF", "MODE DATABASE"), "f", 2, 0},
      {"sections out of order", ersetzt("VARIABLES\n  X, Y, Z : ANY\nEQUATIONS\n", "EQUATIONS\n"),
       "f", 2, 0},
  };
  std::string lemma;
  // The unaltered text must give a lemma, so each refusal below is caused by that row's one
  // change.
  ASSERT_EQ(pruefer::KuerzungsLemma(gut, "f", 2, 0, &lemma), "");
  for (const auto &row : rows) {
    // A sentinel value: a refusal must leave *lemma exactly as it was.
    lemma = "untouched";
    EXPECT_NE(pruefer::KuerzungsLemma(row.text, row.symbol, row.arity, row.position, &lemma), "")
        << row.what;
    EXPECT_EQ(lemma, "untouched") << row.what;
  }
}

// The real binary decides, per argument: a group cancels on both sides, a projection
// only in the argument it keeps, a semilattice nowhere, an action only in its point.
TEST(KuerzbarkeitBelegen, ThePerArgumentVerdictsOfTheRealProver) {
  // The prover runs started below inherit ASAN_OPTIONS from this process.
  LaeufeVorbereiten();
  const std::string gruppe = std::string(KORV_QUELLDIR) + "/examples/gruppe.spec";
  const std::string halbverband = std::string(KORV_E2E_DIR) + "/specs/halbverband.spec";
  const struct {
    std::string spec, symbol;
    size_t arity, position;
    bool established;
  } rows[] = {
      {gruppe, "f", 2, 0, true},       {gruppe, "f", 2, 1, true},
      {gruppe, "i", 1, 0, true},       {kProjektion, "f", 2, 0, true},
      {kProjektion, "f", 2, 1, false}, {halbverband, "p", 2, 0, false},
      {kWirkung, "act", 2, 1, true},   {kWirkung, "act", 2, 0, false},
      {gruppe, "f", 1, 0, false},
  };
  // Each verdict comes from real runs of the prover with a one-second limit per mode. The row f
  // with arity 1 in the group specification is refused because the signature gives f two
  // arguments.
  for (const auto &row : rows) {
    const std::string why =
        pruefer::KuerzbarkeitBelegen(KORV_BINARY, row.spec, row.symbol, row.arity, row.position, 1);
    EXPECT_EQ(why.empty(), row.established) << row.spec << " " << row.symbol << " " << row.position
                                            << ": " << why;
  }
  // A specification that cannot be read is refused.
  EXPECT_NE(pruefer::KuerzbarkeitBelegen(KORV_BINARY, "/nonexistent.spec", "f", 2, 0, 1), "");
}

// A hand-written proof that cancels f where f does not cancel is refused once the
// checker asks the prover instead of trusting the caller.
TEST(KuerzbarkeitBelegen, AProofCancellingWhereTheSymbolDoesNotCancelIsRefused) {
  LaeufeVorbereiten();
  // Under the projection axiom f(X1,X2) = X1, the instance f(b,c) = b has its right side b
  // rewritten backwards to f(b,a), with X2 chosen as a. Cancelling the second argument then claims
  // c = a, which does not follow, because f ignores that argument.
  const std::string p =
      Rec("0.1.0.0", "axiom", "f(X1,X2) = X1", "file('kuerzung-projektion.spec')") +
      Rec("0.2.0.0", "plain", "f(b,c) = b", "inference(instr,[status(thm)],['0.1.0.0'])") +
      Reduction("0.2.0.1", "f(b,c) = f(b,a)", "0.2.0.0", "0.1.0.0", "R", "R") +
      Rec("0.2.0.2", "plain", "c = a", "inference(cancellation,[status(thm)],['0.2.0.1'])");
  // With f trusted, every other record checks, so the refusal below is due to the oracle alone.
  EXPECT_EQ(pruefer::ProtokollPruefen(kProjektion, p, false, std::set<std::string>{"f"}), "")
      << "trusted, it would pass";
  // This oracle asks the real prover; for f in position 1 of the projection specification, it
  // answers no.
  const std::string verdict = pruefer::ProtokollPruefen(
      kProjektion, p, false, [](const std::string &f, size_t arity, size_t position) {
        return pruefer::KuerzbarkeitBelegen(KORV_BINARY, kProjektion, f, arity, position, 1).empty();
      });
  EXPECT_NE(verdict.find("cancelling f in argument 2 is not established"), std::string::npos)
      << verdict;
}

// Stand-ins for the binary show what a lemma run must deliver: a proof that passes the
// checker with no cancellation allowed, and a clean exit. Each stand-in records its
// arguments.
TEST(KuerzbarkeitBelegen, OnlyACleanRunWithACheckedProofWithoutCancellationCounts) {
  LaeufeVorbereiten();
  TempOrdner dir("korv_kuerzung");
  // The test cannot go on without a directory path for its scripts and log.
  ASSERT_FALSE(dir.pfad.empty());
  const std::string log = dir.pfad + "/aufrufe";
  // The lemma that f cancels in its first argument, as KuerzungsLemma writes it.
  std::string lemma;
  // This is the lemma for cancelling f in its first argument of the projection specification, with
  // constants kz_a, kz_b and kz_c2. It is written to disk so that the hand-made protocols can be
  // checked against it.
  ASSERT_EQ(pruefer::KuerzungsLemma(Datei(kProjektion), "f", 2, 0, &lemma), "");
  const std::string lemmaPfad = dir.pfad + "/lemma.spec";
  ASSERT_TRUE(Schreiben(lemmaPfad, lemma));
  // Proves a = b by cancelling the hypothesis: circular.
  const std::string zirkel =
      Rec("0.1.0.0", "axiom", "f(kz_a,kz_c2) = f(kz_b,kz_c2)", "file('lemma.spec')") +
      Rec("0.1.0.1", "plain", "kz_a = kz_b", "inference(cancellation,[status(thm)],['0.1.0.0'])") +
      Rec("1.0.0.0", "conjecture", "kz_a = kz_b", "file('lemma.spec',conjecture_1)") +
      Reduction("1.0.0.1", "kz_b = kz_b", "1.0.0.0", "0.1.0.1", "L", "L") +
      Closed("1.0.0.2", "1.0.0.1");
  // Trusting f, the circular protocol passes; so when it is refused below, that happens only
  // because a lemma run allows no cancellation.
  ASSERT_EQ(pruefer::ProtokollPruefen(lemmaPfad, zirkel, true, std::set<std::string>{"f"}), "")
      << "sound but for the cancellation";
  // Every record but the last follows: the "$true" closes X1 = X1, not the goal.
  const std::string fremd =
      Rec("0.1.0.0", "axiom", "f(X1,X2) = X1", "file('lemma.spec')") +
      Reduction("0.1.0.1", "X1 = X1", "0.1.0.0", "0.1.0.0", "L", "L") +
      Rec("1.0.0.0", "conjecture", "kz_a = kz_b", "file('lemma.spec',conjecture_1)") +
      Closed("1.0.0.1", "0.1.0.1");
  ASSERT_NE(pruefer::ProtokollPruefen(lemmaPfad, fremd, true), "") << "a closure of another record";
  const std::string proved = "\nKorvantheim states: Goal proved.\n";
  const std::string echt = KORV_BINARY;
  const struct {
    const char *what, *skript;
    std::string ausgabe;
    bool established;
  } rows[] = {
      {"the real prover", "exec '%s' \"$@\"", "", true},
      {"the real prover, but a failed exit", "'%s' \"$@\"; exit 3", "", false},
      {"a proof that cancels", "cat \"$0.out\"", zirkel + proved, false},
      {"a claim without a proof", "cat \"$0.out\"", proved, false},
      {"a claim with the hypothesis only", "cat \"$0.out\"",
       zirkel.substr(0, zirkel.find("cnf('0.1.0.1'")) + proved, false},
      {"a goal closed by an unrelated s = s", "cat \"$0.out\"", fremd + proved, false},
      {"a proof that does not claim", "cat \"$0.out\"", zirkel, false},
  };
  // Gives each row its own script file name.
  int k = 0;
  for (const auto &row : rows) {
    const std::string binary = dir.pfad + "/prover" + std::to_string(k++);
    char body[512];
    // The formatted body must fit into 512 bytes, including the binary's path.
    std::snprintf(body, sizeof body, row.skript, echt.c_str());
    // The script first logs its arguments, then runs the row's body.
    ASSERT_TRUE(Schreiben(binary, "#!/bin/sh\necho \"$@\" >> '" + log + "'\n" + body + "\n"));
    ASSERT_TRUE(Schreiben(binary + ".out", row.ausgabe));
    ASSERT_EQ(chmod(binary.c_str(), 0755), 0);
    // The log is removed before each row, so only that row's calls are counted.
    std::remove(log.c_str());
    // Three seconds per mode, for f in position 0 of the projection specification; the real prover
    // establishes this (see the earlier rows).
    const std::string why = pruefer::KuerzbarkeitBelegen(binary, kProjektion, "f", 2, 0, 3);
    EXPECT_EQ(why.empty(), row.established) << row.what << ": " << why;
    // First without the built-in strategies, then with them; each under the time limit,
    // on a lemma file that is gone afterwards.
    std::istringstream aufrufe(Datei(log));
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(aufrufe, z);) zeilen.push_back(z);
    // One call means the first mode ("-auto off") already succeeded. Two calls mean the default
    // mode was tried after the first one failed.
    ASSERT_EQ(zeilen.size(), row.established ? 1u : 2u) << row.what;
    // The lemma file's path is the last word of the first call.
    const std::string datei = zeilen[0].substr(zeilen[0].rfind(' ') + 1);
    // Traced for a three-second limit: the first call is "-auto off -tl 3 <lemma>", and the second
    // call is "-tl 3 <lemma>" with the same file.
    EXPECT_EQ(zeilen[0], "-auto off -tl 3 " + datei) << row.what;
    if (zeilen.size() > 1) {
      EXPECT_EQ(zeilen[1], "-tl 3 " + datei) << row.what;
    }
    // Both the lemma file and the directory holding it must be gone once KuerzbarkeitBelegen
    // returns.
    EXPECT_NE(access(datei.c_str(), F_OK), 0) << datei;
    EXPECT_NE(access(datei.substr(0, datei.rfind('/')).c_str(), F_OK), 0) << datei;
  }
}

}  // namespace

// The records of the staged kernel mode: the definition of a fresh constant, a goal the
// prover set itself, and that goal generalised over its fresh constant once closed. A
// goal's records are never facts.
TEST(BeweisPruefer, DefinitionsInternalGoalsAndGeneralisation) {
  // Closes a goal that the prover set itself; it is annotated lemma_N, not conjecture_N.
  auto closedGoal = [](const std::string &id, const std::string &prev, int goal) {
    return "cnf('" + id + "',plain,\n    ( $true ),\n    inference(trivial,[status(thm)],['" +
           prev + "',theory(equality)]),\n    [lemma_" + std::to_string(goal) + "]).\n";
  };
  // A goal set by the prover, with role lemma and introduced(lemma) as its source.
  auto introduced = [](const std::string &id, const std::string &eq) {
    return Rec(id, "lemma", eq, "introduced(lemma)");
  };
  // The definition of a fresh constant, with role definition.
  auto definition = [](const std::string &id, const std::string &eq) {
    return Rec(id, "definition", eq, "introduced(definition)");
  };
  // States that the equation follows from the closed goal `of` with its fresh constant turned into
  // a variable.
  auto generalisation = [](const std::string &id, const std::string &eq, const std::string &of) {
    return Rec(id, "plain", eq, "inference(generalisation,[status(thm)],['" + of + "'])");
  };
  // Goal 2, f(e,c) = c, is rewritten to c = c by rule 1. The rows below treat c as fresh and a as
  // a constant of the specification.
  const std::string internal = introduced("2.0.0.0", "f(e,c) = c") +
                               Reduction("2.0.0.1", "c = c", "2.0.0.0", "0.1.2.0", "L", "L");
  const std::string useIt = Goal() + Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "0.4.0.0", "L", "L") +
                            Reduction("1.0.0.2", "a = a", "1.0.0.1", "0.4.0.0", "L", "L") +
                            Closed("1.0.0.3", "1.0.0.2");
  // The definition k = f(e,e) does not mention c, so goal 2 may be generalised over c once it is
  // closed.
  const std::string sound = Axiom("1", "f(e,X1) = X1") + definition("0.3.0.0", "k = f(e,e)") +
                            internal + closedGoal("2.0.0.2", "2.0.0.1", 2) +
                            generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt;
  EXPECT_EQ(pruefer::ProtokollPruefen(kSpec, sound, true), "");

  // In the rows, each break removes one condition of the sound run: the goal is closed, the
  // constant is fresh and not in any definition, a definition is fresh and not circular, a goal's
  // records are used only inside that goal, and a goal is named correctly. The last row has no
  // file goal closed at all.
  const struct {
    const char *what;
    std::string protocol;
  } rows[] = {
      {"generalising a goal that is not closed",
       Axiom("1", "f(e,X1) = X1") + internal +
           generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt},
      {"generalising a constant of the specification",
       Axiom("1", "f(e,X1) = X1") + introduced("2.0.0.0", "f(e,a) = a") +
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
       introduced("2.0.0.0", "f(e,X1) = X1") + Goal() +
           Reduction("1.0.0.1", "f(e,a) = a", "1.0.0.0", "2.0.0.0", "L", "L") +
           Reduction("1.0.0.2", "a = a", "1.0.0.1", "2.0.0.0", "L", "L") +
           Closed("1.0.0.3", "1.0.0.2")},
      {"closing a goal with another goal's records",
       Axiom("1", "f(e,X1) = X1") + internal + Closed("1.0.0.2", "2.0.0.1")},
      {"closing a goal under another goal's name",
       Axiom("1", "f(e,X1) = X1") + internal + Closed("2.0.0.2", "2.0.0.1") + useIt},
      {"a goal the prover set itself named as the file's",
       Axiom("1", "f(e,X1) = X1") + definition("0.3.0.0", "k = f(e,e)") +
           Rec("2.0.0.0", "conjecture", "f(e,c) = c", "file('pruefer.spec',conjecture_2)") +
           Reduction("2.0.0.1", "c = c", "2.0.0.0", "0.1.2.0", "L", "L") +
           "cnf('2.0.0.2',plain,\n    ( $true ),\n    inference(trivial,[status(thm)],['2.0.0.1',"
           "theory(equality)]),\n    [conjecture_2]).\n" +
           generalisation("0.4.0.0", "f(e,X1) = X1", "2.0.0.0") + useIt},
      {"only a goal of the prover's own closed",
       Axiom("1", "f(e,X1) = X1") + internal + closedGoal("2.0.0.2", "2.0.0.1", 2)},
  };
  // requireGoals is true, so the file's conjecture_1 must also be closed for a row to pass.
  for (const auto &row : rows)
    EXPECT_NE(pruefer::ProtokollPruefen(kSpec, row.protocol, true), "") << row.what;
}

namespace {

// conjecture_N must be the N-th conclusion of the file as written. The normalisation
// sorts these two, so a record named after the sorted order names the other goal.
TEST(BeweisPruefer, ConjectureNIsTheNthConclusionOfTheFile) {
  // A specification with two conclusions: f(b,i(b)) = e first and f(a,i(a)) = e second, in the
  // order the file is written.
  const std::string spec = std::string(KORV_E2E_DIR) + "/specs/gruppe-zwei-ziele.spec";
  // A conjecture record numbered n whose name is conjecture_n.
  auto goal = [](int n, const std::string &eq) {
    return Rec(std::to_string(n) + ".0.0.0", "conjecture", eq,
               "file('gruppe-zwei-ziele.spec',conjecture_" + std::to_string(n) + ")");
  };
  // In the rows, the sides may be written either way round, but the place n must match the file's
  // order. Places 0 and 3 do not exist. A record's number and its conjecture name must agree, and
  // "true = false" is never accepted as a conclusion.
  const struct {
    const char *what;
    std::string protocol;
    bool accepted;
  } rows[] = {
      {"the first conclusion", goal(1, "f(b,i(b)) = e"), true},
      {"the first conclusion the other way round", goal(1, "e = f(b,i(b))"), true},
      {"the second conclusion", goal(2, "f(a,i(a)) = e"), true},
      {"both", goal(2, "f(a,i(a)) = e") + goal(1, "f(b,i(b)) = e"), true},
      {"conjecture_1 holding the second conclusion", goal(1, "f(a,i(a)) = e"), false},
      {"conjecture_2 holding the first conclusion", goal(2, "f(b,i(b)) = e"), false},
      {"a place the file does not have", goal(3, "f(a,i(a)) = e"), false},
      {"place 0", goal(0, "f(a,i(a)) = e"), false},
      {"a ground conclusion stated as true = false", goal(1, "true = false"), false},
      {"goal 1 named conjecture_2",
       Rec("1.0.0.0", "conjecture", "f(a,i(a)) = e", "file('gruppe-zwei-ziele.spec',conjecture_2)") +
           goal(1, "f(b,i(b)) = e"),
       false},
  };
  // On a mismatch, the checker runs again so that its message can be printed with the row.
  for (const auto &row : rows)
    EXPECT_EQ(pruefer::ProtokollPruefen(spec, row.protocol, false) == "", row.accepted)
        << row.what << ": " << pruefer::ProtokollPruefen(spec, row.protocol, false);
}

}  // namespace
