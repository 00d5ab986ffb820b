// The precedence > on function symbols, kept as a matrix of comparison codes over
// all symbols 0 .. SO_GroesstesFktSymb.
//
// A precedence is built in steps: the given relations enter as "greater" entries
// only; the internal symbols are placed below the declared ones (const1 > const2,
// then eq > true > false with existential goals, "===" last); the relation is
// closed transitively; then the diagonal, which must still be unrelated (anything
// else is a cycle), becomes "equal" and every f > g gets its mirror g < f. When no
// two distinct symbols are left unrelated the precedence is total and is kept also
// as a chain from the greatest symbol down, whose last constant is the minimal
// constant.
//
// Every strategy run starts from the specification's precedence, which is kept aside:
// a "prec=" of an earlier run in the same process must not carry over into a run that
// gives none, or the two runs of one process would compute otherwise than a forked pair.
//
// Fresh constants (above SO_LetzteFVar) are ordered by their numbers among
// themselves and unrelated to the other symbols, except that under the Knuth-Bendix
// ordering its unary symbol of weight 0 is greater than all of them.
#include "KORBASE/Praezedenz.h"

#include <cstdlib>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"

int PR_PraezedenzTotal = 0;
SymbolT PR_minimaleKonstante = 0;

static int8_t *pr_Matrix = nullptr;
static SymbolT *pr_TotaleKette = nullptr;
static int pr_Dimension = 0;
static int8_t *pr_SpezMatrix = nullptr;
static SymbolT *pr_SpezKette = nullptr;
static int pr_SpezTotal = 0;
static int pr_SpezDimension = 0;
static SymbolT pr_SpezMinimaleKonstante = 0;

struct pr_PraezedenzT {
  int8_t *Matrix;
  SymbolT *Kette;  // only for a total precedence
  int Total;
  SymbolT MinimaleKonstante;
};

static inline int8_t &pr_M(int8_t *m, int f, int g) { return m[f * pr_Dimension + g]; }

static void pr_Groesser(int8_t *m, int f, int g) { pr_M(m, f, g) = Groesser; }

// True when s is unrelated in both directions to every symbol 0 .. SO_GroesstesSpezSymb.
static bool pr_Unberuehrt(int8_t *m, int s) {
  for (int f = 0; f <= SO_GroesstesSpezSymb; f++)
    if (pr_M(m, s, f) != Unvergleichbar || pr_M(m, f, s) != Unvergleichbar) return false;
  return true;
}

static void pr_ExtraSymboleEinbauen(int8_t *m) {
  if (pr_Unberuehrt(m, SO_const1)) {
    for (int f = 0; f < SO_const1; f++) pr_Groesser(m, f, SO_const1);
    for (int f = 0; f < SO_const2; f++) pr_Groesser(m, f, SO_const2);
  }
  if (pr_Unberuehrt(m, SO_EQN))
    for (int f = 0; f < SO_EQN; f++) pr_Groesser(m, f, SO_EQN);
}

static void pr_ParaSymboleEinbauen(int8_t *m) {
  if (!PM_Existenzziele || !pr_Unberuehrt(m, SO_EQ)) return;
  for (int f = 0; f <= SO_GroesstesSpezSymb; f++)
    for (int g = SO_GroesstesSpezSymb + 1; g <= SO_GroesstesFktSymb; g++) pr_Groesser(m, f, g);
  pr_Groesser(m, SO_EQ, SO_TRUE);
  pr_Groesser(m, SO_TRUE, SO_FALSE);
}

static void pr_TransitivAbschliessen(int8_t *m) {
  const int n = pr_Dimension;
  for (bool changed = true; changed;) {
    changed = false;
    for (int f = 0; f < n; f++)
      for (int g = 0; g < n; g++) {
        if (pr_M(m, f, g) != Groesser) continue;
        for (int h = 0; h < n; h++)
          if (pr_M(m, g, h) == Groesser && pr_M(m, f, h) == Unvergleichbar) {
            pr_M(m, f, h) = Groesser;
            changed = true;
          }
      }
  }
}

// False on a cycle.
static bool pr_Komplettiert(int8_t *m) {
  const int n = pr_Dimension;
  for (int f = 0; f < n; f++) {
    if (pr_M(m, f, f) != Unvergleichbar) return false;
    pr_M(m, f, f) = Gleich;
  }
  for (int f = 0; f < n; f++)
    for (int g = 0; g < n; g++)
      if (pr_M(m, f, g) == Groesser) {
        if (pr_M(m, g, f) != Kleiner && pr_M(m, g, f) != Unvergleichbar) return false;
        pr_M(m, g, f) = Kleiner;
      }
  return true;
}

