// The goal manager. The goals of a run sit in one of two doubly linked lists: the
// open goals in order of insertion, the proved goals sorted by number. Every new
// fact is offered to each open goal in turn; the kind of a goal decides how it is
// worked on (normal goals, multiple normal forms). A goal with variables, asking for
// an instance that makes its sides equal, becomes the ground goal true ?= false:
// completion then has to derive true = false from the axioms eq(x1, x1) = true and
// eq(s, t) = false, the latter a "wrapped inequation".

#include "GOALS/Zielverwaltung.h"

#include <cstdio>
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "BASIC/Listen.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Aufwaertsrufe.h"
#include "GOALS/NormaleZiele.h"
#include "INF/KPVerwaltung.h"
#include "INF/Kernkonsultation.h"
#include "INF/MatchOperationen.h"
#include "INF/RegelOperationen.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/TermOperationen.h"
#include "KORTREE/DSBaumKnoten.h"
#include "MNF/MNFZiele.h"

int Z_Zielergebnis = 0;

static FreispeicherManagerT z_Zielmenge;

struct z_ListeT {
  ZielT *kopf, *ende;
};
static z_ListeT z_OffeneZiele, z_BewieseneZiele;
static ZielArtT z_Zielart = Z_Schrittweise;
static uint16_t z_Zielzahl = 0;
static Z_BeobachtungsProzT z_BeobachtungsProz = nullptr;

// The proved goals are counted in the run statistics, which outlive a run.
static int64_t &z_BewieseneZielzahl() { return reinterpret_cast<int64_t &>(Stat.BewieseneZiele); }

[[noreturn]] static void z_NichtDefiniert() { our_error("Zielverwaltung nicht definiert!"); }

static void z_ZwischenStatistik() { ST_ZwischenStatistik("Proved a Goal"); }

// ---- lists ----

static void z_Anhaengen(z_ListeT *list, ZielT *goal) {
  goal->next = nullptr;
  goal->prev = list->ende;
  if (list->ende != nullptr)
    list->ende->next = goal;
  else
    list->kopf = goal;
  list->ende = goal;
}

static void z_Aushaengen(z_ListeT *list, ZielT *goal) {
  if (goal->prev != nullptr)
    goal->prev->next = goal->next;
  else
    list->kopf = goal->next;
  if (goal->next != nullptr)
    goal->next->prev = goal->prev;
  else
    list->ende = goal->prev;
  goal->next = goal->prev = nullptr;
}

// Before the first goal whose number is at least the goal's own.
static void z_SortiertEinfuegen(z_ListeT *list, ZielT *goal) {
  ZielT *after = list->kopf;
  while (after != nullptr && after->number < goal->number) after = after->next;
  if (after == nullptr) {
    z_Anhaengen(list, goal);
    return;
  }
  goal->next = after;
  goal->prev = after->prev;
  if (after->prev != nullptr)
    after->prev->next = goal;
  else
    list->kopf = goal;
  after->prev = goal;
}

// Moves a goal that its kind found done to the proved list; the observer passes on
// to the first goal still open.
static void z_ZielAlsBewiesenEintragen(ZielT *goal) {
  z_Aushaengen(&z_OffeneZiele, goal);
  z_SortiertEinfuegen(&z_BewieseneZiele, goal);
  if (goal->observer == nullptr) return;
  goal->observer = nullptr;
  ZielT *first = z_OffeneZiele.kopf;
  if (first == nullptr) return;
  first->observer = z_BeobachtungsProz;
  switch (first->kind) {
    case Z_Schrittweise:
    case Z_Existenzziel:
    case Z_Renormiert:
      NZ_InitZielBeobachtungsProz(first);
      break;
    case Z_MNF:
      MNFZ_InitZielBeobachtungsProz(first);
      break;
    default:
      z_NichtDefiniert();
  }
}

// A goal found done: counted when joined, then moved.
static void z_ZielErledigt(ZielT *goal) {
  if (goal->status == 1) z_BewieseneZielzahl() += 1;
  z_ZielAlsBewiesenEintragen(goal);
}

// ---- the specification's goals ----
// The goals of the specification are numbered by their places in the file, 1 to
// z_Zielzahl. Under "-kern" with the multi-stage pattern goal 1 holds a replacement
// (x1 = apply(const1, x1)) and the user's hypothesis comes back as goal 4; the kernel's
// goal 3 is its own. A goal the prover set itself never counts as proving the user's:
// neither for the stop at the first proved goal nor for any result text.

unsigned Z_Konjekturnummer(unsigned number) {
  if (PA_KernAn() && KO_Mehrstufig) return number == 4 ? 1 : 0;
  return number;
}

