// Term cells, their pools, copies, tests, positions and conversions.
//
// Copies are written straight into the pool's free list. The free list is a chain of
// cells linked through the same successor field as a term, so a copy takes the free
// head as its root, follows the successors as they are, fills each cell in preorder
// and at the end cuts the chain: the free head becomes the last copy cell's old
// successor, which is set to null. Whenever the chain runs out, the pool carves a new
// block whose first entry already links to the rest of that block.
//
// End pointers come from the copy stack, which holds every copied cell whose
// arguments are not all finished together with the count of open arguments; a
// finished leaf closes the top entry, and each entry that reaches 0 gets the leaf as
// its end, is popped and closes the entry below in turn.
//
// The copy stack, the argument arrays of the AC comparison and the free lists are
// module-wide: no routine here is re-entrant, and none calls anything that takes
// cells from a free list while a copy runs.
#include "KORBASE/TermOperationen.h"

#include <cstdlib>
#include <cstring>

#include "BASIC/Fehler.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"

FreispeicherManagerT TO_FreispeicherManager;
FreispeicherManagerT TO_FrischzellenManager;
static FreispeicherManagerT to_VLManager;

// A variable of the parser-term conversion with its new number.
struct to_VLZelleT {
  SpecTermT *Variable;  // first word: the pool's link
  int32_t Nummer;
  to_VLZelleT *Naechste;
};

int TO_KombinatorapparatAktiviert = 0;
SymbolT TO_ApplyOperator = -1;

// l = ap(...ap(ap(K, y1), y2)..., yn) with a constant head K and distinct variables
// y1..yn, and r built from ap and those variables only. The walks end at the last cell
// of each side, so a side may also be a subterm.
int to_IstKombinatordefinition(const TermzelleT *l, const TermzelleT *r, SymbolT ap) {
  const TermzelleT *lEnde = l->Ende, *rEnde = r->Ende;
  if (l == lEnde) return 0;
  const TermzelleT *c = l->Nachf;
  while (c != lEnde && c->Symbol == ap) c = c->Nachf;
  const SymbolT head = c->Symbol;
  if (head < 0 || SO_Stelligkeit(head) != 0 || c == lEnde) return 0;
  for (c = c->Nachf;; c = c->Nachf) {
    if (c->Symbol >= 0) return 0;
    for (const TermzelleT *e = l; e != c; e = e->Nachf)
      if (e->Symbol == c->Symbol) return 0;
    if (c == lEnde) break;
  }
  for (const TermzelleT *d = r;; d = d->Nachf) {
    if (d->Symbol != ap) {
      if (d->Symbol >= 0) return 0;
      bool found = false;
      for (const TermzelleT *e = l;; e = e->Nachf) {
        if (e->Symbol == d->Symbol) found = true;
        if (found || e == lEnde) break;
      }
      if (!found) return 0;
    }
    if (d == rEnde) return 1;
  }
}

// The apply operator of combinatory logic: the one binary symbol that combinator
// definitions of the equations apply; null, or the error text.
static const char *to_ApplyOperatorSuchen(SymbolT *apply) {
  *apply = -1;
  for (SymbolT f = 0; f <= SO_GroesstesSpezSymb; f++) {
    if (f > SO_LetzteFVar || !SO_SymbolInfo[f].InGleichungen || SO_SymbolInfo[f].Stelligkeit != 2)
      continue;
    for (const ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
      const TermzelleT *l = PM_Links(c), *r = PM_Rechts(c);
      if ((l->Symbol == f && to_IstKombinatordefinition(l, r, f)) ||
          (r->Symbol == f && to_IstKombinatordefinition(r, l, f))) {
        if (*apply >= 0 && *apply != f) return "ambiguous apply operator for option(s) -kern / -back";
        *apply = f;
      }
    }
  }
  return *apply < 0 ? "no apply operator for combinatory logic option" : nullptr;
}

void TO_KombinatorapparatAktivieren() {
  if (TO_KombinatorapparatAktiviert) return;
  if (const char *fehler = to_ApplyOperatorSuchen(&TO_ApplyOperator)) our_error(fehler);
  TO_KombinatorapparatAktiviert = 1;
}

void TO_KombinatorapparatPruefen() {
  SymbolT apply;
  if (const char *fehler = to_ApplyOperatorSuchen(&apply)) our_error(fehler);
}

int TO_IstKombinatorTupel(const TermzelleT *l, const TermzelleT *r) {
  return TO_KombinatorapparatAktiviert && l->Symbol == TO_ApplyOperator &&
         to_IstKombinatordefinition(l, r, TO_ApplyOperator);
}

// ---------------------------------------------------------------------------------
// The copy stack: entries from index 1, grown by 10 and never shrunk.

struct to_EintragT {
  TermzelleT *Zelle;
  int32_t Offen;  // arguments not yet finished
};

static to_EintragT *to_Stapel = nullptr;
static unsigned to_Fuellung = 0;
static unsigned to_Kapazitaet = 0;

static void to_StapelErweitern() {
  to_Kapazitaet += 10;
  to_Stapel = static_cast<to_EintragT *>(
      our_realloc(to_Stapel, (to_Kapazitaet + 1) * sizeof(to_EintragT), "array_realloc"));
}

static inline void to_Push(TermzelleT *cell, int open) {
  if (to_Fuellung == to_Kapazitaet) to_StapelErweitern();
  to_Stapel[++to_Fuellung] = {cell, open};
}

