// The front of the passive store. It keeps no pair as terms: axioms go to the axiom
// store, generated pairs and victims through the intake into the barrels, and a pair is
// rebuilt from its identifier whenever someone asks for it, by redoing the overlap at
// the clock value at which it was first formed.
#include "INF/KPVerwaltung.h"

#include "BASIC/Fehler.h"
#include "CLAS/Heuristiken.h"
#include "CLAS/Klassifikation.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Aufwaertsrufe.h"
#include "INF/AxiomZapfhahn.h"
#include "INF/Axiome.h"
#include "INF/FIFOZapfhahn.h"
#include "INF/Fass.h"
#include "INF/Hauptkomponente.h"
#include "INF/RegelOperationen.h"
#include "INF/Subsumption.h"
#include "INF/Tankstutzen.h"
#include "INF/Unifikation1.h"
#include "INF/Zapfhaehne.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"

static FassT *kpv_CPFass = nullptr;
static FassT *kpv_CGFass = nullptr;
static ZapfhahnT axzcp;
static ZapfhahnT axzcg;

// Sets the clock back for one rebuild and restores it when the scope ends.
namespace {
class kpv_UhrZurueck {
 public:
  explicit kpv_UhrZurueck(uint64_t t) : gemerkt_(HK_AbsTime) { HK_AbsTime = t; }
  ~kpv_UhrZurueck() { HK_AbsTime = gemerkt_; }
  kpv_UhrZurueck(const kpv_UhrZurueck &) = delete;
  kpv_UhrZurueck &operator=(const kpv_UhrZurueck &) = delete;

 private:
  uint64_t gemerkt_;
};
}  // namespace

// ---- set-up and clean-up ----

// The weights are differences of unsigned options: a threshold above its modulo must
// come out negative (nothing registered), not huge. A group without a tap of positive
// weight would never hand out its pairs, and the run would end with "System completed"
// (or refute the goals) with pairs left unseen.
void KPV_ZapfhahnGewichtePruefen() {
  const int tCP = static_cast<int>(PA_thresholdCP()), mCP = static_cast<int>(PA_moduloCP());
  const int tCG = static_cast<int>(PA_thresholdCG()), mCG = static_cast<int>(PA_moduloCG());
  if (tCP <= 0 && mCP - tCP <= 0)
    our_error("\"-pq interleave\" leaves no tap for critical pairs: give one of its weights a positive value");
  if (PM_Existenzziele && tCG <= 0 && mCG - tCG <= 0)
    our_error("\"-cg interleave\" leaves no tap for critical goals: give one of its weights a positive value");
}

void KPV_InitAposteriori() {
  ZPA_Initialisieren();
  KlassifikationsFktT cp = PA_WeightAxiom() ? ClassifyProc : CH_Fifo;
  KlassifikationsFktT cg = PA_WeightAxiom() ? CGClassifyProc : CH_Fifo;
  AXZ_mkZapfhahn(&axzcp, 1, cp);
  AXZ_mkZapfhahn(&axzcg, 0, cg);
  ZPA_ZapfhahnAnmelden(&axzcp, 1, 0, 0);
  ZPA_ZapfhahnAnmelden(&axzcg, 1, 0, 0);
  kpv_CPFass = FA_mkFass(0, ClassifyProc);
  kpv_CGFass = FA_mkFass(1, CGClassifyProc);
  KPV_ZapfhahnGewichtePruefen();
  const int tCP = static_cast<int>(PA_thresholdCP()), mCP = static_cast<int>(PA_moduloCP());
  const int tCG = static_cast<int>(PA_thresholdCG()), mCG = static_cast<int>(PA_moduloCG());
  // A generation-order tap without its barrel tap beside it must reach every pair.
  ZapfhahnT *fifoCP =
      mCP - tCP > 0 ? FIFO_mkTacho(1) : FIFO_mkTachoAllein(1, FA_mkZapfhahn(kpv_CPFass));
  ZapfhahnT *fifoCG =
      mCG - tCG > 0 ? FIFO_mkTacho(0) : FIFO_mkTachoAllein(0, FA_mkZapfhahn(kpv_CGFass));
  ZPA_ZapfhahnAnmelden(fifoCP, 0, tCP, 0);
  ZPA_ZapfhahnAnmelden(FA_mkZapfhahn(kpv_CPFass), 0, mCP - tCP, 0);
  ZPA_ZapfhahnAnmelden(fifoCG, 0, tCG, 1);
  ZPA_ZapfhahnAnmelden(FA_mkZapfhahn(kpv_CGFass), 0, mCG - tCG, 1);
  TA_TankstutzenAnmelden(FA_mkTankstutzen(kpv_CPFass));
  TA_TankstutzenAnmelden(FA_mkTankstutzen(kpv_CGFass));
}

