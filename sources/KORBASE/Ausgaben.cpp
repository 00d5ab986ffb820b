#include "KORBASE/Ausgaben.h"

#include <cstdio>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/Hilfsroutinen.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"

static int io_AusgabeLevel = 0;
static char *io_Spezifikationsname = nullptr;

void IO_InitApriori() {
  if (KV_AnlaufNr == 1 || COM_forked)
    if (std::setvbuf(stdout, nullptr, _IOLBF, 0) != 0) std::perror("setvbuf");
}

void IO_InitAposteriori() { not_yet_implemented("IO_InitAposteriori"); }

int IO_AusgabeLevel() { return io_AusgabeLevel; }
void IO_AusgabeLevelFestlegen(int level) { io_AusgabeLevel = level; }
void IO_AusgabeLevelSetzen(int level) { io_AusgabeLevel = level; }

void IO_SpezifikationsnamenSetzen(const char *name) { io_Spezifikationsname = StringKopie(name); }

const char *IO_Spezifikationsname() { return io_Spezifikationsname; }

const char *IO_SpezifikationsBasisname() {
  if (io_Spezifikationsname == nullptr) return nullptr;
  const char *slash = std::strrchr(io_Spezifikationsname, '/');
  return slash != nullptr ? slash + 1 : io_Spezifikationsname;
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
