// Files the user keeps: temporary file beside the target, every step
// checked, put in place only when complete.
#include "files/kept_file.h"

#include "files/interrupt_removal.h"
#include "files/kept_file_platform.h"
#include "files/write_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vorda::files {

KeptFile::KeptFile(const QString& target, Access access) : target_(target), access_(access) {
    if (QFileInfo(target).isDir()) fail(QStringLiteral("é uma pasta"));
    QString reason;
    if (!platform::finalPath(target, &file_, &reason)) fail(reason);
    refuseReadOnly();
    // Hidden, in the replaced file's own folder, so that the final rename stays on one file system.
    const QFileInfo info(file_);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_.setFileName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        if (platform::createFile(temporary_, access == Access::OwnerOnly, &reason)) {
            try {
                removeOnInterrupt(temporary_.fileName());
            } catch (...) {
                temporary_.remove();
                throw;
            }
            return;
        }
        if (!temporary_.exists()) break;  // not a name taken by another run: a real failure
    }
    temporary_.setFileName({});  // nothing of ours to remove
    fail(reason);
}

KeptFile::~KeptFile() {
    if (!committed_) {
        temporary_.close();
        if (!temporary_.fileName().isEmpty()) temporary_.remove();
        for (const QString& companion : companions_) QFile::remove(companion);
    }
    releaseInterruptSlots();
}

QFile& KeptFile::device() {
    // ExistingOnly: a temporary file removed by someone else is an error, not
    // silently made again without its access rights.
    if (!temporary_.isOpen() && !temporary_.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        fail(temporary_.errorString());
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

void KeptFile::commit() {
    // A writer by path has closed the file: it is opened again, without
    // truncating, so that its data is synced through our own handle too.
    if (!temporary_.isOpen() && !temporary_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        fail(temporary_.errorString());
    check();
    if (!temporary_.flush()) fail(temporary_.errorString());
    QString reason;
    if (!platform::syncFile(temporary_, &reason)) fail(reason);
    temporary_.close();
    check();
    refuseReadOnly();
    if (access_ == Access::Default && QFileInfo::exists(file_)
        && !platform::copyAccess(file_, temporary_.fileName(), &reason))
        fail(reason);
    if (!platform::replaceFile(temporary_.fileName(), file_, &reason)) fail(reason);
    committed_ = true;
    releaseInterruptSlots();
    platform::syncFolder(QFileInfo(file_).absolutePath());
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
