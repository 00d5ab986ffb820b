// Normalisation of the specification.
//
// Two specifications that differ only in the order or the names of their symbols, the
// order of their equations, the orientation of their equations or the names of their
// variables must make the prover behave the same. So every function symbol gets a
// position in a canonical order computed from how it is used, not from how it is
// called or where it is declared: twelve measures per symbol, all sums over
// occurrences in unsigned 64-bit arithmetic with wrap-around, compared
// lexicographically. Under "-symbnorm" each equation and conclusion is then oriented
// by these measures, its variables are renumbered -1, -2, ... in order of first
// occurrence, and the equations and the conclusions are sorted by a term order
// built on the canonical positions. A conclusion keeps its place in the file with it:
// the goal reports and the proof records name it by that place.
//
// Position code of an occurrence reached from its side's root through the 1-based
// argument indices i1 ... id: 2^i1 * 3^i2 * 5^i3 * ..., the l-th prime raised to the
// index taken at depth l; the root has code 1, depth 15 and deeper count nothing.
#include "KORBASE/SpezNormierung.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "RUN/SpecZugriff.h"

int32_t *SN_PosVon = nullptr;
int32_t *SN_Reihenfolge = nullptr;
int32_t SN_AnzahlGleichungen = 0;
int32_t SN_AnzahlZiele = 0;
SpecTermT **SN_LinkeSeiten = nullptr;
SpecTermT **SN_RechteSeiten = nullptr;
SN_ZielT *SN_Ziele = nullptr;
int32_t PM_Existenzziele = 0;

// One entry per parser symbol f, at index f-1.
static uint64_t *sn_Stelligkeit;
static uint64_t *sn_GlVorkommen, *sn_ZielVorkommen;
static uint64_t *sn_GlPositionen, *sn_ZielPositionen;
static uint64_t *sn_GlSeiten, *sn_GlEigene, *sn_GlAndere;
static uint64_t *sn_ZielSeiten, *sn_ZielEigene, *sn_ZielAndere;
static uint64_t *sn_Kontext;
static uint64_t *sn_LinksVorkommen, *sn_RechtsVorkommen;  // scratch, one pair
static int64_t sn_AnzahlSymbole;
static int64_t sn_GroessteVariable;  // largest |v| of any side of any pair

static constexpr int SN_TIEFE = 15;  // occurrences this deep carry no position code
static const uint64_t sn_Primzahlen[SN_TIEFE] = {2,  3,  5,  7,  11, 13, 17, 19,
                                                 23, 29, 31, 37, 41, 43, 47};

static uint64_t *sn_Feld() {
  uint64_t *a = static_cast<uint64_t *>(our_alloc(sn_AnzahlSymbole * sizeof(uint64_t)));
  for (int64_t i = 0; i < sn_AnzahlSymbole; i++) a[i] = 0;
  return a;
}

// ------------------------------------------------------------------ measures

uint64_t SN_Termgewicht(const SpecTermT *t, uint64_t start) {
  if (t->symbol <= 0) return start + 1;
  const int64_t f = t->symbol - 1;
  uint64_t r =
      start + (sn_ZielVorkommen[f] + sn_GlVorkommen[f] + sn_GlPositionen[f] + sn_ZielPositionen[f]);
  for (int i = t->arity - 1; i >= 0; i--) r = r + SN_Termgewicht(t->arg[i], r);
  return r;
}

uint64_t SN_SeiteTermgewicht(const SpecTermT *side) { return SN_Termgewicht(side, 0); }

uint64_t SN_Kontextgewicht(const SpecTermT *t, uint64_t start) {
  if (t->symbol <= 0) return start + 1;
  const int64_t f = t->symbol - 1;
  uint64_t r = start + (sn_GlSeiten[f] + sn_ZielSeiten[f]);
  for (int i = t->arity - 1; i >= 0; i--) r = r + SN_Kontextgewicht(t->arg[i], r);
  return r;
}

// The power is computed in floating point as it always was. A power of 2^64 or more
// has no unsigned 64-bit value; it is reduced modulo 2^64 (exactly, on the double),
// as the products of the factors wrap around, instead of an undefined conversion.
uint64_t SN_Positionscode(int depth, int index) {
  const double power = std::pow(static_cast<double>(sn_Primzahlen[depth - 1]), index);
  constexpr double zweiHoch64 = 18446744073709551616.0;
  return static_cast<uint64_t>(power < zweiHoch64 ? power : std::fmod(power, zweiHoch64));
}

