// Files the user keeps: temporary file beside the target, every step
// checked, put in place only when complete.
#include "report/kept_file.h"

#include "report/kept_file_platform.h"
#include "report/report_error.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace vorda::report {

KeptFile::KeptFile(const QString& target) : target_(target) {
    const QFileInfo info(target);
    if (info.isDir()) fail(QStringLiteral("it is a folder"));
    // Hidden, in the target's own folder, so that the final rename stays on one file system.
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_.setFileName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        if (temporary_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            platform::setInterruptRemoval(QFile::encodeName(temporary_.fileName()));
            return;
        }
        if (!temporary_.exists()) break;  // not a name taken by another run: a real failure
    }
    fail(temporary_.errorString());
}

KeptFile::~KeptFile() {
    if (committed_) return;
    temporary_.close();
    if (!temporary_.fileName().isEmpty() && temporary_.exists()) temporary_.remove();
    platform::setInterruptRemoval({});
}

void KeptFile::check() {
    if (temporary_.error() != QFileDevice::NoError) fail(temporary_.errorString());
}

void KeptFile::commit() {
    check();
    if (!temporary_.flush()) fail(temporary_.errorString());
    QString reason;
    if (!platform::syncFile(temporary_, &reason)) fail(reason);
    temporary_.close();
    check();
    if (!platform::replaceFile(temporary_.fileName(), target_, &reason)) fail(reason);
    committed_ = true;
    platform::setInterruptRemoval({});
}

void KeptFile::removeKeptFilesOnInterrupt() { platform::installInterruptRemoval(); }

void KeptFile::fail(const QString& reason) { throw FileWriteError(target_, reason); }

} // namespace vorda::report
