// The checker works on its own small term type: a symbol and its arguments, or a
// variable. Every inference of the protocol is re-derived by textbook means (syntactic
// matching, most general unifiers with occurs check, variants by canonical renaming).
#include "BeweisPruefer.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "../Prozessgruppe.h"
#include "../Temporaer.h"

namespace pruefer {
namespace {

// A node is either a variable (var set, f its name, no arguments) or the symbol f applied to args,
// a constant having none. Equality compares all three fields structurally, so terms that differ
// only in the names of their variables are unequal; Variant exists for that case.
struct Term {
  std::string f;
  bool var = false;
  std::vector<Term> args;
  bool operator==(const Term &o) const { return var == o.var && f == o.f && args == o.args; }
};

using Eq = std::pair<Term, Term>;
using Subst = std::map<std::string, Term>;

// Variables and constants print bare, other terms as f(a,b) with no blanks. ACNormal also sorts
// arguments by this text, so its format fixes that order.
std::string Show(const Term &t) {
  if (t.var || t.args.empty()) return t.f;
  std::string s = t.f + "(";
  for (size_t i = 0; i < t.args.size(); i++) s += (i ? "," : "") + Show(t.args[i]);
  return s + ")";
}
std::string Show(const Eq &e) { return Show(e.first) + " = " + Show(e.second); }

// Reads a term; isVar decides which bare names are variables. "f^3(x)" is f(f(f(x))).
struct Leser {
  // Only a reference: the text must outlive the reader. ReadEq keeps its two halves as locals that
  // do.
  const std::string &s;
  // Read position, advanced past all that was consumed. ReadEq requires it to reach the end of its
  // side.
  size_t p = 0;
  std::function<bool(const std::string &)> isVar;
  // Cleared on any syntax error, after which Read returns an empty Term, so callers must test ok
  // and not the result.
  bool ok = true;

