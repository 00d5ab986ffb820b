// The active facts. A fact is never taken out of its tree while the run lasts: its
// death time hides it from every later clock value, and setting the clock back shows
// the facts of an earlier moment again (reconstruction depends on that).
#include "INF/RegelOperationen.h"

#include <cstdio>
#include <initializer_list>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/Heuristiken.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Grundzusammenfuehrung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/Praezedenz.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

// Creation stamps the current value into geburtsTag and a kill stamps it into todesTag.
// RE_getActiveWithBirthday expects a fact born at time b to sit at index b-1 of Activa.
uint64_t HK_AbsTime = 0;
DSBaumT RE_Regelbaum;
DSBaumT RE_Gleichungsbaum;
// Every created fact (for an equation only the primary record) in creation order. Entries below
// firstIndex are hidden from lookups and from RE_AktivaLoeschen.
AktivaT Activa;

// Depths of the primary and the mirror direction of the fact created last; the
// insertion that must follow the creation hands them to the trees.
static int re_TiefeLinks = 0;
// Read only when the mirror of a non-symmetric equation is inserted.
static int re_TiefeGegen = 0;
// Whether the iteration over the facts has reached the equation tree.
static int re_InGleichungsbaum = 0;

void RE_InitApriori() {
  BO_BaumInitialisieren(&RE_Regelbaum);
  BO_BaumInitialisieren(&RE_Gleichungsbaum);
}

// Assigning a value-initialised AktivaT leaves count and capacity at 0, so the next append
// allocates afresh.
void RE_Zuruecksetzen() {
  BO_BaumVergessen(&RE_Regelbaum);
  BO_BaumVergessen(&RE_Gleichungsbaum);
  our_dealloc(Activa.xs);
  Activa = AktivaT{};
  HK_AbsTime = 0;
  re_TiefeLinks = re_TiefeGegen = 0;
  re_InGleichungsbaum = 0;
}

// ---- the array by birthday ----

static void re_Anhaengen(TermpaarT *fact) {
  // Grows in steps of 1000 slots: with count == capacity == 1000 the array becomes 2000 slots, so
  // the cost of reallocation is spread over many appends.
  if (Activa.count == Activa.capacity) {
    Activa.capacity += 1000;
    Activa.xs = static_cast<TermpaarT **>(
        our_realloc(Activa.xs, Activa.capacity * sizeof(TermpaarT *), "extending Activa"));
  }
  Activa.xs[Activa.count++] = fact;
}

uint64_t RE_ActiveFirstIndex() { return Activa.firstIndex; }
uint64_t RE_ActiveLastIndex() { return Activa.count - 1; }

// Valid indices run from firstIndex up to count-1; anything outside stops the run with an error.
TermpaarT *RE_getActive(uint64_t index) {
  if (index < Activa.firstIndex || index >= Activa.count)
    our_error("Fehler HS007 (NoSuchElementException in Activa.RE_getActive())");
  return Activa.xs[index];
}

TermpaarT *RE_getActiveWithBirthday(uint64_t birthday) {
  // Birthday b maps to index b-1, e.g. birthday 1 to slot 0. The stored birthday must agree, or
  // the run stops after printing both values.
  TermpaarT *fact = RE_getActive(birthday - 1);
  if (static_cast<uint64_t>(fact->geburtsTag) != birthday) {
    std::printf("birthday = %d, geburtsTag = %d\n", static_cast<int>(birthday),
                static_cast<int>(fact->geburtsTag));
    our_error("Fehler HS008 Birthday != Activa.xs[Birthday - 1]->geburtsTag");
  }
  return fact;
}

// Raising the offset hides the earlier entries from RE_getActive and keeps them out of
// RE_AktivaLoeschen.
void RE_setActivaOffset(uint64_t offset) { Activa.firstIndex = offset; }

// ---- creation ----

// The right side with every variable the left side lacks made the minimal constant;
// null when there is none or the precedence is not total.
static TermzelleT *re_Instanzterm(const TermzelleT *l, const TermzelleT *r) {
  // Any symbol of r below the lowest variable of l counts as a variable l lacks. For example, if
  // l's lowest is -2, each -3 in r becomes PR_minimaleKonstante in the copy.
  if (!PR_PraezedenzTotal) return nullptr;
  const SymbolT lowest = TO_KleinsteVariable(l);
  bool extra = false;
  for (const TermzelleT *c = r; c != nullptr; c = c->Nachf)
    if (c->Symbol < lowest) extra = true;
  if (!extra) return nullptr;
  // Works on a copy, so the stored right side keeps its variables.
  TermzelleT *instance = TO_TermkopieXX(r);
  for (TermzelleT *c = instance; c != nullptr; c = c->Nachf)
    if (c->Symbol < lowest) c->Symbol = PR_minimaleKonstante;
  return instance;
}