void KPV_SOFTCLEANUP() {
  ZPA_Aufrauemen();
  TA_Aufrauemen();
  AX_SoftCleanup();
  kpv_CPFass = kpv_CGFass = nullptr;
}

void KPV_CLEANUP() {
  ZPA_Aufrauemen();
  TA_Aufrauemen();
  AX_Cleanup();
  kpv_CPFass = kpv_CGFass = nullptr;
  axzcp = axzcg = ZapfhahnT{};
}

void KPH_LebendeKPsZaehlen() { our_error("KPH_LebendeKPsZaehlen not yet implemented in KP Version "); }

// ---- intake ----

void KPV_Axiom(UTermT lhs, UTermT rhs) {
  Stat.Axiome++;
  Stat.AxiomeGesamt++;
  AX_AddAxiom(lhs, rhs);
}

// Under "-acgskcheck": a pair of a fact marked AC-ground-reducible (or strongly
// consistent) must come back unchanged from its identifier. Renames the generated pair
// in place, right side first.
static void kpv_Selbsttest(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord) {
  WId w{0, i, j, posWord};
  SelektierterKPT rebuilt{};
  KPV_reconstruct(w, &rebuilt, 0);
  UTermT l1 = rebuilt.lhs, r1 = rebuilt.rhs;
  UTermT l2 = TO_TermkopieXX(l1), r2 = TO_TermkopieXX(r1);
  BO_TermpaarNormierenAlsKP(r1, l1);
  BO_TermpaarNormierenAlsKP(l2, r2);
  BO_TermpaarNormierenAlsKP(rhs, lhs);
  const bool same = TO_TermeGleich(lhs, l1) && TO_TermeGleich(rhs, r1);
  const bool swapped = TO_TermeGleich(rhs, l2) && TO_TermeGleich(lhs, r2);
  if (!same && !swapped) {
    IO_DruckeFlex("orig: %t = %t\n", lhs, rhs);
    IO_DruckeFlex("repr: %t = %t\n\n", l1, r1);
    BO_TermpaarNormierenAlsKP(lhs, rhs);
    BO_TermpaarNormierenAlsKP(l1, r1);
    IO_DruckeFlex("orig: %t = %t\n", lhs, rhs);
    IO_DruckeFlex("repr: %t = %t\n", l1, r1);
    IO_DruckeFlex("Wid = %w\n", &w);
    our_error("peng");
  }
  TO_TermLoeschen(l1);
  TO_TermLoeschen(r1);
  TO_TermLoeschen(l2);
  TO_TermLoeschen(r2);
}

void KPV_insertCP(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord) {
  Stat.KPsGeneriert++;
  if (PA_doACGSKCheck() && i != 0 && j != 0) {
    const TermpaarT *fi = RE_getActiveWithBirthday(i);
    const TermpaarT *fj = RE_getActiveWithBirthday(j);
    if (fi->ACGrundreduzibel || fj->ACGrundreduzibel ||
        (PA_doSK() && (fi->StrengKonsistent || fj->StrengKonsistent)))
      kpv_Selbsttest(lhs, rhs, i, j, posWord);
  }
  TA_insertCP(lhs, rhs, i, j, posWord);
}

