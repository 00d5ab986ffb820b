// The calls of the orderings into the layers above them: the Knuth-Bendix weights
// of the symbol-weight module, the ordering kind in the parameter record, the error
// summary of run control, and the constrained path ordering of the constraint
// module. The orderings reach them through this header only.
#pragma once

#include "CLAS/SymbolGewichte.h"  // Sg_KBO_Tafel, SG_SymbGewichteEintragen
#include "INF/Constraints.h"      // CO_LPOCMP, CO_LPOCMPGTEQ
#include "RUN/Parameter.h"        // PA_Paras.Ordering
#include "RUN/Statistiken.h"      // ST_ErrorStatistik
