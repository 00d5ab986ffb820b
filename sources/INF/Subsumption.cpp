#include "INF/Subsumption.h"

#include "BASIC/Fehler.h"
#include "INF/MatchOperationen.h"

// For s and t with the same root: the one argument pair in which they differ, when
// every other argument is equal; else 0.
static int ss_EinzigerUnterschied(TermzelleT *s, TermzelleT *t, TermzelleT **a, TermzelleT **b) {
  TermzelleT *x = s->Nachf, *y = t->Nachf;
  for (int i = SO_Stelligkeit(s->Symbol); i > 0; i--) {
    if (!TO_TermeGleich(x, y)) {
      *a = x;
      *b = y;
      // Everything after the differing pair must agree cell by cell.
      const TermzelleT *c = x->Ende, *d = y->Ende;
      while (c != s->Ende) {
        c = c->Nachf;
        d = d->Nachf;
        if (c->Symbol != d->Symbol) return 0;
      }
      return d == t->Ende;
    }
    x = x->Ende->Nachf;
    y = y->Ende->Nachf;
  }
  return 0;
}

static void ss_Verschieden(const TermzelleT *s, const TermzelleT *t) {
  if (TO_TermeGleich(s, t)) our_assertion_failed("Subsumption: the two sides of the pair are equal");
}

int SS_TermpaarSubsummiertVonGM(TermzelleT *s, TermzelleT *t) {
  ss_Verschieden(s, t);
  for (;;) {
    if (MO_GleichungSubsummiert(s, t)) return 1;
    if (s->Symbol != t->Symbol || s->Symbol < 0) return 0;
    if (!ss_EinzigerUnterschied(s, t, &s, &t)) return 0;
  }
}

int SS_TermpaarSubsummiertTermpaar(const TermzelleT *l1, const TermzelleT *r1, TermzelleT *l2,
                                   TermzelleT *r2) {
  ss_Verschieden(l2, r2);
  for (;;) {
    if (MO_TermpaarMatchenNachNummern(l1, r1, l2, r2) ||
        MO_TermpaarMatchenNachNummern(r1, l1, l2, r2))
      return 1;
    if (l2->Symbol != r2->Symbol || l2->Symbol < 0) return 0;
    if (!ss_EinzigerUnterschied(l2, r2, &l2, &r2)) return 0;
  }
}
