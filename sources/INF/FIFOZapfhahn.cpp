// Generation-order taps. The cursor (i, j, position word) walks over every overlap of the
// facts born in this run, younger parent i first, then older parent j from the first
// fact of the run up to i, then the positions of the outer left side under each valid
// combination of the flag bits; the pair at the cursor is rebuilt on the fly. Axioms come
// first, and axioms added later are caught up before the next pair.
#include "INF/FIFOZapfhahn.h"

#include <cstring>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Axiome.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation1.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"

namespace {
struct fifo_PrivatT {
  int kind;           // 1 critical pairs, 0 critical goals
  uint64_t i;         // younger parent; 0 during the axiom phase
  uint64_t j;         // older parent, or the axiom number during the axiom phase
  uint64_t pos;       // position word of the cursor
  int64_t lastPos;    // last position of the current outer left side; -1 not computed
  int started;        // 1 until the first select
  uint64_t base;      // the clock at creation: only facts born later are enumerated
  uint64_t axiomeGeliefert;
  int asking;         // 1 while the tap asks whether its own pair has gone already
  int neu;            // the cursor names a fresh (i, j) not tried yet
  int fertig;         // the combinations of (i, j) are used up
  int allein;         // the only tap of its group: it must reach the newest fact
  ZapfhahnT *rest;    // the group's barrel, asked when the lone tap has nothing
  // The cell of the last pair tried and the cursor it belonged to: the next position
  // of the same (i, j) is its successor, so the outer side is not walked from its root.
  TermzelleT *zelle;
  uint64_t zelleI, zelleJ, zelleWort;
};
}  // namespace

static fifo_PrivatT *fifo_Privat(ZapfhahnT *tap) {
  return static_cast<fifo_PrivatT *>(tap->privat);
}

// The fact born at the birthday, or null when there is none (yet) in this run.
static TermpaarT *fifo_Faktum(uint64_t birthday) {
  if (birthday == 0) return nullptr;
  const uint64_t k = birthday - 1;
  if (k < Activa.firstIndex || k >= Activa.count || Activa.xs == nullptr) return nullptr;
  return Activa.xs[k];
}

static bool fifo_OhneSpiegel(const TermpaarT *f) {
  return f->Gegenrichtung == nullptr || f->IstSymmetrisch;
}

// Flags as a 3-bit number: 4 the position lies in fact i, 2 fact i through its mirror,
// 1 fact j through its mirror.
static uint64_t fifo_Flags(uint64_t pos) { return (pos >> 29) & 7; }

static void fifo_Rollen(fifo_PrivatT *p, uint64_t flags, TermpaarT **outer, TermpaarT **inner) {
  TermpaarT *a = fifo_Faktum(p->i);
  TermpaarT *b = fifo_Faktum(p->j);
  if (flags & 2) a = a->Gegenrichtung;
  if (flags & 1) b = b->Gegenrichtung;
  *outer = (flags & 4) ? a : b;
  *inner = (flags & 4) ? b : a;
}

static bool fifo_Gueltig(fifo_PrivatT *p, uint64_t flags) {
  const TermpaarT *fi = fifo_Faktum(p->i);
  const TermpaarT *fj = fifo_Faktum(p->j);
  const TermpaarT *inner = (flags & 4) ? fj : fi;
  if (inner->IstGemantelteUngleichung) return false;
  if ((flags & 1) && fifo_OhneSpiegel(fj)) return false;
  if ((flags & 2) && fifo_OhneSpiegel(fi)) return false;
  return true;
}

static int64_t fifo_LetztePosition(fifo_PrivatT *p, uint64_t flags) {
  TermpaarT *outer, *inner;
  fifo_Rollen(p, flags, &outer, &inner);
  return static_cast<int64_t>(TO_Termlaenge(outer->linkeSeite)) - 1;
}

// 1 when the cursor moved within (i, j); 0 when its combinations are used up.
static int fifo_incrementPos(fifo_PrivatT *p) {
  if (p->lastPos == -1) p->lastPos = fifo_LetztePosition(p, fifo_Flags(p->pos));
  const int64_t position = static_cast<int64_t>(p->pos & KPV_POS_MASKE);
  if (position < p->lastPos) {
    p->pos++;
    return 1;
  }
  if (position > p->lastPos)
    our_error("FIFO: fifo_incrementPos : this point should never be reached!");
  for (uint64_t flags = fifo_Flags(p->pos) + 1; flags < 7; flags++)
    if (fifo_Gueltig(p, flags)) {
      p->pos = flags << 29;
      p->lastPos = fifo_LetztePosition(p, flags);
      return 1;
    }
  return 0;
}