static int8_t *pr_SortierMatrix = nullptr;

static int pr_KettenVergleich(const void *a, const void *b) {
  const int8_t code =
      pr_M(pr_SortierMatrix, *static_cast<const SymbolT *>(a), *static_cast<const SymbolT *>(b));
  return code == Groesser ? -1 : code == Kleiner ? 1 : 0;
}

static SymbolT pr_MinimaleKonstanteBestimmen(const SymbolT *chain) {
  if (chain == nullptr) our_assertion_failed("pr_TotaleKette! (minimaleKonstanteBestimmen)");
  for (int i = pr_Dimension - 1; i >= 0; i--)
    if (SO_Stelligkeit(chain[i]) == 0) return chain[i];
  our_error("no minimal constant in precedence!");
}

// Completes the given relations into a precedence; false (and nothing allocated) on
// a cycle.
template <class Relationen>
static bool pr_Aufbauen(Relationen enter, pr_PraezedenzT *out) {
  pr_Dimension = SO_AnzahlFunktionen;
  const int n = pr_Dimension;
  int8_t *m = static_cast<int8_t *>(our_alloc(static_cast<uint64_t>(n) * n));
  std::memset(m, Unvergleichbar, static_cast<size_t>(n) * n);
  enter(m);
  pr_ExtraSymboleEinbauen(m);
  pr_ParaSymboleEinbauen(m);
  pr_TransitivAbschliessen(m);
  if (!pr_Komplettiert(m)) {
    our_dealloc(m);
    return false;
  }
  int total = 1;
  for (int i = 0; i < n * n && total; i++) total = m[i] != Unvergleichbar;
  out->Matrix = m;
  out->Total = total;
  out->Kette = nullptr;
  out->MinimaleKonstante = 0;
  if (total) {
    SymbolT *chain = static_cast<SymbolT *>(our_alloc(n * sizeof(SymbolT)));
    for (int f = 0; f < n; f++) chain[f] = static_cast<SymbolT>(f);
    pr_SortierMatrix = m;
    std::qsort(chain, n, sizeof(SymbolT), pr_KettenVergleich);
    out->Kette = chain;
    out->MinimaleKonstante = pr_MinimaleKonstanteBestimmen(chain);
  }
  return true;
}

static void pr_Freigeben(int8_t *matrix, SymbolT *chain) {
  if (matrix != nullptr) our_dealloc(matrix);
  if (chain != nullptr) our_dealloc(chain);
}

template <class T>
static T *pr_Kopie(const T *from, size_t n) {
  T *copy = static_cast<T *>(our_alloc(n * sizeof(T)));
  std::memcpy(copy, from, n * sizeof(T));
  return copy;
}

static void pr_Installieren(const pr_PraezedenzT &p) {
  pr_Freigeben(pr_Matrix, pr_TotaleKette);
  pr_Matrix = p.Matrix;
  pr_TotaleKette = p.Kette;
  PR_PraezedenzTotal = p.Total;
  PR_minimaleKonstante = p.MinimaleKonstante;
}

void PR_PraezedenzVonSpecLesen() {
  pr_PraezedenzT p;
  const bool sound = pr_Aufbauen(
      [](int8_t *m) {
        for (SpecListT *chain = ord_chain_list(get_ordering()); chain != nullptr;
             chain = ord_rest(chain))
          for (SpecListT *e = ord_first(chain); e != nullptr; e = ord_chain_rest(e)) {
            const int f = SN_PosVon[ord_chain_first(e) - 1];
            for (SpecListT *l = ord_chain_rest(e); l != nullptr; l = ord_chain_rest(l))
              pr_Groesser(m, f, SN_PosVon[ord_chain_first(l) - 1]);
          }
      },
      &p);
  if (!sound) our_error("precedence is cyclic!");
  pr_Installieren(p);
  pr_Freigeben(pr_SpezMatrix, pr_SpezKette);
  pr_SpezDimension = pr_Dimension;
  pr_SpezMatrix = pr_Kopie(p.Matrix, static_cast<size_t>(pr_Dimension) * pr_Dimension);
  pr_SpezKette = p.Kette != nullptr ? pr_Kopie(p.Kette, pr_Dimension) : nullptr;
  pr_SpezTotal = p.Total;
  pr_SpezMinimaleKonstante = p.MinimaleKonstante;
}

