// Term cells, pools and copies.
#pragma once

// Sets up the cell pools and the prebuilt variable terms.
void TO_InitAposteriori();
