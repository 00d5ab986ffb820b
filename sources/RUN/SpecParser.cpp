// Reader, scanner and recursive-descent parser of the specification file.
//
// The file is read line by line; every line, even the last one without a
// line end, is delivered followed by one '\n', and after the end of the file
// the reader delivers '\n' for ever with the end-of-file flag set. Line ends
// are tokens of the grammar, so every loop that skips them must also stop at
// the end of the file, or a truncated file would hang the parser.
//
// The sections come in a fixed order: NAME, MODE, SORTS, SIGNATURE,
// ORDERING, VARIABLES, EQUATIONS, CONCLUSION (mode DATABASE: PATTERNS inside
// SIGNATURE, no ORDERING, and further EQUATIONS/CONCLUSION blocks).
//
// The parser keeps cell stores of its own, outside the pools of the base
// layer: term cells per symbol in blocks of 1000, list cells and
// variable-tree nodes in blocks of 10. Every block is also chained into one
// list of blocks, so that nothing the parser allocated is ever unreachable.

#include "RUN/SpecParser.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "BASIC/Aufwaertsrufe.h"

SpecSymbolT SpecSymbols[SPEC_MAXSYMBOLS];
int64_t SpecSymbolCount;
int32_t SpecFvarFlags[SPEC_MAXSYMBOLS];
SpecSortT SpecSorts[SPEC_MAXSORTS];
int16_t SpecSortCount;
char SpecProblemName[SPEC_TOKENLEN];
int32_t SpecMode;
int32_t SpecOrderingKind;
int64_t SpecVarCounter;
SpecListT *SpecSortList;
SpecListT *SpecSigList;
SpecListT *SpecChainList;
SpecListT *SpecVarLines;
SpecListT *SpecEquationList;
SpecListT *SpecConclusionList;

static SpecListT *sp_SortLast, *sp_SigLast, *sp_ChainLast, *sp_VarLast, *sp_EquationLast,
    *sp_ConclusionLast;

// Deeper terms would only exhaust the stack of the recursive readers here
// and in every later module that walks parser terms.
static constexpr int SP_MAXDEPTH = 10000;
static constexpr int SP_TERMBLOCK = 1000;
static constexpr int SP_LISTBLOCK = 10;
static constexpr int SP_VTBLOCK = 10;

// ---------------------------------------------------------------- exits

static void (*sp_ExitHook)(int);
static FILE *sp_File;
static int sp_FileOpen;

void SetParserExitHook(void (*hook)(int status)) { sp_ExitHook = hook; }

static void sp_CloseInput(void) {
  if (sp_FileOpen) {
    fclose(sp_File);
    sp_FileOpen = 0;
    sp_File = nullptr;
  }
}

[[noreturn]] static void sp_Exit(int status) {
  if (sp_ExitHook) {
    sp_CloseInput();
    sp_ExitHook(status);
  }
  exit(status);
}

// ---------------------------------------------------------------- reader

static char *sp_Line;  // the current line as read, NUL-terminated
static size_t sp_LineCap;
static size_t sp_LineLen;  // characters of the line, its '\n' excluded
static size_t sp_LinePos;  // next character; LineLen + 1: '\n' delivered
static int64_t sp_LineNo;  // lines read so far
static int sp_Ch;          // current character (lookahead)
static int sp_Eof;

[[noreturn]] static void InternalError(const char *function, const char *message);

static void sp_LineAppend(size_t *len, char c) {
  if (*len + 2 > sp_LineCap) {
    size_t cap = sp_LineCap ? 2 * sp_LineCap : 4096;
    char *line = static_cast<char *>(realloc(sp_Line, cap));
    if (!line) InternalError("ReadChar", "Out of memory.");
    sp_Line = line;
    sp_LineCap = cap;
  }
  sp_Line[(*len)++] = c;
}

[[noreturn]] static void SyntaxError(const char *message);

// A line is read whole, so that no token is cut; but an input without line ends (a
// device, a broken file) must not take all memory before its first character is seen.
static constexpr size_t SP_MAXLINE = size_t{1} << 20;

// Reads one whole line; keeps the previous line in the buffer when the file is
// exhausted, so that an error at the end shows the last line.
static int sp_ReadLine(void) {
  int c = getc(sp_File);
  if (c == EOF) return 0;
  size_t len = 0;
  sp_LineNo++;
  while (c != EOF && c != '\n') {
    if (len == SP_MAXLINE) {
      // The echo shows the line's start only.
      strcpy(sp_Line + 60, " ...");
      SyntaxError("Line too long (more than 1048576 characters).");
    }
    sp_LineAppend(&len, static_cast<char>(c));
    c = getc(sp_File);
  }
  sp_LineLen = len;
  if (c == '\n') sp_LineAppend(&len, '\n');
  sp_Line[len] = '\0';
  sp_LinePos = 0;
  return 1;
}

static int ReadChar(void) {
  for (;;) {
    if (sp_Eof) return '\n';
    if (sp_LinePos < sp_LineLen) return static_cast<unsigned char>(sp_Line[sp_LinePos++]);
    if (sp_LinePos == sp_LineLen) {
      sp_LinePos++;
      return '\n';
    }
    if (!sp_ReadLine()) {
      sp_Eof = 1;
      return '\n';
    }
  }
}

// The character after the current one, within the current line.
static int sp_Peek(void) {
  return sp_LinePos < sp_LineLen ? static_cast<unsigned char>(sp_Line[sp_LinePos]) : '\n';
}

