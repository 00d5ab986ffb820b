// The intake of passive pairs: filters new critical pairs and interreduction victims and
// offers the survivors to every registered filler neck.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"

struct FassT;

// The receiving end of one barrel. A neck copies whatever it keeps: the intake frees the
// terms after every neck has seen them.
struct TankstutzenT {
  void (*insertCP)(TankstutzenT *neck, UTermT lhs, UTermT rhs, uint64_t i, uint64_t j,
                   uint64_t posWord);
  void (*insertIROpfer)(TankstutzenT *neck, TId *victim);
  void (*freigeben)(TankstutzenT *neck);
  FassT *Fass;
};

// Consumes lhs and rhs.
void TA_insertCP(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord);
// Works on copies; the fact is not touched.
void TA_IROpferMelden(TermpaarT *fact);
// Generates the pairs of the fact born at the birthday, at that clock value.
void TA_Expandiere(uint64_t birthday);
void TA_TankstutzenAnmelden(TankstutzenT *neck);
void TA_TankstutzenAbmelden(TankstutzenT *neck);
void TA_Aufrauemen();
