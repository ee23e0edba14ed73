#include "reports/camara/in_list_selection.h"

#include "session/helper_routines.h"

#include <limits>
#include <stdexcept>

namespace vorda::camara {

namespace {

bool isBlankChar(QChar c) { return c.unicode() <= u' '; }

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankChar(text[begin])) ++begin;
    while (end > begin && isBlankChar(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

[[noreturn]] void notAnInteger(const QString& line) {
    throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(line).toStdString());
}

} // namespace

bool isBlankLine(const QString& line) { return trimBlanks(line).isEmpty(); }

std::int32_t chamberCode(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ') ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == u'-' || line[i] == u'+')) negative = line[i++] == u'-';
    if (i == line.size()) notAnInteger(line);

    qint64 value = 0;
    for (; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c < u'0' || c > u'9') notAnInteger(line);
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(std::numeric_limits<std::int32_t>::max()) + 1) notAnInteger(line);
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) notAnInteger(line);
    return static_cast<std::int32_t>(value);
}

void writeChamberCodes(const QStringList& lines) {
    session::DeleteClausulaIn(kChaveCamara);
    for (const QString& line : lines) {
        if (isBlankLine(line)) continue;
        session::InsertClausulaIn(kChaveCamara, {session::VarType::Integer, chamberCode(line)});
    }
}

DestinationFilter writeDestinationCodes(const QStringList& lines) {
    session::DeleteClausulaIn(kChaveProcedencia);
    DestinationFilter filter;
    for (const QString& line : lines) {
        if (isBlankLine(line)) continue;
        session::InsertClausulaIn(kChaveProcedencia, {session::VarType::UString, line});
        filter.filtrarProcedencia = 1;
        if (isBlankLine(filter.listaProcedenciaFiltro))
            filter.listaProcedenciaFiltro = line;
        else
            filter.listaProcedenciaFiltro += QStringLiteral(", ") + line;
    }
    if (isBlankLine(filter.listaProcedenciaFiltro)) filter.listaProcedenciaFiltro = QStringLiteral("<Todas>");
    return filter;
}

} // namespace vorda::camara
