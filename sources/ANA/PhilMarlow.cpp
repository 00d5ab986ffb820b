// The analysis of the specification, run once per process before the first strategy.
//
// The analysed equations and goals are built from the normalised specification with
// cells and list cells of their own (our_alloc), because they outlive the pools that
// are emptied between strategy runs.
//
// In automatic mode the equations are matched against a table of axiom patterns: an
// equation matches a pattern when it is a variant of it under a one-to-one renaming of
// function symbols (of equal arity) and variables. The axioms found are then matched
// against the structure records; each record names its axioms by pattern and says which
// structure letter each pattern letter stands for, so that the same symbol must play the
// same letter throughout the record and distinct letters need distinct symbols. Of the
// records that match, the most specific type wins; a type is more specific than another
// when one of its records contains one of the other's records up to renaming of letters.
#include "ANA/PhilMarlow.h"

#include <cstring>

#include "ANA/YFiles.h"
#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/Hilfsroutinen.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/VariablenMengen.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"

ConszelleT *PM_Gleichungen = nullptr;
ConszelleT *PM_Ziele = nullptr;
int PM_ErkannterTyp = PM_Orkus;

// The place in the file of each goal of PM_Ziele, which the normalisation may have
// reordered. They belong to the list they were taken for: a list built another way
// counts its goals in its own order.
static int32_t *pm_Zielnummern = nullptr;
static int pm_AnzahlZielnummern = 0;
static const ConszelleT *pm_ZielnummernListe = nullptr;

unsigned PM_Zielnummer(int k) {
  if (PM_Ziele != pm_ZielnummernListe || k < 0 || k >= pm_AnzahlZielnummern)
    return static_cast<unsigned>(k + 1);
  return static_cast<unsigned>(pm_Zielnummern[k]);
}

// ---------------------------------------------------------------------------------
// Tables. In the texts lower-case letters are variables and every other character
// but "(", ")", "," "=" and the blank is a function letter; each character stands for
// itself, a backslash included.

constexpr int pm_AnzahlMuster = 40;
constexpr int pm_MaxZellen = 32;

struct AxiomMusterT {
  int32_t Nummer;
  char Buchstaben[12];
  const char *Text;
  // The compiled pattern: preorder codes of both sides, variables -1, -2, ... and
  // function letters IntPaarS8Bilden(running number, arity); 0 ends a side.
  SymbolT Links[pm_MaxZellen];
  SymbolT Rechts[pm_MaxZellen];
  SymbolT Codes[12];
};

