// Matching against the discrimination trees and rewrite steps in place.
#pragma once

void MO_InitApriori();
