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
// Origin of each axiom: the kind in the low byte, the goal number above it.
static uint64_t *ax_herkunft = nullptr;

static constexpr uint64_t ax_SCHRITT = 10;

void AX_AddAxiom(UTermT lhs, UTermT rhs) {
  if (ax_anzahlAxiome == ax_arraySize) {
    ax_arraySize += ax_SCHRITT;
    ax_linkeSeite = static_cast<UTermT *>(
        our_realloc(ax_linkeSeite, ax_arraySize * sizeof(UTermT), "extending AxiomArray"));
    ax_rechteSeite = static_cast<UTermT *>(
        our_realloc(ax_rechteSeite, ax_arraySize * sizeof(UTermT), "extending AxiomArray"));
    ax_herkunft = static_cast<uint64_t *>(
        our_realloc(ax_herkunft, ax_arraySize * sizeof(uint64_t), "extending AxiomArray"));
  }
  ax_linkeSeite[ax_anzahlAxiome] = lhs;
  ax_rechteSeite[ax_anzahlAxiome] = rhs;
  ax_herkunft[ax_anzahlAxiome] = AX_Eingabe;
  ax_anzahlAxiome++;
}

void AX_LetztesAxiomKennzeichnen(AxiomArtT art, uint64_t ziel) {
  if (ax_anzahlAxiome == 0) our_error("AX_LetztesAxiomKennzeichnen: no axiom yet\n");
  ax_herkunft[ax_anzahlAxiome - 1] = art | (ziel << 8);
}

AxiomArtT AX_Art(uint64_t n, uint64_t *ziel) {
  if (n == 0 || n > ax_anzahlAxiome) our_error("AX_Art: unknown axiom id\n");
  *ziel = ax_herkunft[n - 1] >> 8;
  return static_cast<AxiomArtT>(ax_herkunft[n - 1] & 0xff);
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
  our_dealloc(ax_herkunft);
  ax_linkeSeite = ax_rechteSeite = nullptr;
  ax_herkunft = nullptr;
  ax_arraySize = 0;
  ax_anzahlAxiome = 0;
}

// Freed arrays must not stay reachable: a later axiom would write into them. So the
// full clean-up empties the store exactly as the soft one does.
void AX_Cleanup() { AX_SoftCleanup(); }