void KPV_insertASet(uint64_t birthday) { TA_Expandiere(birthday); }

void KPV_IROpferBehandeln(TermpaarT *fact) { TA_IROpferMelden(fact); }

// Later pairs of a parent without its alive mark are dropped by the barrels.
void KPV_KillParent(TermpaarT *fact) {
  fact->lebendig = 0;
  if (fact->Gegenrichtung != nullptr) fact->Gegenrichtung->lebendig = 0;
}

// ---- selection ----

int KPV_alreadySelected(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord,
                        int isCP) {
  TId pair{lhs, rhs, i, j, posWord, isCP};
  return ZPA_BereitsSelektiert(&pair);
}

void SUE_selectedCPRE(SelektierterKPT *selected) {
  if (Z_IstGemantelteUngleichung(selected->lhs, selected->rhs)) {
    if (selected->IstFIFO)
      Stat.SelKGsFIFO++;
    else
      Stat.SelKGsKlassifiziert++;
  } else {
    if (selected->IstFIFO)
      Stat.SelKPsFIFO++;
    else
      Stat.SelKPsKlassifiziert++;
  }
  Stat.SelGesamt++;
}

// The schedule is advanced only for a pair that passed the filters, so the tap that
// delivered a dropped pair is asked again.
int KPV_Select(SelektierterKPT *out) {
  for (;;) {
    // A timer or SIGTERM that arrived since the last selection ends the run here.
    SI_AnstehendeSignaleBehandeln();
    if (HK_TestStrategieWechsel()) return 0;
    if (!ZPA_Selektiere(out)) return 0;
    NF_Normalform2(PA_SelR(), PA_SelE(), out->lhs, out->rhs);
    out->Richtung = HK_VariantentestUndVergleich(out->lhs, out->rhs);
    if (out->Richtung == 2) {
      Stat.SelTrivial++;
    } else if (out->Richtung == 3 && PA_SelS() && SS_TermpaarSubsummiertVonGM(out->lhs, out->rhs)) {
      Stat.SelSubsummiert++;
    } else if (PA_SelP() && GZ_ACVerzichtbar(out->lhs, out->rhs)) {
      Stat.SelACRedundant++;
    } else {
      ZPA_Weiterdrehen();
      return 1;
    }
    TO_TermLoeschen(out->lhs);
    TO_TermLoeschen(out->rhs);
  }
}

// Drains every tap; the pairs' terms go back at once.
void KPV_PassiveFaktenWegwerfen() {
  SelektierterKPT scratch{};
  while (ZPA_Selektiere(&scratch)) {
    TO_TermLoeschen(scratch.lhs);
    TO_TermLoeschen(scratch.rhs);
  }
}

void KPV_CGHeuristikUmstellen(KlassifikationsFktT f) { FA_changeClass(kpv_CGFass, f); }

// ---- reconstruction ----

static void kpv_reconstructAxiom(WId w, SelektierterKPT *out) {
  if (w.posWord > AX_AnzahlAxiome()) our_error("kpv_reconstructAxiom: invalid axiom number\n");
  AX_AxiomKopieren(w.posWord, &out->lhs, &out->rhs);
  out->Elter1 = out->Elter2 = nullptr;
  out->Richtung = out->IstFIFO = out->IstGZFB = 0;
  // The fact made from an axiom finds its origin here, as every other fact does.
  out->wid = w;
}

