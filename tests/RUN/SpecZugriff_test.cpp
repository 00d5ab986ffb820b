/*
 * Checks the readers of a parsed specification. SpecParsen stores the text in global state, and
 * get_sig, the sig_, sort_, ord_ and eq_ accessors and term_equal read it back. So every test
 * parses first, and the accessors see only the last parse. In gruppe, symbols count from 1 in
 * declaration order (f 1, i 2, j 3, e 4) and sorts from 1 in SORTS order. Variables count down
 * from -1, first for the declarations and then for each equation, and SpecVarCounter holds the
 * lowest number given out.
 */
#include "RUN/SpecZugriff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RUN/SpecHilfen.h"

namespace {

// Puts the f and e weights on two lines split by a blank line after a comma, gives two precedence
// chains and declares variables of two sorts.
const char *const gruppe =
    "NAME gruppe\n"
    "MODE PROOF\n"
    "SORTS ANY ELEM\n"
    "SIGNATURE\n"
    "  f : ANY ANY -> ANY\n"
    "  i, j : ANY -> ANY\n"
    "  e : -> ELEM\n"
    "ORDERING\n"
    "  LPO\n"
    "  f = 3,\n"
    "\n"
    "  e = 1\n"
    "  f > i > e\n"
    "  j > e\n"
    "VARIABLES\n"
    "  x, y : ANY\n"
    "  z : ELEM\n"
    "EQUATIONS\n"
    "  f(x, y) = f(y, x)\n"
    "  f(x, i(x)) = e\n"
    "CONCLUSION\n"
    "  f(e, j(z)) = z\n";

// Walks the signature from get_sig until sig_rest answers 0 and maps each symbol to its declared
// name.
std::vector<std::string> Namen() {
  std::vector<std::string> names;
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h))
    names.push_back(map_func(sig_first(h))->name);
  return names;
}

TEST(SpecZugriff, SignatureSortsAndOrdering) {
  ASSERT_EQ(SpecParsen(gruppe), 0);
  EXPECT_STREQ(get_name(), "gruppe");
  // MODE PROOF reads back as 3.
  EXPECT_EQ(get_mode(), 3);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"f", "i", "j", "e"}));
  // Indexed by symbol: f 2, i 1, j 1, e 0. Slots 0 and 5 lie outside the four symbols and answer
  // 0.
  const int16_t arities[] = {0, 2, 1, 1, 0, 0};
  for (int64_t s = 0; s <= 5; s++) EXPECT_EQ(sig_arity(s), arities[s]) << s;
  // e is the last symbol, so its rest is the end marker 0, and the end marker's own rest stays 0.
  EXPECT_EQ(sig_rest(4), 0);
  EXPECT_EQ(sig_rest(0), 0);
  EXPECT_EQ(sig_first(2), 2);

  // "i, j : ANY -> ANY": one declaration, one chain
  EXPECT_EQ(sig_arg_sorts(2), sig_arg_sorts(3));
  // ANY is sort 1 and ELEM sort 2, so i's single argument sort is 1.
  ASSERT_NE(sig_arg_sorts(2), nullptr);
  EXPECT_EQ(sort_first(sig_arg_sorts(2)), 1);
  EXPECT_EQ(sort_rest(sig_arg_sorts(2)), nullptr);
  EXPECT_EQ(sig_result_sort(2), 1);
  // The constant e has no argument list, and its result sort is ELEM (2).
  EXPECT_EQ(sig_arg_sorts(4), nullptr);
  EXPECT_EQ(sig_result_sort(4), 2);
  // f's second argument sort is ANY.
  EXPECT_EQ(sort_first(sort_rest(sig_arg_sorts(1))), 1);

  std::vector<int> sorts;
  for (SpecListT *s = get_sorts(); s; s = sort_rest(s)) sorts.push_back(sort_first(s));
  EXPECT_EQ(sorts, (std::vector<int>{1, 2}));
  // An empty list answers sort 0 and rest nullptr, so walks can stop without a null check.
  EXPECT_EQ(sort_first(nullptr), 0);
  EXPECT_EQ(sort_rest(nullptr), nullptr);
  // Each sort remembers the first variable declared with it.
  EXPECT_STREQ(SpecSorts[1].firstvar, "x");
  EXPECT_STREQ(SpecSorts[2].firstvar, "z");

  // Weights over two lines after a ",", then two chains, each from the greatest.
  EXPECT_EQ(ord_name(get_ordering()), 1);
  // f = 3 and e = 1 come from the weight lines, and i, which has none, answers 0.
  EXPECT_EQ(ord_func_weight(1), 3);
  EXPECT_EQ(ord_func_weight(2), 0);
  EXPECT_EQ(ord_func_weight(4), 1);
  std::vector<std::vector<int64_t>> chains;
  for (SpecListT *c = ord_chain_list(get_ordering()); c; c = ord_rest(c)) {
    chains.emplace_back();
    for (SpecListT *e = ord_first(c); e; e = ord_chain_rest(e))
      chains.back().push_back(ord_chain_first(e));
  }
  // "f > i > e" becomes 1 2 4 and "j > e" becomes 3 4.
  EXPECT_EQ(chains, (std::vector<std::vector<int64_t>>{{1, 2, 4}, {3, 4}}));
}

