// Symbol weights: the Knuth-Bendix weight table and the classification weights.
#pragma once

// The weight table from the specification's ORDERING section.
void SG_KBOGewichteVonSpecLesen();
