/*
 * Checks the constraint comparisons (CO_LPOCMP, CO_LPOCMPGTEQ and their context forms) against a
 * path ordering written here on trees, then covers bindings, substitution, printers and the
 * bookkeeping of deletes. The fixture installs the "lpo" signature, sets the variable bank limit
 * to -3, clears the current context and prewarms the term cell pool. A context pairs a bindings
 * array, indexed by negative variable symbols, with a solved list of EConsT. Tests build contexts,
 * compare under them and delete them, then check that the free-list lengths are back where they
 * started.
 */
#include "INF/Constraints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KORTREE/DSBaumOperationen.h"
#include "Kindprozess.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// ---- a textbook path ordering on trees ----

bool LpoGroesser(const BaumT &s, const BaumT &t) {
  // Variables are negative symbols, and a variable is never greater than any term.
  if (s.f < 0) return false;
  // A non-variable s lies above a variable t exactly when t occurs in s.
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  // Subterm case: s wins as soon as one of its arguments equals t or already lies above it.
  for (const BaumT &a : s.args)
    if (a == t || LpoGroesser(a, t)) return true;
  // Both the precedence case and the lexicographic case also need s to lie above every argument of
  // t.
  const auto aboveAll = [&] {
    for (const BaumT &b : t.args)
      if (!LpoGroesser(s, b)) return false;
    return true;
  };
  // Heads that are unrelated in a partial precedence give false here, so the pair ends up
  // Unvergleichbar.
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  // With equal heads, the first argument that differs decides. For example, f(g(x1),x2) against
  // f(x1,g(x2)) is decided by g(x1) > x1, and then f(g(x1),x2) must still lie above x1 and g(x2).
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return LpoGroesser(s.args[i], t.args[i]) && aboveAll();
  // Every argument is equal, so the terms are equal and neither is greater.
  return false;
}

// Both directions are tried. For example, x1 against x2 is greater neither way and yields
// Unvergleichbar.
VergleichT LpoVergleich(const BaumT &s, const BaumT &t) {
  if (s == t) return Gleich;
  if (LpoGroesser(s, t)) return Groesser;
  if (LpoGroesser(t, s)) return Kleiner;
  return Unvergleichbar;
}

// Gives the free-list length of a pool, so a test can show that everything it took was handed
// back.
size_t Frei(const FreispeicherManagerT &pool) { return FreilistenLaenge(pool); }

// Takes and returns enough cells that no test below starts a new block.
void Vorwaermen() {
  // Once the cells are back, the free-list counts change only by what each test itself takes and
  // returns.
  std::vector<TermzelleT *> cells;
  for (int i = 0; i < 3000; i++) cells.push_back(TO_ZelleHolen());
  for (TermzelleT *c : cells) TO_ZelleLoeschen(c);
}

struct Constraints : ::testing::Test {
  void SetUp() override {
    OrdInstallieren("lpo");  // f, k/2, m/3, g, h/1, a, b, c; f > k > m > g > h > a > b > c
    // Bindings arrays allocated later take their size from this limit; at -3 CO_allocBindings
    // gives 10 slots.
    BO_Variablenbankgrenze = -3;
    CO_InitAposteriori();
    // With no current context, the plain entries compare in the empty context.
    CO_setCurrentContext(nullptr);
    Vorwaermen();
  }
  // Resets the context, so one a test leaves set does not reach the next test.
  void TearDown() override { CO_setCurrentContext(nullptr); }
};

// Renders a term with the "%t" format into a string, for comparing against expected text.
std::string T(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}

