/*
 * Tests the normal-form routines. Each strategy in kStrategien rewrites a term in place with rules
 * and ordered equations, and every result is checked for irreducibility, well-formed end pointers,
 * an unchanged root cell and a balanced free list. Two randomized tests compare the strategies
 * with RefNormal, a textbook innermost normaliser on prefix symbol vectors. They then run the pair
 * routine NF_Normalform2 while the proof protocol writes to a file; Saetze parses that file, and
 * Nachspielen redoes each record on plain Baum trees with Matchen and Instanz against the facts
 * that Zitate collected, so the records must form one chain from the input pair to the result. The
 * remaining tests cover cancellation, the root exclusion, reducibility queries, applying a single
 * given fact and the set-up codes.
 */
#include "NF/NFBildung.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "INF/BeweisObjekt.h"
#include "INF/Matchhilfen.h"
#include "Kindprozess.h"

namespace {

// Pairs a strategy function with the name that is printed when an expectation fails.
struct Strategie {
  const char *name;
  NF_StrategieT fn;
};
// The order matters: StrategyCodesInstallTheirStrategy expects index i to hold the strategy that
// NF_InitAposteriori installs for code i, so code 0 is outermost and code 6 is finnermost.
const Strategie kStrategien[] = {
    {"outermost", NF_Outermost},   {"innermost", NF_Innermost},
    {"mixmost", NF_Mixmost},       {"mixmost2", NF_Mixmost2},
    {"mixmost3", NF_Mixmost3},     {"foutermost", NF_OutermostFlags},
    {"finnermost", NF_InnermostFlags},
};

struct NF : MatchUmgebung {
  // Normalises a copy of text with strategy s; checks the ends and irreducibility.
  std::string Normal(NF_StrategieT s, const std::string &text, int *changed = nullptr) {
    TermzelleT *t = Term(text);
    // Both flags are 1, so rules and ordered equations both take part; ReducibilityTests shows
    // that a 0 in the first place leaves out rules and a 0 in the second leaves out equations.
    const int c = s(1, 1, t);
    if (changed != nullptr) *changed = c;
    EXPECT_EQ(EndenPruefen(t), "");
    // The term is printed on failure, so a strategy that stopped early shows where it stopped.
    EXPECT_EQ(NF_TermReduzibel(1, 1, t), 0) << T(t);
    return T(t);
  }
};

// The trace is g(a) -> g(b) -> c. A strategy that never looked at the root again after the step
// below would stop at g(b).
TEST_F(NF, OutermostRestartsAtTheRootAfterAStepBelow) {
  Regel("a", "b");
  Regel("g(b)", "c");
  for (const Strategie &s : kStrategien) EXPECT_EQ(Normal(s.fn, "g(a)"), "c") << s.name;
}

TEST_F(NF, RulesAndOrderedEquationsAgreeAcrossStrategies) {
  Gleichung("g(x1)", "s(x1)");  // g > s: g(x) -> s(x) is the ordered direction
  Regel("f(x1,x2)", "h(x1,x2)");
  for (const Strategie &s : kStrategien) {
    int changed = 0;
    // The rule turns f(a,b) into h(a,b) and the equation turns the outer g into s, so one call
    // must make both kinds of step; the second call, on the normal form, must report no change.
    EXPECT_EQ(Normal(s.fn, "g(f(a,b))", &changed), "s(h(a,b))") << s.name;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Normal(s.fn, "s(h(a,b))", &changed), "s(h(a,b))") << s.name;
    EXPECT_EQ(changed, 0);
  }
}

// An equation redex left of a rule redex: after the rule step, the scan for equations
// must look at the subterms that the rule scans passed.
TEST_F(NF, EquationRedexBeforeTheRuleRedexIsFound) {
  // Trace: g(a) -> s(a) by the equation, f(b,c) -> b by the rule, g(c) -> s(c) by the equation;
  // the first g(a) lies to the left of the rule redex f(b,c).
  Gleichung("g(x1)", "s(x1)");
  Regel("f(x1,x2)", "x1");
  for (const Strategie &s : kStrategien)
    EXPECT_EQ(Normal(s.fn, "h(g(a),h(f(b,c),g(c)))"), "h(s(a),h(b,s(c)))") << s.name;
}

TEST_F(NF, CommutativityOrdersArguments) {
  // Commutativity is used only in its ordered direction, so all strategies must reach the same
  // arrangement: the inner f(a,b) and the outer f both swap, giving f(c,f(b,a)).
  Gleichung("f(x1,x2)", "f(x2,x1)");
  for (const Strategie &s : kStrategien)
    EXPECT_EQ(Normal(s.fn, "g(f(f(a,b),c))"), "g(f(c,f(b,a)))") << s.name;
}

// ---- against a textbook normaliser on random orthogonal terminating systems ----