// Defaults for a new record: birth at the current clock, todesTag -1 while alive, primary and
// symmetric until the caller decides otherwise. GZStatus gets the same value 6 that re_Gleichung
// sets again.
static void re_Grundfelder(TermpaarT *p, TermzelleT *l, TermzelleT *r, int64_t number) {
  p->linkeSeite = l;
  p->rechteSeite = r;
  p->Instanzterm = nullptr;
  p->Nummer = number;
  p->lebendig = 1;
  p->geburtsTag = static_cast<int64_t>(HK_AbsTime);
  p->todesTag = -1;
  p->Generation = 0;
  p->tiefeLinks = 0;
  p->laengeLinks = TO_Termlaenge(l);
  p->laengeRechts = TO_Termlaenge(r);
  p->Blatt = nullptr;
  p->IstPrimaer = 1;
  p->IstSymmetrisch = 1;
  p->IstGemantelteUngleichung = 0;
  p->Gegenrichtung = nullptr;
  p->Vorg = p->Nachf = nullptr;
  p->Blockiert = 0;
  p->Redundant = p->GrundZusammenfuehrbar = p->ACGrundreduzibel = p->StrengKonsistent = 0;
  p->GZStatus = 6;
  p->ZeugeLinks = p->ZeugeRechts = nullptr;
  p->BeweisNoetig = p->BeweisGedruckt = 0;
}

static void re_Herkunft(TermpaarT *p, const WId &w) {
  p->Herkunft[0] = static_cast<uint64_t>(w.weight);
  p->Herkunft[1] = w.i;
  p->Herkunft[2] = w.j;
  p->Herkunft[3] = w.posWord;
}

// Richtung 0 takes lhs as the greater side and 1 takes rhs. Both sides are copied into fresh cells
// and the selected pair's terms are deleted, so the caller's terms are consumed.
static TermpaarT *re_Regel(SelektierterKPT &p) {
  TermzelleT *greater = p.Richtung == 0 ? p.lhs : p.rhs;
  TermzelleT *smaller = p.Richtung == 0 ? p.rhs : p.lhs;
  TermzelleT *l = TO_FrischzellenTermkopie(greater);
  TermzelleT *r = TO_FrischzellenTermkopie(smaller);
  TO_TermLoeschen(p.lhs);
  TO_TermLoeschen(p.rhs);
  Stat.RegelnErzeugt++;
  TermpaarT *fact = TP_TermpaarHolen();
  // Stores the left depth in re_TiefeLinks, and RE_FaktumEinfuegen must use it before another fact
  // is created.
  BO_TermpaarNormieren(l, r, &re_TiefeLinks);
  re_Grundfelder(fact, l, r, static_cast<int64_t>(Stat.RegelnErzeugt));
  fact->tiefeLinks = re_TiefeLinks;
  re_Anhaengen(fact);
  fact->Generation = static_cast<int32_t>(CF_Generation(p.Elter1, p.Elter2));
  fact->IstGemantelteUngleichung = Z_IstGemantelteUngleichung(l, r);
  re_Herkunft(fact, p.wid);
  // The checks run in a fixed order: an already known GZFB status, then AC ground reducibility,
  // then the optional forward ground-joinability test. Strong consistency is tested afterwards and
  // can only add redundancy.
  if (p.IstGZFB) {
    std::printf("Regel ist als GZFB bekannt! ####################### \n");
    fact->ACGrundreduzibel = 0;
    fact->GZStatus = 0;
    fact->GrundZusammenfuehrbar = fact->Redundant = 1;
  } else if (AC_FaktumGrundreduzibel(fact)) {
    fact->ACGrundreduzibel = fact->Redundant = fact->GrundZusammenfuehrbar = 1;
  } else {
    fact->ACGrundreduzibel = 0;
    const uint32_t gj = PA_doGZFB() ? static_cast<uint32_t>(GZ_GrundzusammenfuehrbarVorwaerts(fact))
                                    : 0;
    fact->GrundZusammenfuehrbar = fact->Redundant = gj;
  }
  fact->StrengKonsistent = static_cast<uint32_t>(AC_FaktumStrengKonsistent(fact));
  if (fact->StrengKonsistent && PA_doSK()) fact->Redundant = 1;
  return fact;
}

