/*
 * Tests the analysis of a specification: the lists of normalised equations and goals it builds,
 * the AC and distributivity marks it sets on symbols, the structure type it detects in automatic
 * mode, and the strategy options it derives from that type. It also tests the order among types
 * and the printing of the detected type. Each test writes a specification with Aufsetzen, runs the
 * needed InitApriori calls and PM_SpezifikationAnalysieren, then reads PM_Gleichungen, PM_Ziele,
 * the symbol table or PM_Strategie. Each analysis ends in PM_Aufraeumen before the next one
 * starts, called from the fixture's TearDown, from a test's loop or from Erkennen.
 */
#include "ANA/PhilMarlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Kindprozess.h"
#include "KORBASE/Termhilfen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"
#include "ANA/YFiles.h"
#include "BASIC/InfoStrings.h"
#include "KORBASE/Praezedenz.h"
#include "KORBASE/VariablenMengen.h"

namespace {

// Renders a term in the form the expectations compare against, by writing the "%t" format of
// IO_DruckeFlexDatei into a string. Arguments come out without blanks, as in f(x1,x2).
std::string Text(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}

using Paare = std::vector<std::pair<std::string, std::string>>;

// Turns a list of pairs into their printed sides, in list order. Before printing, it expects
// EndenPruefen to return the empty text for both sides of every cell, so a malformed side fails
// the test at its own pair.
Paare Inhalt(const ConszelleT *list) {
  Paare pairs;
  for (const ConszelleT *c = list; c != nullptr; c = c->cdr) {
    EXPECT_EQ(EndenPruefen(PM_Links(c)), "");
    EXPECT_EQ(EndenPruefen(PM_Rechts(c)), "");
    pairs.push_back({Text(PM_Links(c)), Text(PM_Rechts(c))});
  }
  return pairs;
}

// Symbols in declaration order: f/2 h/2 g/1 a b (0 .. 4).
struct Analyse : ::testing::Test {
  // Analyses the given equations and goals over the fixed signature f/2 h/2 g/1 a b with an LPO
  // precedence, with Automodus 0. The goals default to a = b for tests that only look at the
  // equations.
  void Analysieren(const std::string &equations, const std::string &goals = "  a = b\n") {
    Aufsetzen(SpecText("  f, h : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n",
                       "  LPO\n  f > h > g > a > b\n", equations, goals));
    BO_InitApriori();
    PA_Paras.Automodus = 0;
    PM_SpezifikationAnalysieren();
  }
  // Frees what the analysis built. Tests that analyse several times in a loop also call
  // PM_Aufraeumen between rounds, so this call can follow one of theirs.
  void TearDown() override { PM_Aufraeumen(); }
};

// Renumbering is done per equation. In g(g(y)) = f(x, y), y occurs first and becomes x1, and x
// becomes x2, so the right side reads f(x2,x1).
TEST_F(Analyse, EquationsAndGoalsInSpecificationOrder) {
  Analysieren("  f(y, x) = g(x)\n  h(a, z) = z\n  g(g(y)) = f(x, y)\n",
              "  f(a, b) = b\n  g(a) = h(b, a)\n");
  // the variables of each equation are renumbered from x1 by first occurrence
  EXPECT_EQ(Inhalt(PM_Gleichungen),
            (Paare{{"f(x1,x2)", "g(x2)"}, {"h(a,x1)", "x1"}, {"g(g(x1))", "f(x2,x1)"}}));
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"f(a,b)", "b"}, {"g(a)", "h(b,a)"}}));
}

TEST_F(Analyse, NoEquationsGiveAnEmptyList) {
  // An empty equations section leaves PM_Gleichungen null rather than producing a cell, while the
  // single goal a = b still comes through.
  Analysieren("", "  a = b\n");
  EXPECT_EQ(PM_Gleichungen, nullptr);
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"a", "b"}}));
}

