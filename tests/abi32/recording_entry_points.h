#pragma once

#include <stdint.h>

// What the stand-in behind the exports last received.
struct Recorded {
    int32_t reserved1 = 0, reserved2 = 0;
    const char* connectionText = nullptr;
    double companyCode = 0;
    int32_t reportReserved = 0;
    uint8_t modal = 0xEE;
    int libExitCalls = 0;
};

extern Recorded recorded;
