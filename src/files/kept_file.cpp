// Files the user keeps: temporary file beside the target, every step
// checked, put in place only when complete.
#include "files/kept_file.h"

#include "files/interrupt_removal.h"
#include "files/kept_file_platform.h"
#include "files/write_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace vorda::files {

namespace {

// A failure's reason, and the earlier files that could not be put back after it.
QString withNotRestored(const QString& reason, const QStringList& notRestored) {
    if (notRestored.isEmpty()) return reason;
    return reason + QStringLiteral("; não foi possível repor: ") + notRestored.join(QStringLiteral(", "));
}

} // namespace

KeptFile::KeptFile(const QString& target, Access access) : target_(target), access_(access) {
    if (QFileInfo(target).isDir()) fail(QStringLiteral("é uma pasta"));
    QString reason;
    if (!platform::finalPath(target, &file_, &reason)) fail(reason);
    refuseReadOnly();
    // Hidden, in the replaced file's own folder, so that the final rename stays on one file system.
    const QFileInfo info(file_);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath_ = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        temporary_.setFileName(temporaryPath_);
        if (platform::createFile(temporary_, access == Access::OwnerOnly, &reason)) {
            try {
                removeOnInterrupt(temporaryPath_);
            } catch (...) {
                QFile::remove(temporaryPath_);
                throw;
            }
            return;
        }
        if (!QFileInfo::exists(temporaryPath_)) break;  // not a name taken by another run: a real failure
    }
    temporaryPath_.clear();  // nothing of ours to remove
    fail(reason);
}

KeptFile::~KeptFile() {
    if (!committed_) {
        temporary_.close();
        if (!temporaryPath_.isEmpty()) QFile::remove(temporaryPath_);
        for (const QString& companion : companions_) QFile::remove(companion);
    }
    releaseInterruptSlots();
}

QFile& KeptFile::device() {
    // ExistingOnly: a temporary file removed by someone else is an error, not
    // silently made again without its access rights.
    QString reason;
    if (!temporary_.isOpen() && !platform::openForWriting(temporary_, temporaryPath_, false, &reason)) fail(reason);
    return temporary_;
}

void KeptFile::write(const QByteArray& bytes) {
    if (device().write(bytes) != bytes.size()) fail(temporary_.errorString());
}

void KeptFile::check() {
    if (temporary_.error() != QFileDevice::NoError) fail(temporary_.errorString());
}

void KeptFile::alsoRemove(const QString& companion) {
    removeOnInterrupt(companion);
    companions_.append(companion);
}

void KeptFile::removeWithEarlier(const QString& earlierCompanion) { earlierCompanions_.append(earlierCompanion); }

void KeptFile::commit() { commitTogether({this}); }

void KeptFile::commitTogether(std::initializer_list<KeptFile*> files) {
    for (KeptFile* file : files) file->prepare();
    // An interrupt between two replacements would leave a new file beside an old one.
    const InterruptsHeld held;
    std::vector<KeptFile*> placed;
    try {
        // Nothing comes after the last file: its earlier file need not be
        // kept aside, and it is replaced in one step.
        for (KeptFile* file : files) {
            file->putInPlace(file != *(files.end() - 1));
            placed.push_back(file);
        }
    } catch (const WriteError& error) {
        QStringList notRestored;
        for (auto file = placed.rbegin(); file != placed.rend(); ++file) (*file)->putEarlierBack(&notRestored);
        if (notRestored.isEmpty()) throw;
        throw WriteError(error.target(), withNotRestored(error.reason(), notRestored));
    }
    for (KeptFile* file : files) file->finish();
}

void KeptFile::prepare() {
    // A writer by path has closed the file: it is opened again, without
    // truncating, so that its data is synced through our own handle too.
    QString reason;
    if (!temporary_.isOpen() && !platform::openForWriting(temporary_, temporaryPath_, true, &reason)) fail(reason);
    check();
    if (!temporary_.flush()) fail(temporary_.errorString());
    if (!platform::syncFile(temporary_, &reason)) fail(reason);
    temporary_.close();
    check();
    refuseReadOnly();
    if (access_ == Access::Default && QFileInfo::exists(file_)
        && !platform::copyAccess(file_, temporaryPath_, &reason))
        fail(reason);
}

void KeptFile::putInPlace(bool keepEarlier) {
    // A journal left by the old database would be played back into the new one.
    for (const QString& companion : earlierCompanions_)
        if (QFileInfo::exists(companion)) moveAside(companion);
    if (keepEarlier && QFileInfo::exists(file_)) moveAside(file_);
    QString reason;
    if (!platform::replaceFile(temporaryPath_, file_, &reason)) restoreAsidesAndFail(reason);
}

void KeptFile::putEarlierBack(QStringList* notRestored) {
    // Where there was no earlier file, there is none again.
    const bool earlierAside =
        std::any_of(asides_.begin(), asides_.end(), [this](const Aside& aside) { return aside.path == file_; });
    if (!earlierAside && !QFile::remove(file_)) notRestored->append(file_);
    restoreAsides(notRestored);
}

void KeptFile::finish() {
    for (const Aside& aside : asides_) QFile::remove(aside.hiddenAs);
    asides_.clear();
    committed_ = true;
    releaseInterruptSlots();
    platform::syncFolder(QFileInfo(file_).absolutePath());
}

void KeptFile::moveAside(const QString& path) {
    // Named after the temporary file, which is ours alone.
    const QFileInfo info(path);
    const QString hiddenAs = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                             + QFileInfo(temporaryPath_).suffix() + QStringLiteral(".anterior");
    QString reason;
    if (!platform::replaceFile(path, hiddenAs, &reason)) restoreAsidesAndFail(reason);
    asides_.push_back({path, hiddenAs});
}

void KeptFile::restoreAsidesAndFail(const QString& reason) {
    QStringList notRestored;
    restoreAsides(&notRestored);
    fail(withNotRestored(reason, notRestored));
}

void KeptFile::restoreAsides(QStringList* notRestored) {
    QString reason;
    for (auto aside = asides_.rbegin(); aside != asides_.rend(); ++aside)
        if (!platform::replaceFile(aside->hiddenAs, aside->path, &reason))
            notRestored->append(QStringLiteral("%1 (guardado como %2)").arg(aside->path, aside->hiddenAs));
    asides_.clear();
}

void KeptFile::removeKeptFilesOnInterrupt() { installInterruptRemoval(); }

void KeptFile::fail(const QString& reason) { throw WriteError(target_, reason); }

void KeptFile::refuseReadOnly() {
    if (platform::isReadOnly(file_))
        fail(QStringLiteral("o arquivo \"%1\" é somente leitura; retire a proteção contra gravação ou escolha outro nome")
                 .arg(QDir::toNativeSeparators(file_)));
}

void KeptFile::removeOnInterrupt(const QString& path) {
    QString reason;
    const int slot = files::removeOnInterrupt(path, &reason);
    if (slot < 0) fail(reason);
    interruptSlots_.append(slot);
}

void KeptFile::releaseInterruptSlots() {
    for (int slot : interruptSlots_) keepOnInterrupt(slot);
    interruptSlots_.clear();
}

} // namespace vorda::files
