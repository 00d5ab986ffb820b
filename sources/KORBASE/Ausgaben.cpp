// Output. The formatter walks its format once: text up to the next '%' is written
// unchanged, the character after the '%' selects a conversion and takes its
// arguments. The same loop serves C argument lists (IO_DruckeFlexKern) and the
// checked front end, which hands over its arguments as an array.
//
// Terms are printed without recursion: the printers keep the path from the root to
// the current cell on IO_Kopierstapel, one entry per cell whose arguments are not
// all printed, so the depth of a term costs no call depth. In the standard notation
// a run of k >= 3 nested cells of one unary symbol f prints as f^k(...) and takes a
// single entry.
#include "KORBASE/Ausgaben.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/Hilfsroutinen.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/SpezNormierung.h"

static int io_AusgabeLevel = 0;
static char *io_Spezifikationsname = nullptr;
static char io_Problemname[32] = "";
static const char *io_Modusname = "";

char **IO_Namen = nullptr;

// ---------------------------------------------------------------------------------
// Start-up, output level and names.

void IO_InitApriori() {
  if (KV_AnlaufNr == 1 || COM_forked)
    if (std::setvbuf(stdout, nullptr, _IOLBF, 0) != 0) std::perror("setvbuf");
}

int IO_AusgabeLevel() { return io_AusgabeLevel; }
void IO_AusgabeLevelFestlegen(int level) { io_AusgabeLevel = level; }
void IO_AusgabeLevelSetzen(int level) { io_AusgabeLevel = level; }
// Marks only: no printer consults them.
void IO_AusgabenUnterdruecken() {}
void IO_AusgabenWiederherstellen() {}

// Null forgets the name, as before any specification was named.
void IO_SpezifikationsnamenSetzen(const char *name) {
  io_Spezifikationsname = name != nullptr ? StringKopie(name) : nullptr;
}

const char *IO_Spezifikationsname() { return io_Spezifikationsname; }

// The message of the last failure, and the stream it was reported for: a stream that
// fails again (the error summary written to the standard output that just failed) is
// not reported twice.
static char io_Verlust[300];
static FILE *io_Gemeldet = nullptr;

// The watched stream: its descriptor, and the error number of its first write that
// failed since its failure was last reported (0: none).
struct io_WacheT {
  FILE *strom;
  int fd;
  int ursache;
};
static io_WacheT io_Wache = {nullptr, -1, 0};

