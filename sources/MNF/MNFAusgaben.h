// Work queues of the multiple-normal-form sets, and the output of a set: the listing
// of a join's derivation and the proof of a join in the protocol.
#pragma once

#include "MNF/MNFMenge.h"

// Installs the six queue operations by the set's queue kind: 0 stack (depth first),
// 1 deque (depth first, the oldest after an irreducible term), 2 fifo (breadth first).
void MNFPQ_InitMenge(NMengeT *set);
void *MNFPQ_ST_GetNewPQ();
void *MNFPQ_DQ_GetNewPQ();
void *MNFPQ_ST_Pop(void *queue, int flag);
void *MNFPQ_DQ_Pop(void *queue, int flag);
void *MNFPQ_DQ_PopFifo(void *queue, int flag);
void MNFPQ_ST_Delete(void *queue);
void MNFPQ_DQ_Delete(void *queue);

void MNF_PrintColTerm(const ColTermT *c);
void MNF_PrintJoinedComplete(NMengeT *set);
// The proof of the joined goal into the protocol, if the protocol is on.
void MNF_PrintJoinedBeweis(NMengeT *set, unsigned goalNumber);
void mnf_OutputAllSteps(NMengeT *set, unsigned goalNumber);

void MNF_PrintMengeNew(NMengeT *set, const char *text2, const char *text1, const char *heading,
                       TermzelleT *lhs, TermzelleT *rhs);
void MNF_PrintMengeStatShort(NMengeT *set);
void MNF_PrintMengeStatLong(NMengeT *set);
void MNF_PrintMengeComplete(NMengeT *set, const char *fmt1, const char *fmt2);
void MNF_PrintMenge(NMengeT *set);
void MNF_PrintJoinedShort(NMengeT *set);
