// Settings of the sanitizer runtime for the test binaries and for the prover runs
// the end-to-end tests start.
//
// allocator_may_return_null: the memory layer answers a null allocation itself, with
// its out-of-memory exit. detect_leaks=0: by design the prover keeps its pools, argument
// vectors and option texts until the process ends, and a failed realloc leaves the old
// block to the exit; none of that is a leak worth reporting.
extern const char SANITIZER_OPTIONEN[] = "allocator_may_return_null=1:detect_leaks=0";

extern "C" const char *__asan_default_options() { return SANITIZER_OPTIONEN; }
