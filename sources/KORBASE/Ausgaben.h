// Output: the formatter with the prover's own conversion letters, the term and
// symbol printers behind them, the symbol-name table, framed headings, the start-up
// banner, the output level and the specification file's name.
//
// A conversion is '%' and exactly one character; there are no flags or widths, and a
// character that is no letter of the table prints itself ("%%" prints '%').
//
//   d b q * V v S   int                      l L     signed 64-bit
//   u U z           unsigned 64-bit          f       double
//   s               text (null: "(null)")    X       pointer
//   t T             term                     A       first cell, stop cell
//   p               side, term, cell         P       pair term, cell
//   w               four-word identifier     i       three-word identifier
//   C D E e         ordering constraints
//
// IO_DruckeFlex and IO_DruckeFlexDatei check their arguments against the letters at
// compile time: a missing, surplus or ill-typed argument does not compile.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"

struct ContextStruct;
struct DConsT;
struct EConsT;

// ---- start-up, output level, names ----

void IO_InitApriori();
void IO_InitAposteriori();
// Back to the state of the program start: no names, no specification, no failure
// reported. For a process that starts the prover more than once (the unit tests).
void IO_Zuruecksetzen();

int IO_AusgabeLevel();
void IO_AusgabeLevelFestlegen(int level);
void IO_AusgabeLevelSetzen(int level);
void IO_AusgabenUnterdruecken();
void IO_AusgabenWiederherstellen();

void IO_SpezifikationsnamenSetzen(const char *name);
const char *IO_Spezifikationsname();
// Whether the path names the specification file itself, however named (the same device
// and inode); 0 when either cannot be examined.
int IO_IstSpezifikationsdatei(const char *path);
// Flushes the stream and ends through our_error, naming the stream, when any write to it
// failed (a full disk, /dev/full): a run whose results were lost must not end with 0.
void IO_StromPruefen(FILE *stream, const char *name);
// The check alone, for an end whose status is already fixed: a failed write is reported
// on standard error (once per stream), with its cause, and gives true.
bool IO_StromGescheitert(FILE *stream, const char *name);
// A line-buffered stream that writes to fd and keeps the cause (errno) of a write that
// failed until the failure is reported: stdio keeps only an error flag, and errno is
// overwritten by whatever runs before the check. One per process; null if it cannot be
// made. The program's standard output is such a stream.
FILE *IO_BeobachteterStrom(int fd);
// The descriptor a stream writes to, the watched stream's included.
int IO_Deskriptor(FILE *stream);
const char *IO_SpezifikationsBasisname();

void IO_DruckeUeberschrift(const char *title);
void IO_DruckeKopf();
void IO_DruckeZeile(int character);
void IO_DruckeZahl(int n);
unsigned IO_KopierstapelDimension();
void IO_DruckeProblemangaben();

// ---- symbol names and printers ----

// One text per function symbol, indexed by the symbol.
extern char **IO_Namen;

void IO_NamenEindeutigMachen(SymbolT symbol, const char *base);
const char *IO_FktSymbName(SymbolT f);
void IO_DruckeSymbol(SymbolT s);
void IO_DruckeSymbolDatei(FILE *stream, SymbolT s);
void IO_DruckeTermDatei(FILE *stream, const TermzelleT *t);
void IO_DruckeTerm(const TermzelleT *t);
void IO_NamenFreigeben();
int IO_SymbolnamenLaenge(SymbolT s);
void IO_DruckeTermTextTerm(const TermzelleT *s, const char *text, const TermzelleT *t);
void IO_DruckeGleichung(TermzelleT *l, int rule, TermzelleT *r);

// ---- the formatter ----

// The formatter proper, for callers that hold a C argument list.
void IO_DruckeFlexKern(FILE *stream, const char *format, va_list args);

namespace io_format {

enum PlatzT : unsigned { INT, I64, U64, DBL, ZEIGER, TEXT, TERM, WID, TID, CTX, DCONS, ECONS };

constexpr unsigned Bit(PlatzT p) { return 1u << p; }

template <class T, class = void>
struct Vollstaendig : std::false_type {};
template <class T>
struct Vollstaendig<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// The argument places an argument of type T may fill.
template <class T>
consteval unsigned Passend() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) {
    return (sizeof(U) <= 4 ? Bit(INT) : 0) | Bit(I64) | Bit(U64);
  } else if constexpr (std::is_floating_point_v<U>) {
    return std::is_same_v<U, long double> ? 0 : Bit(DBL);
  } else if constexpr (std::is_null_pointer_v<U>) {
    return Bit(ZEIGER) | Bit(TEXT) | Bit(TERM) | Bit(WID) | Bit(TID) | Bit(CTX) | Bit(DCONS) |
           Bit(ECONS);
  } else if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_cv_t<std::remove_pointer_t<U>>;
    unsigned m = Bit(ZEIGER);
    if constexpr (std::is_same_v<P, char>) m |= Bit(TEXT);
    if constexpr (std::is_same_v<P, TermzelleT>) m |= Bit(TERM);
    if constexpr (std::is_same_v<P, ContextStruct>) m |= Bit(CTX);
    if constexpr (std::is_same_v<P, DConsT>) m |= Bit(DCONS);
    if constexpr (std::is_same_v<P, EConsT>) m |= Bit(ECONS);
    // identifiers: an array of 64-bit words, or a record of four or three of them
    if constexpr (std::is_same_v<P, uint64_t> || std::is_same_v<P, int64_t>) {
      m |= Bit(WID) | Bit(TID);
    } else if constexpr (std::is_class_v<P> && Vollstaendig<P>::value) {
      if constexpr (std::is_trivially_copyable_v<P> && sizeof(P) == 32) m |= Bit(WID);
      if constexpr (std::is_trivially_copyable_v<P> && sizeof(P) == 24) m |= Bit(TID);
    }
    return m;
  } else {
    return 0;
  }
}

