// Small routines without a module prefix: text copies, digit counts, argument
// vectors, packing two small integers into one, and a few arithmetic helpers.
#pragma once

#include <cstdint>

// A copy of text in memory from our_alloc.
char *StringKopie(const char *text);

// Number of decimal digits of n; 1 for 0 to 9.
int LaengeNatZahl(uint64_t n);

// Splits text at every single blank into an argument vector headed by argv0 and
// ended by a null entry; argc counts argv0 and the words. The array belongs to the
// caller; the copy of the text the words point into is never freed.
void BuildArgv(const char *text, char *argv0, int *argc, char ***argv);

// Integer pairs: the first member in the high half. A member outside its range ends
// the program through our_error. The 8-bit builds see only the low 16 bits of their
// arguments.
int IntPaarU8Bilden(uint16_t a, uint16_t b);
int IntPaarU8Erstes(int pair);
int IntPaarU8Zweites(int pair);
int IntPaarS8Bilden(int16_t a, int16_t b);
int IntPaarS8Erstes(int pair);
int IntPaarS8Zweites(int pair);
uint32_t IntPaarU16Bilden(int64_t a, int64_t b);
uint32_t IntPaarU16Erstes(uint32_t pair);
uint32_t IntPaarU16Zweites(uint32_t pair);
int32_t IntPaarS16Bilden(int64_t a, int64_t b);
int32_t IntPaarS16Erstes(int32_t pair);
int32_t IntPaarS16Zweites(int32_t pair);
uint64_t IntPaarU32Bilden(int64_t a, int64_t b);
uint64_t IntPaarU32Erstes(uint64_t pair);
uint64_t IntPaarU32Zweites(uint64_t pair);
int64_t IntPaarS32Bilden(int64_t a, int64_t b);
int64_t IntPaarS32Erstes(int64_t pair);
int64_t IntPaarS32Zweites(int64_t pair);

// In-place updates.
void MaxZuweisen32(uint32_t *target, uint32_t value);
void MaxZuweisen64(uint64_t *target, uint64_t value);
void MinZuweisen32(uint32_t *target, uint32_t value);
void MaxAddieren(uint32_t *target, uint32_t a, uint32_t b);  // adds the greater of a and b

// Variadic: the values must be passed as 64-bit integers.
uint64_t MaximumVonN(int n, ...);    // 0 when n <= 0
int EinerUngleichNull(int n, ...);   // 1 if any value is non-zero

// The first c in text if it lies before position n, else null.
const char *ZeichenSuchenBis(const char *text, char c, int n);
void LetztesZeichenEntfernen(char *text);  // no-op on the empty text

uint32_t Fakultaet(uint32_t n);  // wraps in 32 bits
int IstPrimzahl(uint32_t x);
uint32_t NtePrimzahl(unsigned n);  // 2, 3, 5, ... counting from 0