// Against the textbook ordering on every pair of random samples, under total and
// partial precedences with fresh constants: the comparison, and the greater-or-equal
// test giving Groesser, Gleich (a separate copy too) or NOT_GTEQ. Installed as "cons",
// the dispatch gives the same answers.
TEST_F(Constraints, EmptyContextIsTheTextbookPathOrdering) {
  // The fixed seed makes every round's precedences and terms reproducible.
  ZufallsTerme z(2024);
  for (int round = 0; round < 16; round++) {
    OrdAufsetzen("  LPO\n");
    // Even rounds use a total precedence, odd rounds a partial one, so incomparable heads also
    // occur.
    const std::string prec = round % 2 == 0 ? z.TotalePraezedenz() : z.PartiellePraezedenz();
    const std::string ord = "cons:prec=" + prec;
    SCOPED_TRACE(ord);
    // Installs the ordering named "cons" with this round's precedence; 1 signals success.
    ASSERT_EQ(ORD_InitAposteriori("", ord.c_str()), 1);
    // Confirms that the dispatch really selected the constraint ordering, so the ORD_ calls below
    // reach it.
    ASSERT_EQ(ORD_OrdIstcLPO(), 1);
    // Rounds 0, 3, 6, 9, 12 and 15 add two fresh constants.
    z.extraConstants = round % 3 == 0 ? 2 : 0;
    TermStichprobe sample;
    for (int i = 0; i < 70; i++) sample.Neu(z.Term());
    for (size_t i = 0; i < sample.baeume.size(); i++) {
      // The comparison against a separate copy must give Gleich, so equality is judged on
      // structure and not on identity.
      TermzelleT *copy = TO_TermkopieXX(sample.zellen[i]);
      EXPECT_EQ(CO_LPOCMPGTEQ(sample.zellen[i], copy), Gleich);
      EXPECT_EQ(CO_LPOCMP(sample.zellen[i], copy), Gleich);
      TO_TermLoeschen(copy);
      for (size_t j = 0; j < sample.baeume.size(); j++) {
        const BaumT &s = sample.baeume[i], &t = sample.baeume[j];
        const VergleichT expected = LpoVergleich(s, t);
        ASSERT_EQ(CO_LPOCMP(sample.zellen[i], sample.zellen[j]), expected)
            << Text(s) << " against " << Text(t);
        // Kleiner and Unvergleichbar both collapse to CO_NOT_GTEQ in the greater-or-equal test.
        const int gteq = expected == Groesser ? Groesser : expected == Gleich ? Gleich : CO_NOT_GTEQ;
        ASSERT_EQ(CO_LPOCMPGTEQ(sample.zellen[i], sample.zellen[j]), gteq)
            << Text(s) << " >= " << Text(t);
        ASSERT_EQ(ORD_VergleicheTerme(sample.zellen[i], sample.zellen[j]), expected);
        // The reduction test holds only for a strict Groesser; Gleich gives false.
        ASSERT_EQ(ORD_TermGroesserRed(sample.zellen[i], sample.zellen[j]), expected == Groesser);
      }
    }
  }
}