static bool z_IstSpezifikationsziel(unsigned number) {
  const unsigned k = Z_Konjekturnummer(number);
  return k >= 1 && k <= z_Zielzahl;
}

// The counter of the statistics counts every joined goal and is reset at the kernel's
// stage 4; the proved list tells which of them are the specification's.
static unsigned z_BewieseneSpezifikationsziele() {
  unsigned p = 0;
  for (ZielT *goal = z_BewieseneZiele.kopf; goal != nullptr; goal = goal->next)
    if (goal->status == 1 && z_IstSpezifikationsziel(goal->number)) p++;
  return p;
}

// Every goal of the specification proved, or one of them under "stop". Goals the
// prover set itself may be left open: they only serve the user's.
static int z_Erledigt() {
  const unsigned p = z_BewieseneSpezifikationsziele();
  return p == z_Zielzahl || (p != 0 && !PA_allGoals());
}

// ---- set-up and intake ----

int Z_InitAposteriori() {
  SV_BeliebigenManagerInitialisieren(&z_Zielmenge, sizeof(ZielT), 2, 0, "Zielmenge");
  z_OffeneZiele = {nullptr, nullptr};
  z_BewieseneZiele = {nullptr, nullptr};
  z_Zielzahl = 0;
  z_BewieseneZielzahl() = 0;
  z_BeobachtungsProz = nullptr;
  switch (PA_zielBehandlung()) {
    case 1:
      z_Zielart = Z_Renormiert;
      break;
    case 2:
      z_Zielart = Z_MNF;
      MNFZ_InitAposteriori();
      break;
    default:
      z_Zielart = Z_Schrittweise;
  }
  return 1;
}

// The normal-goal data of an existential goal (l, r) is the pair true ?= false; the
// cell of true becomes the root of the new axiom eq(l', r') = false.
static void z_ExistenzzielVorbereiten(ZielT *goal) {
  UTermT wahr = TO_NullstelligerTerm(SO_TRUE);
  UTermT falsch = TO_NullstelligerTerm(SO_FALSE);
  NZ_ZielEinfuegen(goal, wahr, falsch);
  UTermT s = TO_TermkopieXX(goal->lhs);
  UTermT t = TO_TermkopieXX(goal->rhs);
  wahr->Symbol = SO_EQ;
  wahr->Nachf = s;
  s->Ende->Nachf = t;
  wahr->Ende = t->Ende;
  // The false cell serves as the axiom's right side.
  KPV_Axiom(wahr, falsch);
}

void Z_EinZielEinfuegen(UTermT lhs, UTermT rhs, unsigned number, int kind) {
  ZielT *goal = SV_ElementNehmen<ZielT>(&z_Zielmenge);
  goal->number = static_cast<uint16_t>(number);
  goal->lhs = lhs;
  goal->rhs = rhs;
  goal->status = 0;
  goal->proofTime = 0;
  goal->privateData = nullptr;
  goal->kind = static_cast<ZielArtT>(kind);
  // The observer watches the first goal of the run (goal 1 when the file's order is kept).
  goal->observer =
      z_OffeneZiele.kopf == nullptr && z_BewieseneZiele.kopf == nullptr ? z_BeobachtungsProz : nullptr;
  z_Anhaengen(&z_OffeneZiele, goal);
  switch (kind) {
    case Z_Schrittweise:
    case Z_Renormiert:
      NZ_ZielEinfuegen(goal, lhs, rhs);
      break;
    case Z_Existenzziel:
      z_ExistenzzielVorbereiten(goal);
      break;
    case Z_MNF:
      MNFZ_ZielEinfuegen(goal);
      break;
    default:
      z_NichtDefiniert();
  }
}

// A goal with variables whose sides differ is read existentially.
static bool z_Existenzziel(const ConszelleT *pair) {
  const TermzelleT *l = static_cast<const TermzelleT *>(pair->car);
  const TermzelleT *r = reinterpret_cast<const TermzelleT *>(pair->cdr);
  return !(TO_TermIstGrund(l) && TO_TermIstGrund(r)) && !TO_TermeGleich(l, r);
}

void Z_ExistenzzielePruefen(int mode) {
  int existenzziele = 0;
  for (const ConszelleT *c = PM_Ziele; c != nullptr; c = c->cdr) {
    if (!z_Existenzziel(static_cast<const ConszelleT *>(c->car))) continue;
    if (mode == 0) our_error("No existential quantification of goals possible in COMPLETION mode.");
    if (++existenzziele > 1) our_error("Existential quantification is possible for one goal only.");
  }
}

