#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace vorda::files {

// A file the user keeps (a report PDF, the demo database, its .conn and
// .ini): written to a hidden temporary file beside the target and put in the
// target's place only when complete, so a failure at any step leaves the
// earlier file as it was and no partial file behind.
//
//   KeptFile file(path);   // creates the temporary file
//   write through file.device() or file.write(), calling file.check() after
//   each step; or let a writer such as SQLite open file.temporaryPath()
//   itself (and close it again before the commit);
//   file.commit();         // flush, sync, replace the target, sync its folder
//
// Files that only make sense together (a database and the .conn holding its
// password) are committed with commitTogether(): all of them or none.
//
// Every step throws WriteError with the reason. A KeptFile that was not
// committed removes its temporary file and its companions, also when the
// program is interrupted while writing (SIGINT, SIGTERM, SIGHUP; on Windows
// Ctrl+C, Ctrl+Break, the console closed: interrupt_removal.h), where the
// program asked for that with removeKeptFilesOnInterrupt().
//
// The same rule on every platform for what stands at the target:
// - a read-only file (no write permission in its mode on POSIX, the
//   read-only attribute on Windows) is refused, when the KeptFile is made
//   and again at the commit, and stays as it was;
// - a symbolic link is followed: the file it names is replaced (the
//   temporary file is made beside that file) and the link stays; a link to
//   no file is refused;
// - the new file keeps the replaced file's access rights (its mode, its
//   access list), except an OwnerOnly file, which stays owner-only.
class KeptFile {
public:
    // OwnerOnly: readable and writable by the current user alone from the
    // moment the temporary file exists (mode 0600 on POSIX; on Windows an
    // access list with the user as its only entry), so a secret never sits
    // in a file others can read.
    enum class Access { Default, OwnerOnly };

    explicit KeptFile(const QString& target, Access access = Access::Default);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    const QString& target() const { return target_; }
    QString temporaryPath() const { return temporaryPath_; }

    // The temporary file, opened for writing at the first call (a writer by
    // path never holds it open twice).
    QFile& device();
    // Writes all of bytes to the device.
    void write(const QByteArray& bytes);
    // Throws when a write to the device has failed.
    void check();

    // Another file to remove with the temporary one, such as SQLite's journal.
    void alsoRemove(const QString& companion);
    // A file that belongs to the earlier file, such as the old database's
    // journal: taken away as the new file goes in (never found beside it),
    // put back if the commit fails, removed once the commit is complete.
    void removeWithEarlier(const QString& earlierCompanion);

    void commit();
    // Commits the files all or none: each is flushed, synced and checked
    // before any target is replaced; the earlier files are then moved aside
    // one by one as the new ones go in, and when one cannot be replaced, the
    // ones replaced already get their earlier file back, unchanged.
    static void commitTogether(std::initializer_list<KeptFile*> files);

    // Called once by a program: an interrupt removes the temporary files
    // being written before the program ends.
    static void removeKeptFilesOnInterrupt();

private:
    // A file moved out of the way under a hidden name beside it.
    struct Aside {
        QString path;
        QString hiddenAs;
    };

    [[noreturn]] void fail(const QString& reason);
    void refuseReadOnly();
    // The steps of a commit: prepare() checks and syncs; putInPlace() renames
    // the temporary file over the target (keeping the earlier one aside when
    // asked, its companions always); putEarlierBack() undoes that; finish()
    // removes what was kept aside.
    void prepare();
    void putInPlace(bool keepEarlier);
    void putEarlierBack(QStringList* notRestored);
    void finish();
    void moveAside(const QString& path);
    void restoreAsides(QStringList* notRestored);
    [[noreturn]] void restoreAsidesAndFail(const QString& reason);
    void removeOnInterrupt(const QString& path);
    void releaseInterruptSlots();

    QString target_;
    QString file_;
    Access access_;
    // The temporary's name is kept apart: a file opened through a native
    // handle (Windows) has none of its own.
    QString temporaryPath_;
    QFile temporary_;
    QStringList companions_;
    QStringList earlierCompanions_;
    std::vector<Aside> asides_;
    QList<int> interruptSlots_;
    bool committed_ = false;
};

} // namespace vorda::files
