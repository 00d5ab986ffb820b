// The analysed equations and goals are built once per process from the normalised
// specification, with cells and list cells of their own (our_alloc), because they
// outlive the pools that are emptied between strategy runs.
//
// The search for a known algebraic structure of automatic mode is not built yet.
#include "ANA/PhilMarlow.h"

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"

ConszelleT *PM_Gleichungen = nullptr;
ConszelleT *PM_Ziele = nullptr;

static ConszelleT *pm_Paar(TermzelleT *l, TermzelleT *r) {
  return consM(l, reinterpret_cast<ConszelleT *>(r));
}

// The pairs of sides in the given order, as a new list.
static ConszelleT *pm_Paarliste(int n, SpecTermT *const *links, SpecTermT *const *rechts,
                                const SN_ZielT *ziele, bool renumber) {
  ConszelleT *list = nullptr;
  for (int k = 0; k < n; k++) {
    TermzelleT *l, *r;
    if (ziele != nullptr)
      TO_PlattklopfenLRMitMalloc(ziele[k].links, ziele[k].rechts, &l, &r);
    else
      TO_PlattklopfenLRMitMalloc(links[k], rechts[k], &l, &r);
    if (renumber) BO_TermpaarNormierenAlsKP(l, r);
    ConsM(pm_Paar(l, r), &list);
  }
  reverse(&list);
  return list;
}

// Associativity sets bit 1 of the root symbol, commutativity bit 2; both make it AC.
static void pm_ACMarkieren() {
  const int n = SO_LetzteFVar + 1;
  int *gesetze = static_cast<int *>(our_alloc(static_cast<size_t>(n) * sizeof(int)));
  for (int f = 0; f < n; f++) gesetze[f] = 0;
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
    const TermzelleT *l = PM_Links(c), *r = PM_Rechts(c);
    int bit = 0;
    if (TO_IstAssoziativitaet(l, r))
      bit = 1;
    else if (TO_IstKommutativitaet(l, r))
      bit = 2;
    if (bit == 0) continue;
    const SymbolT f = l->Symbol;
    gesetze[f] |= bit;
    if (gesetze[f] == 3) SO_SymbolInfo[f].AC = 1;
  }
  our_dealloc(gesetze);
}

static void pm_DistributivitaetMarkieren() {
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
    const TermzelleT *l = PM_Links(c), *r = PM_Rechts(c);
    if (TO_IstDistributivitaet(l, r))
      SO_SymbolInfo[l->Symbol].DistributivUeber = r->Symbol;
    else if (TO_IstDistributivitaetUmgekehrt(l, r))
      SO_SymbolInfo[r->Symbol].DistributivUeber = l->Symbol;
  }
}

static void pm_StrukturErkennen() { not_yet_implemented("pm_StrukturErkennen"); }

void PM_SpezifikationAnalysieren() {
  PM_Gleichungen =
      pm_Paarliste(SN_AnzahlGleichungen, SN_LinkeSeiten, SN_RechteSeiten, nullptr, true);
  PM_Ziele = pm_Paarliste(SN_AnzahlZiele, nullptr, nullptr, SN_Ziele, false);
  pm_ACMarkieren();
  pm_DistributivitaetMarkieren();
  if (!PA_Automodus()) return;
  pm_StrukturErkennen();
}

static void pm_PaarlisteFreigeben(ConszelleT *list) {
  for (ConszelleT *c = list; c != nullptr; c = c->cdr) {
    ConszelleT *pair = static_cast<ConszelleT *>(c->car);
    TO_TermLoeschenM(PM_Links(c));
    TO_TermLoeschenM(PM_Rechts(c));
    free_cellM(pair);
  }
  free_listM(list);
}

void PM_Aufraeumen() {
  pm_PaarlisteFreigeben(PM_Gleichungen);
  pm_PaarlisteFreigeben(PM_Ziele);
  PM_Gleichungen = nullptr;
  PM_Ziele = nullptr;
}
