#include "session/global_library.h"

#include "data/field_type.h"
#include "data/format_settings.h"
#include "data/statement.h"
#include "session/module_settings.h"
#include "session/notification_log.h"

#include <stdexcept>

namespace vorda::session {

TGlobal_Library* Global_Library = nullptr;

namespace {

// Every query of the module inherits these, so they fix the types that
// windows and reports see.
QVector<data::MapRule> mapRules() {
    using data::DriverType;
    using data::FieldType;
    return {
        {DriverType::FmtBcd, 0, 38, 1, 38, FieldType::Double},
        {DriverType::Bcd, 0, 2, 0, 0, FieldType::SByte},
        {DriverType::Bcd, 3, 4, 0, 0, FieldType::Int16},
        {DriverType::Bcd, 5, 8, 0, 0, FieldType::Int32},
        {DriverType::DateTime, -1, -1, -1, -1, FieldType::TimeStamp},
    };
}

const QString kDefaultCompany = QStringLiteral("DEFAULT COMPANY");

} // namespace

TGlobal_Library::TGlobal_Library(QObject* parent) : QObject(parent), DBXConnection_(new data::Connection(this)) {
    if (Global_Library) throw std::logic_error("Global_Library already exists");
    setObjectName(QStringLiteral("Global_Library"));
    DBXConnection_->setObjectName(QStringLiteral("DBXConnection"));
    DBXConnection_->typeMap().setRules(mapRules());
    DBXConnection_->setAfterConnect([this] { DBXConnectionAfterConnect(); });
    Global_Library = this;
}

TGlobal_Library::~TGlobal_Library() {
    Global_Library = nullptr;
    DBXConnection_->close();
}

void TGlobal_Library::DBXConnectionAfterConnect() {
    if (FePDVOFFLine) return;
    const QString rolePassword = ModuleSettings::load().rolePassword();

    data::Command command(DBXConnection_);
    command.addLine(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + rolePassword);
    command.execute();

    command.setLines({QStringLiteral("BEGIN VORDA.SET_NLS_PARAMETERS; END;")});
    command.execute();

    // Not a number is no error: the session then works for company 0.
    const double company =
        data::textToFloat(DBXConnection_->param(kDefaultCompany), data::moduleFormatSettings()).value_or(0.0);
    setSessionCompany(*DBXConnection_, company);
}

void TGlobal_Library::SetEmpresa(double codigo_empresa) { setSessionCompany(*DBXConnection_, codigo_empresa); }

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome) {
    NotificationLog(NotificationLog::defaultFolder(), data::moduleFormatSettings()).save(msg, Nome);
}

TGlobal_Library& globalLibrary() {
    if (!Global_Library) throw std::logic_error("Global_Library does not exist");
    return *Global_Library;
}

void setSessionCompany(data::Connection& connection, double company) {
    data::Command command(&connection);
    command.addLine(QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;"));
    command.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    command.execute();
}

} // namespace vorda::session
