#pragma once

#include <QString>
#include <QStringList>

namespace vorda::demo {

// A file the user keeps, written under a hidden temporary name beside its
// target and renamed over the target only when complete. Until then the
// temporary file (and its companions) is removed on every way out: the
// destructor, an exception, and SIGINT or SIGTERM, after which the signal
// ends the program as it would have.
class PendingFile {
public:
    // Creates the empty temporary file (mode 0600). Throws std::runtime_error.
    explicit PendingFile(const QString& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const QString& path() const { return path_; }  // where to write
    const QString& target() const { return target_; }

    // Another file to remove with the temporary one, such as SQLite's journal.
    void alsoRemove(const QString& companion);

    // Renames the complete file over the target. Throws std::runtime_error.
    void commit();

private:
    void track(const QString& path);

    QString target_;
    QString path_;
    QStringList tracked_;  // the temporary file and its companions
    QList<int> slots_;     // their places in the signal handler's list
    bool committed_ = false;
};

} // namespace vorda::demo