// An equation gets a negative number and two records: the primary fact and its mirror, with the
// sides swapped.
static TermpaarT *re_Gleichung(SelektierterKPT &p) {
  Stat.GleichungenErzeugt++;
  const int64_t number = -static_cast<int64_t>(Stat.GleichungenErzeugt);
  TermpaarT *fact = TP_TermpaarHolen();
  TermpaarT *mirror = TP_TermpaarHolen();

  // Normalises p's terms in place before copying. The second normalisation renames them again, but
  // the fact's copies are already taken, so only the mirror follows the new numbering.
  BO_TermpaarNormieren(p.lhs, p.rhs, &re_TiefeLinks);
  re_Grundfelder(fact, TO_FrischzellenTermkopie(p.lhs), TO_FrischzellenTermkopie(p.rhs), number);
  fact->tiefeLinks = re_TiefeLinks;
  re_Anhaengen(fact);
  fact->Instanzterm = re_Instanzterm(fact->linkeSeite, fact->rechteSeite);

  BO_TermpaarNormieren(p.rhs, p.lhs, &re_TiefeGegen);
  re_Grundfelder(mirror, TO_FrischzellenTermkopie(p.rhs), TO_FrischzellenTermkopie(p.lhs), number);
  TO_TermLoeschen(p.lhs);
  TO_TermLoeschen(p.rhs);
  mirror->tiefeLinks = re_TiefeGegen;
  // Swaps the measured lengths, which equal what re_Grundfelder computed for the swapped sides.
  mirror->laengeLinks = fact->laengeRechts;
  mirror->laengeRechts = fact->laengeLinks;

  re_Herkunft(fact, p.wid);
  re_Herkunft(mirror, p.wid);
  // Symmetric when the renamed mirror equals the fact. Example: f(x,y) = f(y,x) reversed and
  // renormalised gives f(x,y) = f(y,x) again.
  const int symmetric = TO_TermeGleich(fact->linkeSeite, mirror->linkeSeite) &&
                        TO_TermeGleich(fact->rechteSeite, mirror->rechteSeite);
  if (symmetric) Stat.SymmGleichungenErzeugt++;
  fact->IstSymmetrisch = mirror->IstSymmetrisch = symmetric;

  mirror->IstPrimaer = 0;
  mirror->Instanzterm = re_Instanzterm(mirror->linkeSeite, mirror->rechteSeite);
  fact->Gegenrichtung = mirror;
  mirror->Gegenrichtung = fact;

  // The ground tests run on the primary only, and their results are copied to both directions.
  uint32_t gj, acg;
  if (p.IstGZFB) {
    std::printf("Gleichung ist als GZFB bekannt! ####################### \n");
    acg = 0;
    gj = 1;
    fact->GZStatus = mirror->GZStatus = 0;
    fact->ZeugeLinks = fact->ZeugeRechts = mirror->ZeugeLinks = mirror->ZeugeRechts = nullptr;
  } else if (AC_FaktumGrundreduzibel(fact)) {
    acg = gj = 1;
  } else {
    acg = 0;
    fact->GZStatus = 6;
    fact->ZeugeLinks = fact->ZeugeRechts = nullptr;
    gj = PA_doGZFB() ? static_cast<uint32_t>(GZ_GrundzusammenfuehrbarVorwaerts(fact)) : 0;
  }
  fact->ACGrundreduzibel = mirror->ACGrundreduzibel = acg;
  fact->GrundZusammenfuehrbar = mirror->GrundZusammenfuehrbar = gj;
  fact->Redundant = mirror->Redundant = (gj || acg) ? 1 : 0;

  const uint32_t sk = static_cast<uint32_t>(AC_FaktumStrengKonsistent(fact));
  fact->StrengKonsistent = mirror->StrengKonsistent = sk;
  if (sk && PA_doSK()) fact->Redundant = mirror->Redundant = 1;

  const int32_t generation = static_cast<int32_t>(CF_Generation(p.Elter1, p.Elter2));
  fact->Generation = mirror->Generation = generation;
  return fact;
}

// Richtung 0 and 1 build a rule and 3 builds an equation. Any other value, such as 2, stops the
// run.
TermpaarT *RE_ErzeugtesFaktum(SelektierterKPT selected) {
  switch (selected.Richtung) {
    case 0:
    case 1:
      return re_Regel(selected);
    case 3:
      return re_Gleichung(selected);
    default:
      our_error("violation of internal invariant (activating trivial fact)");
  }
}

