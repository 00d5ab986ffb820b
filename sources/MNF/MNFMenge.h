// Multiple normal forms: the sets of terms reachable from the two sides of an equation,
// explored until a term is reached from both. Colour 2 marks terms reached from the
// left side, colour 1 those from the right side.
#pragma once

#include <cstdint>

#include "BASIC/Hash.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// Flag bits of a coloured term.
constexpr uint8_t MNF_IRREDUZIBEL = 1;  // no down step found from it so far
constexpr uint8_t MNF_EXPANDIERT = 2;
constexpr uint8_t MNF_NEU = 4;          // not yet shown by MNF_PrintMengeNew
constexpr int MNF_FARBE_SHIFT = 3;      // bits 3-5: colour 1 or 2
constexpr int MNF_RELATION_SHIFT = 6;   // bits 6-7: parent compared with the term

// One explored term with its derivation; from the pool "Coloured Terms (MNF)".
struct ColTermT {
  TermzelleT *term;   // owned; first word: also the pool's link
  int32_t glSchritte;     // equation steps upwards on the derivation path
  int32_t regelSchritte;  // anti-rule steps on the derivation path
  int32_t tiefe;          // length of the derivation; 0 for a root
  uint8_t flags;
  int64_t nummer;      // serial within the program run
  int64_t vater;       // serial of the parent; 0 for a root
  int64_t faktNummer;  // rule > 0, equation < 0; 0 for a root or a normal-form step
  TermzelleT *position;  // the parent's cell where the step applied, or null
  int32_t richtung;      // 1: equation mirror or anti-rule; roots: 0 left, 1 right
  int64_t zeit;          // HK_AbsTime at creation
  TermpaarT *faktum;
};

inline int MNF_Farbe(const ColTermT *c) { return (c->flags >> MNF_FARBE_SHIFT) & 7; }
inline int MNF_Relation(const ColTermT *c) { return (c->flags >> MNF_RELATION_SHIFT) & 3; }

struct NMengeT;
using MNF_ExpansionProcT = void (*)(void *queue, NMengeT *set, int colour, ColTermT *e);

// Work queue operations of a set (installed by MNFPQ_InitMenge).
using MNFPQ_NeuProcT = void *(*)();
using MNFPQ_PushProcT = void (*)(void *queue, void *item);
using MNFPQ_PopProcT = void *(*)(void *queue, int flag);
using MNFPQ_QueueProcT = void (*)(void *queue);
using MNFPQ_LeerProcT = int (*)(void *queue);

// From the pool "MNF Set (MNF)".
struct NMengeT {
  HashT tabelle;          // every coloured term; its second list is the open list
  HashT *tabelle2;        // normal-form mode: normal forms not in the main table
  void *queue1, *queue2;  // colour 1, colour 2
  int joined;
  int maxGlSchritte;
  int maxRegelSchritte;
  int antiArt;  // 0 none, 1 WOVar, 2 BoundVar, 3 FreeVar
  int useE, useR;
  int useAnalyse, switchIrred, switchNF, countNF;
  int phase;    // 4: normal-form mode
  int maxSize;  // 0: no limit
  int count;
  MNF_ExpansionProcT expandieren;
  int pqArt;  // 0 stack, 1 deque, 2 fifo
  MNFPQ_NeuProcT pqNeu;
  MNFPQ_PushProcT pqPush;
  MNFPQ_PopProcT pqPop;
  MNFPQ_QueueProcT pqLoeschen;
  MNFPQ_LeerProcT pqLeer;
  MNFPQ_QueueProcT pqLeeren;
  int tryAll;
  ColTermT *join1, *join2;
  int freeJoin1, freeJoin2;  // not in a table: freed with the set
  ColTermT *linkeWurzel, *rechteWurzel;
};

extern int64_t mnf_Laufnummer;

void MNF_InitAposteriori();
// Serial numbers from 1 again and no anti-rule instantiation counted, as at the program
// start. For a process that starts the prover more than once (the unit tests).
void MNF_Zuruecksetzen();
// Copies the sides.
NMengeT *MNF_InitNMenge(TermzelleT *lhs, TermzelleT *rhs);
void MNF_ExpandNMenge(NMengeT *set);
// 1 when the set's exploration may miss a common term of a convergent system: facts of
// one kind unused, a size limit, or terms that no longer see new facts.
int MNF_SucheUnvollstaendig(const NMengeT *set);
// Joins the set when the normal forms of its roots with the facts alive now agree (as
// normal-form steps from the roots).
void MNF_NormalformenVergleichen(NMengeT *set);
void MNF_AddRegelNM(NMengeT *set, TermpaarT *rule);
void MNF_AddGleichungNM(NMengeT *set, TermpaarT *equation);
void MNF_DeleteNMenge(NMengeT *set);
inline int MNF_JoinedNMenge(const NMengeT *set) { return set->joined; }
inline unsigned MNF_GetSize(const NMengeT *set) { return static_cast<unsigned>(set->count); }
TermzelleT *MNF_GetJoinedTerm(NMengeT *set);
// The terms that met, the one reached from the left side first.
void MNF_GetJoinedTermpair(NMengeT *set, TermzelleT **left, TermzelleT **right);
int MNF_TermeZusammenfuehrbar(TermzelleT *s, TermzelleT *t);
// Empties a set for reuse with the current parameters.
void mnf_MengeLeeren(NMengeT *set);

// The two hash values of a term: h1 the second key, h2 the bucket hash.
void mnf_TermHashwerte(const TermzelleT *t, uint64_t *h1, uint64_t *h2);
