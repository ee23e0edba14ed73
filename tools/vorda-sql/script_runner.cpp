/*
 * Runs each statement on one connection, binds its parameters by name from the --bind values, and
 * prints the rows of every statement that returns columns.
 */
#include "script_runner.h"

#include "data/statement.h"
#include "result_text.h"

#include <stdexcept>

namespace vorda::sqltool {

namespace {

const Binding& bindingFor(const QString& name, const QVector<Binding>& bindings, int statementNumber) {
    for (const Binding& binding : bindings)
        if (binding.name.compare(name, Qt::CaseInsensitive) == 0) return binding;
    throw std::invalid_argument(QStringLiteral("statement %1 uses :%2; give it with --bind %2=TYPE:VALUE")
                                    .arg(statementNumber)
                                    .arg(name)
                                    .toStdString());
}

} // namespace

void runScript(data::Connection& connection, const QVector<QStringList>& statements,
               const QVector<Binding>& bindings, std::FILE* out) {
    int number = 0;
    for (const QStringList& lines : statements) {
        ++number;
        data::Query query(&connection);
        for (const QString& line : lines) query.addLine(line);
        for (const data::Param& param : query.params().items()) {
            // Each parameter needs a binding; otherwise the throw names the statement's 1-based
            // number and stops the script.
            const Binding& binding = bindingFor(param.name(), bindings, number);
            query.paramByName(param.name()).setValue(binding.type, binding.value);
        }
        query.open();
        if (query.result().columns.isEmpty()) continue;  // DML and PL/SQL blocks return no rows
        const QByteArray text = resultText(query.result()).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), out);
        // Flushed after each statement, so rows already printed reach the reader even when a later
        // statement fails.
        std::fflush(out);
    }
}

} // namespace vorda::sqltool