// Symbols 0 and 1 are f and h by declaration order, and g (2) must never be marked. A symbol needs
// both its associativity and its commutativity law, in any order and orientation. Each case
// analyses afresh and cleans up before the next one.
TEST_F(Analyse, AssociativityAndCommutativityTogetherMakeASymbolAC) {
  struct Fall {
    const char *equations;
    bool fAC, hAC;
  } cases[] = {
      {"  f(f(x, y), z) = f(x, f(y, z))\n  f(x, y) = f(y, x)\n", true, false},
      // order and orientation do not matter
      {"  f(x, y) = f(y, x)\n  f(x, f(y, z)) = f(f(x, y), z)\n", true, false},
      {"  f(f(x, y), z) = f(x, f(y, z))\n", false, false},
      {"  f(x, y) = f(y, x)\n  f(x, y) = f(y, x)\n", false, false},
      // laws of different symbols do not add up
      {"  f(f(x, y), z) = f(x, f(y, z))\n  h(x, y) = h(y, x)\n", false, false},
      {"  h(h(x, y), z) = h(x, h(y, z))\n  h(y, x) = h(x, y)\n  f(x, y) = f(y, x)\n", false, true},
      // an instance of a law is no law
      {"  f(f(x, y), a) = f(x, f(y, a))\n  f(x, y) = f(y, x)\n", false, false},
  };
  for (const Fall &c : cases) {
    Analysieren(c.equations);
    EXPECT_EQ(SO_IstACSymbol(0), c.fAC) << c.equations;
    EXPECT_EQ(SO_IstACSymbol(1), c.hAC) << c.equations;
    EXPECT_FALSE(SO_IstACSymbol(2));
    PM_Aufraeumen();
  }
}

// DistributivUeber holds the number of the symbol a symbol distributes over, or -1 for none. Left
// and right distributivity both count, and either side may be the expanded one. Only the case with
// h over f gives h the value 0. The case whose second product swaps its arguments, and a plain f =
// h, mark nothing.
TEST_F(Analyse, DistributivityMarksTheSymbolThatDistributes) {
  struct Fall {
    const char *equations;
    SymbolT fUeber, hUeber;
  } cases[] = {
      {"  f(x, h(y, z)) = h(f(x, y), f(x, z))\n", 1, -1},
      {"  f(h(x, y), z) = h(f(x, z), f(y, z))\n", 1, -1},
      // expanded side first: still f over h
      {"  h(f(x, y), f(x, z)) = f(x, h(y, z))\n", 1, -1},
      {"  h(f(x, y), f(z, y)) = f(h(x, z), y)\n", 1, -1},
      {"  h(x, f(y, z)) = f(h(x, y), h(x, z))\n", -1, 0},
      {"  f(x, h(y, z)) = h(f(x, y), f(z, x))\n", -1, -1},
      {"  f(x, y) = h(x, y)\n", -1, -1},
  };
  for (const Fall &c : cases) {
    Analysieren(c.equations);
    EXPECT_EQ(SO_SymbolInfo[0].DistributivUeber, c.fUeber) << c.equations;
    EXPECT_EQ(SO_SymbolInfo[1].DistributivUeber, c.hUeber) << c.equations;
    PM_Aufraeumen();
  }
}

// The analysed lists outlive the pools: they are made of cells of their own.
TEST_F(Analyse, ListsSurviveEmptyingThePools) {
  // The filler term is built after all pools are emptied, so it takes freed cells. If the analysed
  // lists shared pool cells, the printed pairs checked next would no longer match.
  Analysieren("  f(x, g(y)) = h(y, x)\n", "  g(a) = b\n");
  SV_AlleManagerLeeren();
  TermzelleT *filler = Term("f(a,f(b,f(a,f(b,a))))");
  EXPECT_EQ(Inhalt(PM_Gleichungen), (Paare{{"f(x1,g(x2))", "h(x2,x1)"}}));
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"g(a)", "b"}}));
  TO_TermLoeschen(filler);
}