// ---------------------------------------------------------------- errors

[[noreturn]] static void SyntaxError(const char *message) {
  printf("****  (Line %ld) %s\n", static_cast<long>(sp_LineNo), sp_Line ? sp_Line : "");
  printf("****  Error in file.\n");
  printf("****  %s\n", message);
  sp_CloseInput();
  sp_Exit(1);
}

[[noreturn]] static void InternalError(const char *function, const char *message) {
  printf("\n******\n");
  printf("******  An error occured while parsing:\n");
  printf("******\n");
  printf("******  Function:     %s\n", function);
  printf("******  Message:      %s\n", message);
  printf("******\n\n");
  fflush(stdout);
  sp_Exit(255);
}

// ---------------------------------------------------------------- stores

struct sp_BlockT {
  sp_BlockT *next;
  alignas(16) unsigned char payload[1];
};
static sp_BlockT *sp_Blocks;

static void *sp_NewBlock(size_t bytes) {
  sp_BlockT *b = static_cast<sp_BlockT *>(malloc(offsetof(sp_BlockT, payload) + bytes));
  if (!b) return nullptr;
  b->next = sp_Blocks;
  sp_Blocks = b;
  return b->payload;
}

static SpecListT *sp_FreeListCells;
static SpecVTNodeT *sp_FreeVTNodes;

static SpecListT *new_listcell(void) {
  if (!sp_FreeListCells) {
    SpecListT *block = static_cast<SpecListT *>(sp_NewBlock(SP_LISTBLOCK * sizeof(SpecListT)));
    if (!block) InternalError("new_listcell", "Not enough memory for list entry.");
    for (int i = 0; i < SP_LISTBLOCK; i++)
      block[i].next = i + 1 < SP_LISTBLOCK ? &block[i + 1] : nullptr;
    sp_FreeListCells = block;
  }
  SpecListT *c = sp_FreeListCells;
  sp_FreeListCells = c->next;
  memset(c, 0, sizeof *c);
  return c;
}

static SpecVTNodeT *VTnew(void) {
  if (!sp_FreeVTNodes) {
    SpecVTNodeT *block = static_cast<SpecVTNodeT *>(sp_NewBlock(SP_VTBLOCK * sizeof(SpecVTNodeT)));
    if (!block) InternalError("VTnew", "Not enough memory for variable tree.");
    for (int i = 0; i < SP_VTBLOCK; i++)
      block[i].next = i + 1 < SP_VTBLOCK ? &block[i + 1] : nullptr;
    sp_FreeVTNodes = block;
  }
  SpecVTNodeT *n = sp_FreeVTNodes;
  sp_FreeVTNodes = n->next;
  memset(n, 0, sizeof *n);
  return n;
}

static void VTfree(SpecVTNodeT *tree) {
  while (tree) {
    SpecVTNodeT *next = tree->next;
    tree->next = sp_FreeVTNodes;
    sp_FreeVTNodes = tree;
    tree = next;
  }
}

// The slot of old number v in the tree; *fresh tells that v was not there.
static int64_t *sp_VTSlot(SpecVTNodeT *tree, int64_t v, int *fresh) {
  int s = static_cast<int>(v & 15);
  for (SpecVTNodeT *n = tree;; n = n->next) {
    if (n->old[s] == v) {
      *fresh = 0;
      return &n->neu[s];
    }
    if (n->old[s] == 0) {
      n->old[s] = v;
      n->used[s] = 1;
      *fresh = 1;
      return &n->neu[s];
    }
    if (!n->next) n->next = VTnew();
  }
}

static size_t sp_TermCellSize(int arity) {
  return offsetof(SpecTermT, arg) +
         static_cast<size_t>(arity > 1 ? arity : 1) * sizeof(SpecTermT *);
}

SpecTermT *newtermcell(int64_t symbol) {
  SpecSymbolT *rec = &SpecSymbols[symbol > 0 ? symbol : 0];
  int arity = symbol > 0 ? rec->arity : 0;
  if (!rec->freecells) {
    size_t size = sp_TermCellSize(arity);
    unsigned char *block = static_cast<unsigned char *>(sp_NewBlock(SP_TERMBLOCK * size));
    if (!block) InternalError("newtermcell", "Out of memory.");
    for (int i = 0; i < SP_TERMBLOCK; i++) {
      SpecTermT *c = reinterpret_cast<SpecTermT *>(block + i * size);
      c->arg[0] =
          i + 1 < SP_TERMBLOCK ? reinterpret_cast<SpecTermT *>(block + (i + 1) * size) : nullptr;
    }
    rec->freecells = reinterpret_cast<SpecTermT *>(block);
  }
  SpecTermT *c = rec->freecells;
  rec->freecells = c->arg[0];
  c->symbol = symbol;
  c->arity = static_cast<int16_t>(arity);
  c->sort = 0;
  c->varname = nullptr;
  for (int i = 0; i < (arity > 1 ? arity : 1); i++) c->arg[i] = nullptr;
  return c;
}

void FreeTerm(SpecTermT *t) {
  if (!t) return;
  for (int i = 0; i < t->arity; i++) FreeTerm(t->arg[i]);
  SpecSymbolT *rec = &SpecSymbols[t->symbol > 0 ? t->symbol : 0];
  t->arg[0] = rec->freecells;
  rec->freecells = t;
}

