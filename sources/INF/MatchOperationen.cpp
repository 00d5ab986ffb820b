/*
 * Matches and rewrites terms kept as preorder cell chains, where each cell links to the next by
 * Nachf and its Ende points to the last cell of its subterm. A binding array indexed by the
 * negative variable symbols gives each pattern variable the query subterm it matched. Every
 * successful match is reported through mo_Melden into module state: redex, left and right side,
 * fact and count of bound variables. The in-place replacements MO_SigmaRInEZ and MO_SigmaRInLZ,
 * and the copying MO_AllTermErsetztNeu, read whatever the last report left, so a match must come
 * right before them. Tree searches walk the rule and equation trees depth-first on a frame stack
 * that survives between calls, which the enumerations use.
 */
#include "INF/MatchOperationen.h"

#include <cstdio>
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "KORBASE/Ausgaben.h"
#include "KORTREE/DSBaumOperationen.h"
#include "ORD/Ordnungen.h"
#include "RUN/Statistiken.h"

// The fact of the last reported match; MO_TermMatchen reports null here, and MO_ObjektAnwendenNeu
// sets it afterwards.
TermpaarT *MO_AngewendetesObjekt = nullptr;

// ---- the binding array ----

static MO_BindungT *mo_BankAnfang = nullptr;  // as allocated: record -n first
// mo_Bank[-j] is the record of variable -j; mo_Bank[0] is one extra zeroed record at the end of
// the allocation.
static MO_BindungT *mo_Bank = nullptr;        // indexed by the variable symbol
static int mo_BankGroesse = 0;                // records -1 .. -mo_BankGroesse

// Grows only; old bindings are kept, since a growth can happen in the middle of a match.
static void mo_BankAnlegen(int records) {
  // records + 1 entries: records -1 .. -records sit at neu[records-1] .. neu[0], record 0 at
  // neu[records].
  MO_BindungT *neu = static_cast<MO_BindungT *>(
      our_alloc(sizeof(MO_BindungT) * (static_cast<uint64_t>(records) + 1)));
  for (int j = 0; j <= records; j++) neu[j] = MO_BindungT{};
  // Variable -j keeps its distance from the end, so with old size 4 and records 8, mo_Bank[-3]
  // moves to neu[5].
  for (int j = 1; j <= mo_BankGroesse; j++) neu[records - j] = mo_Bank[-j];
  if (mo_BankAnfang != nullptr) our_dealloc(mo_BankAnfang);
  mo_BankAnfang = neu;
  mo_Bank = neu + records;
  mo_BankGroesse = records;
}

static inline MO_BindungT &mo_B(int j) {  // j >= 1: variable -j
  // Growth keeps earlier bindings, but a reference obtained from mo_B before a growth no longer
  // points into the array.
  if (j > mo_BankGroesse) mo_BankAnlegen(-SO_VarDelta(-j, 4));
  return mo_Bank[-j];
}

void MO_InitApriori() {
  // Only the first call allocates; MO_Zuruecksetzen frees the array, so a later call allocates
  // again.
  if (mo_BankAnfang == nullptr) mo_BankAnlegen(4);
}

void MO_VariablenfeldAnpassen(int n) {
  const int records = -SO_VarDelta(n, 4);
  if (records > mo_BankGroesse) mo_BankAnlegen(records);  // only ever grows
}

int MO_AusdehnungReduktionsvariablenbank() { return mo_BankGroesse; }

const MO_BindungT *MO_Bindung(int j) { return &mo_B(j); }

// ---- the match state ----

static TermzelleT *mo_Redex = nullptr;
static TermzelleT *mo_RedexEnde = nullptr;
static int mo_Gebunden = 0;  // variables -1 .. -mo_Gebunden are bound
static const TermzelleT *mo_RechteSeite = nullptr;
static const TermzelleT *mo_LinkeSeite = nullptr;
static int mo_GanzeAnfrage = 1;  // 0 when a variable was bound to the whole query
static const TermzelleT *mo_Ausgeschlossen = nullptr;

// While this cell is excluded, the rule and equation searches report no match rooted at it.
void MO_WurzelAusschliessen(const TermzelleT *cell) { mo_Ausgeschlossen = cell; }
void MO_WurzelFreigeben() { mo_Ausgeschlossen = nullptr; }

static void mo_Melden(TermzelleT *t, const TermzelleT *l, const TermzelleT *r, TermpaarT *fact,
                      int bound) {
  mo_Gebunden = bound;
  mo_Redex = t;
  mo_RedexEnde = t->Ende;
  mo_LinkeSeite = l;
  mo_RechteSeite = r;
  MO_AngewendetesObjekt = fact;
  mo_GanzeAnfrage = 1;
  // Nachfolger keeps the cell after each bound subterm, and Benutzt is cleared for mo_Ersetzen's
  // move-or-copy bits.
  for (int j = 1; j <= bound; j++) {
    MO_BindungT &b = mo_B(j);
    b.Benutzt = 0;
    b.Nachfolger = b.Teilterm->Ende->Nachf;
    // A binding equal to the redex means a variable matched the whole query; mo_Ersetzen then
    // takes the copying path.
    if (b.Teilterm == t) mo_GanzeAnfrage = 0;
  }
}

// ---- work stacks and the term builder ----

struct mo_StapelEintragT {
  TermzelleT *Zelle;
  int Offen;
};
struct mo_StapelT {
  mo_StapelEintragT *Eintraege = nullptr;
  int Kapazitaet = 0;
};
// Two builders alive at once must use different stacks, because each fills its stack from entry 0;
// mo_Ersetzen nests one on each.
static mo_StapelT mo_Kopierstapel, mo_Ersetzungsstapel;

