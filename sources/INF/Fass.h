// Barrels: bounded stores of classified pair identifiers that regenerate what they had
// to drop.
#pragma once

#include <cstdint>

#include "BASIC/KKDHeap.h"
#include "INF/KPVerwaltung.h"

struct TankstutzenT;
struct ZapfhahnT;

// Per birthday: where the parent's owed element sits in the owed heap (the heap keeps
// the word current; FA_KEIN_HANDLE: none) and the last identifier the barrel delivered.
struct FA_BeobachterT {
  uint64_t handle;
  WId zuletzt;
};

constexpr uint64_t FA_KEIN_HANDLE = UINT64_MAX;
constexpr uint64_t FA_BLOCKGROESSE = 256;

// Entries live in blocks that never move: the owed heap keeps pointers to the handles.
struct FA_BeobachterFeldT {
  FA_BeobachterT **bloecke;
  uint64_t anzahlBloecke;
  uint64_t anzahl;  // entries 0 to anzahl - 1 exist
};

struct FassT {
  int kind;               // 0 critical pairs, 1 critical goals
  KKDHeapT *schulden;     // owed: per parent its least dropped identifier, or a placeholder
  KKDHeapT *opfer;        // interreduction victims, never bounded
  KKDHeapT *haupt;        // the stored identifiers, least and greatest at hand
  KKDHeapT *zulauf;       // the batch being received, all of one parent
  uint64_t kapazitaet;    // bound of the main heap; 0: none
  FA_BeobachterFeldT beobachter;
  KlassifikationsFktT klassifikation;
  // Set once the classification changed while identifiers were owed: owed identifiers
  // then carry weights of another function, so a repeated batch of such a parent is
  // taken in whole (a pair may come twice, none is lost).
  int umklassifiziert;
  // Regenerates a parent's pairs through the intake: TA_Expandiere. Tests of the barrel
  // on its own put their own regeneration here.
  void (*expandiere)(uint64_t birthday);
};

// kind 0 critical pairs, 1 critical goals.
FassT *FA_mkFass(int kind, KlassifikationsFktT classify);
TankstutzenT *FA_mkTankstutzen(FassT *barrel);
ZapfhahnT *FA_mkZapfhahn(FassT *barrel);
void FA_changeClass(FassT *barrel, KlassifikationsFktT classify);
void FA_TankstutzenFreigeben(TankstutzenT *neck);
void FA_ZapfhahnFreigeben(ZapfhahnT *tap);

// The neck's and the tap's operations.
void FA_insertCP(TankstutzenT *neck, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j,
                 uint64_t posWord);
void FA_insertIROpfer(TankstutzenT *neck, TId *victim);
int FA_Selektiere(ZapfhahnT *tap, SelektierterKPT *out);
int FA_bereitsSelektiert(ZapfhahnT *tap, TId *pair);
int FA_bereitsSelektiertWId(ZapfhahnT *tap, WId *w);

// The steps behind them.
// A pair already routed to this barrel: flushes the batch of another parent, drops the
// pair of a dead parent, classifies it and adds it to the batch.
void FA_ZulaufEinfuegen(FassT *barrel, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j,
                        uint64_t posWord);
// The next identifier to deliver after the dead-parent and already-delivered tests, with
// the delivery recorded; 0 when the barrel is empty. The pair is not rebuilt.
int FA_NaechsteWId(FassT *barrel, WId *out);
int FA_Minimum(FassT *barrel, WId *out);
void FA_ZulaufLeeren(FassT *barrel);
void FA_NachexpansionEinordnen(FassT *barrel, uint64_t parent);
void FA_WIdMinimieren(FassT *barrel, WId y);
// The observer entry of a birthday, the array grown to cover it.
FA_BeobachterT *FA_Beobachter(FassT *barrel, uint64_t birthday);
