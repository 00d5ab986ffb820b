// A constraint s (op) t that the reduction ordering decides for all instances needs no
// solver: t > s refutes every kind, s > t satisfies ">" and ">=", and identical sides
// satisfy "=" and ">=". Only what is left goes to the relation tables.
#include "INF/PreSolver.h"

#include "ORD/Ordnungen.h"

EConsT *PS_PreSolve(const EConsT *list, int *decided) {
  EConsT *kept = nullptr;
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    if (ORD_TermGroesserRed(e->t, e->s)) {
      CO_deleteEConsList(kept, nullptr);
      *decided = 0;
      return nullptr;
    }
    if (e->kind != CO_Eq) {
      if (ORD_TermGroesserRed(e->s, e->t)) {
        *decided = 1;
        continue;
      }
      if (e->kind == CO_Gt) {
        kept = CO_newEcons(e->s, e->t, kept, CO_Gt);
        continue;
      }
    }
    if (TO_TermeGleich(e->s, e->t)) {
      *decided = 1;
      continue;
    }
    kept = CO_newEcons(e->s, e->t, kept, e->kind);
  }
  return kept;
}
