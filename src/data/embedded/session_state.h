#pragma once

#include <QString>

namespace vorda::data::embedded {

// What one database session knows about itself; the host routines read and
// change it.
struct SessionState {
    QString userName;          // in capitals, as Oracle reports USER
    double company = 0;        // VORDA.PKG_VORDA.SET_EMPRESA; 0 until set
    bool nlsApplied = false;   // VORDA.SET_NLS_PARAMETERS ran
    bool roleEnabled = false;  // SET ROLE VORDA_USER succeeded
};

} // namespace vorda::data::embedded
