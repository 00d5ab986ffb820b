// The lemma generator. For an AC symbol f it builds whole families of lemmata into a
// buffer, which the completion loop drains one lemma per step before it asks the taps.
// A chain [a b c d] stands for f(xa, f(xb, f(xc, xd))).
//
//   family 0  [1 2 ... k] = [p1 ... pk] for the listed permutations p, k = 4 .. n
//   family 1  six jump permutations (the first and a later element exchanged)
//   family 2  [1 2 ... k 1] -> [1 2 ... k], k = 3 .. 6 (f also idempotent)
//   family 3  f(x1, f(x2, x3)) = f(x2, f(x1, x3))
//
// Each lemma remembers the facts of its symbol it follows from (associativity,
// commutativity and, for family 2, idempotency), so that the proof protocol can give
// the lemma a record of its own.
#include "INF/Lemmata.h"

#include <initializer_list>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/RegelOperationen.h"
#include "RUN/Parameter.h"

namespace {

struct le_AnfrageT {
  int Familie;
  SymbolT Symbol;
};

struct le_LemmaT {
  UTermT links, rechts;
  int Richtung;  // 0 a rule, left side greater; 3 an equation
  int GZFB;      // known to be ground joinable
  LE_HerleitungT Herleitung;
};

struct le_AusgegebenT {
  uint64_t Geburtstag;
  LE_HerleitungT Herleitung;
};

}  // namespace

static le_AnfrageT *le_InputQueue = nullptr;
static int le_QueueAnzahl = 0, le_QueueGroesse = 0;

static le_LemmaT *le_Buf = nullptr;
static int le_BufAnzahl = 0, le_BufGroesse = 0, le_BufLesen = 0;

// The derivations of the lemmata handed out in this run, by the birthday the fact gets.
static le_AusgegebenT *le_Ausgegeben = nullptr;
static uint64_t le_AusgegebenAnzahl = 0, le_AusgegebenGroesse = 0;

// ---- the permutations of family 0, in the order the lemmata are built ----

static const char le_Perm4[][5] = {
    "2341", "3124", "4312", "3241", "3412", "4231", "2413", "4132", "3214", "4321",
    "2143",
};
static const char le_Perm5[][6] = {
    "45123", "51234", "51432", "51324", "51342", "51423", "23415", "52341", "35124", "34215",
    "34125", "34251", "53412", "25134", "54123", "43512", "32451", "25314", "21453", "23541",
    "23514", "52413", "24135", "42513", "24315", "31542", "31524", "52314", "32415", "21435",
    "35142", "43152", "41532", "45132", "53241", "54312", "43251", "42153", "45312", "54321",
    "54213", "54231", "42315", "24513", "31254", "52431", "53142", "43215", "32541", "54132",
    "21354", "32154", "21543",
};
static const char le_Perm6[][7] = {
    "451236", "613452", "453612", "615234", "236145", "234561", "315246", "235146", "452613", "614235",
    "316245", "314562", "314526", "234516", "451263", "613425", "561243", "562413", "563412", "561234",
    "654312", "563241", "316524", "236514", "453261", "615423", "652314", "653124", "654123", "652341",
    "653421", "562314", "315642", "235641", "452316", "614532", "624531", "625413", "623415", "624135",
    "625134", "623451", "542136", "624351", "653241", "562134", "315462", "235461", "452136", "614352",
    "542316", "543261", "541263", "542613", "543612", "541236", "543162", "625314", "654213", "563142",
    "316425", "236415", "453162", "615324", "564213", "563421", "564312", "564123", "562341", "542361",
    "624513", "315624", "235614", "452361", "614523", "642351", "643152", "642135", "642315", "643251",
    "641253", "642513", "641235", "564231", "543126", "654231", "316452", "236451", "453126", "615342",
    "514236", "513462", "514263", "513246", "513426", "514362", "512364", "513624", "514623", "263514",
    "641352", "541362", "623514", "652413", "561342", "314625", "451362", "613524", "264513", "265314",
    "265413", "264135", "265134", "264153", "642531", "542631", "624153", "653142", "562431", "315264",
    "235164", "452631", "614253", "462531", "461352", "462351", "463152", "462135", "462315", "461253",
    "462513", "461235", "265143", "564132", "543621", "625143", "654132", "316254", "236154", "615243",
    "613542", "613245", "612354", "461325", "512436", "641325", "541326", "623541", "652431", "561324",
    "314652", "451326", "324651", "326154", "325164", "324615", "326451", "325614", "326415", "325461",
    "325641", "326514", "324516", "325146", "326145", "324561", "325416", "613254", "462153", "513264",
    "642153", "542163", "624315", "562143", "315426", "452163", "614325", "652143", "651324", "651342",
    "652134", "651243", "651234", "326541", "265431", "514326", "543216", "625431", "654321", "316542",
    "236541", "215436", "214365", "213546", "215643", "214653", "213564", "215346", "214563", "215364",
    "215463", "213465", "215634", "213654", "651432", "324165", "461532", "263154", "641532", "541632",
    "623154", "561432", "314265", "234165", "451632", "456123", "456213", "456231", "256134", "245163",
    "356214", "245613", "645213", "356124", "423561", "561423", "523416", "361245", "342165", "341652",
    "342516", "341526", "342615", "342651", "341625", "341265", "342561", "362145", "641523", "263145",
    "312654", "361452", "362514", "361524", "362415", "362451", "361425", "362154", "361542", "362541",
    "216543", "352146", "352164", "312546", "356421", "352416", "351426", "352614", "352641", "351624",
    "356142", "352461", "546213", "632451", "645132", "312645", "645231", "216453", "312564", "256413",
    "413265", "415326", "416253", "415263", "413625", "416325", "416523", "413526", "415236", "423516",
    "632415", "246513", "231465", "426513", "524613", "526413", "425613", "632154", "632514", "632541",
    "632145", "425163", "456132", "524163", "432165", "432615", "432516", "523164", "523614", "425136",
    "321546", "321564", "532614", "425316", "532416", "426153", "423165", "254613", "321654", "546132",
    "524316", "321465", "465132",
};
static_assert(sizeof(le_Perm4) / sizeof(le_Perm4[0]) == 11);
static_assert(sizeof(le_Perm5) / sizeof(le_Perm5[0]) == 53);
static_assert(sizeof(le_Perm6) / sizeof(le_Perm6[0]) == 313);