// The leaf finishes every argument that it ends; each of them gets the leaf as end.
static inline void to_BlattSchliesstAb(TermzelleT *leaf) {
  while (to_Fuellung > 0 && --to_Stapel[to_Fuellung].Offen == 0)
    to_Stapel[to_Fuellung--].Zelle->Ende = leaf;
}

// The same for walks that only read the term.
static inline void to_BlattFertig() {
  while (to_Fuellung > 0 && --to_Stapel[to_Fuellung].Offen == 0) to_Fuellung--;
}

unsigned TO_KopierstapelDimension() { return to_Kapazitaet; }

// ---------------------------------------------------------------------------------
// Copies along the free list.

static inline TermzelleT *to_FreierKopf(FreispeicherManagerT *pool) {
  void *head = pool->Freiliste;
  if (head == nullptr) head = SV_AllocMitNeuemBlock(pool);
  return static_cast<TermzelleT *>(head);
}

// The successor of copy cell c as the free list left it, extended by a new block
// when the list is exhausted.
static inline TermzelleT *to_NaechsteFreieZelle(FreispeicherManagerT *pool, TermzelleT *c) {
  TermzelleT *next = c->Nachf;
  if (__builtin_expect(next == nullptr, 0)) {
    next = static_cast<TermzelleT *>(SV_AllocMitNeuemBlock(pool));
    c->Nachf = next;
  }
  return next;
}

// Fills the copy from root onwards. write(copy, source) stores symbol and mark.
// With stop null the whole span of t is copied; otherwise the copy ends before the
// source cell stop, whose ancestors stay on the stack. Returns the last copy cell.
template <class Schreiben>
static inline TermzelleT *to_Kopieren(FreispeicherManagerT *pool, const TermzelleT *t,
                                      TermzelleT *root, const TermzelleT *stop,
                                      Schreiben write) {
  write(root, t);
  to_Push(root, SO_Stelligkeit(t->Symbol));
  TermzelleT *c = root;
  const TermzelleT *source = t->Nachf;
  while (to_Fuellung > 0 && source != stop) {
    TermzelleT *next = to_NaechsteFreieZelle(pool, c);
    write(next, source);
    const int arity = SO_Stelligkeit(source->Symbol);
    if (arity > 0) {
      to_Push(next, arity);
    } else {
      next->Ende = next;
      to_BlattSchliesstAb(next);
    }
    c = next;
    source = source->Nachf;
  }
  return c;
}

template <class Schreiben>
static TermzelleT *to_GanzeKopie(FreispeicherManagerT *pool, const TermzelleT *t,
                                 Schreiben write) {
  if (SO_Stelligkeit(t->Symbol) == 0) {
    TermzelleT *cell = SV_ElementNehmen<TermzelleT>(pool);
    write(cell, t);
    cell->Nachf = nullptr;
    cell->Ende = cell;
    return cell;
  }
  TermzelleT *root = to_FreierKopf(pool);
  TermzelleT *last = to_Kopieren(pool, t, root, nullptr, write);
  pool->Freiliste = last->Nachf;
  last->Nachf = nullptr;
  return root;
}

static inline void to_NurSymbol(TermzelleT *copy, const TermzelleT *source) {
  copy->Symbol = source->Symbol;
}

TermzelleT *TO_NullstelligerTerm(SymbolT symbol) {
  TermzelleT *cell = TO_ZelleHolen();
  cell->Nachf = nullptr;
  cell->Symbol = symbol;
  cell->Ende = cell;
  return cell;
}

TermzelleT *TO_TermkopieXX(const TermzelleT *t) {
  return to_GanzeKopie(&TO_FreispeicherManager, t, to_NurSymbol);
}

TermzelleT *TO_FrischzellenTermkopie(const TermzelleT *t) {
  FreispeicherManagerT *pool =
      PA_Frischzellenkur() ? &TO_FrischzellenManager : &TO_FreispeicherManager;
  return to_GanzeKopie(pool, t, to_NurSymbol);
}

TermzelleT *TO_TermkopieVariablenVerschoben(const TermzelleT *t, int offset) {
  return to_GanzeKopie(&TO_FreispeicherManager, t,
                       [offset](TermzelleT *copy, const TermzelleT *source) {
                         const SymbolT s = source->Symbol;
                         copy->Symbol = s < 0 ? static_cast<SymbolT>(s + offset) : s;
                       });
}

// TO_: the same walk over a list of symbols instead of a source term.
TermzelleT *to_TermAusSymbolen(const SymbolT *symbols, int count) {
  if (count < 1) our_assertion_failed("TO_: no symbol given");
  if (SO_Stelligkeit(symbols[0]) == 0) return TO_NullstelligerTerm(symbols[0]);
  FreispeicherManagerT *pool = &TO_FreispeicherManager;
  TermzelleT *root = to_FreierKopf(pool);
  root->Symbol = symbols[0];
  to_Push(root, SO_Stelligkeit(symbols[0]));
  TermzelleT *c = root;
  for (int i = 1; to_Fuellung > 0; i++) {
    if (i >= count) our_assertion_failed("TO_: too few symbols for the arities");
    TermzelleT *next = to_NaechsteFreieZelle(pool, c);
    next->Symbol = symbols[i];
    const int arity = SO_Stelligkeit(symbols[i]);
    if (arity > 0) {
      to_Push(next, arity);
    } else {
      next->Ende = next;
      to_BlattSchliesstAb(next);
    }
    c = next;
  }
  pool->Freiliste = c->Nachf;
  c->Nachf = nullptr;
  return root;
}

// ---- copies into a cell of another term ----

