// Analysis of the specification for known algebraic structures.
#pragma once

void PM_SpezifikationAnalysieren();