static void sn_Positionscode(const SpecTermT *t, int depth, uint64_t code, uint64_t *codes) {
  if (t->symbol <= 0) return;
  codes[t->symbol - 1] += code;
  if (depth + 1 >= SN_TIEFE) return;
  for (int i = t->arity - 1; i >= 0; i--)
    sn_Positionscode(t->arg[i], depth + 1, code * SN_Positionscode(depth + 1, i + 1), codes);
}

void SN_SeitePositionscode(const SpecTermT *side, uint64_t *codes) {
  sn_Positionscode(side, 0, 1, codes);
}

// Counts the function-symbol occurrences and records the largest variable index.
static void SN_Vorkommen(const SpecTermT *t, uint64_t *occurrences) {
  if (t->symbol <= 0) {
    if (-t->symbol > sn_GroessteVariable) sn_GroessteVariable = -t->symbol;
    return;
  }
  occurrences[t->symbol - 1]++;
  for (int i = t->arity - 1; i >= 0; i--) SN_Vorkommen(t->arg[i], occurrences);
}

static void sn_SeitenGewichte(SpecTermT *l, SpecTermT *r, uint64_t *seiten, uint64_t *eigene,
                              uint64_t *andere) {
  const uint64_t x = SN_SeiteTermgewicht(l), y = SN_SeiteTermgewicht(r);
  for (int64_t f = 0; f < sn_AnzahlSymbole; f++) sn_LinksVorkommen[f] = sn_RechtsVorkommen[f] = 0;
  SN_Vorkommen(l, sn_LinksVorkommen);
  SN_Vorkommen(r, sn_RechtsVorkommen);
  for (int64_t f = 0; f < sn_AnzahlSymbole; f++) {
    const bool inL = sn_LinksVorkommen[f] != 0, inR = sn_RechtsVorkommen[f] != 0;
    if (inR) {
      seiten[f] += x + y;
      eigene[f] += y;
    }
    if (inL) {
      seiten[f] += x + y;
      eigene[f] += x;
    }
    if (inR && !inL) andere[f] += x;
    if (inL && !inR) andere[f] += y;
  }
}

static void SN_SeiteKontextEintragen(const SpecTermT *t) {
  if (t->symbol <= 0 || t->arity == 0) return;
  const uint64_t weight = SN_Kontextgewicht(t, 0);
  for (int i = t->arity - 1; i >= 0; i--) {
    const SpecTermT *u = t->arg[i];
    if (u->symbol > 0) sn_Kontext[u->symbol - 1] += weight;
    SN_SeiteKontextEintragen(u);
  }
}

// ------------------------------------------------------------------ comparisons

int SN_SymbolVergleich(int64_t a, int64_t b) {
  a--;
  b--;
  if (sn_GlVorkommen[a] != sn_GlVorkommen[b]) return sn_GlVorkommen[a] > sn_GlVorkommen[b];
  const uint64_t *const smallerFirst[] = {
      sn_Stelligkeit, sn_GlPositionen, sn_ZielPositionen, sn_GlEigene,   sn_GlAndere,
      sn_GlSeiten,    sn_ZielEigene,   sn_ZielAndere,     sn_ZielSeiten, sn_Kontext};
  for (const uint64_t *m : smallerFirst)
    if (m[a] != m[b]) return m[a] < m[b];
  return 2;
}

int SN_SeitenVergleich(const SpecTermT *s, const SpecTermT *t) {
  if (s->symbol <= 0) return t->symbol <= 0 ? 2 : 1;
  if (t->symbol <= 0) return 0;
  const int roots = SN_SymbolVergleich(s->symbol, t->symbol);
  if (roots != 2) return roots;
  for (int i = 0; i < s->arity && i < t->arity; i++) {
    const int r = SN_SeitenVergleich(s->arg[i], t->arg[i]);
    if (r != 2) return r;
  }
  return 2;
}

int SN_TermVergleich(const SpecTermT *s, const SpecTermT *t) {
  if (s->symbol <= 0 && t->symbol <= 0)
    return s->symbol == t->symbol ? 2 : s->symbol < t->symbol ? 1 : 0;
  if (s->symbol <= 0) return 1;
  if (t->symbol <= 0) return 0;
  const int32_t ps = SN_PosVon[s->symbol - 1], pt = SN_PosVon[t->symbol - 1];
  if (ps != pt) return ps < pt ? 1 : 0;
  for (int i = 0; i < s->arity; i++) {
    const int r = SN_TermVergleich(s->arg[i], t->arg[i]);
    if (r != 2) return r;
  }
  return 2;
}