SymV RefNormal(const SymV &t, const std::vector<std::pair<SymV, SymV>> &rules) {
  // Arguments first, then the root, until nothing applies.
  SymV cur = t;
  // Each pass rebuilds the term in out with normalised arguments and then tries the rules at the
  // root in order. The first match replaces cur with its instance and the loop repeats, because
  // the instance can hold new redexes; if no rule matches, the rebuilt term is the normal form.
  for (;;) {
    SymV out;
    out.push_back(cur[0]);
    size_t i = 1;
    for (int a = 0; a < SO_Stelligkeit(cur[0]); a++) {
      // RefEnde gives the index just past the argument that starts at i, which is also where the
      // next argument starts.
      const size_t e = RefEnde(cur, i);
      // Recursion on a copy of one argument: for cur = g(f(a,b)) the copy runs from index 1 to the
      // end of f(a,b).
      const SymV arg = RefNormal(SymV(cur.begin() + static_cast<long>(i), cur.begin() + static_cast<long>(e)), rules);
      out.insert(out.end(), arg.begin(), arg.end());
      i = e;
    }
    bool stepped = false;
    for (const auto &rule : rules) {
      std::map<SymbolT, SymV> sigma;
      // Matching is tried at the root of out only, because every argument was already normalised.
      if (RefMatch(rule.first, out, 0, sigma)) {
        cur = RefInstanz(rule.second, sigma);
        stepped = true;
        break;
      }
    }
    if (!stepped) return out;
  }
}

// ---- replaying the recorded steps ----
//
// The normal-form routines report every step to the proof protocol. The replay below
// reads the records back and redoes each step with a textbook matcher over plain
// trees, so a wrong position, side, direction, fact or pair in a record shows.

struct Baum {
  std::string f;  // function symbol; empty for a variable
  int var = 0;    // variable number
  std::vector<Baum> args;
  // Compares the symbol, the variable number and all arguments recursively; Matchen uses it for
  // repeated pattern variables and Nachspielen uses it to compare pairs.
  bool operator==(const Baum &o) const { return f == o.f && var == o.var && args == o.args; }
};

// Prints a variable as X<n>, as the protocol does, so a tree f(X1,a) prints as "f(X1,a)" and a
// constant prints without parentheses.
std::string Text(const Baum &t) {
  if (t.f.empty()) return "X" + std::to_string(t.var);
  std::string out = t.f;
  for (size_t i = 0; i < t.args.size(); i++) out += (i == 0 ? "(" : ",") + Text(t.args[i]);
  return t.args.empty() ? out : out + ")";
}

// Reads the one subterm that starts at v[i] and leaves i just past it: a negative symbol -n
// becomes variable n, and a function symbol takes as many following subterms as its arity.
Baum AusSymbolen(const SymV &v, size_t &i) {
  Baum t;
  const SymbolT s = v[i++];
  if (s < 0) {
    t.var = -s;
    return t;
  }
  t.f = IO_FktSymbName(s);
  for (int a = 0; a < SO_Stelligkeit(s); a++) t.args.push_back(AusSymbolen(v, i));
  return t;
}

Baum AusSymbolen(const SymV &v) {
  size_t i = 0;
  return AusSymbolen(v, i);
}

// Reads a term in the protocol's notation (variables X1, X2, ...) at text[i].
bool Lesen(const std::string &text, size_t &i, Baum &t) {
  // A name is a run of letters, digits and underscores; no spaces are skipped, so each argument
  // must follow its comma directly.
  const size_t start = i;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) i++;
  if (i == start) return false;
  const std::string name = text.substr(start, i - start);
  // X followed by a digit makes a variable, so "X12" gives var 12, while "Xa" stays a function
  // symbol.
  if (name[0] == 'X' && name.size() > 1 && std::isdigit(static_cast<unsigned char>(name[1]))) {
    t.var = std::stoi(name.substr(1));
    return true;
  }
  t.f = name;
  // A name with no opening parenthesis after it is a constant.
  if (i >= text.size() || text[i] != '(') return true;
  // Each pass skips the opening parenthesis or a comma and reads one argument, so "f(a,X1)" yields
  // two arguments; a failure inside any argument fails the whole read.
  do {
    i++;
    t.args.emplace_back();
    if (!Lesen(text, i, t.args.back())) return false;
  } while (i < text.size() && text[i] == ',');
  if (i >= text.size() || text[i] != ')') return false;
  i++;
  return true;
}

// Syntactic matching: a variable is bound at its first occurrence, and every later occurrence must
// equal the bound tree, so f(X1,X1) matches f(a,a) but not f(a,b). Bindings made before a failure
// stay in sigma.
bool Matchen(const Baum &p, const Baum &t, std::map<int, Baum> &sigma) {
  if (p.f.empty()) {
    auto it = sigma.find(p.var);
    if (it == sigma.end()) {
      sigma[p.var] = t;
      return true;
    }
    return it->second == t;
  }
  if (p.f != t.f || p.args.size() != t.args.size()) return false;
  for (size_t i = 0; i < p.args.size(); i++)
    if (!Matchen(p.args[i], t.args[i], sigma)) return false;
  return true;
}

// Null when r has a variable that the match did not bind.
bool Instanz(const Baum &r, const std::map<int, Baum> &sigma, Baum &out) {
  if (r.f.empty()) {
    auto it = sigma.find(r.var);
    // On an unbound variable, out is left partly written; Nachspielen turns the false into an
    // error message.
    if (it == sigma.end()) return false;
    out = it->second;
    return true;
  }
  out.f = r.f;
  // var is cleared because out may have held a variable before, and operator== compares var as
  // well.
  out.var = 0;
  out.args.assign(r.args.size(), Baum{});
  for (size_t i = 0; i < r.args.size(); i++)
    if (!Instanz(r.args[i], sigma, out.args[i])) return false;
  return true;
}

