#pragma once

#include "demo_options.h"

namespace vorda::demo {

// What a written demo database consists of.
struct DemoFiles {
    QString database;        // absolute path
    QString connectionFile;  // database + ".conn": the connection text of the demo account
    QString settingsFile;    // database + ".ini": the module settings (role password)
};

// Writes the demo database with its data, the demo account and a fresh role
// password, and the two private files beside it. The data depends only on
// the options; the passwords are new each time. Throws on failure.
DemoFiles writeDemoDatabase(const DemoOptions& options);

} // namespace vorda::demo