int SN_EnthaeltVariable(const SpecTermT *t) {
  if (t->symbol <= 0) return 1;
  for (int i = 0; i < t->arity; i++)
    if (SN_EnthaeltVariable(t->arg[i])) return 1;
  return 0;
}

// ------------------------------------------------------------------ renumbering

// The old numbers a pair used, so that only their entries are cleared again: clearing
// the whole table for every pair is quadratic in a big specification.
static int64_t *sn_Benutzt;
static int64_t sn_BenutztAnzahl;

static void sn_Umbenennen(SpecTermT *t, int64_t *table, int64_t *next) {
  if (t->symbol <= 0) {
    int64_t &entry = table[-t->symbol];
    if (entry == 0) {
      entry = --*next;
      sn_Benutzt[sn_BenutztAnzahl++] = -t->symbol;
    }
    t->symbol = entry;
    return;
  }
  for (int i = 0; i < t->arity; i++) sn_Umbenennen(t->arg[i], table, next);
}

// table has an entry per variable index up to sn_GroessteVariable, all 0 (not yet
// numbered) before and after the call.
static void SN_VariablenNormieren(SpecTermT *l, SpecTermT *r, int64_t *table) {
  int64_t next = 0;
  sn_BenutztAnzahl = 0;
  sn_Umbenennen(l, table, &next);
  sn_Umbenennen(r, table, &next);
  for (int64_t k = 0; k < sn_BenutztAnzahl; k++) table[sn_Benutzt[k]] = 0;
}

// Whether the pair (l1, r1) must come after (l2, r2).
static bool sn_PaarGroesser(const SN_ZielT &p, const SN_ZielT &q) {
  const int left = SN_TermVergleich(p.links, q.links);
  return left == 0 || (left == 2 && SN_TermVergleich(p.rechts, q.rechts) == 0);
}

// A bottom-up merge sort, taking from the right run only what is strictly smaller:
// for an order that is a lexicographic comparison this yields exactly the order of a
// stable exchange sort, in n log n comparisons instead of n^2/2 (a specification of
// 100,000 equations took minutes). The buffer has room for n elements.
template <typename T, typename Groesser>
static void sn_StabilSortieren(T *a, T *puffer, int64_t n, Groesser groesser) {
  T *von = a, *nach = puffer;
  for (int64_t breite = 1; breite < n; breite *= 2) {
    for (int64_t anfang = 0; anfang < n; anfang += 2 * breite) {
      SI_Pruefpunkt();
      const int64_t mitte = std::min(anfang + breite, n), ende = std::min(anfang + 2 * breite, n);
      int64_t i = anfang, j = mitte, k = anfang;
      while (i < mitte && j < ende) nach[k++] = groesser(von[i], von[j]) ? von[j++] : von[i++];
      while (i < mitte) nach[k++] = von[i++];
      while (j < ende) nach[k++] = von[j++];
    }
    std::swap(von, nach);
  }
  if (von != a)
    for (int64_t k = 0; k < n; k++) a[k] = von[k];
}

void SN_PaareSortieren(SN_ZielT *paare, int32_t n) {
  if (n < 2) return;
  SN_ZielT *puffer = static_cast<SN_ZielT *>(our_alloc(n * sizeof(SN_ZielT)));
  sn_StabilSortieren(paare, puffer, n, sn_PaarGroesser);
  our_dealloc(puffer);
}

// ------------------------------------------------------------------ entry

// In mode DATABASE a separator cell with null sides stands between two blocks; it
// takes part in nothing here.
static bool sn_Trenner(SpecListT *e) { return eq_first_lhs(e) == nullptr; }

