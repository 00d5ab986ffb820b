// Plain reads of the parser's tables and lists, structural equality of
// parser terms, and fresh variable cells numbered below every parsed one.

#include "RUN/SpecZugriff.h"

#include "BASIC/Fehler.h"

// Gives read access to what parse_spec stored, so it is meaningful only after a parse. Symbols are
// walked by number: sig_first returns the handle it gets, or 0 if there are no symbols, and
// sig_rest steps to the next number. Chains, sorts, equations and conclusions are walked by their
// list pointers. newvarcell hands out variable numbers by counting SpecVarCounter down.
const char *get_name(void) { return SpecProblemName; }

int32_t get_mode(void) { return SpecMode; }

int64_t get_sig(void) { return SpecSymbolCount > 0 ? 1 : 0; }

int64_t sig_first(int64_t h) { return SpecSymbolCount > 0 ? h : 0; }

// With three symbols, 1 gives 2, 2 gives 3, and 3 gives 0, which ends the walk; 0 stays 0.
int64_t sig_rest(int64_t h) { return h != 0 && h < SpecSymbolCount ? h + 1 : 0; }

int16_t sig_arity(int64_t i) { return i >= 1 && i <= SpecSymbolCount ? SpecSymbols[i].arity : 0; }

int32_t sig_is_fvar(int64_t i) { return i >= 0 && i < SPEC_MAXSYMBOLS ? SpecFvarFlags[i] : 0; }

// The two lookups by symbol number do no more than guard their index.
SpecSymbolT *map_func(int64_t i) {
  if (i < 0 || i > SpecSymbolCount) our_assertion_failed("map_func: no such symbol\n");
  return &SpecSymbols[i];
}

SpecListT *sig_arg_sorts(int64_t i) {
  // Unlike map_func, this lookup does not guard its index; a symbol without a declaration gives
  // null.
  const SpecListT *decl = SpecSymbols[i].declfirst;
  return decl ? decl->first : nullptr;
}

int16_t sig_result_sort(int64_t i) {
  const SpecListT *decl = SpecSymbols[i].declfirst;
  return decl ? decl->sort : 0;
}

// There is only one ordering, handle 0, and the ord_ accessors ignore their handle.
int64_t get_ordering(void) { return 0; }

int32_t ord_name(int64_t) { return SpecOrderingKind; }

int32_t ord_func_weight(int64_t i) {
  if (i < 0 || i > SpecSymbolCount) our_assertion_failed("ord_func_weight: no such symbol\n");
  return SpecSymbols[i].weight;
}

SpecListT *ord_chain_list(int64_t) { return SpecChainList; }

SpecListT *ord_rest(SpecListT *chain) { return chain->next; }

SpecListT *ord_first(SpecListT *chain) { return chain; }

int64_t ord_chain_first(SpecListT *element) { return element->value; }

// Elements of one chain are linked through first, while chains follow one another through next.
SpecListT *ord_chain_rest(SpecListT *element) { return element->first; }

SpecListT *get_sorts(void) { return SpecSortList; }

uint16_t sort_first(SpecListT *s) { return s ? static_cast<uint16_t>(s->value) : 0; }

SpecListT *sort_rest(SpecListT *s) { return s ? s->first : nullptr; }

SpecListT *get_equations(void) { return SpecEquationList; }

SpecListT *get_conclusions(void) { return SpecConclusionList; }

SpecTermT *eq_first_lhs(SpecListT *e) { return e->lhs; }

SpecTermT *eq_first_rhs(SpecListT *e) { return e->rhs; }

SpecListT *eq_rest(SpecListT *e) { return e->next; }

// Variables compare by number: as parsed, every pair has numbers of its own.
int term_equal(SpecTermT *s, SpecTermT *t) {
  if (s->symbol != t->symbol) return 0;
  // Variables (symbol <= 0) are equal when their numbers match; their sorts are not compared.
  if (s->symbol <= 0) return 1;
  for (int i = 0; i < s->arity; i++)
    if (!term_equal(s->arg[i], t->arg[i])) return 0;
  return 1;
}

SpecTermT *newvarcell(uint16_t sort) {
  // Decrementing first gives a number below every one used so far; for example, a counter at -5
  // yields a cell numbered -6.
  SpecVarCounter--;
  SpecTermT *t = newtermcell(SpecVarCounter);
  t->sort = sort;
  return t;
}
