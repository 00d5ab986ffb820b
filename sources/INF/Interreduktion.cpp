#include "INF/Interreduktion.h"

#include "BASIC/Fehler.h"

void IR_NeueInterreduktion(TermpaarT *) { not_yet_implemented("IR_NeueInterreduktion"); }
int IR_TPRReduziertRE(UTermT, UTermT) { not_yet_implemented("IR_TPRReduziertRE"); }
int IR_TPEReduziertRE(UTermT, UTermT) { not_yet_implemented("IR_TPEReduziertRE"); }