// The places a letter takes, in order; 0 to 3 of them.
struct PlaetzeT {
  int Anzahl;
  PlatzT Platz[3];
};

constexpr PlaetzeT Plaetze(char letter) {
  switch (letter) {
    case 'd': case 'b': case 'q': case '*': case 'V': case 'v': case 'S':
      return {1, {INT}};
    case 'l': case 'L':
      return {1, {I64}};
    case 'u': case 'U': case 'z':
      return {1, {U64}};
    case 'f':
      return {1, {DBL}};
    case 'X':
      return {1, {ZEIGER}};
    case 's':
      return {1, {TEXT}};
    case 't': case 'T':
      return {1, {TERM}};
    case 'A': case 'P':
      return {2, {TERM, TERM}};
    case 'p':
      return {3, {INT, TERM, TERM}};
    case 'w':
      return {1, {WID}};
    case 'i':
      return {1, {TID}};
    case 'C':
      return {1, {CTX}};
    case 'D':
      return {1, {DCONS}};
    case 'E': case 'e':
      return {1, {ECONS}};
    default:
      return {0, {INT}};
  }
}

enum FehlerT { KEIN_FEHLER, ZU_WENIGE, ZU_VIELE, FALSCHER_TYP };

// Checks a format against the types of its arguments.
template <class... Args>
constexpr FehlerT Pruefen(const char *text) {
  constexpr unsigned fits[] = {Passend<Args>()..., 0};
  unsigned k = 0;
  for (const char *p = text; *p != '\0'; p++) {
    if (*p != '%') continue;
    if (*++p == '\0') break;
    const PlaetzeT places = Plaetze(*p);
    for (int i = 0; i < places.Anzahl; i++, k++) {
      if (k >= sizeof...(Args)) return ZU_WENIGE;
      if ((fits[k] & Bit(places.Platz[i])) == 0) return FALSCHER_TYP;
    }
  }
  return k == sizeof...(Args) ? KEIN_FEHLER : ZU_VIELE;
}

// Reached only in a constant evaluation that fails: the name is the message.
void zu_wenige_Argumente_fuer_das_Format();
void zu_viele_Argumente_fuer_das_Format();
void Argumenttyp_passt_nicht_zum_Umwandlungsbuchstaben();

// One argument as the formatter reads it.
struct ArgumentT {
  union {
    int64_t Zahl;
    double Gleitkomma;
    const void *Zeiger;
  };
  template <class T>
  ArgumentT(T v) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
      Zahl = static_cast<int64_t>(v);
    else if constexpr (std::is_floating_point_v<T>)
      Gleitkomma = v;
    else if constexpr (std::is_null_pointer_v<T>)
      Zeiger = nullptr;
    else
      Zeiger = static_cast<const void *>(v);
  }
};

void DruckeFlexFeld(FILE *stream, const char *format, const ArgumentT *args);

}  // namespace io_format

// A format checked against the types of its arguments when the call is compiled.
template <class... Args>
struct IO_FormatT {
  const char *Text;
  consteval IO_FormatT(const char *text) : Text(text) {
    switch (io_format::Pruefen<Args...>(text)) {
      case io_format::ZU_WENIGE: io_format::zu_wenige_Argumente_fuer_das_Format(); break;
      case io_format::ZU_VIELE: io_format::zu_viele_Argumente_fuer_das_Format(); break;
      case io_format::FALSCHER_TYP:
        io_format::Argumenttyp_passt_nicht_zum_Umwandlungsbuchstaben();
        break;
      case io_format::KEIN_FEHLER: break;
    }
  }
};

template <class... Args>
inline void IO_DruckeFlexDatei(FILE *stream, IO_FormatT<std::type_identity_t<Args>...> format,
                               Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    io_format::DruckeFlexFeld(stream, format.Text, nullptr);
  } else {
    const io_format::ArgumentT list[] = {io_format::ArgumentT(args)...};
    io_format::DruckeFlexFeld(stream, format.Text, list);
  }
}

template <class... Args>
inline void IO_DruckeFlex(IO_FormatT<std::type_identity_t<Args>...> format, Args... args) {
  IO_DruckeFlexDatei<Args...>(stdout, format, args...);
}
