// vorda-sql: runs SQL statements in one session of the module's data-access
// layer, with the module's session set-up, and prints their rows.

#include "bind_option.h"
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
#include <stdexcept>

namespace {

const char* const kUsage =
    "usage: vorda-sql --connection-file F [--bind NAME=TYPE:VALUE]... [--file SQL]\n"
    "  TYPE: num, int, str, date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)\n"
    "  statements are separated by lines holding only \"/\"; without --file they are read from standard input";

struct Options {
    QString connectionFile;
    QString scriptFile;
    QVector<vorda::sqltool::Binding> bindings;
};

Options parseOptions(const QStringList& arguments) {
    Options options;
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size()) throw std::invalid_argument(qPrintable(option + QStringLiteral(" needs a value")));
        const QString& value = arguments[i + 1];
        if (option == QLatin1String("--connection-file"))
            options.connectionFile = value;
        else if (option == QLatin1String("--file"))
            options.scriptFile = value;
        else if (option == QLatin1String("--bind"))
            options.bindings.append(vorda::sqltool::parseBinding(value));
        else
            throw std::invalid_argument(qPrintable(QStringLiteral("unknown option \"%1\"").arg(option)));
    }
    if (options.connectionFile.isEmpty()) throw std::invalid_argument("--connection-file F is required");
    return options;
}

QString readStandardInput() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) throw std::runtime_error("cannot read standard input");
    return QString::fromUtf8(input.readAll());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help"))) {
        std::puts(kUsage);
        return 0;
    }
    try {
        const Options options = parseOptions(arguments);
        const QString connectionText = vorda::session::readTextFile(options.connectionFile);
        const QString script = options.scriptFile.isEmpty() ? readStandardInput() : vorda::session::readTextFile(options.scriptFile);
        vorda::session::useSettingsBeside(options.connectionFile);

        vorda::session::TGlobal_Library library;
        vorda::data::Connection& connection = *library.DBXConnection();
        vorda::session::ConnectionText(connectionText).applyTo(connection);
        connection.open();
        vorda::sqltool::runScript(connection, vorda::sqltool::splitStatements(script), options.bindings, stdout);
        return 0;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "vorda-sql: %s\n%s\n", e.what(), kUsage);
    } catch (const vorda::data::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorda-sql: %s\n", e.what());
    }
    return 1;
}