static ssize_t io_WacheSchreiben(void *cookie, const char *text, size_t laenge) {
  io_WacheT *wache = static_cast<io_WacheT *>(cookie);
  size_t geschrieben = 0;
  while (geschrieben < laenge) {
    const ssize_t n = write(wache->fd, text + geschrieben, laenge - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (wache->ursache == 0) wache->ursache = n < 0 ? errno : EIO;
      return -1;
    }
    geschrieben += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(geschrieben);
}

FILE *IO_BeobachteterStrom(int fd) {
  if (io_Wache.strom != nullptr) return io_Wache.fd == fd ? io_Wache.strom : nullptr;
  cookie_io_functions_t funktionen = {nullptr, io_WacheSchreiben, nullptr, nullptr};
  io_Wache.fd = fd;
  io_Wache.ursache = 0;
  io_Wache.strom = fopencookie(&io_Wache, "w", funktionen);
  if (io_Wache.strom != nullptr) std::setvbuf(io_Wache.strom, nullptr, _IOLBF, 0);
  return io_Wache.strom;
}

int IO_Deskriptor(FILE *stream) {
  return stream != nullptr && stream == io_Wache.strom ? io_Wache.fd : fileno(stream);
}

// The cause is taken where the write failed: the flush's own, or the one the watched
// stream kept. A failure that an earlier write of another stream hid (stdio keeps only
// its flag) has no known cause: errno would name whatever ran since.
bool IO_StromGescheitert(FILE *stream, const char *name) {
  int fehler = 0;
  if (std::fflush(stream) != 0)
    fehler = errno;
  else if (!std::ferror(stream))
    return false;
  if (stream == io_Wache.strom && io_Wache.ursache != 0) fehler = io_Wache.ursache;
  std::snprintf(io_Verlust, sizeof io_Verlust, "writing to %s failed: %s", name,
                fehler != 0 ? std::strerror(fehler) : "write error");
  // The summary goes to standard output, which may be the stream that failed.
  if (io_Gemeldet != stream) std::fprintf(stderr, "ERROR: %s\n", io_Verlust);
  io_Gemeldet = stream;
  std::clearerr(stream);
  if (stream == io_Wache.strom) io_Wache.ursache = 0;
  return true;
}

void IO_StromPruefen(FILE *stream, const char *name) {
  if (IO_StromGescheitert(stream, name)) our_error(io_Verlust);
}

int IO_IstSpezifikationsdatei(const char *path) {
  if (path == nullptr || io_Spezifikationsname == nullptr) return 0;
  struct stat a, b;
  if (stat(path, &a) != 0 || stat(io_Spezifikationsname, &b) != 0) return 0;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

const char *IO_SpezifikationsBasisname() {
  if (io_Spezifikationsname == nullptr) return nullptr;
  const char *slash = std::strrchr(io_Spezifikationsname, '/');
  return slash != nullptr ? slash + 1 : io_Spezifikationsname;
}

void IO_NamenEindeutigMachen(SymbolT symbol, const char *base) {
  constexpr int laenge = 200;
  char *name = static_cast<char *>(our_alloc(laenge));
  IO_Namen[symbol] = name;
  for (int i = 0;; i++) {
    if (i == 0)
      std::snprintf(name, laenge, "%s", base);
    else
      std::snprintf(name, laenge, "%s%d", base, i);
    bool clash = false;
    for (int s = 0; s <= SO_GroesstesSpezSymb && !clash; s++)
      clash = std::strcmp(IO_Namen[s], name) == 0;
    if (!clash) return;
  }
}

// The mode comes from the specification itself: the options are not set yet when
// the names are built. A mode without a name here (DATABASE) gets "?".
static const char *io_ModusnameVon(int mode) {
  static const char *const names[] = {"completion", "confluence", "convergence",
                                      "proof",      "reduction",  "termination"};
  return mode >= 0 && mode <= 5 ? names[mode] : "?";
}

void IO_InitAposteriori() {
  IO_Namen = static_cast<char **>(our_alloc(SO_AnzahlFunktionen * sizeof(char *)));
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h)) {
    const int64_t f = sig_first(h);
    IO_Namen[static_cast<SymbolT>(SN_PosVon[f - 1])] = StringKopie(map_func(f)->name);
  }
  IO_Namen[SO_const1] = StringKopie("const1");
  IO_Namen[SO_const2] = StringKopie("const2");
  if (PM_Existenzziele) {
    IO_NamenEindeutigMachen(SO_EQ, "eq");
    IO_NamenEindeutigMachen(SO_TRUE, "true");
    IO_NamenEindeutigMachen(SO_FALSE, "false");
  }
  IO_Namen[SO_EQN] = StringKopie("===");
  io_AusgabeLevel = 2;
  std::snprintf(io_Problemname, sizeof io_Problemname, "%s", get_name());
  io_Modusname = io_ModusnameVon(get_mode());
}

void IO_DruckeProblemangaben() {
  if (io_Spezifikationsname == nullptr || io_Problemname[0] == '\0') return;
  std::printf("   %-40s: %s\n\n", "problem           ", io_Problemname);
  std::printf("   %-40s: %s\n\n", "... from file     ", io_Spezifikationsname);
  std::printf("   %-40s: %s\n", "Computation Mode", io_Modusname);
}

void IO_NamenFreigeben() {
  if (IO_Namen == nullptr) return;
  for (int s = 0; s <= SO_GroesstesFktSymb; s++) our_dealloc(IO_Namen[s]);
  our_dealloc(IO_Namen);
  IO_Namen = nullptr;
}

void IO_Zuruecksetzen() {
  IO_NamenFreigeben();
  our_dealloc(io_Spezifikationsname);
  io_Spezifikationsname = nullptr;
  io_AusgabeLevel = 0;
  io_Problemname[0] = '\0';
  io_Modusname = "";
  io_Verlust[0] = '\0';
  io_Gemeldet = nullptr;
}

const char *IO_FktSymbName(SymbolT f) { return IO_Namen[f]; }

// ---------------------------------------------------------------------------------
// Headings, banner, small printers.

static void io_Zeichen(int c, int n) {
  for (int i = 0; i < n; i++) std::putchar(c);
}

void IO_DruckeZeile(int character) {
  io_Zeichen(character, 80);
  std::putchar('\n');
}

void IO_DruckeZahl(int n) { std::printf("%d", n); }

// The title between two blanks, centred in a line of 80 with '*' on either side;
// an odd remainder puts the extra '*' on the right.
void IO_DruckeUeberschrift(const char *title) {
  const int length = static_cast<int>(std::strlen(title));
  std::putchar('\n');
  IO_DruckeZeile('*');
  const int left = length < 78 ? (78 - length) / 2 : 0;
  io_Zeichen('*', left);
  std::printf(" %s ", title);
  const int used = left + length + 2;
  io_Zeichen('*', used < 80 ? 80 - used : 0);
  std::putchar('\n');
  IO_DruckeZeile('*');
  std::putchar('\n');
}

