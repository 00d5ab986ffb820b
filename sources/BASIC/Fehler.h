// The fatal exits of the whole system. Nothing returns an error code for a broken
// invariant or an exhausted resource: it calls one of these, which report, release
// the other process of a forked pair and end the program with a fixed status.
#pragma once

[[noreturn]] void our_error(const char *text);             // summary "E", status 4
[[noreturn]] void our_out_of_mem_error(const char *text);  // summary "M", status 11
[[noreturn]] void our_assertion_failed(const char *text);  // standard error, status 6
void our_warning(const char *text);                        // standard error, returns
[[noreturn]] void not_yet_implemented(const char *text);   // standard error, status 5
[[noreturn]] void our_fatal_error(const char *text);       // standard error, status 3
