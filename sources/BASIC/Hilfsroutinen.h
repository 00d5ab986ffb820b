// Small routines without a module prefix.
#pragma once

// A copy of text in memory from our_alloc.
char *StringKopie(const char *text);

// Splits text at every single blank into an argument vector headed by argv0 and
// ended by a null entry; argc counts argv0 and the words. The array belongs to the
// caller; the copy of the text the words point into is never freed.
void BuildArgv(const char *text, char *argv0, int *argc, char ***argv);