// Must follow the creation of this fact, since the depths come from the statics that the creation
// set. A symmetric equation inserts only its primary, because the mirror would store the same
// pattern.
void RE_FaktumEinfuegen(TermpaarT *fact) {
  if (fact->Nummer > 0) {
    Stat.RegelnImBaum++;
    BO_TermpaarEinfuegen(&RE_Regelbaum, fact, re_TiefeLinks);
    return;
  }
  Stat.GleichungenEingefuegt++;
  BO_TermpaarEinfuegen(&RE_Gleichungsbaum, fact, re_TiefeLinks);
  if (fact->IstSymmetrisch)
    Stat.SymmGleichungenEingefuegt++;
  else
    BO_TermpaarEinfuegen(&RE_Gleichungsbaum, fact->Gegenrichtung, re_TiefeGegen);
}

// A kill only stamps death times at the current clock, and the record stays in its tree. Returns
// the mirror for an equation and null for a rule. Calling it on a mirror record is an error.
TermpaarT *RE_FaktumToeten(TermpaarT *fact) {
  fact->todesTag = static_cast<int64_t>(HK_AbsTime);
  KPV_KillParent(fact);
  if (fact->Nummer < 0 && !fact->IstPrimaer) our_error("RE_FaktumToeten: Invariante verletzt");
  TermpaarT *mirror = fact->Gegenrichtung;
  if (mirror != nullptr) mirror->todesTag = static_cast<int64_t>(HK_AbsTime);
  return mirror;
}

// ---- facilities ----

void RE_RegelEntfernen(TermpaarT *rule) {
  Stat.RegelnImBaum--;
  BO_TermpaarEntfernen(&RE_Regelbaum, rule);
  KPV_KillParent(rule);
}

// The mirror of a symmetric equation was never inserted, so there is nothing to remove. Only the
// primary notifies KPV_KillParent.
void RE_GleichungEntfernen(TermpaarT *record) {
  if (record->IstPrimaer) {
    BO_TermpaarEntfernen(&RE_Gleichungsbaum, record);
    KPV_KillParent(record);
  } else if (!record->IstSymmetrisch) {
    BO_TermpaarEntfernen(&RE_Gleichungsbaum, record);
  }
}

// Gives back both sides, the optional instance term and witnesses, and then the record itself.
static void re_RecordFreigeben(TermpaarT *p) {
  TO_FrischzellenTermpaarLoeschen(p->linkeSeite, p->rechteSeite);
  if (p->Instanzterm != nullptr) TO_TermLoeschen(p->Instanzterm);
  if (p->ZeugeLinks != nullptr) TO_TermLoeschen(p->ZeugeLinks);
  if (p->ZeugeRechts != nullptr) TO_TermLoeschen(p->ZeugeRechts);
  TP_TermpaarZurueckgeben(p);
}

void RE_FaktumFreigeben(TermpaarT *fact) {
  TermpaarT *mirror = fact->Gegenrichtung;
  re_RecordFreigeben(fact);
  if (mirror != nullptr) re_RecordFreigeben(mirror);
}

// Empties each tree by repeatedly removing the first pair of its first leaf. It then frees the
// visible facts, with their mirrors through RE_FaktumFreigeben, and keeps entries below
// firstIndex.
void RE_AktivaLoeschen() {
  for (DSBaumT *tree : {&RE_Regelbaum, &RE_Gleichungsbaum})
    while (tree->ErstesBlatt != nullptr) BO_TermpaarEntfernen(tree, tree->ErstesBlatt->ErstesTermpaar);
  for (uint64_t k = Activa.firstIndex; k < Activa.count; k++) RE_FaktumFreigeben(Activa.xs[k]);
  Activa.count = Activa.firstIndex;
}

