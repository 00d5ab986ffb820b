// Output: the output level, the specification file's name, line-buffered standard
// output and the start-up banner.
#pragma once

void IO_InitApriori();
// The output names of the symbols, the problem and mode names; output level 2.
void IO_InitAposteriori();

int IO_AusgabeLevel();
void IO_AusgabeLevelFestlegen(int level);
void IO_AusgabeLevelSetzen(int level);

void IO_SpezifikationsnamenSetzen(const char *name);
const char *IO_Spezifikationsname();
const char *IO_SpezifikationsBasisname();

void IO_DruckeKopf();