// A fact as the records cite it: the primary record's sides and, where there are
// some, the instance terms of the primary (d = 1) and the mirror (d = 2) direction.
struct Zitat {
  Baum l, r;
  bool hatInstanz1 = false, hatInstanz2 = false;
  Baum instanz1, instanz2;
};

// One parsed reduction record: its id, the id of the record it follows, the cited fact, the
// position (side letter L or R followed by .n steps), the direction letter, and the pair as it
// stands after the step.
struct Satz {
  std::string id, vorher, faktum, stelle;
  char richtung = 0;
  Baum links, rechts;
};

// Splits the protocol into its reduction records; "" or what does not parse.
std::string Saetze(const std::string &text, std::vector<Satz> &out) {
  // A record is found by its opening "cnf('" and ends at the first ").\n" after it; any text
  // between records is skipped.
  size_t at = 0;
  while ((at = text.find("cnf('", at)) != std::string::npos) {
    const size_t end = text.find(").\n", at);
    if (end == std::string::npos) return "unterminated record at " + std::to_string(at);
    const std::string s = text.substr(at, end + 3 - at);
    at = end + 3;
    Satz r;
    // 5 is the length of "cnf('", so the id starts right after it.
    size_t i = 5;
    size_t q = s.find('\'', i);
    r.id = s.substr(i, q - i);
    const std::string head = "',plain,\n    ( ";
    if (s.compare(q, head.size(), head) != 0) return "unexpected record: " + s;
    i = q + head.size();
    // The left side, " = " and the right side must follow the head with nothing in between.
    if (!Lesen(s, i, r.links) || s.compare(i, 3, " = ") != 0) return "bad left side: " + s;
    i += 3;
    if (!Lesen(s, i, r.rechts)) return "bad right side: " + s;
    const std::string mid = " ),\n    inference(reduction,[status(thm)],['";
    if (s.compare(i, mid.size(), mid) != 0) return "not a reduction: " + s;
    i += mid.size();
    q = s.find('\'', i);
    r.vorher = s.substr(i, q - i);
    // The 3 skips the closing quote, the comma and the opening quote that separate the two cited
    // ids.
    i = q + 3;  // "','"
    q = s.find('\'', i);
    r.faktum = s.substr(i, q - i);
    const std::string tail = "',theory(equality)]),\n    [pos('";
    if (s.compare(q, tail.size(), tail) != 0) return "bad citation: " + s;
    i = q + tail.size();
    q = s.find('\'', i);
    r.stelle = s.substr(i, q - i);
    // After the position come "','", one direction letter at q + 3, and the closing "')]).\n",
    // which must end the record.
    if (s.compare(q, 3, "','") != 0 || q + 4 >= s.size() || s.substr(q + 4) != "')]).\n")
      return "bad position: " + s;
    r.richtung = s[q + 3];
    out.push_back(r);
  }
  return "";
}

std::vector<uint64_t> Zahlen(const std::string &id) {
  std::vector<uint64_t> out;
  size_t i = 0;
  while (i <= id.size()) {
    size_t e = id.find('.', i);
    if (e == std::string::npos) e = id.size();
    out.push_back(std::stoull(id.substr(i, e - i)));
    i = e + 1;
  }
  return out;
}