// ---- building ----

// The right-nested chain of f over the variables x_v[0], ..., x_v[n-1].
static UTermT le_Kette(SymbolT f, const int *v, int n) {
  SymbolT symbols[2 * 8];
  int k = 0;
  for (int i = 0; i < n - 1; i++) {
    symbols[k++] = f;
    symbols[k++] = static_cast<SymbolT>(-v[i]);
  }
  symbols[k++] = static_cast<SymbolT>(-v[n - 1]);
  return to_TermAusSymbolen(symbols, k);
}

static void le_Anhaengen(UTermT l, UTermT r, int richtung, int gzfb, const LE_HerleitungT &h) {
  if (le_BufAnzahl == le_BufGroesse) {
    le_BufGroesse += 500;
    le_Buf = static_cast<le_LemmaT *>(
        our_realloc(le_Buf, static_cast<uint64_t>(le_BufGroesse) * sizeof(le_LemmaT), "le_Buf"));
  }
  le_Buf[le_BufAnzahl++] = le_LemmaT{l, r, richtung, gzfb, h};
}

static const int le_Identitaet[] = {1, 2, 3, 4, 5, 6, 7};

// [1 2 ... k] = [p1 ... pk], the permutation given as its digits.
static void le_Permutation(SymbolT f, const char *p, int richtung, int gzfb,
                           const LE_HerleitungT &h) {
  int v[7];
  int k = 0;
  for (; p[k] != '\0'; k++) v[k] = p[k] - '0';
  le_Anhaengen(le_Kette(f, le_Identitaet, k), le_Kette(f, v, k), richtung, gzfb, h);
}

static void le_FamilieErzeugen(int family, SymbolT f) {
  if (f < 0 || f > SO_LetzteFVar || SO_Stelligkeit(f) != 2)
    our_error("wrong symbol for lemma family");
  const LE_HerleitungT h{MM_ARegel(f), MM_CGleichung(f), family == 2 ? MM_IRegel(f) : nullptr};
  switch (family) {
    case 0: {
      const unsigned n = PA_FullPermLemmata();
      if (n >= 4)
        for (const auto &p : le_Perm4) le_Permutation(f, p, 3, 1, h);
      if (n >= 5)
        for (const auto &p : le_Perm5) le_Permutation(f, p, 3, 1, h);
      if (n >= 6)
        for (const auto &p : le_Perm6) le_Permutation(f, p, 3, 1, h);
      break;
    }
    case 1:
      for (const char *p : {"4231", "52341", "623451", "3214", "42315", "523416"})
        le_Permutation(f, p, 3, 1, h);
      break;
    case 2:
      for (const char *p : {"1231", "12341", "123451", "1234561"}) {
        int v[7];
        int k = 0;
        for (; p[k] != '\0'; k++) v[k] = p[k] - '0';
        le_Anhaengen(le_Kette(f, v, k), le_Kette(f, le_Identitaet, k - 1), 0, 1, h);
      }
      break;
    case 3:
      le_Permutation(f, "213", 3, 0, h);
      break;
    default:
      our_error("Unknown lemma family!");
  }
}