void FreeParserStores(void) {
  while (sp_Blocks) {
    sp_BlockT *next = sp_Blocks->next;
    free(sp_Blocks);
    sp_Blocks = next;
  }
  sp_FreeListCells = nullptr;
  sp_FreeVTNodes = nullptr;
  for (int i = 0; i < SPEC_MAXSYMBOLS; i++) SpecSymbols[i].freecells = nullptr;
  free(sp_Line);
  sp_Line = nullptr;
  sp_LineCap = 0;
}

// ---------------------------------------------------------------- scanner

static SpecKeywordT sp_Keywords[29];
static int sp_Tok;
static char sp_Text[SPEC_TOKENLEN];

static void sp_FillKeywords(void) {
  static const SpecKeywordT table[] = {{"MODE", SPEC_MODE},
                                       {"COMPLETION", SPEC_COMPLETION},
                                       {"CONVERGENCE", SPEC_CONVERGENCE},
                                       {"PROOF", SPEC_PROOF},
                                       {"CONFLUENCE", SPEC_CONFLUENCE},
                                       {"TERMINATION", SPEC_TERMINATION},
                                       {"REDUCTION", SPEC_REDUCTION},
                                       {"NAME", SPEC_NAME},
                                       {"SORTS", SPEC_SORTS},
                                       {"SIGNATURE", SPEC_SIGNATURE},
                                       {"ORDERING", SPEC_ORDERING},
                                       {"KBO", SPEC_KBO},
                                       {"LPO", SPEC_LPO},
                                       {"VARIABLES", SPEC_VARIABLES},
                                       {"EQUATIONS", SPEC_EQUATIONS},
                                       {"CONCLUSION", SPEC_CONCLUSION},
                                       {"DATABASE", SPEC_DATABASE},
                                       {"PATTERNS", SPEC_PATTERNS},
                                       {"", 0}};
  static_assert(sizeof table / sizeof table[0] <= sizeof sp_Keywords / sizeof sp_Keywords[0]);
  for (size_t i = 0; i < sizeof table / sizeof table[0]; i++) sp_Keywords[i] = table[i];
}

static int sp_IsWordChar(int c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return 1;
  return c != '\0' && strchr("_+~*$|\\^/-", c) != nullptr;
}

// A '-' belongs to a word unless it opens "->".
static int sp_WordGoesOn(void) {
  return sp_IsWordChar(sp_Ch) && !(sp_Ch == '-' && sp_Peek() == '>');
}

static int ScanSymbol(char *buffer) {
  while (!sp_Eof && (sp_Ch == ' ' || sp_Ch == '\t' || sp_Ch == '\r')) sp_Ch = ReadChar();
  if (sp_WordGoesOn()) {
    char word[SPEC_TOKENLEN];
    size_t n = 0;
    do {
      if (n == SPEC_TOKENLEN - 1) SyntaxError("Identifier too long.");
      word[n++] = static_cast<char>(sp_Ch);
      sp_Ch = ReadChar();
    } while (sp_WordGoesOn());
    word[n] = '\0';
    memcpy(buffer, word, n + 1);
    char upper[SPEC_TOKENLEN];
    for (size_t i = 0; i <= n; i++)
      upper[i] = static_cast<char>(toupper(static_cast<unsigned char>(word[i])));
    for (const SpecKeywordT *k = sp_Keywords; k->code != 0; k++)
      if (strcmp(k->text, upper) == 0) return k->code;
    return SPEC_IDENT;
  }
  int c = sp_Ch;
  switch (c) {
    case '\n':
      sp_Ch = ReadChar();
      return SPEC_NEWLINE;
    case '#':
    case '%':
      while (sp_Ch != '\n') sp_Ch = ReadChar();
      return SPEC_NEWLINE;
    case '(':
      sp_Ch = ReadChar();
      return SPEC_LPAREN;
    case ')':
      sp_Ch = ReadChar();
      return SPEC_RPAREN;
    case ',':
      sp_Ch = ReadChar();
      return SPEC_COMMA;
    case ':':
      sp_Ch = ReadChar();
      return SPEC_COLON;
    case '<':
      sp_Ch = ReadChar();
      return SPEC_LESS;
    case '=':
      sp_Ch = ReadChar();
      return SPEC_EQUAL;
    case '>':
      sp_Ch = ReadChar();
      return SPEC_GREATER;
    case '-':  // only "->" gets here
      sp_Ch = ReadChar();
      sp_Ch = ReadChar();
      return SPEC_ARROW;
    default:
      printf("Character is `%c'\n", c);
      InternalError("ScanSymbol", "Unknown symbol.");
  }
}

static void sp_Next(void) { sp_Tok = ScanSymbol(sp_Text); }

static void sp_SkipLines(void) {
  while (sp_Tok == SPEC_NEWLINE && !sp_Eof) sp_Next();
}

// An expected token is missing; at the end of the file that is the reason.
[[noreturn]] static void sp_Fail(const char *message) {
  SyntaxError(sp_Eof ? "Unexpected end of file." : message);
}

// ---------------------------------------------------------------- tables

static void sp_Append(SpecListT **first, SpecListT **last, SpecListT *cell) {
  if (*last)
    (*last)->next = cell;
  else
    *first = cell;
  *last = cell;
}

static void sp_CopyName(char *dest, const char *name) {
  if (strlen(name) >= SPEC_NAMELEN) SyntaxError("Identifier too long.");
  strcpy(dest, name);
}

