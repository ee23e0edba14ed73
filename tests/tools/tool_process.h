#pragma once

#include <QString>
#include <QStringList>

namespace vorda::test {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs one of the built programs to its end, with input on its standard
// input, and VORDA_SETTINGS, XDG_RUNTIME_DIR (as on a machine without a
// desktop session: root on a server) and the variables named in removed taken
// out of its environment.
ToolRun runTool(const QString& program, const QStringList& arguments, const QString& input = {},
                const QStringList& removed = {});

inline const QString kDemoDbProgram = QStringLiteral(VORDA_DEMO_DB_PROGRAM);
inline const QString kSqlProgram = QStringLiteral(VORDA_SQL_PROGRAM);
inline const QString kMapeamentoProgram = QStringLiteral(VORDA_MAPEAMENTO_PROGRAM);
inline const QString kHostProgram = QStringLiteral(VORDA_HOST_PROGRAM);
inline const QString kPreviewProgram = QStringLiteral(VORDA_PREVIEW_PROGRAM);

} // namespace vorda::test