void Z_ZieleAusSpezifikationHolen() {
  z_Zielzahl = 0;
  Z_ExistenzzielePruefen(PA_ExtModus());
  // The goals are taken in the normalised order but numbered by their places in the
  // file, so that "goal 2" and conjecture_2 are the file's second conclusion.
  for (ConszelleT *c = PM_Ziele; c != nullptr; c = c->cdr) {
    const ConszelleT *pair = static_cast<const ConszelleT *>(c->car);
    UTermT l = TO_TermkopieXX(static_cast<const TermzelleT *>(pair->car));
    UTermT r = TO_TermkopieXX(reinterpret_cast<const TermzelleT *>(pair->cdr));
    const unsigned number = PM_Zielnummer(z_Zielzahl);
    if (!z_Existenzziel(pair)) {
      z_Zielzahl++;
      Z_EinZielEinfuegen(l, r, number, z_Zielart);
      if (z_BeobachtungsProz != nullptr) z_BeobachtungsProz(l, r, number);
      continue;
    }
    KPV_Axiom(TO_(SO_EQ, -1, -1), TO_NullstelligerTerm(SO_TRUE));
    z_Zielzahl++;
    Z_EinZielEinfuegen(l, r, number, Z_Existenzziel);
  }

  if (z_OffeneZiele.kopf != nullptr && (!COM_forked || COM_Vadder)) {
    std::fputs("\nGoals:\n------\n", stdout);
    for (ZielT *goal = z_OffeneZiele.kopf; goal != nullptr; goal = goal->next) {
      std::printf("(%4u)  ", static_cast<unsigned>(goal->number));
      if (goal->kind == Z_Existenzziel)
        NZ_AusgabeZiel(goal, 1);
      else
        IO_DruckeFlex("%t ?=? %t\n", goal->lhs, goal->rhs);
    }
  }

  Z_Zielergebnis = z_Zielzahl == 0 ? 5 : 4;

  // Goals joined as stated are proved before the first selection.
  for (ZielT *goal = z_OffeneZiele.kopf; goal != nullptr;) {
    ZielT *next = goal->next;
    int done = 0;
    switch (goal->kind) {
      case Z_Schrittweise:
      case Z_Renormiert:
        done = NZ_TesteZielErledigt(goal);
        break;
      case Z_MNF:
        done = MNFZ_TesteZielErledigt(goal);
        break;
      default:
        break;
    }
    if (done) {
      z_ZielErledigt(goal);
      if (PA_statisticsAfterProved()) z_ZwischenStatistik();
    }
    goal = next;
  }
}

// ---- new facts and the final pass ----

int Z_ZieleErledigtMitNeuemFaktum(TermpaarT *fact) {
  if (z_OffeneZiele.kopf == nullptr) return z_Erledigt();
  for (ZielT *goal = z_OffeneZiele.kopf; goal != nullptr;) {
    ZielT *next = goal->next;
    int done = 0;
    switch (goal->kind) {
      case Z_Schrittweise:
      case Z_Existenzziel:
      case Z_Renormiert:
        done = NZ_ZielErledigtMitNeuemFaktum(goal, fact);
        break;
      case Z_MNF:
        done = MNFZ_ZielErledigtMitNeuemFaktum(goal, fact);
        break;
      default:
        break;
    }
    if (done) {
      z_ZielErledigt(goal);
      if (!PA_allGoals() && z_Erledigt()) return 1;
      if (PA_statisticsAfterProved()) z_ZwischenStatistik();
    }
    goal = next;
  }
  return z_Erledigt();
}

int Z_FinalerZielDurchlauf() {
  if (PA_ExtModus() == 3) return 0;
  for (ZielT *goal = z_OffeneZiele.kopf; goal != nullptr;) {
    ZielT *next = goal->next;
    int done = 0;
    switch (goal->kind) {
      case Z_Schrittweise:
      case Z_Existenzziel:
      case Z_Renormiert:
        done = NZ_ZielFinalerDurchlauf(goal);
        break;
      case Z_MNF:
        done = MNFZ_ZielFinalerDurchlauf(goal);
        break;
      default:
        break;
    }
    if (done) {
      z_ZielErledigt(goal);
      if (PA_statisticsAfterProved()) z_ZwischenStatistik();
    }
    goal = next;
  }
  return z_OffeneZiele.kopf == nullptr;
}

// ---- queries ----

int Z_ZielmengeLeer() { return z_OffeneZiele.kopf == nullptr; }

int Z_ZieleBewiesen() { return z_Erledigt(); }

