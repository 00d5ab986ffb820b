// The table is made at the first activation of the process and kept; every strategy
// run detects its laws anew, because the facts it pointed to die with the pools.
#include "INF/ACErkennung.h"

#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Lemmata.h"
#include "KORBASE/TermOperationen.h"
#include "RUN/Parameter.h"

// Law bits kept in Gesetze, one per law recognised in MM_untersuchen.
enum { MM_A = 1, MM_C = 2, MM_C_ = 4, MM_I = 8, MM_I_ = 16 };
// Bits in Erledigt marking announcements already made, so each fires only once per symbol until
// mm_Leeren clears the entry.
enum { MM_ACC_ANGEKUENDIGT = 1, MM_ACCII_ANGEKUENDIGT = 2, MM_AC_ERLEDIGT = 4 };

struct mm_SymbolT {
  int Gesetze;
  int Erledigt;
  TermpaarT *ARegel, *CGleichung, *C_Gleichung, *IRegel, *I_Regel;
};

// Indexed by symbol number and sized SO_GroesstesFktSymb + 1 at the first MM_untersuchen; it lives
// until MM_Cleanup.
static mm_SymbolT *mm_SymbolInfo = nullptr;
static int mm_Anzahl = 0;

// Negative symbols and numbers beyond the table give null, so every query on them answers 0 or
// null.
static mm_SymbolT *mm_Eintrag(SymbolT f) {
  if (f < 0 || f >= mm_Anzahl) return nullptr;
  return &mm_SymbolInfo[f];
}

static void mm_Leeren() {
  for (int f = 0; f < mm_Anzahl; f++) mm_SymbolInfo[f] = mm_SymbolT{};
}

// The first matching test wins, and slot is a member pointer, so one assignment stores the fact in
// that law's field; a later fact of the same law replaces the earlier one.
void MM_untersuchen(TermpaarT *fact) {
  if (mm_SymbolInfo == nullptr) {
    mm_Anzahl = SO_GroesstesFktSymb + 1;
    mm_SymbolInfo = static_cast<mm_SymbolT *>(
        our_alloc(static_cast<size_t>(mm_Anzahl) * sizeof(mm_SymbolT)));
    mm_Leeren();
  }
  const TermzelleT *l = fact->linkeSeite, *r = fact->rechteSeite;
  int law;
  TermpaarT *mm_SymbolT::*slot;
  if (TO_IstAssoziativitaet(l, r)) {
    law = MM_A, slot = &mm_SymbolT::ARegel;
  } else if (TO_IstKommutativitaet(l, r)) {
    law = MM_C, slot = &mm_SymbolT::CGleichung;
  } else if (TO_IstKommutativitaet_(l, r)) {
    law = MM_C_, slot = &mm_SymbolT::C_Gleichung;
  } else if (TO_IstIdempotenz(l, r)) {
    law = MM_I, slot = &mm_SymbolT::IRegel;
  } else if (TO_IstIdempotenz_(l, r)) {
    law = MM_I_, slot = &mm_SymbolT::I_Regel;
  } else {
    return;
  }
  // The law is booked under the root symbol of the left side.
  const SymbolT f = l->Symbol;
  mm_SymbolT *e = mm_Eintrag(f);
  if (e == nullptr) return;  // a symbol made after the table (none today)
  e->*slot = fact;
  e->Gesetze |= law;
  const int acc = MM_A | MM_C | MM_C_;
  // ACC needs A, C and C' together (Gesetze & 7 == 7); full permutation lemmata take precedence
  // over plain ones.
  if ((e->Gesetze & acc) == acc && !(e->Erledigt & MM_ACC_ANGEKUENDIGT)) {
    e->Erledigt |= MM_ACC_ANGEKUENDIGT;
    AC_lohntSich();
    GZ_ACC_vorhanden(f);
    if (PA_FullPermLemmata() != 0)
      LE_LemmataAktivieren(0, f);
    else if (PA_PermLemmata())
      LE_LemmataAktivieren(1, f);
  }
  const int alle = acc | MM_I | MM_I_;
  // All five laws (Gesetze & 31 == 31) announce ACCII once, after ACC is already complete.
  if ((e->Gesetze & alle) == alle && !(e->Erledigt & MM_ACCII_ANGEKUENDIGT)) {
    e->Erledigt |= MM_ACCII_ANGEKUENDIGT;
    GZ_ACCII_vorhanden(f);
    if (PA_IdempotenzLemmata()) LE_LemmataAktivieren(2, f);
  }
  const int ac = MM_A | MM_C;
  // AC needs only A and C (mask 3), so the C lemma can be requested before C' arrives.
  if ((e->Gesetze & ac) == ac && !(e->Erledigt & MM_AC_ERLEDIGT)) {
    e->Erledigt |= MM_AC_ERLEDIGT;
    if (PA_C_Lemma()) LE_LemmataAktivieren(3, f);
  }
}

// True only when every bit of laws is set for f.
static int mm_Hat(SymbolT f, int laws) {
  const mm_SymbolT *e = mm_Eintrag(f);
  return e != nullptr && (e->Gesetze & laws) == laws;
}

int MM_AC_aktiviert(SymbolT f) { return mm_Hat(f, MM_A | MM_C); }
int MM_ACC_aktiviert(SymbolT f) { return mm_Hat(f, MM_A | MM_C | MM_C_); }
int MM_ACCII_aktiviert(SymbolT f) { return mm_Hat(f, MM_A | MM_C | MM_C_ | MM_I | MM_I_); }

static TermpaarT *mm_Fakt(SymbolT f, TermpaarT *mm_SymbolT::*slot) {
  const mm_SymbolT *e = mm_Eintrag(f);
  return e == nullptr ? nullptr : e->*slot;
}

TermpaarT *MM_ARegel(SymbolT f) { return mm_Fakt(f, &mm_SymbolT::ARegel); }
TermpaarT *MM_CGleichung(SymbolT f) { return mm_Fakt(f, &mm_SymbolT::CGleichung); }
TermpaarT *MM_C_Gleichung(SymbolT f) { return mm_Fakt(f, &mm_SymbolT::C_Gleichung); }
TermpaarT *MM_IRegel(SymbolT f) { return mm_Fakt(f, &mm_SymbolT::IRegel); }
TermpaarT *MM_I_Regel(SymbolT f) { return mm_Fakt(f, &mm_SymbolT::I_Regel); }

// The lemmata requested in a run are about its facts: waiting ones must not reach the
// next run, whose pools no longer hold their terms.
void MM_SoftCleanup() {
  // Clears Erledigt too, so the announcements fire again in the next run.
  mm_Leeren();
  LE_Aufraeumen();
}

// After this, the next MM_untersuchen allocates a fresh table.
void MM_Cleanup() {
  if (mm_SymbolInfo != nullptr) our_dealloc(mm_SymbolInfo);
  mm_SymbolInfo = nullptr;
  mm_Anzahl = 0;
}
