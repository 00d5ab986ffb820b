#include "CLAS/Heuristiken.h"

#include "BASIC/Fehler.h"

int64_t CH_AddWeight(TId *) { not_yet_implemented("CH_AddWeight"); }
int64_t CH_OrdWeight(TId *) { not_yet_implemented("CH_OrdWeight"); }
int64_t CH_GtWeight(TId *) { not_yet_implemented("CH_GtWeight"); }
int64_t CH_MixWeight(TId *) { not_yet_implemented("CH_MixWeight"); }
int64_t CH_MixWeight2(TId *) { not_yet_implemented("CH_MixWeight2"); }
int64_t CH_MaxWeight(TId *) { not_yet_implemented("CH_MaxWeight"); }
int64_t CH_Unifikationsmass(TId *) { not_yet_implemented("CH_Unifikationsmass"); }
int64_t CH_Fifo(TId *) { not_yet_implemented("CH_Fifo"); }
int64_t CH_Golem(TId *) { not_yet_implemented("CH_Golem"); }
int64_t CH_PolyWeight(TId *) { not_yet_implemented("CH_PolyWeight"); }
int64_t CH_PolyWeight2(TId *) { not_yet_implemented("CH_PolyWeight2"); }
int64_t CPinGoal(TId *) { not_yet_implemented("CPinGoal"); }
int64_t GoalinCP(TId *) { not_yet_implemented("GoalinCP"); }
uint32_t CF_Generation(TermpaarT *, TermpaarT *) { not_yet_implemented("CF_Generation"); }