static int64_t sp_FindFunction(const char *name) {
  for (int64_t i = 1; i <= SpecSymbolCount; i++)
    if (strcmp(SpecSymbols[i].name, name) == 0) return i;
  return 0;
}

static int sp_FindSort(const char *name) {
  for (int i = 1; i <= SpecSortCount; i++)
    if (strcmp(SpecSorts[i].name, name) == 0) return i;
  return 0;
}

// The variable cells of a line are those with a successor: the last cell of
// a line holds its sort.
// The declared variables by name, filled once the VARIABLES section is read: a search
// through the lines for every occurrence (and a pairwise test of the declarations) is
// quadratic, and tens of thousands of variables would take minutes before the first
// message.
static std::unordered_map<std::string, SpecListT *> sp_VariablenNachName;

static SpecListT *sp_FindVariable(const char *name) {
  const auto it = sp_VariablenNachName.find(name);
  return it == sp_VariablenNachName.end() ? nullptr : it->second;
}

static void NewSort(const char *name) {
  if (sp_FindSort(name)) SyntaxError("Duplicate sort entry.");
  if (SpecSortCount == SPEC_MAXSORTS - 1) InternalError("NewSort", "NewSort\nToo many sorts.");
  SpecSortCount++;
  strcpy(SpecSorts[SpecSortCount].name, name);
  SpecSorts[SpecSortCount].firstvar = nullptr;
  SpecListT *cell = new_listcell();
  cell->value = SpecSortCount;
  if (sp_SortLast)
    sp_SortLast->first = cell;
  else
    SpecSortList = cell;
  sp_SortLast = cell;
}

static SpecListT *NewFunction(const char *name, int fvar) {
  if (strlen(name) >= SPEC_NAMELEN) SyntaxError("Identifier too long.");
  if (sp_FindFunction(name)) SyntaxError("Duplicate function definition.");
  if (SpecSymbolCount == SPEC_MAXSYMBOLS - 1)
    InternalError("NewFunction", "Too many function symbols.");
  SpecSymbolCount++;
  SpecSymbolT *s = &SpecSymbols[SpecSymbolCount];
  strcpy(s->name, name);
  s->arity = -1;
  s->weight = 0;
  s->freecells = nullptr;
  s->declfirst = s->decllast = nullptr;
  SpecFvarFlags[SpecSymbolCount] = fvar;
  SpecListT *entry = new_listcell();
  entry->value = SpecSymbolCount;
  sp_Append(&SpecSigList, &sp_SigLast, entry);
  return entry;
}

static void SetWeight(int64_t f, int32_t weight) {
  if (weight == 0) return;
  SpecSymbolT *s = &SpecSymbols[f];
  if (s->weight != 0 && s->weight != weight) {
    printf("******  Function: `%s'\n", s->name);
    InternalError("SetWeight", "Function defined with different weights.");
  }
  s->weight = weight;
}

// Walks the signature list from its end, so that "f, g : s -> t" lets f
// take the sort chain written behind g.
static void SetArguments(void) {
  int64_t count = 0;
  for (SpecListT *e = SpecSigList; e; e = e->next) count++;
  if (count == 0) return;
  SpecListT **entries =
      static_cast<SpecListT **>(malloc(static_cast<size_t>(count) * sizeof *entries));
  if (!entries) InternalError("SetArguments", "Out of memory.");
  int64_t k = 0;
  for (SpecListT *e = SpecSigList; e; e = e->next) entries[k++] = e;
  for (k = count - 1; k >= 0; k--) {
    SpecListT *e = entries[k];
    if (!e->first && k + 1 < count) e->first = entries[k + 1]->first;
    if (e->value < 1 || e->value > SpecSymbolCount || !e->first) {
      free(entries);
      InternalError("SetArguments", "Funktion number out of range.");
    }
    int length = 0;
    SpecListT *last = nullptr;
    for (SpecListT *c = e->first; c; c = c->first) {
      length++;
      last = c;
    }
    for (SpecListT *c = e->first; c; c = c->first) {
      c->work = e->value;
      c->sort = static_cast<int16_t>(last->value);
    }
    e->sort = static_cast<int16_t>(last->value);
    SpecSymbolT *s = &SpecSymbols[e->value];
    if (s->arity != -1 && s->arity != length - 1) {
      free(entries);
      printf("******  Function: `%s'\n", s->name);
      InternalError("SetArguments", "Function is used with different arity than defined.");
    }
    s->arity = static_cast<int16_t>(length - 1);
  }
  // Cut the chains only now: entries share them.
  for (k = 0; k < count; k++) {
    SpecListT *e = entries[k];
    int arity = SpecSymbols[e->value].arity;
    SpecListT *args = arity > 0 ? e->first : nullptr;
    if (arity > 0) {
      SpecListT *c = e->first;
      for (int i = 1; i < arity; i++) c = c->first;
      c->first = nullptr;
    }
    SpecListT *decl = new_listcell();
    decl->value = e->value;
    decl->sort = e->sort;
    decl->first = args;
    SpecSymbolT *s = &SpecSymbols[e->value];
    if (s->decllast)
      s->decllast->next = decl;
    else
      s->declfirst = decl;
    s->decllast = decl;
  }
  free(entries);
}