static AxiomMusterT pm_Muster[pm_AnzahlMuster + 1] = {
    {0, "+", "+(+(x,y),z) = +(x,+(y,z))", {}, {}, {}},
    {1, "+0", "+(0,x) = x", {}, {}, {}},
    {2, "+0", "+(x,0) = x", {}, {}, {}},
    {3, "+-0", "+(-(x),x) = 0", {}, {}, {}},
    {4, "+-0", "+(x,-(x)) = 0", {}, {}, {}},
    {5, "*+", "*(+(y,z),x) = +(*(y,x),*(z,x))", {}, {}, {}},
    {6, "*+", "*(x,+(y,z)) = +(*(x,y),*(x,z))", {}, {}, {}},
    {7, "*/", "*(/(x,y),y) = x", {}, {}, {}},
    {8, "*\\", "*(x,\\(x,y)) = y", {}, {}, {}},
    {9, "F", "F(x,y) = F(y,x)", {}, {}, {}},
    {10, "F", "F(x,x) = x", {}, {}, {}},
    {11, "*", "*(*(x,y,z),u,*(x,y,v)) = *(x,y,*(z,u,v))", {}, {}, {}},
    {12, "*", "*(x,x,y) = x", {}, {}, {}},
    {13, "*", "*(x,y,y) = y", {}, {}, {}},
    {14, "*-", "*(-(x),x,y) = y", {}, {}, {}},
    {15, "*-", "*(x,y,-(y)) = x", {}, {}, {}},
    {16, "OU", "O(x,U(x,y)) = x", {}, {}, {}},
    {17, "ON", "N(O(N(O(x,y)),N(O(x,N(y))))) = x", {}, {}, {}},
    {18, "ON", "N(O(N(O(x,y)),N(O(N(x),y)))) = y", {}, {}, {}},
    {19, "ON", "N(O(N(O(x,N(y))),N(O(x,y)))) = x", {}, {}, {}},
    {20, "ON", "N(O(N(O(N(x),y)),N(O(x,y)))) = y", {}, {}, {}},
    {21, "A+*-", "A(x,y,z) = +(*(*(x,y),z),-(*(x,*(y,z))))", {}, {}, {}},
    {22, "C+*-", "C(x,y) = +(*(y,x),-(*(x,y)))", {}, {}, {}},
    {23, "*", "*(*(x,x),y) = *(x,*(x,y))", {}, {}, {}},
    {24, "*", "*(*(x,y),y) = *(x,*(y,y))", {}, {}, {}},
    {25, "IT", "I(I(x,y),I(I(y,z),I(x,z))) = T", {}, {}, {}},
    {26, "I", "I(I(x,y),y) = I(I(y,x),x)", {}, {}, {}},
    {27, "I!T", "I(I(!(x),!(y)),I(y,x)) = T", {}, {}, {}},
    {28, "^!T", "!(x) = ^(x,T)", {}, {}, {}},
    {29, "^F", "^(x,x) = F", {}, {}, {}},
    {30, "*F", "*(x,F) = F", {}, {}, {}},
    {31, "*^TF", "*(^(T,x),x) = F", {}, {}, {}},
    {32, "^T", "^(x,^(T,y)) = ^(^(x,T),y)", {}, {}, {}},
    {33, "*^T", "*(^(*(^(T,x),y),T),y) = *(^(*(^(T,y),x),T),x)", {}, {}, {}},
    {34, "F", "F(x,F(y,z)) = F(F(x,y),F(x,z))", {}, {}, {}},
    {35, "_S", "_(_(_(S,x),y),z) = _(_(x,z),_(y,z))", {}, {}, {}},
    {36, "_B", "_(_(_(B,x),y),z) = _(x,_(y,z))", {}, {}, {}},
    {37, "_T", "_(_(T,x),y) = _(y,x)", {}, {}, {}},
    {38, "_O", "_(_(O,x),y) = _(y,_(x,y))", {}, {}, {}},
    {39, "_Q", "_(_(_(Q,x),y),z) = _(y,_(x,z))", {}, {}, {}},
    {40, "", "", {}, {}, {}},
};

static const char *const pm_Typnamen[PM_AnzahlTypen] = {
    "BoolescheAlgebra", "TernaereBoolescheAlgebra", "Gruppe", "VerbandsgeordneteGruppe",
    "WajsbergAlgebra", "AlternativeWajsbergAlgebra", "Verband", "RobbinsAlgebra", "Ring",
    "NichtassoziativerRing", "Quasigruppe", "Praeloop", "Loop", "LDAlgebra",
    "KombinatorlogikQ", "KombinatorlogikB", "KombinatorlogikO", "KombinatorlogikS",
    "KombinatorlogikBT", "Orkus"};

constexpr int pm_AnzahlStrukturen = 34;
constexpr int pm_MaxEintraege = 18;
constexpr int pm_MaxBuchstaben = 8;

struct StrukturEintragT {
  int32_t Muster;
  char Buchstaben[12];
};

struct StrukturT {
  int32_t Typ;
  char Buchstaben[12];
  StrukturEintragT Axiome[pm_MaxEintraege];
  SymbolT Bindungen[pm_MaxBuchstaben];
};

