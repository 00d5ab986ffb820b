// Read access to the parsed specification. Symbol handles are symbol
// numbers (0: end); chains, sorts, equations and conclusions are iterated
// over their list cells (null: end). In mode DATABASE a separator cell with
// null sides stands between two blocks of equations or conclusions.
#pragma once

#include "RUN/SpecParser.h"

const char *get_name(void);
int32_t get_mode(void);

int64_t get_sig(void);
int64_t sig_first(int64_t h);
int64_t sig_rest(int64_t h);
int16_t sig_arity(int64_t i);
int32_t sig_is_fvar(int64_t i);
SpecSymbolT *map_func(int64_t i);  // ->name is the symbol's name
SpecListT *sig_arg_sorts(int64_t i);
int16_t sig_result_sort(int64_t i);

int64_t get_ordering(void);
int32_t ord_name(int64_t ordering);  // 0 KBO, 1 LPO
int32_t ord_func_weight(int64_t i);
SpecListT *ord_chain_list(int64_t ordering);
SpecListT *ord_rest(SpecListT *chain);
SpecListT *ord_first(SpecListT *chain);
int64_t ord_chain_first(SpecListT *element);
SpecListT *ord_chain_rest(SpecListT *element);

SpecListT *get_sorts(void);
uint16_t sort_first(SpecListT *s);
SpecListT *sort_rest(SpecListT *s);

SpecListT *get_equations(void);
SpecListT *get_conclusions(void);
SpecTermT *eq_first_lhs(SpecListT *e);
SpecTermT *eq_first_rhs(SpecListT *e);
SpecListT *eq_rest(SpecListT *e);

int term_equal(SpecTermT *s, SpecTermT *t);
SpecTermT *newvarcell(uint16_t sort);
