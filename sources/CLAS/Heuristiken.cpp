// Classification heuristics.
//
// With (s, t) the sides of a pair, b = phi(s), c = phi(t) and g the weight of the
// greater side (b + c when neither is greater), a heuristic's weight is a fixed
// expression in b, c and g (addweight b + c, gtweight g, mixweight (b+c) + g(b+c+1),
// ...). The goal-directed heuristics instead look for the pair's sides inside the
// open goals (CPinGoal) or for the goals inside the pair (GoalinCP): a match of both
// sides under one substitution weighs least, a match of one side next, no match most.
#include "CLAS/Heuristiken.h"

#include <cinttypes>
#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/CPAnalyse.h"
#include "CLAS/SymbolGewichte.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Unifikation1.h"
#include "KORTREE/DSBaumOperationen.h"
#include "ORD/Ordnungen.h"

const HeuristikT CH_Heuristiken[] = {
    {"addweight", 0, CH_AddWeight},     {"cpingoal", 1, CPinGoal},
    {"glam", 2, nullptr},               {"goalincp", 3, GoalinCP},
    {"gtweight", 4, CH_GtWeight},       {"Mixweight", 5, CH_MixWeight2},
    {"mixweight2", 5, CH_MixWeight2},   {"mixweight", 6, CH_MixWeight},
    {"maxweight", 7, CH_MaxWeight},     {"ordweight", 8, CH_OrdWeight},
    {"polyweight2", 10, CH_PolyWeight2}, {"polyweight", 9, CH_PolyWeight},
    {"unif", 11, CH_Unifikationsmass},  {"cppatch", 12, CPA_CPPatch},
    {"cgpatch", 13, CPA_CGPatch},       {"fifo", 14, CH_Fifo},
    {"Addweight", 15, CH_Golem},        {"golem", 15, CH_Golem},
    {"", CH_ENDE, nullptr},
};

int ch_Tid2LhsRhs(const TId *pair, UTermT *s, UTermT *t) {
  // Only a tested unwrap: the critical-goal generation-order tap also offers pairs of
  // two ordinary facts marked as critical goals, whose sides hold no eq term. Such a
  // pair is weighed as the critical pair it is, which is also how the critical-pair
  // barrel weighed it on insertion.
  if (!pair->isCP && Z_GemantelteUngleichungEntmanteln(s, t, pair->lhs, pair->rhs)) return 0;
  *s = pair->lhs;
  *t = pair->rhs;
  return 1;
}

// b, c and g of a pair.
struct ch_Masse {
  int64_t b, c, g;
  int isCP;
  UTermT s, t;
};

static ch_Masse ch_Messen(const TId *pair) {
  ch_Masse m;
  m.isCP = ch_Tid2LhsRhs(pair, &m.s, &m.t);
  m.b = CF_Phi(m.s, m.isCP);
  m.c = CF_Phi(m.t, m.isCP);
  switch (ORD_VergleicheTerme(m.s, m.t)) {
    case Groesser: m.g = m.b; break;
    case Kleiner: m.g = m.c; break;
    default: m.g = m.b + m.c; break;
  }
  return m;
}

int64_t CH_AddWeight(TId *pair) {
  UTermT s, t;
  const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
  return CF_Phi(s, isCP) + CF_Phi(t, isCP);
}

int64_t CH_OrdWeight(TId *pair) {
  UTermT s, t;
  ch_Tid2LhsRhs(pair, &s, &t);
  return CF_Phi_KBO(s) + CF_Phi_KBO(t);
}

int64_t CH_GtWeight(TId *pair) { return ch_Messen(pair).g; }

int64_t CH_MixWeight(TId *pair) {
  const ch_Masse m = ch_Messen(pair);
  return CF_MalPlus(m.g, m.b + m.c + 1, m.b + m.c);
}

