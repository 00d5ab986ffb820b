// The tap schedule: the important taps (the axiom taps) in their order, then a weighted
// rotation over two groups of taps, critical pairs and critical goals, each a weighted
// ring of its own. The schedule moves on after an accepted selection (KPV_Select), so a
// tap that delivered stays current until its pair has passed the filters.
#include "INF/Zapfhaehne.h"

#include "BASIC/Fehler.h"
#include "BASIC/Ring.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

uint64_t MaxSelektionsVersuche = 0;

static ZapfhahnT **wichtigeZapfhaehne = nullptr;
static uint64_t AnzahlWichtigerZapfhaehne = 0;
static RingT *Wurzel = nullptr;
static RingT *zpa_Gruppen[2] = {nullptr, nullptr};

// During one selection: which entries of the group rings came up empty. Rings longer
// than this are only bounded by the number of attempts.
constexpr int ZPA_MERKBAR = 16;
static bool zpa_Leer[2][ZPA_MERKBAR];

void ZPA_Initialisieren() {
  Wurzel = RNG_make();
  zpa_Gruppen[0] = RNG_make();
  zpa_Gruppen[1] = RNG_make();
  RNG_addElement(Wurzel, zpa_Gruppen[0], static_cast<int>(PA_modulo() - PA_threshold()));
  RNG_addElement(Wurzel, zpa_Gruppen[1], static_cast<int>(PA_threshold()));
}

void ZPA_ZapfhahnAnmelden(ZapfhahnT *tap, int important, int weight, int group) {
  if (important) {
    // Latin-1, as every reason text of the allocation log.
    wichtigeZapfhaehne = static_cast<ZapfhahnT **>(
        our_realloc(wichtigeZapfhaehne, (AnzahlWichtigerZapfhaehne + 1) * sizeof(ZapfhahnT *),
                    "wichtige Zapfh\xe4hne"));
    wichtigeZapfhaehne[AnzahlWichtigerZapfhaehne++] = tap;
    return;
  }
  if (weight <= 0) return;
  RNG_addElement(zpa_Gruppen[group], tap, weight);
  MaxSelektionsVersuche += static_cast<uint64_t>(weight);
}

void ZPA_ZapfhahnAbmelden(ZapfhahnT *tap) {
  for (uint64_t k = 0; k < AnzahlWichtigerZapfhaehne; k++)
    if (wichtigeZapfhaehne[k] == tap) {
      for (; k + 1 < AnzahlWichtigerZapfhaehne; k++)
        wichtigeZapfhaehne[k] = wichtigeZapfhaehne[k + 1];
      AnzahlWichtigerZapfhaehne--;
      return;
    }
  for (RingT *g : zpa_Gruppen) {
    if (g == nullptr) continue;
    for (int k = 0; k < g->count; k++)
      if (g->entries[k].item == tap) {
        RNG_removeElement(g, k);
        return;
      }
  }
  our_error("ZPA_ZapfhahnAbmelden: abzumeldender Zapfhahn nicht gefunden\n");
}

// The current tap: the one handed out last by the group the root handed out last.
static ZapfhahnT *zpa_Aktuell() {
  if (Wurzel == nullptr) return nullptr;
  RingT *g = static_cast<RingT *>(RNG_getCurrent(Wurzel));
  if (g == nullptr) return nullptr;
  return static_cast<ZapfhahnT *>(RNG_getCurrent(g));
}

static int zpa_Summe(const RingT *r) {
  int s = 0;
  for (int k = 0; k < r->count; k++)
    if (r->entries[k].weight > 0) s += r->entries[k].weight;
  return s;
}

// A group without taps is passed over: the root moves on until it hands out a group that
// has some, or has gone once round.
void ZPA_Weiterdrehen() {
  if (Wurzel == nullptr) return;
  const int runde = zpa_Summe(Wurzel) + Wurzel->count;
  for (int n = 0; n <= runde; n++) {
    RingT *g = static_cast<RingT *>(RNG_getNext(Wurzel));
    if (g != nullptr && g->count > 0) {
      RNG_getNext(g);
      return;
    }
  }
}

// Attempts after which every tap the schedule can reach has been asked at least once: a
// group of weight w comes w times in every round of the root, and every tap of a group
// comes once in every round of its ring.
static uint64_t zpa_Versuchsgrenze() {
  uint64_t root = static_cast<uint64_t>(zpa_Summe(Wurzel));
  if (root == 0) root = 1;
  uint64_t gruppe = 1;
  for (RingT *g : zpa_Gruppen) {
    const uint64_t s = static_cast<uint64_t>(zpa_Summe(g));
    if (s > gruppe) gruppe = s;
  }
  return 1 + root * gruppe;
}