static StrukturT pm_Strukturen[pm_AnzahlStrukturen] = {
    {0, "+*-01", {{1, "+0"}, {3, "+-1"}, {9, "+"}, {1, "*1"}, {3, "*-0"}, {9, "*"}, {5, "*+"}, {5, "+*"}}, {}},
    {0, "+*-01", {{2, "+0"}, {4, "+-1"}, {9, "+"}, {2, "*1"}, {4, "*-0"}, {9, "*"}, {6, "*+"}, {6, "+*"}}, {}},
    {1, "*-", {{11, "*"}, {12, "*"}, {13, "*"}, {14, "*-"}}, {}},
    {1, "*-", {{11, "*"}, {12, "*"}, {13, "*"}, {15, "*-"}}, {}},
    {1, "*-", {{11, "*"}, {12, "*"}, {14, "*-"}, {15, "*-"}}, {}},
    {1, "*-", {{11, "*"}, {13, "*"}, {14, "*-"}, {15, "*-"}}, {}},
    {2, "+-0", {{0, "+"}, {1, "+0"}, {3, "+-0"}}, {}},
    {2, "+-0", {{0, "+"}, {2, "+0"}, {4, "+-0"}}, {}},
    {3, "*UO/1", {{0, "*"}, {1, "*1"}, {3, "*/1"}, {0, "U"}, {9, "U"}, {10, "U"}, {5, "*U"}, {6, "*U"},
                  {0, "O"}, {9, "O"}, {10, "O"}, {5, "*O"}, {6, "*O"}, {16, "OU"}, {16, "UO"}}, {}},
    {3, "*UO/1", {{0, "*"}, {2, "*1"}, {4, "*/1"}, {0, "U"}, {9, "U"}, {10, "U"}, {5, "*U"}, {6, "*U"},
                  {0, "O"}, {9, "O"}, {10, "O"}, {5, "*O"}, {6, "*O"}, {16, "OU"}, {16, "UO"}}, {}},
    {7, "ON", {{9, "O"}, {0, "O"}, {17, "ON"}}, {}},
    {7, "ON", {{9, "O"}, {0, "O"}, {18, "ON"}}, {}},
    {7, "ON", {{9, "O"}, {0, "O"}, {19, "ON"}}, {}},
    {7, "ON", {{9, "O"}, {0, "O"}, {20, "ON"}}, {}},
    {8, "+*-0", {{0, "+"}, {1, "+0"}, {3, "+-0"}, {9, "+"}, {0, "*"}, {5, "*+"}, {6, "*+"}}, {}},
    {8, "+*-0", {{0, "+"}, {2, "+0"}, {4, "+-0"}, {9, "+"}, {0, "*"}, {5, "*+"}, {6, "*+"}}, {}},
    {9, "A+*C-0", {{0, "+"}, {1, "+0"}, {3, "+-0"}, {9, "+"}, {23, "*"}, {24, "*"}, {5, "*+"}, {6, "*+"},
                   {21, "A+*-"}, {22, "C+*-"}}, {}},
    {9, "A+*C-0", {{0, "+"}, {2, "+0"}, {4, "+-0"}, {9, "+"}, {23, "*"}, {24, "*"}, {5, "*+"}, {6, "*+"},
                   {21, "A+*-"}, {22, "C+*-"}}, {}},
    {9, "A+*C-0", {{0, "+"}, {1, "+0"}, {3, "+-0"}, {9, "+"}, {23, "*"}, {5, "*+"}, {6, "*+"},
                   {21, "A+*-"}, {22, "C+*-"}}, {}},
    {9, "A+*C-0", {{0, "+"}, {2, "+0"}, {4, "+-0"}, {9, "+"}, {23, "*"}, {5, "*+"}, {6, "*+"},
                   {21, "A+*-"}, {22, "C+*-"}}, {}},
    {9, "A+*C-0", {{0, "+"}, {1, "+0"}, {3, "+-0"}, {9, "+"}, {24, "*"}, {5, "*+"}, {6, "*+"},
                   {21, "A+*-"}, {22, "C+*-"}}, {}},
    {9, "A+*C-0", {{0, "+"}, {2, "+0"}, {4, "+-0"}, {9, "+"}, {24, "*"}, {5, "*+"}, {6, "*+"},
                   {21, "A+*-"}, {22, "C+*-"}}, {}},
    {4, "I!T", {{1, "IT"}, {25, "IT"}, {26, "I"}, {27, "I!T"}}, {}},
    {5, "^*!TF", {{28, "^!T"}, {2, "^F"}, {29, "^F"}, {2, "*T"}, {30, "*F"}, {31, "*^TF"}, {32, "^T"},
                  {33, "*^T"}}, {}},
    {13, "F", {{34, "F"}}, {}},
    {17, "_S", {{35, "_S"}}, {}},
    {15, "_B", {{36, "_B"}}, {}},
    {18, "_BT", {{36, "_B"}, {37, "_T"}}, {}},
    {16, "_O", {{38, "_O"}}, {}},
    {14, "_Q", {{39, "_Q"}}, {}},
    {6, "OU", {{0, "O"}, {9, "O"}, {0, "U"}, {9, "U"}}, {}},
    {10, "*\\/", {{7, "*/"}, {8, "*\\"}, {7, "/*"}, {8, "\\*"}}, {}},
    {11, "*1", {{1, "*1"}, {2, "*1"}}, {}},
    {12, "*\\/1", {{7, "*/"}, {8, "*\\"}, {7, "/*"}, {8, "\\*"}, {1, "*1"}, {2, "*1"}}, {}},
};

