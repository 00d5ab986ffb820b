// Precedence generators.
//
// The semantic generator follows the order text of a template: a template letter places
// the symbol bound to it, "e" the symbols occurring in the equations, "c" those that do
// not, "p" the symbols added for existential goals and "===". The arity generator
// places unary symbols above binary ones and so on, constants last, occurring symbols
// before the others; under the Knuth-Bendix ordering it may add weights that orient
// defining equations from the defined symbol to its definition.
//
// Every symbol is placed at most once, so that the text names it once or not at all;
// symbols left out are placed by the precedence module itself.
#include "ANA/Praezedenzgenerator.h"

#include <cstring>
#include <string>
#include <vector>

#include "ANA/PhilMarlow.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/TermOperationen.h"

struct PraezedenzVorlageT {
  int Generator;  // 0 semantic, 1 by arity
  char Buchstaben[13];
  int Stelligkeiten[12];  // not used by the generators
  const char *Ordnung;
};

static const PraezedenzVorlageT pg_Vorlagen[6] = {
    {0, "*UO/1", {2, 2, 2, 2, 0}, "*O/U1ecp"},
    {0, "*UO/1", {2, 2, 2, 2, 0}, "/*UO1ecp"},
    {0, "*UO/1ABC", {2, 2, 2, 2, 0, 0, 0, 0}, "/OU*CABe1cp"},
    {0, "A+*C-0", {3, 2, 2, 2, 1, 0}, "CA*-+0ecp"},
    {1, "", {}, nullptr},
    {1, "", {}, nullptr},
};