static bool fifo_Ueberspringen(fifo_PrivatT *p) {
  const TermpaarT *fi = fifo_Faktum(p->i);
  const TermpaarT *fj = fifo_Faktum(p->j);
  if (p->kind == 1) {
    if (fi->IstGemantelteUngleichung || fj->IstGemantelteUngleichung) return true;
  } else {
    // A critical goal needs exactly one wrapped parent: two ordinary facts give an
    // ordinary pair, which is not this tap's.
    if ((fi->IstGemantelteUngleichung != 0) == (fj->IstGemantelteUngleichung != 0)) return true;
  }
  return PA_Waisenmord() && fj->lebendig == 0;
}

// Moves the cursor to the next overlap worth trying; 0 when there is none now. A cursor
// on a birthday that no fact has yet stays where it is and is tried once the fact exists.
static int fifo_Weiter(fifo_PrivatT *p) {
  for (;;) {
    if (p->neu) {
      if (fifo_Faktum(p->i) == nullptr || fifo_Faktum(p->j) == nullptr) return 0;
      p->neu = 0;
    } else if (p->fertig || !fifo_incrementPos(p)) {
      if (p->j < p->i) {
        p->j++;
      } else if (p->i + 1 < HK_AbsTime || (p->allein && p->i < HK_AbsTime)) {
        // i moves on only when a younger fact exists; a lone tap takes the newest fact
        // too, else the pairs of that fact would never be offered.
        p->i++;
        p->j = p->base + 1;
      } else {
        p->fertig = 1;
        return 0;
      }
      p->pos = 0;
      p->lastPos = -1;
      p->fertig = 0;
      p->neu = 1;
      continue;
    }
    if (fifo_Ueberspringen(p)) {
      p->fertig = 1;
      continue;
    }
    return 1;
  }
}

// Offers the pair unless some tap has delivered it already; consumes the terms then.
static int fifo_Anbieten(fifo_PrivatT *p, SelektierterKPT *out, UTermT l, UTermT r) {
  p->asking = 1;
  const int schon = KPV_alreadySelected(l, r, out->wid.i, out->wid.j, out->wid.posWord, p->kind);
  p->asking = 0;
  if (schon) {
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    return 0;
  }
  out->lhs = l;
  out->rhs = r;
  return 1;
}

static int fifo_AxiomAnbieten(fifo_PrivatT *p, uint64_t n, SelektierterKPT *out) {
  UTermT l, r;
  AX_AxiomKopieren(n, &l, &r);
  if ((Z_SeiteIstEqTerm(l, r) ? 1 : 0) == p->kind) {
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    return 0;
  }
  std::memset(out, 0, sizeof *out);
  out->IstFIFO = 1;
  out->wid = WId{0, 0, 0, n};
  return fifo_Anbieten(p, out, l, r);
}

// The pair at the cursor, or the victim of a dead fact i.
static int fifo_PaarAnbieten(fifo_PrivatT *p, SelektierterKPT *out) {
  TermpaarT *fi = fifo_Faktum(p->i);
  const uint64_t uhr = HK_AbsTime;
  UTermT l, r;
  std::memset(out, 0, sizeof *out);
  out->IstFIFO = 1;
  if (PA_Waisenmord() && fi->lebendig == 0) {
    const uint64_t tod = static_cast<uint64_t>(fi->todesTag);
    p->j = tod;
    p->pos = 0;
    p->fertig = 1;
    l = TO_TermkopieXX(fi->linkeSeite);
    r = TO_TermkopieXX(fi->rechteSeite);
    HK_AbsTime = tod;
    NF_Normalform2(PA_GenR(), PA_GenE(), l, r);
    BO_TermpaarNormierenAlsKP(l, r);
    HK_AbsTime = uhr;
    out->Elter1 = fi;
    out->wid = WId{WID_Unklassifiziert, p->i, tod, 0};
    return fifo_Anbieten(p, out, l, r);
  }
  TermpaarT *outer, *inner;
  fifo_Rollen(p, fifo_Flags(p->pos), &outer, &inner);
  TermzelleT *zelle =
      p->zelle != nullptr && p->zelleI == p->i && p->zelleJ == p->j && p->pos == p->zelleWort + 1
          ? p->zelle->Nachf
          : TO_TermAnStelle(outer->linkeSeite, static_cast<int>(p->pos & KPV_POS_MASKE));
  p->zelle = zelle;
  p->zelleI = p->i;
  p->zelleJ = p->j;
  p->zelleWort = p->pos;
  HK_AbsTime = p->i;
  if (!U1_KPAnZelle(outer, zelle, inner, &l, &r)) {
    HK_AbsTime = uhr;
    return 0;
  }
  NF_Normalform2(PA_GenR(), PA_GenE(), l, r);
  BO_TermpaarNormierenAlsKP(l, r);
  HK_AbsTime = uhr;
  out->Elter1 = outer;
  out->Elter2 = inner;
  out->wid = WId{WID_Unklassifiziert, p->i, p->j, p->pos};
  return fifo_Anbieten(p, out, l, r);
}