static void to_MindestensZweiZellen(const TermzelleT *t, const char *who) {
  if (SO_Stelligkeit(t->Symbol) == 0) our_assertion_failed(who);
}

// The target is the root; the copy continues in the free list from there.
template <class Schreiben>
static TermzelleT *to_KopieInErsteZelle(const TermzelleT *t, TermzelleT *target,
                                        Schreiben write) {
  FreispeicherManagerT *pool = &TO_FreispeicherManager;
  target->Nachf = static_cast<TermzelleT *>(pool->Freiliste);
  TermzelleT *last = to_Kopieren(pool, t, target, nullptr, write);
  pool->Freiliste = last->Nachf;
  last->Nachf = nullptr;
  return target;
}

TermzelleT *TO_TermkopieInErsteZelle(const TermzelleT *t, TermzelleT *target) {
  to_MindestensZweiZellen(t, "TO_TermkopieInErsteZelle: source of one cell");
  return to_KopieInErsteZelle(t, target, [](TermzelleT *copy, const TermzelleT *source) {
    copy->Symbol = source->Symbol;
    copy->Marke = 0;
  });
}

TermzelleT *TO_TermkopieInErsteZelleMitX1(const TermzelleT *t, TermzelleT *target) {
  to_MindestensZweiZellen(t, "TO_TermkopieInErsteZelleMitX1: source of one cell");
  const SymbolT former = target->Symbol;
  return to_KopieInErsteZelle(t, target, [former](TermzelleT *copy, const TermzelleT *source) {
    const bool x1 = source->Symbol == -1;
    copy->Symbol = x1 ? former : source->Symbol;
    copy->Marke = x1 ? 1 : 0;
  });
}

// The target becomes the copy's last cell and keeps its own successor and end, so
// a subterm whose last cell is the target is replaced without relinking what follows.
template <class Schreiben>
static TermzelleT *to_KopieInLetzteZelle(const TermzelleT *t, TermzelleT *target,
                                         Schreiben write) {
  FreispeicherManagerT *pool = &TO_FreispeicherManager;
  TermzelleT *root = to_FreierKopf(pool);
  TermzelleT *beforeLast = to_Kopieren(pool, t, root, t->Ende, write);
  pool->Freiliste = beforeLast->Nachf;
  beforeLast->Nachf = target;
  write(target, t->Ende);
  while (to_Fuellung > 0) to_Stapel[to_Fuellung--].Zelle->Ende = target;
  return root;
}

static inline void to_SymbolMarkeNull(TermzelleT *copy, const TermzelleT *source) {
  copy->Symbol = source->Symbol;
  copy->Marke = 0;
}

TermzelleT *TO_TermkopieInLetzteZelle(const TermzelleT *t, TermzelleT *target) {
  to_MindestensZweiZellen(t, "TO_TermkopieInLetzteZelle: source of one cell");
  return to_KopieInLetzteZelle(t, target, to_SymbolMarkeNull);
}

TermzelleT *TO_TermkopieInLetzteZelleAuchBlatt(const TermzelleT *t, TermzelleT *target) {
  if (SO_Stelligkeit(t->Symbol) == 0) {
    to_SymbolMarkeNull(target, t);
    return target;
  }
  return to_KopieInLetzteZelle(t, target, to_SymbolMarkeNull);
}

TermzelleT *TO_TermkopieInLetzteZelleMitX1(const TermzelleT *t, TermzelleT *target) {
  to_MindestensZweiZellen(t, "TO_TermkopieInLetzteZelleMitX1: source of one cell");
  const SymbolT former = target->Symbol;
  return to_KopieInLetzteZelle(t, target, [former](TermzelleT *copy, const TermzelleT *source) {
    const bool x1 = source->Symbol == -1;
    copy->Symbol = x1 ? former : source->Symbol;
    copy->Marke = x1 ? 1 : 0;
  });
}

// ---- returning whole terms ----

static FreispeicherManagerT *to_GewaehlterSpeicher() {
  return PA_Frischzellenkur() ? &TO_FrischzellenManager : &TO_FreispeicherManager;
}

void TO_FrischzellenTermpaarLoeschen(TermzelleT *s, TermzelleT *t) {
  FreispeicherManagerT *pool = to_GewaehlterSpeicher();
  s->Ende->Nachf = t;
  t->Ende->Nachf = static_cast<TermzelleT *>(pool->Freiliste);
  pool->Freiliste = s;
}

void TO_FrischzellenTermLoeschen(TermzelleT *t) {
  FreispeicherManagerT *pool = to_GewaehlterSpeicher();
  t->Ende->Nachf = static_cast<TermzelleT *>(pool->Freiliste);
  pool->Freiliste = t;
}

// ---------------------------------------------------------------------------------
// Set-up and the prebuilt variable terms. Their cells come from our_alloc, not from
// a pool, so they survive the emptying of the pools between two strategy runs.

TermzelleT **to_Variablenterme = nullptr;  // indexed -1 .. to_KleinsteVariable
static int to_KleinsteVariable = 0;
static bool to_Initialisiert = false;

static TermzelleT *to_VariablenzelleBauen(int v) {
  TermzelleT *cell = static_cast<TermzelleT *>(our_alloc(sizeof(TermzelleT)));
  cell->Nachf = nullptr;
  cell->Symbol = static_cast<SymbolT>(v);
  cell->Marke = 0;
  cell->Ende = cell;
  return cell;
}