// Replays the records from the pair (s, t); "" when every record is one step of a cited
// fact at its position, the records form one chain, and the last pair is (sOut, tOut).
std::string Nachspielen(const std::string &text, const Baum &s, const Baum &t, const Baum &sOut,
                        const Baum &tOut, const std::map<uint64_t, Zitat> &facts, size_t *steps) {
  std::vector<Satz> records;
  const std::string err = Saetze(text, records);
  if (!err.empty()) return err;
  *steps = records.size();
  // steps already holds the number of parsed records, even when the replay fails later. pair[0]
  // and pair[1] are the current left and right terms, and each record rewrites one of them in
  // place.
  Baum pair[2] = {s, t};
  for (size_t k = 0; k < records.size(); k++) {
    const Satz &r = records[k];
    const std::string where = "record " + std::to_string(k) + " (" + r.id + "): ";
    const std::vector<uint64_t> id = Zahlen(r.id), prev = Zahlen(r.vorher), fact = Zahlen(r.faktum);
    if (id.size() != 4 || prev.size() != 4 || fact.size() != 4) return where + "bad identifier";
    if (id[0] != prev[0] || id[1] != prev[1] || id[2] != prev[2] || id[3] != prev[3] + 1)
      return where + "does not follow " + r.vorher;
    if (k > 0 && r.vorher != records[k - 1].id) return where + "cites " + r.vorher;
    // A citation has the form 0.<birthday>.2.<d>: d = 0 cites the fact itself, d = 1 its instance
    // record for the primary direction and d = 2 the one for the mirror direction.
    if (fact[0] != 0 || fact[2] != 2 || fact[3] > 2) return where + "bad fact " + r.faktum;
    auto it = facts.find(fact[1]);
    if (it == facts.end()) return where + "no fact born at " + std::to_string(fact[1]);
    const Zitat &z = it->second;
    if (r.richtung != 'L' && r.richtung != 'R') return where + "bad direction";
    // Direction L applies the fact left to right and R right to left. Instance 1 goes only with L
    // and instance 2 only with R, and the fact must have that instance term.
    if ((fact[3] == 1 && (r.richtung != 'L' || !z.hatInstanz1)) ||
        (fact[3] == 2 && (r.richtung != 'R' || !z.hatInstanz2)))
      return where + "no such instance record";
    const Baum &pattern = r.richtung == 'L' ? z.l : z.r;
    // For d = 0 the result is the other side of the fact; for an instance citation it is the
    // stored instance term, while the pattern is still the side that the direction names.
    const Baum &result = fact[3] == 1   ? z.instanz1
                         : fact[3] == 2 ? z.instanz2
                         : r.richtung == 'L' ? z.r
                                             : z.l;
    if (r.stelle.empty() || (r.stelle[0] != 'L' && r.stelle[0] != 'R')) return where + "bad side";
    Baum *sub = &pair[r.stelle[0] == 'L' ? 0 : 1];
    // After the side letter the path lists 1-based argument numbers: "R.2.1" is the first argument
    // of the second argument of the right term.
    for (size_t i = 1; i < r.stelle.size();) {
      if (r.stelle[i] != '.') return where + "bad path " + r.stelle;
      size_t e = i + 1;
      while (e < r.stelle.size() && std::isdigit(static_cast<unsigned char>(r.stelle[e]))) e++;
      const size_t n = std::stoul(r.stelle.substr(i + 1, e - i - 1));
      // An argument number of 0, or one past the arity, is rejected before any indexing.
      if (n < 1 || n > sub->args.size()) return where + "no position " + r.stelle;
      sub = &sub->args[n - 1];
      i = e;
    }
    std::map<int, Baum> sigma;
    if (!Matchen(pattern, *sub, sigma))
      return where + Text(pattern) + " does not match " + Text(*sub) + " at " + r.stelle;
    // The instance replaces the subterm inside pair, so the comparison below sees the whole
    // rewritten pair.
    if (!Instanz(result, sigma, *sub)) return where + "unbound variable in " + Text(result);
    if (!(pair[0] == r.links) || !(pair[1] == r.rechts))
      return where + "step gives " + Text(pair[0]) + " = " + Text(pair[1]) + ", record shows " +
             Text(r.links) + " = " + Text(r.rechts);
  }
  // After the last record, or when there are no records, the pair must equal the routine's result;
  // a step that was not recorded therefore shows up here.
  if (!(pair[0] == sOut) || !(pair[1] == tOut))
    return "steps end in " + Text(pair[0]) + " = " + Text(pair[1]) + ", the result is " +
           Text(sOut) + " = " + Text(tOut);
  return "";
}

// Collects the cited form of each primary pair, keyed by its birthday. Non-primary pairs are
// skipped, and the mirror direction adds only its instance term, reached through Gegenrichtung.
std::map<uint64_t, Zitat> Zitate(const std::vector<TermpaarT *> &pairs) {
  std::map<uint64_t, Zitat> out;
  for (TermpaarT *p : pairs) {
    if (!p->IstPrimaer) continue;
    Zitat z;
    z.l = AusSymbolen(Vek(p->linkeSeite));
    z.r = AusSymbolen(Vek(p->rechteSeite));
    if (p->Instanzterm != nullptr) {
      z.hatInstanz1 = true;
      z.instanz1 = AusSymbolen(Vek(p->Instanzterm));
    }
    const TermpaarT *m = p->Gegenrichtung;
    if (m != nullptr && m->Instanzterm != nullptr) {
      z.hatInstanz2 = true;
      z.instanz2 = AusSymbolen(Vek(m->Instanzterm));
    }
    // emplace keeps the first entry when a birthday repeats and returns false, which the
    // expectation reports.
    EXPECT_TRUE(out.emplace(static_cast<uint64_t>(p->geburtsTag), z).second)
        << "birthdays must tell the facts apart";
  }
  return out;
}

