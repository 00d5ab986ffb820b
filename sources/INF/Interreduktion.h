// Interreduction: every new fact simplifies the older ones.
#pragma once

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

void IR_NeueInterreduktion(TermpaarT *fact);
// 1 if l -> r rewrites the left side of some living active fact.
int IR_TPRReduziertRE(UTermT l, UTermT r);
// 1 if l -> r or r -> l rewrites the left side of some living active fact.
int IR_TPEReduziertRE(UTermT l, UTermT r);