int MO_AusdehnungKopierstapel() { return mo_Kopierstapel.Kapazitaet; }
int MO_AusdehnungErsetzungsstapel() { return mo_Ersetzungsstapel.Kapazitaet; }

// Builds a term cell by cell in preorder, closing the ends of finished subterms.
struct mo_Bauer {
  mo_StapelT *stapel;
  int fuellung = 0;
  TermzelleT *kopf = nullptr, *letzte = nullptr;
  explicit mo_Bauer(mo_StapelT *s) : stapel(s) {}
  // Links a cell after the last one closed or opened; the caller must set the successor of the
  // final cell itself.
  void Anhaengen(TermzelleT *first) {
    if (letzte == nullptr)
      kopf = first;
    else
      letzte->Nachf = first;
  }
  // Each cell on the stack counts its unfinished arguments, and a count reaching 0 pops that cell
  // with its Ende set to end. For f(a, b): a takes f's count from 2 to 1; b takes it to 0, so
  // f->Ende = b.
  void Schliessen(TermzelleT *end) {
    letzte = end;
    while (fuellung > 0 && --stapel->Eintraege[fuellung - 1].Offen == 0)
      stapel->Eintraege[--fuellung].Zelle->Ende = end;
  }
  // A cell of the given symbol; an arity above 0 opens a subterm.
  void Zelle(TermzelleT *cell, SymbolT symbol, uint16_t mark) {
    cell->Symbol = symbol;
    cell->Marke = mark;
    Anhaengen(cell);
    const int arity = SO_Stelligkeit(symbol);
    if (arity == 0) {
      cell->Ende = cell;
      Schliessen(cell);
      return;
    }
    // An opened cell is the new last cell so its first argument attaches to it.
    letzte = cell;
    if (fuellung == stapel->Kapazitaet) {
      stapel->Kapazitaet += 10;
      stapel->Eintraege = static_cast<mo_StapelEintragT *>(
          our_realloc(stapel->Eintraege, sizeof(mo_StapelEintragT) * stapel->Kapazitaet,
                      "array_realloc"));
    }
    stapel->Eintraege[fuellung++] = {cell, arity};
  }
  // A finished subterm root .. end.
  void Teilterm(TermzelleT *root, TermzelleT *end) {
    Anhaengen(root);
    Schliessen(end);
  }
  // A fresh copy of the cells of t; the root gets the given mark.
  void Kopie(const TermzelleT *t, uint16_t rootMark) {
    // The root gets rootMark and every other cell mark 0; the cells come fresh from TO_ZelleHolen.
    for (const TermzelleT *c = t;; c = c->Nachf) {
      Zelle(TO_ZelleHolen(), c->Symbol, c == t ? rootMark : 0);
      if (c == t->Ende) break;
    }
  }
};

// sigma(r) into the builder: bound variables by copies of their subterms (roots
// marked 1), other variables unchanged.
static void mo_SigmaEinbauen(mo_Bauer &bau, const TermzelleT *r) {
  for (const TermzelleT *c = r;; c = c->Nachf) {
    // Variables numbered above mo_Gebunden occur only in r and stay as they are.
    if (c->Symbol < 0 && -c->Symbol <= mo_Gebunden)
      bau.Kopie(mo_B(-c->Symbol).Teilterm, 1);
    else
      bau.Zelle(TO_ZelleHolen(), c->Symbol, 0);
    if (c == r->Ende) break;
  }
}

static TermzelleT *mo_SigmaRNeu(const TermzelleT *r) {
  mo_Bauer bau(&mo_Kopierstapel);
  mo_SigmaEinbauen(bau, r);
  // The result ends its own chain; bindings mo_Gebunden must be set before the call.
  bau.letzte->Nachf = nullptr;
  return bau.kopf;
}

// ---- direct matching ----

// One pattern cell against the query at c: a function symbol must agree, a new
// variable is bound, a bound one must meet an equal subterm. Moves c and prev past
// what the cell consumed.
static inline int mo_ZelleMatchen(const TermzelleT *q, TermzelleT **c, TermzelleT **prev,
                                  int *bound) {
  if (q->Symbol >= 0) {
    if ((*c)->Symbol != q->Symbol) return 0;
    *prev = *c;
    *c = (*c)->Nachf;
    return 1;
  }
  // Any variable numbered above *bound is taken as new, so a pattern's variables must first occur
  // in the order -1, -2, ..., since otherwise a later one would read a record never set here.
  const int j = -q->Symbol;
  if (j > *bound) {
    MO_BindungT &b = mo_B(j);
    b.Teilterm = *c;
    b.Vorgaenger = *prev;
    *bound = j;
  } else if (!TO_TermeGleich(mo_B(j).Teilterm, *c)) {
    return 0;
  }
  *prev = (*c)->Ende;
  *c = (*c)->Ende->Nachf;
  return 1;
}

// Matches pattern p against the query subterm at t (predecessor prev) with the
// variables -1 .. -*bound in force; new variables are bound as they come.
static int mo_Matchen(const TermzelleT *p, TermzelleT *t, TermzelleT *prev, int *bound) {
  TermzelleT *c = t;
  for (const TermzelleT *q = p;; q = q->Nachf) {
    if (!mo_ZelleMatchen(q, &c, &prev, bound)) return 0;
    if (q == p->Ende) return 1;
  }
}

int MO_TermMatchen(TermzelleT *pattern, TermzelleT *replacement, TermzelleT *t) {
  // Bindings start empty, so the pattern is matched with no earlier variables in force.
  int bound = 0;
  if (!mo_Matchen(pattern, t, nullptr, &bound)) return 0;
  mo_Melden(t, pattern, replacement, nullptr, bound);
  return 1;
}