// Normalises the pair (s, t) with strategy fn through NF_Normalform2 while the proof
// protocol, opened on a file in print mode, records the steps; returns the file's text.
std::string Protokolliert(NF_StrategieT fn, TermzelleT *s, TermzelleT *t, int *changed) {
  // The process id in the name keeps this file apart from the files of other test processes.
  const std::string path = ::testing::TempDir() + "korv_nf_schritte_" + std::to_string(getpid());
  PA_Paras.doPCL = 1;
  // pclFileName points into path's buffer, so it is set back to nullptr below, before path is
  // destroyed on return.
  PA_Paras.pclFileName = path.c_str();
  BOB_InitAposteriori();
  BOB_SetPrintMode();
  // The strategy is handed over by installing it as NF_Normalform, and it is put back to
  // NF_Mixmost below, the strategy that code 2 installs.
  NF_Normalform = fn;
  BOB_PrepareNF(s, t, HK_AbsTime);
  *changed = NF_Normalform2(1, 1, s, t);
  // The protocol is cleared, ended and set back to scan mode, and the parameters are reset, before
  // the file is read.
  BOB_ClearNF();
  BOB_Beenden();
  BOB_SetScanMode();
  NF_Normalform = NF_Mixmost;
  PA_Paras.doPCL = 0;
  PA_Paras.pclFileName = nullptr;
  std::string text;
  if (FILE *f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    // Reads the file in 4096-byte chunks. A file that cannot be opened gives empty text, which
    // Nachspielen accepts only if the result equals the input.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  std::remove(path.c_str());
  return text;
}

TEST_F(NF, EveryStrategyAgreesWithTheTextbookNormaliser) {
  std::mt19937 rng(11);
  const SymbolT funcs[] = {0, 1, 2, 3, 4};  // f h g s k
  const SymbolT consts[] = {5, 6, 7};      // a b c
  // Appends one random term in prefix form. At depth 0, or with chance 3 in 10, it appends a leaf:
  // a variable from -1 to -vars with chance 2 in 10 when vars > 0, otherwise a constant. In all
  // other cases it appends a random function symbol followed by as many random arguments of depth
  // - 1.
  std::function<void(SymV &, int, int)> zufall = [&](SymV &out, int depth, int vars) {
    const int pick = static_cast<int>(rng() % 10);
    if (depth == 0 || pick < 3) {
      if (vars > 0 && pick < 2)
        out.push_back(static_cast<SymbolT>(-1 - static_cast<int>(rng() % vars)));
      else
        out.push_back(consts[rng() % 3]);
      return;
    }
    const SymbolT f = funcs[rng() % 5];
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) zufall(out, depth - 1, vars);
  };
  size_t replayed = 0;
  for (int round = 0; round < 30; round++) {
    // Each round starts from an empty rule tree and an empty pair list.
    BO_BaumInitialisieren(&RE_Regelbaum);
    std::vector<std::pair<SymV, SymV>> rules;
    // Constant rules first; their constants then stay out of other left sides.
    const bool aRule = rng() % 2;
    paare.clear();
    if (aRule) {
      Regel("a", "c", 1);
      rules.push_back({{5}, {7}});
    }
    // There is at most one rule per function symbol, and each symbol is skipped with chance 1 in
    // 3.
    for (SymbolT f : funcs) {
      if (rng() % 3 == 0) continue;
      for (int attempt = 0; attempt < 10; attempt++) {
        // A left side is a function symbol over distinct fresh variables and constants. With a ->
        // c present only b and c are used, so no left side contains another rule's redex and the
        // system stays orthogonal.
        SymV l = {f};
        int vars = 0;
        for (int i = 0; i < SO_Stelligkeit(f); i++) {
          if (rng() % 3 == 0)
            l.push_back(aRule ? consts[1 + rng() % 2] : consts[rng() % 3]);
          else
            l.push_back(static_cast<SymbolT>(-++vars));
        }
        SymV r;
        // The right side uses only the left side's variables 1..vars, so every instance is fully
        // bound.
        zufall(r, 2, vars);
        TermzelleT *lt = AusVek(l), *rt = AusVek(r);
        // Only pairs that the reduction ordering orients from left to right are kept, so the
        // system terminates; each symbol gets up to 10 attempts.
        if (!ORD_TermGroesserRed(lt, rt)) continue;
        int depth;
        TermpaarT *p = NeuesPaar(EinzelzellKopie(lt), EinzelzellKopie(rt), &depth);
        p->Nummer = ++regeln;
        p->geburtsTag = 2 + f;  // tells the records' citations apart
        p->IstPrimaer = 1;
        // The same pair goes into the rule tree used by the strategies, into paare for Zitate,
        // and, read back, into rules for RefNormal.
        BO_TermpaarEinfuegen(&RE_Regelbaum, p, depth);
        paare.push_back(p);
        rules.push_back({Vek(p->linkeSeite), Vek(p->rechteSeite)});
        break;
      }
    }
    const std::map<uint64_t, Zitat> facts = Zitate(paare);
    // t has depth up to 4 and u up to 3, both ground. Because the system is orthogonal and
    // terminating, their normal forms are unique, so every strategy must reach RefNormal's result.
    for (int q = 0; q < 15; q++) {
      SymV tv, uv;
      zufall(tv, 4, 0);
      zufall(uv, 3, 0);
      const SymV expected = RefNormal(tv, rules), expectedU = RefNormal(uv, rules);
      for (const Strategie &s : kStrategien) {
        TermzelleT *t = AusVek(tv);
        TermzelleT *root = t;
        const size_t freeBefore = FreilistenLaenge();
        // The strategy works in place: the root cell must stay the same, and the changed flag must
        // be 1 exactly when the result differs from the input.
        const int changed = s.fn(1, 1, t);
        ASSERT_EQ(Vek(t), expected) << s.name << " on " << T(AusVek(tv));
        EXPECT_EQ(t, root);
        EXPECT_EQ(changed, expected != tv ? 1 : 0) << s.name;
        EXPECT_EQ(EndenPruefen(t), "");
        EXPECT_EQ(TO_TermKonsistent(t), 1);
        // Cells taken minus cells given back is the change in size (no new block in
        // between: compare only when the free list did not run dry).
        const long taken = static_cast<long>(freeBefore) - static_cast<long>(FreilistenLaenge());
        // For example, a result two symbols shorter than the input must leave the free list two
        // cells longer, so taken is -2.
        if (static_cast<long>(freeBefore) > 200) {
          EXPECT_EQ(taken, static_cast<long>(expected.size()) - static_cast<long>(tv.size()));
        }
        TO_TermLoeschen(t);

        // Through the pair routine with every step recorded: the records lead from the
        // input to the result.
        TermzelleT *l = AusVek(tv), *r = AusVek(uv);
        int pairChanged = 0;
        // The same input goes through the pair routine with recording, and both sides must reach
        // the single-term normal forms.
        const std::string text = Protokolliert(s.fn, l, r, &pairChanged);
        ASSERT_EQ(Vek(l), expected) << s.name;
        ASSERT_EQ(Vek(r), expectedU) << s.name;
        EXPECT_EQ(pairChanged, expected != tv || expectedU != uv ? 1 : 0) << s.name;
        size_t n = 0;
        EXPECT_EQ(Nachspielen(text, AusSymbolen(tv), AusSymbolen(uv), AusSymbolen(expected),
                              AusSymbolen(expectedU), facts, &n),
                  "")
            << s.name << " on " << T(AusVek(tv)) << " = " << T(AusVek(uv)) << "\n" << text;
        replayed += n;
        TO_TermLoeschen(l);
        TO_TermLoeschen(r);
      }
    }
  }
  EXPECT_GT(replayed, 100u);  // the replay above must not be vacuous
}