static void to_VariablentermeErweitern(int lowest) {
  TermzelleT **array = static_cast<TermzelleT **>(our_alloc(-lowest * sizeof(TermzelleT *)));
  TermzelleT **zero = array - lowest;
  if (to_Variablenterme != nullptr) {
    for (int v = -1; v >= to_KleinsteVariable; v--) zero[v] = to_Variablenterme[v];
    our_dealloc(to_Variablenterme + to_KleinsteVariable);
  }
  for (int v = to_KleinsteVariable - 1; v >= lowest; v--) zero[v] = to_VariablenzelleBauen(v);
  to_Variablenterme = zero;
  to_KleinsteVariable = lowest;
}

// Called once per process; a further call only sets up the pools again, which
// changes nothing, and keeps the prebuilt cells.
void TO_InitAposteriori() {
  if (!to_Initialisiert) {
    to_Initialisiert = true;
    TO_KombinatorapparatAktiviert = 0;
    if (to_KleinsteVariable > -4) to_VariablentermeErweitern(-4);
  }
  SV_BeliebigenManagerInitialisieren(&TO_FreispeicherManager, sizeof(TermzelleT), 30000, 1,
                                     "Termzellen");
  SV_BeliebigenManagerInitialisieren(&TO_FrischzellenManager, sizeof(TermzelleT), 30000, 1,
                                     "Frische Termzellen");
  SV_BeliebigenManagerInitialisieren(&to_VLManager, sizeof(to_VLZelleT), 52, 1, "TO_VLZellen");
}

void TO_VariablenfeldAnpassen(int v) {
  if (v >= to_KleinsteVariable) return;
  to_VariablentermeErweitern(SO_VarDelta(v, 4));
}

int TO_KleinsteVorgefertigteVariable() { return to_KleinsteVariable; }

void TO_VariablentermeFreigeben() {
  if (to_Variablenterme == nullptr) return;
  for (int v = -1; v >= to_KleinsteVariable; v--) our_dealloc(to_Variablenterme[v]);
  our_dealloc(to_Variablenterme + to_KleinsteVariable);
  to_Variablenterme = nullptr;
  to_KleinsteVariable = 0;
}

void TO_Zuruecksetzen() {
  TO_VariablentermeFreigeben();
  to_Initialisiert = false;
  TO_KombinatorapparatAktiviert = 0;
  TO_ApplyOperator = -1;
}

// ---------------------------------------------------------------------------------
// Tests and measures. Each walks the span of a term from its root to its end cell.

int TO_TermeGleich(const TermzelleT *s, const TermzelleT *t) {
  const TermzelleT *end = s->Ende;
  for (;; s = s->Nachf, t = t->Nachf) {
    if (s->Symbol != t->Symbol) return 0;
    if (s == end) return 1;
  }
}

int TO_SymbolEnthalten(SymbolT f, const TermzelleT *t) {
  const TermzelleT *stop = t->Ende->Nachf;
  for (; t != stop; t = t->Nachf)
    if (t->Symbol == f) return 1;
  return 0;
}

int TO_Symbollaenge(SymbolT f, const TermzelleT *t) {
  const TermzelleT *stop = t->Ende->Nachf;
  int n = 0;
  for (; t != stop; t = t->Nachf)
    if (t->Symbol == f) n++;
  return n;
}

int TO_TermIstGrund(const TermzelleT *t) {
  const TermzelleT *stop = t->Ende->Nachf;
  for (; t != stop; t = t->Nachf)
    if (t->Symbol < 0) return 0;
  return 1;
}

int TO_ZelleImTeilterm(const TermzelleT *c, const TermzelleT *t) {
  const TermzelleT *stop = t->Ende->Nachf;
  for (; t != stop; t = t->Nachf)
    if (t == c) return 1;
  return 0;
}

int TO_Termlaenge(const TermzelleT *t) {
  int n = 1;
  for (const TermzelleT *end = t->Ende; t != end; t = t->Nachf) n++;
  return n;
}

int TO_Termtiefe(const TermzelleT *t) {
  const int arity = SO_Stelligkeit(t->Symbol);
  if (arity == 0) return 1;
  unsigned deepest = 0;
  to_Push(const_cast<TermzelleT *>(t), arity);
  for (const TermzelleT *c = t->Nachf; to_Fuellung > 0; c = c->Nachf) {
    const int a = SO_Stelligkeit(c->Symbol);
    if (a > 0) {
      to_Push(const_cast<TermzelleT *>(c), a);
    } else {
      if (to_Fuellung > deepest) deepest = to_Fuellung;
      to_BlattFertig();
    }
  }
  return static_cast<int>(deepest) + 1;
}

int to_TermEntsprichtFeld(const TermzelleT *t, int n, const SymbolT *symbols) {
  const TermzelleT *end = t->Ende;
  for (int i = 0; i < n; i++, t = t->Nachf) {
    if (t->Symbol != symbols[i]) return 0;
    if (t == end && i + 1 < n) return 0;
  }
  return 1;
}

SymbolT TO_KleinsteVariable(const TermzelleT *chain) {
  SymbolT lowest = 0;
  for (; chain != nullptr; chain = chain->Nachf)
    if (chain->Symbol < lowest) lowest = chain->Symbol;
  return lowest;
}