const char *PM_StrukturTypName(int type) { return pm_Typnamen[type]; }

// ---------------------------------------------------------------------------------
// Analysed equations and goals.

static ConszelleT *pm_Paar(TermzelleT *l, TermzelleT *r) {
  return consM(l, reinterpret_cast<ConszelleT *>(r));
}

// The pairs of sides in the given order, as a new list. A null side separates the
// blocks of a DATABASE specification and stands for no pair.
static ConszelleT *pm_Paarliste(int n, SpecTermT *const *links, SpecTermT *const *rechts,
                                const SN_ZielT *ziele, bool renumber) {
  ConszelleT *list = nullptr;
  for (int k = 0; k < n; k++) {
    SI_Pruefpunkt();  // a big specification takes a while
    const SpecTermT *ls = ziele != nullptr ? ziele[k].links : links[k];
    const SpecTermT *rs = ziele != nullptr ? ziele[k].rechts : rechts[k];
    if (ls == nullptr || rs == nullptr) continue;
    TermzelleT *l, *r;
    TO_PlattklopfenLRMitMalloc(ls, rs, &l, &r);
    if (renumber) BO_TermpaarNormierenAlsKP(l, r);
    ConsM(pm_Paar(l, r), &list);
  }
  reverse(&list);
  return list;
}

// Associativity sets bit 1 of the root symbol, commutativity bit 2; both make it AC.
static void pm_ACMarkieren() {
  const int n = SO_LetzteFVar + 1;
  int *gesetze = static_cast<int *>(our_alloc(static_cast<size_t>(n) * sizeof(int)));
  for (int f = 0; f < n; f++) gesetze[f] = 0;
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
    const TermzelleT *l = PM_Links(c), *r = PM_Rechts(c);
    int bit = 0;
    if (TO_IstAssoziativitaet(l, r))
      bit = 1;
    else if (TO_IstKommutativitaet(l, r))
      bit = 2;
    if (bit == 0) continue;
    const SymbolT f = l->Symbol;
    gesetze[f] |= bit;
    if (gesetze[f] == 3) SO_SymbolInfo[f].AC = 1;
  }
  our_dealloc(gesetze);
}

static void pm_DistributivitaetMarkieren() {
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
    const TermzelleT *l = PM_Links(c), *r = PM_Rechts(c);
    if (TO_IstDistributivitaet(l, r))
      SO_SymbolInfo[l->Symbol].DistributivUeber = r->Symbol;
    else if (TO_IstDistributivitaetUmgekehrt(l, r))
      SO_SymbolInfo[r->Symbol].DistributivUeber = l->Symbol;
  }
}

// ---------------------------------------------------------------------------------
// Compiling the patterns.

struct pm_LeserT {
  const char *p;
  char Buchstabe[16];  // the letters met so far, with their codes
  SymbolT Code[16];
  int Anzahl;
  int Funktionen;
  int Variablen;
};

