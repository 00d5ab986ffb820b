// An independent checker of what the prover claims, written without any of its code:
// it re-derives every record of a cnf proof protocol from the records it cites, and it
// tests a completed rule system for convergence by joining every critical pair.
#pragma once

#include <set>
#include <string>

namespace pruefer {

// Checks every cnf record in `output` against the specification file: axioms and
// conjectures must be the specification's, every inference must follow from the records
// it cites. With requireGoals, there must be records and every conjecture must be
// closed by a "$true" record.
// A "cancellation" record (f(.., a, ..) = f(.., b, ..) to a = b, all other arguments
// equal) is accepted only for a symbol of `cancellative`, the symbols the run was told
// to cancel ("-cc f:g").
// Returns "" when everything checks, else the first fault found.
std::string ProtokollPruefen(const std::string &specPath, const std::string &output,
                             bool requireGoals, const std::set<std::string> &cancellative = {});

// Checks the "Completed system" printed in `output`: if it holds rules only, every
// equation of the specification joins under them and every critical pair of the rules
// joins. Returns "" when it checks, else the first fault found.
std::string EndsystemPruefen(const std::string &specPath, const std::string &output);

}  // namespace pruefer