// ---- the interface ----

void LE_LemmataAktivieren(int family, SymbolT f) {
  if (le_BufAnzahl == 0) {
    le_FamilieErzeugen(family, f);
    return;
  }
  if (le_QueueAnzahl == le_QueueGroesse) {
    le_QueueGroesse += 10;
    le_InputQueue = static_cast<le_AnfrageT *>(our_realloc(
        le_InputQueue, static_cast<uint64_t>(le_QueueGroesse) * sizeof(le_AnfrageT),
        "le_InputQueue"));
  }
  le_InputQueue[le_QueueAnzahl++] = le_AnfrageT{family, f};
}

static void le_Ausgeben(uint64_t birthday, const LE_HerleitungT &h) {
  if (le_AusgegebenAnzahl == le_AusgegebenGroesse) {
    le_AusgegebenGroesse += 500;
    le_Ausgegeben = static_cast<le_AusgegebenT *>(our_realloc(
        le_Ausgegeben, le_AusgegebenGroesse * sizeof(le_AusgegebenT), "le_Ausgegeben"));
  }
  le_Ausgegeben[le_AusgegebenAnzahl++] = le_AusgegebenT{birthday, h};
}

int LE_getLemma(SelektierterKPT *out) {
  if (le_BufAnzahl == 0) return 0;
  const le_LemmaT &lemma = le_Buf[le_BufLesen++];
  out->lhs = lemma.links;
  out->rhs = lemma.rechts;
  out->Richtung = lemma.Richtung;
  out->IstGZFB = lemma.GZFB;
  out->Elter1 = out->Elter2 = nullptr;
  out->IstFIFO = 0;
  out->wid = WId{0, 0, 1, 0};
  // The loop makes the lemma the next fact: its birthday is the next clock value.
  le_Ausgeben(HK_AbsTime + 1, lemma.Herleitung);
  if (le_BufLesen == le_BufAnzahl) {
    le_BufLesen = le_BufAnzahl = 0;
    if (le_QueueAnzahl > 0) {
      const le_AnfrageT next = le_InputQueue[0];
      for (int k = 1; k < le_QueueAnzahl; k++) le_InputQueue[k - 1] = le_InputQueue[k];
      le_QueueAnzahl--;
      le_FamilieErzeugen(next.Familie, next.Symbol);
    }
  }
  return 1;
}

const LE_HerleitungT *LE_Herleitung(uint64_t birthday) {
  // A lemma handed out but never activated (the run ended first) leaves an entry whose
  // birthday a later fact may get: the newest entry is the one that counts.
  for (uint64_t k = le_AusgegebenAnzahl; k-- > 0;)
    if (le_Ausgegeben[k].Geburtstag == birthday) return &le_Ausgegeben[k].Herleitung;
  return nullptr;
}

int LE_WartendeLemmata() { return le_BufAnzahl - le_BufLesen; }

void LE_Aufraeumen() {
  for (int k = le_BufLesen; k < le_BufAnzahl; k++) {
    TO_TermLoeschen(le_Buf[k].links);
    TO_TermLoeschen(le_Buf[k].rechts);
  }
  le_BufLesen = le_BufAnzahl = 0;
  le_QueueAnzahl = 0;
  le_AusgegebenAnzahl = 0;
}

void LE_Cleanup() {
  LE_Aufraeumen();
  our_dealloc(le_Buf);
  our_dealloc(le_InputQueue);
  our_dealloc(le_Ausgegeben);
  le_Buf = nullptr;
  le_InputQueue = nullptr;
  le_Ausgegeben = nullptr;
  le_BufGroesse = le_QueueGroesse = 0;
  le_AusgegebenGroesse = 0;
}