// The normalisation may reorder the goals; each keeps the number of its place in the
// file. A goal list built by other means counts its goals in its own order.
TEST_F(Analyse, GoalsKeepTheNumbersOfTheirPlacesInTheFile) {
  Aufsetzen(SpecText("  f, h : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n",
                     "  LPO\n  f > h > g > a > b\n", "  f(x, y) = g(x)\n",
                     "  f(a, b) = b\n  g(a) = h(b, a)\n  a = b\n"),
            1);
  BO_InitApriori();
  PA_Paras.Automodus = 0;
  PM_SpezifikationAnalysieren();
  const std::vector<std::string> file = {"f(a,b) = b", "g(a) = h(b,a)", "a = b"};
  const Paare pairs = Inhalt(PM_Ziele);
  ASSERT_EQ(pairs.size(), 3u);
  std::vector<unsigned> numbers;
  // PM_Zielnummer(k) is the 1-based place in the file of the k-th goal of the list. A goal may
  // come out with its sides exchanged, so both orientations are accepted. For example, if the list
  // starts with a = b, numbers[0] must be 3.
  for (int k = 0; k < 3; k++) {
    numbers.push_back(PM_Zielnummer(k));
    ASSERT_TRUE(numbers[k] >= 1 && numbers[k] <= 3);
    const std::string &stated = file[numbers[k] - 1];
    EXPECT_TRUE(stated == pairs[k].first + " = " + pairs[k].second ||
                stated == pairs[k].second + " = " + pairs[k].first)
        << k << ": " << stated;
  }
  // Without a real reordering, list positions and file numbers would coincide and the loop above
  // would prove nothing.
  EXPECT_NE(numbers, (std::vector<unsigned>{1, 2, 3}));  // the normalisation did reorder

  // A one-cell list on the stack replaces the analysed one. For it the numbers just follow the
  // list order, with 0 giving 1 and even 2, past its single cell, giving 3. The analysed list is
  // put back afterwards, so TearDown's PM_Aufraeumen frees it and not the stack cell.
  ConszelleT *const analysed = PM_Ziele;
  ConszelleT other{nullptr, nullptr};
  PM_Ziele = &other;
  EXPECT_EQ(PM_Zielnummer(0), 1u);
  EXPECT_EQ(PM_Zielnummer(2), 3u);
  PM_Ziele = analysed;
}

// The analysis in automatic mode, after Aufsetzen.
void AutomatischAnalysieren() {
  BO_InitApriori();
  LL_InitApriori();
  VM_InitApriori();
  PA_Paras.Automodus = 1;
  PM_SpezifikationAnalysieren();
  PA_Paras.Automodus = 0;
}

// A database's blocks are separated in the parser's lists; the analysed lists hold the
// pairs of every block and nothing for the separators, in automatic mode too.
TEST_F(Analyse, DatabaseSeparatorsStandForNoPair) {
  // A database with two blocks, each of equations followed by a conclusion; the second EQUATIONS
  // keyword opens the second block. P and c are declared under PATTERNS and still appear in the
  // goals.
  Aufsetzen(
      "NAME db\nMODE DATABASE\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\nPATTERNS\n"
      "  P : ANY -> ANY\n  c : -> ANY\nVARIABLES\n  x, y, z : ANY\nEQUATIONS\n"
      "  f(x, y) = f(y, x)\n  f(f(x, y), z) = f(x, f(y, z))\nCONCLUSION\n  P(c) = c\n"
      "EQUATIONS\n  f(x, x) = x\nCONCLUSION\n  f(c, c) = c\n  P(P(c)) = c\n");
  AutomatischAnalysieren();
  EXPECT_EQ(Inhalt(PM_Gleichungen),
            (Paare{{"f(x1,x2)", "f(x2,x1)"}, {"f(f(x1,x2),x3)", "f(x1,f(x2,x3))"}, {"f(x1,x1)", "x1"}}));
  EXPECT_EQ(Inhalt(PM_Ziele), (Paare{{"P(c)", "c"}, {"f(c,c)", "c"}, {"P(P(c))", "c"}}));
  // f becomes AC from the first block's laws, yet no known structure is detected, so the type is
  // Orkus.
  EXPECT_TRUE(SO_IstACSymbol(0));
  EXPECT_STREQ(PM_StrukturTypName(PM_ErkannterTyp), "Orkus");
}

// ---------------------------------------------------------------------------------
// Structure detection and the strategies it chooses. The expected texts are written
// out from the recipes by hand: symbols are numbered in declaration order, then
// const1 and const2 (and eq, true, false with goals that have variables). const1 and
// const2 count as occurring in the equations; a constant of the goals only does not.

using Strategien = std::vector<std::pair<std::string, unsigned>>;

// What one automatic analysis found: the printed name of the detected type, and for each strategy
// turn its option text and switch time.
struct Erkennung {
  std::string typ;
  Strategien strategien;
};

// Analyses with KBO in automatic mode and reads strategies from number 1 upward. The strategy
// whose Wechselzeit is 0 is the last one, so a single strategy gives one entry, while the
// combinator cases give two (400, then 0). Cleans up itself, because the Strukturerkennung tests
// have no fixture.
Erkennung Erkennen(const std::string &signature, const std::string &equations,
                   const std::string &goals) {
  Aufsetzen(SpecText(signature, "  KBO\n", equations, goals));
  AutomatischAnalysieren();
  Erkennung e{PM_StrukturTypName(PM_ErkannterTyp), {}};
  for (int k = 1;; k++) {
    const StrategieT *s = PM_Strategie(k);
    e.strategien.push_back({s->Optionen, s->Wechselzeit});
    if (s->Wechselzeit == 0) break;
  }
  PM_Aufraeumen();
  return e;
}