static SymbolT pm_CodeVon(pm_LeserT *reader, char letter, int arity) {
  for (int i = 0; i < reader->Anzahl; i++)
    if (reader->Buchstabe[i] == letter) return reader->Code[i];
  const bool variable = letter >= 'a' && letter <= 'z';
  const SymbolT code = variable ? static_cast<SymbolT>(-(++reader->Variablen))
                                : static_cast<SymbolT>(IntPaarS8Bilden(
                                      static_cast<int16_t>(++reader->Funktionen),
                                      static_cast<int16_t>(arity)));
  reader->Buchstabe[reader->Anzahl] = letter;
  reader->Code[reader->Anzahl++] = code;
  return code;
}

static void pm_Leerzeichen(pm_LeserT *reader) {
  while (*reader->p == ' ') reader->p++;
}

// One term of a well-formed table text, in preorder; n counts the cells written.
static void pm_TermLesen(pm_LeserT *reader, SymbolT *cells, int *n) {
  pm_Leerzeichen(reader);
  const char letter = *reader->p++;
  const int root = (*n)++;
  int arity = 0;
  if (*reader->p == '(') {
    reader->p++;
    for (;;) {
      pm_TermLesen(reader, cells, n);
      arity++;
      pm_Leerzeichen(reader);
      if (*reader->p++ == ')') break;  // else ','
    }
  }
  cells[root] = pm_CodeVon(reader, letter, arity);
}

static void pm_MusterUebersetzen(AxiomMusterT *muster) {
  pm_LeserT reader{};
  reader.p = muster->Text;
  int n = 0;
  pm_TermLesen(&reader, muster->Links, &n);
  muster->Links[n] = 0;
  pm_Leerzeichen(&reader);
  reader.p++;  // '='
  n = 0;
  pm_TermLesen(&reader, muster->Rechts, &n);
  muster->Rechts[n] = 0;
  for (int i = 0; muster->Buchstaben[i] != '\0'; i++) {
    muster->Codes[i] = 0;
    for (int k = 0; k < reader.Anzahl; k++)
      if (reader.Buchstabe[k] == muster->Buchstaben[i]) muster->Codes[i] = reader.Code[k];
  }
}

// ---------------------------------------------------------------------------------
// Matching equations against patterns.

// The correspondence of pattern codes and specification symbols built by a match.
struct pm_ZuordnungT {
  SymbolT Code[2 * pm_MaxZellen];
  SymbolT Symbol[2 * pm_MaxZellen];
  int Anzahl;
};

static bool pm_Zuordnen(pm_ZuordnungT *z, SymbolT code, SymbolT symbol) {
  for (int i = 0; i < z->Anzahl; i++) {
    if (z->Code[i] == code) return z->Symbol[i] == symbol;
    if (z->Symbol[i] == symbol) return false;
  }
  z->Code[z->Anzahl] = code;
  z->Symbol[z->Anzahl++] = symbol;
  return true;
}

// The equation side t is the pattern side under the correspondence, extended as needed.
static bool pm_MusterPasst(const SymbolT *muster, const TermzelleT *t, pm_ZuordnungT *z) {
  const TermzelleT *end = t->Ende;
  int i = 0;
  for (;; t = t->Nachf, i++) {
    const SymbolT code = muster[i], s = t->Symbol;
    if (code == 0) return false;
    if (code < 0) {
      if (s >= 0) return false;
    } else if (s < 0 || s > SO_LetzteFVar || SO_Stelligkeit(s) != IntPaarS8Zweites(code)) {
      return false;
    }
    if (!pm_Zuordnen(z, code, s)) return false;
    if (t == end) break;
  }
  return muster[i + 1] == 0;
}

static bool pm_PaarPasst(const AxiomMusterT *muster, const TermzelleT *l, const TermzelleT *r,
                         pm_ZuordnungT *z) {
  z->Anzahl = 0;
  return pm_MusterPasst(muster->Links, l, z) && pm_MusterPasst(muster->Rechts, r, z);
}

// One axiom found in the specification.
struct AxiomFundT {
  int32_t Muster;
  SymbolT Symbole[10];  // the symbol bound to each pattern letter
  int32_t InBenutzung;
  VariablenMengeT Plaetze;  // the letter slots (slot i as x_{i+1}) this axiom bound
};

static FreispeicherManagerT pm_FundManager;

