// The axiom store: two parallel arrays of sides, axiom n at entry n - 1, grown together
// by ten entries. Numbers are never reused within a run, so an axiom's identifier
// (0, 0, n) stays valid until the store is emptied between runs.
#include "INF/Axiome.h"

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"

UTermT *ax_linkeSeite = nullptr;
UTermT *ax_rechteSeite = nullptr;
uint64_t ax_arraySize = 0;
uint64_t ax_anzahlAxiome = 0;

static constexpr uint64_t ax_SCHRITT = 10;

void AX_AddAxiom(UTermT lhs, UTermT rhs) {
  if (ax_anzahlAxiome == ax_arraySize) {
    ax_arraySize += ax_SCHRITT;
    ax_linkeSeite = static_cast<UTermT *>(
        our_realloc(ax_linkeSeite, ax_arraySize * sizeof(UTermT), "extending AxiomArray"));
    ax_rechteSeite = static_cast<UTermT *>(
        our_realloc(ax_rechteSeite, ax_arraySize * sizeof(UTermT), "extending AxiomArray"));
  }
  ax_linkeSeite[ax_anzahlAxiome] = lhs;
  ax_rechteSeite[ax_anzahlAxiome] = rhs;
  ax_anzahlAxiome++;
}

// Number 0 would read before the arrays: it is as unknown as one above the count.
void AX_AxiomKopieren(uint64_t n, UTermT *lhs, UTermT *rhs) {
  if (n == 0 || n > ax_anzahlAxiome) our_error("AX_AxiomKopieren: unknown axiom id\n");
  *lhs = TO_TermkopieXX(ax_linkeSeite[n - 1]);
  *rhs = TO_TermkopieXX(ax_rechteSeite[n - 1]);
}

uint64_t AX_AnzahlAxiome() { return ax_anzahlAxiome; }

void AX_SoftCleanup() {
  for (uint64_t k = 0; k < ax_anzahlAxiome; k++) {
    TO_TermLoeschen(ax_linkeSeite[k]);
    TO_TermLoeschen(ax_rechteSeite[k]);
  }
  our_dealloc(ax_linkeSeite);
  our_dealloc(ax_rechteSeite);
  ax_linkeSeite = ax_rechteSeite = nullptr;
  ax_arraySize = 0;
  ax_anzahlAxiome = 0;
}

// Freed arrays must not stay reachable: a later axiom would write into them. So the
// full clean-up empties the store exactly as the soft one does.
void AX_Cleanup() { AX_SoftCleanup(); }
