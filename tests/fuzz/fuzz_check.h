#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target checks: when it fails, the input is reported as a
// crash by libFuzzer and fails the corpus replay.
#define FUZZ_CHECK(condition, what)                                                      \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #condition);      \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
