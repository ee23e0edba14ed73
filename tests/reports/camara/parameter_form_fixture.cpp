#include "parameter_form_fixture.h"

#include "data/statement.h"
#include "demo_database.h"
#include "session/connection_text.h"

#include <QFile>

#include <stdexcept>

namespace vorda::camara::test {

namespace {
std::unique_ptr<DemoSession>& theSession() {
    static std::unique_ptr<DemoSession> session;
    return session;
}
} // namespace

DemoSession& DemoSession::instance() {
    if (!theSession()) theSession().reset(new DemoSession);  // the constructor is private
    return *theSession();
}

void DemoSession::release() { theSession().reset(); }

DemoSession::DemoSession() : day_(QDate::currentDate()) {
    demo::DemoOptions options;
    options.out = dir_.filePath(QStringLiteral("demo.db"));
    options.date = day_;
    options.carcasses = demo::kMinCarcasses;
    const demo::DemoFiles files = demo::writeDemoDatabase(options);
    connectionFile_ = files.connectionFile;
    qputenv("VORDA_SETTINGS", QFile::encodeName(files.settingsFile));

    QFile text(files.connectionFile);
    if (!text.open(QIODevice::ReadOnly)) throw std::runtime_error("demo connection file unreadable");
    library_ = std::make_unique<session::TGlobal_Library>();
    session::ConnectionText(QString::fromUtf8(text.readAll())).applyTo(*library_->DBXConnection());
    library_->DBXConnection()->open();
}

QStringList DemoSession::inList(int key) {
    data::Query query(library_->DBXConnection());
    query.addLine(QStringLiteral("SELECT NUMERO, CARACTER FROM VORDA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
    query.open();
    QStringList values;
    for (const auto& row : query.result().rows) values << (row.value(0).isNull() ? row.value(1) : row.value(0)).toString();
    return values;
}

} // namespace vorda::camara::test