void PR_PraezedenzDerSpezifikation() {
  if (pr_SpezMatrix == nullptr) return;
  pr_Dimension = pr_SpezDimension;
  const pr_PraezedenzT p = {pr_Kopie(pr_SpezMatrix, static_cast<size_t>(pr_Dimension) * pr_Dimension),
                            pr_SpezKette != nullptr ? pr_Kopie(pr_SpezKette, pr_Dimension) : nullptr,
                            pr_SpezTotal, pr_SpezMinimaleKonstante};
  pr_Installieren(p);
}

int PR_SpezifikationTotal() { return pr_SpezTotal; }

// ---- text precedences ----

static int pr_SymbolZuName(const char *name, size_t length) {
  for (int f = 0; f <= SO_GroesstesFktSymb; f++) {
    const char *known = IO_FktSymbName(static_cast<SymbolT>(f));
    if (std::strlen(known) == length && std::strncmp(known, name, length) == 0) return f;
  }
  return -1;
}

// Calls relation(f, g) for every name f followed in its chain by the name g; false
// for a name that is no symbol.
template <class Relation>
static bool pr_TextDurchlaufen(const char *text, Relation relation) {
  int previous = -1;
  for (const char *p = text;;) {
    const char *dot = std::strchr(p, '.');
    const size_t length = dot != nullptr ? static_cast<size_t>(dot - p) : std::strlen(p);
    if (length == 0) {
      previous = -1;  // ".." ends a chain
    } else {
      const int f = pr_SymbolZuName(p, length);
      if (f < 0) return false;
      if (previous >= 0) relation(previous, f);
      previous = f;
    }
    if (dot == nullptr) return true;
    p = dot + 1;
  }
}

static bool pr_AusText(const char *text, pr_PraezedenzT *out) {
  if (!pr_TextDurchlaufen(text, [](int, int) {})) return false;
  return pr_Aufbauen(
      [text](int8_t *m) { pr_TextDurchlaufen(text, [m](int f, int g) { pr_Groesser(m, f, g); }); },
      out);
}

int PR_PraezedenzErneuert(const char *text) {
  pr_PraezedenzT p;
  if (!pr_AusText(text, &p)) return 0;
  pr_Installieren(p);
  return 1;
}

int PR_PraezedenzKorrekt(const char *text) { return PR_TextTotal(text) >= 0; }

int PR_TextTotal(const char *text) {
  pr_PraezedenzT p;
  if (!pr_AusText(text, &p)) return -1;
  pr_Freigeben(p.Matrix, p.Kette);
  return p.Total;
}

// ---- queries ----

VergleichT PR_Praezedenz(SymbolT f, SymbolT g) {
  if (f <= SO_LetzteFVar && g <= SO_LetzteFVar)
    return static_cast<VergleichT>(pr_M(pr_Matrix, f, g));
  if (f > SO_LetzteFVar && g > SO_LetzteFVar) return f > g ? Groesser : f < g ? Kleiner : Gleich;
  if (PA_Ordering() == 0 && KB_Fliegengewicht.Vorhanden) {
    if (f == KB_Fliegengewicht.Symbol) return Groesser;
    if (g == KB_Fliegengewicht.Symbol) return Kleiner;
  }
  return Unvergleichbar;
}

void PR_PraezedenzAusgeben() {
  if (PR_PraezedenzTotal) {
    for (int i = 0; i < pr_Dimension; i++) {
      if (i > 0) IO_DruckeFlex(" > ");
      IO_DruckeFlex("%S", static_cast<int>(pr_TotaleKette[i]));
    }
    IO_DruckeFlex("\n");
    return;
  }
  IO_DruckeFlex("---------------------------\n");
  for (int f = 0; f < pr_Dimension; f++) {
    for (int g = 0; g < pr_Dimension; g++)
      IO_DruckeFlex("%v", static_cast<int>(pr_M(pr_Matrix, f, g)));
    IO_DruckeFlex("\n");
  }
  IO_DruckeFlex("---------------------------\n");
}

void PR_CleanUp() {
  pr_Freigeben(pr_SpezMatrix, pr_SpezKette);
  pr_SpezMatrix = nullptr;
  pr_SpezKette = nullptr;
  pr_SpezTotal = 0;
  pr_SpezDimension = 0;
  pr_SpezMinimaleKonstante = 0;
  pr_Freigeben(pr_Matrix, pr_TotaleKette);
  pr_Matrix = nullptr;
  pr_TotaleKette = nullptr;
  pr_Dimension = 0;
  pr_SortierMatrix = nullptr;
  PR_PraezedenzTotal = 0;
  PR_minimaleKonstante = 0;
}
