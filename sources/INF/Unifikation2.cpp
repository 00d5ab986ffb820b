// Most general unifiers in triangular form: a variable is bound to a subterm of one
// of the input terms, and every look-up follows the bindings.
//
// The current unifier is sigma = {x -> u, ...} read as a triangular substitution:
// x sigma = u sigma. Because a variable is bound only after the occurs check of
// x in u sigma, the bindings never form a cycle. A walk that follows the bindings
// therefore enters every variable at most once along one path, so a return stack
// with one entry per provided variable always suffices and no walk recurses.
//
// A walk goes through a span of cells (a whole term or a bound subterm) in preorder.
// On arrival at a bound variable it saves where it was (unless that cell was the
// last one of its span, a tail step that needs no return) and continues in the end
// of the chain of bindings; at the last cell of a span it returns to the saved
// place. The cells a walk stands on are therefore never bound variables.
//
// Function variables (symbols above SO_GroesstesFktSymb up to SO_LetzteFVar) are
// bound to symbols of their own arity in a table of their own; they share the
// binding stack with the variables, so that one undo serves both.
#include "INF/Unifikation2.h"

#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"

int U2_AnzBindungen = 0;

// A return point of a walk that left a span to follow a binding.
struct u2_RueckkehrT {
  const TermzelleT *Zelle;
  const TermzelleT *Ende;
};

// A copied cell whose arguments are not all finished, with the count still open.
struct u2_KopierEintragT {
  TermzelleT *Zelle;
  int32_t Offen;
};

static const TermzelleT **u2_Bindungen = nullptr;  // indexed by variable, -1 .. u2_Niedrigste
static int u2_Niedrigste = 0;
static SymbolT *u2_Bindungsstapel = nullptr;  // variables in binding order, from index 1
static int u2_Stapelzeiger = 0;
static int u2_AnzFunktionsvariablen = 0;
static SymbolT *u2_FVBindungen = nullptr;  // index f - SO_GroesstesFktSymb - 1; -1 unbound
static u2_RueckkehrT *u2_Endstapel[3] = {nullptr, nullptr, nullptr};  // from index 1
static u2_KopierEintragT *u2_Kopierstapel = nullptr;                  // from index 1
static int TI_KSDimension = 0;

// ---------------------------------------------------------------------------------
// Arrays.

static const TermzelleT **u2_BindungsfeldAnlegen(int lowest) {
  const TermzelleT **array =
      static_cast<const TermzelleT **>(our_alloc(-lowest * sizeof(TermzelleT *)));
  std::memset(array, 0, -lowest * sizeof(TermzelleT *));
  return array - lowest;
}

static void u2_StapelAnpassen() {
  const int entries = -u2_Niedrigste + u2_AnzFunktionsvariablen + 1;
  u2_Bindungsstapel = static_cast<SymbolT *>(
      our_realloc(u2_Bindungsstapel, entries * sizeof(SymbolT), "posarray_realloc"));
  for (u2_RueckkehrT *&stack : u2_Endstapel)
    stack = static_cast<u2_RueckkehrT *>(
        our_realloc(stack, (-u2_Niedrigste + 1) * sizeof(u2_RueckkehrT), "posarray_realloc"));
}

void U2_InitApriori() {
  if (KV_AnlaufNr != 1 && !COM_forked) return;
  if (u2_Bindungen != nullptr) our_dealloc(u2_Bindungen + u2_Niedrigste);
  u2_Niedrigste = -4;
  u2_Bindungen = u2_BindungsfeldAnlegen(u2_Niedrigste);
  u2_StapelAnpassen();
  for (int i = 0; i < u2_AnzFunktionsvariablen; i++) u2_FVBindungen[i] = -1;
  u2_Stapelzeiger = 0;
  U2_AnzBindungen = 0;
}