TEST_F(Constraints, EdgeCasesOfTheEmptyContext) {
  struct Fall {
    const char *s, *t;
    int cmp, gteq;
  } cases[] = {
      {"x1", "g(x1)", Kleiner, CO_NOT_GTEQ},
      {"g(x1)", "x1", Groesser, Groesser},
      {"x1", "x2", Unvergleichbar, CO_NOT_GTEQ},
      {"x1", "x1", Gleich, Gleich},
      {"g(a)", "k(a,a)", Kleiner, CO_NOT_GTEQ},  // k above g
      {"k(a,a)", "g(a)", Groesser, Groesser},
      {"g(a)", "c", Groesser, Groesser},
      {"f(x1,x2)", "f(x2,x1)", Unvergleichbar, CO_NOT_GTEQ},
      {"f(g(x1),x2)", "f(x1,g(x2))", Groesser, Groesser},
      {"f(x1,g(x2))", "f(g(x1),x2)", Kleiner, CO_NOT_GTEQ},
      {"f(g(x1),x1)", "f(x1,x1)", Groesser, Groesser},
      {"m(a,b,x1)", "m(a,b,x1)", Gleich, Gleich},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " vs " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(CO_LPOCMP(s, t), c.cmp);
    EXPECT_EQ(CO_LPOCMPGTEQ(s, t), c.gteq);
    // Every term against itself must be Gleich in the greater-or-equal test.
    EXPECT_EQ(CO_LPOCMPGTEQ(s, s), Gleich);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

// Solved constraints decide a variable against a term; bindings are looked through.
TEST_F(Constraints, ContextsDecideVariablesAgainstTerms) {
  // x1, x2 and x3 are the variables -1, -2 and -3, which lie within the bank limit set in SetUp.
  TermzelleT *x = Term("x1"), *y = Term("x2"), *z = Term("x3");
  TermzelleT *gy = Term("g(x2)");
  ContextStruct *ctx = CO_newContext(CO_allocBindings());
  // The single solved constraint is x1 > g(x2).
  ctx->solved = CO_newEcons(TO_TermkopieXX(x), TO_TermkopieXX(gy), nullptr, CO_Gt);
  // y is a subterm of g(y), which lies below x, so x lies above y as well.
  EXPECT_EQ(CO_LPOCMPUnder(ctx, x, y), Groesser);
  EXPECT_EQ(CO_LPOCMPUnder(ctx, y, x), Kleiner);
  EXPECT_EQ(CO_LPOCMPUnder(ctx, x, gy), Groesser);
  EXPECT_EQ(CO_LPOCMPGTEQUnder(ctx, x, y), Groesser);
  // Nothing is known about x3, so the comparison stays open.
  EXPECT_EQ(CO_LPOCMPUnder(ctx, x, z), Unvergleichbar);
  // A null context behaves as the empty one, in which two distinct variables are incomparable.
  EXPECT_EQ(CO_LPOCMPUnder(nullptr, x, y), Unvergleichbar);
  // With x >= g(y) only the proper subterms of g(y) are known to be below x.
  ctx->solved->kind = CO_Ge;
  EXPECT_EQ(CO_LPOCMPUnder(ctx, x, gy), Unvergleichbar);
  EXPECT_EQ(CO_LPOCMPUnder(ctx, x, y), Groesser);
  // The current context is the one the plain entries use.
  CO_setCurrentContext(ctx);
  EXPECT_EQ(CO_getCurrentContext(), ctx);
  EXPECT_EQ(CO_LPOCMP(x, y), Groesser);
  CO_setCurrentContext(nullptr);
  EXPECT_EQ(CO_LPOCMP(x, y), Unvergleichbar);
  CO_deepDelete(ctx);

  // A binding x -> k(y, a) is seen by equality, comparison and occurrence.
  ContextStruct *b = CO_newContext(CO_allocBindings());
  // Variable -1 (x1) is bound to k(x2,a).
  CO_setBinding(b->bindings, -1, Term("k(x2,a)"));
  TermzelleT *kya = Term("k(x2,a)"), *fx = Term("f(x1,a)"), *fk = Term("f(k(x2,a),a)");
  EXPECT_EQ(CO_equalUnder(b, x, kya), 1);
  EXPECT_EQ(CO_equalUnder(b, fx, fk), 1);
  // Without bindings, f(x1,a) and f(k(x2,a),a) differ.
  EXPECT_EQ(CO_equalUnder(nullptr, fx, fk), 0);
  EXPECT_EQ(CO_LPOCMPUnder(b, x, y), Groesser);  // y occurs in the binding
  EXPECT_EQ(CO_LPOCMPUnder(b, x, gy), Groesser);  // k above g
  // After x1 is resolved through its binding, both sides are the same term.
  EXPECT_EQ(CO_LPOCMPUnder(b, fx, fk), Gleich);
  // x bound to the unbound y is not taken as y itself.
  ContextStruct *v = CO_newContext(CO_allocBindings());
  CO_setBinding(v->bindings, -1, Term("x2"));
  // Here equality reports 0 while the comparison on the next line reports Gleich.
  EXPECT_EQ(CO_equalUnder(v, x, y), 0);
  EXPECT_EQ(CO_LPOCMPUnder(v, x, y), Gleich);
  CO_deepDelete(v);
  CO_deepDelete(b);
  for (TermzelleT *t : {x, y, z, gy, kya, fx, fk}) TO_TermLoeschen(t);
}

// A binding written as {v, text} binds the variable -v. Substitution follows bindings inside bound
// terms: x1 -> g(x2) with x2 -> h(x3) gives g(h(x3)).
TEST_F(Constraints, SubstitutionSplicesCopiesAndKeepsTheInput) {
  struct Fall {
    const char *term;
    std::vector<std::pair<int, const char *>> bindings;
    const char *expected;
  } cases[] = {
      {"k(x1,m(x1,a,x2))", {{1, "f(x2,g(b))"}}, "k(f(x2,g(b)),m(f(x2,g(b)),a,x2))"},
      {"k(x1,g(x1))", {{1, "c"}}, "k(c,g(c))"},
      {"k(x1,x2)", {{1, "g(x2)"}, {2, "h(x3)"}}, "k(g(h(x3)),h(x3))"},
      {"x1", {{1, "k(x2,a)"}, {2, "b"}}, "k(b,a)"},
      {"g(x3)", {{1, "a"}}, "g(x3)"},
      {"m(x2,x2,x2)", {{2, "k(a,x1)"}, {1, "g(c)"}}, "m(k(a,g(c)),k(a,g(c)),k(a,g(c)))"},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.term);
    const size_t before = Frei(TO_FreispeicherManager);
    TermzelleT **bindings = CO_allocBindings();
    // Negates the table's positive number to get the variable symbol.
    for (const auto &[v, text] : c.bindings) CO_setBinding(bindings, static_cast<SymbolT>(-v), Term(text));
    TermzelleT *t = Term(c.term);
    TermzelleT *result = CO_substitute(bindings, t);
    EXPECT_EQ(T(result), c.expected);
    // An empty report from EndenPruefen is expected for both the result and the input.
    EXPECT_EQ(EndenPruefen(result), "");
    // The input term is printed unchanged, so substitution built a new term.
    EXPECT_EQ(T(t), c.term);
    EXPECT_EQ(EndenPruefen(t), "");
    ContextStruct *ctx = CO_newContext(bindings);
    ctx->solved = CO_newEcons(result, t, nullptr, CO_Ge);
    // Solving returns a new context: all of its bindings are empty, and its solved constraint is
    // the substituted term against itself.
    ContextStruct *solved = CO_solveEQPart(ctx);
    EXPECT_EQ(CO_somethingBound(solved->bindings), 0);
    EXPECT_EQ(Geschrieben([&](FILE *f) { CO_printContext(f, solved); }),
              std::string(c.expected) + " :>= " + c.expected + ";");
    CO_deepDelete(solved);
    CO_deepDelete(ctx);
    // Deleting both contexts returns every cell taken in the round, including the terms the
    // bindings held.
    EXPECT_EQ(Frei(TO_FreispeicherManager), before);
  }
}

TEST_F(Constraints, Printers) {
  TermzelleT *s = Term("f(x1,a)"), *t = Term("g(x2)"), *u = Term("b");
  EConsT *one = CO_newSingleEcons(s, t, CO_Gt);
  // two is put in front of one, so the list reads two, one.
  EConsT *two = CO_newEcons(t, u, one, CO_Ge);
  EConsT *eq = CO_newSingleEcons(u, u, CO_Eq);
  const auto p = [](auto f) { return Geschrieben(f); };
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%e", one); }), "E [f(x1,a) :>: g(x2)]");
  // "%e" prints only the first constraint and marks that more follow with ",...".
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%e", two); }), "E [g(x2) :>= b,...]");
  // "%E" prints the whole list, ending each constraint with ";".
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%E", two); }), "g(x2) :>= b;f(x1,a) :>: g(x2);");
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%E", eq); }), "b :=: b;");
  // A null list prints as a bare ";" with either format.
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%E", static_cast<EConsT *>(nullptr)); }), ";");
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%e", static_cast<EConsT *>(nullptr)); }), ";");
  // The term form nests the constraints as "." cells and ends the list with "[]".
  EXPECT_EQ(p([&](FILE *f) { co_printEConsListTerm(f, two); }), ".(>=(g(x2),b),.(>(f(x1,a),g(x2)),[]))");
  EXPECT_EQ(p([&](FILE *f) { co_printEConsListTerm(f, eq); }), ".(=(b,b),[])");
  EXPECT_EQ(p([&](FILE *f) { co_printEConsListTerm(f, nullptr); }), "[]");

  ContextStruct *empty = CO_newContext(CO_allocBindings());
  ContextStruct *full = CO_newContext(CO_allocBindings());
  // x3 is bound before x1, yet the print below lists x1 first, followed by the solved constraints.
  CO_setBinding(full->bindings, -3, Term("a"));
  CO_setBinding(full->bindings, -1, Term("g(x2)"));
  full->solved = CO_newEcons(Term("x2"), Term("k(x3,b)"), nullptr, CO_Gt);
  // Each new context gets a larger serial.
  EXPECT_GT(full->serial, empty->serial);
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%C", empty); }), ";");
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%C", full); }), "x1 = g(x2);x3 = a;x2 :>: k(x3,b);");
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%C", static_cast<ContextStruct *>(nullptr)); }),
            "C[<null>]");
  DConsT *d2 = SV_ElementNehmen<DConsT>(&CO_DConsManager);
  DConsT *d1 = SV_ElementNehmen<DConsT>(&CO_DConsManager);
  // Chains d1 -> d2, so "%D" prints both contexts, separated by ", ".
  d1->next = d2, d1->context = full;
  d2->next = nullptr, d2->context = empty;
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%D", d1); }),
            "D (x1 = g(x2);x3 = a;x2 :>: k(x3,b);, ;)");
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%D", d2); }), "D (;)");
  EXPECT_EQ(p([&](FILE *f) { IO_DruckeFlexDatei(f, "%D", static_cast<DConsT *>(nullptr)); }), "D(<null>)");

  std::string labels;
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1})
    labels += p([&](FILE *f) { co_printCompare(f, code); }) + "|";
  EXPECT_EQ(labels,
            "Groesser|Kleiner|Gleich|Unvergleichbar|??VGL?? 4|NOT_FOUND|NOT_GTEQ|NOT_LTEQ|UNKNOWN|"
            "??VGL?? 9|??VGL?? -1|");
  // The alternatives' contexts go back, their terms stay with whoever owns them.
  TermzelleT *bound = full->bindings[-1];
  TermzelleT *solvedLeft = full->solved->s, *solvedRight = full->solved->t;
  TermzelleT *boundA = full->bindings[-3];
  CO_deleteDConsList(d1);
  for (TermzelleT *x : {bound, solvedLeft, solvedRight, boundA}) TO_TermLoeschen(x);
  // The two conses go back to their pool but their terms do not; s, t and u are deleted separately
  // below.
  CO_deleteEConsList(two, nullptr);
  CO_deleteEcons(eq);
  for (TermzelleT *x : {s, t, u}) TO_TermLoeschen(x);
}

