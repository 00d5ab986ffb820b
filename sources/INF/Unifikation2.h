// Most general unifiers in triangular form.
#pragma once

void U2_InitApriori();
