// The option table and the parsing of the command line.
#pragma once

void PA_InitApriori();
void PA_Vorbehandeln(int argc, char **vector);
void PA_AufrufParameterEinstellen(int argc, char **vector, int mode);