void U2_Zuruecksetzen() {
  if (u2_Bindungen != nullptr) our_dealloc(u2_Bindungen + u2_Niedrigste);
  u2_Bindungen = nullptr;
  u2_Niedrigste = 0;
  our_dealloc(u2_Bindungsstapel);
  u2_Bindungsstapel = nullptr;
  for (u2_RueckkehrT *&stack : u2_Endstapel) {
    our_dealloc(stack);
    stack = nullptr;
  }
  our_dealloc(u2_FVBindungen);
  u2_FVBindungen = nullptr;
  u2_AnzFunktionsvariablen = 0;
  u2_Stapelzeiger = 0;
  U2_AnzBindungen = 0;
}

void U2_VariablenfelderAnpassen(int n) {
  if (n >= u2_Niedrigste) return;
  const int lowest = SO_VarDelta(n, 4);
  const TermzelleT **array = u2_BindungsfeldAnlegen(lowest);
  // Bindings in force are carried over: dropping them would leave the binding
  // stack naming variables that are no longer bound.
  if (u2_Bindungen != nullptr) {
    for (int v = -1; v >= u2_Niedrigste; v--) array[v] = u2_Bindungen[v];
    our_dealloc(u2_Bindungen + u2_Niedrigste);
  }
  u2_Bindungen = array;
  u2_Niedrigste = lowest;
  u2_StapelAnpassen();
}

int U2_NiedrigsteVariable() { return u2_Niedrigste; }

void U2_FunktionsvariablenEintragen() {
  const int count = SO_LetzteFVar - SO_GroesstesFktSymb;
  if (count <= 0) return;
  u2_FVBindungen = static_cast<SymbolT *>(
      our_realloc(u2_FVBindungen, count * sizeof(SymbolT), "posarray_realloc"));
  for (int i = 0; i < count; i++) u2_FVBindungen[i] = -1;
  u2_AnzFunktionsvariablen = count;
  u2_StapelAnpassen();
}

int U2_AusdehnungKopierstapel() { return TI_KSDimension; }

// ---------------------------------------------------------------------------------
// Look-ups.

[[noreturn]] static void u2_VariableNichtVorgesehen() {
  our_assertion_failed("U2: variable below the lowest provided one (variable banks not widened)");
}

[[noreturn]] static void u2_FunktionsvariablenFehlen() {
  our_assertion_failed("U2: function variable without U2_FunktionsvariablenEintragen");
}

static inline const TermzelleT *u2_Bindung(SymbolT v) {
  if (__builtin_expect(v < u2_Niedrigste, 0)) u2_VariableNichtVorgesehen();
  return u2_Bindungen[v];
}

static inline bool u2_IstFVar(SymbolT f) { return f > SO_GroesstesFktSymb && f <= SO_LetzteFVar; }

static inline SymbolT &u2_FVEintrag(SymbolT f) {
  const int i = f - SO_GroesstesFktSymb - 1;
  if (__builtin_expect(i >= u2_AnzFunktionsvariablen, 0)) u2_FunktionsvariablenFehlen();
  return u2_FVBindungen[i];
}

// The end of f's chain of function-variable bindings; an ordinary symbol stays.
static inline SymbolT u2_FVFolgen(SymbolT f) {
  while (u2_IstFVar(f)) {
    const SymbolT g = u2_FVEintrag(f);
    if (g < 0) break;
    f = g;
  }
  return f;
}

static inline void u2_Eintragen(SymbolT v) {
  u2_Bindungsstapel[++u2_Stapelzeiger] = v;
  U2_AnzBindungen = u2_Stapelzeiger;
}

static void u2_AufhebenBis(int n) {
  while (u2_Stapelzeiger > n) {
    const SymbolT v = u2_Bindungsstapel[u2_Stapelzeiger--];
    if (v < 0)
      u2_Bindungen[v] = nullptr;
    else
      u2_FVEintrag(v) = -1;
  }
  U2_AnzBindungen = u2_Stapelzeiger;
}

// ---------------------------------------------------------------------------------
// Walks that follow the bindings.