static int fifo_Selektiere(ZapfhahnT *tap, SelektierterKPT *out) {
  fifo_PrivatT *p = fifo_Privat(tap);
  p->started = 0;
  for (;;) {
    SI_Pruefpunkt();  // the cursor may pass many delivered pairs before it offers one
    uint64_t axiom = 0;
    if (p->i == 0) {
      p->j++;
      if (p->j <= AX_AnzahlAxiome()) {
        p->axiomeGeliefert++;
        axiom = p->j;
      } else {
        p->i = p->j = p->base + 1;
        p->pos = 0;
        p->lastPos = -1;
        p->neu = 1;
        p->fertig = 0;
      }
    } else if (p->axiomeGeliefert < AX_AnzahlAxiome()) {
      axiom = ++p->axiomeGeliefert;
    }
    if (axiom != 0) {
      if (fifo_AxiomAnbieten(p, axiom, out)) return 1;
      continue;
    }
    if (!fifo_Weiter(p)) {
      // Victims this tap does not offer itself and one-parent pairs exist only in the
      // barrel; the pairs this tap has passed count as delivered there.
      return p->rest != nullptr ? p->rest->Selektiere(p->rest, out) : 0;
    }
    if (fifo_PaarAnbieten(p, out)) return 1;
  }
}

// Whether this tap delivers the pair of that identifier when its cursor passes it. Only
// those may count as delivered: a pair the tap leaves to the taps of the other kind, or
// a shape it never enumerates (lemmata, one-parent pairs), is still waiting elsewhere,
// and answering "already selected" for it would make a barrel drop it.
static bool fifo_Zustaendig(const fifo_PrivatT *p, uint64_t i, uint64_t j, uint64_t pos) {
  if (i == 0) {
    if (j != 0 || pos == 0 || pos > AX_AnzahlAxiome()) return false;
    UTermT l, r;
    AX_AxiomKopieren(pos, &l, &r);
    const int art = Z_SeiteIstEqTerm(l, r) ? 0 : 1;
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
    return art == p->kind;
  }
  const TermpaarT *fi = fifo_Faktum(i);
  if (fi == nullptr || j == 0) return false;
  // A victim is offered by this tap only when its fact was dead as the cursor reached
  // it; one that died later lies behind the cursor but was never offered, and claiming
  // it would make the barrel drop it. An offered victim may thus come twice, which
  // costs one trivial selection.
  if (i < j) return false;
  const TermpaarT *fj = fifo_Faktum(j);
  if (fj == nullptr) return false;
  const int gemantelt = (fi->IstGemantelteUngleichung != 0) + (fj->IstGemantelteUngleichung != 0);
  return p->kind == 1 ? gemantelt == 0 : gemantelt == 1;
}

static int fifo_Unter(fifo_PrivatT *p, uint64_t i, uint64_t j, uint64_t pos) {
  if (p->started || p->asking) return 0;
  if (!fifo_Zustaendig(p, i, j, pos)) return 0;
  if (i != p->i) return i < p->i;
  if (j != p->j) return j < p->j;
  return pos <= p->pos;
}

static int fifo_bereitsSelektiert(ZapfhahnT *tap, TId *pair) {
  return fifo_Unter(fifo_Privat(tap), pair->i, pair->j, pair->posWord);
}

static int fifo_bereitsSelektiertWId(ZapfhahnT *tap, WId *w) {
  return fifo_Unter(fifo_Privat(tap), w->i, w->j, w->posWord);
}

static void fifo_freigeben(ZapfhahnT *tap) {
  ZapfhahnT *rest = fifo_Privat(tap)->rest;
  if (rest != nullptr) rest->freigeben(rest);
  our_dealloc(tap->privat);
  our_dealloc(tap);
}

ZapfhahnT *FIFO_mkTacho(int kind) { return FIFO_mkTachoAllein(kind, nullptr); }

ZapfhahnT *FIFO_mkTachoAllein(int kind, ZapfhahnT *rest) {
  ZapfhahnT *tap = static_cast<ZapfhahnT *>(our_alloc(sizeof(ZapfhahnT)));
  fifo_PrivatT *p = static_cast<fifo_PrivatT *>(our_alloc(sizeof(fifo_PrivatT)));
  *p = fifo_PrivatT{kind, 0, 0, UINT64_MAX, -1, 1, HK_AbsTime, 0, 0, 0, 0, rest != nullptr, rest,
                     nullptr, 0, 0, 0};
  tap->Selektiere = fifo_Selektiere;
  tap->bereitsSelektiert = fifo_bereitsSelektiert;
  tap->bereitsSelektiertWId = fifo_bereitsSelektiertWId;
  tap->freigeben = fifo_freigeben;
  tap->privat = p;
  return tap;
}