int MO_TermIstGeneralisierung(const TermzelleT *p, TermzelleT *t) {
  // Cleared first so that a failed test leaves no bindings counted as in force.
  mo_Gebunden = 0;
  int bound = 0;
  if (!mo_Matchen(p, t, nullptr, &bound)) return 0;
  mo_Gebunden = bound;
  return 1;
}

int MO_SigmaTermIstGeneralisierung(const TermzelleT *p, TermzelleT *t) {
  // Continues from the bindings a previous match left; the count is not written back.
  int bound = mo_Gebunden;
  return mo_Matchen(p, t, nullptr, &bound);
}

// Its own binding array, so the module's match state stays untouched.
int MO_TermIstGeneralisierungLokal(const TermzelleT *p, const TermzelleT *t) {
  // The lowest variable symbol fixes the local bank size: variables down to -3 give 4 entries,
  // index 0 unused.
  int lowest = 0;
  for (const TermzelleT *c = p;; c = c->Nachf) {
    if (c->Symbol < lowest) lowest = c->Symbol;
    if (c == p->Ende) break;
  }
  const TermzelleT **bank =
      static_cast<const TermzelleT **>(our_alloc(sizeof(TermzelleT *) * (1 - lowest)));
  for (int j = 0; j <= -lowest; j++) bank[j] = nullptr;
  const TermzelleT *c = t;
  int result = 1;
  for (const TermzelleT *q = p;; q = q->Nachf) {
    if (q->Symbol >= 0) {
      if (c->Symbol != q->Symbol) {
        result = 0;
        break;
      }
      c = c->Nachf;
    } else {
      const TermzelleT *&b = bank[-q->Symbol];
      if (b == nullptr)
        b = c;
      else if (!TO_TermeGleich(b, c)) {
        result = 0;
        break;
      }
      c = c->Ende->Nachf;
    }
    if (q == p->Ende) break;
  }
  our_dealloc(bank);
  return result;
}

int MO_TermpaarMatchen(const TermzelleT *l, const TermzelleT *r, TermzelleT *s, TermzelleT *t) {
  int bound = 0;
  // Both sides share one binding count, so a variable of l bound against s must meet an equal
  // subterm in t.
  if (!mo_Matchen(l, s, nullptr, &bound) || !mo_Matchen(r, t, nullptr, &bound)) return 0;
  mo_Gebunden = bound;
  return 1;
}

static int mo_NachNummern(const TermzelleT *p, TermzelleT *t) {
  TermzelleT *c = t;
  for (const TermzelleT *q = p;; q = q->Nachf) {
    if (q->Symbol >= 0) {
      if (c->Symbol != q->Symbol) return 0;
      c = c->Nachf;
    } else {
      // A null record marks a variable not yet met, so numbering need not follow first occurrence;
      // the caller must clear the records first.
      MO_BindungT &b = mo_B(-q->Symbol);
      if (b.Teilterm == nullptr)
        b.Teilterm = c;
      else if (!TO_TermeGleich(b.Teilterm, c))
        return 0;
      c = c->Ende->Nachf;
    }
    if (q == p->Ende) return 1;
  }
}

int MO_TermpaarMatchenNachNummern(const TermzelleT *l, const TermzelleT *r, TermzelleT *s,
                                  TermzelleT *t) {
  int lowest = 0;
  for (const TermzelleT *side : {l, r})
    for (const TermzelleT *c = side;; c = c->Nachf) {
      if (c->Symbol < lowest) lowest = c->Symbol;
      if (c == side->Ende) break;
    }
  // Clears records 1 .. -lowest for both sides, since mo_NachNummern treats null as unbound.
  for (int j = 1; j <= -lowest; j++) mo_B(j) = MO_BindungT{};
  mo_Gebunden = 0;  // the bindings are not those of a reported match
  return mo_NachNummern(l, s) && mo_NachNummern(r, t);
}

// ---- usability and right sides ----

static inline bool mo_Benutzbar(const TermpaarT *p) {
  // A fact is usable when it lives at the current clock value and is not blocked.
  return TP_LebtZumZeitpunkt(p, static_cast<int64_t>(HK_AbsTime)) && !p->Blockiert;
}

// The right side an equation record rewrites with, or null when it is not to be used.
static inline const TermzelleT *mo_RechteSeiteWahl(const TermpaarT *p) {
  // With a total ordering an Instanzterm replaces the right side; otherwise a record carrying one
  // is skipped.
  if (ORD_OrdnungTotal) return p->Instanzterm != nullptr ? p->Instanzterm : p->rechteSeite;
  return p->Instanzterm != nullptr ? nullptr : p->rechteSeite;
}

static int mo_Geordnet(TermzelleT *t, const TermzelleT *r) {
  // Builds sigma(r) from the current mo_Gebunden, compares, and frees the instance again.
  TermzelleT *instance = mo_SigmaRNeu(r);
  const int greater = ORD_TermGroesserRed(t, instance);
  TO_TermLoeschen(instance);
  return greater;
}

// ---- tree search ----

struct mo_RahmenT {
  InnererKnotenT *Knoten;
  TermzelleT *Zelle, *Vorg;
  int Gebunden;
  // The alternatives of a frame are tried in this order, and the frame stays on the stack while a
  // child is explored so a later call resumes with its next alternative.
  int Naechste;  // 0 function edge, 1 new variable, 2.. bound variables
};
static mo_RahmenT *mo_Rahmen = nullptr;
static int mo_RahmenKapazitaet = 0;
static int mo_RahmenFuellung = 0;

