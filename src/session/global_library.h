#pragma once

#include "data/connection.h"

#include <QObject>
#include <QString>

namespace vorda::session {

// The module's session container. DBXConnection is the one connection of the
// module; after every connect it runs the session set-up (role, national
// settings, company from "DEFAULT COMPANY").
class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    // Becomes Global_Library; there is only one at a time.
    explicit TGlobal_Library(QObject* parent = nullptr);
    // Clears Global_Library first, then closes the connection.
    ~TGlobal_Library() override;

    data::Connection* DBXConnection() const { return DBXConnection_; }

    // Offline flag: when set, connects skip the session set-up.
    bool ePDVOFFLine() const { return FePDVOFFLine; }
    void setePDVOFFLine(bool value) { FePDVOFFLine = value; }

    // Makes codigo_empresa the company of the open session.
    void SetEmpresa(double codigo_empresa);

    // Appends msg to the daily notification log beside the host program;
    // Nome is the file name prefix ("Notificacoes_" when empty).
    void SaveLog(const QString& msg, const QString& Nome);

private:
    void DBXConnectionAfterConnect();

    data::Connection* DBXConnection_;
    bool FePDVOFFLine = false;
};

// The single session container, from module start-up until LibExit; null
// outside that time.
extern TGlobal_Library* Global_Library;

// Global_Library, or std::logic_error when the module has none.
TGlobal_Library& globalLibrary();

// Executes "BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;" on connection.
void setSessionCompany(data::Connection& connection, double company);

} // namespace vorda::session
