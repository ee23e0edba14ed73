#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace vorda::demo {

// One value of a row: null, a whole number, a decimal, a text or a blob.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// A prepared INSERT run once per row; bulk loads stay fast because the
// statement is compiled once.
class PreparedInsert {
public:
    PreparedInsert(sqlite3* db, const char* sql);
    ~PreparedInsert();
    PreparedInsert(const PreparedInsert&) = delete;
    PreparedInsert& operator=(const PreparedInsert&) = delete;

    // Binds the values in order and inserts the row; throws std::runtime_error.
    void insert(std::initializer_list<SqlValue> values);

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace vorda::demo