static void mo_RahmenPush(InnererKnotenT *node, TermzelleT *c, TermzelleT *prev, int bound) {
  if (mo_RahmenFuellung == mo_RahmenKapazitaet) {
    mo_RahmenKapazitaet += 10;
    mo_Rahmen = static_cast<mo_RahmenT *>(
        our_realloc(mo_Rahmen, sizeof(mo_RahmenT) * mo_RahmenKapazitaet, "array_realloc"));
  }
  mo_Rahmen[mo_RahmenFuellung++] = {node, c, prev, bound, 0};
}

// Search state between the calls of an enumeration.
static TermzelleT *mo_Anfrage = nullptr;
static BlattT *mo_AktBlatt = nullptr;
static TermpaarT *mo_AktPaar = nullptr;
static int mo_BlattGebunden = 0;

// Matches the compressed rest of a leaf from query cell c on.
static int mo_RestMatchen(const BlattT *leaf, TermzelleT *c, TermzelleT *prev, int *bound) {
  if (leaf->Rest == nullptr) return 1;
  for (const TermzelleT *q = leaf->Rest; q != nullptr; q = q->Nachf)
    if (!mo_ZelleMatchen(q, &c, &prev, bound)) return 0;
  return 1;
}

// Advances the depth-first walk to the next leaf whose rest matches; 0 when done.
static BlattT *mo_NaechstesBlatt(int *boundAtLeaf) {
  while (mo_RahmenFuellung > 0) {
    mo_RahmenT &f = mo_Rahmen[mo_RahmenFuellung - 1];
    DSKnotenT *child = nullptr;
    TermzelleT *nc = nullptr, *np = nullptr;
    int nb = f.Gebunden;
    TermzelleT *c = f.Zelle;
    // First choice: the edge labelled with the query cell's function symbol, stepping one cell
    // forward.
    if (f.Naechste == 0) {
      f.Naechste = 1;
      if (c->Symbol >= 0 && (child = BK_Nachfolger(f.Knoten, c->Symbol)) != nullptr) {
        nc = c->Nachf;
        np = c;
      }
    }
    if (child == nullptr && f.Naechste == 1) {
      f.Naechste = 2;
      // Second choice: the edge of the next new variable, which takes the whole query subterm at
      // c. A frame writes only record Gebunden+1 and its descendants only higher ones, so records
      // 1 .. Gebunden stay valid while it is on the stack.
      if ((child = BK_Nachfolger(f.Knoten, static_cast<SymbolT>(-(f.Gebunden + 1)))) != nullptr) {
        MO_BindungT &b = mo_B(f.Gebunden + 1);
        b.Teilterm = c;
        b.Vorgaenger = f.Vorg;
        nb = f.Gebunden + 1;
        nc = c->Ende->Nachf;
        np = c->Ende;
      }
    }
    while (child == nullptr && f.Naechste - 2 < f.Gebunden) {
      // Bound variables are tried from the newest down: with Gebunden 2, Naechste 2 gives -2, 3
      // gives -1, and 4 ends the loop.
      const int j = f.Gebunden - (f.Naechste - 2);
      f.Naechste++;
      DSKnotenT *candidate = BK_Nachfolger(f.Knoten, static_cast<SymbolT>(-j));
      if (candidate != nullptr && TO_TermeGleich(mo_B(j).Teilterm, c)) {
        child = candidate;
        nc = c->Ende->Nachf;
        np = c->Ende;
      }
    }
    // No alternative is left, so the frame is popped and its parent resumes.
    if (child == nullptr) {
      mo_RahmenFuellung--;
      continue;
    }
    if (BK_IstBlatt(child)) {
      BlattT *leaf = BK_Blatt(child);
      // A failed rest keeps the frame on top, and the next pass tries its next alternative.
      if (mo_RestMatchen(leaf, nc, np, &nb)) {
        *boundAtLeaf = nb;
        return leaf;
      }
      continue;
    }
    mo_RahmenPush(BK_Innerer(child), nc, np, nb);
  }
  return nullptr;
}

static void mo_SucheBeginnen(DSBaumT *tree, TermzelleT *t) {
  mo_RahmenFuellung = 0;
  mo_Anfrage = t;
  // An empty tree pushes no frame, so the first mo_NaechstesBlatt returns null.
  if (tree->Wurzel != nullptr) mo_RahmenPush(tree->Wurzel, t, nullptr, 0);
}


int MO_RegelGefunden(TermzelleT *t) {
  Stat.RegelSuchen++;
  mo_SucheBeginnen(&RE_Regelbaum, t);
  int bound;
  for (BlattT *leaf; (leaf = mo_NaechstesBlatt(&bound)) != nullptr;) {
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) {
      if (!mo_Benutzbar(p)) continue;
      // At the excluded root a leaf's first usable rule is only traced and the search moves on, so
      // the call ends with 0.
      if (t == mo_Ausgeschlossen) {
        if (GZ_TraceAn) GZ_GuardProtokoll(p);
        break;
      }
      mo_Melden(t, leaf->linkeSeite, p->rechteSeite, p, bound);
      return 1;
    }
  }
  return 0;
}

// The ordering test of an equation record at the current bindings.
static int mo_GleichungGeordnet(const BlattT *leaf, const TermpaarT *p, TermzelleT *t,
                                const TermzelleT *r, int bound) {
  mo_Gebunden = bound;
  const SymbolT f = leaf->linkeSeite->Symbol;
  // For the MM_CGleichung and MM_C_Gleichung records of the root symbol the ordering test compares
  // the bindings of x1 and x2 instead of building sigma(r); mo_Gebunden is set before for the
  // general case.
  if (f >= 0 && bound >= 2 && (p == MM_CGleichung(f) || p == MM_C_Gleichung(f)))
    return ORD_TermGroesserRed(mo_B(1).Teilterm, mo_B(2).Teilterm);
  return mo_Geordnet(t, r);
}

