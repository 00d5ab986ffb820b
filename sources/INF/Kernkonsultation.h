// Staged kernel consultation.
#pragma once

void KO_InitAposteriori();
