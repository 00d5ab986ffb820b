// Fuzz target of the specification parser: random bytes and mutated specification
// files must end with status 0 (parsed), 1 (syntax error) or 255 (internal failure),
// never with a crash, a sanitizer report or a hang; a parsed file must satisfy the
// invariants its readers rely on.
//
// Built with clang and -DKORV_LIBFUZZER (cmake -DKORV_FUZZ=ON) it is a libFuzzer
// target. Otherwise it has its own main: it runs every seed (the files and directories
// named on the command line and a few built-in specifications), then mutates them with
// a fixed random seed until its time budget is spent:
//   SpecParser_fuzz [-seconds N] [-seed S] [file or directory ...]
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "RUN/SpecParser.h"
#include "RUN/SpecZugriff.h"
#include "../tests/Temporaer.h"

namespace {

std::jmp_buf fz_Sprung;
int fz_Status;
std::string fz_Pfad;

[[noreturn]] void fz_Ausgang(int status) {
  fz_Status = status;
  std::longjmp(fz_Sprung, 1);
}

void fz_Entfernen() { unlink(fz_Pfad.c_str()); }

void fz_Einrichten() {
  fz_Pfad = TempVerzeichnis() + "korv_fuzz_" + std::to_string(getpid()) + ".spec";
  std::atexit(fz_Entfernen);
  // The parser reports on standard output; only the statuses matter here.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  SetParserExitHook(fz_Ausgang);
}

void fz_Pruefen(bool ok) {
  if (!ok) std::abort();
}

// Every cell of a parsed term is a declared symbol with its declared arity, or a
// variable numbered within the counter's range.
void fz_TermPruefen(const SpecTermT *t) {
  fz_Pruefen(t != nullptr);
  if (t->symbol <= 0) {
    fz_Pruefen(t->symbol < 0 && t->symbol >= SpecVarCounter && t->arity == 0);
    return;
  }
  fz_Pruefen(t->symbol <= SpecSymbolCount && t->arity == sig_arity(t->symbol));
  for (int i = 0; i < t->arity; i++) fz_TermPruefen(t->arg[i]);
}

void fz_ListePruefen(SpecListT *e) {
  for (; e != nullptr; e = eq_rest(e)) {
    if (eq_first_lhs(e) == nullptr) {  // a separator between database blocks
      fz_Pruefen(get_mode() == SPEC_MODE_DATABASE && eq_first_rhs(e) == nullptr);
      continue;
    }
    fz_TermPruefen(eq_first_lhs(e));
    fz_TermPruefen(eq_first_rhs(e));
    fz_Pruefen(term_equal(eq_first_lhs(e), eq_first_lhs(e)) == 1);
    PrintEquation(eq_first_lhs(e), " = ", eq_first_rhs(e));
  }
}

void fz_ErgebnisPruefen() {
  fz_Pruefen(get_mode() >= 0 && get_mode() <= 6);
  fz_Pruefen(SpecSymbolCount >= 0 && SpecSymbolCount <= 99);
  fz_Pruefen(SpecSortCount >= 1 && SpecSortCount <= 99);
  for (int64_t h = get_sig(); h != 0; h = sig_rest(h)) {
    const int64_t f = sig_first(h);
    fz_Pruefen(sig_arity(f) >= 0 && std::strlen(map_func(f)->name) < SPEC_NAMELEN);
    fz_Pruefen(ord_func_weight(f) >= 0);
  }
  for (SpecListT *c = ord_chain_list(get_ordering()); c != nullptr; c = ord_rest(c))
    for (SpecListT *e = ord_first(c); e != nullptr; e = ord_chain_rest(e))
      fz_Pruefen(ord_chain_first(e) >= 1 && ord_chain_first(e) <= SpecSymbolCount);
  fz_ListePruefen(get_equations());
  fz_ListePruefen(get_conclusions());
  PrintSorts(stdout);
  PrintSignature(stdout);
  PrintOrdering(stdout);
}

}  // namespace

#ifdef KORV_LIBFUZZER
// The libFuzzer build holds the parser alone; a failed guard of the accessors is a
// finding like any crash.
[[noreturn]] void our_assertion_failed(const char *) { std::abort(); }
// The parser polls for a timeout between its pairs; here none is ever pending.
volatile sig_atomic_t SI_Anstehend = 0;
void SI_AnstehendeSignaleBehandeln() {}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool eingerichtet = false;
  if (!eingerichtet) {
    fz_Einrichten();
    eingerichtet = true;
  }
  FILE *f = std::fopen(fz_Pfad.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  if (setjmp(fz_Sprung) == 0) {
    parse_spec(fz_Pfad.c_str());
    fz_ErgebnisPruefen();
    fz_Status = 0;
  }
  fz_Pruefen(fz_Status == 0 || fz_Status == 1 || fz_Status == 255);
  FreeParserStores();
  return 0;
}

#ifndef KORV_LIBFUZZER