int MO_GleichungGefunden(TermzelleT *t) {
  Stat.GleichungSuchen++;
  mo_SucheBeginnen(&RE_Gleichungsbaum, t);
  int bound;
  for (BlattT *leaf; (leaf = mo_NaechstesBlatt(&bound)) != nullptr;) {
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) {
      if (!mo_Benutzbar(p)) continue;
      const TermzelleT *r = mo_RechteSeiteWahl(p);
      if (r == nullptr) continue;
      if (t == mo_Ausgeschlossen) {
        if (GZ_TraceAn) GZ_GuardProtokoll(p);
        continue;
      }
      if (!mo_GleichungGeordnet(leaf, p, t, r, bound)) continue;
      mo_Melden(t, leaf->linkeSeite, r, p, bound);
      return 1;
    }
  }
  return 0;
}

int MO_ObjektGefunden(DSBaumT *tree, TermzelleT *t) {
  return tree == &RE_Regelbaum ? MO_RegelGefunden(t) : MO_GleichungGefunden(t);
}

int MO_ObjektAnwendbar(TermpaarT *fact, TermzelleT *t) {
  const bool rule = fact->Nummer > 0;
  for (int k = 0; k < 2; k++) {
    TermpaarT *p = k == 0 ? fact : fact->Gegenrichtung;
    // Rules and symmetric equations are tried in their stored direction only; other equations also
    // through Gegenrichtung.
    if (k == 1 && (rule || fact->IstSymmetrisch)) break;
    int bound = 0;
    if (!mo_Matchen(p->linkeSeite, t, nullptr, &bound)) continue;
    // Rules are reported without an ordering test; equations need a usable right side and t
    // greater than sigma(r).
    if (rule) {
      mo_Melden(t, p->linkeSeite, p->rechteSeite, p, bound);
      return 1;
    }
    const TermzelleT *r = mo_RechteSeiteWahl(p);
    if (r == nullptr) continue;
    mo_Gebunden = bound;
    if (!mo_Geordnet(t, r)) continue;
    mo_Melden(t, p->linkeSeite, r, p, bound);
    return 1;
  }
  return 0;
}

// ---- enumerations ----

void MO_AllRegelMatchInit(TermzelleT *t) {
  mo_SucheBeginnen(&RE_Regelbaum, t);
}

int MO_AllRegelMatchNext(TermpaarT **fact) {
  int bound;
  // At most one rule per leaf is reported: the next call asks mo_NaechstesBlatt for the next leaf.
  for (BlattT *leaf; (leaf = mo_NaechstesBlatt(&bound)) != nullptr;)
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf)
      if (mo_Benutzbar(p)) {
        mo_Melden(mo_Anfrage, leaf->linkeSeite, p->rechteSeite, p, bound);
        *fact = p;
        return 1;
      }
  return 0;
}

void MO_AllGleichungMatchInit(TermzelleT *t) {
  mo_SucheBeginnen(&RE_Gleichungsbaum, t);
  mo_AktBlatt = nullptr;
  mo_AktPaar = nullptr;
}

int MO_AllGleichungMatchNext(int mustOrder, TermpaarT **fact) {
  for (;;) {
    // mo_AktBlatt and mo_AktPaar keep the position inside a leaf, so every usable equation of a
    // leaf is reported in turn.
    if (mo_AktPaar == nullptr) {
      mo_AktBlatt = mo_NaechstesBlatt(&mo_BlattGebunden);
      if (mo_AktBlatt == nullptr) {
              return 0;
      }
      mo_AktPaar = mo_AktBlatt->ErstesTermpaar;
    }
    for (; mo_AktPaar != nullptr;) {
      TermpaarT *p = mo_AktPaar;
      mo_AktPaar = p->Nachf;
      if (!mo_Benutzbar(p)) continue;
      const TermzelleT *r = mo_RechteSeiteWahl(p);
      if (r == nullptr) continue;
      // Restored from the leaf's count, since mo_Geordnet and earlier reports may have changed
      // mo_Gebunden.
      mo_Gebunden = mo_BlattGebunden;
      if (mustOrder && !mo_Geordnet(mo_Anfrage, r)) continue;
      mo_Melden(mo_Anfrage, mo_AktBlatt->linkeSeite, r, p, mo_BlattGebunden);
      *fact = p;
      return 1;
    }
  }
}

// ---- rewritten copies ----

TermzelleT *MO_AllTermErsetztNeu(const TermzelleT *s, const TermzelleT *p) {
  mo_Bauer bau(&mo_Ersetzungsstapel);
  for (const TermzelleT *c = s;;) {
    const TermzelleT *last;
    // The cell p of s, which must be a cell of s, is replaced by sigma of the last reported right
    // side; every other cell is copied.
    if (c == p) {
      mo_SigmaEinbauen(bau, mo_RechteSeite);
      last = p->Ende;
    } else {
      bau.Zelle(TO_ZelleHolen(), c->Symbol, 0);
      last = c;
    }
    if (last == s->Ende) break;
    c = last->Nachf;
  }
  bau.letzte->Nachf = nullptr;
  return bau.kopf;
}