int64_t CH_MixWeight2(TId *pair) {
  const ch_Masse m = ch_Messen(pair);
  return CF_MalPlus(10, m.g, m.b + m.c);
}

int64_t CH_MaxWeight(TId *pair) {
  UTermT s, t;
  const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
  const int64_t b = CF_Phi(s, isCP), c = CF_Phi(t, isCP);
  return b > c ? b : c;
}

int64_t CH_Unifikationsmass(TId *pair) {
  UTermT s, t;
  const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
  return CF_MalPlus(static_cast<int64_t>(U1_Unifikationsmass(s, t)), CF_Phi(s, isCP) + CF_Phi(t, isCP));
}

// One counter for the whole process: across strategy runs the axioms keep their order.
static uint64_t fifo_zaehler = 0;

int64_t CH_Fifo(TId *) { return static_cast<int64_t>(fifo_zaehler++); }

int64_t CH_Golem(TId *pair) {
  UTermT s, t;
  const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
  return CF_GolemGewicht(s, isCP) + CF_GolemGewicht(t, isCP);
}

int64_t CH_PolyWeight(TId *pair) {
  const ch_Masse m = ch_Messen(pair);
  return CF_PolyZuGross(m.s, m.t) ? CF_MalPlus(m.g, 10) : m.g;
}

int64_t CH_PolyWeight2(TId *pair) {
  const ch_Masse m = ch_Messen(pair);
  if (CF_PolyZuGross2(m.s, m.t)) return CF_MalPlus(m.g, 5);
  if (CF_PolyZuGross(m.s, m.t)) return CF_MalPlus(m.g, 3);
  return CF_MalPlus(m.g, 2);
}

// ---- instance tests of the goal-directed heuristics ----
//
// The patterns here are a pair's sides, one of them continuing the other's bindings,
// and subterms of them: their variables are not numbered in order of first occurrence,
// which the matching of the index trees requires. So these tests keep bindings of their
// own, by variable number. A binding is in force when its stamp is the stamp of the
// current instance test or of the sigma test running on top of it.

static const TermzelleT **ch_Bindung = nullptr;
static uint64_t *ch_Stempel = nullptr;
static int ch_Kapazitaet = 0;  // variables 1 .. ch_Kapazitaet - 1
static uint64_t ch_NaechsterStempel = 1;
static uint64_t ch_Basis = 0;

static void ch_BindungenErweitern(int j) {
  const int old = ch_Kapazitaet;
  ch_Kapazitaet = (j / 64 + 1) * 64;
  ch_Bindung = static_cast<const TermzelleT **>(
      our_realloc(ch_Bindung, ch_Kapazitaet * sizeof(TermzelleT *), "Zielheuristik Bindungen"));
  ch_Stempel = static_cast<uint64_t *>(
      our_realloc(ch_Stempel, ch_Kapazitaet * sizeof(uint64_t), "Zielheuristik Bindungen"));
  for (int k = old; k < ch_Kapazitaet; k++) ch_Stempel[k] = 0;
}

static int ch_Matchen(const TermzelleT *p, const TermzelleT *t, uint64_t stamp) {
  const TermzelleT *c = t;
  for (const TermzelleT *q = p;; q = q->Nachf) {
    if (q->Symbol >= 0) {
      if (c->Symbol != q->Symbol) return 0;
      c = c->Nachf;
    } else {
      const int j = -q->Symbol;
      if (j >= ch_Kapazitaet) ch_BindungenErweitern(j);
      if (ch_Stempel[j] == ch_Basis || ch_Stempel[j] == stamp) {
        if (!TO_TermeGleich(ch_Bindung[j], c)) return 0;
      } else {
        ch_Bindung[j] = c;
        ch_Stempel[j] = stamp;
      }
      c = c->Ende->Nachf;
    }
    if (q == p->Ende) return 1;
  }
}