// Seven lines of exactly 80 characters, then an empty line.
void IO_DruckeKopf() {
  static const char *const lines[] = {
      "********************************************************************************",
      "*                             K O R V A N T H E I M               \\  |  /      *",
      "*                                                                  \\ | /       *",
      "*   Unfailing completion for unit equational logic                ---( )---    *",
      "*   Knuth-Bendix and lexicographic path orderings                  / | \\       *",
      "*                                                                 /  |  \\      *",
      "********************************************************************************",
  };
  for (const char *line : lines) std::printf("%s\n", line);
  std::printf("\n");
}

// ---------------------------------------------------------------------------------
// Symbols and terms.

struct io_EintragT {
  const TermzelleT *Zelle;
  int32_t Offen;  // arguments not yet printed
};

static io_EintragT *IO_Kopierstapel = nullptr;
static uint32_t io_Fuellung = 0;
static uint32_t io_Kapazitaet = 0;

unsigned IO_KopierstapelDimension() { return io_Kapazitaet; }

static inline void io_Push(const TermzelleT *cell, int open) {
  if (io_Fuellung == io_Kapazitaet) {
    io_Kapazitaet += 10;
    IO_Kopierstapel = static_cast<io_EintragT *>(our_realloc(
        IO_Kopierstapel, (io_Kapazitaet + 1) * sizeof(io_EintragT), "array_realloc"));
  }
  IO_Kopierstapel[++io_Fuellung] = {cell, open};
}

static void io_Symbol(FILE *stream, SymbolT s, bool capital) {
  if (s > SO_LetzteFVar)
    std::fprintf(stream, "c%d", s - SO_LetzteFVar);
  else if (s < 0)
    std::fprintf(stream, capital ? "X%d" : "x%d", -s);
  else
    std::fputs(IO_Namen[s], stream);
}

void IO_DruckeSymbolDatei(FILE *stream, SymbolT s) { io_Symbol(stream, s, false); }
void IO_DruckeSymbol(SymbolT s) { io_Symbol(stdout, s, false); }

int IO_SymbolnamenLaenge(SymbolT s) {
  if (s < 0) return 1 + static_cast<int>(LaengeNatZahl(static_cast<uint64_t>(-s)));
  return static_cast<int>(std::strlen(IO_Namen[s]));
}

// The standard notation, or with capital = true the notation of the proof protocol:
// capital variables and no compression of unary runs.
static void io_Term(FILE *stream, const TermzelleT *t, bool capital) {
  if (t == nullptr) {
    std::fputs("<nullterm>", stream);
    return;
  }
  const uint32_t bottom = io_Fuellung;
  const TermzelleT *c = t;
  for (;;) {
    const int arity = SO_Stelligkeit(c->Symbol);
    io_Symbol(stream, c->Symbol, capital);
    if (arity == 0) {
      // Finish arguments until one still has a sibling to come.
      for (;;) {
        if (io_Fuellung == bottom) return;
        if (--IO_Kopierstapel[io_Fuellung].Offen > 0) break;
        std::putc(')', stream);
        io_Fuellung--;
      }
      std::putc(',', stream);
      c = c->Nachf;
      continue;
    }
    if (arity == 1 && !capital) {
      int run = 1;
      const TermzelleT *d = c->Nachf;
      for (; d->Symbol == c->Symbol; d = d->Nachf) run++;
      if (run >= 3) {
        std::fprintf(stream, "^%d(", run);
        io_Push(c, 1);
        c = d;
        continue;
      }
    }
    std::putc('(', stream);
    io_Push(c, arity);
    c = c->Nachf;
  }
}

void IO_DruckeTermDatei(FILE *stream, const TermzelleT *t) { io_Term(stream, t, false); }
void IO_DruckeTerm(const TermzelleT *t) { io_Term(stdout, t, false); }

static void io_Geschwister(FILE *stream, const TermzelleT *first, const TermzelleT *stop) {
  std::putc('[', stream);
  for (const TermzelleT *c = first; c != stop;) {
    io_Term(stream, c, false);
    c = c->Ende->Nachf;
    if (c != stop) std::fputs(", ", stream);
  }
  std::putc(']', stream);
}