static AxiomFundT *pm_AxiomErkennen(const TermzelleT *l, const TermzelleT *r) {
  pm_ZuordnungT z;
  for (int m = 0; m < pm_AnzahlMuster; m++) {
    const AxiomMusterT *muster = &pm_Muster[m];
    if (!pm_PaarPasst(muster, l, r, &z) && !pm_PaarPasst(muster, r, l, &z)) continue;
    AxiomFundT *fund = SV_ElementNehmen<AxiomFundT>(&pm_FundManager);
    fund->Muster = m;
    for (int i = 0; muster->Buchstaben[i] != '\0'; i++) {
      fund->Symbole[i] = PM_KeineBindung;
      for (int k = 0; k < z.Anzahl; k++)
        if (z.Code[k] == muster->Codes[i]) fund->Symbole[i] = z.Symbol[k];
    }
    fund->InBenutzung = 0;
    fund->Plaetze = {0, nullptr};
    return fund;
  }
  return nullptr;
}

static void pm_KomprimatFreigeben(void *entry) {
  AxiomFundT *fund = static_cast<AxiomFundT *>(entry);
  VM_MengeLoeschen(&fund->Plaetze);
  SV_ElementZurueckgeben(&pm_FundManager, fund);
}

// ---------------------------------------------------------------------------------
// Matching found axioms against structure records.

static int pm_Platz(const StrukturT *s, char letter) {
  const char *p = std::strchr(s->Buchstaben, letter);
  return p != nullptr && letter != '\0' ? static_cast<int>(p - s->Buchstaben) : -1;
}

static inline SymbolT pm_PlatzVariable(int slot) { return static_cast<SymbolT>(-(slot + 1)); }

static void pm_PlaetzeLoesen(StrukturT *s, AxiomFundT *fund) {
  for (int slot = 0; slot < pm_MaxBuchstaben; slot++)
    if (!VM_NichtEnthaltenIn(&fund->Plaetze, pm_PlatzVariable(slot)))
      s->Bindungen[slot] = PM_KeineBindung;
  VM_MengeLoeschen(&fund->Plaetze);
  fund->Plaetze = {0, nullptr};
}

// Binds the letters of entry e to the symbols of the found axiom; false if one does
// not fit. The slots it bound are recorded in the axiom's set.
static bool pm_Binden(StrukturT *s, const StrukturEintragT *e, AxiomFundT *fund) {
  const char *musterBuchstaben = pm_Muster[e->Muster].Buchstaben;
  for (int i = 0; musterBuchstaben[i] != '\0'; i++) {
    const int slot = pm_Platz(s, e->Buchstaben[i]);
    const SymbolT symbol = fund->Symbole[i];
    if (slot < 0) return false;
    if (s->Bindungen[slot] != PM_KeineBindung) {
      if (s->Bindungen[slot] != symbol) return false;
      continue;
    }
    for (int other = 0; other < pm_MaxBuchstaben; other++)
      if (s->Bindungen[other] == symbol) return false;
    s->Bindungen[slot] = symbol;
    VM_ElementEinfuegen(&fund->Plaetze, pm_PlatzVariable(slot));
  }
  return true;
}

static bool pm_StrukturPasst(StrukturT *s, int entry, ConszelleT *funde) {
  const StrukturEintragT *e = &s->Axiome[entry];
  if (e->Muster == pm_AnzahlMuster) return true;
  for (ConszelleT *c = funde; c != nullptr; c = c->cdr) {
    AxiomFundT *fund = static_cast<AxiomFundT *>(c->car);
    if (fund->InBenutzung || fund->Muster != e->Muster) continue;
    if (pm_Binden(s, e, fund)) {
      fund->InBenutzung = 1;
      if (pm_StrukturPasst(s, entry + 1, funde)) return true;
      fund->InBenutzung = 0;
    }
    pm_PlaetzeLoesen(s, fund);
  }
  return false;
}

