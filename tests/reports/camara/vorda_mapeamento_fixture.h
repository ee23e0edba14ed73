#pragma once

// vorda-mapeamento run as a user runs it, on the chamber fixture's database.

#include "chamber_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vorda::camara::test {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class VordaMapeamento : public ::testing::Test {
protected:
    VordaMapeamento() {
        QFile conn(dir_.filePath(QStringLiteral("fixture.conn")));
        conn.open(QIODevice::WriteOnly);
        conn.write(fixture_.database().connectionText("DEFAULT COMPANY=1\r\n"));
    }

    // Settings come from VORDA_SETTINGS, which the fixture sets for this process and its children.
    ToolRun run(const QStringList& options) {
        QProcess process;
        process.start(QStringLiteral(VORDA_MAPEAMENTO_PROGRAM),
                      QStringList{"--connection-file", dir_.filePath(QStringLiteral("fixture.conn"))} + options);
        process.waitForFinished(120'000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    QString out(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QStringList filesInDir() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    ChamberFixture fixture_;
    QTemporaryDir dir_;
};

} // namespace vorda::camara::test