// l = r defines f = top(l): l is f(x1, ..., xn) with distinct variables, f does not
// occur in r, and r has no variable that l lacks. Tested on renamed copies, where
// distinct argument variables are exactly -1, ..., -n in order.
int TO_DefinierendeGleichung(const TermzelleT *l, const TermzelleT *r) {
  if (l->Symbol < 0) return 0;
  TermzelleT *lc = TO_TermkopieXX(l);
  TermzelleT *rc = TO_TermkopieXX(r);
  BO_TermpaarNormierenAlsKP(lc, rc);
  const int n = SO_Stelligkeit(lc->Symbol);
  int result = 1;
  const TermzelleT *argument = lc->Nachf;
  for (int i = 1; i <= n && result; i++, argument = argument->Nachf)
    if (argument->Symbol != -i) result = 0;
  if (result && TO_SymbolEnthalten(lc->Symbol, rc)) result = 0;
  if (result)
    for (const TermzelleT *c = rc; c != nullptr; c = c->Nachf)
      if (c->Symbol < -n) result = 0;
  TO_TermLoeschen(lc);
  TO_TermLoeschen(rc);
  return result;
}

// ---- equality modulo associativity and commutativity ----
//
// Two arrays of argument pointers, one per side, hold one frame per AC comparison in
// progress: a marker slot, then the flattened arguments. A nested comparison may
// enlarge the arrays, so frames are addressed by index, never by pointer.

static TermzelleT **to_ArgumenteL = nullptr;
static TermzelleT **to_ArgumenteR = nullptr;
static unsigned to_FuellungL = 0, to_FuellungR = 0, to_ArgKapazitaet = 0;

static void to_ArgumenteErweitern() {
  const unsigned capacity = (to_ArgKapazitaet / 4 + 1) * 4;
  const uint64_t bytes = (capacity + 1) * sizeof(TermzelleT *);
  if (to_ArgumenteL == nullptr) {
    to_ArgumenteL = static_cast<TermzelleT **>(our_alloc(bytes));
    to_ArgumenteR = static_cast<TermzelleT **>(our_alloc(bytes));
  } else {
    to_ArgumenteL = static_cast<TermzelleT **>(our_realloc(to_ArgumenteL, bytes, "posarray_realloc"));
    to_ArgumenteR = static_cast<TermzelleT **>(our_realloc(to_ArgumenteR, bytes, "posarray_realloc"));
  }
  to_ArgKapazitaet = capacity;
}

static inline void to_ArgumentPushL(const TermzelleT *t) {
  if (to_FuellungL == to_ArgKapazitaet) to_ArgumenteErweitern();
  to_ArgumenteL[++to_FuellungL] = const_cast<TermzelleT *>(t);
}

static inline void to_ArgumentPushR(const TermzelleT *t) {
  if (to_FuellungR == to_ArgKapazitaet) to_ArgumenteErweitern();
  to_ArgumenteR[++to_FuellungR] = const_cast<TermzelleT *>(t);
}

// The maximal subterms below the nested occurrences of f, first argument first.
template <class Push>
static void to_Flachklopfen(const TermzelleT *t, SymbolT f, Push push) {
  const TermzelleT *stop = t->Ende->Nachf;
  for (const TermzelleT *c = t->Nachf; c != stop;) {
    if (c->Symbol == f) {
      c = c->Nachf;
    } else {
      push(c);
      c = c->Ende->Nachf;
    }
  }
}

// Descending by the first differing symbol in preorder, so variables come last.
static int to_ACArgumentVergleich(const void *a, const void *b) {
  const TermzelleT *p = *static_cast<TermzelleT *const *>(a);
  const TermzelleT *q = *static_cast<TermzelleT *const *>(b);
  for (const TermzelleT *end = p->Ende;; p = p->Nachf, q = q->Nachf) {
    if (p->Symbol != q->Symbol) return p->Symbol > q->Symbol ? -1 : 1;
    if (p == end) return 0;
  }
}

static int to_ACRahmenGleich(const TermzelleT *s, const TermzelleT *t) {
  const SymbolT f = s->Symbol;
  to_ArgumentPushL(nullptr);  // marker slots open the frame
  to_ArgumentPushR(nullptr);
  const unsigned frameL = to_FuellungL, frameR = to_FuellungR;
  to_Flachklopfen(s, f, to_ArgumentPushL);
  to_Flachklopfen(t, f, to_ArgumentPushR);
  const unsigned n = to_FuellungL - frameL;
  int result = n == to_FuellungR - frameR;
  if (result) {
    std::qsort(to_ArgumenteL + frameL + 1, n, sizeof(TermzelleT *), to_ACArgumentVergleich);
    std::qsort(to_ArgumenteR + frameR + 1, n, sizeof(TermzelleT *), to_ACArgumentVergleich);
    for (unsigned i = n; i >= 1 && result; i--)
      result = TO_ACGleich(to_ArgumenteL[frameL + i], to_ArgumenteR[frameR + i]);
  }
  to_FuellungL = frameL - 1;
  to_FuellungR = frameR - 1;
  return result;
}

// Pairs the sorted flattened arguments position by position. Arguments that are equal
// modulo AC but differ syntactically may sort into different places, so this may
// answer 0 for some terms that are equal modulo AC (never 1 for unequal ones); its
// callers only lose a redundancy they could have used.
//
// Outside AC symbols both terms are walked cell by cell, so a deep term costs no
// call depth; only nested AC comparisons recurse.
int TO_ACGleich(const TermzelleT *s, const TermzelleT *t) {
  const TermzelleT *end = s->Ende;
  for (;;) {
    if (s->Symbol != t->Symbol) return 0;
    if (SO_IstACSymbol(s->Symbol)) {
      if (!to_ACRahmenGleich(s, t)) return 0;
      if (s->Ende == end) return 1;
      s = s->Ende->Nachf;
      t = t->Ende->Nachf;
      continue;
    }
    if (s == end) return 1;
    s = s->Nachf;
    t = t->Nachf;
  }
}