// "No pair" only when every registered tap came up empty: a count of attempts that
// ignored the root's weights gave up while a group still held pairs.
int ZPA_Selektiere(SelektierterKPT *out) {
  for (uint64_t k = 0; k < AnzahlWichtigerZapfhaehne; k++) {
    ZapfhahnT *tap = wichtigeZapfhaehne[k];
    if (tap->Selektiere(tap, out)) {
      Stat.Selektionen++;
      return 1;
    }
  }
  if (Wurzel == nullptr) return 0;
  int taps = 0;
  for (int g = 0; g < 2; g++) {
    taps += zpa_Gruppen[g]->count;
    for (int k = 0; k < ZPA_MERKBAR; k++) zpa_Leer[g][k] = false;
  }
  int leer = 0;
  const uint64_t grenze = zpa_Versuchsgrenze();
  for (uint64_t versuch = 0; versuch < grenze; versuch++) {
    ZapfhahnT *tap = zpa_Aktuell();
    if (tap == nullptr) {
      // Nothing handed out yet (no accepted selection so far): start the schedule.
      ZPA_Weiterdrehen();
      tap = zpa_Aktuell();
      if (tap == nullptr) return 0;
    }
    if (tap->Selektiere(tap, out)) {
      Stat.Selektionen++;
      return 1;
    }
    for (int g = 0; g < 2; g++)
      for (int k = 0; k < zpa_Gruppen[g]->count && k < ZPA_MERKBAR; k++)
        if (zpa_Gruppen[g]->entries[k].item == tap && !zpa_Leer[g][k]) {
          zpa_Leer[g][k] = true;
          leer++;
        }
    if (leer == taps) return 0;
    ZPA_Weiterdrehen();
  }
  // A group of root weight 0 is never handed out; before answering "no pair" its taps
  // are asked as well, so that no registered tap is left holding pairs.
  for (int g = 0; g < 2; g++)
    for (int k = 0; k < zpa_Gruppen[g]->count; k++) {
      if (k < ZPA_MERKBAR && zpa_Leer[g][k]) continue;
      ZapfhahnT *tap = static_cast<ZapfhahnT *>(zpa_Gruppen[g]->entries[k].item);
      if (tap->Selektiere(tap, out)) {
        Stat.Selektionen++;
        return 1;
      }
    }
  return 0;
}

int ZPA_BereitsSelektiert(TId *pair) {
  for (uint64_t k = 0; k < AnzahlWichtigerZapfhaehne; k++)
    if (wichtigeZapfhaehne[k]->bereitsSelektiert(wichtigeZapfhaehne[k], pair)) return 1;
  for (RingT *g : zpa_Gruppen) {
    if (g == nullptr) continue;
    for (int k = 0; k < g->count; k++) {
      ZapfhahnT *tap = static_cast<ZapfhahnT *>(g->entries[k].item);
      if (tap->bereitsSelektiert(tap, pair)) return 1;
    }
  }
  return 0;
}

int ZPA_BereitsSelektiertWId(WId *w) {
  for (uint64_t k = 0; k < AnzahlWichtigerZapfhaehne; k++)
    if (wichtigeZapfhaehne[k]->bereitsSelektiertWId(wichtigeZapfhaehne[k], w)) return 1;
  for (RingT *g : zpa_Gruppen) {
    if (g == nullptr) continue;
    for (int k = 0; k < g->count; k++) {
      ZapfhahnT *tap = static_cast<ZapfhahnT *>(g->entries[k].item);
      if (tap->bereitsSelektiertWId(tap, w)) return 1;
    }
  }
  return 0;
}

void ZPA_Aufrauemen() {
  for (uint64_t k = 0; k < AnzahlWichtigerZapfhaehne; k++)
    wichtigeZapfhaehne[k]->freigeben(wichtigeZapfhaehne[k]);
  our_dealloc(wichtigeZapfhaehne);
  wichtigeZapfhaehne = nullptr;
  AnzahlWichtigerZapfhaehne = 0;
  for (RingT *&g : zpa_Gruppen) {
    if (g == nullptr) continue;
    for (int k = 0; k < g->count; k++) {
      ZapfhahnT *tap = static_cast<ZapfhahnT *>(g->entries[k].item);
      tap->freigeben(tap);
    }
    RNG_destroy(g);
    g = nullptr;
  }
  if (Wurzel != nullptr) {
    RNG_destroy(Wurzel);
    Wurzel = nullptr;
  }
  MaxSelektionsVersuche = 0;
}
