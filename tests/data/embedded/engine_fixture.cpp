#include "engine_fixture.h"

#include "data/database_error.h"
#include "data/statement.h"

namespace vorda::data::embedded::test {

void EngineTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    file_ = std::make_unique<DatabaseFile>(DatabaseFile::create(path()));
    file_->addAccount(kUser, kPassword);
    file_->setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
    connection_ = connect();
}

std::unique_ptr<Connection> EngineTest::connect(const QString& user, const QString& password) {
    auto c = std::make_unique<Connection>();
    c->setDatabase(QStringLiteral("sqlite:") + path());
    c->setUserName(user);
    c->setPassword(password);
    return c;
}

ResultSet EngineTest::run(const QString& sql, const QVector<std::pair<QString, QVariant>>& params) {
    return run(*connection_, sql, params);
}

ResultSet EngineTest::run(Connection& on, const QString& sql, const QVector<std::pair<QString, QVariant>>& params) {
    Query query(&on);
    query.setLines(sql.split(QLatin1Char('\n')));
    for (const auto& [name, v] : params) {
        Param* found = query.params().find(name);
        if (!found) continue;  // a shared parameter list; this statement does not use it
        Param& p = *found;
        switch (v.metaType().id()) {
        case QMetaType::QDate: p.setAsDate(v.toDate()); break;
        case QMetaType::QDateTime: p.setAsDateTime(v.toDateTime()); break;
        case QMetaType::Double: p.setAsFloat(v.toDouble()); break;
        case QMetaType::Int: p.setAsInteger(v.toInt()); break;
        case QMetaType::LongLong: p.setAsLargeInt(v.toLongLong()); break;
        default: p.setAsString(v.toString()); break;
        }
    }
    query.open();
    return query.result();
}

QVariant EngineTest::value(const QString& sql, const QVector<std::pair<QString, QVariant>>& params) {
    const ResultSet r = run(sql, params);
    EXPECT_EQ(r.rows.size(), 1) << sql.toStdString();
    EXPECT_EQ(r.columns.size(), 1) << sql.toStdString();
    return r.rows.isEmpty() || r.columns.isEmpty() ? QVariant() : r.rows.front().front();
}

int EngineTest::codeOf(Connection& on, const QString& sql) {
    try {
        run(on, sql);
    } catch (const DatabaseError& e) {
        return e.oraCode();
    }
    return 0;
}

QString EngineTest::errorOf(const QString& sql, const QVector<std::pair<QString, QVariant>>& params) {
    try {
        run(sql, params);
    } catch (const DatabaseError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no error for: " << sql.toStdString();
    return QString();
}

} // namespace vorda::data::embedded::test