void SN_SpezifikationNormieren(int symbnorm) {
  // 1. the measures
  sn_AnzahlSymbole = 0;
  for (int64_t f = get_sig(); f != 0; f = sig_rest(f)) sn_AnzahlSymbole++;
  uint64_t **const felder[] = {
      &sn_Stelligkeit, &sn_GlVorkommen, &sn_ZielVorkommen,  &sn_GlPositionen,   &sn_ZielPositionen,
      &sn_GlSeiten,    &sn_GlEigene,    &sn_GlAndere,       &sn_ZielSeiten,     &sn_ZielEigene,
      &sn_ZielAndere,  &sn_Kontext,     &sn_LinksVorkommen, &sn_RechtsVorkommen};
  for (uint64_t **feld : felder) *feld = sn_Feld();
  for (int64_t f = get_sig(); f != 0; f = sig_rest(f))
    sn_Stelligkeit[sig_first(f) - 1] = static_cast<uint64_t>(sig_arity(sig_first(f)));
  SN_AnzahlGleichungen = SN_AnzahlZiele = 0;
  sn_GroessteVariable = 0;

  // 2., 3. occurrences and position codes; the largest variable index covers the
  // conclusions too, whose numbers lie below those of the equations
  for (SpecListT *e = get_conclusions(); e != nullptr; e = eq_rest(e)) {
    if (sn_Trenner(e)) continue;
    SN_AnzahlZiele++;
    SN_Vorkommen(eq_first_lhs(e), sn_ZielVorkommen);
    SN_Vorkommen(eq_first_rhs(e), sn_ZielVorkommen);
    SN_SeitePositionscode(eq_first_lhs(e), sn_ZielPositionen);
    SN_SeitePositionscode(eq_first_rhs(e), sn_ZielPositionen);
  }
  // A big specification takes a while: every loop over the equations polls for a
  // timeout or SIGTERM.
  for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e)) {
    SI_Pruefpunkt();
    if (sn_Trenner(e)) continue;
    SN_AnzahlGleichungen++;
    SN_Vorkommen(eq_first_lhs(e), sn_GlVorkommen);
    SN_Vorkommen(eq_first_rhs(e), sn_GlVorkommen);
    SN_SeitePositionscode(eq_first_lhs(e), sn_GlPositionen);
    SN_SeitePositionscode(eq_first_rhs(e), sn_GlPositionen);
  }

  // 4. side weights
  for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e)) {
    SI_Pruefpunkt();
    if (!sn_Trenner(e))
      sn_SeitenGewichte(eq_first_lhs(e), eq_first_rhs(e), sn_GlSeiten, sn_GlEigene, sn_GlAndere);
  }
  for (SpecListT *e = get_conclusions(); e != nullptr; e = eq_rest(e))
    if (!sn_Trenner(e))
      sn_SeitenGewichte(eq_first_lhs(e), eq_first_rhs(e), sn_ZielSeiten, sn_ZielEigene,
                        sn_ZielAndere);

  // 5. contexts
  for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e)) {
    SI_Pruefpunkt();
    if (!sn_Trenner(e)) {
      SN_SeiteKontextEintragen(eq_first_lhs(e));
      SN_SeiteKontextEintragen(eq_first_rhs(e));
    }
  }
  for (SpecListT *e = get_conclusions(); e != nullptr; e = eq_rest(e))
    if (!sn_Trenner(e)) {
      SN_SeiteKontextEintragen(eq_first_lhs(e));
      SN_SeiteKontextEintragen(eq_first_rhs(e));
    }

  // 6. the results
  const int64_t n = sn_AnzahlSymbole;
  SN_PosVon = static_cast<int32_t *>(our_alloc(n * sizeof(int32_t)));
  SN_Reihenfolge = static_cast<int32_t *>(our_alloc(n * sizeof(int32_t)));
  SN_LinkeSeiten = static_cast<SpecTermT **>(our_alloc(SN_AnzahlGleichungen * sizeof(SpecTermT *)));
  SN_RechteSeiten =
      static_cast<SpecTermT **>(our_alloc(SN_AnzahlGleichungen * sizeof(SpecTermT *)));
  SN_Ziele = static_cast<SN_ZielT *>(our_alloc(SN_AnzahlZiele * sizeof(SN_ZielT)));
  for (int64_t k = 0; k < n; k++) SN_Reihenfolge[k] = static_cast<int32_t>(k + 1);

  if (!symbnorm) {
    // 7. declaration order, file order, orientation as written
    for (int64_t k = 0; k < n; k++) SN_PosVon[k] = static_cast<int32_t>(k);
    int32_t i = 0;
    for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e))
      if (!sn_Trenner(e)) {
        SN_LinkeSeiten[i] = eq_first_lhs(e);
        SN_RechteSeiten[i++] = eq_first_rhs(e);
      }
    i = 0;
    for (SpecListT *e = get_conclusions(); e != nullptr; e = eq_rest(e))
      if (!sn_Trenner(e)) {
        SN_Ziele[i] = SN_ZielT{eq_first_lhs(e), eq_first_rhs(e), i + 1};
        i++;
      }
  } else {
    // 8. the canonical order, stable: equal symbols keep their declaration order
    int32_t *puffer = static_cast<int32_t *>(our_alloc(n * sizeof(int32_t)));
    sn_StabilSortieren(SN_Reihenfolge, puffer, n, [](int32_t a, int32_t b) {
      return SN_SymbolVergleich(a, b) == 0;
    });
    our_dealloc(puffer);
    for (int64_t k = 0; k < n; k++) SN_PosVon[SN_Reihenfolge[k] - 1] = static_cast<int32_t>(k);

    // 9., 10. orientation and renumbering
    int64_t *table = static_cast<int64_t *>(our_alloc((sn_GroessteVariable + 1) * sizeof(int64_t)));
    sn_Benutzt = static_cast<int64_t *>(our_alloc((sn_GroessteVariable + 1) * sizeof(int64_t)));
    for (int64_t v = 0; v <= sn_GroessteVariable; v++) table[v] = 0;
    int32_t i = 0;
    for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e)) {
      SI_Pruefpunkt();
      if (sn_Trenner(e)) continue;
      SpecTermT *l = eq_first_lhs(e), *r = eq_first_rhs(e);
      if (SN_SeitenVergleich(l, r) == 0) std::swap(l, r);
      SN_VariablenNormieren(l, r, table);
      SN_LinkeSeiten[i] = l;
      SN_RechteSeiten[i++] = r;
    }
    i = 0;
    for (SpecListT *e = get_conclusions(); e != nullptr; e = eq_rest(e)) {
      if (sn_Trenner(e)) continue;
      SpecTermT *l = eq_first_lhs(e), *r = eq_first_rhs(e);
      if (SN_SeitenVergleich(l, r) == 0) std::swap(l, r);
      SN_VariablenNormieren(l, r, table);
      SN_Ziele[i] = SN_ZielT{l, r, i + 1};
      i++;
    }
    our_dealloc(sn_Benutzt);
    our_dealloc(table);

    // 11. sort the equations, then the conclusions, stably: equal pairs keep their
    // file order
    SN_ZielT *paare = static_cast<SN_ZielT *>(our_alloc(SN_AnzahlGleichungen * sizeof(SN_ZielT)));
    for (int32_t k = 0; k < SN_AnzahlGleichungen; k++)
      paare[k] = SN_ZielT{SN_LinkeSeiten[k], SN_RechteSeiten[k], 0};
    SN_PaareSortieren(paare, SN_AnzahlGleichungen);
    for (int32_t k = 0; k < SN_AnzahlGleichungen; k++) {
      SN_LinkeSeiten[k] = paare[k].links;
      SN_RechteSeiten[k] = paare[k].rechts;
    }
    our_dealloc(paare);
    SN_PaareSortieren(SN_Ziele, SN_AnzahlZiele);
  }

  // 12. existential goals, read from the parser's own list
  PM_Existenzziele = 0;
  for (SpecListT *e = get_conclusions(); e != nullptr; e = eq_rest(e))
    if (!sn_Trenner(e) &&
        (SN_EnthaeltVariable(eq_first_lhs(e)) || SN_EnthaeltVariable(eq_first_rhs(e))))
      PM_Existenzziele = 1;
}

