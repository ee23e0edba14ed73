#pragma once

#include <QString>
#include <QVector>

struct sqlite3;

namespace vorda::demo {

// The demo account, permitted on both companies.
inline const QString kDemoUser = QStringLiteral("VORDA_DEMO");

// Slaughter destinations (ID_DESTINO_ABATE). Those of type 'P' with a
// classification letter are the traceable ones the report lists.
enum Destination : qint64 {
    kUniaoEuropeia = 1,
    kCotaHilton = 2,
    kChile = 3,
    kRussia = 4,
    kChina = 5,
    kMercadoInterno = 6,  // type 'P' without classification
    kArabiaSaudita = 7,   // classified, but no lot goes there
    kGraxaria = 8,        // other types
    kDevolucao = 9,
};

// A production line that slaughters in the demo and the chill chambers
// (ID_CAMARA) it fills, in turn, with the carcasses of its lots.
struct SlaughterLine {
    qint64 id;
    qint64 company;
    int sharePercent;  // of each day's carcasses
    QVector<qint64> chambers;
    // Where lots without a traceable destination go; 0: mixed with the others.
    qint64 domesticChamber;
    qint64 sequestrationChamber;
};

const QVector<SlaughterLine>& slaughterLines();

constexpr int kAddressesPerChamber = 4;
// The storage addresses of a chamber (index 0 to kAddressesPerChamber - 1).
inline qint64 addressOf(qint64 chamberId, int index) { return chamberId * 10 + index + 1; }

// Every chill chamber that receives carcasses (for the opening history).
QVector<qint64> chillChambersInUse();

// Companies, permissions, parameters, lines, warehouses, chambers with their
// addresses, destinations and disqualification reasons.
void writeCatalog(sqlite3* db);

} // namespace vorda::demo