struct u2_LaufT {
  const TermzelleT *Zelle;  // never a bound variable
  const TermzelleT *Ende;   // last cell of the span being walked
  u2_RueckkehrT *Stapel;
  int Hoehe;
};

// Moves the walk off a bound variable into the end of its chain of bindings.
static inline void u2_Folgen(u2_LaufT &w) {
  const TermzelleT *c = w.Zelle;
  if (c->Symbol >= 0) return;
  const TermzelleT *b = u2_Bindung(c->Symbol);
  if (b == nullptr) return;
  if (c != w.Ende) w.Stapel[++w.Hoehe] = {c, w.Ende};
  // A bound variable cell is a span of one cell: its binding is entered as a tail.
  do c = b;
  while (c->Symbol < 0 && (b = u2_Bindung(c->Symbol)) != nullptr);
  w.Zelle = c;
  w.Ende = c->Ende;
}

// Continues after the subterm whose last cell is last; false at the end of the walk.
static inline bool u2_Weiter(u2_LaufT &w, const TermzelleT *last) {
  while (last == w.Ende) {
    if (w.Hoehe == 0) return false;
    const u2_RueckkehrT &r = w.Stapel[w.Hoehe--];
    last = r.Zelle;
    w.Ende = r.Ende;
  }
  w.Zelle = last->Nachf;
  u2_Folgen(w);
  return true;
}

// 1 if the unbound variable x occurs in u under the current unifier.
static bool u2_KommtVor(SymbolT x, const TermzelleT *u) {
  u2_LaufT w{u, u->Ende, u2_Endstapel[2], 0};
  u2_Folgen(w);
  do
    if (w.Zelle->Symbol == x) return true;
  while (u2_Weiter(w, w.Zelle));
  return false;
}

// Binds the unbound variable x to u (SubstErgaenzt); 0 if x occurs in it.
static int u2_SubstErgaenzt(SymbolT x, const TermzelleT *u) {
  while (u->Symbol < 0) {
    const TermzelleT *b = u2_Bindung(u->Symbol);
    if (b == nullptr) {
      if (u->Symbol == x) return 1;
      u2_Bindungen[x] = u;
      u2_Eintragen(x);
      return 1;
    }
    u = b;
  }
  if (u2_KommtVor(x, u)) return 0;
  u2_Bindungen[x] = u;
  u2_Eintragen(x);
  return 1;
}

// Two different function symbols meet: they agree only through function variables.
static int u2_SymboleVereinbar(SymbolT a, SymbolT b) {
  if (SO_LetzteFVar == SO_GroesstesFktSymb) return 0;
  a = u2_FVFolgen(a);
  b = u2_FVFolgen(b);
  if (a == b) return 1;
  SymbolT free, target;
  if (u2_IstFVar(a)) {
    free = a;
    target = b;
  } else if (u2_IstFVar(b)) {
    free = b;
    target = a;
  } else {
    return 0;
  }
  if (SO_Stelligkeit(free) != SO_Stelligkeit(target)) return 0;
  u2_FVEintrag(free) = target;
  u2_Eintragen(free);
  return 1;
}

static int u2_Unifizieren(const TermzelleT *s, const TermzelleT *t) {
  u2_LaufT ws{s, s->Ende, u2_Endstapel[0], 0};
  u2_LaufT wt{t, t->Ende, u2_Endstapel[1], 0};
  u2_Folgen(ws);
  u2_Folgen(wt);
  for (;;) {
    const SymbolT a = ws.Zelle->Symbol, b = wt.Zelle->Symbol;
    const TermzelleT *lastS = ws.Zelle, *lastT = wt.Zelle;
    if (a == b) {
    } else if (a < 0) {
      if (!u2_SubstErgaenzt(a, wt.Zelle)) return 0;
      lastT = wt.Zelle->Ende;
    } else if (b < 0) {
      if (!u2_SubstErgaenzt(b, ws.Zelle)) return 0;
      lastS = ws.Zelle->Ende;
    } else if (!u2_SymboleVereinbar(a, b)) {
      return 0;
    }
    // Both walks move only now, so that each arrives at its next cell under the
    // binding just made.
    if (!u2_Weiter(ws, lastS)) return 1;
    u2_Weiter(wt, lastT);
  }
}

