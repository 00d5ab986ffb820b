#include "BASIC/Hilfsroutinen.h"

#include <cstring>

#include "BASIC/SpeicherVerwaltung.h"

char *StringKopie(const char *text) {
  const size_t length = std::strlen(text);
  char *copy = static_cast<char *>(our_alloc(length + 1));
  std::memcpy(copy, text, length + 1);
  return copy;
}

void BuildArgv(const char *text, char *argv0, int *argc, char ***argv) {
  char *copy = StringKopie(text);
  int blanks = 0;
  for (const char *c = copy; *c != '\0'; c++)
    if (*c == ' ') blanks++;
  char **vector = static_cast<char **>(our_alloc((blanks + 3) * sizeof(char *)));
  vector[0] = argv0;
  int next = 1;
  vector[next++] = copy;
  for (char *c = copy; *c != '\0'; c++)
    if (*c == ' ') {
      *c = '\0';
      vector[next++] = c + 1;
    }
  vector[next] = nullptr;
  *argc = blanks + 2;
  *argv = vector;
}