TEST(SpecZugriff, EmptySignatureAndSections) {
  ASSERT_EQ(SpecParsen("NAME leer\nMODE COMPLETION\nSORTS S\nSIGNATURE\nORDERING\nLPO\n"
                       "VARIABLES\nEQUATIONS\nCONCLUSION\n"),
            0);
  EXPECT_EQ(get_sig(), 0);
  EXPECT_EQ(sig_first(1), 0);
  EXPECT_EQ(sig_rest(1), 0);
  EXPECT_EQ(sig_arity(1), 0);
  // LPO reads back as ordering 1, while KBO reads back as 0 further down.
  EXPECT_EQ(ord_name(get_ordering()), 1);
  EXPECT_EQ(ord_chain_list(get_ordering()), nullptr);
  EXPECT_EQ(get_equations(), nullptr);
  EXPECT_EQ(get_conclusions(), nullptr);
  // A KBO section may be empty too.
  ASSERT_EQ(SpecParsen("NAME leer\nMODE COMPLETION\nSORTS S\nSIGNATURE\n  c : -> S\nORDERING\nKBO\n"
                       "VARIABLES\nEQUATIONS\n  c = c\nCONCLUSION\n"),
            0);
  EXPECT_EQ(ord_name(get_ordering()), 0);
  // c has no weight line, so its weight is 0.
  EXPECT_EQ(ord_func_weight(1), 0);
}

TEST(SpecZugriff, EquationsInFileOrderWithVariablesOfTheirOwn) {
  ASSERT_EQ(SpecParsen(gruppe), 0);
  SpecListT *e1 = get_equations();
  ASSERT_NE(e1, nullptr);
  SpecListT *e2 = eq_rest(e1);
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(eq_rest(e2), nullptr);
  // Declared: x -1, y -2, z -3; then each pair renames its own from -4 on.
  const SpecTermT *l1 = eq_first_lhs(e1), *r1 = eq_first_rhs(e1);
  EXPECT_EQ(l1->symbol, 1);
  // In the first equation x becomes -4 and y becomes -5, below the three declared numbers.
  EXPECT_EQ(l1->arg[0]->symbol, -4);
  EXPECT_EQ(l1->arg[1]->symbol, -5);
  // The right side f(y, x) reuses the same numbers swapped.
  EXPECT_EQ(r1->arg[0]->symbol, -5);
  EXPECT_EQ(r1->arg[1]->symbol, -4);
  EXPECT_STREQ(l1->arg[0]->varname, "x");
  EXPECT_EQ(l1->arg[0]->sort, 1);
  // A variable term keeps its declared sort, ANY = 1, and arity 0.
  EXPECT_EQ(l1->arg[0]->arity, 0);
  const SpecTermT *l2 = eq_first_lhs(e2);
  // The second equation renames x again, to -6, and both of its occurrences get that number.
  EXPECT_EQ(l2->arg[0]->symbol, -6);
  EXPECT_EQ(l2->arg[1]->arg[0]->symbol, -6);
  EXPECT_EQ(eq_first_rhs(e2)->symbol, 4);
  const SpecTermT *goal = eq_first_rhs(get_conclusions());
  // z in the conclusion is renamed next, to -7, with sort ELEM.
  EXPECT_EQ(goal->symbol, -7);
  EXPECT_EQ(goal->sort, 2);
  EXPECT_EQ(SpecVarCounter, -7);
}