unsigned Z_AnzahlBewiesenerZiele() { return z_BewieseneSpezifikationsziele(); }
unsigned Z_AnzahlZiele() { return z_Zielzahl; }
int Z_MindEinZielBewiesen() { return z_BewieseneSpezifikationsziele() != 0; }

ZielT *Z_ErstesOffenesZiel() { return z_OffeneZiele.kopf; }
ZielT *Z_ErstesBewiesenesZiel() { return z_BewieseneZiele.kopf; }

void Z_ZielmengenBeobachtungsDurchlauf(Z_BeobachtungsProzT proc) {
  for (ZielT *goal = z_OffeneZiele.kopf; goal != nullptr; goal = goal->next) {
    switch (goal->kind) {
      case Z_Schrittweise:
      case Z_Existenzziel:
      case Z_Renormiert:
        NZ_ZielBeobachtung(goal, proc);
        break;
      case Z_MNF:
        MNFZ_ZielBeobachtung(goal, proc);
        break;
      default:
        break;
    }
  }
}

void Z_BeobachtungsProzSetzen(Z_BeobachtungsProzT proc) { z_BeobachtungsProz = proc; }

// ---- reports ----

// The kind's printer; kind 0 prints nothing.
static void z_ArtAusgeben(ZielT *goal, int mode) {
  switch (goal->kind) {
    case Z_Schrittweise:
    case Z_Existenzziel:
    case Z_Renormiert:
      NZ_AusgabeZiel(goal, mode);
      break;
    case Z_MNF:
      MNFZ_AusgabeZiel(goal, mode);
      break;
    default:
      break;
  }
}

static const char *z_StatusText(int status) { return status == 1 ? " joined" : " unified"; }

static void z_ZielListeDrucken(const z_ListeT &list, const char *title) {
  if (list.kopf == nullptr) return;
  std::printf("\n%s:\n", title);
  for (ZielT *goal = list.kopf; goal != nullptr; goal = goal->next) {
    std::printf("No. %2u: ", static_cast<unsigned>(goal->number));
    if (goal->kind == Z_Existenzziel) {
      NZ_AusgabeZiel(goal, 3);
    } else {
      IO_DruckeFlex(" %t ?= %t", goal->lhs, goal->rhs);
      if (goal->status != 0) std::fputs(z_StatusText(goal->status), stdout);
      std::fputs(", current: ", stdout);
      z_ArtAusgeben(goal, 3);
    }
    std::fputs("\n", stdout);
  }
}

// One part of the closing sentence: how many of the n goals have the given fate.
static void z_Anteil(unsigned k, unsigned n, const char *singular, const char *plural,
                     const char *fate) {
  if (k == 1 && n == 1)
    std::printf("which %s %s", singular, fate);
  else if (k == n)
    std::printf("all %s %s", plural, fate);
  else if (k == 1)
    std::printf("1 %s %s", singular, fate);
  else
    std::printf("%d %s %s", static_cast<int>(k), plural, fate);
}

void Z_AusgabeZieleEnde(int refuted) {
  const uint16_t n = z_Zielzahl;
  const uint16_t p = static_cast<uint16_t>(z_BewieseneSpezifikationsziele());
  const uint16_t q = static_cast<uint16_t>(n - p);
  z_ZielListeDrucken(z_OffeneZiele, refuted ? "Refuted Goals" : "Open Goals");
  z_ZielListeDrucken(z_BewieseneZiele, "Proved Goals");
  if (n == 0) {
    std::puts("No goals were specified.");
    return;
  }
  if (n == 1)
    std::printf("1 goal was specified, ");
  else
    std::printf("%hu goals were specified, of which ", n);
  if (p > 0) z_Anteil(p, n, "was", "were", "proved");
  if (p > 0 && p != n) std::printf(" and ");
  if (q > 0) {
    if (refuted)
      z_Anteil(q, n, "was", "were", "refuted");
    else
      z_Anteil(q, n, "is", "are", "still open");
  }
  std::puts(".");
  if (p == n)
    Z_Zielergebnis = 0;
  else if (refuted)
    Z_Zielergebnis = p == 0 ? 1 : 2;
  else
    Z_Zielergebnis = p > 0 ? 3 : 4;
}

static void z_ZielListeAusfuehrlichDrucken(const z_ListeT &list, const char *title, int mode) {
  if (mode != 2) {
    ST_DruckeAbschnittsKopf(title, '*');
  }
  for (ZielT *goal = list.kopf; goal != nullptr; goal = goal->next) {
    if (mode != 2) {
      std::printf("No. %4u\n", static_cast<unsigned>(goal->number));
      std::fputs("--------", stdout);
      if (goal->status != 0) std::printf("%s\n", z_StatusText(goal->status));
      IO_DruckeFlex(" original %t ?= %t\n", goal->lhs, goal->rhs);
    }
    z_ArtAusgeben(goal, mode);
  }
}