// Option text that many expected strategies share; it is concatenated into them unchanged.
const char *const kMnf =
    "-zb mnf=re.0:s:mnfanalysis=1000.2000.10:mnfantiWOVar:mnfantir=5:mnfup=5";

struct Strukturfall {
  const char *name;
  const char *signature;
  const char *equations;
  const char *goals;
  std::string typ;
  Strategien strategien;
};

// Each case gives a name for failure messages, a signature, equations and a goal, and then the
// expected type and strategies. The group cases that use the names f, i, e and a share one
// expected strategy.
std::vector<Strukturfall> Strukturfaelle() {
  const std::string mnf = kMnf;
  const char *gruppe = "  f : ANY ANY -> ANY\n  i : ANY -> ANY\n  e, a : -> ANY\n";
  const Strategien gruppenStrategie = {
      {"-cc i:f -ord kbo:DEF=1:VAR=1:prec=i.f.e.const1.const2.a -clas heuristic=gtweight "
       "-pq interleave=1.50",
       0}};
  const char *kombinatoren = "  ap : ANY ANY -> ANY\n  s : -> ANY\n";
  const char *sAxiom = "  ap(ap(ap(s, x), y), z) = ap(ap(x, z), ap(y, z))\n";
  const char *vg =
      "  m, lub, glb : ANY ANY -> ANY\n  i : ANY -> ANY\n  e : -> ANY\n";
  const char *vgAxiome =
      "  m(e, x) = x\n  m(i(x), x) = e\n  m(m(x, y), z) = m(x, m(y, z))\n"
      "  glb(x, y) = glb(y, x)\n  lub(x, y) = lub(y, x)\n"
      "  glb(x, glb(y, z)) = glb(glb(x, y), z)\n  lub(x, lub(y, z)) = lub(lub(x, y), z)\n"
      "  lub(x, x) = x\n  glb(x, x) = x\n  lub(x, glb(x, y)) = x\n  glb(x, lub(x, y)) = x\n"
      "  m(x, lub(y, z)) = lub(m(x, y), m(x, z))\n  m(x, glb(y, z)) = glb(m(x, y), m(x, z))\n"
      "  m(lub(y, z), x) = lub(m(y, x), m(z, x))\n  m(glb(y, z), x) = glb(m(y, x), m(z, x))\n";
  return {
      {"group, right neutral and inverse", gruppe,
       "  f(x, e) = x\n  f(x, i(x)) = e\n  f(f(x, y), z) = f(x, f(y, z))\n", "  f(a, e) = a\n",
       "Gruppe", gruppenStrategie},
      {"group, left laws with the sides exchanged", gruppe,
       "  x = f(e, x)\n  e = f(i(x), x)\n  f(x, f(y, z)) = f(f(x, y), z)\n", "  f(a, e) = a\n",
       "Gruppe", gruppenStrategie},
      {"abelian group", gruppe,
       "  f(x, e) = x\n  f(x, i(x)) = e\n  f(f(x, y), z) = f(x, f(y, z))\n  f(x, y) = f(y, x)\n",
       "  f(a, e) = a\n", "Gruppe", gruppenStrategie},
      {"group with other names", "  op : ANY ANY -> ANY\n  inv : ANY -> ANY\n  one, a : -> ANY\n",
       "  op(one, u) = u\n  op(inv(v), v) = one\n  op(op(w, v), u) = op(w, op(v, u))\n",
       "  op(a, one) = a\n", "Gruppe",
       {{"-cc inv:op -ord kbo:DEF=1:VAR=1:prec=inv.op.one.const1.const2.a "
         "-clas heuristic=gtweight -pq interleave=1.50",
         0}}},
      {"boolean algebra", "  p, m : ANY ANY -> ANY\n  n : ANY -> ANY\n  zero, one : -> ANY\n",
       "  p(zero, x) = x\n  p(n(x), x) = one\n  p(x, y) = p(y, x)\n  m(one, x) = x\n"
       "  m(n(x), x) = zero\n  m(x, y) = m(y, x)\n  m(p(y, z), x) = p(m(y, x), m(z, x))\n"
       "  p(m(y, z), x) = m(p(y, x), p(z, x))\n",
       "  p(one, zero) = one\n", "BoolescheAlgebra",
       {{"-cc n -ord kbo:DEF=1:VAR=1:prec=n.p.m.zero.one.const1.const2 "
         "-clas heuristic=gtweight -pq interleave=1.50",
         0}}},
      {"lattice", "  j, mt : ANY ANY -> ANY\n  a : -> ANY\n",
       "  j(j(x, y), z) = j(x, j(y, z))\n  j(x, y) = j(y, x)\n  mt(mt(x, y), z) = mt(x, mt(y, z))\n"
       "  mt(x, y) = mt(y, x)\n  j(x, mt(x, y)) = x\n  mt(x, j(x, y)) = x\n",
       "  j(a, a) = a\n", "Verband",
       {{"-ord kbo:DEF=1:VAR=1:prec=j.mt.const1.const2.a -clas heuristic=gtweight -gj -acg -sk",
         0}}},
      {"lattice-ordered group", vg, vgAxiome, "  m(e, e) = e\n", "VerbandsgeordneteGruppe",
       {{"-cc i:m -ord lpo:prec=m.glb.i.lub.e.const1.const2.=== -pq interleave=1.200 " + mnf +
             " -gj",
         14000},
        {"-cc i:m -ord kbo:DEF=1:VAR=1:prec=i.m.lub.glb.e.const1.const2.===:i=0 "
         "-clas heuristic=gtweight -pq interleave=1.200 -gj",
         0}}},
      // The group's axioms serve the ring's record as well, though the group's record
      // comes first and matches.
      {"ring over a group", "  p, t : ANY ANY -> ANY\n  n : ANY -> ANY\n  zero : -> ANY\n",
       "  p(p(x, y), z) = p(x, p(y, z))\n  p(zero, x) = x\n  p(n(x), x) = zero\n"
       "  p(x, y) = p(y, x)\n  t(t(x, y), z) = t(x, t(y, z))\n"
       "  t(p(y, z), x) = p(t(y, x), t(z, x))\n  t(x, p(y, z)) = p(t(x, y), t(x, z))\n",
       "  t(zero, zero) = zero\n", "Ring",
       {{"-cc n:p -ord kbo:DEF=1:VAR=1:prec=n.p.t.zero.const1.const2", 0}}},
      {"quasigroup", "  m, ld, rd : ANY ANY -> ANY\n  a : -> ANY\n",
       "  m(rd(x, y), y) = x\n  m(x, ld(x, y)) = y\n  rd(m(x, y), y) = x\n  ld(x, m(x, y)) = y\n",
       "  m(a, a) = a\n", "Quasigruppe",
       {{"-pq interleave=1.100 -ord kbo:DEF=1:VAR=1:prec=m.ld.rd.const1.const2.a "
         "-pq interleave=1.50 " + mnf + " -cc m:ld:rd",
         0}}},
      {"ternary boolean algebra", "  t : ANY ANY ANY -> ANY\n  n : ANY -> ANY\n  a : -> ANY\n",
       "  t(t(x, y, z), u, t(x, y, v)) = t(x, y, t(z, u, v))\n  t(x, x, y) = x\n"
       "  t(x, y, y) = y\n  t(n(x), x, y) = y\n",
       "  t(a, a, a) = a\n", "TernaereBoolescheAlgebra",
       {{"-ord kbo:DEF=1:VAR=1:prec=n.t.const1.const2.a -clas heuristic=gtweight "
         "-pq interleave=1.50",
         0}}},
      {"robbins algebra", "  o : ANY ANY -> ANY\n  n : ANY -> ANY\n  a : -> ANY\n",
       "  o(x, y) = o(y, x)\n  o(o(x, y), z) = o(x, o(y, z))\n"
       "  n(o(n(o(x, y)), n(o(x, n(y))))) = x\n",
       "  o(a, a) = a\n", "RobbinsAlgebra",
       {{"-ord kbo:DEF=1:VAR=1:prec=n.o.const1.const2.a "
         "-clas heuristic=gtweight:DEF=5:VAR=5:n=1 -pq interleave=1.10 -gj -sue cgcp=1.20",
         0}}},
      {"wajsberg algebra", "  i : ANY ANY -> ANY\n  nt : ANY -> ANY\n  t : -> ANY\n",
       "  i(t, x) = x\n  i(i(x, y), i(i(y, z), i(x, z))) = t\n  i(i(x, y), y) = i(i(y, x), x)\n"
       "  i(i(nt(x), nt(y)), i(y, x)) = t\n",
       "  i(t, t) = t\n", "WajsbergAlgebra",
       {{"-ord kbo:DEF=1:VAR=1:prec=nt.i.t.const1.const2 -pq interleave=1.50 " + mnf, 0}}},
      {"alternative wajsberg algebra",
       "  xo, an : ANY ANY -> ANY\n  ng : ANY -> ANY\n  tt, ff : -> ANY\n",
       "  ng(x) = xo(x, tt)\n  xo(x, ff) = x\n  xo(x, x) = ff\n  an(x, tt) = x\n"
       "  an(x, ff) = ff\n  an(xo(tt, x), x) = ff\n  xo(x, xo(tt, y)) = xo(xo(x, tt), y)\n"
       "  an(xo(an(xo(tt, x), y), tt), y) = an(xo(an(xo(tt, y), x), tt), x)\n",
       "  an(tt, tt) = tt\n", "AlternativeWajsbergAlgebra",
       {{"-ord kbo:DEF=1:VAR=1:prec=ng.xo.an.tt.ff.const1.const2 -pq interleave=1.50 " + mnf,
         0}}},
      {"left distributive algebra", "  f : ANY ANY -> ANY\n  a : -> ANY\n",
       "  f(x, f(y, z)) = f(f(x, y), f(x, z))\n", "  f(a, a) = a\n", "LDAlgebra",
       {{"-ord kbo:DEF=1:VAR=1:prec=f.const1.const2.a -pq interleave=1.50 " + mnf, 0}}},
      {"praeloop", "  m : ANY ANY -> ANY\n  e, a : -> ANY\n", "  m(e, x) = x\n  m(x, e) = x\n",
       "  m(a, e) = a\n", "Praeloop",
       {{"-pq interleave=1.100 -ord kbo:DEF=1:VAR=1:prec=m.e.const1.const2.a "
         "-pq interleave=1.50 " + mnf,
         0}}},
      // a loop is a quasigroup and a praeloop: the richer type wins
      {"loop", "  m, ld, rd : ANY ANY -> ANY\n  e : -> ANY\n",
       "  m(rd(x, y), y) = x\n  m(x, ld(x, y)) = y\n  rd(m(x, y), y) = x\n  ld(x, m(x, y)) = y\n"
       "  m(e, x) = x\n  m(x, e) = x\n",
       "  m(e, e) = e\n", "Loop",
       {{"-pq interleave=1.100 -ord kbo:DEF=1:VAR=1:prec=m.ld.rd.e.const1.const2 "
         "-pq interleave=1.50 " + mnf + " -cc m:ld:rd",
         0}}},
      {"combinator Q", kombinatoren, "  ap(ap(ap(s, x), y), z) = ap(y, ap(x, z))\n",
       "  ap(s, s) = s\n", "KombinatorlogikQ",
       {{mnf + " -ord col3 -kg -: -ks -:", 400}, {"-kg -:s -ks -:s -kern", 0}}},
      {"combinator O", kombinatoren, "  ap(ap(s, x), y) = ap(y, ap(x, y))\n", "  ap(s, s) = s\n",
       "KombinatorlogikO",
       {{mnf + " -ord col3 -kg -: -ks -:", 400}, {"-kg -:s -ks -:s -kern", 0}}},
      {"combinatory logic, ground goal", kombinatoren, sAxiom, "  ap(s, s) = s\n",
       "KombinatorlogikS",
       {{mnf + " -ord col3 -kg -: -ks -:", 400}, {"-kg -:s -ks -:s -kern", 0}}},
      {"combinatory logic, goal with a variable", kombinatoren, sAxiom, "  ap(x, s) = s\n",
       "KombinatorlogikS",
       {{"-ord kbo:DEF=1:VAR=1:prec=ap.s.const1.const2.eq.true.false -clas heuristic=addweight",
         400},
        {"-kg -:s -ks -:s -kern", 0}}},
      // one constant cannot play both B and T: only the B record matches
      {"combinator B, the same constant as T", kombinatoren,
       "  ap(ap(ap(s, x), y), z) = ap(x, ap(y, z))\n  ap(ap(s, x), y) = ap(y, x)\n",
       "  ap(s, s) = s\n", "KombinatorlogikB",
       {{mnf + " -ord col3 -kg -: -ks -:", 400}, {"-kg -:s -ks -:s -kern", 0}}},
      {"no known structure", "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n",
       "  f(x, a) = g(x)\n  g(g(x)) = x\n", "  f(b, a) = b\n", "Orkus",
       {{"-ord kbo:DEF=1:VAR=1:prec=g.f.a.const1.const2.b -pq interleave=1.50 " + mnf, 0}}},
      // an instance of the right-neutral law, not a variant of it
      {"instance, not variant", gruppe,
       "  f(i(y), e) = i(y)\n  f(x, i(x)) = e\n  f(f(x, y), z) = f(x, f(y, z))\n",
       "  f(a, e) = a\n", "Orkus",
       {{"-ord kbo:DEF=1:VAR=1:prec=i.f.e.const1.const2.a -pq interleave=1.50 " + mnf, 0}}},
  };
}