// One-parent extension pair; the side is the left side of fact i, or with bit 30 the
// right side of a rule, or the left side of an equation's mirror. Not renumbered.
static void kpv_reconstructCC(WId w, SelektierterKPT *out, int normalise) {
  TermpaarT *f = RE_getActiveWithBirthday(w.i);
  int side = 0;
  if (w.posWord & KPV_BIT_I_GEGEN) {
    if (f->Nummer < 0)
      f = f->Gegenrichtung;
    else
      side = 1;
  }
  U1_CC_KPRekonstruieren(f, w.posWord, side, out);
  out->Elter1 = f;
  out->Richtung = out->IstFIFO = out->IstGZFB = 0;
  if (normalise) {
    kpv_UhrZurueck uhr(w.i);
    NF_Normalform2(PA_GenR(), PA_GenE(), out->lhs, out->rhs);
  }
  out->wid = w;
}

// Interreduction victim: fact i's sides as they stood when it died at clock j.
static void kpv_reconstructIR(WId w, SelektierterKPT *out, int normalise) {
  TermpaarT *f = RE_getActiveWithBirthday(w.i);
  if (static_cast<uint64_t>(f->todesTag) != w.j) our_error("KPV: reconstructIR: Todestag != j");
  {
    kpv_UhrZurueck uhr(w.j);
    out->lhs = TO_TermkopieXX(f->linkeSeite);
    out->rhs = TO_TermkopieXX(f->rechteSeite);
    if (normalise) NF_Normalform2(PA_GenR(), PA_GenE(), out->lhs, out->rhs);
    BO_TermpaarNormierenAlsKP(out->lhs, out->rhs);
  }
  out->Elter1 = f;
  out->Elter2 = nullptr;
  out->wid = w;
}

// A rule or a symmetric equation has no mirror of its own to overlap with.
static bool kpv_OhneSpiegel(const TermpaarT *fact) {
  return fact->IstSymmetrisch || fact->Gegenrichtung == nullptr;
}

static void kpv_reconstructCP(WId w, SelektierterKPT *out, int normalise) {
  TermpaarT *p1 = RE_getActiveWithBirthday(w.i);
  TermpaarT *p2 = RE_getActiveWithBirthday(w.j);
  if (p1->geburtsTag < p2->geburtsTag) our_error("############## ActualParent ist nicht A[i]\n");
  if ((w.posWord & KPV_BIT_I_GEGEN) && kpv_OhneSpiegel(p1))
    our_error("kpv_reconstructCP: Unerlaubte Rechtsueberlappung");
  if ((w.posWord & KPV_BIT_J_GEGEN) && kpv_OhneSpiegel(p2))
    our_error("kpv_reconstructCP: Unerlaubte Rechtsueberlappung");
  if (w.posWord & KPV_BIT_I_GEGEN) p1 = p1->Gegenrichtung;
  if (w.posWord & KPV_BIT_J_GEGEN) p2 = p2->Gegenrichtung;
  TermpaarT *outer = (w.posWord & KPV_BIT_IN_I) ? p1 : p2;
  TermpaarT *inner = (w.posWord & KPV_BIT_IN_I) ? p2 : p1;
  {
    // The clock of the pair's first generation: the younger parent's birthday.
    kpv_UhrZurueck uhr(w.i);
    U1_KPRekonstruieren(outer, w.posWord & KPV_POS_MASKE, inner, &out->lhs, &out->rhs);
    if (normalise) NF_Normalform2(PA_GenR(), PA_GenE(), out->lhs, out->rhs);
    BO_TermpaarNormierenAlsKP(out->lhs, out->rhs);
  }
  out->Elter1 = p1;
  out->Elter2 = p2;
  out->wid = w;
}

void KPV_reconstruct(WId w, SelektierterKPT *out, int normalise) {
  if (w.i == 0 && w.j == 0) {
    if (w.posWord == 0) our_error("KPV_reconstruct: invalid Id given\n");
    kpv_reconstructAxiom(w, out);
  } else if (w.i == 0) {
    our_error("KPV_reconstruct: Lemma reconstruction not yet implemented\n");
  } else if (w.j == 0) {
    kpv_reconstructCC(w, out, normalise);
  } else if (w.i < w.j) {
    kpv_reconstructIR(w, out, normalise);
  } else {
    kpv_reconstructCP(w, out, normalise);
  }
}
