// Small routines without a module prefix.
//
// Integer pairs put the first member into the high half of the result and the second
// into the low half: for the signed widths the low half holds the second member's
// two's complement bits, and both members come back sign-extended.
#include "BASIC/Hilfsroutinen.h"

#include <cstdarg>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"

// The copy comes from our_alloc and belongs to the caller.
char *StringKopie(const char *text) {
  const size_t length = std::strlen(text);
  char *copy = static_cast<char *>(our_alloc(length + 1));
  std::memcpy(copy, text, length + 1);
  return copy;
}

// Zero counts as one digit. For example, 4096 gives 4.
int LaengeNatZahl(uint64_t n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    digits++;
  }
  return digits;
}

// The text is split at every blank, so consecutive blanks yield empty words. For example, "-ord
// col4" gives argc 3 and argv {argv0, "-ord", "col4", null}. The copy stays allocated because argv
// points into it.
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

static const char hr_Vorzeichenlos[] = "range excess in unsigned integer pairing";
static const char hr_Vorzeichenbehaftet[] = "range excess in signed integer pairing";

// our_error does not return, so a member out of range ends the run.
static void hr_Pruefen(int64_t a, int64_t b, int64_t low, int64_t high, const char *message) {
  if (a < low || a > high || b < low || b > high) our_error(message);
}

// For example, (3, 4) gives 3*256+4 = 772; Erstes returns 772>>8 = 3 and Zweites returns 4.
int IntPaarU8Bilden(uint16_t a, uint16_t b) {
  hr_Pruefen(a, b, 0, 255, hr_Vorzeichenlos);
  return a * 256 + b;
}
int IntPaarU8Erstes(int pair) { return pair >> 8; }
int IntPaarU8Zweites(int pair) { return pair & 0xFF; }

// For example, (-1, -2) gives -256 + 0xFE = -2. Erstes casts 0xFF to int8 for -1, and Zweites
// casts 0xFE for -2.
int IntPaarS8Bilden(int16_t a, int16_t b) {
  hr_Pruefen(a, b, -128, 127, hr_Vorzeichenbehaftet);
  return a * 256 + (b & 0xFF);
}
int IntPaarS8Erstes(int pair) { return static_cast<int8_t>((pair >> 8) & 0xFF); }
int IntPaarS8Zweites(int pair) { return static_cast<int8_t>(pair & 0xFF); }

uint32_t IntPaarU16Bilden(int64_t a, int64_t b) {
  hr_Pruefen(a, b, 0, 65535, hr_Vorzeichenlos);
  return (static_cast<uint32_t>(a) << 16) + static_cast<uint32_t>(b);
}
uint32_t IntPaarU16Erstes(uint32_t pair) { return pair >> 16; }
uint32_t IntPaarU16Zweites(uint32_t pair) { return pair & 0xFFFF; }

// For example, (-1, -2) gives 0xFFFF0000 | 0xFFFE, which is -2 as int32. The right shift gives
// back -1, and the int16 cast gives back -2.
int32_t IntPaarS16Bilden(int64_t a, int64_t b) {
  hr_Pruefen(a, b, -32768, 32767, hr_Vorzeichenbehaftet);
  return static_cast<int32_t>((static_cast<uint32_t>(a) << 16) | (static_cast<uint32_t>(b) & 0xFFFF));
}
int32_t IntPaarS16Erstes(int32_t pair) { return pair >> 16; }
int32_t IntPaarS16Zweites(int32_t pair) { return static_cast<int16_t>(pair & 0xFFFF); }

uint64_t IntPaarU32Bilden(int64_t a, int64_t b) {
  hr_Pruefen(a, b, 0, 4294967295LL, hr_Vorzeichenlos);
  return (static_cast<uint64_t>(a) << 32) + static_cast<uint64_t>(b);
}
uint64_t IntPaarU32Erstes(uint64_t pair) { return pair >> 32; }
uint64_t IntPaarU32Zweites(uint64_t pair) { return pair & 0xFFFFFFFFu; }

int64_t IntPaarS32Bilden(int64_t a, int64_t b) {
  hr_Pruefen(a, b, -2147483648LL, 2147483647LL, hr_Vorzeichenbehaftet);
  return static_cast<int64_t>((static_cast<uint64_t>(a) << 32) |
                              (static_cast<uint64_t>(b) & 0xFFFFFFFFu));
}
// The right shift of the signed value keeps the first member's sign.
int64_t IntPaarS32Erstes(int64_t pair) { return pair >> 32; }
int64_t IntPaarS32Zweites(int64_t pair) { return static_cast<int32_t>(pair & 0xFFFFFFFF); }

void MaxZuweisen32(uint32_t *target, uint32_t value) {
  if (value > *target) *target = value;
}
void MaxZuweisen64(uint64_t *target, uint64_t value) {
  if (value > *target) *target = value;
}
void MinZuweisen32(uint32_t *target, uint32_t value) {
  if (value < *target) *target = value;
}
// Adds the larger of a and b to the target.
void MaxAddieren(uint32_t *target, uint32_t a, uint32_t b) { *target += a > b ? a : b; }

// Each argument is read as uint64_t, so callers pass 64-bit values. With n = 0 the result is 0.
uint64_t MaximumVonN(int n, ...) {
  uint64_t maximum = 0;
  va_list values;
  va_start(values, n);
  for (int i = 0; i < n; i++) {
    const uint64_t v = va_arg(values, uint64_t);
    if (i == 0 || v > maximum) maximum = v;
  }
  va_end(values);
  return maximum;
}

// Each argument is read as int64_t, so callers pass 64-bit values.
int EinerUngleichNull(int n, ...) {
  int any = 0;
  va_list values;
  va_start(values, n);
  for (int i = 0; i < n; i++)
    if (va_arg(values, int64_t) != 0) any = 1;
  va_end(values);
  return any;
}

// Only the first occurrence counts. For example, ("ab:c", ':', 2) finds ':' at offset 2, which is
// not below 2, so the result is null.
const char *ZeichenSuchenBis(const char *text, char c, int n) {
  const char *found = std::strchr(text, c);
  return found != nullptr && found - text < n ? found : nullptr;
}

// An empty text stays unchanged.
void LetztesZeichenEntfernen(char *text) {
  const size_t length = std::strlen(text);
  if (length > 0) text[length - 1] = '\0';
}

uint32_t Fakultaet(uint32_t n) {
  uint32_t product = 1;
  for (uint32_t i = 2; i <= n; i++) product *= i;
  return product;
}

// Trial division by the odd numbers from 3 up to the integer square root; 3 itself
// has no such divisor and so is prime.
int IstPrimzahl(uint32_t x) {
  if (x < 2) return 0;
  if (x % 2 == 0) return x == 2;
  // d is 64-bit so d*d cannot overflow when x is near 2^32.
  for (uint64_t d = 3; d * d <= x; d += 2)
    if (x % d == 0) return 0;
  return 1;
}

// Primes are counted from 0: n = 0 gives 2, 1 gives 3 and 2 gives 5.
uint32_t NtePrimzahl(unsigned n) {
  if (n == 0) return 2;
  uint32_t candidate = 3;
  for (unsigned found = 1; found < n;) {
    candidate += 2;
    if (IstPrimzahl(candidate)) found++;
  }
  return candidate;
}