static void CheckVariables(void) {
  sp_VariablenNachName.clear();
  for (SpecListT *line = SpecVarLines; line; line = line->next)
    for (SpecListT *v = line; v->first; v = v->first) {
      // the first cell that repeats a name declared before it
      if (!sp_VariablenNachName.emplace(v->name, v).second) {
        printf("Multiple definition of variable `%s'!\n", v->name);
        sp_CloseInput();
        sp_Exit(1);
      }
    }
  for (SpecListT *line = SpecVarLines; line; line = line->next) {
    SpecListT *sortcell = line;
    while (sortcell->first) sortcell = sortcell->first;
    for (SpecListT *v = line; v->first; v = v->first) {
      v->sort = static_cast<int16_t>(sortcell->value);
      if (!SpecSorts[sortcell->value].firstvar) SpecSorts[sortcell->value].firstvar = v->name;
    }
  }
}

// ---------------------------------------------------------------- terms

// The distinct variables of the pair being read. The engine keeps a pair's variables
// as 16-bit symbols and needs room for two pairs renamed apart; more would end in a
// failed assertion during the run. Counted while the pair's line is still the current
// one, so that the message shows it.
static std::unordered_set<const SpecListT *> sp_PaarVariablen;

// Kept out of line: ReadTerm recurses once per nesting level, and its frame must stay small.
[[gnu::noinline]] static void sp_PaarVariableZaehlen(const SpecListT *v) {
  if (!sp_PaarVariablen.insert(v).second) return;
  if (sp_PaarVariablen.size() <= static_cast<size_t>(SPEC_MAXPAIRVARIABLES)) return;
  if (sp_LineLen > 64) strcpy(sp_Line + 60, " ...");
  char message[100];
  snprintf(message, sizeof message, "Too many variables in one equation (at most %d).",
           SPEC_MAXPAIRVARIABLES);
  SyntaxError(message);
}

static SpecTermT *ReadTerm(int depth) {
  if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier expected.");
  if (depth > SP_MAXDEPTH) SyntaxError("Term nested too deeply.");
  int64_t f = sp_FindFunction(sp_Text);
  if (f) {
    SpecTermT *t = newtermcell(f);
    sp_Next();
    if (t->arity != 0) {
      if (sp_Tok != SPEC_LPAREN) sp_Fail("`(' expected.");
      for (int i = 0; i < t->arity; i++) {
        sp_Next();
        t->arg[i] = ReadTerm(depth + 1);
        if (i + 1 < t->arity && sp_Tok != SPEC_COMMA) sp_Fail("`,' expected.");
      }
      if (sp_Tok != SPEC_RPAREN) sp_Fail("`)' expected.");
      sp_Next();
    }
    return t;
  }
  SpecListT *v = sp_FindVariable(sp_Text);
  if (!v) sp_Fail("Unknown variable.");
  sp_PaarVariableZaehlen(v);
  SpecTermT *t = newtermcell(v->value);
  t->sort = static_cast<uint16_t>(v->sort);
  t->varname = v->name;
  sp_Next();
  return t;
}

static void sp_RenameIn(SpecTermT *t, SpecVTNodeT *tree) {
  if (t->symbol <= 0) {
    int fresh;
    int64_t *neu = sp_VTSlot(tree, t->symbol, &fresh);
    if (fresh) *neu = --SpecVarCounter;
    t->symbol = *neu;
    return;
  }
  for (int i = 0; i < t->arity; i++) sp_RenameIn(t->arg[i], tree);
}

// Gives the variables of one pair fresh numbers, so that no two pairs share
// a variable number.
static void RenameVariables(SpecTermT *lhs, SpecTermT *rhs) {
  SpecVTNodeT *tree = VTnew();
  sp_RenameIn(lhs, tree);
  sp_RenameIn(rhs, tree);
  VTfree(tree);
}

// One line "s = t"; returns with the line end as current token.
static void sp_ReadPair(SpecListT **first, SpecListT **last) {
  sp_PaarVariablen.clear();
  SpecTermT *lhs = ReadTerm(0);
  if (sp_Tok != SPEC_EQUAL) sp_Fail("`=' expected.");
  sp_Next();
  SpecTermT *rhs = ReadTerm(0);
  if (sp_Tok != SPEC_NEWLINE) sp_Fail("New line expected.");
  RenameVariables(lhs, rhs);
  SpecListT *cell = new_listcell();
  cell->lhs = lhs;
  cell->rhs = rhs;
  sp_Append(first, last, cell);
}

// Current token: EQUATIONS. Returns with CONCLUSION as current token.
static void ReadEquations(void) {
  sp_Next();
  sp_SkipLines();
  int64_t count = 0;
  // A big specification takes a while: every pair polls for a timeout or SIGTERM.
  while (sp_Tok == SPEC_IDENT) {
    SI_Pruefpunkt();
    sp_ReadPair(&SpecEquationList, &sp_EquationLast);
    count++;
    sp_Next();
    sp_SkipLines();
  }
  if (sp_Tok != SPEC_CONCLUSION)
    SyntaxError(sp_Eof && count == 0 ? "Unexpected end of file." : "`CONCLUSION' expected.");
}

// Current token: CONCLUSION. Reads pairs up to the end of the file or, in
// mode DATABASE, up to the next EQUATIONS; returns the number read.
static int64_t ReadConclusions(void) {
  sp_Next();
  sp_SkipLines();
  int64_t count = 0;
  while (sp_Tok == SPEC_IDENT) {
    SI_Pruefpunkt();
    sp_ReadPair(&SpecConclusionList, &sp_ConclusionLast);
    count++;
    sp_Next();
    sp_SkipLines();
  }
  if (!sp_Eof && !(SpecMode == SPEC_MODE_DATABASE && sp_Tok == SPEC_EQUATIONS))
    SyntaxError(SpecMode == SPEC_MODE_DATABASE ? "`EQUATIONS' expected." : "Identifier expected.");
  return count;
}