// ---------------------------------------------------------------------------------
// Positions: the 0-based preorder number of a cell within a term.

TermzelleT *TO_TermAnStelle(const TermzelleT *t, int position) {
  while (position-- > 0) t = t->Nachf;
  return const_cast<TermzelleT *>(t);
}

// A cell outside the term has no position; carrying on with one would be wrong.
int TO_StelleVonTeilterm(const TermzelleT *c, const TermzelleT *t) {
  int position = 0;
  const TermzelleT *stop = t->Ende->Nachf;
  for (const TermzelleT *d = t; d != stop; d = d->Nachf, position++)
    if (d == c) return position;
  IO_DruckeFlex("\nFEHLER: Stelle nicht im Term!\nStelle %t, Term %t\n", c, t);
  our_assertion_failed("TO_StelleVonTeilterm: cell not in term");
}

TermzelleT *TO_VorgaengerZelle(const TermzelleT *c, const TermzelleT *start) {
  if (c == start) return nullptr;
  while (start->Nachf != c) start = start->Nachf;
  return const_cast<TermzelleT *>(start);
}

// Descends through the last argument of each level, skipping the others whole.
TermzelleT *TO_VorletzteZelle(const TermzelleT *t) {
  const TermzelleT *last = t->Ende;
  for (const TermzelleT *c = t;;) {
    const TermzelleT *before = c;
    const TermzelleT *argument = c->Nachf;
    while (argument->Ende != last) {
      before = argument->Ende;
      argument = argument->Ende->Nachf;
    }
    if (argument == last) return const_cast<TermzelleT *>(before);
    c = argument;
  }
}