// Besides the exact texts, the precedence of each -ord option that is not a col ordering is fed
// back to the precedence module. The module must accept it as renewed (result 1) and report it
// total.
TEST(Strukturerkennung, DetectedStructureAndStrategies) {
  for (const Strukturfall &c : Strukturfaelle()) {
    const Erkennung e = Erkennen(c.signature, c.equations, c.goals);
    EXPECT_EQ(e.typ, c.typ) << c.name;
    EXPECT_EQ(e.strategien, c.strategien) << c.name;
    // Every generated precedence names symbols of the specification, each once, and
    // the precedence module completes it to a total one.
    for (const auto &[text, turn] : e.strategien) {
      const size_t ord = text.find("-ord ");
      if (ord == std::string::npos || text.compare(ord + 5, 3, "col") == 0) continue;
      // The argument runs from after "-ord " up to the next blank, or to the end of the text when
      // no blank follows. For "-ord kbo:DEF=1:VAR=1:prec=n.t.const1.const2.a -clas ..." it is
      // "kbo:DEF=1:VAR=1:prec=n.t.const1.const2.a".
      const std::string argument = text.substr(ord + 5, text.find(' ', ord + 5) - ord - 5);
      char *prec = IS_ValueOf("prec", argument.c_str());
      ASSERT_NE(prec, nullptr) << c.name;
      EXPECT_EQ(PR_PraezedenzErneuert(prec), 1) << c.name << ": " << prec;
      EXPECT_EQ(PR_PraezedenzTotal, 1) << c.name << ": " << prec;
      our_dealloc(prec);
    }
  }
}