// ---------------------------------------------------------------- sections

static void sp_ReadSorts(void) {
  if (sp_Tok != SPEC_SORTS) sp_Fail("`SORTS' expected.");
  sp_Next();
  sp_SkipLines();
  if (sp_Tok == SPEC_SIGNATURE) SyntaxError("Add least one sort has to be used.");
  if (sp_Tok != SPEC_IDENT) sp_Fail("Sort identifier expected.");
  for (;;) {
    NewSort(sp_Text);
    sp_Next();
    sp_SkipLines();
    if (sp_Tok == SPEC_SIGNATURE) return;
    if (sp_Tok != SPEC_IDENT) sp_Fail("Sort identifier or signature expected");
  }
}

static int sp_SortOf(const char *name) {
  int s = sp_FindSort(name);
  if (!s) SyntaxError("Unknown sort.");
  return s;
}

// "f1, f2 : s1 s2 -> s"; returns with the line end as current token.
static void sp_ReadSignatureLine(int fvar) {
  SpecListT *entry;
  if (sp_Tok == SPEC_IDENT) {
    entry = NewFunction(sp_Text, fvar);
    sp_Next();
    while (sp_Tok == SPEC_COMMA) {
      sp_Next();
      if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier (function) expected.");
      entry = NewFunction(sp_Text, fvar);
      sp_Next();
    }
    if (sp_Tok != SPEC_COLON) sp_Fail("`,' or `:' expected.");
  } else {
    // A line without names: its entry holds no symbol, which SetArguments
    // reports once the section is complete.
    entry = new_listcell();
    sp_Append(&SpecSigList, &sp_SigLast, entry);
  }
  SpecListT *tail = entry;
  sp_Next();
  while (sp_Tok == SPEC_IDENT || sp_Tok == SPEC_COMMA) {
    if (sp_Tok == SPEC_IDENT) {
      SpecListT *c = new_listcell();
      c->value = sp_SortOf(sp_Text);
      tail->first = c;
      tail = c;
    }
    sp_Next();
  }
  if (sp_Tok != SPEC_ARROW) sp_Fail("Identifier or `->' expected.");
  sp_Next();
  if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier expected.");
  SpecListT *c = new_listcell();
  c->value = sp_SortOf(sp_Text);
  tail->first = c;
  sp_Next();
  if (sp_Tok != SPEC_NEWLINE) sp_Fail("Identifier or new line expected.");
}

static void sp_ReadSignature(void) {
  // current token: SIGNATURE
  int patterns = 0;
  sp_Next();
  for (;;) {
    sp_SkipLines();
    if (SpecMode == SPEC_MODE_DATABASE && sp_Tok == SPEC_PATTERNS && !patterns) {
      patterns = 1;
      sp_Next();
      continue;
    }
    if (sp_Tok != SPEC_IDENT && sp_Tok != SPEC_COLON) break;
    sp_ReadSignatureLine(patterns);
    sp_Next();
  }
  if (SpecMode == SPEC_MODE_DATABASE) {
    if (sp_Tok != SPEC_VARIABLES) sp_Fail("`VARIABLES' expected.");
    if (!patterns) SyntaxError("`PATTERNS' expected.");
  } else if (sp_Tok != SPEC_ORDERING)
    sp_Fail("`ORDERING' expected.");
  SetArguments();
}

static int64_t sp_DeclaredFunction(void) {
  if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier expected.");
  int64_t f = sp_FindFunction(sp_Text);
  if (!f) SyntaxError("Undeclared function.");
  return f;
}

// An optional sign and decimal digits. Negative weights would make the
// Knuth-Bendix ordering non-terminating, so they are rejected like
// weights beyond the 32-bit range.
static int32_t sp_Weight(void) {
  if (sp_Tok != SPEC_IDENT) sp_Fail("Number expected.");
  const char *p = sp_Text;
  int negative = 0;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!*p) SyntaxError("Number expected.");
  int64_t value = 0;
  for (; *p; p++) {
    if (*p < '0' || *p > '9') SyntaxError("Number expected.");
    value = 10 * value + (*p - '0');
    if (value > INT32_MAX) SyntaxError("Weight out of range.");
  }
  if (negative && value != 0) SyntaxError("Weight out of range.");
  return static_cast<int32_t>(value);
}

// Current token: the "=" after the first name f. Returns with the line end
// that closes the list as current token.
static void sp_ReadWeights(int64_t f) {
  for (;;) {
    sp_Next();
    SetWeight(f, sp_Weight());
    sp_Next();
    if (sp_Tok == SPEC_NEWLINE) return;
    if (sp_Tok != SPEC_COMMA) sp_Fail("`,' or new line expected.");
    sp_Next();
    sp_SkipLines();
    f = sp_DeclaredFunction();
    sp_Next();
    if (sp_Tok != SPEC_EQUAL) sp_Fail("`=' expected.");
  }
}

