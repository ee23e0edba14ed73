// vorda-sql: runs SQL statements in one session of the module's data-access
// layer, with the module's session set-up, and prints their rows.

#include "bind_option.h"
#include "command_line.h"
#include "console_output.h"
#include "data/database_error.h"
#include "script_runner.h"
#include "session/connection_file.h"
#include "session/connection_text.h"
#include "session/global_library.h"
#include "sql_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

// What parseOptions gathers; an empty scriptFile means the statements come from standard input.
struct Options {
    QString connectionFile;
    QString scriptFile;
    QVector<vorda::sqltool::Binding> bindings;
};

const QCommandLineOption kConnection = vorda::tools::connectionFileOption();
// Repeatable: every occurrence is read with line.values and parsed into its own Binding.
const QCommandLineOption kBind(
    QStringLiteral("bind"),
    QStringLiteral("Binds the parameter :NAME of the statements that use it; may be given\n"
                   "again for other names. TYPE is num, int, str or date (VALUE YYYY-MM-DD\n"
                   "or YYYY-MM-DD HH:MM:SS), e.g. --bind DATA=date:2026-03-10."),
    QStringLiteral("NAME=TYPE:VALUE"));
const QCommandLineOption kFile(QStringLiteral("file"),
                               QStringLiteral("Reads the statements from SQL instead of standard input."),
                               QStringLiteral("SQL"));

// Built once in main and passed to parseOptions, so the same object also formats the errors.
vorda::tools::CommandLine commandLine() {
    vorda::tools::CommandLine line(
        QStringLiteral("vorda-sql"), QStringLiteral("--connection-file F [--bind NAME=TYPE:VALUE]... [--file SQL]"),
        QStringLiteral("Runs SQL statements in one session of the module, with its session set-up.\n"
                       "Statements are separated by lines holding only \"/\". For a statement that\n"
                       "returns rows it prints a tab-separated header line, one line per row and a\n"
                       "blank line. The first error ends it with status 1."),
        {QStringLiteral("vorda-sql --connection-file demo/vorda-demo.db.conn --file lots.sql \\\n"
                        "    --bind LINHA=int:1 --bind DATA=date:2026-03-10"),
         QStringLiteral("echo 'select id_linha_producao, descricao from vorda_pcp.linha_producao' |\n"
                        "    vorda-sql --connection-file demo/vorda-demo.db.conn")});
    for (const QCommandLineOption& option : {kConnection, kBind, kFile}) line.addOption(option);
    return line;
}

// Nothing when the usage was asked for and printed.
std::optional<Options> parseOptions(vorda::tools::CommandLine& line, const QStringList& arguments) {
    if (!line.parse(arguments)) return std::nullopt;
    Options options;
    options.connectionFile = line.required(kConnection);
    // An unset --file reads as an empty string, which main takes to mean standard input.
    options.scriptFile = line.value(kFile);
    for (const QString& binding : line.values(kBind)) {
        try {
            options.bindings.append(vorda::sqltool::parseBinding(binding));
        } catch (const std::invalid_argument& e) {
            // Recast as a usage error, so main prints it with the usage line rather than as a
            // plain error.
            throw vorda::tools::UsageError(e.what());
        }
    }
    return options;
}

// Opens the process's stdin handle through QFile, reads to its end and decodes the bytes as UTF-8.
QString readStandardInput() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) throw std::runtime_error("cannot read standard input");
    return QString::fromUtf8(input.readAll());
}

} // namespace

int main(int argc, char** argv) {
    // Needed before QCoreApplication::arguments is read below.
    QCoreApplication app(argc, argv);
    vorda::tools::CommandLine line = commandLine();
    try {
        // mid(1) drops the program name.
        const std::optional<Options> options = parseOptions(line, QCoreApplication::arguments().mid(1));
        if (!options) return 0;
        // Both files are read before any session is made, so a missing file fails before
        // connecting.
        const QString connectionText = vorda::session::readTextFile(options->connectionFile);
        const QString script =
            options->scriptFile.isEmpty() ? readStandardInput() : vorda::session::readTextFile(options->scriptFile);
        // Called before the library object is made, with the path of the connection file.
        vorda::session::useSettingsBeside(options->connectionFile);

        // The connection is reached through the library object, which lives until the end of this
        // block; applyTo sets it from the connection text before open.
        vorda::session::TGlobal_Library library;
        vorda::data::Connection& connection = *library.DBXConnection();
        vorda::session::ConnectionText(connectionText).applyTo(connection);
        connection.open();
        // Statements run in order on the one open connection; the first exception stops the rest.
        vorda::sqltool::runScript(connection, vorda::sqltool::splitStatements(script), options->bindings, stdout);
        return 0;
    } catch (const vorda::tools::UsageError& e) {
        vorda::tools::writeText(stderr, line.errorText(vorda::tools::whatText(e)));
    } catch (const vorda::data::DatabaseError& e) {
        vorda::tools::printError(line.program(), e.message());
    } catch (const std::exception& e) {
        vorda::tools::printError(line.program(), vorda::tools::whatText(e));
    }
    return 1;
}
