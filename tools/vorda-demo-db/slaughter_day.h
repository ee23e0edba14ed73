#pragma once

#include "demo_random.h"
#include "sqlite_insert.h"

#include <QDate>

namespace vorda::demo {

struct SlaughterLine;
enum class Outcome;

// Writes slaughter days into a database that holds the catalog: purchase
// orders, lots, carcasses with their typification, animal document or ear
// tag, classification result and destinations, and the chambers' opening
// history. Ids continue across days.
class SlaughterDayWriter {
public:
    SlaughterDayWriter(sqlite3* db, quint64 seed);

    // daysBefore counts back from the report day (0), which also gets the
    // situations the report must handle (history rows none, one and two, a
    // lot dated the day before, each classification result). Each day draws
    // from its own sequence, so more history leaves the report day as it is.
    void writeDay(const QDate& day, int carcasses, int daysBefore);

private:
    struct Lot {
        qint64 id;
        qint64 destination;
        int size;
    };

    void writeLine(const SlaughterLine& line, const QDate& day, int carcasses, bool reportDay);
    QVector<Lot> writeLots(const SlaughterLine& line, const QDate& day, int carcasses, bool reportDay);
    qint64 pickDestination(qint64 company);
    Outcome drawOutcome();
    void writeCarcass(const SlaughterLine& line, const Lot& lot, qint64 chamber, int sequence, const QDate& day,
                      Outcome outcome);
    void writeDestinations(qint64 record, const Lot& lot, bool conforming, bool rendered, bool hasResult);
    void writeOpeningHistory(const QDate& day, bool reportDay);

    quint64 seed_;
    DemoRandom random_;
    PreparedInsert order_, lot_, typification_, document_, record_, recordDestination_, history_;
    qint64 nextOrder_ = 1, nextLot_ = 1, nextCarcass_ = 1, nextHistory_ = 1;
};

} // namespace vorda::demo
