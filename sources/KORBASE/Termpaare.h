// The pool of term-pair records (rules, equations and other indexed pairs).
#pragma once

void TP_InitApriori();