// The detected type depends neither on the order of the equations, nor on their
// orientation, nor on the names of their variables (the letter bindings may: records
// such as the lattice-ordered group's are symmetric in two letters).
std::string Umgestellt(const std::string &equations, std::mt19937 &rng) {
  // Splits the equations at each newline. Every case's text ends in one, so after the last line
  // start equals the text's size and the loop stops.
  std::vector<std::string> lines;
  for (size_t start = 0; start < equations.size();) {
    const size_t end = equations.find('\n', start);
    lines.push_back(equations.substr(start, end - start));
    start = end + 1;
  }
  std::shuffle(lines.begin(), lines.end(), rng);
  // names becomes a random permutation of the six variable letters. The letter at index k of
  // "xyzuvw" is then replaced by names[k], so the same variable keeps the same new name throughout
  // a line.
  std::string names = "xyzuvw";
  std::shuffle(names.begin(), names.end(), rng);
  std::string text;
  for (std::string line : lines) {
    for (size_t i = 0; i < line.size(); i++) {
      const size_t k = std::string("xyzuvw").find(line[i]);
      // A letter counts as a variable only with no letter or digit on either side. So the x of
      // "xo" and the u of "lub" stay, while the x in "f(x, e)" is renamed.
      const bool alone = (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]))) &&
                         (i + 1 == line.size() || !std::isalnum(static_cast<unsigned char>(line[i + 1])));
      if (k != std::string::npos && alone) line[i] = names[k];
    }
    // About half the lines get their sides exchanged. For "  f(x, e) = x", " = " is found at 9,
    // and the line becomes "  x = f(x, e)" with the two leading blanks kept in front.
    if (rng() % 2) {
      const size_t eq = line.find(" = ");
      line = "  " + line.substr(eq + 3) + " = " + line.substr(2, eq - 2);
    }
    text += line + "\n";
  }
  return text;
}