// With ordered equations the normal form depends on the strategy; each result must
// still be irreducible and well formed, every strategy must reach one, and the recorded
// steps must lead to it (mirror directions included).
TEST_F(NF, WithOrderedEquationsEveryStrategyEndsIrreducible) {
  std::mt19937 rng(5);
  // Distinct birthdays tell the records' citations apart.
  Gleichung("h(x1,x2)", "h(x2,x1)", 1);
  Gleichung("h(h(x1,x2),x3)", "h(x1,h(x2,x3))", 2);
  Gleichung("h(x1,h(x2,x3))", "h(x2,h(x1,x3))", 3);
  Gleichung("s(g(x1))", "g(s(x1))", 4);
  Regel("f(x1,a)", "x1", 5);
  Regel("k(x1,x2,x3)", "h(x3,x1)", 6);
  // The citations are collected once, since the facts stay the same for all 150 queries.
  const std::map<uint64_t, Zitat> facts = Zitate(paare);
  size_t replayed = 0;
  const SymbolT symbols[] = {0, 1, 2, 3, 4, 5, 6, 7};
  // At depth 0 only symbols 5..7 are drawn, the constants a, b and c in the symbol comment of the
  // earlier test; above depth 0 any of the eight symbols can appear, so leaves can also come
  // earlier.
  std::function<void(SymV &, int)> zufall = [&](SymV &out, int depth) {
    const SymbolT f = depth == 0 ? symbols[5 + rng() % 3] : symbols[rng() % 8];
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) zufall(out, depth - 1);
  };
  for (int q = 0; q < 150; q++) {
    SymV tv, uv;
    zufall(tv, 4);
    zufall(uv, 3);
    for (const Strategie &s : kStrategien) {
      TermzelleT *t = AusVek(tv);
      // With equations the normal form depends on the strategy, so only irreducibility and
      // well-formedness are checked here, not a fixed result.
      s.fn(1, 1, t);
      ASSERT_EQ(NF_TermReduzibel(1, 1, t), 0) << s.name << " on " << T(AusVek(tv)) << ": " << T(t);
      ASSERT_EQ(EndenPruefen(t), "");
      ASSERT_EQ(TO_TermKonsistent(t), 1);

      // The same with every step recorded: the records lead from the input to the result.
      TermzelleT *l = AusVek(tv), *r = AusVek(uv);
      int changed = 0;
      const std::string text = Protokolliert(s.fn, l, r, &changed);
      // With the same strategy, the pair routine must give the left term the same normal form as
      // the single-term call on t.
      ASSERT_EQ(Vek(l), Vek(t)) << s.name;
      ASSERT_EQ(NF_TermReduzibel(1, 1, r), 0) << s.name;
      size_t n = 0;
      EXPECT_EQ(Nachspielen(text, AusSymbolen(tv), AusSymbolen(uv), AusSymbolen(Vek(l)),
                            AusSymbolen(Vek(r)), facts, &n),
                "")
          << s.name << " on " << T(AusVek(tv)) << " = " << T(AusVek(uv)) << "\n" << text;
      EXPECT_EQ(changed, Vek(l) != tv || Vek(r) != uv ? 1 : 0) << s.name;
      replayed += n;
      TO_TermLoeschen(l);
      TO_TermLoeschen(r);
      TO_TermLoeschen(t);
    }
  }
  EXPECT_GT(replayed, 100u);  // the replay above must not be vacuous
}