int MO_SeitenAnwendenNeu(TermzelleT *l, TermzelleT *r, TermzelleT *s, TermzelleT *p,
                         TermzelleT **out) {
  if (!MO_TermMatchen(l, r, p)) return 0;
  *out = MO_AllTermErsetztNeu(s, p);
  return 1;
}

int MO_ObjektAnwendenNeu(TermpaarT *fact, TermzelleT *s, TermzelleT **out, TermzelleT *p) {
  TermzelleT *r = fact->rechteSeite;
  // A record with an Instanzterm applies only under a total ordering, and then with that term as
  // right side.
  if (fact->Instanzterm != nullptr) {
    if (!ORD_OrdnungTotal) return 0;
    r = fact->Instanzterm;
  }
  if (!MO_SeitenAnwendenNeu(fact->linkeSeite, r, s, p, out)) return 0;
  // Set after the match, because MO_TermMatchen reports null as the fact.
  MO_AngewendetesObjekt = fact;
  return 1;
}

// ---- rewriting in place ----

// Replaces the last cell of the subterm at root by the cell neu, which takes its
// symbol and mark; every end pointer on the way down is redirected. neu keeps its
// successor. Returns the root (neu itself for a one-cell subterm).
static TermzelleT *mo_LetzteZelleErsetzen(TermzelleT *root, TermzelleT *neu) {
  // neu takes old's place in the chain while old's cell is left to the caller. For f(a, g(b)) and
  // old b: f and g get Ende neu, and g->Nachf = neu.
  TermzelleT *old = root->Ende;
  neu->Symbol = old->Symbol;
  neu->Marke = old->Marke;
  neu->Ende = neu;
  if (root == old) return neu;
  TermzelleT *c = root, *before = nullptr;
  while (c != old) {
    c->Ende = neu;
    TermzelleT *child = c->Nachf;
    before = c;
    // Skips all arguments but the last; before ends on the cell that precedes the last argument.
    for (int i = SO_Stelligkeit(c->Symbol); i > 1; i--) {
      before = child->Ende;
      child = child->Ende->Nachf;
    }
    c = child;
  }
  before->Nachf = neu;
  return root;
}

// Frees a list of whole subterms chained by the successor of their last cells.
static TermzelleT *mo_Freikette = nullptr;
static inline void mo_TeiltermFrei(TermzelleT *root) {
  // A whole subterm joins the chain by linking its last cell to the current head.
  root->Ende->Nachf = mo_Freikette;
  mo_Freikette = root;
}
static inline void mo_ZelleFrei(TermzelleT *cell) {
  cell->Nachf = mo_Freikette;
  mo_Freikette = cell;
}
static void mo_FreiketteAbgeben() {
  if (mo_Freikette == nullptr) return;
  // The whole chain goes onto the free list in one splice at the end of a replacement.
  TermzelleT *last = mo_Freikette;
  while (last->Nachf != nullptr) last = last->Nachf;
  last->Nachf = static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste);
  TO_FreispeicherManager.Freiliste = mo_Freikette;
  mo_Freikette = nullptr;
}

// A variable bound to the whole redex: the result is built as a copy and put into
// the kept cell.
static TermzelleT *mo_GanzeAnfrageErsetzen(bool firstCell) {
  TermzelleT *R = mo_Redex, *L = mo_RedexEnde;
  TermzelleT *after = L->Nachf;
  // The variable alone is the right side and is bound to the redex, so the term stays as it is.
  if (mo_RechteSeite->Symbol < 0 && -mo_RechteSeite->Symbol <= mo_Gebunden &&
      mo_B(-mo_RechteSeite->Symbol).Teilterm == R)
    return R;  // x -> x: nothing changes
  TermzelleT *n = mo_SigmaRNeu(mo_RechteSeite);
  // First-cell mode keeps R, so the predecessor's link to the redex stays right; the copy n is
  // built before any cell of the redex goes back, since n may copy the redex itself.
  if (firstCell) {
    if (R != L) {  // R->Nachf .. L go back in one splice
      L->Nachf = static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste);
      TO_FreispeicherManager.Freiliste = R->Nachf;
    }
    R->Symbol = n->Symbol;
    R->Marke = n->Marke;
    if (n->Ende == n) {
      R->Ende = R;
      R->Nachf = after;
    } else {
      R->Ende = n->Ende;
      R->Nachf = n->Nachf;
      n->Ende->Nachf = after;
    }
    TO_ZelleLoeschen(n);
    return R;
  }
  // Last-cell mode: R .. the cell before L go back, L becomes the copy's last cell.
  if (R != L) {
    // Last-cell mode keeps L, so the Ende of every enclosing term that ends at L stays right; the
    // caller gets the new root.
    TermzelleT *beforeL = R;
    while (beforeL->Nachf != L) beforeL = beforeL->Nachf;
    beforeL->Nachf = static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste);
    TO_FreispeicherManager.Freiliste = R;
  }
  TermzelleT *oldLast = n->Ende;
  // L replaces n's last cell; n's old last cell is then deleted.
  TermzelleT *root = mo_LetzteZelleErsetzen(n, L);
  if (oldLast != L) TO_ZelleLoeschen(oldLast);
  L->Nachf = after;
  return root;
}