TEST(Strukturerkennung, IndependentOfOrderOrientationAndVariableNames) {
  // A fixed seed makes the twelve rearrangements of each case repeat from run to run. A failure
  // prints the case name and the rearranged equations that failed.
  std::mt19937 rng(20261214);
  for (const Strukturfall &c : Strukturfaelle()) {
    for (int round = 0; round < 12; round++) {
      const std::string equations = Umgestellt(c.equations, rng);
      EXPECT_EQ(Erkennen(c.signature, equations, c.goals).typ, c.typ) << c.name << ":\n"
                                                                        << equations;
    }
  }
}

// B and T are two combinators of one apply operator: they need the same constant
// bound to different letters, so only distinct constants make the BT record.
TEST(Strukturerkennung, CombinatorsBAndT) {
  // With two distinct constants, each letter of the record binds its own constant. Compare the
  // case in Strukturfaelle where s plays both roles, which is detected only as KombinatorlogikB.
  const Erkennung e =
      Erkennen("  ap : ANY ANY -> ANY\n  b, t : -> ANY\n",
               "  ap(ap(ap(b, x), y), z) = ap(x, ap(y, z))\n  ap(ap(t, x), y) = ap(y, x)\n",
               "  ap(b, t) = t\n");
  EXPECT_EQ(e.typ, "KombinatorlogikBT");
  // Unlike the single combinators, BT gets one strategy turn, whose switch time is 0.
  EXPECT_EQ(e.strategien, (Strategien{{std::string(kMnf) + " -ord col3 -kg -: -ks -:", 0}}));
}