TEST_F(NF, DeepTermsGrowTheMixmostPath) {
  // The 45 s layers sit over g(g(g(a))), and the rule removes g(g(...)) beneath all of them,
  // leaving 45 s over g(a); afterwards the mixmost path must report an extent of at least 40.
  Regel("g(g(x1))", "x1");
  std::string deep = "g(g(g(a)))", expected = "g(a)";
  for (int i = 0; i < 45; i++) {
    deep = "s(" + deep + ")";
    expected = "s(" + expected + ")";
  }
  for (const Strategie &s : kStrategien) {
    TermzelleT *t = Term(deep);
    s.fn(1, 1, t);
    EXPECT_EQ(TO_TermeGleich(t, Term(expected)), 1) << s.name;
    EXPECT_EQ(EndenPruefen(t), "");
  }
  EXPECT_GE(NF_AusdehnungNormalformPfad(), 40);
  std::string deeper = "a";
  for (int i = 0; i < 3000; i++) deeper = "s(" + deeper + ")";
  // Nested far deeper than a recursion would survive on a small stack.
  TermzelleT *tower = Term("a");
  // Each new s cell goes in front: Nachf points to the previous top and Ende is copied from it, so
  // every cell shares the end of a.
  for (int i = 0; i < 200000; i++) {
    TermzelleT *cell = TO_ZelleHolen();
    cell->Symbol = baum::S;
    cell->Nachf = tower;
    cell->Ende = tower->Ende;
    tower = cell;
  }
  // NF_Innermost must handle the 200001-cell term on a 256 KiB stack.
  EXPECT_TRUE(MitKleinemStapel([&] { NF_Innermost(1, 1, tower); }, 256 * 1024));
  EXPECT_EQ(EndenPruefen(tower), "");
  TO_TermLoeschen(tower);
  // g(g(s^3000(a))) reduces at the root to s^3000(a), which is 3000 s plus a, a length of 3001.
  deeper = "g(g(" + deeper + "))";
  for (const Strategie &s : kStrategien) {
    TermzelleT *t = Term(deeper);
    s.fn(1, 1, t);
    EXPECT_EQ(TO_Termlaenge(t), 3001) << s.name;
    EXPECT_EQ(EndenPruefen(t), "");
  }
}

// ---- pairs with cancellation ----