namespace {

const char *const fz_Saaten[] = {
    "NAME g\nMODE PROOF\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n  i : ANY -> ANY\n"
    "  e : -> ANY\nORDERING\nKBO\n  f = 1, i = 0,\n  e = 1\n  f > i > e\nVARIABLES\n"
    "  x, y, z : ANY\nEQUATIONS\n  f(e, x) = x\n  f(i(x), x) = e\n"
    "  f(f(x, y), z) = f(x, f(y, z))\nCONCLUSION\n  f(x, i(x)) = e\n",
    "name l\nmode completion\nsorts A B\nsignature\n  g, h : A -> B\n  c : -> A\n"
    "ordering\nlpo :\n  g > h > c\nvariables\n  x y : A\nequations\n  g(y) = h(c) # x\n"
    "conclusion\n",
    "NAME d\nMODE DATABASE\nSORTS ANY\nSIGNATURE\n  f : ANY -> ANY\nPATTERNS\n  P : ANY -> ANY\n"
    "  c : -> ANY\nVARIABLES\n  x : ANY\nEQUATIONS\n  f(x) = x\nCONCLUSION\n  P(c) = c\n"
    "EQUATIONS\nCONCLUSION\n  f(c) = c\n",
};

const char *const fz_Woerter[] = {
    "NAME",       "MODE",     "PROOF",      "COMPLETION",
    "DATABASE",   "SORTS",    "SIGNATURE",  "ORDERING",
    "KBO",        "LPO",      "VARIABLES",  "EQUATIONS",
    "CONCLUSION", "PATTERNS", "->",         "(",
    ")",          ",",        ":",          "=",
    ">",          "\n",       "\r\n",       "#",
    "%",          "-",        "\t",         " ",
    "0",          "-1",       "2147483648", "a-b",
    "x",          "f",        ".",          "abcdefghijklmnopqrstuvwxyz0123456789"};

uint64_t fz_Zustand = 88172645463325252u;

uint64_t fz_Zufall() {  // xorshift64
  fz_Zustand ^= fz_Zustand << 13;
  fz_Zustand ^= fz_Zustand >> 7;
  fz_Zustand ^= fz_Zustand << 17;
  return fz_Zustand;
}

size_t fz_Bis(size_t n) { return n == 0 ? 0 : static_cast<size_t>(fz_Zufall() % n); }

std::string fz_Lesen(const std::string &pfad) {
  std::string text;
  FILE *f = std::fopen(pfad.c_str(), "rb");
  if (f == nullptr) return text;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

void fz_Sammeln(const std::string &pfad, std::vector<std::string> *saaten) {
  struct stat st;
  if (stat(pfad.c_str(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    saaten->push_back(fz_Lesen(pfad));
    return;
  }
  DIR *d = opendir(pfad.c_str());
  if (d == nullptr) return;
  while (const dirent *entry = readdir(d))
    if (entry->d_name[0] != '.') fz_Sammeln(pfad + "/" + entry->d_name, saaten);
  closedir(d);
}

std::string fz_Zeile(const std::string &text) {
  if (text.empty()) return text;
  const size_t at = fz_Bis(text.size());
  const size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
  const size_t end = text.find('\n', at);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
}

std::string fz_Mutieren(std::string text, const std::vector<std::string> &saaten) {
  const size_t steps = 1 + fz_Bis(8);
  for (size_t s = 0; s < steps; s++) {
    const size_t at = fz_Bis(text.size() + 1);
    switch (fz_Bis(8)) {
      case 0:  // flip a bit
        if (!text.empty()) text[fz_Bis(text.size())] ^= static_cast<char>(1u << fz_Bis(8));
        break;
      case 1:  // a random byte
        text.insert(at, 1, static_cast<char>(fz_Bis(256)));
        break;
      case 2:  // a word of the language
        text.insert(at, fz_Woerter[fz_Bis(sizeof fz_Woerter / sizeof fz_Woerter[0])]);
        break;
      case 3:  // drop a stretch
        text.erase(at, fz_Bis(64));
        break;
      case 4:  // repeat a stretch
        text.insert(at, text.substr(at, fz_Bis(64)));
        break;
      case 5:  // a line of another seed
        text.insert(at, fz_Zeile(saaten[fz_Bis(saaten.size())]));
        break;
      case 6:  // cut the file
        text.resize(at);
        break;
      default:  // nest a term
        text.insert(at, std::string(fz_Bis(40), '('));
    }
  }
  return text;
}

void fz_Lauf(const std::string &text) {
  alarm(10);  // a hang ends the driver with SIGALRM
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(text.data()), text.size());
  alarm(0);
}

}  // namespace

int main(int argc, char **argv) {
  double sekunden = 10;
  std::vector<std::string> saaten(std::begin(fz_Saaten), std::end(fz_Saaten));
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "-seconds") == 0 && i + 1 < argc)
      sekunden = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "-seed") == 0 && i + 1 < argc)
      fz_Zustand = std::strtoull(argv[++i], nullptr, 10) | 1;
    else
      fz_Sammeln(argv[i], &saaten);
  }
  long runs = 0;
  for (const std::string &seed : saaten) {
    fz_Lauf(seed);
    runs++;
  }
  const time_t start = std::time(nullptr);
  while (std::difftime(std::time(nullptr), start) < sekunden) {
    for (int k = 0; k < 100; k++) {
      fz_Lauf(fz_Mutieren(saaten[fz_Bis(saaten.size())], saaten));
      runs++;
    }
  }
  std::fprintf(stderr, "SpecParser_fuzz: %ld inputs from %zu seeds, no failure\n", runs,
               saaten.size());
  return 0;
}

#endif
