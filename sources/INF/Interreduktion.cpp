// Every new fact simplifies the older facts of the run. A fact it can rewrite is not
// normalised in place: it dies and goes back to the intake as a victim, to be
// selected again in its reduced form. Victims are handed over only after the whole
// scan, in birthday order.
#include "INF/Interreduktion.h"

#include <initializer_list>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/Grundzusammenfuehrung.h"
#include "INF/KPVerwaltung.h"
#include "INF/RegelOperationen.h"
#include "INF/Subsumption.h"
#include "KORTREE/DSBaumKnoten.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

// The facts killed by rewriting during one call; empty between calls.
static struct {
  TermpaarT **xs;
  uint64_t capacity;
  uint64_t count;
} ir_Zwischenpuffer = {nullptr, 0, 0};

static void ir_Anhaengen(TermpaarT *x) {
  if (ir_Zwischenpuffer.count == ir_Zwischenpuffer.capacity) {
    ir_Zwischenpuffer.capacity += 100;
    ir_Zwischenpuffer.xs = static_cast<TermpaarT **>(
        our_realloc(ir_Zwischenpuffer.xs, ir_Zwischenpuffer.capacity * sizeof(TermpaarT *),
                    "extending ir_Zwischenpuffer"));
  }
  ir_Zwischenpuffer.xs[ir_Zwischenpuffer.count++] = x;
}

static bool ir_Lebt(const TermpaarT *x) { return x->todesTag == -1; }

void IR_NeueInterreduktion(TermpaarT *n) {
  const uint64_t first = RE_ActiveFirstIndex(), last = RE_ActiveLastIndex();
  if (RE_getActive(last) != n) our_error("violation of internal invariant (IR_NeueInterreduktion)");
  const bool nIstGleichung = n->Nummer < 0;
  for (uint64_t i = first; i < last; i++) {
    SI_Pruefpunkt();
    TermpaarT *x = RE_getActive(i);
    if (!ir_Lebt(x)) continue;
    // A subsumed equation is simply gone: nothing of it needs selecting again.
    if (nIstGleichung && x->Nummer < 0 &&
        SS_TermpaarSubsummiertTermpaar(n->linkeSeite, n->rechteSeite, x->linkeSeite,
                                       x->rechteSeite)) {
      RE_FaktumToeten(x);
      Stat.GleichungenSubsummiert++;
      continue;
    }
    if (NF_ObjektAnwendbar(n, x->linkeSeite, x->laengeLinks) ||
        NF_ObjektAnwendbar(n, x->rechteSeite, x->laengeRechts)) {
      RE_FaktumToeten(x);
      ir_Anhaengen(x);
    }
  }
  for (uint64_t k = 0; k < ir_Zwischenpuffer.count; k++)
    KPV_IROpferBehandeln(ir_Zwischenpuffer.xs[k]);
  ir_Zwischenpuffer.count = 0;

  if (!PA_doGZFB()) return;
  // A ground-joinable fact stays alive and keeps rewriting; it only stops forming
  // critical pairs.
  for (uint64_t i = first; i < last; i++) {
    SI_Pruefpunkt();
    TermpaarT *x = RE_getActive(i);
    if (!ir_Lebt(x) || x->GrundZusammenfuehrbar) continue;
    if (!GZ_GrundzusammenfuehrbarRueckwaerts(x, n)) continue;
    KPV_KillParent(x);
    for (TermpaarT *y : {x, x->Gegenrichtung}) {
      if (y == nullptr) continue;
      y->GrundZusammenfuehrbar = 1;
      y->Redundant = 1;
    }
  }
}

// Records of a tree, living ones only, that l -> r rewrites (at a non-variable
// subterm of the left side).
static int ir_BaumReduziert(const DSBaumT *tree, TermzelleT *l, TermzelleT *r) {
  BK_CursorT cursor;
  for (TermpaarT *p = BK_ErstesTermpaarM(tree, &cursor); p != nullptr;
       p = BK_NaechstesTermpaarM(&cursor))
    if (ir_Lebt(p) && NF_TermpaarAnwendbar(l, r, p->linkeSeite)) return 1;
  return 0;
}

int IR_TPRReduziertRE(UTermT l, UTermT r) {
  int depth;
  BO_TermpaarNormieren(l, r, &depth);
  return ir_BaumReduziert(&RE_Regelbaum, l, r) || ir_BaumReduziert(&RE_Gleichungsbaum, l, r);
}

int IR_TPEReduziertRE(UTermT l, UTermT r) {
  if (IR_TPRReduziertRE(l, r)) return 1;
  int depth;
  BO_TermpaarNormieren(r, l, &depth);
  return ir_BaumReduziert(&RE_Regelbaum, r, l) || ir_BaumReduziert(&RE_Gleichungsbaum, r, l);
}
