#include "session/helper_routines.h"

#include "data/statement.h"
#include "session/ansi_codepage.h"
#include "session/global_library.h"

#include <stdexcept>

namespace vorda::session {

namespace {

data::Connection* sessionConnection() { return globalLibrary().DBXConnection(); }

// The value column of a kind, and how its value is bound; null for a kind
// the IN-list table cannot hold.
const char* valueColumnLine(const TaggedValue& value) {
    switch (static_cast<VarType>(value.typeCode)) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte: return "NUMERO ) ";
    case VarType::Date: return "DATA )";
    case VarType::String:
    case VarType::UString: return "CARACTER ) ";
    default: return nullptr;
    }
}

void bindValue(data::Param& param, const TaggedValue& value) {
    const QVariant& v = value.payload;
    switch (static_cast<VarType>(value.typeCode)) {
    case VarType::SmallInt: param.setAsSmallInt(static_cast<qint16>(v.toInt())); break;
    case VarType::Integer: param.setAsInteger(v.toInt()); break;
    case VarType::Byte: param.setValue(data::ParamType::Byte, static_cast<quint8>(v.toUInt())); break;
    case VarType::Single:
    case VarType::Double: param.setAsFloat(v.toDouble()); break;
    case VarType::Currency: param.setAsCurrency(static_cast<double>(v.toLongLong()) / 10000.0); break;
    case VarType::Date: param.setAsDateTime(v.toDateTime()); break;
    case VarType::String: param.setAsString(fromAnsi(v.toByteArray())); break;
    case VarType::UString: param.setAsString(v.toString()); break;
    default: break;
    }
}

} // namespace

QDateTime GetServerDateTime() {
    data::Query query(sessionConnection());
    query.addLine(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    return query.firstValue(QStringLiteral("Data")).toDateTime();
}

std::optional<QImage> GetLogoEmpresa() {
    try {
        data::Query query(sessionConnection());
        query.addLine(QStringLiteral("SELECT LOGOTIPO FROM VORDA_FIS.EMPRESA"));
        query.addLine(QStringLiteral(" WHERE CODIGO_EMPRESA = VORDA.PKG_VORDA.GET_EMPRESA"));
        query.open();
        const QVariant logo = query.firstValue(QStringLiteral("LOGOTIPO"));
        if (logo.isNull()) return std::nullopt;
        QImage picture;
        if (!picture.loadFromData(logo.toByteArray(), "BMP")) return std::nullopt;
        return picture;
    } catch (const std::exception&) {
        // The logo is decoration: whatever goes wrong, the caller just gets none.
        return std::nullopt;
    }
}

void DeleteClausulaIn(std::int32_t chave) {
    data::Command command(sessionConnection());
    command.addLine(QStringLiteral("DELETE VORDA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    command.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    command.execute();
}

void InsertClausulaIn(std::int32_t chave, TaggedValue dados) {
    const char* column = valueColumnLine(dados);
    if (!column) throw std::runtime_error("Tipo de dado inválido!");

    data::Command command(sessionConnection());
    command.addLine(QStringLiteral("INSERT INTO VORDA.CLAUSULA_IN ( CHAVE , "));
    command.addLine(QString::fromLatin1(column));
    command.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    command.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    bindValue(command.paramByName(QStringLiteral("DADOS")), dados);
    command.execute();
}

} // namespace vorda::session
