#include "tool_process.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace vorda::test {

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& input, const QStringList& removed) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : QStringList{"VORDA_SETTINGS", "XDG_RUNTIME_DIR"} + removed) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input.toUtf8());
    process.closeWriteChannel();
    ToolRun run;
    if (!process.waitForStarted(60'000) || !process.waitForFinished(120'000)) {
        run.err = QStringLiteral("%1 did not run to its end: %2").arg(program, process.errorString());
        process.kill();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Messages and help come in the system's 8-bit encoding, vorda-sql's rows
    // in UTF-8 (the same on Linux); Windows programs end their lines with CR LF.
    const QByteArray out = process.readAllStandardOutput();
    run.out = (program == kSqlProgram ? QString::fromUtf8(out) : QString::fromLocal8Bit(out))
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err = QString::fromLocal8Bit(process.readAllStandardError()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return run;
}

} // namespace vorda::test