TEST(SpecZugriff, BlankSeparatedVariablesAndShadowing) {
  const char *text =
      "NAME n\nMODE COMPLETION\nSORTS S\nSIGNATURE\n  g : S -> S\n  a : -> S\nORDERING\nKBO\n"
      "  g = 1, a = 1\nVARIABLES\n  x y : S\n  a : S\nEQUATIONS\n  g(y) = a\nCONCLUSION\n";
  ASSERT_EQ(SpecParsen(text), 0);
  // "x y : S" declares y alone; the variable a is hidden by the constant a.
  SpecListT *line = SpecVarLines;
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->name, "y");
  // a on the right side resolves to the constant, symbol 2.
  EXPECT_EQ(eq_first_rhs(get_equations())->symbol, 2);
  EXPECT_LT(eq_first_lhs(get_equations())->arg[0]->symbol, 0);
  std::string withX = text;
  withX.replace(withX.find("g(y)"), 4, "g(x)");
  // x was never declared, so parsing the changed text in a child process must fail with status 1
  // and this message.
  const KindErgebnis r = SpecParsenImKind(withX);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("****  Unknown variable.\n"), std::string::npos) << r.out;
}

TEST(SpecZugriff, TermEquality) {
  ASSERT_EQ(
      SpecParsen("NAME t\nMODE COMPLETION\nSORTS S\nSIGNATURE\n  f : S S -> S\n  g : S -> S\n"
                 "  a, b : -> S\nORDERING\nLPO\nVARIABLES\n  x, y : S\nEQUATIONS\n"
                 "  f(x, g(a)) = f(x, g(a))\n  f(x, g(a)) = f(x, g(b))\n  f(x, g(a)) = f(y, g(a))\n"
                 "CONCLUSION\n"),
      0);
  SpecListT *e1 = get_equations(), *e2 = eq_rest(e1), *e3 = eq_rest(e2);
  struct Fall {
    const char *name;
    SpecTermT *s, *t;
    int equal;
  };
  // "same text, other pair" differs because each equation renames x to a number of its own; the
  // constants a match whatever pair they come from.
  const Fall faelle[] = {
      {"same pair", eq_first_lhs(e1), eq_first_rhs(e1), 1},
      {"a term with itself", eq_first_lhs(e2), eq_first_lhs(e2), 1},
      {"different symbol deep down", eq_first_lhs(e2), eq_first_rhs(e2), 0},
      {"different variable", eq_first_lhs(e3), eq_first_rhs(e3), 0},
      {"same text, other pair", eq_first_lhs(e1), eq_first_lhs(e2), 0},
      {"constant against constant", eq_first_lhs(e1)->arg[1]->arg[0],
       eq_first_rhs(e3)->arg[1]->arg[0], 1},
  };
  for (const Fall &f : faelle) EXPECT_EQ(term_equal(f.s, f.t), f.equal) << f.name;
}

// newvarcell goes on below SpecVarCounter, one lower per call, with the given sort and arity 0.
TEST(SpecZugriff, FreshVariablesLieBelowEveryParsedOne) {
  ASSERT_EQ(SpecParsen(gruppe), 0);
  const int64_t lowest = SpecVarCounter;
  SpecTermT *v1 = newvarcell(2);
  SpecTermT *v2 = newvarcell(1);
  EXPECT_EQ(v1->symbol, lowest - 1);
  EXPECT_EQ(v2->symbol, lowest - 2);
  EXPECT_EQ(v1->sort, 2);
  EXPECT_EQ(v2->sort, 1);
  EXPECT_EQ(v1->arity, 0);
  EXPECT_NE(v1, v2);
}

}  // namespace