// Shallow and deep deletes give back exactly what they own.
TEST_F(Constraints, DeletesReturnWhatTheyOwn) {
  const size_t cells = Frei(TO_FreispeicherManager);
  TermzelleT *a = Term("f(x1,a)"), *b = Term("g(b)");
  // Three conses share the terms a and b.
  EConsT *list = CO_newEcons(a, b, CO_newEcons(b, a, CO_newSingleEcons(a, a, CO_Eq), CO_Ge), CO_Gt);
  const size_t econs = Frei(CO_EConsManager);
  // Deletion stops at the second argument; here that is the head itself, so nothing is freed.
  CO_deleteEConsList(list, list);
  EXPECT_EQ(Frei(CO_EConsManager), econs);
  CO_deleteEConsList(nullptr, nullptr);
  EConsT *third = list->next->next;
  // Stops at the third cons, which stays intact with its terms, as the next check shows.
  CO_deleteEConsList(list, third);
  EXPECT_EQ(Frei(CO_EConsManager), econs + 2);
  EXPECT_EQ(T(third->s), "f(x1,a)");
  CO_deleteEConsList(third, nullptr);
  EXPECT_EQ(Frei(CO_EConsManager), econs + 3);
  EXPECT_EQ(CO_lowestVariable(nullptr), 0);
  TermzelleT *whole = Term("k(g(x2),m(x5,a,x1))");
  // Both sides point into the middle of whole.
  EConsT *sub = CO_newSingleEcons(whole->Nachf, TO_ErsterTeilterm(whole->Nachf), CO_Gt);
  // Had the scan run on into m(x5,a,x1), it would have found -5.
  EXPECT_EQ(CO_lowestVariable(sub), -2);  // only the sides, not the rest of the term
  CO_deleteEcons(sub);
  TO_TermLoeschen(whole);
  // The deep delete also frees a and b, so the cell count returns to the start.
  CO_deepDeleteECons(CO_newEcons(a, b, nullptr, CO_Gt));
  EXPECT_EQ(Frei(TO_FreispeicherManager), cells);
  CO_deepDeleteECons(nullptr);

  const size_t contexts = Frei(CO_ContextManager);
  TermzelleT **bindings = CO_allocBindings();
  EXPECT_EQ(CO_bindingsSize(bindings), 10);
  // -10 is the last slot of the 10-slot array; -11 lies outside and reads as nullptr.
  CO_setBinding(bindings, -10, Term("a"));
  EXPECT_EQ(CO_binding(bindings, -11), nullptr);
  ContextStruct *ctx = CO_newContext(bindings);
  // Substituting into an empty list gives an empty list.
  ctx->solved = CO_substituteECons(bindings, nullptr);
  EXPECT_EQ(ctx->solved, nullptr);
  CO_deepDelete(ctx);
  EXPECT_EQ(Frei(CO_ContextManager), contexts);
  EXPECT_EQ(Frei(TO_FreispeicherManager), cells);
  // A wider bank limit gives a 16-slot array; SetUp restores -3 before the next test.
  BO_Variablenbankgrenze = -8;
  TermzelleT **wide = CO_allocBindings();
  EXPECT_EQ(CO_bindingsSize(wide), 16);
  co_deleteContext(CO_newContext(wide));
}

// A variable outside the bindings array is refused instead of written in front of it.
TEST_F(Constraints, BindingOutsideTheArrayIsRefused) {
  // Runs in a child process, because the refused write ends the process.
  const KindErgebnis r = ImKindprozess([] {
    TermzelleT **bindings = CO_allocBindings();
    CO_setBinding(bindings, -11, Term("a"));
  });
  // The child must end with this status and name CO_setBinding in its error output.
  EXPECT_EQ(r.status, 6);
  EXPECT_NE(r.err.find("CO_setBinding"), std::string::npos) << r.err;
}

}  // namespace