// Walks t in preorder up to cell, leaving the path from the root to cell's parent
// on the stack.
static void io_PfadBis(const TermzelleT *t, const TermzelleT *cell) {
  for (const TermzelleT *c = t; c != cell; c = c->Nachf) {
    const int arity = SO_Stelligkeit(c->Symbol);
    if (arity > 0) {
      io_Push(c, arity);
      continue;
    }
    while (io_Fuellung > 0 && --IO_Kopierstapel[io_Fuellung].Offen == 0) io_Fuellung--;
    if (io_Fuellung == 0) our_assertion_failed("IO: position of a cell outside the term");
  }
}

static inline int io_Argumentnummer(const io_EintragT &e) {
  return SO_Stelligkeit(e.Zelle->Symbol) + 1 - e.Offen;
}

static void io_Stelle(FILE *stream, int side, const TermzelleT *t, const TermzelleT *cell) {
  std::putc(side == 0 ? 'L' : 'R', stream);
  io_PfadBis(t, cell);
  for (uint32_t i = 1; i <= io_Fuellung; i++)
    std::fprintf(stream, ".%d", io_Argumentnummer(IO_Kopierstapel[i]));
  io_Fuellung = 0;
}

// The pair written as one term: its root's first argument is the left side.
static void io_PaarStelle(FILE *stream, const TermzelleT *t, const TermzelleT *cell) {
  io_PfadBis(t, cell);
  for (uint32_t i = 1; i <= io_Fuellung; i++) {
    if (i == 1)
      std::putc(IO_Kopierstapel[i].Offen == 2 ? 'L' : 'R', stream);
    else
      std::fprintf(stream, ".%d", io_Argumentnummer(IO_Kopierstapel[i]));
  }
  io_Fuellung = 0;
}

void IO_DruckeTermTextTerm(const TermzelleT *s, const char *text, const TermzelleT *t) {
  IO_DruckeFlex("%t %s %t", s, text, t);
}

void IO_DruckeGleichung(TermzelleT *l, int rule, TermzelleT *r) {
  TermzelleT *s, *t;
  if (Z_GemantelteUngleichungEntmanteln(&s, &t, l, r))
    IO_DruckeFlex("%t %s %t", s, "?", t);
  else
    IO_DruckeFlex("%t %s %t", l, rule ? "->" : "=", r);
  std::putchar('\n');
}

// ---------------------------------------------------------------------------------
// The formatter.

static void io_Positionswort(FILE *stream, uint64_t word) {
  std::fprintf(stream, "[%d,%d,%d,", static_cast<int>(word >> 31 & 1),
               static_cast<int>(word >> 30 & 1), static_cast<int>(word >> 29 & 1));
  const uint64_t position = word & 0x1FFFFFFF;
  if (position == 0x1FFFFFFF)
    std::putc('*', stream);
  else
    std::fprintf(stream, "%" PRIu64, position);
  std::putc(']', stream);
}

static void io_Geburtstag(FILE *stream, uint64_t word) {
  if (word == UINT64_MAX)
    std::fputs("*,", stream);
  else
    std::fprintf(stream, "%u,", static_cast<unsigned>(word & 0xFFFFFFFF));
}

static void io_WId(FILE *stream, const void *identifier) {
  uint64_t w[4];
  std::memcpy(w, identifier, sizeof w);
  const int64_t weight = static_cast<int64_t>(w[0]);
  if (weight == INT64_MAX - 10)
    std::fputs("<+oo,", stream);
  else if (weight == INT64_MIN + 10)
    std::fputs("<-oo,", stream);
  else if (weight == INT64_MIN)
    std::fputs("<?,", stream);
  else
    std::fprintf(stream, "<%" PRIu64 ",", w[0]);
  io_Geburtstag(stream, w[1]);
  io_Geburtstag(stream, w[2]);
  io_Positionswort(stream, w[3]);
  std::putc('>', stream);
}

static void io_TId(FILE *stream, const void *identifier) {
  uint64_t u[3];
  std::memcpy(u, identifier, sizeof u);
  if (u[0] == UINT64_MAX)
    std::fputs("<*,", stream);
  else
    std::fprintf(stream, "<%u,", static_cast<unsigned>(u[0] & 0xFFFFFFFF));
  io_Geburtstag(stream, u[1]);
  io_Positionswort(stream, u[2]);
  std::putc('>', stream);
}

static const char *io_Vergleichsname(int code) {
  static const char *const names[] = {"Groesser", "Kleiner", "Gleich", "Unvergleichbar"};
  return code >= 0 && code <= 3 ? names[code] : "??VGL??";
}

static const char *io_Vergleichszeichen(int code) {
  static const char *const signs[] = {" > ", " < ", " = ", " # "};
  return code >= 0 && code <= 3 ? signs[code] : " ? ";
}