// Every record starts unbound, with the first empty entry turned into the end entry.
static void pm_StrukturenVorbereiten() {
  for (StrukturT &s : pm_Strukturen) {
    for (SymbolT &b : s.Bindungen) b = PM_KeineBindung;
    for (int i = 0; i < pm_MaxEintraege - 1 && s.Axiome[i].Muster != pm_AnzahlMuster; i++)
      if (s.Axiome[i].Muster == 0 && s.Axiome[i].Buchstaben[0] == '\0') {
        s.Axiome[i].Muster = pm_AnzahlMuster;
        break;
      }
  }
}

// ---------------------------------------------------------------------------------
// The type order.

static int pm_Eintraege(const StrukturT *s) {
  int n = 0;
  while (s->Axiome[n].Muster != pm_AnzahlMuster) n++;
  return n;
}

struct pm_AbbildungT {
  char Bild[256];  // letter of S -> letter of R, 0: unmapped
  char Urbild[256];
};

// Gives S's entries k.. distinct unused entries of R under one injective letter mapping.
static bool pm_EintraegeZuordnen(const StrukturT *r, const StrukturT *s, int k, bool *benutzt,
                                 pm_AbbildungT *abb) {
  if (s->Axiome[k].Muster == pm_AnzahlMuster) return true;
  const StrukturEintragT *se = &s->Axiome[k];
  for (int i = 0; r->Axiome[i].Muster != pm_AnzahlMuster; i++) {
    const StrukturEintragT *re = &r->Axiome[i];
    if (benutzt[i] || re->Muster != se->Muster) continue;
    const pm_AbbildungT vorher = *abb;
    bool fits = true;
    for (int p = 0; se->Buchstaben[p] != '\0' && fits; p++) {
      const unsigned char a = static_cast<unsigned char>(se->Buchstaben[p]);
      const unsigned char b = static_cast<unsigned char>(re->Buchstaben[p]);
      if (abb->Bild[a] != 0)
        fits = abb->Bild[a] == static_cast<char>(b);
      else if (abb->Urbild[b] != 0)
        fits = false;
      else
        abb->Bild[a] = static_cast<char>(b), abb->Urbild[b] = static_cast<char>(a);
    }
    if (fits) {
      benutzt[i] = true;
      if (pm_EintraegeZuordnen(r, s, k + 1, benutzt, abb)) return true;
      benutzt[i] = false;
    }
    *abb = vorher;
  }
  return false;
}

// 1 if some record of type i contains some record of type j up to renaming of letters.
static int pm_TypUmfasst(int i, int j) {
  for (const StrukturT &r : pm_Strukturen) {
    if (r.Typ != i) continue;
    for (const StrukturT &s : pm_Strukturen) {
      if (s.Typ != j) continue;
      if (std::strlen(s.Buchstaben) > std::strlen(r.Buchstaben) ||
          pm_Eintraege(&s) > pm_Eintraege(&r))
        continue;
      bool benutzt[pm_MaxEintraege] = {};
      pm_AbbildungT abb{};
      if (pm_EintraegeZuordnen(&r, &s, 0, benutzt, &abb)) return 1;
    }
  }
  return 0;
}

static int pm_Typordnung[PM_AnzahlTypen][PM_AnzahlTypen];

// "Orkus" has no record; it is set below every other type.
static void pm_TypordnungBerechnen() {
  for (int i = 0; i < PM_AnzahlTypen; i++) {
    pm_Typordnung[i][i] = 2;
    for (int j = i + 1; j < PM_AnzahlTypen; j++) {
      int a, b;
      if (j == PM_Orkus) {
        a = 1, b = 0;
      } else {
        a = pm_TypUmfasst(i, j);
        b = pm_TypUmfasst(j, i);
      }
      pm_Typordnung[i][j] = a && b ? 2 : a ? 0 : b ? 1 : 3;
      pm_Typordnung[j][i] = a && b ? 2 : a ? 1 : b ? 0 : 3;
    }
  }
}

int PM_TypVergleich(int i, int j) { return pm_Typordnung[i][j]; }

// ---------------------------------------------------------------------------------

