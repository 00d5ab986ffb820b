// Reader, scanner and parser of the specification file. The parser keeps
// its results in the tables and lists below; the rest of the system reads
// them only through the accessors of SpecZugriff.h. Every error ends the
// process: status 1 for a syntax error, 255 for an internal failure.
#pragma once

#include <cstdint>
#include <cstdio>

// Token codes of the scanner.
enum SpecTokenT : int32_t {
  SPEC_IDENT = 1,
  SPEC_EQUAL = 2,
  SPEC_LESS = 3,
  SPEC_GREATER = 4,
  SPEC_NEWLINE = 5,
  SPEC_COLON = 6,
  SPEC_COMMA = 7,
  SPEC_LPAREN = 8,
  SPEC_RPAREN = 9,
  SPEC_ARROW = 10,
  SPEC_MODE = 11,
  SPEC_COMPLETION = 12,
  SPEC_CONVERGENCE = 13,
  SPEC_REDUCTION = 14,
  SPEC_PROOF = 15,
  SPEC_CONFLUENCE = 16,
  SPEC_TERMINATION = 17,
  SPEC_DATABASE = 18,
  SPEC_NAME = 19,
  SPEC_SORTS = 20,
  SPEC_SIGNATURE = 21,
  SPEC_ORDERING = 22,
  SPEC_KBO = 23,
  SPEC_LPO = 24,
  SPEC_PATTERNS = 25,
  SPEC_VARIABLES = 26,
  SPEC_EQUATIONS = 27,
  SPEC_CONCLUSION = 28
};

// Mode codes, the value of get_mode().
enum SpecModeT : int32_t {
  SPEC_MODE_COMPLETION = 0,
  SPEC_MODE_CONFLUENCE = 1,
  SPEC_MODE_CONVERGENCE = 2,
  SPEC_MODE_PROOF = 3,
  SPEC_MODE_REDUCTION = 4,
  SPEC_MODE_TERMINATION = 5,
  SPEC_MODE_DATABASE = 6
};

constexpr int SPEC_MAXSYMBOLS = 100;  // records 0..99, symbols 1..99
constexpr int SPEC_MAXSORTS = 100;    // records 0..99, sorts 1..99
// Distinct variables of one equation or goal: the engine keeps variables as 16-bit
// symbols and renames two pairs apart when it overlaps them.
constexpr int SPEC_MAXPAIRVARIABLES = 8191;
constexpr int SPEC_NAMELEN = 26;      // function and variable names, NUL included
constexpr int SPEC_TOKENLEN = 32;     // tokens and sort names, NUL included

struct SpecKeywordT {
  const char *text;  // upper case
  int32_t code;
};

// A term cell of the parser. A cell of a function symbol has room for
// max(arity, 1) argument pointers; in a free cell arg[0] links the free list.
struct SpecTermT {
  int64_t symbol;       // 1..n function symbol, < 0 variable
  int16_t arity;        // 0 for variables
  uint16_t sort;        // declared sort of a variable
  const char *varname;  // declared name of a variable
  SpecTermT *arg[1];
};

struct SpecListT {
  int64_t value;   // symbol, sort or variable number, or 0
  int64_t work;    // symbol number in the cells of a sort chain
  int32_t unused;  // always 0
  int16_t sort;    // result sort of a declaration, sort of a variable
  char name[SPEC_NAMELEN];
  union {
    SpecListT *first;  // chain link, link of the sort list
    SpecTermT *lhs;    // left side of an equation
  };
  union {
    SpecListT *second;
    SpecTermT *rhs;  // right side of an equation
  };
  SpecListT *next;  // link of the other lists and of the free list
};

struct SpecSymbolT {
  char name[SPEC_NAMELEN];  // first field: the record serves as the name
  int16_t arity;            // -1 until the signature is complete
  int32_t weight;           // 0: none given
  SpecTermT *freecells;     // this symbol's store of term cells
  SpecListT *declfirst;
  SpecListT *decllast;
};

struct SpecSortT {
  char name[SPEC_TOKENLEN];
  const char *firstvar;  // name of the first variable of this sort
};

// One node of a variable tree: old number v lives in slot v & 15 of the
// first node whose slot is free or already holds v.
struct SpecVTNodeT {
  int64_t old[16];
  int64_t neu[16];
  int16_t used[16];
  SpecVTNodeT *next;
};

// The parser's results (read them through SpecZugriff.h).
extern SpecSymbolT SpecSymbols[SPEC_MAXSYMBOLS];
extern int64_t SpecSymbolCount;
extern int32_t SpecFvarFlags[SPEC_MAXSYMBOLS];
extern SpecSortT SpecSorts[SPEC_MAXSORTS];
extern int16_t SpecSortCount;
extern char SpecProblemName[SPEC_TOKENLEN];
extern int32_t SpecMode;
extern int32_t SpecOrderingKind;  // 0 KBO, 1 LPO
extern int64_t SpecVarCounter;    // only counts down
extern SpecListT *SpecSortList;   // linked through first
extern SpecListT *SpecSigList;
extern SpecListT *SpecChainList;
extern SpecListT *SpecVarLines;
extern SpecListT *SpecEquationList;  // first = lhs, second = rhs
extern SpecListT *SpecConclusionList;

// Reads the specification file whole; returns only if it is correct.
void parse_spec(const char *file);

// A fresh term cell for a function symbol (1..n) or, for symbol <= 0, a
// variable cell with that number.
SpecTermT *newtermcell(int64_t symbol);

void ResetParser(void);
void FreeTerm(SpecTermT *t);
void PrintTerm(SpecTermT *t, SpecVTNodeT *tree);
void PrintEquationTerm(SpecTermT *t);
void PrintEquation(SpecTermT *lhs, const char *separator, SpecTermT *rhs);
void PrintSorts(FILE *stream);
void PrintSignature(FILE *stream);
void PrintOrdering(FILE *stream);
void PrintSort(FILE *stream, int64_t sort);

// For the tests and the fuzz target, which parse many files in one process:
// a hook called with the exit status instead of exit() (it must not return,
// e.g. it longjmps), and the release of all cell stores, which invalidates
// every parser term and list.
void SetParserExitHook(void (*hook)(int status));
void FreeParserStores(void);