void SN_Zuruecksetzen() {
  uint64_t **const felder[] = {
      &sn_Stelligkeit, &sn_GlVorkommen, &sn_ZielVorkommen,  &sn_GlPositionen,   &sn_ZielPositionen,
      &sn_GlSeiten,    &sn_GlEigene,    &sn_GlAndere,       &sn_ZielSeiten,     &sn_ZielEigene,
      &sn_ZielAndere,  &sn_Kontext,     &sn_LinksVorkommen, &sn_RechtsVorkommen};
  for (uint64_t **feld : felder) {
    our_dealloc(*feld);
    *feld = nullptr;
  }
  our_dealloc(SN_PosVon);
  our_dealloc(SN_Reihenfolge);
  our_dealloc(SN_LinkeSeiten);
  our_dealloc(SN_RechteSeiten);
  our_dealloc(SN_Ziele);
  SN_PosVon = SN_Reihenfolge = nullptr;
  SN_LinkeSeiten = SN_RechteSeiten = nullptr;
  SN_Ziele = nullptr;
  SN_AnzahlGleichungen = SN_AnzahlZiele = 0;
  PM_Existenzziele = 0;
  sn_Benutzt = nullptr;  // freed by the normalisation that made it
  sn_BenutztAnzahl = 0;
  sn_AnzahlSymbole = sn_GroessteVariable = 0;
}