TEST_F(NF, CancellationTable) {
  // F and K are marked cancellable only for this table and unmarked at the end, because
  // SO_SymbolInfo is shared with the other tests.
  SO_SymbolInfo[baum::F].Kuerzbar = 1;
  SO_SymbolInfo[baum::K].Kuerzbar = 1;
  // The table shows the rule. While both sides have the same cancellable root and differ in
  // exactly one argument, the pair is replaced by those two arguments, with equal variables
  // counting as equal. f(a,b) = f(c,a) differs in both arguments and stays, and the descent stops
  // at g or h, which are not cancellable.
  struct Fall {
    const char *s, *t, *sOut, *tOut;
    int changed;
  } cases[] = {
      {"f(a,b)", "f(a,c)", "b", "c", 1},
      {"f(g(a),b)", "f(c,b)", "g(a)", "c", 1},
      {"f(a,b)", "f(c,a)", "f(a,b)", "f(c,a)", 0},
      {"f(a,f(b,k(a,a,c)))", "f(a,f(b,k(a,a,b)))", "c", "b", 1},
      {"f(a,g(f(a,b)))", "f(a,g(f(a,c)))", "g(f(a,b))", "g(f(a,c))", 1},
      {"h(a,b)", "h(a,c)", "h(a,b)", "h(a,c)", 0},
      {"f(x1,b)", "f(x1,x2)", "b", "x2", 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " = " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    TermzelleT *sRoot = s, *tRoot = t;
    const long before = TO_Termlaenge(s) + TO_Termlaenge(t);
    const size_t freeBefore = FreilistenLaenge();
    EXPECT_EQ(NF_Normalform2(1, 1, s, t), c.changed);
    EXPECT_EQ(T(s), c.sOut);
    EXPECT_EQ(T(t), c.tOut);
    // The results are written into the root cells that were passed in.
    EXPECT_EQ(s, sRoot);
    EXPECT_EQ(t, tRoot);
    EXPECT_EQ(EndenPruefen(s), "");
    EXPECT_EQ(EndenPruefen(t), "");
    // Every dropped cell must be given back: f(a,b) = f(a,c) has length 6 and b = c has length 2,
    // so the free list grows by 4.
    EXPECT_EQ(static_cast<long>(FreilistenLaenge() - freeBefore),
              before - TO_Termlaenge(s) - TO_Termlaenge(t));
  }
  SO_SymbolInfo[baum::F].Kuerzbar = 0;
  SO_SymbolInfo[baum::K].Kuerzbar = 0;
}

// ---- the root exclusion, single facts, reducibility ----

TEST_F(NF, WithoutRoot) {
  Regel("g(x1)", "x1");
  TermzelleT *t = Term("g(a)");
  // NF_NormalformOhneWurzel does not rewrite at the root, so g(a) stays although g(x1) -> x1
  // matches there, and the call reports 0.
  EXPECT_EQ(NF_NormalformOhneWurzel(t), 0);
  EXPECT_EQ(T(t), "g(a)");
  // After the first step below, the root is free again.
  BO_BaumInitialisieren(&RE_Regelbaum);
  Regel("a", "b");
  Regel("g(b)", "c");
  TermzelleT *u = Term("g(a)");
  // a -> b is a step below the root; after it, g(b) -> c applies at the root and gives c.
  EXPECT_EQ(NF_NormalformOhneWurzel(u), 1);
  EXPECT_EQ(T(u), "c");
  EXPECT_EQ(MO_RegelGefunden(Term("g(b)")), 1);  // the exclusion is gone
}

TEST_F(NF, ReducibilityTests) {
  Regel("g(a)", "b");
  Gleichung("f(x1,x2)", "f(x2,x1)");
  // The first flag admits rules and the second ordered equations: s(g(a)) is reducible only with
  // rules, and s(f(a,b)) only with equations, through the commutativity of f.
  // NF_EchterTeiltermReduzibel ignores the root, so it rejects g(a) and a constant but accepts
  // s(g(a)).
  EXPECT_EQ(NF_TermReduzibel(1, 1, Term("g(a)")), 1);
  EXPECT_EQ(NF_EchterTeiltermReduzibel(1, 1, Term("g(a)")), 0);
  EXPECT_EQ(NF_EchterTeiltermReduzibel(1, 1, Term("s(g(a))")), 1);
  EXPECT_EQ(NF_TermReduzibel(0, 1, Term("s(g(a))")), 0);
  EXPECT_EQ(NF_TermReduzibel(0, 1, Term("s(f(a,b))")), 1);
  EXPECT_EQ(NF_TermReduzibel(1, 0, Term("s(f(a,b))")), 0);
  EXPECT_EQ(NF_EchterTeiltermReduzibel(1, 1, Term("a")), 0);
}

TEST_F(NF, GivenFactFirst) {
  Regel("a", "c");
  // p is created before the tree is cleared, so p is not in the tree when NF_NormalformstRE
  // applies it.
  TermpaarT *p = Regel("g(x1)", "h(x1,x1)");
  BO_BaumInitialisieren(&RE_Regelbaum);  // the fact applies without being in the tree
  Regel("a", "c");
  TermzelleT *t = Term("f(a,g(a))");
  // p turns g(a) into h(a,a), and the tree's a -> c turns every a into c.
  EXPECT_EQ(NF_NormalformstRE(p, t), 1);
  EXPECT_EQ(T(t), "f(c,h(c,c))");
  // When p does not apply, the call reports 0 even though the tree's a -> c matches a.
  EXPECT_EQ(NF_NormalformstRE(p, Term("f(a,b)")), 0);
}

TEST_F(NF, ObjektAnwendbarStopsWhenTheRestIsTooShort) {
  TermpaarT *p = Regel("k(x1,x2,g(x3))", "x1");
  // The left side k(x1,x2,g(x3)) has 5 symbols. The third argument is the term's length: f(a,g(b))
  // has 4 symbols and is turned down, while s(k(a,b,g(c))) has 6.
  p->laengeLinks = 5;
  p->laengeRechts = 1;
  EXPECT_EQ(NF_ObjektAnwendbar(p, Term("f(a,g(b))"), 4), 0);
  TermzelleT *t = Term("s(k(a,b,g(c)))");
  EXPECT_EQ(NF_ObjektAnwendbar(p, t, 6), 1);
  // The left side is looked for below the root as well: g(x1) matches the subterm g(b), and no s
  // occurs in the term.
  EXPECT_EQ(NF_TermpaarAnwendbar(Term("g(x1)"), Term("x1"), Term("f(a,g(b))")), 1);
  EXPECT_EQ(NF_TermpaarAnwendbar(Term("s(x1)"), Term("x1"), Term("f(a,g(b))")), 0);
}

// ---- set-up ----

TEST_F(NF, StrategyCodesInstallTheirStrategy) {
  // Each code from 0 to 6 must install the strategy at the same index of kStrategien.
  for (int code = 0; code < 7; code++) {
    PA_Paras.NFStrategie = code;
    NF_InitAposteriori("");
    EXPECT_EQ(NF_Normalform, kStrategien[code].fn) << code;
  }
  PA_Paras.NFStrategie = 2;
  // "f:h" lists the cancellable symbols separated by colons; g stays unmarked, and f and h are
  // reset afterwards.
  NF_InitAposteriori("f:h");
  EXPECT_EQ(SO_SymbolInfo[baum::F].Kuerzbar, 1);
  EXPECT_EQ(SO_SymbolInfo[baum::H].Kuerzbar, 1);
  EXPECT_EQ(SO_SymbolInfo[baum::G].Kuerzbar, 0);
  SO_SymbolInfo[baum::F].Kuerzbar = 0;
  SO_SymbolInfo[baum::H].Kuerzbar = 0;
}

TEST_F(NF, SetUpErrors) {
  struct Fall {
    int code;
    const char *cc, *text;
  } cases[] = {
      {2, "f:a", "no cancellation for constants"},
      {2, "f:zz", "illegal argument to -cc option"},
      {7, "", "violation of internal invariant (NF_InitAposteriori)"},
  };
  for (auto &c : cases) {
    // Each case runs in a child process, because a bad set-up ends the run with status 4; the
    // message may appear on stdout or stderr.
    const KindErgebnis k = ImKindprozess([&] {
      PA_Paras.NFStrategie = c.code;
      NF_InitAposteriori(c.cc);
    });
    EXPECT_EQ(k.status, 4) << c.text;
    EXPECT_NE((k.out + k.err).find(c.text), std::string::npos) << k.out << k.err;
  }
}

}  // namespace
