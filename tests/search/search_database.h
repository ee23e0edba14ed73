#pragma once

#include "data/connection.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace vorda::search::test {

// A small embedded database with chill chambers and slaughter destinations,
// and a connection to it for the dialogs.
//
// Chambers (company 1 unless said): 101 "Câmara Um", 102 "Câmara Dois",
// 103 "Túnel Três" active chill chambers; 104 inactive; 105 of type 'E';
// 106 in company 2. Destinations of type 'P': CE, CH, OB (description
// "D'Água"), UE; XX is of type 'I'.
class SearchDatabase {
public:
    SearchDatabase();

    data::Connection& connection() { return *connection_; }
    // Puts values under an IN-list key on the test connection.
    void addInListNumber(int key, int value);
    void addInListText(int key, const QString& value);

    // Runs native SQL on the file from outside the session (to take a table
    // away while a dialog is open).
    void execOnFile(const QString& sqliteSql);

    // The report window's chamber and destination list statements.
    static QString chamberList(int companyCode);
    static QString destinationList();

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<data::Connection> connection_;
};

} // namespace vorda::search::test