// The type order: antisymmetric, 2 on the diagonal, "Orkus" below everything, and the
// richer structures above the ones they contain.
TEST(Strukturerkennung, TypeOrder) {
  // Runs one analysis before the type table is compared; its result is not used.
  Erkennen("  f : ANY ANY -> ANY\n  a : -> ANY\n", "  f(x, y) = f(y, x)\n", "  a = a\n");
  for (int i = 0; i < PM_AnzahlTypen; i++) {
    // PM_TypVergleich(i, j) gives 0 when i lies above j, 1 the other way, 2 for the same type and
    // 3 when neither contains the other. The checks make 0 and 1 mirror each other, and 3
    // symmetric.
    EXPECT_EQ(PM_TypVergleich(i, i), 2);
    for (int j = 0; j < PM_AnzahlTypen; j++) {
      if (i == j) continue;
      const int a = PM_TypVergleich(i, j), b = PM_TypVergleich(j, i);
      EXPECT_EQ(a == 0, b == 1) << i << " " << j;
      EXPECT_EQ(a == 3, b == 3) << i << " " << j;
    }
    if (i != PM_Orkus) {
      EXPECT_EQ(PM_TypVergleich(i, PM_Orkus), 0) << i;
    }
  }
  EXPECT_EQ(PM_TypVergleich(8, 2), 0);   // Ring over Gruppe
  EXPECT_EQ(PM_TypVergleich(3, 2), 0);   // VerbandsgeordneteGruppe over Gruppe
  EXPECT_EQ(PM_TypVergleich(3, 6), 0);   // ... and over Verband
  EXPECT_EQ(PM_TypVergleich(12, 10), 0); // Loop over Quasigruppe
  EXPECT_EQ(PM_TypVergleich(12, 11), 0); // ... and over Praeloop
  EXPECT_EQ(PM_TypVergleich(18, 15), 0); // KombinatorlogikBT over KombinatorlogikB
  EXPECT_EQ(PM_TypVergleich(2, 6), 3);
  EXPECT_EQ(PM_TypVergleich(9, 8), 3);   // the non-associative ring lacks associativity of *
}

TEST(Strukturerkennung, PrintedOnlyInAutomaticMode) {
  // Runs in a child process, so the text printed on standard output and Automodus set to 1 stay in
  // the child, whose output is captured. The first call, in manual mode, must print nothing, so
  // the whole output is the line from the second call.
  KindErgebnis result = ImKindprozess([] {
    Erkennen("  j, mt : ANY ANY -> ANY\n  a : -> ANY\n",
             "  j(j(x, y), z) = j(x, j(y, z))\n  j(x, y) = j(y, x)\n"
             "  mt(mt(x, y), z) = mt(x, mt(y, z))\n  mt(x, y) = mt(y, x)\n",
             "  j(a, a) = a\n");
    PM_StrategienDrucken();
    PA_Paras.Automodus = 1;
    PM_StrategienDrucken();
    // Flushed inside the child so that the buffered text is part of result.out.
    std::fflush(stdout);
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "\nDetected structure: Verband");
}

}  // namespace