static TermzelleT *mo_Ersetzen(bool firstCell) {
  TermzelleT *R = mo_Redex, *L = mo_RedexEnde;
  const TermzelleT *r = mo_RechteSeite;
  // A binding that is the redex itself overlaps every cell the walk below frees or reuses, so that
  // case builds a copy.
  if (!mo_GanzeAnfrage) return mo_GanzeAnfrageErsetzen(firstCell);
  TermzelleT *after = L->Nachf;

  // Which bound variables occur in r (bit 2).
  for (const TermzelleT *c = r;; c = c->Nachf) {
    // Bit 2 marks variables occurring in r; bit 1 later marks a subterm already moved.
    if (c->Symbol < 0 && -c->Symbol <= mo_Gebunden) mo_B(-c->Symbol).Benutzt |= 2;
    if (c == r->Ende) break;
  }
  // The variable whose moved subterm keeps L at the end (last-cell mode).
  int tailVar = 0;
  // The subterm of this variable already ends at L, so it can be moved as it is to the end of the
  // result.
  if (!firstCell && r->Ende->Symbol < 0 && -r->Ende->Symbol <= mo_Gebunden &&
      mo_B(-r->Ende->Symbol).Teilterm->Ende == L)
    tailVar = -r->Ende->Symbol;

  // Walk the left side along R: the skeleton cells and every subterm not carried into
  // the result go to the free chain; L is taken out of whatever holds it.
  {
    TermzelleT *c = R;
    const TermzelleT *l = mo_LinkeSeite;
    for (const TermzelleT *q = l;; q = q->Nachf) {
      if (q->Symbol >= 0 || -q->Symbol > mo_Gebunden) {
        TermzelleT *next = c->Nachf;
        // Skeleton cells go to the free chain, except the cell the mode keeps for the result.
        if (!(firstCell && c == R) && !(!firstCell && c == L)) mo_ZelleFrei(c);
        c = next;
      } else {
        const int j = -q->Symbol;
        MO_BindungT &b = mo_B(j);
        TermzelleT *next = c->Ende->Nachf;
        // Only the subterm of a variable's first occurrence, when r uses that variable, is carried
        // into the result; later occurrences of a repeated variable and unused bindings are freed.
        const bool kept = b.Teilterm == c && (b.Benutzt & 2);
        // In last-cell mode L is reserved for the result's last cell, so a subterm ending at L
        // gives up L to a fresh cell and L never reaches the free chain.
        if (!firstCell && c->Ende == L && j != tailVar) {
          TermzelleT *fresh = TO_ZelleHolen();
          // A one-cell subterm that is L itself: a kept binding gets a fresh copy of the cell.
          if (c == L) {
            if (kept) {
              fresh->Symbol = L->Symbol;
              fresh->Marke = L->Marke;
              fresh->Ende = fresh;
              b.Teilterm = fresh;
            } else {
              TO_ZelleLoeschen(fresh);
            }
          } else {
            TermzelleT *root = mo_LetzteZelleErsetzen(c, fresh);
            if (kept) b.Teilterm = root;
            else mo_TeiltermFrei(root);
          }
        } else if (!kept) {
          mo_TeiltermFrei(c);
        }
        c = next;
      }
      if (q == l->Ende) break;
    }
  }

  // A one-cell redex rewritten to a constant; its mark is set after building.
  const bool oneCell = R == L && r->Ende == r && r->Symbol >= 0;
  mo_Bauer bau(&mo_Kopierstapel);
  for (const TermzelleT *c = r;; c = c->Nachf) {
    const bool first = c == r;
    const bool last = c == r->Ende;
    if (c->Symbol >= 0 || -c->Symbol > mo_Gebunden) {
      // The first cell of r reuses R in first-cell mode and the last cell reuses L in last-cell
      // mode; other cells are fresh.
      TermzelleT *cell = (firstCell && first) ? R : (!firstCell && last) ? L : TO_ZelleHolen();
      bau.Zelle(cell, c->Symbol, 0);
    } else {
      const int j = -c->Symbol;
      MO_BindungT &b = mo_B(j);
      TermzelleT *root, *end;
      // The first use of a binding moves its subterm and later ones copy it; tailVar moves only at
      // the last cell of r, where its subterm ending at L belongs.
      const bool move = j == tailVar ? last : !(b.Benutzt & 1);
      if (move) {
        root = b.Teilterm;
        end = root->Ende;
        b.Benutzt |= 1;
      } else {
        mo_Bauer copy(&mo_Ersetzungsstapel);
        copy.Kopie(b.Teilterm, 1);
        root = copy.kopf;
        end = copy.letzte;
      }
      root->Marke = 1;
      // In last-cell mode a subterm ending the result gets L as its last cell and gives its old
      // end cell back.
      if (!firstCell && last && end != L) {
        TermzelleT *oldEnd = end;
        root = mo_LetzteZelleErsetzen(root, L);
        // For a moved one-cell subterm the root itself was replaced, so the binding now names L.
        if (move && oldEnd == b.Teilterm) b.Teilterm = root;
        mo_ZelleFrei(oldEnd);
        end = L;
      }
      // The first cell of r is a variable, so r is that variable alone; R takes the root's symbol,
      // end and successor, and the root cell is freed.
      if (firstCell && first) {  // r is this variable alone: its root moves into R
        R->Symbol = root->Symbol;
        R->Marke = 1;
        if (root == end) {
          R->Ende = R;
          end = R;
        } else {
          R->Ende = end;
          R->Nachf = root->Nachf;
        }
        mo_ZelleFrei(root);
        root = R;
      }
      bau.Teilterm(root, end);
    }
    if (last) break;
  }
  bau.letzte->Nachf = after;
  if (oneCell) bau.kopf->Marke = firstCell ? 1 : 0;
  // Bit 2 is cleared and bit 1 kept, so a further replacement with the same report copies every
  // binding.
  for (int j = 1; j <= mo_Gebunden; j++) mo_B(j).Benutzt &= 1;
  // Given back only now, after every cell of the left side has been read.
  mo_FreiketteAbgeben();
  return bau.kopf;
}