  void Blanks() {
    while (p < s.size() && s[p] == ' ') p++;
  }
  // The name runs up to one of "(),= ^". An optional ^n repeats the application: for "f^3(x)" it
  // reads f(x) with run 3, then wraps it twice into f(f(f(x))). Only a name without an argument
  // list can become a variable.
  Term Read() {
    Blanks();
    std::string name;
    while (p < s.size() && !std::strchr("(),= ^", s[p])) name += s[p++];
    if (name.empty()) {
      ok = false;
      return {};
    }
    // How many times the name is applied; 1 when no ^ follows.
    int run = 1;
    if (p < s.size() && s[p] == '^') {
      p++;
      size_t used = 0;
      run = std::stoi(s.substr(p), &used);
      p += used;
    }
    Term t;
    t.f = name;
    if (p < s.size() && s[p] == '(') {
      p++;
      for (;;) {
        t.args.push_back(Read());
        Blanks();
        if (p < s.size() && s[p] == ',') {
          p++;
          continue;
        }
        if (p < s.size() && s[p] == ')') {
          p++;
          break;
        }
        ok = false;
        return {};
      }
    } else {
      // A bare name is a variable exactly when isVar says so; otherwise it stays a constant with
      // no arguments.
      t.var = isVar(name);
    }
    // Each pass makes t the single argument of a new node with the same name.
    for (; run > 1; run--) {
      Term outer;
      outer.f = name;
      outer.args.push_back(t);
      t = outer;
    }
    return t;
  }
};

// Cuts at the first " = " if there is one, else at the first " -> ", so "l -> r" lines of a rule
// system read like equations. Both sides must parse and be consumed to the end, trailing blanks
// allowed. For "f(X1) -> X1" the cut is at 5 and the right side starts at 9.
bool ReadEq(const std::string &text, const std::function<bool(const std::string &)> &isVar,
            Eq *out) {
  const size_t at = text.find(" = ");
  const size_t arrow = text.find(" -> ");
  const size_t cut = at != std::string::npos ? at : arrow;
  if (cut == std::string::npos) return false;
  const std::string l = text.substr(0, cut), r = text.substr(cut + (at != std::string::npos ? 3 : 4));
  Leser a{l, 0, isVar}, b{r, 0, isVar};
  out->first = a.Read();
  out->second = b.Read();
  a.Blanks();
  b.Blanks();
  return a.ok && b.ok && a.p == l.size() && b.p == r.size();
}

// ---- substitutions, matching, unification ----

Term Apply(const Term &t, const Subst &s) {
  // A bound variable is replaced and its replacement substituted again, so chains such as X -> Y,
  // Y -> a, which Unify builds, resolve fully. This ends only because Unify's occurs check keeps s
  // free of cycles.
  if (t.var) {
    auto it = s.find(t.f);
    return it == s.end() ? t : Apply(it->second, s);
  }
  Term r = t;
  for (auto &a : r.args) a = Apply(a, s);
  return r;
}

// One-way matching: only pattern variables are bound, and a variable of t meets only a pattern
// variable. A pattern variable seen again must meet a term equal to its first binding. Because s
// persists across calls, matching both sides of an equation into one s forces one substitution.
// After a failure s may hold partial bindings.
bool Match(const Term &pattern, const Term &t, Subst &s) {
  if (pattern.var) {
    auto it = s.find(pattern.f);
    if (it != s.end()) return it->second == t;
    s[pattern.f] = t;
    return true;
  }
  if (t.var || t.f != pattern.f || t.args.size() != pattern.args.size()) return false;
  for (size_t i = 0; i < t.args.size(); i++)
    if (!Match(pattern.args[i], t.args[i], s)) return false;
  return true;
}

// Follows the bindings already in s, so v is found through a chain as well.
bool Occurs(const std::string &v, const Term &t, const Subst &s) {
  if (t.var) {
    if (t.f == v) return true;
    auto it = s.find(t.f);
    return it != s.end() && Occurs(v, it->second, s);
  }
  for (const auto &a : t.args)
    if (Occurs(v, a, s)) return true;
  return false;
}

// Only a bound variable at the top is resolved before the cases; deeper bindings are resolved as
// the recursion reaches them. Example f(X,X) with f(a,Y): X is bound to a, then X resolves to a
// against Y, and the swap binds Y to a. A failure leaves partial bindings, so each caller begins
// with a fresh Subst.
bool Unify(const Term &a0, const Term &b0, Subst &s) {
  const Term a = a0.var && s.count(a0.f) ? Apply(a0, s) : a0;
  const Term b = b0.var && s.count(b0.f) ? Apply(b0, s) : b0;
  // The same variable on both sides unifies without a binding, which also keeps X -> X out of s.
  if (a.var && b.var && a.f == b.f) return true;
  if (a.var) {
    if (Occurs(a.f, b, s)) return false;
    s[a.f] = b;
    return true;
  }
  if (b.var) return Unify(b, a, s);
  if (a.f != b.f || a.args.size() != b.args.size()) return false;
  for (size_t i = 0; i < a.args.size(); i++)
    if (!Unify(a.args[i], b.args[i], s)) return false;
  return true;
}

// Prefixes every variable name so that two equations share no variables: "o" and "i" in
// CriticalPair, "_" for patterns. Record variables are X followed by digits, so prefixed names
// cannot collide with them.
Term Rename(const Term &t, const std::string &prefix) {
  Term r = t;
  if (r.var) r.f = prefix + r.f;
  for (auto &a : r.args) a = Rename(a, prefix);
  return r;
}

// Renames variables V0, V1, … in order of first occurrence, depth first and left to right. names
// is shared by both sides, so f(X3,Y) = Y becomes f(V0,V1) = V1.
void Canon(Term &t, std::map<std::string, std::string> &names) {
  if (t.var) {
    auto it = names.find(t.f);
    if (it == names.end()) it = names.emplace(t.f, "V" + std::to_string(names.size())).first;
    t.f = it->second;
  }
  for (auto &a : t.args) Canon(a, names);
}

// Two equations are variants exactly when their canonical forms are equal.
Eq Canonical(Eq e) {
  std::map<std::string, std::string> names;
  Canon(e.first, names);
  Canon(e.second, names);
  return e;
}

Term Fn(const std::string &f, std::vector<Term> args) {
  Term t;
  t.f = f;
  t.args = std::move(args);
  return t;
}

Term Var(const std::string &v) {
  Term t;
  t.f = v;
  t.var = true;
  return t;
}

bool HasVariables(const Term &t) {
  if (t.var) return true;
  for (const auto &a : t.args)
    if (HasVariables(a)) return true;
  return false;
}
bool HasVariables(const Eq &e) { return HasVariables(e.first) || HasVariables(e.second); }

// Collects the name of every non-variable node, constants and function symbols alike, without
// their arity.
void Symbols(const Term &t, std::set<std::string> *out) {
  if (t.var) return;
  out->insert(t.f);
  for (const auto &a : t.args) Symbols(a, out);
}

// t with every occurrence of the constant c made the variable v.
Term Generalised(const Term &t, const std::string &c, const std::string &v) {
  // Only a constant named c (no arguments) is replaced; a symbol c that has arguments is kept and
  // its arguments searched.
  if (!t.var && t.args.empty() && t.f == c) return Var(v);
  Term r = t;
  for (auto &a : r.args) a = Generalised(a, c, v);
  return r;
}

// Same equation up to a one-to-one renaming of variables in the same orientation; VariantEitherWay
// also accepts the sides swapped.
bool Variant(const Eq &a, const Eq &b) { return Canonical(a) == Canonical(b); }
bool VariantEitherWay(const Eq &a, const Eq &b) {
  return Variant(a, b) || Variant(a, {b.second, b.first});
}

// e is an instance of the equation g (in one of its orientations).
bool InstanceOf(const Eq &e, const Eq &g) {
  // Each orientation uses a fresh substitution. The "_" prefix keeps g's variables apart from e's,
  // and both sides match into one s, so a variable of g takes the same value on both sides.
  for (int flip = 0; flip < 2; flip++) {
    Subst s;
    const Eq h = flip ? Eq{g.second, g.first} : g;
    if (Match(Rename(h.first, "_"), e.first, s) && Match(Rename(h.second, "_"), e.second, s))
      return true;
  }
  return false;
}

// Path entries are 1-based argument numbers; the empty path is t itself. In f(a, g(b)) the path
// {2,1} gives b. Null when the path passes a variable or leaves the argument range.
const Term *At(const Term &t, const std::vector<int> &path) {
  const Term *c = &t;
  for (int k : path) {
    if (c->var || k < 1 || static_cast<size_t>(k) > c->args.size()) return nullptr;
    c = &c->args[k - 1];
  }
  return c;
}

// Does not check the path; every caller has first obtained a non-null At for the same term and
// path.
Term Replace(const Term &t, const std::vector<int> &path, size_t depth, const Term &by) {
  if (depth == path.size()) return by;
  Term r = t;
  r.args[path[depth] - 1] = Replace(t.args[path[depth] - 1], path, depth + 1, by);
  return r;
}

// "L.1.2" -> side 0, path {1, 2}.
bool ReadPosition(const std::string &text, int *side, std::vector<int> *path) {
  // The letter picks the side (L is 0, R is 1), then come zero or more ".k" items. "R" alone gives
  // side 1 and the root; "L.x" fails.
  if (text.empty() || (text[0] != 'L' && text[0] != 'R')) return false;
  *side = text[0] == 'L' ? 0 : 1;
  path->clear();
  std::istringstream in(text.substr(1));
  for (char dot; in >> dot;) {
    int k;
    if (dot != '.' || !(in >> k)) return false;
    path->push_back(k);
  }
  return true;
}

// ---- the specification ----

struct Spec {
  // variables and symbols are the names declared in their sections; equations are the axioms and
  // goals the conclusions; a non-empty error means reading stopped there.
  std::set<std::string> variables, symbols;
  std::vector<Eq> equations, goals;
  std::string error;
};

// Text from the first % or # is dropped. A line whose first word is a section keyword in any case
// switches the section, and the rest of that line belongs to the new section. Only SIGNATURE,
// VARIABLES, EQUATIONS and CONCLUSION yield data.
Spec ReadSpec(const std::string &path) {
  Spec spec;
  std::ifstream in(path);
  if (!in) {
    spec.error = "cannot open " + path;
    return spec;
  }
  std::string section, line;
  const char *keys[] = {"NAME", "MODE", "SORTS", "SIGNATURE", "ORDERING", "VARIABLES", "EQUATIONS",
                        "CONCLUSION"};
  // Captures spec by reference, so an equation sees only the variables declared on earlier lines.
  auto isVar = [&](const std::string &n) { return spec.variables.count(n) > 0; };
  while (std::getline(in, line)) {
    const size_t cut = line.find_first_of("%#");
    if (cut != std::string::npos) line.erase(cut);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    std::string upper;
    for (char c : first) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool isKey = false;
    for (const char *k : keys)
      if (upper == k) isKey = true;
    if (isKey) {
      section = upper;
      std::string rest;
      std::getline(words, rest);
      line = rest;
      // A keyword alone on its line carries nothing more.
      if (line.find_first_not_of(' ') == std::string::npos) continue;
    }
    if (section == "SIGNATURE") {
      // The names before ':', split by commas or blanks: "f, g : s s -> s" adds f and g.
      std::string names = line.substr(0, line.find(':'));
      std::replace(names.begin(), names.end(), ',', ' ');
      std::istringstream n(names);
      for (std::string f; n >> f;) spec.symbols.insert(f);
    } else if (section == "VARIABLES") {
      std::string names = line.substr(0, line.find(':'));
      std::replace(names.begin(), names.end(), ',', ' ');
      std::istringstream n(names);
      for (std::string v; n >> v;) spec.variables.insert(v);
    } else if (section == "EQUATIONS" || section == "CONCLUSION") {
      // Cannot be npos: the line held a word, and a keyword line with nothing after it was
      // skipped.
      const size_t start = line.find_first_not_of(' ');
      Eq e;
      if (!ReadEq(line.substr(start), isVar, &e)) {
        spec.error = "cannot read equation: " + line;
        return spec;
      }
      (section == "EQUATIONS" ? spec.equations : spec.goals).push_back(e);
    }
  }
  return spec;
}

// ---- the protocol ----

struct Record {
  // rule is the inference name, or the role for file records, or "definition" or "introduced".
  std::string id, role, rule;
  // The body was $true; eq then stays empty.
  bool isTrue = false;
  Eq eq;
  std::vector<std::string> refs;  // cited record ids, in order
  std::string pos, letter, mark;  // pos('%p','%q'); orient mark u/x
  long number = 0;                // conjecture_N / rule_N / equation_N / lemma_N
  std::string name;               // a goal's name: "conjecture_N" or "lemma_N"
  long goal = 0;                  // G of the identifier G.B.S.k
};

// X followed by at least one digit and nothing else: X1 and X12 are variables, a bare X is a
// constant.
bool IsPclVar(const std::string &n) {
  return n.size() > 1 && n[0] == 'X' && n.find_first_not_of("0123456789", 1) == std::string::npos;
}

std::vector<std::string> Quoted(const std::string &s) {
  std::vector<std::string> out;
  for (size_t p = 0; (p = s.find('\'', p)) != std::string::npos;) {
    const size_t q = s.find('\'', p + 1);
    if (q == std::string::npos) break;
    out.push_back(s.substr(p + 1, q - p - 1));
    p = q + 1;
  }
  return out;
}

// A line beginning "cnf('" opens a record, and lines are joined until the text ends in ")." The
// formula must sit between "\n    ( " and " ),\n" and the source follows it. Records keep their
// order, on which ProtokollPruefen's rule that only earlier records may be cited depends. Returns
// "" or the reason for the first record that cannot be read.
std::string ReadRecords(const std::string &output, std::vector<Record> *records) {
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cnf('", 0) != 0) continue;
    std::string text = line;
    while (!(text.size() >= 2 && text.compare(text.size() - 2, 2, ").") == 0)) {
      if (!std::getline(in, line)) return "record not closed: " + text;
      text += "\n" + line;
    }
    Record r;
    // The quote closing the id; the role begins two characters later, after "',".
    const size_t idEnd = text.find('\'', 5);
    r.id = text.substr(5, idEnd - 5);
    r.goal = std::strtol(r.id.c_str(), nullptr, 10);
    const size_t roleEnd = text.find(',', idEnd + 2);
    r.role = text.substr(idEnd + 2, roleEnd - idEnd - 2);
    const size_t open = text.find("\n    ( ");
    const size_t close = text.find(" ),\n", open);
    if (open == std::string::npos || close == std::string::npos) return "malformed record: " + text;
    // The offsets 7 and 4 are the lengths of "\n    ( " and " ),\n".
    const std::string body = text.substr(open + 7, close - open - 7);
    const std::string rest = text.substr(close + 4);
    if (body == "$true") {
      r.isTrue = true;
    } else if (!ReadEq(body, IsPclVar, &r.eq)) {
      return "cannot read the equation of " + r.id + ": " + body;
    }
    // Only the introductions definition and lemma are known; any other is refused.
    if (rest.find("    introduced(definition)") == 0) {
      r.rule = "definition";
    } else if (rest.find("    introduced(lemma)") == 0) {
      r.rule = "introduced";
      r.name = "lemma_" + std::to_string(r.goal);
    } else if (rest.find("    introduced(") == 0) {
      return "unknown introduction in " + r.id;
    } else if (rest.find("    file(") == 0) {
      r.rule = r.role;
      const size_t c = rest.find(",conjecture_");
      if (c != std::string::npos) {
        r.number = std::stol(rest.substr(c + 12));
        r.name = "conjecture_" + std::to_string(r.number);
      }
    } else {
      // The rule is the text from "inference(" to the next comma; the cited ids are the quoted
      // ones in the list after the status, so unquoted entries such as theory(equality) fall away.
      const size_t inf = rest.find("inference(");
      if (inf == std::string::npos) return "no inference in " + r.id;
      r.rule = rest.substr(inf + 10, rest.find(',', inf) - inf - 10);
      const size_t status = rest.find("[status(thm)],", inf);
      if (status == std::string::npos) return "no status in " + r.id;
      const size_t list = rest.find('[', status + 1);
      const size_t listEnd = rest.find(']', list);
      r.refs = Quoted(rest.substr(list, listEnd - list));
      const std::string tail = rest.substr(listEnd + 1);
      // pos('%p','%q') gives the position text and the letter.
      const size_t pos = tail.find("pos(");
      if (pos != std::string::npos) {
        const auto q = Quoted(tail.substr(pos));
        if (q.size() < 2) return "malformed position in " + r.id;
        r.pos = q[0];
        r.letter = q[1];
      }
      // Each key is looked for as "[key" after the cited list; when several occur, the later key
      // in this list overwrites number and name.
      for (const char *key : {"rule_", "equation_", "conjecture_", "lemma_"}) {
        const size_t k = tail.find(std::string("[") + key);
        if (k == std::string::npos) continue;
        r.number = std::stol(tail.substr(k + 1 + std::strlen(key)));
        r.name = key + std::to_string(r.number);
      }
      const size_t mark = tail.find("\n    [");
      if (r.rule == "orient" && mark != std::string::npos) r.mark = tail.substr(mark + 6, 1);
    }
    records->push_back(r);
  }
  return "";
}

// ---- lemmata of an AC symbol ----

// The law of a binary symbol that e states, or "" : "A", "C" or "I" with its symbol.
std::string Law(const Eq &e, std::string *f) {
  // Tries each side that applies a binary symbol, left first, setting *f to it, and compares e
  // with the three laws up to renaming and orientation. f(X,Y) = f(Y,X) gives "C"; f(X,X) = X
  // gives "I". When both sides are binary and the left fits no law, *f is overwritten by the right
  // side's symbol.
  for (const Term &t : {e.first, e.second}) {
    if (t.var || t.args.size() != 2) continue;
    *f = t.f;
    const Term x = Var("X"), y = Var("Y"), z = Var("Z");
    if (VariantEitherWay(e, {Fn(t.f, {Fn(t.f, {x, y}), z}), Fn(t.f, {x, Fn(t.f, {y, z})})}))
      return "A";
    if (VariantEitherWay(e, {Fn(t.f, {x, y}), Fn(t.f, {y, x})})) return "C";
    if (VariantEitherWay(e, {Fn(t.f, {x, x}), x})) return "I";
  }
  return "";
}

// The normal form modulo associativity and commutativity of f (and idempotency when
// idem): nested f are flattened into one node whose arguments are sorted.
Term ACNormal(const Term &t, const std::string &f, bool idem) {
  // Works bottom up: under an f node, an argument that is itself an f node, already flat, is
  // spliced in. f's arguments are then sorted by Show, and with idem adjacent duplicates drop out,
  // a single survivor replacing the node. f(b, f(a,b)) becomes f(a,b,b), or f(a,b) with idem.
  // Other symbols keep their argument order.
  if (t.var) return t;
  Term r;
  r.f = t.f;
  for (const Term &a : t.args) {
    Term n = ACNormal(a, f, idem);
    if (t.f == f && !n.var && n.f == f)
      for (Term &b : n.args) r.args.push_back(std::move(b));
    else
      r.args.push_back(std::move(n));
  }
  if (t.f != f) return r;
  std::sort(r.args.begin(), r.args.end(),
            [](const Term &a, const Term &b) { return Show(a) < Show(b); });
  if (idem) {
    r.args.erase(std::unique(r.args.begin(), r.args.end()), r.args.end());
    if (r.args.size() == 1) return r.args[0];
  }
  return r;
}

// The overlap: outer rule l1 -> r1 (taken at pos in l1), inner rule l2 -> r2; the pair
// (l1 sigma [r2 sigma]_p, r1 sigma).
bool CriticalPair(const Eq &outer, const Eq &inner, const std::vector<int> &path, Eq *out) {
  // The renaming lets one unifier serve both rules. An overlap at a variable is refused. Example:
  // outer f(g(X)) -> X at path {1}, inner g(a) -> b: g(oX) unifies with g(a) by oX -> a, giving
  // f(b) = a. Callers choose the orientations by swapping sides beforehand.
  const Term l1 = Rename(outer.first, "o"), r1 = Rename(outer.second, "o");
  const Term l2 = Rename(inner.first, "i"), r2 = Rename(inner.second, "i");
  const Term *sub = At(l1, path);
  if (sub == nullptr || sub->var) return false;
  Subst s;
  if (!Unify(*sub, l2, s)) return false;
  out->first = Apply(Replace(l1, path, 0, r2), s);
  out->second = Apply(r1, s);
  return true;
}

}  // namespace

// Whether a = b follows from the parent by cancelling its common root symbol: both
// sides start with f and differ in exactly the one argument pair that the child equates.
// *position is that argument.
static bool Gekuerzt(const Eq &child, const Eq &parent, size_t *position) {
  // Both sides of the parent must be non-variable with the same root and arity, and exactly one
  // argument pair may differ. For f(a,c) = f(b,c) that is argument 0, and a child a = b or b = a
  // passes. When no pair differs the result is false and *position is of no use.
  const Term &s = parent.first, &t = parent.second;
  if (s.var || t.var || s.f != t.f || s.args.size() != t.args.size()) return false;
  int differing = -1;
  for (size_t k = 0; k < s.args.size(); k++) {
    if (s.args[k] == t.args[k]) continue;
    if (differing >= 0) return false;
    differing = static_cast<int>(k);
  }
  *position = static_cast<size_t>(differing);
  return differing >= 0 && VariantEitherWay(child, {s.args[differing], t.args[differing]});
}

// Adapts a fixed set of symbols: a listed symbol counts as cancellative in every arity and
// argument.
std::string ProtokollPruefen(const std::string &specPath, const std::string &output,
                             bool requireGoals, const std::set<std::string> &cancellative) {
  return ProtokollPruefen(specPath, output, requireGoals,
                          [&](const std::string &f, size_t, size_t) { return cancellative.count(f) > 0; });
}

// Checks the records in order: each must follow by its rule from the specification or from records
// cited before it, and the first that does not ends the check with a message. Each record is
// tagged with the goal it came from, so goal records serve only to be rewritten and closed. With
// requireGoals, every opened goal must be closed and one of them a conjecture. Returns "" when all
// is accepted.
std::string ProtokollPruefen(const std::string &specPath, const std::string &output,
                             bool requireGoals, const Kuerzbarkeit &cancellative) {
  const Spec spec = ReadSpec(specPath);
  if (!spec.error.empty()) return spec.error;
  std::vector<Record> records;
  const std::string err = ReadRecords(output, &records);
  if (!err.empty()) return err;
  // Output without records is accepted only when goals are not required.
  if (records.empty()) return requireGoals ? "no cnf record in the output" : "";
  // Points into records, which is not changed after reading, so the pointers stay valid.
  std::map<std::string, const Record *> known;
  std::set<long> closed;                // goals G whose records reached $true
  std::map<long, std::string> goalName;  // the name each goal G was opened with
  auto cited = [&](const std::string &id) -> const Record * {
    auto it = known.find(id);
    return it == known.end() ? nullptr : it->second;
  };
  // The goal G a record was derived from (0 for a consequence of the axioms): a goal's
  // records may only be rewritten further and closed, never used as facts.
  std::map<const Record *, long> goalOf;
  // operator[] gives 0 for an unknown pointer, but every cited record was entered at the end of
  // its own pass.
  auto goal = [&](const Record *c) { return goalOf[c]; };
  auto anyGoal = [&](const std::vector<const Record *> &rs) {
    for (const Record *c : rs)
      if (goal(c) != 0) return true;
    return false;
  };
  // Every symbol that an axiom or a definition has mentioned: a constant defined or
  // generalised must be fresh with respect to all of them.
  std::set<std::string> assumed = spec.symbols;
  // The specification's symbols and those of its axioms; axioms and definitions in the records add
  // theirs below.
  for (const Eq &e : spec.equations) {
    Symbols(e.first, &assumed);
    Symbols(e.second, &assumed);
  }
  // Grows with each accepted record, so a definition's constant is checked against everything read
  // before it.
  std::set<std::string> seen = assumed;  // every symbol of the records read so far
  std::set<std::string> defined;
  for (const Record &r : records) {
    const std::string where = "record " + r.id + " (" + r.rule + "): ";
    std::vector<const Record *> refs;
    for (const auto &id : r.refs) {
      // Record ids have the form G.B.S.k, so an entry without a dot is not an id.
      if (id.find('.') == std::string::npos) continue;  // theory(equality) is not quoted
      const Record *c = cited(id);
      if (c == nullptr) return where + "cites " + id + ", which is not an earlier record";
      refs.push_back(c);
    }
    bool ok = false;
    // The goal of the first cited record: a reduction rewriting a goal's equation with a fact
    // stays in that goal. Rules below may overwrite it.
    long from = refs.empty() ? 0 : goal(refs[0]);
    if (r.rule == "axiom") {
      // An axiom must be a variant of an equation of the file, or one of the refutation axioms
      // below in either argument order.
      for (const Eq &e : spec.equations) ok = ok || VariantEitherWay(r.eq, e);
      // A goal with variables is proved by refutation: eq(x,x) = true and the negated
      // goal eq(s,t) = false are its axioms.
      for (const Eq &g : spec.goals) {
        if (!HasVariables(g)) continue;
        ok = ok || VariantEitherWay(r.eq, {Fn("eq", {Var("V"), Var("V")}), Fn("true", {})}) ||
             VariantEitherWay(r.eq, {Fn("eq", {g.first, g.second}), Fn("false", {})}) ||
             VariantEitherWay(r.eq, {Fn("eq", {g.second, g.first}), Fn("false", {})});
      }
    } else if (r.rule == "definition") {
      // c = t for a constant c that nothing before has mentioned and that t does not
      // contain: a conservative extension.
      std::set<std::string> inT;
      // c must be a constant that no earlier symbol used and that t does not contain, and t must
      // be ground.
      Symbols(r.eq.second, &inT);
      const Term &c = r.eq.first;
      ok = !r.isTrue && !c.var && c.args.empty() && !seen.count(c.f) && !inT.count(c.f) &&
           !HasVariables(r.eq.second);
      if (ok) defined.insert(c.f);
    } else if (r.rule == "conjecture") {
      // conjecture_N is the N-th conclusion of the file as written, up to the names of
      // its variables and the orientation; one with variables may be proved by refuting
      // its negation, stated as true = false.
      if (r.number >= 1 && static_cast<size_t>(r.number) <= spec.goals.size() && !r.isTrue) {
        // number is 1-based in the order the conclusions are written.
        const Eq &g = spec.goals[r.number - 1];
        ok = VariantEitherWay(r.eq, g) ||
             (HasVariables(g) && VariantEitherWay(r.eq, {Fn("true", {}), Fn("false", {})}));
      }
      // The conjecture opens the goal named by its own id.
      from = r.goal;
    } else if (r.rule == "introduced") {
      // A goal the prover set itself: only a claim, proved like any other, and never one
      // of the specification's.
      ok = r.role == "lemma" && !r.isTrue;
      from = r.goal;
    } else if (r.rule == "generalisation" && refs.size() == 1) {
      // A closed goal whose ground equation holds for a constant that no axiom and no
      // definition mentions holds for every value of it.
      const Record &g = *refs[0];
      // The cited goal must already be closed, so its trivial record precedes this one. For a
      // closed ground goal f(k) = g(k) with k fresh, f(X1) = g(X1) is accepted: Generalised makes
      // k the variable G_, and VariantEitherWay ignores the name.
      ok = false;
      if ((g.rule == "conjecture" || g.rule == "introduced") && closed.count(g.goal) && !g.isTrue) {
        std::set<std::string> inG;
        Symbols(g.eq.first, &inG);
        Symbols(g.eq.second, &inG);
        for (const std::string &c : inG) {
          if (assumed.count(c) || defined.count(c)) continue;
          const Eq general{Generalised(g.eq.first, c, "G_"), Generalised(g.eq.second, c, "G_")};
          if (!HasVariables(g.eq) && VariantEitherWay(r.eq, general)) ok = true;
        }
      }
      // The result is a fact, usable like a consequence of the axioms.
      from = 0;
    } else if (r.rule == "cp" && refs.size() == 2 && !anyGoal(refs)) {
      int side;
      std::vector<int> path;
      if (ReadPosition(r.pos, &side, &path)) {
        const Eq outer = side == 0 ? refs[0]->eq : Eq{refs[0]->eq.second, refs[0]->eq.first};
        const Eq inner = r.letter == "L" ? refs[1]->eq : Eq{refs[1]->eq.second, refs[1]->eq.first};
        Eq cp;
        ok = CriticalPair(outer, inner, path, &cp) && VariantEitherWay(r.eq, cp);
      }
    } else if ((r.rule == "interreduction_right" || r.rule == "weigh" || r.rule == "activate" ||
                r.rule == "orient") &&
               refs.size() == 1) {
      // These rules only restate the cited equation, up to renaming and orientation.
      ok = !refs[0]->isTrue && VariantEitherWay(r.eq, refs[0]->eq);
    } else if ((r.rule == "instr" || r.rule == "instl") && refs.size() == 1) {
      // The record must be an instance of the cited equation in either orientation.
      ok = !refs[0]->isTrue && InstanceOf(r.eq, refs[0]->eq);
    } else if (r.rule == "reduction" && refs.size() == 2 && goal(refs[1]) == 0) {
      int side;
      std::vector<int> path;
      const Record &prev = *refs[0];
      // At the position the old subterm must match the rule's left side and the new one its right
      // side under one substitution; the other side must not change, and the rest of the rewritten
      // side must stay as it was. Prev f(a) = c with rule a -> b at L.1 accepts f(b) = c.
      if (!prev.isTrue && ReadPosition(r.pos, &side, &path)) {
        const Eq rule = r.letter == "L" ? refs[1]->eq : Eq{refs[1]->eq.second, refs[1]->eq.first};
        const Term &before = side == 0 ? prev.eq.first : prev.eq.second;
        const Term &after = side == 0 ? r.eq.first : r.eq.second;
        const Term &otherBefore = side == 0 ? prev.eq.second : prev.eq.first;
        const Term &otherAfter = side == 0 ? r.eq.second : r.eq.first;
        const Term *redex = At(before, path);
        const Term *result = At(after, path);
        Subst s;
        if (redex != nullptr && result != nullptr && Match(Rename(rule.first, "_"), *redex, s) &&
            Match(Rename(rule.second, "_"), *result, s) && otherBefore == otherAfter)
          ok = Replace(before, path, 0, *result) == after;
      }
    } else if (r.rule == "lemma" && !refs.empty() && !anyGoal(refs)) {
      // Follows modulo the laws cited: associativity and commutativity of one symbol,
      // and its idempotency if cited too.
      std::set<std::string> laws;
      std::string f, g;
      ok = true;
      for (const Record *c : refs) {
        const std::string law = c->isTrue ? "" : Law(c->eq, &g);
        if (law.empty() || (!f.empty() && g != f)) ok = false;
        f = g;
        laws.insert(law);
      }
      ok = ok && laws.count("A") && laws.count("C") &&
           ACNormal(r.eq.first, f, laws.count("I") > 0) ==
               ACNormal(r.eq.second, f, laws.count("I") > 0);
    } else if (r.rule == "cancellation" && refs.size() == 1) {
      // The record must be the one differing argument pair of its parent, and the callback must
      // confirm that the root symbol cancels there. k is 0-based and printed 1-based. A refusal,
      // including an empty callback, gets its own message instead of "does not follow".
      size_t k = 0;
      ok = !refs[0]->isTrue && !r.isTrue && Gekuerzt(r.eq, refs[0]->eq, &k);
      if (ok) {
        const Term &f = refs[0]->eq.first;
        if (!cancellative || !cancellative(f.f, f.args.size(), k))
          return where + "cancelling " + f.f + " in argument " + std::to_string(k + 1) +
                 " is not established";
      }
    } else if (r.rule == "trivial" && refs.size() == 1) {
      // The closing record belongs to the goal it closes and names it as it was opened.
      ok = r.isTrue && !refs[0]->isTrue && refs[0]->eq.first == refs[0]->eq.second &&
           r.goal != 0 && goal(refs[0]) == r.goal && goalName.count(r.goal) &&
           goalName[r.goal] == r.name;
      // Only here does a goal become closed, which generalisation and the final check rely on.
      if (ok) closed.insert(r.goal);
    }
    // The message lists each cited equation and, if given, the position with its letter.
    if (!ok) {
      std::string cites;
      for (const Record *c : refs) cites += "\n  cites " + c->id + ": " + Show(c->eq);
      return where + (r.isTrue ? std::string("$true") : Show(r.eq)) + " does not follow" + cites +
             (r.pos.empty() ? "" : "\n  at " + r.pos + " with " + r.letter);
    }
    // A goal record may appear more than once; each repeat must keep the name and, up to renaming,
    // the equation.
    const bool opensGoal = r.rule == "conjecture" || r.rule == "introduced";
    if (opensGoal) {
      // G names one goal: a goal printed again must be the same goal.
      if (r.goal <= 0 || r.id != std::to_string(r.goal) + ".0.0.0")
        return where + "a goal's record must be G.0.0.0 with G > 0";
      auto it = goalName.find(r.goal);
      // The goal being known means a record with this same id G.0.0.0 is stored, so known[r.id]
      // exists.
      if (it != goalName.end() && (it->second != r.name || !VariantEitherWay(known[r.id]->eq, r.eq)))
        return where + "goal " + std::to_string(r.goal) + " opened as two different goals";
      goalName[r.goal] = r.name;
    }
    // Any other id may be defined only once.
    if (known.count(r.id) && !opensGoal) return where + "defined twice";
    // Stored only after the checks, so a record cannot cite itself.
    known[r.id] = &r;
    goalOf[&r] = from;
    // Axioms and definitions extend assumed, so their constants can no longer be generalised.
    if (r.rule == "axiom" || r.rule == "definition") {
      Symbols(r.eq.first, &assumed);
      Symbols(r.eq.second, &assumed);
    }
    Symbols(r.eq.first, &seen);
    Symbols(r.eq.second, &seen);
  }
  // Without requireGoals, a sequence of correct steps is enough.
  if (!requireGoals) return "";
  bool specificationGoalClosed = false;
  // Goals are opened only by conjecture and introduced records; each must be closed, and at least
  // one must come from the specification.
  for (const auto &[g, name] : goalName) {
    if (!closed.count(g)) return name + " (goal " + std::to_string(g) + ") is never closed";
    if (name.rfind("conjecture_", 0) == 0) specificationGoalClosed = true;
  }
  if (!specificationGoalClosed) return "no goal of the specification is closed";
  return "";
}

// Reads the rules printed after "Completed system: Set of rules". A "No. " line holds a rule,
// taken from after the last three blanks before " -> ", whose variables are x and digits. Once
// equations appear the result is "" unchecked. Otherwise every axiom must join, and so must every
// critical pair of every two rules, a rule with itself included.
std::string EndsystemPruefen(const std::string &specPath, const std::string &output) {
  const Spec spec = ReadSpec(specPath);
  if (!spec.error.empty()) return spec.error;
  const size_t start = output.find("Completed system: Set of rules");
  if (start == std::string::npos) return "no completed system in the output";
  auto isVar = [](const std::string &n) {
    return n.size() > 1 && n[0] == 'x' && n.find_first_not_of("0123456789", 1) == std::string::npos;
  };
  std::vector<Eq> rules;
  std::istringstream in(output.substr(start));
  std::string line;
  std::getline(in, line);
  bool equations = false;
  while (std::getline(in, line)) {
    if (line.find("Completed system: Set of equations") != std::string::npos) equations = true;
    // Other lines that are empty, only stars or a "Completed system" heading are skipped; anything
    // else ends the system.
    if (line.rfind("No. ", 0) != 0 && line.rfind("Nr. ", 0) != 0) {
      // Headings are framed by lines of stars; anything else ends the system.
      if (!line.empty() && line.find_first_not_of('*') != std::string::npos &&
          line.find("Completed system") == std::string::npos)
        break;
      continue;
    }
    // "Nr. " lines belong to the equations.
    if (line.rfind("Nr. ", 0) == 0) {
      equations = true;
      continue;
    }
    const size_t arrow = line.find(" -> ");
    // The rule text begins after the last three blanks before the arrow.
    size_t begin = line.rfind("   ", arrow);
    if (arrow == std::string::npos || begin == std::string::npos) return "cannot read: " + line;
    Eq e;
    if (!ReadEq(line.substr(begin + 3), isVar, &e)) return "cannot read rule: " + line;
    rules.push_back(e);
  }
  if (equations) return "";  // ground joinability of equations is not checked here
  // Innermost first: arguments are normalised, then the first rule whose left side matches
  // rewrites the node and the result is normalised again. Each rule tried costs one unit of the
  // shared budget; once it runs out nothing more is rewritten.
  std::function<Term(const Term &, int &)> nf = [&](const Term &t, int &budget) -> Term {
    Term u = t;
    for (auto &a : u.args) a = nf(a, budget);
    for (const Eq &r : rules) {
      Subst s;
      if (--budget > 0 && Match(r.first, u, s)) return nf(Apply(r.second, s), budget);
    }
    return u;
  };
  // A join needs equal normal forms reached with budget left, 1000000 rule attempts over both
  // sides.
  auto joins = [&](const Eq &e) {
    int budget = 1000000;
    const Term a = nf(e.first, budget), b = nf(e.second, budget);
    return budget > 0 && a == b;
  };
  for (const Eq &e : spec.equations)
    if (!joins(e)) return "the axiom " + Show(e) + " does not join under the completed system";
  for (const Eq &outer : rules)
    for (const Eq &inner : rules) {
      // Every position of outer's left side, breadth first: the list grows while it is walked, so
      // f(g(X),a) yields {}, {1}, {2}, {1,1}. Variables have no arguments, so none are descended
      // into.
      std::vector<std::vector<int>> paths{{}};
      for (size_t k = 0; k < paths.size(); k++) {
        const Term *sub = At(outer.first, paths[k]);
        for (size_t a = 1; sub != nullptr && a <= sub->args.size(); a++) {
          auto p = paths[k];
          p.push_back(static_cast<int>(a));
          paths.push_back(p);
        }
      }
      // CriticalPair itself refuses variable positions.
      for (const auto &p : paths) {
        Eq cp;
        if (CriticalPair(outer, inner, p, &cp) && !joins(cp))
          return "the critical pair " + Show(cp) + " of " + Show(outer) + " and " + Show(inner) +
                 " does not join";
      }
    }
  return "";
}

// ---- cancellativity, established by a lemma the prover proves ----

namespace {

std::string Grossbuchstaben(std::string w) {
  for (char &c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w;
}

// Cuts the line at the first % or #.
std::string OhneKommentar(const std::string &line) { return line.substr(0, line.find_first_of("%#")); }

// Trims blanks, tabs and carriage returns at both ends; an all-blank text gives "".
std::string Beschnitten(const std::string &s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Letters, digits and _+~*$|\^/ belong to words, and '-' does unless it begins "->". strchr finds
// the terminating NUL for a zero byte, hence the test against '\0'.
bool WortZeichen(const std::string &s, size_t k) {
  const unsigned char c = static_cast<unsigned char>(s[k]);
  if (std::isalnum(c) || std::strchr("_+~*$|\\^/", c) != nullptr) return c != '\0';
  return c == '-' && (k + 1 == s.size() || s[k + 1] != '>');
}

// The tokens of a line as the spec scanner cuts it: words and single punctuation
// characters ("->" as one).
std::vector<std::string> Woerter(const std::string &line) {
  std::vector<std::string> out;
  for (size_t k = 0; k < line.size();) {
    if (std::strchr(" \t\r\n", line[k]) != nullptr) {
      k++;
    } else if (WortZeichen(line, k)) {
      size_t e = k;
      while (e < line.size() && WortZeichen(line, e)) e++;
      out.push_back(line.substr(k, e - k));
      k = e;
    } else if (line.compare(k, 2, "->") == 0) {
      out.push_back("->");
      k += 2;
    } else {
      out.push_back(line.substr(k, 1));
      k++;
    }
  }
  return out;
}

bool IstWort(const std::string &t) { return !t.empty() && WortZeichen(t, 0); }

// The ordering section rebuilt with the new constants: weight 1 each under KBO, and
// appended to the last precedence chain.
std::string NeueOrdnung(const std::vector<std::string> &lines, const std::vector<std::string> &neu,
                        std::string *out) {
  std::vector<std::vector<std::string>> zeilen;  // the tokens of each line
  for (const std::string &l : lines) {
    auto w = Woerter(OhneKommentar(l));
    if (!w.empty()) zeilen.push_back(w);
  }
  if (zeilen.empty() || Grossbuchstaben(zeilen[0][0]) != "ORDERING") return "no ordering section";
  zeilen[0].erase(zeilen[0].begin());
  if (zeilen[0].empty()) zeilen.erase(zeilen.begin());
  if (zeilen.empty()) return "no ordering kind";
  const std::string art = Grossbuchstaben(zeilen[0][0]);
  if (art != "KBO" && art != "LPO") return "unknown ordering kind " + zeilen[0][0];
  zeilen[0].erase(zeilen[0].begin());
  if (!zeilen[0].empty() && zeilen[0][0] == ":") zeilen[0].erase(zeilen[0].begin());
  if (zeilen[0].empty()) zeilen.erase(zeilen.begin());
  // The weight list: "f = n" items joined by ",", a line ending in "," continues.
  std::string gewichte;
  size_t z = 0;
  // Items "name = n" are joined by ","; a line ending in "," continues on the next. "f = 1, g =
  // 2," followed by "c = 1" gives "f = 1, g = 2, c = 1".
  if (!zeilen.empty() && zeilen[0].size() > 1 && zeilen[0][1] == "=") {
    for (;;) {
      const auto &w = zeilen[z];
      size_t k = 0;
      while (k < w.size()) {
        if (k + 2 >= w.size() || !IstWort(w[k]) || w[k + 1] != "=") return "cannot read the weights";
        const std::string &n = w[k + 2];
        // 1 when n has a sign, the index where its digits begin.
        const size_t sign = n[0] == '-' || n[0] == '+';
        if (n.size() == sign || n.find_first_not_of("0123456789", sign) != std::string::npos)
          return "cannot read the weights";
        gewichte += (gewichte.empty() ? "" : ", ") + w[k] + " = " + n;
        k += 3;
        if (k == w.size()) break;
        if (w[k] != ",") return "cannot read the weights";
        k++;
      }
      z++;
      if (w.back() != ",") break;
      if (z == zeilen.size()) return "the weights run to the end of the section";
    }
  } else if (art == "KBO" && !zeilen.empty()) {
    return "no weights under KBO";
  }
  // The chains.
  std::vector<std::string> ketten;
  for (; z < zeilen.size(); z++) {
    const auto &w = zeilen[z];
    // Words at even places and ">" at odd ones, so "f > g > c" has length 5.
    if (w.size() < 3 || w.size() % 2 == 0) return "cannot read a precedence chain";
    std::string kette;
    for (size_t k = 0; k < w.size(); k++) {
      if (k % 2 == 0 ? !IstWort(w[k]) : w[k] != ">") return "cannot read a precedence chain";
      kette += (k ? " " : "") + w[k];
    }
    ketten.push_back(kette);
  }
  if (!gewichte.empty())
    for (const std::string &c : neu) gewichte += ", " + c + " = 1";
  if (!ketten.empty())
    for (const std::string &c : neu) ketten.back() += " > " + c;
  *out = "ORDERING\n  " + art + "\n";
  if (!gewichte.empty()) *out += "  " + gewichte + "\n";
  for (const std::string &k : ketten) *out += "  " + k + "\n";
  return "";
}

}  // namespace

// Builds the specification of the lemma that symbol cancels in argument position (0-based): fresh
// constants fill the other arguments, and two more, a and b, the position itself. f(…,a,…) =
// f(…,b,…) joins the original axioms and a = b becomes the only conclusion. Returns "" with the
// text in *lemma, or the reason.
std::string KuerzungsLemma(const std::string &specText, const std::string &symbol, size_t arity,
                           size_t position, std::string *lemma) {
  std::vector<std::string> lines;
  {
    std::istringstream in(specText);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  // The line of each section keyword, in their fixed order.
  const char *keys[] = {"NAME", "MODE", "SORTS", "SIGNATURE", "ORDERING", "VARIABLES", "EQUATIONS",
                        "CONCLUSION"};
  // at[k] is the line of the k-th keyword. They must appear in this order; a later one found first
  // reports the one expected.
  size_t at[8];
  size_t next = 0;
  // Filled from every line, also after CONCLUSION, so fresh names avoid every word of the file.
  std::set<std::string> belegt;  // every word of the file, upper case
  for (size_t i = 0; i < lines.size(); i++) {
    const auto w = Woerter(OhneKommentar(lines[i]));
    for (const auto &x : w) belegt.insert(Grossbuchstaben(x));
    if (w.empty() || next == 8) continue;
    const std::string first = Grossbuchstaben(w[0]);
    for (size_t k = next; k < 8; k++)
      if (first == keys[k]) {
        if (k != next) return std::string("section ") + keys[next] + " missing";
        at[next++] = i;
      }
  }
  if (next != 8) return std::string("section ") + keys[next] + " missing";
  // The MODE line is searched in upper case.
  if (Grossbuchstaben(lines[at[1]]).find("DATABASE") != std::string::npos)
    return "a database specification";
  // The argument sorts of the symbol.
  std::vector<std::string> sorten;
  bool gefunden = false;
  // Lines from SIGNATURE up to ORDERING, each "names : argument sorts -> result sort"; the symbol
  // must be declared on exactly one of them.
  for (size_t i = at[3]; i < at[4]; i++) {
    std::string l = Beschnitten(OhneKommentar(lines[i]));
    // On the keyword's own line the keyword is cut off first.
    if (i == at[3]) l = Beschnitten(l.substr(l.find_first_of(" \t") == std::string::npos
                                                  ? l.size()
                                                  : l.find_first_of(" \t")));
    if (l.empty()) continue;
    const size_t colon = l.find(':'), arrow = l.find("->");
    if (colon == std::string::npos || arrow == std::string::npos || arrow < colon)
      return "cannot read the signature line " + l;
    std::string names = l.substr(0, colon);
    std::replace(names.begin(), names.end(), ',', ' ');
    std::istringstream n(names);
    bool dieses = false;
    for (std::string name; n >> name;) dieses = dieses || name == symbol;
    if (!dieses) continue;
    if (gefunden) return symbol + " declared twice";
    gefunden = true;
    std::string args = l.substr(colon + 1, arrow - colon - 1);
    std::replace(args.begin(), args.end(), ',', ' ');
    std::istringstream a(args);
    for (std::string s; a >> s;) sorten.push_back(s);
    if (Beschnitten(l.substr(arrow + 2)).empty()) return "no result sort for " + symbol;
  }
  if (!gefunden) return symbol + " is not declared";
  if (sorten.size() != arity) return symbol + " is declared with " + std::to_string(sorten.size()) +
                                      " arguments, not " + std::to_string(arity);
  // position is 0-based; the message counts from 1.
  if (position >= arity) return "no argument " + std::to_string(position + 1) + " of " + symbol;
  // Fresh names: no word of the file in any case.
  std::vector<std::string> neu;
  // Stems kz, kz1, kz2, … until no name, in upper case, is a word of the file. Arity 3 and
  // position 1 give kz_c1, kz_c3, kz_a, kz_b.
  for (int versuch = 0;; versuch++) {
    const std::string stamm = "kz" + (versuch ? std::to_string(versuch) : std::string());
    neu.clear();
    for (size_t k = 0; k < arity; k++)
      if (k != position) neu.push_back(stamm + "_c" + std::to_string(k + 1));
    neu.push_back(stamm + "_a");
    neu.push_back(stamm + "_b");
    bool frei = true;
    for (const auto &c : neu) frei = frei && !belegt.count(Grossbuchstaben(c));
    if (frei) break;
  }
  const std::string a = neu[neu.size() - 2], b = neu.back();
  std::string links = symbol + "(", rechts = symbol + "(", deklarationen;
  // c walks neu over the positions that are kept. For f of arity 2 at position 0: f(kz_a,kz_c2) on
  // the left, f(kz_b,kz_c2) on the right.
  for (size_t k = 0, c = 0; k < arity; k++) {
    const std::string arg = k == position ? a : neu[c++];
    links += (k ? "," : "") + arg;
    rechts += (k ? "," : "") + (k == position ? b : arg);
    if (k != position) deklarationen += "  " + arg + " : -> " + sorten[k] + "\n";
  }
  deklarationen += "  " + a + " : -> " + sorten[position] + "\n";
  deklarationen += "  " + b + " : -> " + sorten[position] + "\n";
  std::string ordnung;
  const std::string fehler = NeueOrdnung(
      std::vector<std::string>(lines.begin() + at[4], lines.begin() + at[5]), neu, &ordnung);
  if (!fehler.empty()) return fehler;
  std::string text;
  auto kopieren = [&](size_t von, size_t bis) {
    for (size_t i = von; i < bis; i++) text += lines[i] + "\n";
  };
  // Half-open ranges of the original lines: everything before MODE, then SORTS and SIGNATURE, to
  // which the new declarations are appended.
  kopieren(0, at[1]);
  text += "MODE PROOF\n";
  kopieren(at[1] + 1, at[4]);
  text += deklarationen + ordnung;
  // VARIABLES and EQUATIONS, but not CONCLUSION, so the old conclusions are dropped and the new
  // equation ends EQUATIONS.
  kopieren(at[5], at[7]);
  text += "  " + links + ") = " + rechts + ")\nCONCLUSION\n  " + a + " = " + b + "\n";
  *lemma = text;
  return "";
}

namespace {

// Runs the binary with the arguments, standard output into `outPath`; ends it (and
// whatever it started) if it runs far beyond its own time limit. Returns the exit status.
int Starten(const std::string &binary, const std::vector<std::string> &args,
            const std::string &outPath, int seconds) {
  // The child writes standard output to outPath, discards standard error and execs; a failed step
  // exits with 127. The parent polls every 10 ms and gives up after 2·seconds + 30 s counted in
  // polls, e.g. 50 s for a limit of 10. The result is the exit code, 128 plus the signal, or -1
  // when fork or waitpid fails.
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    EigeneGruppe(0);
    if (std::freopen(outPath.c_str(), "w", stdout) == nullptr) _exit(127);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
    std::vector<char *> argv{const_cast<char *>(binary.c_str())};
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  EigeneGruppe(child);
  std::set<pid_t> pids = {child};
  // Counts sleeping time only, so real time can run somewhat beyond it.
  const long grenze = (2L * seconds + 30) * 1000;
  for (long ms = 0;; ms += 10) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      GruppeAufraeumen(child, &pids);
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (done < 0) return -1;
    if (ms >= grenze) {
      GruppeBeenden(child, &pids);
      return 128 + SIGKILL;
    }
    const struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

// Proves the cancellation lemma in a directory of its own: first with "-auto off", then with no
// extra option, each under "-tl seconds". A run counts only if it exits with 0, prints the proved
// line and its protocol passes ProtokollPruefen with goals required. Returns "" on success, else
// the reasons of both runs.
std::string KuerzbarkeitBelegen(const std::string &binary, const std::string &specPath,
                                const std::string &symbol, size_t arity, size_t position,
                                int seconds) {
  std::ifstream in(specPath, std::ios::binary);
  if (!in) return "cannot open " + specPath;
  std::stringstream text;
  text << in.rdbuf();
  std::string lemma;
  std::string warum = KuerzungsLemma(text.str(), symbol, arity, position, &lemma);
  if (!warum.empty()) return "no lemma for " + symbol + ": " + warum;
  std::string muster = TempVerzeichnis() + "korv-kuerzung-XXXXXX";
  if (mkdtemp(muster.data()) == nullptr) return "no temporary directory";
  const std::string dir = muster, lemmaPath = dir + "/lemma.spec", outPath = dir + "/lemma.out";
  {
    std::ofstream out(lemmaPath, std::ios::binary);
    out << lemma;
    // A failed write sets warum, which skips both runs.
    if (!out.flush()) warum = "cannot write " + lemmaPath;
  }
  const std::vector<std::vector<std::string>> laeufe = {{"-auto", "off"}, {}};
  std::string gruende;
  for (size_t k = 0; k < laeufe.size() && warum.empty(); k++) {
    std::vector<std::string> args = laeufe[k];
    args.insert(args.end(), {"-tl", std::to_string(seconds), lemmaPath});
    const int status = Starten(binary, args, outPath, seconds);
    std::ifstream o(outPath, std::ios::binary);
    std::stringstream ausgabe;
    ausgabe << o.rdbuf();
    std::string fehler;
    if (status != 0 || ausgabe.str().find("\nKorvantheim states: Goal proved.") == std::string::npos)
      fehler = "not proved (status " + std::to_string(status) + ")";
    else
      fehler = ProtokollPruefen(lemmaPath, ausgabe.str(), true);
    if (fehler.empty()) {
      // A success discards the reason of an earlier failed run.
      gruende.clear();
      break;
    }
    gruende += std::string(k == 0 ? "with -auto off: " : "; in the default mode: ") + fehler;
  }
  if (!gruende.empty())
    warum = "the lemma that " + symbol + " cancels in argument " + std::to_string(position + 1) +
            " is not shown " + gruende;
  // Removes the two files and the then empty directory, whether or not the lemma was shown.
  unlink(lemmaPath.c_str());
  unlink(outPath.c_str());
  rmdir(dir.c_str());
  return warum;
}

// The callback caches each result in a function-local static map shared by all callbacks, keyed by
// spec path, symbol and position, so each lemma is tried once per process. Every refusal, cached
// or not, appends its reason to *refused; refused is captured as a pointer and must outlive the
// callback.
Kuerzbarkeit KuerzbarkeitPerLemma(const std::string &binary, const std::string &specPath,
                                  int seconds, std::string *refused) {
  return [=](const std::string &f, size_t arity, size_t position) {
    static std::map<std::tuple<std::string, std::string, size_t>, std::string> known;
    const auto key = std::make_tuple(specPath, f, position);
    auto it = known.find(key);
    if (it == known.end())
      it = known.emplace(key, KuerzbarkeitBelegen(binary, specPath, f, arity, position, seconds))
               .first;
    if (!it->second.empty()) *refused += "\n" + it->second;
    return it->second.empty();
  };
}

}  // namespace pruefer