TermzelleT *TO_Vaterzelle(const TermzelleT *c, const TermzelleT *t) {
  if (c == t) return nullptr;
  const int arity = SO_Stelligkeit(t->Symbol);
  if (arity == 0) return nullptr;
  to_Push(const_cast<TermzelleT *>(t), arity);
  for (const TermzelleT *d = t->Nachf; to_Fuellung > 0; d = d->Nachf) {
    if (d == c) {
      TermzelleT *father = to_Stapel[to_Fuellung].Zelle;
      to_Fuellung = 0;
      return father;
    }
    const int a = SO_Stelligkeit(d->Symbol);
    if (a > 0)
      to_Push(const_cast<TermzelleT *>(d), a);
    else
      to_BlattFertig();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------
// Restructuring.

void TO_TermeTauschen(TermzelleT **s, TermzelleT **t) {
  TermzelleT *h = *s;
  *s = *t;
  *t = h;
}

static TermzelleT *to_ZelleVor(TermzelleT *first, TermzelleT *last) {
  TermzelleT *c = first;
  while (c->Nachf != last) c = c->Nachf;
  return c;
}

static void to_EndenUmlenken(TermzelleT *first, TermzelleT *stop, TermzelleT *from,
                             TermzelleT *to) {
  for (TermzelleT *c = first; c != stop; c = c->Nachf)
    if (c->Ende == from) c->Ende = to;
}

// Exchanges the disjoint subterms A (after a) and B (after b); A lies before B.
//
// When neither last cell ends anything outside its own subterm, the two chains are
// simply relinked. Otherwise some enclosing cell names A's or B's last cell as its
// end, so the two last cells keep their places in the chain and exchange their
// symbols (both are leaves), and only the cells before them move: B's body goes in
// front of A's old last cell and A's body in front of B's old last cell.
void TO_TeiltermeTauschen(TermzelleT *a, TermzelleT *b) {
  TermzelleT *aFirst = a->Nachf, *aLast = aFirst->Ende;
  TermzelleT *bFirst = b->Nachf, *bLast = bFirst->Ende;
  if (aFirst == aLast && bFirst == bLast) {
    const SymbolT h = aLast->Symbol;
    aLast->Symbol = bLast->Symbol;
    bLast->Symbol = h;
    return;
  }
  const bool adjacent = aLast->Nachf == bFirst;
  if (!adjacent && a->Ende != a && b->Ende != b && aLast != a->Ende && aLast != b->Ende &&
      bLast != a->Ende && bLast != b->Ende) {
    TermzelleT *afterA = aLast->Nachf, *afterB = bLast->Nachf;
    a->Nachf = bFirst;
    b->Nachf = aFirst;
    aLast->Nachf = afterB;
    bLast->Nachf = afterA;
    return;
  }
  TermzelleT *aBody = aFirst != aLast ? aFirst : nullptr;
  TermzelleT *bBody = bFirst != bLast ? bFirst : nullptr;
  TermzelleT *aBodyLast = aBody ? to_ZelleVor(aFirst, aLast) : nullptr;
  TermzelleT *bBodyLast = bBody ? to_ZelleVor(bFirst, bLast) : nullptr;
  if (aBody) to_EndenUmlenken(aBody, aLast, aLast, bLast);
  if (bBody) to_EndenUmlenken(bBody, bLast, bLast, aLast);
  // With B right after A, b is aLast itself; the assignments below stay consistent.
  a->Nachf = bBody ? bBody : aLast;
  if (bBody) bBodyLast->Nachf = aLast;
  b->Nachf = aBody ? aBody : bLast;
  if (aBody) aBodyLast->Nachf = bLast;
  const SymbolT h = aLast->Symbol;
  aLast->Symbol = bLast->Symbol;
  bLast->Symbol = h;
}

void TO_VariablenVerschieben(TermzelleT *chain, int n) {
  for (; chain != nullptr; chain = chain->Nachf)
    if (chain->Symbol < 0) chain->Symbol = static_cast<SymbolT>(chain->Symbol - n);
}

// ---- conversion of parser terms ----
//
// The cells come singly from our_alloc, outside the pools, so the converted
// equations and goals survive the emptying of the pools between strategy runs.
// Variables are numbered -1, -2, ... in order of first occurrence over l and then r:
// the arguments are converted from the first to the last.

static to_VLZelleT *to_Variablenliste = nullptr;

static SymbolT to_VariablenNummer(const SpecTermT *v) {
  SpecTermT *variable = const_cast<SpecTermT *>(v);
  for (to_VLZelleT *c = to_Variablenliste; c != nullptr; c = c->Naechste)
    if (term_equal(c->Variable, variable)) return static_cast<SymbolT>(c->Nummer);
  to_VLZelleT *cell = SV_ElementNehmen<to_VLZelleT>(&to_VLManager);
  cell->Variable = variable;
  cell->Nummer = to_Variablenliste->Nummer - 1;
  cell->Naechste = to_Variablenliste;
  to_Variablenliste = cell;
  return static_cast<SymbolT>(cell->Nummer);
}

// Parser terms are as deep as one line of the specification allows.
static TermzelleT *to_PlattklopfenTerm(const SpecTermT *t, TermzelleT **last) {
  TermzelleT *cell = static_cast<TermzelleT *>(our_alloc(sizeof(TermzelleT)));
  cell->Nachf = nullptr;
  cell->Marke = 0;
  if (t->symbol < 0) {
    cell->Symbol = to_VariablenNummer(t);
    cell->Ende = cell;
    *last = cell;
    return cell;
  }
  cell->Symbol = static_cast<SymbolT>(SN_PosVon[t->symbol - 1]);
  TermzelleT *tail = cell;
  for (int i = 0, arity = sig_arity(t->symbol); i < arity; i++) {
    TermzelleT *argumentLast;
    tail->Nachf = to_PlattklopfenTerm(t->arg[i], &argumentLast);
    tail = argumentLast;
  }
  cell->Ende = tail;
  *last = tail;
  return cell;
}

void TO_PlattklopfenLRMitMalloc(const SpecTermT *l, const SpecTermT *r, TermzelleT **lOut,
                                TermzelleT **rOut) {
  to_VLZelleT *sentinel = SV_ElementNehmen<to_VLZelleT>(&to_VLManager);
  sentinel->Variable = newvarcell(0);  // equals no variable of the input
  sentinel->Nummer = 0;
  sentinel->Naechste = nullptr;
  to_Variablenliste = sentinel;
  TermzelleT *last;
  *lOut = to_PlattklopfenTerm(l, &last);
  *rOut = to_PlattklopfenTerm(r, &last);
  const int lowest = to_Variablenliste->Nummer;
  SO_VariablenfeldAnpassen(lowest);
  TO_VariablenfeldAnpassen(lowest);
  while (to_Variablenliste != nullptr) {
    to_VLZelleT *next = to_Variablenliste->Naechste;
    SV_ElementZurueckgeben(&to_VLManager, to_Variablenliste);
    to_Variablenliste = next;
  }
}

void TO_TermLoeschenM(TermzelleT *t) {
  while (t != nullptr) {
    TermzelleT *next = t->Nachf;
    our_dealloc(t);
    t = next;
  }
}

// ---------------------------------------------------------------------------------
// Facilities for checking and comparing.

static int to_Fehler(const char *text) {
  IO_DruckeFlex("%s\n", text);
  return 0;
}

int TO_TermKonsistent(const TermzelleT *t) {
  const int lowest = 2 * BO_Variablenbankgrenze;
  to_Fuellung = 0;
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c == nullptr) {
      to_Fuellung = 0;
      return to_Fehler("\nFehler: Term endet vorzeitig.");
    }
    if (c->Symbol < lowest || c->Symbol > SO_GroesstesFktSymb) {
      to_Fuellung = 0;
      IO_DruckeFlex("\nFehler: Unzulaessiges Symbol: %d.\n", c->Symbol);
      return to_Fehler(c == t ? "\nFehler: Term hat unzulaessiges Topsymbol."
                              : "\nFehler: Term hat im Inneren unzulaessiges Symbol.");
    }
    const int arity = SO_Stelligkeit(c->Symbol);
    if (arity > 0) {
      to_Push(const_cast<TermzelleT *>(c), arity);
      continue;
    }
    bool ok = c->Ende == c;
    while (to_Fuellung > 0 && --to_Stapel[to_Fuellung].Offen == 0)
      if (to_Stapel[to_Fuellung--].Zelle->Ende != c) ok = false;
    if (!ok) {
      to_Fuellung = 0;
      return to_Fehler("\nFehler: Ende-Zeiger weist nicht auf tatsaechliches (Teilterm-)Ende.");
    }
    if (to_Fuellung == 0) {
      if (c->Nachf != nullptr) return to_Fehler("\nFehler: Beschnittener Term hat am Ende Nachfolger.");
      return 1;
    }
  }
}

// Homeomorphic embedding of s in t.
int TO_TermEingebettet(const TermzelleT *s, const TermzelleT *t) {
  if (s->Symbol < 0) return TO_SymbolEnthalten(s->Symbol, t);
  if (s->Symbol == t->Symbol) {
    int all = 1;
    const TermzelleT *u = t->Nachf;
    for (const TermzelleT *v = s->Nachf; v != s->Ende->Nachf && all; v = v->Ende->Nachf) {
      all = TO_TermEingebettet(v, u);
      u = u->Ende->Nachf;
    }
    if (all) return 1;
  }
  if (t->Ende == t) return 0;
  for (const TermzelleT *u = t->Nachf; u != t->Ende->Nachf; u = u->Ende->Nachf)
    if (TO_TermEingebettet(s, u)) return 1;
  return 0;
}