void MO_SigmaRInEZ() { mo_Ersetzen(true); }
TermzelleT *MO_SigmaRInLZ() { return mo_Ersetzen(false); }

// ---- subsumption search ----

int MO_GleichungSubsummiert(TermzelleT *s, TermzelleT *t) {
  Stat.SubsumptionsSuchen++;
  mo_SucheBeginnen(&RE_Gleichungsbaum, s);
  int bound;
  for (BlattT *leaf; (leaf = mo_NaechstesBlatt(&bound)) != nullptr;) {
    for (TermpaarT *p = leaf->ErstesTermpaar; p != nullptr; p = p->Nachf) {
      // A blocked fact is under its own ground-joinability test: it must not
      // subsume its own instances.
      if (!mo_Benutzbar(p)) continue;
      int b = bound;
      // The equation's right side is matched against t with the bindings of its left side against
      // s in force.
      if (!mo_Matchen(p->rechteSeite, t, nullptr, &b)) continue;
      mo_Melden(s, leaf->linkeSeite, p->rechteSeite, p, b);
      return 1;
    }
  }
  return 0;
}

// ---- Skolem variants ----

static inline bool mo_SkolemSymbol(SymbolT f) {
  // A function symbol that occurs in no equation counts as a Skolem symbol here.
  return f >= 0 && f <= SO_LetzteFVar && !SO_SymbolInfo[f].InGleichungen;
}

static int mo_SkolemGleich(const TermzelleT *s, const TermzelleT *t) {
  const TermzelleT *c = s, *d = t;
  for (;;) {
    if (c->Symbol != d->Symbol) return 0;
    const TermzelleT *cl, *dl;
    // A Skolem symbol's arguments are skipped whole, so s(a) and s(b) compare equal.
    if (mo_SkolemSymbol(c->Symbol)) {
      cl = c->Ende;
      dl = d->Ende;
    } else {
      cl = c;
      dl = d;
    }
    // The comparison ends with s, and t must end at the same place.
    if (cl == s->Ende) return dl == t->Ende;
    c = cl->Nachf;
    d = dl->Nachf;
  }
}

int MO_TermeSkolemGleich(const TermzelleT *s, const TermzelleT *t) { return mo_SkolemGleich(s, t); }

// One orientation: pattern sides p1, p2 against u1, u2; the bank holds the subterm
// of each variable's first occurrence.
static int mo_SkolemSeite(const TermzelleT *p, const TermzelleT *u) {
  const TermzelleT *c = u;
  for (const TermzelleT *q = p;; q = q->Nachf) {
    const TermzelleT *skipTo;
    if (q->Symbol < 0) {
      MO_BindungT &b = mo_B(-q->Symbol);
      // A variable binds at its first occurrence and must later meet a subterm equal up to Skolem
      // arguments.
      if (b.Teilterm == nullptr)
        b.Teilterm = const_cast<TermzelleT *>(c);
      else if (!mo_SkolemGleich(b.Teilterm, c))
        return 0;
      if (q == p->Ende) return 1;
      c = c->Ende->Nachf;
      continue;
    }
    if (c->Symbol != q->Symbol) return 0;
    // Under a Skolem symbol pattern and query skip their whole subterms.
    if (mo_SkolemSymbol(q->Symbol)) {
      skipTo = q->Ende;
      if (skipTo == p->Ende) return 1;
      q = skipTo;
      c = c->Ende->Nachf;
      continue;
    }
    if (q == p->Ende) return 1;
    c = c->Nachf;
  }
}

static int mo_SkolemPaar(const TermzelleT *l, const TermzelleT *r, const TermzelleT *s,
                         const TermzelleT *t) {
  int lowest = 0;
  for (const TermzelleT *side : {l, r})
    for (const TermzelleT *c = side;; c = c->Nachf) {
      if (c->Symbol < lowest) lowest = c->Symbol;
      if (c == side->Ende) break;
    }
  // Clears the records of the variables of both sides, since a null record marks an unbound
  // variable.
  for (int j = 1; j <= -lowest; j++) mo_B(j) = MO_BindungT{};
  return mo_SkolemSeite(l, s) && mo_SkolemSeite(r, t);
}

int MO_TermpaarSkolemvariante(const TermzelleT *l, const TermzelleT *r, const TermzelleT *s,
                              const TermzelleT *t) {
  mo_Gebunden = 0;
  // Tries s, t against l, r and, when that fails, with s and t swapped.
  return mo_SkolemPaar(l, r, s, t) || mo_SkolemPaar(l, r, t, s);
}

void MO_BindungenDrucken() {
  for (int j = 1; j <= mo_Gebunden; j++)
    IO_DruckeFlex("x%d<-%t\n", j, static_cast<const TermzelleT *>(mo_B(j).Teilterm));
}

void MO_Zuruecksetzen() {
  // The array goes back and the next mo_B or MO_InitApriori allocates again; the work stacks keep
  // their capacity.
  our_dealloc(mo_BankAnfang);
  mo_BankAnfang = mo_Bank = nullptr;
  mo_BankGroesse = 0;
  MO_AngewendetesObjekt = nullptr;
  mo_Redex = mo_RedexEnde = nullptr;
  mo_Gebunden = 0;
  mo_RechteSeite = mo_LinkeSeite = nullptr;
  mo_GanzeAnfrage = 1;
  mo_Ausgeschlossen = nullptr;
  mo_RahmenFuellung = 0;
  mo_Anfrage = nullptr;
  mo_AktBlatt = nullptr;
  mo_AktPaar = nullptr;
  mo_BlattGebunden = 0;
  mo_Freikette = nullptr;
}