static char *pg_Kopie(const std::string &text) {
  char *copy = static_cast<char *>(our_alloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

namespace {
// A precedence text being built, each symbol placed at most once.
struct pg_TextT {
  std::string Text;
  std::vector<char> Platziert;
  pg_TextT() : Platziert(static_cast<size_t>(SO_GroesstesFktSymb) + 1, 0) {}
  bool Frei(SymbolT f) const { return !Platziert[static_cast<size_t>(f)]; }
  void Setzen(SymbolT f) {
    if (f < 0 || f > SO_GroesstesFktSymb || !Frei(f)) return;
    Platziert[static_cast<size_t>(f)] = 1;
    if (!Text.empty()) Text += '.';
    Text += IO_FktSymbName(f);
  }
};
}  // namespace

static SymbolT pg_Bindung(char letter, const SymbolT *bindings, const char *letters) {
  if (bindings == nullptr || letter == '\0') return PM_KeineBindung;
  const char *p = std::strchr(letters, letter);
  return p == nullptr ? PM_KeineBindung : bindings[p - letters];
}

char *SemantischePraezedenz(int vorlage, const SymbolT *bindings, const char *letters) {
  const PraezedenzVorlageT &v = pg_Vorlagen[vorlage];
  pg_TextT text;
  // true if f is bound to a template letter after position i of the order text
  auto spaeterGebunden = [&](SymbolT f, const char *i) {
    for (const char *c = i + 1; *c != '\0'; c++)
      if (std::strchr(v.Buchstaben, *c) != nullptr && pg_Bindung(*c, bindings, letters) == f)
        return true;
    return false;
  };
  for (const char *c = v.Ordnung; *c != '\0'; c++) {
    if (std::strchr(v.Buchstaben, *c) != nullptr) {
      text.Setzen(pg_Bindung(*c, bindings, letters));
    } else if (*c == 'e' || *c == 'c') {
      const int occurs = *c == 'e';
      for (SymbolT f = 0; f <= SO_GroesstesSpezSymb; f++)
        if ((SO_SymbolInfo[f].InGleichungen != 0) == occurs && !spaeterGebunden(f, c))
          text.Setzen(f);
    } else if (*c == 'p') {
      for (SymbolT f = SO_GroesstesSpezSymb + 1; f <= SO_GroesstesFktSymb; f++) text.Setzen(f);
    }
  }
  return pg_Kopie(text.Text);
}

// The root of whichever side defines it, or -1.
static SymbolT pg_DefinierterSymbol(const TermzelleT *l, const TermzelleT *r) {
  if (TO_DefinierendeGleichung(l, r)) return l->Symbol;
  if (TO_DefinierendeGleichung(r, l)) return r->Symbol;
  return -1;
}

static int pg_Vorkommen(const TermzelleT *t, SymbolT x) {
  int n = 0;
  for (const TermzelleT *end = t->Ende;; t = t->Nachf) {
    if (t->Symbol == x) n++;
    if (t == end) return n;
  }
}

// No variable occurs more often in r than in l.
static bool pg_NichtMehrVariablen(const TermzelleT *l, const TermzelleT *r) {
  for (const TermzelleT *c = r, *end = r->Ende;; c = c->Nachf) {
    if (c->Symbol < 0 && pg_Vorkommen(r, c->Symbol) > pg_Vorkommen(l, c->Symbol)) return false;
    if (c == end) return true;
  }
}

static inline int pg_Stelligkeit(SymbolT f) { return f > SO_LetzteFVar ? 0 : SO_Stelligkeit(f); }

char *MarbelPraezedenz(int lpo, int vorlage) {
  pg_TextT text;
  if (lpo) {
    std::vector<char> defined(static_cast<size_t>(SO_GroesstesFktSymb) + 1, 0);
    for (const ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
      const SymbolT f = pg_DefinierterSymbol(PM_Links(c), PM_Rechts(c));
      if (f >= 0 && f <= SO_GroesstesFktSymb) defined[static_cast<size_t>(f)] = 1;
    }
    for (SymbolT f = 0; f <= SO_GroesstesSpezSymb; f++)
      if (SO_SymbolInfo[f].InGleichungen && defined[static_cast<size_t>(f)]) text.Setzen(f);
  }
  const int maximal = SO_MaximaleStelligkeit;
  auto nachStelligkeit = [&](int k, int occurs) {
    for (SymbolT f = 0; f <= SO_GroesstesSpezSymb; f++)
      if (pg_Stelligkeit(f) == k && (occurs < 0 || (SO_SymbolInfo[f].InGleichungen != 0) == occurs))
        text.Setzen(f);
  };
  if (PM_Existenzziele) {
    for (int k = 1; k <= maximal; k++) nachStelligkeit(k, -1);
    nachStelligkeit(0, -1);
    text.Setzen(SO_EQ);
    text.Setzen(SO_TRUE);
    text.Setzen(SO_FALSE);
  } else {
    for (int k = 1; k <= maximal; k++) nachStelligkeit(k, 1);
    nachStelligkeit(0, 1);
    for (int k = 0; k <= maximal; k++) nachStelligkeit(k, 0);
  }
  if (!lpo && vorlage == 5) {
    // One weight item per symbol: the first defining equation that asks for one.
    std::vector<char> gewichtet(static_cast<size_t>(SO_GroesstesFktSymb) + 1, 0);
    auto gewicht = [&](SymbolT f, int w) {
      if (gewichtet[static_cast<size_t>(f)]) return;
      gewichtet[static_cast<size_t>(f)] = 1;
      text.Text += ':';
      text.Text += IO_FktSymbName(f);
      text.Text += '=';
      text.Text += std::to_string(w);
    };
    for (const ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
      const TermzelleT *l = PM_Links(c), *r = PM_Rechts(c);
      const int ll = TO_Termlaenge(l), lr = TO_Termlaenge(r);
      // A left side that defines its root settles the equation, whatever the sizes:
      // only an equation whose left side does not define its root looks at the right.
      if (TO_DefinierendeGleichung(l, r) && pg_NichtMehrVariablen(l, r)) {
        if (lr >= ll) gewicht(l->Symbol, lr - ll + 2);
      } else if (TO_DefinierendeGleichung(r, l) && pg_NichtMehrVariablen(r, l)) {
        if (ll >= lr) gewicht(r->Symbol, ll - lr + 2);
      }
    }
  }
  return pg_Kopie(text.Text);
}

char *PG_Praezedenz(int vorlage, const SymbolT *bindings, const char *letters, int lpo) {
  char *text = pg_Vorlagen[vorlage].Generator == 0
                   ? SemantischePraezedenz(vorlage, bindings, letters)
                   : MarbelPraezedenz(lpo, vorlage);
  const SymbolT schraeg = pg_Bindung('/', bindings, letters);
  if (vorlage != 1 || schraeg < 0) return text;
  std::string mit = text;
  our_dealloc(text);
  mit += ':';
  mit += IO_FktSymbName(schraeg);
  mit += "=0";
  return pg_Kopie(mit);
}