// Current token: the one after the chain's first symbol f. Returns with the
// chain's line end as current token.
static void sp_ReadChain(int64_t f) {
  if (sp_Tok != SPEC_GREATER) sp_Fail("`>' expected.");
  SpecListT *head = new_listcell();
  head->value = f;
  sp_Append(&SpecChainList, &sp_ChainLast, head);
  SpecListT *tail = head;
  while (sp_Tok == SPEC_GREATER) {
    sp_Next();
    SpecListT *c = new_listcell();
    c->value = sp_DeclaredFunction();
    tail->first = c;
    tail = c;
    sp_Next();
  }
  if (sp_Tok != SPEC_NEWLINE) sp_Fail("`>' expected.");
}

static void sp_ReadOrdering(void) {
  // current token: ORDERING
  sp_Next();
  sp_SkipLines();
  if (sp_Tok == SPEC_KBO)
    SpecOrderingKind = 0;
  else if (sp_Tok == SPEC_LPO)
    SpecOrderingKind = 1;
  else
    sp_Fail("`KBO' or `LPO' expected.");
  sp_Next();
  if (sp_Tok == SPEC_COLON) sp_Next();
  sp_SkipLines();
  if (sp_Tok == SPEC_IDENT) {
    int64_t f = sp_DeclaredFunction();
    sp_Next();
    if (sp_Tok == SPEC_EQUAL)
      sp_ReadWeights(f);
    else if (SpecOrderingKind == 0)
      sp_Fail("`=' expected.");
    else
      sp_ReadChain(f);
    sp_Next();
    sp_SkipLines();
    while (sp_Tok == SPEC_IDENT) {
      f = sp_DeclaredFunction();
      sp_Next();
      sp_ReadChain(f);
      sp_Next();
      sp_SkipLines();
    }
  }
  if (sp_Tok != SPEC_VARIABLES) sp_Fail("`VARIABLES' expected.");
}

static SpecListT *sp_NewVariableCell(const char *name) {
  SpecListT *c = new_listcell();
  c->value = --SpecVarCounter;
  sp_CopyName(c->name, name);
  return c;
}

static void sp_ReadVariables(void) {
  // current token: VARIABLES
  sp_Next();
  sp_SkipLines();
  while (sp_Tok == SPEC_IDENT) {
    SpecListT *cell = sp_NewVariableCell(sp_Text);
    sp_Append(&SpecVarLines, &sp_VarLast, cell);
    sp_Next();
    for (;;) {
      if (sp_Tok == SPEC_COMMA) {
        sp_Next();
        if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier expected.");
        SpecListT *c = sp_NewVariableCell(sp_Text);
        cell->first = c;
        cell = c;
        sp_Next();
      } else if (sp_Tok == SPEC_IDENT) {
        // "x y : s": y overwrites x, which is thereby not declared
        cell->value = --SpecVarCounter;
        sp_CopyName(cell->name, sp_Text);
        sp_Next();
      } else
        break;
    }
    if (sp_Tok != SPEC_COLON) sp_Fail("Identifier or `:' expected.");
    sp_Next();
    if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier expected.");
    int s = sp_FindSort(sp_Text);
    if (!s) SyntaxError("Undeclared sort.");
    SpecListT *c = new_listcell();
    c->value = s;
    cell->first = c;
    sp_Next();
    if (sp_Tok != SPEC_NEWLINE) sp_Fail("New line expected.");
    sp_Next();
    sp_SkipLines();
  }
  CheckVariables();
}

// ---------------------------------------------------------------- entry

void ResetParser(void) {
  sp_CloseInput();
  sp_VariablenNachName.clear();
  sp_LineLen = 0;
  sp_LinePos = 0;
  sp_LineNo = 0;
  if (sp_Line) sp_Line[0] = '\0';
  sp_Ch = ' ';
  sp_Eof = 0;
  sp_Tok = 0;
  sp_Text[0] = '\0';
  sp_FillKeywords();
  memset(SpecSymbols, 0, sizeof SpecSymbols);
  strcpy(SpecSymbols[0].name, "X");
  SpecSymbols[0].arity = -2;
  SpecSymbolCount = 0;
  memset(SpecFvarFlags, 0, sizeof SpecFvarFlags);
  memset(SpecSorts, 0, sizeof SpecSorts);
  strcpy(SpecSorts[0].name, "VOID");
  SpecSortCount = 0;
  SpecProblemName[0] = '\0';
  SpecMode = 0;
  SpecOrderingKind = 0;
  SpecVarCounter = 0;
  SpecSortList = sp_SortLast = nullptr;
  SpecSigList = sp_SigLast = nullptr;
  SpecChainList = sp_ChainLast = nullptr;
  SpecVarLines = sp_VarLast = nullptr;
  SpecEquationList = sp_EquationLast = nullptr;
  SpecConclusionList = sp_ConclusionLast = nullptr;
}

static void OpenInput(const char *file) {
  sp_File = fopen(file, "r");
  if (!sp_File) InternalError("OpenInput", "Cannot open input file.");
  sp_FileOpen = 1;
  if (sp_ReadLine()) {
    sp_Ch = sp_LineLen ? ' ' : '\n';
    if (!sp_LineLen) sp_LinePos = 1;  // the '\n' in sp_Ch is this line's end
  } else {
    sp_Ch = '\n';
    sp_LinePos = 1;
  }
}