// ---------------------------------------------------------------------------------
// Entry points.

int U2_WeiterUnifiziert(const TermzelleT *s, const TermzelleT *t) {
  const int before = u2_Stapelzeiger;
  if (u2_Unifizieren(s, t)) return 1;
  u2_AufhebenBis(before);
  return 0;
}

int U2_DoppeltWeiterUnifiziert(const TermzelleT *s1, const TermzelleT *t1, const TermzelleT *s2,
                               const TermzelleT *t2) {
  const int before = u2_Stapelzeiger;
  if (u2_Unifizieren(s1, t1) && u2_Unifizieren(s2, t2)) return 1;
  u2_AufhebenBis(before);
  return 0;
}

void U2_SubstAufIdentitaetSetzen() { u2_AufhebenBis(0); }

void U2_BindungenAufhebenBis(int n) {
  if (n >= U2_AnzBindungen) return;
  u2_AufhebenBis(n < 0 ? 0 : n);
}

int U2_VarGebunden(SymbolT v) { return v < 0 && v >= u2_Niedrigste && u2_Bindungen[v] != nullptr; }

TermzelleT *U2_MGU(const TermzelleT *t) {
  u2_LaufT w{t, t->Ende, u2_Endstapel[2], 0};
  u2_Folgen(w);
  SymbolT symbol = u2_FVFolgen(w.Zelle->Symbol);
  if (SO_Stelligkeit(symbol) == 0) return TO_NullstelligerTerm(symbol);

  // The copy runs along the free list, whose chain already links its cells; the
  // list is cut behind the last one at the end.
  FreispeicherManagerT *pool = &TO_FreispeicherManager;
  TermzelleT *root = static_cast<TermzelleT *>(pool->Freiliste);
  if (root == nullptr) root = static_cast<TermzelleT *>(SV_AllocMitNeuemBlock(pool));
  TermzelleT *c = root;
  int height = 0;
  for (;;) {
    c->Symbol = symbol;
    c->Marke = 0;
    const int arity = SO_Stelligkeit(symbol);
    if (arity > 0) {
      if (height == TI_KSDimension) {
        TI_KSDimension += 10;
        u2_Kopierstapel = static_cast<u2_KopierEintragT *>(our_realloc(
            u2_Kopierstapel, (TI_KSDimension + 1) * sizeof(u2_KopierEintragT), "array_realloc"));
      }
      u2_Kopierstapel[++height] = {c, arity};
    } else {
      c->Ende = c;
      while (height > 0 && --u2_Kopierstapel[height].Offen == 0)
        u2_Kopierstapel[height--].Zelle->Ende = c;
      if (height == 0) break;
    }
    u2_Weiter(w, w.Zelle);
    symbol = u2_FVFolgen(w.Zelle->Symbol);
    TermzelleT *next = c->Nachf;
    if (__builtin_expect(next == nullptr, 0)) {
      next = static_cast<TermzelleT *>(SV_AllocMitNeuemBlock(pool));
      c->Nachf = next;
    }
    c = next;
  }
  pool->Freiliste = c->Nachf;
  c->Nachf = nullptr;
  return root;
}

void U2_DruckeMGU() {
  for (int v = -1; v >= u2_Niedrigste; v--)
    if (u2_Bindungen[v] != nullptr) IO_DruckeFlex("x%d <- %t\n", -v, u2_Bindungen[v]);
  for (int i = 0; i < u2_AnzFunktionsvariablen; i++)
    if (u2_FVBindungen[i] >= 0)
      IO_DruckeFlex("%s <- %s\n", IO_FktSymbName(static_cast<SymbolT>(SO_GroesstesFktSymb + 1 + i)),
                    IO_FktSymbName(u2_FVBindungen[i]));
}