// Flag bits: 1 rule, 2 instance term for the primary, 4 symmetric, 8 redundant, 16 ground
// joinable, 32 AC ground reducible, 64 strongly consistent, 128 instance term for the mirror.
// Example: 13 = 1+4+8 gives a redundant rule, since bit 4 is read only for equations.
TermpaarT *RE_ErzeugeFaktumAusFertigenTeilen(unsigned flags, int32_t generation, UTermT left,
                                             UTermT right) {
  const bool rule = flags & 1u;
  if (rule)
    Stat.RegelnErzeugt++;
  else
    Stat.GleichungenErzeugt++;
  const int64_t number =
      rule ? static_cast<int64_t>(Stat.RegelnErzeugt) : -static_cast<int64_t>(Stat.GleichungenErzeugt);
  TermpaarT *fact = TP_TermpaarHolen();
  // The given terms become the primary's sides without a copy. The depth is measured directly
  // instead of by normalisation.
  re_Grundfelder(fact, left, right, number);
  re_TiefeLinks = fact->tiefeLinks = TO_Termtiefe(left);
  re_Anhaengen(fact);
  fact->Generation = generation;
  fact->Redundant = (flags >> 3) & 1u;
  fact->GrundZusammenfuehrbar = (flags >> 4) & 1u;
  fact->ACGrundreduzibel = (flags >> 5) & 1u;
  fact->StrengKonsistent = (flags >> 6) & 1u;
  if (rule) return fact;
  if (flags & 2u) fact->Instanzterm = re_Instanzterm(left, right);
  TermpaarT *mirror = TP_TermpaarHolen();
  *mirror = *fact;
  mirror->linkeSeite = TO_TermkopieXX(right);
  mirror->rechteSeite = TO_TermkopieXX(left);
  BO_TermpaarNormierenAlsKP(mirror->linkeSeite, mirror->rechteSeite);
  mirror->laengeLinks = fact->laengeRechts;
  mirror->laengeRechts = fact->laengeLinks;
  re_TiefeGegen = mirror->tiefeLinks = TO_Termtiefe(mirror->linkeSeite);
  mirror->IstPrimaer = 0;
  mirror->Instanzterm = (flags & 128u) ? re_Instanzterm(mirror->linkeSeite, mirror->rechteSeite)
                                       : nullptr;
  fact->IstSymmetrisch = mirror->IstSymmetrisch = (flags & 4u) ? 1 : 0;
  fact->Gegenrichtung = mirror;
  mirror->Gegenrichtung = fact;
  return fact;
}

// ---- iteration ----

static TermpaarT *re_Weiter(TermpaarT *p) {
  for (;;) {
    while (p != nullptr && re_InGleichungsbaum && !p->IstPrimaer) p = BK_NaechstesTermpaar();
    if (p != nullptr || re_InGleichungsbaum) return p;
    re_InGleichungsbaum = 1;
    p = BK_ErstesTermpaar(&RE_Gleichungsbaum);
  }
}

TermpaarT *RE_ErstesFaktum() {
  re_InGleichungsbaum = 0;
  return re_Weiter(BK_ErstesTermpaar(&RE_Regelbaum));
}

TermpaarT *RE_NaechstesFaktum() { return re_Weiter(BK_NaechstesTermpaar()); }

int RE_FaktumEntmanteln(UTermT *s, UTermT *t, TermpaarT *fact) {
  return Z_GemantelteUngleichungEntmanteln(s, t, fact->linkeSeite, fact->rechteSeite);
}

// The variables move below those of every stored left side and back.
void RE_TermpaarVerschieben(TermpaarT *pair) {
  // Shifts both sides by the bank boundary. RE_TermpaarZurueckschieben applies the opposite shift
  // and restores the original numbers.
  TO_VariablenVerschieben(pair->linkeSeite, -BO_Variablenbankgrenze);
  TO_VariablenVerschieben(pair->rechteSeite, -BO_Variablenbankgrenze);
}

void RE_TermpaarZurueckschieben(TermpaarT *pair) {
  TO_VariablenVerschieben(pair->linkeSeite, BO_Variablenbankgrenze);
  TO_VariablenVerschieben(pair->rechteSeite, BO_Variablenbankgrenze);
}

// ---- the completed system ----

// The number needs a width the formatter has not: it goes through printf.
static void re_AusgabeBaum(const DSBaumT *tree, bool rules) {
  const int64_t now = static_cast<int64_t>(HK_AbsTime);
  for (BlattT *leaf = tree->ErstesBlatt; leaf != nullptr; leaf = leaf->Nachf)
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) {
      // The final system may be long: SIGTERM during its printing ends the run too.
      SI_Pruefpunkt();
      if (!rules && !p->IstPrimaer) continue;
      if (!TP_LebtZumZeitpunkt(p, now)) continue;
      std::printf(rules ? "No. %4ld %s   " : "Nr. %4ld %s   ", static_cast<long>(p->Nummer),
                  p->GrundZusammenfuehrbar ? "G" : " ");
      if (rules)
        IO_DruckeFlex("%t -> %t\n", p->linkeSeite, p->rechteSeite);
      else
        IO_DruckeFlex("%t = %t\n", p->linkeSeite, p->rechteSeite);
    }
}

void RE_AusgabeAktiva() {
  IO_DruckeUeberschrift("Completed system: Set of rules");
  re_AusgabeBaum(&RE_Regelbaum, true);
  std::puts("\n");
  // No equation section is printed for a failing completion or an empty equation tree.
  if (PA_FailingCompletion() || RE_Gleichungsbaum.Wurzel == nullptr) return;
  IO_DruckeUeberschrift("Completed system: Set of equations");
  re_AusgabeBaum(&RE_Gleichungsbaum, false);
  std::puts("\n");
}