void Z_ZielmengenAusgeben(int mode) {
  z_ZielListeAusfuehrlichDrucken(z_OffeneZiele, "Open Goals", mode);
  z_ZielListeAusfuehrlichDrucken(z_BewieseneZiele, "Proved Goals", mode);
}

void Z_ZieleFreigeben() {
  for (z_ListeT *list : {&z_OffeneZiele, &z_BewieseneZiele}) {
    for (ZielT *goal = list->kopf; goal != nullptr;) {
      ZielT *next = goal->next;
      switch (goal->kind) {
        case Z_Schrittweise:
        case Z_Existenzziel:
        case Z_Renormiert:
          NZ_LoeschePrivateData(goal);
          break;
        case Z_MNF:
          MNFZ_LoeschePrivateData(goal);
          break;
        default:
          break;
      }
      TO_TermLoeschen(goal->lhs);
      TO_TermLoeschen(goal->rhs);
      SV_ElementZurueckgeben(&z_Zielmenge, goal);
      goal = next;
    }
    *list = {nullptr, nullptr};
  }
}

void Z_Zuruecksetzen() {
  Z_ZieleFreigeben();
  z_Zielart = Z_Schrittweise;
  z_Zielzahl = 0;
  z_BeobachtungsProz = nullptr;
  Z_Zielergebnis = 0;
}

// ---- output hooks ----

void ZA_ZielReduziertDrucken(unsigned, UTermT, UTermT) {}

void ZA_ZielZusammengefuehrtDrucken() { std::puts("goal joined"); }

// ---- wrapped inequations ----
// Without existential goals SO_EQ, SO_TRUE and SO_FALSE are not set, so every test
// below first asks whether there are any.

void Z_UngleichungEinmanteln(UTermT *l, UTermT *r) {
  UTermT eq = TO_ZelleHolen();
  eq->Symbol = SO_EQ;
  eq->Marke = 0;
  eq->Nachf = *l;
  (*l)->Ende->Nachf = *r;
  eq->Ende = (*r)->Ende;
  *l = eq;
  *r = TO_NullstelligerTerm(SO_FALSE);
}

int Z_IstGemantelteUngleichung(UTermT l, UTermT r) {
  if (!PM_Existenzziele) return 0;
  return (l->Symbol == SO_EQ && r->Symbol == SO_FALSE) ||
         (l->Symbol == SO_FALSE && r->Symbol == SO_EQ);
}

int Z_GemantelteUngleichungEntmanteln(TermzelleT **s, TermzelleT **t, TermzelleT *l,
                                      TermzelleT *r) {
  if (!PM_Existenzziele) return 0;
  TermzelleT *eq;
  if (l->Symbol == SO_EQ && r->Symbol == SO_FALSE)
    eq = l;
  else if (r->Symbol == SO_EQ && l->Symbol == SO_FALSE)
    eq = r;
  else
    return 0;
  *s = eq->Nachf;
  *t = eq->Nachf->Ende->Nachf;
  return 1;
}

void Z_UngleichungEntmanteln(UTermT *s, UTermT *t, UTermT l, UTermT r) {
  UTermT eq = l->Symbol == SO_EQ ? l : r;
  *s = eq->Nachf;
  *t = eq->Nachf->Ende->Nachf;
}

int Z_SeiteIstEqTerm(UTermT l, UTermT r) {
  if (!PM_Existenzziele) return 0;
  return l->Symbol == SO_EQ || r->Symbol == SO_EQ;
}

int Z_IstGrundungleichung(UTermT l, UTermT r) {
  return Z_IstGemantelteUngleichung(l, r) && TO_TermIstGrund(l) && TO_TermIstGrund(r);
}

int Z_IstSkolemvarianteZuUngleichung(UTermT l, UTermT r) {
  UTermT s, t;
  if (!Z_GemantelteUngleichungEntmanteln(&s, &t, l, r)) return 0;
  BK_CursorT cursor;
  for (TermpaarT *rule = BK_ErstesTermpaarM(&RE_Regelbaum, &cursor); rule != nullptr;
       rule = BK_NaechstesTermpaarM(&cursor)) {
    if (rule->todesTag != -1) continue;
    UTermT u, v;
    if (Z_GemantelteUngleichungEntmanteln(&u, &v, rule->linkeSeite, rule->rechteSeite) &&
        MO_TermpaarSkolemvariante(v, u, s, t))
      return 1;
  }
  return 0;
}