int TO_VariablenEnthalten(const TermzelleT *s, const TermzelleT *t) {
  for (const TermzelleT *c = t, *stop = t->Ende->Nachf; c != stop; c = c->Nachf)
    if (c->Symbol < 0 && !TO_SymbolEnthalten(c->Symbol, s)) return 0;
  return 1;
}

int TO_FunktionsvariableEnthalten(const TermzelleT *chain) {
  for (; chain != nullptr; chain = chain->Nachf)
    if (chain->Symbol > SO_GroesstesFktSymb && chain->Symbol <= SO_LetzteFVar) return 1;
  return 0;
}

int TO_LexVergleich(const TermzelleT *s, const TermzelleT *t) {
  for (; s != nullptr; s = s->Nachf, t = t->Nachf) {
    if (t == nullptr) return 0;  // t ended first: s is the longer chain
    if (s->Symbol > t->Symbol) return 0;
    if (s->Symbol < t->Symbol) return 1;
  }
  return 2;
}

int TO_LexGroesser(const TermzelleT *s, const TermzelleT *t) { return TO_LexVergleich(s, t) == 0; }

int TO_LexPaarVergleich(const TermzelleT *s1, const TermzelleT *s2, const TermzelleT *t1,
                        const TermzelleT *t2) {
  const int first = TO_LexVergleich(s1, t1);
  return first != 2 ? first : TO_LexVergleich(s2, t2);
}

int TO_LexPaarGroesser(const TermzelleT *s1, const TermzelleT *s2, const TermzelleT *t1,
                       const TermzelleT *t2) {
  return TO_LexPaarVergleich(s1, s2, t1, t2) == 0;
}

// ---------------------------------------------------------------------------------
// Recognisers of algebraic laws.

static bool to_IstZweistelligeFunktion(SymbolT f) {
  return f >= 0 && f <= SO_LetzteFVar && SO_SymbolInfo[f].Stelligkeit == 2;
}

int TO_IstAssoziativitaet(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol;
  if (!to_IstZweistelligeFunktion(f)) return 0;
  return (TO_TermEntspricht(l, 5, f, f, -1, -2, -3) && TO_TermEntspricht(r, 5, f, -1, f, -2, -3)) ||
         (TO_TermEntspricht(l, 5, f, -1, f, -2, -3) && TO_TermEntspricht(r, 5, f, f, -1, -2, -3));
}

int TO_IstKommutativitaet(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol;
  if (!to_IstZweistelligeFunktion(f)) return 0;
  return TO_TermEntspricht(l, 3, f, -1, -2) && TO_TermEntspricht(r, 3, f, -2, -1);
}

int TO_IstKommutativitaet_(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol;
  if (!to_IstZweistelligeFunktion(f)) return 0;
  return TO_TermEntspricht(l, 5, f, -1, f, -2, -3) && TO_TermEntspricht(r, 5, f, -2, f, -1, -3);
}

int TO_IstACPermutation(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol;
  if (!to_IstZweistelligeFunktion(f)) return 0;
  if (!TO_TermEntspricht(l, 5, f, -1, f, -2, -3)) return 0;
  return TO_TermEntspricht(r, 5, f, -3, f, -1, -2) || TO_TermEntspricht(r, 5, f, -2, f, -1, -3) ||
         TO_TermEntspricht(r, 5, f, -3, f, -2, -1) || TO_TermEntspricht(r, 5, f, -2, f, -3, -1);
}

int TO_IstIdempotenz(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol;
  if (!to_IstZweistelligeFunktion(f)) return 0;
  return TO_TermEntspricht(l, 3, f, -1, -1) && TO_TermEntspricht(r, 1, -1);
}

int TO_IstIdempotenz_(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol;
  if (!to_IstZweistelligeFunktion(f)) return 0;
  return TO_TermEntspricht(l, 5, f, -1, f, -1, -2) && TO_TermEntspricht(r, 3, f, -1, -2);
}

int TO_IstDistributivitaet(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = l->Symbol, g = r->Symbol;
  if (!to_IstZweistelligeFunktion(f) || !to_IstZweistelligeFunktion(g)) return 0;
  return (TO_TermEntspricht(l, 5, f, -1, g, -2, -3) &&
          TO_TermEntspricht(r, 7, g, f, -1, -2, f, -1, -3)) ||
         (TO_TermEntspricht(l, 5, f, g, -1, -2, -3) &&
          TO_TermEntspricht(r, 7, g, f, -1, -3, f, -2, -3));
}

int TO_IstDistributivitaetUmgekehrt(const TermzelleT *l, const TermzelleT *r) {
  const SymbolT f = r->Symbol, g = l->Symbol;
  if (!to_IstZweistelligeFunktion(f) || !to_IstZweistelligeFunktion(g)) return 0;
  return (TO_TermEntspricht(l, 7, g, f, -1, -2, f, -1, -3) &&
          TO_TermEntspricht(r, 5, f, -1, g, -2, -3)) ||
         (TO_TermEntspricht(l, 7, g, f, -1, -2, f, -3, -2) &&
          TO_TermEntspricht(r, 5, f, g, -1, -3, -2));
}