// Arguments from a C argument list.
struct io_ListenQuelle {
  va_list &Liste;
  int Int() { return va_arg(Liste, int); }
  int64_t I64() { return va_arg(Liste, int64_t); }
  uint64_t U64() { return va_arg(Liste, uint64_t); }
  double Dbl() { return va_arg(Liste, double); }
  const void *Zeiger() { return va_arg(Liste, void *); }
  const char *Text() { return va_arg(Liste, const char *); }
  const TermzelleT *Term() { return va_arg(Liste, TermzelleT *); }
};

// Arguments from the checked front end.
struct io_FeldQuelle {
  const io_format::ArgumentT *Feld;
  int Int() { return static_cast<int>((Feld++)->Zahl); }
  int64_t I64() { return (Feld++)->Zahl; }
  uint64_t U64() { return static_cast<uint64_t>((Feld++)->Zahl); }
  double Dbl() { return (Feld++)->Gleitkomma; }
  const void *Zeiger() { return (Feld++)->Zeiger; }
  const char *Text() { return static_cast<const char *>((Feld++)->Zeiger); }
  const TermzelleT *Term() { return static_cast<const TermzelleT *>((Feld++)->Zeiger); }
};

template <class Quelle>
static void io_Formatieren(FILE *stream, const char *format, Quelle &q) {
  for (;;) {
    const char *percent = std::strchr(format, '%');
    if (percent == nullptr) {
      std::fputs(format, stream);
      return;
    }
    std::fwrite(format, 1, static_cast<size_t>(percent - format), stream);
    const char letter = percent[1];
    format = percent + 2;
    switch (letter) {
      case '\0':  // a '%' that ends the format prints itself
        std::putc('%', stream);
        return;
      case 'd': std::fprintf(stream, "%d", q.Int()); break;
      case 'l':
      case 'L': std::fprintf(stream, "%" PRId64, q.I64()); break;
      case 'u':
      case 'U': std::fprintf(stream, "%" PRIu64, q.U64()); break;
      case 'f': std::fprintf(stream, "%f", q.Dbl()); break;
      case 'X': std::fprintf(stream, "%p", q.Zeiger()); break;
      case 's': {
        const char *text = q.Text();
        std::fputs(text != nullptr ? text : "(null)", stream);
        break;
      }
      case '*':
        for (int n = q.Int(); n > 0; n--) std::putc(' ', stream);
        break;
      case 'b': std::fputs(q.Int() != 0 ? "True " : "False", stream); break;
      case 'V': std::fputs(io_Vergleichsname(q.Int()), stream); break;
      case 'v': std::fputs(io_Vergleichszeichen(q.Int()), stream); break;
      case 'q': std::putc(q.Int() == 0 ? 'L' : 'R', stream); break;
      case 'z': io_Positionswort(stream, q.U64()); break;
      case 'w': io_WId(stream, q.Zeiger()); break;
      case 'i': io_TId(stream, q.Zeiger()); break;
      case 'S': io_Symbol(stream, static_cast<SymbolT>(q.Int()), false); break;
      case 't': io_Term(stream, q.Term(), false); break;
      case 'T': io_Term(stream, q.Term(), true); break;
      case 'A': {
        const TermzelleT *first = q.Term();
        io_Geschwister(stream, first, q.Term());
        break;
      }
      case 'p': {
        const int side = q.Int();
        const TermzelleT *t = q.Term();
        io_Stelle(stream, side, t, q.Term());
        break;
      }
      case 'P': {
        const TermzelleT *t = q.Term();
        io_PaarStelle(stream, t, q.Term());
        break;
      }
      case 'C':
        CO_printContext(stream, static_cast<ContextStruct *>(const_cast<void *>(q.Zeiger())));
        break;
      case 'D':
        CO_printDConsList(stream, static_cast<DConsT *>(const_cast<void *>(q.Zeiger())));
        break;
      case 'E':
      case 'e':
        CO_printEConsList(stream, static_cast<EConsT *>(const_cast<void *>(q.Zeiger())),
                          letter == 'E' ? 1 : 0);
        break;
      default: std::putc(letter, stream); break;
    }
  }
}

void IO_DruckeFlexKern(FILE *stream, const char *format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  io_ListenQuelle q{copy};
  io_Formatieren(stream, format, q);
  va_end(copy);
}

void io_format::DruckeFlexFeld(FILE *stream, const char *format, const ArgumentT *args) {
  io_FeldQuelle q{args};
  io_Formatieren(stream, format, q);
}