void parse_spec(const char *file) {
  ResetParser();
  OpenInput(file);
  sp_Next();
  sp_SkipLines();

  if (sp_Tok != SPEC_NAME) sp_Fail("`NAME' expected.");
  sp_Next();
  if (sp_Tok != SPEC_IDENT) sp_Fail("Identifier expected.");
  strcpy(SpecProblemName, sp_Text);
  sp_Next();
  if (sp_Tok != SPEC_NEWLINE) sp_Fail("New line expected.");

  sp_Next();
  sp_SkipLines();
  if (sp_Tok != SPEC_MODE) sp_Fail("`MODE' expected.");
  sp_Next();
  switch (sp_Tok) {
    case SPEC_COMPLETION:
      SpecMode = SPEC_MODE_COMPLETION;
      break;
    case SPEC_CONFLUENCE:
      SpecMode = SPEC_MODE_CONFLUENCE;
      break;
    case SPEC_CONVERGENCE:
      SpecMode = SPEC_MODE_CONVERGENCE;
      break;
    case SPEC_PROOF:
      SpecMode = SPEC_MODE_PROOF;
      break;
    case SPEC_REDUCTION:
      SpecMode = SPEC_MODE_REDUCTION;
      break;
    case SPEC_TERMINATION:
      SpecMode = SPEC_MODE_TERMINATION;
      break;
    case SPEC_DATABASE:
      SpecMode = SPEC_MODE_DATABASE;
      break;
    default:
      sp_Fail("Unknown mode.");
  }
  sp_Next();
  sp_SkipLines();

  sp_ReadSorts();
  sp_ReadSignature();
  if (SpecMode != SPEC_MODE_DATABASE) sp_ReadOrdering();
  sp_ReadVariables();

  if (sp_Tok != SPEC_EQUATIONS) sp_Fail("`EQUATIONS' expected.");
  for (;;) {
    ReadEquations();
    int64_t count = ReadConclusions();
    if (SpecMode != SPEC_MODE_DATABASE) {
      if (SpecMode == SPEC_MODE_PROOF && count == 0)
        SyntaxError("Unexpected end of file -->  goal equations expected.");
      break;
    }
    if (count == 0) SyntaxError("Unexpected end of file --> conclusion(s) expected.");
    if (sp_Eof) break;
    // another block: a separator with null sides in both lists
    sp_Append(&SpecEquationList, &sp_EquationLast, new_listcell());
    sp_Append(&SpecConclusionList, &sp_ConclusionLast, new_listcell());
  }
  sp_CloseInput();
}

// ---------------------------------------------------------------- printing

static int64_t sp_PrintNumber(SpecVTNodeT *tree, int64_t v) {
  int fresh;
  int64_t *neu = sp_VTSlot(tree, v, &fresh);
  if (fresh) {
    int64_t count = 0;
    for (SpecVTNodeT *n = tree; n; n = n->next)
      for (int i = 0; i < 16; i++) count += n->used[i] != 0;
    *neu = count;  // the new slot is counted already
  }
  return *neu;
}

void PrintTerm(SpecTermT *t, SpecVTNodeT *tree) {
  if (t->symbol <= 0) {
    static const char names[] = "xyzuvw";
    int64_t k = sp_PrintNumber(tree, t->symbol);
    if (k <= 6)
      printf("%c", names[k - 1]);
    else
      printf("x%ld", static_cast<long>(k - 6));
    return;
  }
  printf("%s", SpecSymbols[t->symbol].name);
  if (t->arity != 0) {
    printf(" (");
    for (int i = 0; i < t->arity; i++) {
      if (i) printf(",");
      PrintTerm(t->arg[i], tree);
    }
    printf(")");
  }
}

void PrintEquationTerm(SpecTermT *t) {
  SpecVTNodeT *tree = VTnew();
  PrintTerm(t, tree);
  VTfree(tree);
}

void PrintEquation(SpecTermT *lhs, const char *separator, SpecTermT *rhs) {
  SpecVTNodeT *tree = VTnew();
  PrintTerm(lhs, tree);
  printf("%s", separator);
  PrintTerm(rhs, tree);
  printf("\n");
  VTfree(tree);
}

void PrintSort(FILE *stream, int64_t sort) { fprintf(stream, "%s", SpecSorts[sort].name); }

void PrintSorts(FILE *stream) {
  for (int i = 1; i <= SpecSortCount; i++) {
    PrintSort(stream, i);
    fprintf(stream, i < SpecSortCount ? " " : "\n");
  }
}

void PrintSignature(FILE *stream) {
  for (int64_t i = 1; i <= SpecSymbolCount; i++) {
    const SpecListT *decl = SpecSymbols[i].declfirst;
    fprintf(stream, "\t%s :", SpecSymbols[i].name);
    if (!decl) {
      fprintf(stream, "\n");
      continue;
    }
    for (const SpecListT *a = decl->first; a; a = a->first)
      fprintf(stream, " %s", SpecSorts[a->value].name);
    fprintf(stream, " -> %s\n", SpecSorts[decl->sort].name);
  }
}

void PrintOrdering(FILE *stream) {
  int any = 0;
  for (int64_t i = 1; i <= SpecSymbolCount; i++)
    if (SpecSymbols[i].weight != 0) {
      fprintf(stream, any ? ", %s = %d" : "\t%s = %d", SpecSymbols[i].name, SpecSymbols[i].weight);
      any = 1;
    }
  if (any) fprintf(stream, "\n");
  for (const SpecListT *c = SpecChainList; c; c = c->next) {
    fprintf(stream, "\t%s", SpecSymbols[c->value].name);
    for (const SpecListT *e = c->first; e; e = e->first)
      fprintf(stream, " > %s", SpecSymbols[e->value].name);
    fprintf(stream, "\n");
  }
}
