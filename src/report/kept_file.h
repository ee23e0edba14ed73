#pragma once

#include <QFile>
#include <QString>

namespace vorda::report {

// A file the user keeps (a report PDF): written to a temporary file beside
// the target and put in the target's place only when complete, so a failure
// at any step leaves the earlier file as it was and no partial file behind.
//
//   KeptFile file(path);          // creates the temporary file
//   write to file.device(), calling file.check() after each step;
//   file.commit();                // flush, sync, close, replace the target
//
// Every step throws ReportError with the reason. A KeptFile that was not
// committed removes its temporary file, also when the program is ended by
// SIGINT or SIGTERM while writing (where the program asked for that with
// removeKeptFilesOnInterrupt()).
class KeptFile {
public:
    explicit KeptFile(const QString& target);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    QFile& device() { return temporary_; }
    const QString& target() const { return target_; }
    QString temporaryPath() const { return temporary_.fileName(); }

    // Throws when a write to the device has failed.
    void check();
    void commit();

    // Called once by a program: SIGINT and SIGTERM remove the temporary file
    // being written before the program ends.
    static void removeKeptFilesOnInterrupt();

private:
    [[noreturn]] void fail(const QString& reason);

    QString target_;
    QFile temporary_;
    bool committed_ = false;
};

} // namespace vorda::report
