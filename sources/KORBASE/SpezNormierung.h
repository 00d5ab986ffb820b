// Normalisation of the specification: the canonical symbol order and, under
// "-symbnorm", oriented, renumbered and sorted equations and conclusions.
#pragma once

void SN_SpezifikationNormieren(int symbnorm);