// t is an instance of p; the bindings stay in force for ch_SigmaInstanz.
static int ch_Instanz(const TermzelleT *p, const TermzelleT *t) {
  ch_Basis = ch_NaechsterStempel++;
  return ch_Matchen(p, t, ch_Basis);
}

// t is an instance of p under the bindings of the last ch_Instanz; the bindings this
// test adds are dropped with its stamp.
static int ch_SigmaInstanz(const TermzelleT *p, const TermzelleT *t) {
  return ch_Matchen(p, t, ch_NaechsterStempel++);
}

// ---- CPinGoal and GoalinCP ----

struct ch_ErgebnisT {
  int gesetzt;
  int art;  // 0 no match, 1 single, 2 double
  int64_t wert;
};

static int64_t SingleMatchFactor = 5;
static int64_t NoMatchFactor = 50;
static int64_t MinStruct = 4;
static ch_ErgebnisT TeilErgebnis;
static ch_ErgebnisT GesamtErgebnis;
static UTermT KPLinks, KPRechts;

void CIGICInit(int64_t singleMatch, int64_t noMatch, int64_t minStruct) {
  SingleMatchFactor = singleMatch ? singleMatch : 5;
  NoMatchFactor = noMatch ? noMatch : 50;
  MinStruct = minStruct ? minStruct : 4;
  std::printf("  Goal-CP/CP-Goal (sm=%" PRId64 ", nm=%" PRId64 ", ms=%" PRId64 ")\n", SingleMatchFactor,
              NoMatchFactor, MinStruct);
}

static int64_t ch_PhiCP(const TermzelleT *t) { return CF_Phi(t, 1); }

static void ch_EinzelMatch(int64_t value) {
  if (TeilErgebnis.art == 2) return;
  if (TeilErgebnis.art == 0 || value < TeilErgebnis.wert) TeilErgebnis = {1, 1, value};
}

static void ch_DoppelMatch(int64_t value) {
  if (TeilErgebnis.art != 2 || value < TeilErgebnis.wert) TeilErgebnis = {1, 2, value};
}

static int64_t ch_KeinMatchWert() {
  return CF_MalPlus(ch_PhiCP(KPLinks) + ch_PhiCP(KPRechts), NoMatchFactor);
}

static void ch_TeilErgebnisUebernehmen() {
  const int64_t value = TeilErgebnis.art == 0 ? ch_KeinMatchWert() : TeilErgebnis.wert;
  if (!GesamtErgebnis.gesetzt || value < GesamtErgebnis.wert)
    GesamtErgebnis = {1, TeilErgebnis.art, value};
}

// The cells of a term in preorder, each the root of a subterm.
struct ch_Zellen {
  struct Zeiger {
    const TermzelleT *c;
    const TermzelleT *operator*() const { return c; }
    Zeiger &operator++() {
      c = c->Nachf;
      return *this;
    }
    bool operator!=(const Zeiger &other) const { return c != other.c; }
  };
  const TermzelleT *erste, *stop;
  explicit ch_Zellen(const TermzelleT *t) : erste(t), stop(t->Ende->Nachf) {}
  Zeiger begin() const { return {erste}; }
  Zeiger end() const { return {stop}; }
};

static int CPinGoalDurchlauffunktion(UTermT L, UTermT R, unsigned) {
  const int64_t a = ch_PhiCP(L), c = ch_PhiCP(R);
  TeilErgebnis = {0, 0, 0};
  const UTermT XY[2][2] = {{KPLinks, KPRechts}, {KPRechts, KPLinks}};
  for (const TermzelleT *p : ch_Zellen(L)) {
    for (const auto &xy : XY) {
      if (!ch_Instanz(xy[0], p)) continue;
      const int64_t h = a + c - ch_PhiCP(p);
      ch_EinzelMatch(CF_MalPlus(h, SingleMatchFactor));
      for (const TermzelleT *l : ch_Zellen(R))
        if (ch_SigmaInstanz(xy[1], l)) ch_DoppelMatch(h - ch_PhiCP(l));
    }
  }
  if (TeilErgebnis.art != 2)
    for (const TermzelleT *l : ch_Zellen(R))
      if (ch_Instanz(KPLinks, l) || ch_Instanz(KPRechts, l))
        ch_EinzelMatch(CF_MalPlus(a + c - ch_PhiCP(l), SingleMatchFactor));
  ch_TeilErgebnisUebernehmen();
  return 1;
}

