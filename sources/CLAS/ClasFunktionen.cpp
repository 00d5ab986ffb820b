// Term measures.
//
// phi_T(t) = sum over the cells c of t of T[sym(c)], where every variable and every
// fresh constant weighs T[-1]. The polynomial tests look at the number P of Plus cells
// of a side and at the monomial degree D with respect to Mal, and call a pair too
// large when P or D (or the number of its variables) pass fixed bounds.
#include "CLAS/ClasFunktionen.h"

#include <cstdio>
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "CLAS/SymbolGewichte.h"
#include "INF/Interreduktion.h"
#include "INF/RegelOperationen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "ORD/Ordnungen.h"

SymbolT Mal = 0;
SymbolT Plus = 0;

static inline int64_t cf_Gewicht(const SG_GewichtT *table, SymbolT s) {
  return (s < 0 || s > SO_LetzteFVar) ? table[-1] : table[s];
}

static int64_t cf_Phi(const TermzelleT *t, const SG_GewichtT *table) {
  int64_t sum = 0;
  for (const TermzelleT *c = t, *stop = t->Ende->Nachf; c != stop; c = c->Nachf)
    sum += cf_Gewicht(table, c->Symbol);
  return sum;
}

int64_t CF_Phi(const TermzelleT *t, int isCP) {
  return cf_Phi(t, isCP ? Sg_CP_Tafel : Sg_CG_Tafel);
}

int64_t CF_Phi_KBO(const TermzelleT *t) { return cf_Phi(t, Sg_KBO_Tafel); }

int64_t CF_GolemGewicht(const TermzelleT *t, int isCP) {
  const SG_GewichtT *table = isCP ? Sg_CP_Tafel : Sg_CG_Tafel;
  int64_t sum = 0;
  const TermzelleT *stop = t->Ende->Nachf;
  for (const TermzelleT *c = t; c != stop;) {
    const SymbolT s = c->Symbol;
    sum += cf_Gewicht(table, s);
    // A symbol of no equation can never be rewritten away: its arguments do not
    // matter to the completion.
    if (s >= 0 && s <= SO_LetzteFVar && SO_SymbolInfo[s].InGleichungen == 0)
      c = c->Ende->Nachf;
    else
      c = c->Nachf;
  }
  return sum;
}

int CF_AnzahlVariablen(TermzelleT *s, TermzelleT *t) {
  BO_TermpaarNormierenAlsKP(s, t);
  int n = 0;
  for (const TermzelleT *side : {s, t})
    for (const TermzelleT *c = side, *stop = side->Ende->Nachf; c != stop; c = c->Nachf)
      if (c->Symbol < 0 && -c->Symbol > n) n = -c->Symbol;
  return n;
}

int Monomgrad(const TermzelleT *t) {
  if (t->Symbol < 0) return 1;
  if (t->Symbol == Mal) {
    int products = 0;
    for (const TermzelleT *c = t->Nachf, *stop = t->Ende->Nachf; c != stop; c = c->Nachf) {
      if (c->Symbol == Mal)
        products++;
      else if (c->Symbol >= 0)
        return 1;
    }
    return 2 + products;
  }
  int degree = 1;
  if (!TO_Nullstellig(t))
    for (const TermzelleT *a = t->Nachf, *stop = t->Ende->Nachf; a != stop; a = a->Ende->Nachf) {
      const int d = Monomgrad(a);
      if (d > degree) degree = d;
    }
  return degree;
}

static int cf_PlusZellen(const TermzelleT *t) {
  int n = 0;
  for (const TermzelleT *c = t, *stop = t->Ende->Nachf; c != stop; c = c->Nachf)
    n += c->Symbol == Plus;
  return n;
}

// The bounds of CF_PolyZuGross raised by `raise`.
static int cf_PolyZuGross(TermzelleT *s, TermzelleT *t, int raise, int maxVariables) {
  const int ps = cf_PlusZellen(s), pt = cf_PlusZellen(t);
  const int P = ps > pt ? ps : pt;
  const int ds = Monomgrad(s), dt = Monomgrad(t);
  const int D = ds > dt ? ds : dt;
  if (P >= 3 + raise ? (D > 3 + raise || P >= 5 + raise) : D > 4 + raise) return 1;
  return CF_AnzahlVariablen(s, t) > maxVariables;
}

int CF_PolyZuGross(TermzelleT *s, TermzelleT *t) { return cf_PolyZuGross(s, t, 0, 4); }
int CF_PolyZuGross2(TermzelleT *s, TermzelleT *t) { return cf_PolyZuGross(s, t, 1, 6); }

void CF_PolyWeightInitialisieren() {
  for (int f = 0; f <= SO_GroesstesFktSymb; f++) {
    const SymbolT over = SO_SymbolInfo[f].DistributivUeber;
    if (over >= 0) {
      Mal = static_cast<SymbolT>(f);
      Plus = over;
      return;
    }
  }
  our_error("Polyweight ohne Vorliegen von Distributivgesetzen aufgerufen!");
}

uint32_t CF_Generation(TermpaarT *parent1, TermpaarT *parent2) {
  const uint32_t a = parent1 ? static_cast<uint32_t>(parent1->Generation) : 0u;
  if (parent2 == nullptr) return a + 2u;
  const uint32_t b = static_cast<uint32_t>(parent2->Generation);
  const uint32_t least = a < b ? a : b;
  return (b + 1u) * (least + 1u) * (a + 1u) + 1u;
}

TermpaarT *CF_Faktum(uint64_t birthday) {
  // Asking the facts for a birthday they do not hold ends the run.
  if (birthday == 0 || birthday - 1 < Activa.firstIndex || birthday - 1 >= Activa.count) return nullptr;
  return RE_getActiveWithBirthday(birthday);
}

int CF_EChildPraedikat(TermpaarT *parent1, TermpaarT *parent2) {
  return (parent1 != nullptr && parent1->Nummer < 0) || (parent2 != nullptr && parent2->Nummer < 0);
}

static int cf_Killer() {
  std::printf("Killer-KP!\n");
  return 1;
}

static int cf_RegelTest(TermzelleT *s, TermzelleT *t, VergleichT d) {
  if (d == Groesser && IR_TPRReduziertRE(s, t)) return cf_Killer();
  if (d == Kleiner && IR_TPRReduziertRE(t, s)) return cf_Killer();
  return 0;
}

static int cf_GleichungsTest(TermzelleT *s, TermzelleT *t, VergleichT d) {
  if (d == Unvergleichbar && IR_TPEReduziertRE(s, t)) return cf_Killer();
  return 0;
}

int CF_KillerPraedikatR(TermzelleT *s, TermzelleT *t) {
  return cf_RegelTest(s, t, ORD_VergleicheTerme(s, t));
}

int CF_KillerPraedikatE(TermzelleT *s, TermzelleT *t) {
  return cf_GleichungsTest(s, t, ORD_VergleicheTerme(s, t));
}

int CF_KillerPraedikatRE(TermzelleT *s, TermzelleT *t) {
  const VergleichT d = ORD_VergleicheTerme(s, t);
  return d == Unvergleichbar ? cf_GleichungsTest(s, t, d) : cf_RegelTest(s, t, d);
}
