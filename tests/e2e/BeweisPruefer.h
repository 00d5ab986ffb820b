// An independent checker of what the prover claims, written without any of its code:
// it re-derives every record of a cnf proof protocol from the records it cites, and it
// tests a completed rule system for convergence by joining every critical pair.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>

namespace pruefer {

// Whether `symbol` with `arity` arguments may be cancelled in argument `position`.
using Kuerzbarkeit =
    std::function<bool(const std::string &symbol, size_t arity, size_t position)>;

// Checks every cnf record in `output` against the specification file: axioms and
// conjectures must be the specification's, every inference must follow from the records
// it cites. With requireGoals, there must be records and every conjecture must be
// closed by a "$true" record.
// A "cancellation" record (f(.., a, ..) = f(.., b, ..) to a = b, all other arguments
// equal) is accepted only if `cancellative` says that f with that many arguments may be
// cancelled in that argument (position 0 is the first); it is asked only then. Without
// it no cancellation is accepted.
// Returns "" when everything checks, else the first fault found.
std::string ProtokollPruefen(const std::string &specPath, const std::string &output,
                             bool requireGoals, const Kuerzbarkeit &cancellative = nullptr);

// The same with the symbols taken as cancellative in every argument on the caller's
// word: for tests of the record check itself.
std::string ProtokollPruefen(const std::string &specPath, const std::string &output,
                             bool requireGoals, const std::set<std::string> &cancellative);

// Establishes that `symbol` (of `arity` arguments) is cancellative in argument `position`
// under the equations of the specification: with fresh constants c_i for the other
// arguments and a, b for this one (of the argument sorts of the signature), the binary
// at `binary` must prove a = b from the equations and f(.., a, ..) = f(.., b, ..), first
// with "-auto off", then in the default mode, each within `seconds`, and its proof must
// pass ProtokollPruefen with no cancellation allowed. By the theorem on constants that
// is cancellativity. Returns "" when established, else why not.
std::string KuerzbarkeitBelegen(const std::string &binary, const std::string &specPath,
                                const std::string &symbol, size_t arity, size_t position,
                                int seconds);

// The oracle the callers of ProtokollPruefen use: KuerzbarkeitBelegen, asked once per
// (specification, symbol, position) in the whole process; the reasons for what it
// refuses are appended to *refused, one per line.
Kuerzbarkeit KuerzbarkeitPerLemma(const std::string &binary, const std::string &specPath,
                                  int seconds, std::string *refused);

// The specification KuerzbarkeitBelegen lets the binary prove, built from the text of
// the original one into *lemma. Returns "" or why it cannot be built.
std::string KuerzungsLemma(const std::string &specText, const std::string &symbol, size_t arity,
                           size_t position, std::string *lemma);

// Checks the "Completed system" printed in `output`: if it holds rules only, every
// equation of the specification joins under them and every critical pair of the rules
// joins. Returns "" when it checks, else the first fault found.
std::string EndsystemPruefen(const std::string &specPath, const std::string &output);

}  // namespace pruefer