static void pm_StrukturErkennen() {
  SV_BeliebigenManagerInitialisieren(&pm_FundManager, sizeof(AxiomFundT), 8, 1,
                                     "Komprimatdarstellung fuer Analysekomponente");
  for (int m = 0; m < pm_AnzahlMuster; m++) pm_MusterUebersetzen(&pm_Muster[m]);
  pm_StrukturenVorbereiten();
  pm_TypordnungBerechnen();

  ConszelleT *funde = nullptr;
  for (ConszelleT *c = PM_Gleichungen; c != nullptr; c = c->cdr) {
    SI_Pruefpunkt();
    AxiomFundT *fund = pm_AxiomErkennen(PM_Links(c), PM_Rechts(c));
    if (fund != nullptr) Cons(fund, &funde);
  }

  // Each record is tried from scratch: axioms used by an earlier record, even a
  // matching one, must be free for the next, or a ring is never found behind its group.
  int best = PM_Orkus;
  StrukturT *erkannt = nullptr;
  for (StrukturT &s : pm_Strukturen) {
    for (ConszelleT *c = funde; c != nullptr; c = c->cdr) {
      AxiomFundT *fund = static_cast<AxiomFundT *>(c->car);
      fund->InBenutzung = 0;
      VM_MengeLoeschen(&fund->Plaetze);
      fund->Plaetze = {0, nullptr};
    }
    for (SymbolT &b : s.Bindungen) b = PM_KeineBindung;
    if (!pm_StrukturPasst(&s, 0, funde)) continue;
    const int code = pm_Typordnung[s.Typ][best];
    if (code == 0 || (code == 3 && s.Typ < best)) {
      erkannt = &s;
      best = s.Typ;
    }
  }
  PM_ErkannterTyp = best;
  if (erkannt != nullptr)
    PM_StrategienBilden(best, erkannt->Buchstaben, erkannt->Bindungen);
  else
    PM_StrategienBilden(PM_Orkus, "", nullptr);

  mapc(pm_KomprimatFreigeben, funde);
  free_list(funde);
}

void PM_SpezifikationAnalysieren() {
  PM_Gleichungen =
      pm_Paarliste(SN_AnzahlGleichungen, SN_LinkeSeiten, SN_RechteSeiten, nullptr, true);
  PM_Ziele = pm_Paarliste(SN_AnzahlZiele, nullptr, nullptr, SN_Ziele, false);
  if (pm_Zielnummern != nullptr) our_dealloc(pm_Zielnummern);
  pm_Zielnummern =
      static_cast<int32_t *>(our_alloc((SN_AnzahlZiele + 1) * sizeof(int32_t)));
  pm_AnzahlZielnummern = 0;
  for (int k = 0; k < SN_AnzahlZiele; k++)
    if (SN_Ziele[k].links != nullptr && SN_Ziele[k].rechts != nullptr)
      pm_Zielnummern[pm_AnzahlZielnummern++] = SN_Ziele[k].nummer;
  pm_ZielnummernListe = PM_Ziele;
  pm_ACMarkieren();
  pm_DistributivitaetMarkieren();
  PM_ErkannterTyp = PM_Orkus;
  if (!PA_Automodus()) return;
  pm_StrukturErkennen();
}

static void pm_PaarlisteFreigeben(ConszelleT *list) {
  for (ConszelleT *c = list; c != nullptr; c = c->cdr) {
    ConszelleT *pair = static_cast<ConszelleT *>(c->car);
    TO_TermLoeschenM(PM_Links(c));
    TO_TermLoeschenM(PM_Rechts(c));
    free_cellM(pair);
  }
  free_listM(list);
}

void PM_Aufraeumen() {
  pm_PaarlisteFreigeben(PM_Gleichungen);
  pm_PaarlisteFreigeben(PM_Ziele);
  PM_Gleichungen = nullptr;
  PM_Ziele = nullptr;
  if (pm_Zielnummern != nullptr) our_dealloc(pm_Zielnummern);
  pm_Zielnummern = nullptr;
  pm_AnzahlZielnummern = 0;
  pm_ZielnummernListe = nullptr;
}

void PM_Zuruecksetzen() {
  PM_Aufraeumen();
  PM_ErkannterTyp = PM_Orkus;
  for (auto &zeile : pm_Typordnung)
    for (int &code : zeile) code = 0;
}