static int GoalinCPDurchlauffunktion(UTermT L, UTermT R, unsigned) {
  const int64_t a = ch_PhiCP(KPLinks), b = ch_PhiCP(KPRechts);
  TeilErgebnis = {0, 0, 0};
  const UTermT XY[2][2] = {{L, R}, {R, L}};
  for (const TermzelleT *r : ch_Zellen(KPLinks)) {
    const int64_t phiS = ch_PhiCP(r);
    if (phiS < MinStruct) continue;
    for (const auto &xy : XY) {
      if (!ch_Instanz(r, xy[0])) continue;
      const int64_t f = a + b - phiS;
      ch_EinzelMatch(CF_MalPlus(f, SingleMatchFactor));
      for (const TermzelleT *p3 : ch_Zellen(KPRechts)) {
        const int64_t phi3 = ch_PhiCP(p3);
        if (phi3 >= MinStruct && ch_SigmaInstanz(p3, xy[1])) ch_DoppelMatch(f - phi3);
      }
    }
  }
  if (TeilErgebnis.art != 2)
    for (const TermzelleT *p : ch_Zellen(KPRechts)) {
      const int64_t phi = ch_PhiCP(p);
      if (phi >= MinStruct && (ch_Instanz(p, L) || ch_Instanz(p, R)))
        ch_EinzelMatch(CF_MalPlus(a + b - phi, SingleMatchFactor));
    }
  ch_TeilErgebnisUebernehmen();
  return 1;
}

// With no open goal the weight is the no-match value, a fixed function of the pair,
// instead of whatever the previous call left behind.
static int64_t ch_Zielgerichtet(TId *pair, Z_BeobachtungsProzT scorer, CH_ZielDurchlaufT walk) {
  KPLinks = pair->lhs;
  KPRechts = pair->rhs;
  BO_TermpaarNormierenAlsKP(KPLinks, KPRechts);
  GesamtErgebnis = {0, 0, 0};
  walk(scorer);
  return GesamtErgebnis.gesetzt ? GesamtErgebnis.wert : ch_KeinMatchWert();
}

int64_t ch_CPinGoalUeber(TId *pair, CH_ZielDurchlaufT walk) {
  return ch_Zielgerichtet(pair, CPinGoalDurchlauffunktion, walk);
}
int64_t ch_GoalinCPUeber(TId *pair, CH_ZielDurchlaufT walk) {
  return ch_Zielgerichtet(pair, GoalinCPDurchlauffunktion, walk);
}

int64_t CPinGoal(TId *pair) { return ch_CPinGoalUeber(pair, Z_ZielmengenBeobachtungsDurchlauf); }
int64_t GoalinCP(TId *pair) { return ch_GoalinCPUeber(pair, Z_ZielmengenBeobachtungsDurchlauf); }

void CH_Zuruecksetzen() {
  fifo_zaehler = 0;
  // The stamps are compared with the counter: they go with it.
  our_dealloc(ch_Bindung);
  our_dealloc(ch_Stempel);
  ch_Bindung = nullptr;
  ch_Stempel = nullptr;
  ch_Kapazitaet = 0;
  ch_NaechsterStempel = 1;
  ch_Basis = 0;
  SingleMatchFactor = 5;
  NoMatchFactor = 50;
  MinStruct = 4;
  TeilErgebnis = GesamtErgebnis = ch_ErgebnisT{};
  KPLinks = KPRechts = nullptr;
}
