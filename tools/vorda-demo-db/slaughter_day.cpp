#include "slaughter_day.h"

#include "demo_catalog.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace vorda::demo {

// What classification gave a carcass.
enum class Outcome { Conforming, NotRequested, NonConforming, Pending, NoResult, Rendered };

namespace {

const SqlValue kNull{};

// Dates are stored as text; written directly, without the time zone look-ups
// of a local QDateTime, as this runs for every carcass.
QString dateTimeText(const QDate& day, int hour, int minute) {
    return day.toString(Qt::ISODate) + QStringLiteral(" %1:%2:00").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate& day) { return dateTimeText(day, 0, 0); }

// About 30 lots in a 2,000-carcass day.
constexpr int kMinLotSize = 40;
constexpr int kMaxLotSize = 95;

// What the rendering plant (GRAXARIA) records as the typification's reason.
const char* const kRenderingReasons[] = {
    "Contaminação gastrointestinal",
    "Abscesso vacinal extenso",
    "Contusão generalizada",
    "Tuberculose - condenação total",
    "Cisticercose viva",
};

const char* const kNonConformingReasons[] = {"FD", "PH", "LES", "IDA"};

// Destinations a conforming carcass is also enabled for, besides its lot's,
// and the chance of each.
struct ExtraDestination {
    qint64 lotDestination, extra;
    int percent;
};
const ExtraDestination kExtraDestinations[] = {
    {kUniaoEuropeia, kChile, 50}, {kCotaHilton, kUniaoEuropeia, 60}, {kCotaHilton, kChile, 30},
    {kChile, kRussia, 30},        {kChina, kRussia, 40},
};

struct ClosingTime {
    int hour, minute;
    int maturation;
};

// The report day's opening history per chamber: none, one row, or two rows
// (the chamber was opened again), with and without maturation.
const QMap<qint64, QVector<ClosingTime>>& reportDayHistory() {
    static const QMap<qint64, QVector<ClosingTime>> history = {
        {1, {{18, 40, 0}}},
        {2, {{11, 50, 0}, {19, 10, 1}}},
        {3, {{17, 30, 1}}},
        {5, {{20, 5, 0}}},
        {7, {{16, 45, 1}}},
        {8, {{12, 20, 0}, {21, 0, 0}}},
        {9, {{15, 0, 0}}},
        {15, {{18, 0, 0}}},
        {17, {{10, 30, 1}, {19, 45, 1}}},
    };
    return history;
}

// The share of each outcome in a day.
struct OutcomeShare {
    Outcome outcome;
    int percent;
};
const OutcomeShare kOutcomeShares[] = {
    {Outcome::Conforming, 74},  {Outcome::NotRequested, 8}, {Outcome::NonConforming, 9},
    {Outcome::Pending, 3},      {Outcome::NoResult, 4},     {Outcome::Rendered, 2},
};

// The report day's first lot starts with one carcass of each outcome, so
// that every one shows whatever the seed.
const Outcome kScriptedOutcomes[] = {Outcome::Conforming, Outcome::NotRequested, Outcome::NonConforming,
                                     Outcome::Pending,    Outcome::NoResult,     Outcome::Rendered};
constexpr int kScriptedCount = int(std::size(kScriptedOutcomes));

} // namespace

SlaughterDayWriter::SlaughterDayWriter(sqlite3* db, quint64 seed)
    : seed_(seed),
      random_(seed),
      order_(db, "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                 "NUMERO_ORDEM, DATA_ORDEM) VALUES (?, ?, ?, ?, ?)"),
      lot_(db, "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, ID_DESTINO_ABATE, SEQUENCIA, DATA) "
               "VALUES (?, ?, ?, ?, ?)"),
      typification_(db, "INSERT INTO TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, GRAXARIA, MOTIVO_DESCLASSIFICACAO) "
                        "VALUES (?, ?, ?)"),
      document_(db, "INSERT INTO DIA (ID_DIA, NUMERO_DIA, DESCLASSIFICADO) VALUES (?, ?, ?)"),
      record_(db, "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, "
                  "ID_ENDERECO_ALMOXARIFADO, ID_TIPIFICACAO, ID_DIA, NUMERO_BRINCO, SEQUENCIA_ABATE, DATA_ABATE, "
                  "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      recordDestination_(db, "INSERT INTO REGISTRO_ABATE_DESTINO (ID_REGISTRO_ABATE, ID_DESTINO_ABATE) VALUES (?, ?)"),
      history_(db, "INSERT INTO HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, DATA_ABATE, "
                   "DATA_ABERTURA_CAMARA, DATA_FECHAMENTO_CAMARA, MATURACAO) VALUES (?, ?, ?, ?, ?, ?)") {}

void SlaughterDayWriter::writeDay(const QDate& day, int carcasses, int daysBefore) {
    random_ = DemoRandom(seed_ + quint64(daysBefore) * 0x9E3779B97F4A7C15ULL);
    const bool reportDay = daysBefore == 0;
    int remaining = carcasses;
    const auto& lines = slaughterLines();
    for (int i = 0; i < lines.size(); ++i) {
        const int share = i + 1 == lines.size() ? remaining : carcasses * lines[i].sharePercent / 100;
        writeLine(lines[i], day, share, reportDay);
        remaining -= share;
    }
    writeOpeningHistory(day, reportDay);
}

void SlaughterDayWriter::writeLine(const SlaughterLine& line, const QDate& day, int carcasses, bool reportDay) {
    const QVector<Lot> lots = writeLots(line, day, carcasses, reportDay);

    // Lots for traceable destinations fill the line's chambers in turn; the
    // others go to the domestic-market chamber when the line has one.
    auto domestic = [&](const Lot& lot) { return line.domesticChamber && lot.destination == kMercadoInterno; };
    int traceable = 0;
    for (const Lot& lot : lots)
        if (!domestic(lot)) traceable += lot.size;
    const int capacity = std::max(1, int(std::ceil(double(traceable) / line.chambers.size())));

    int sequence = 0, stored = 0;
    for (int lotIndex = 0; lotIndex < lots.size(); ++lotIndex) {
        const Lot& lot = lots[lotIndex];
        for (int i = 0; i < lot.size; ++i) {
            qint64 chamber = line.domesticChamber;
            if (!domestic(lot)) chamber = line.chambers[std::min<int>(stored++ / capacity, line.chambers.size() - 1)];
            const bool scripted = reportDay && line.id == slaughterLines().first().id && lotIndex == 0
                                  && i < kScriptedCount;
            writeCarcass(line, lot, chamber, ++sequence, day, scripted ? kScriptedOutcomes[i] : drawOutcome());
        }
    }
}

QVector<SlaughterDayWriter::Lot> SlaughterDayWriter::writeLots(const SlaughterLine& line, const QDate& day,
                                                               int carcasses, bool reportDay) {
    QVector<Lot> lots;
    for (int left = carcasses; left > 0;) {
        int size = std::min(left, random_.between(kMinLotSize, kMaxLotSize));
        if (left - size < kMinLotSize / 2) size = left;  // no tiny lot at the end
        left -= size;

        const int sequence = lots.size() + 1;
        // The first lot is traceable (it holds the scripted carcasses), the
        // third is always for the domestic market.
        qint64 destination = pickDestination(line.company);
        if (sequence == 1) destination = kUniaoEuropeia;
        if (sequence == 3) destination = kMercadoInterno;
        // The second line's first lot was registered the day before its slaughter.
        const bool datedDayBefore = reportDay && sequence == 1 && line.id == slaughterLines()[1].id;

        const qint64 order = nextOrder_++;
        order_.insert({order, line.company, line.id, 50000 + order, dateText(day.addDays(-3))});
        const Lot lot{nextLot_++, destination, size};
        lot_.insert({lot.id, order, destination, qint64(sequence), dateText(datedDayBefore ? day.addDays(-1) : day)});
        lots.append(lot);
    }
    return lots;
}

qint64 SlaughterDayWriter::pickDestination(qint64 company) {
    // Company 2 does not export to the European Union.
    struct Weight {
        qint64 destination;
        int weight;
    };
    static const Weight kCompany1[] = {{kUniaoEuropeia, 35}, {kCotaHilton, 15}, {kChile, 20},
                                       {kRussia, 10},        {kChina, 10},      {kMercadoInterno, 10}};
    static const Weight kCompany2[] = {{kChile, 40}, {kRussia, 20}, {kChina, 30}, {kMercadoInterno, 10}};
    const auto pick = [&](const auto& table) {
        int draw = random_.below(100);
        for (const Weight& w : table) {
            if (draw < w.weight) return w.destination;
            draw -= w.weight;
        }
        return table[0].destination;
    };
    return company == 1 ? pick(kCompany1) : pick(kCompany2);
}

Outcome SlaughterDayWriter::drawOutcome() {
    int draw = random_.below(100);
    for (const OutcomeShare& share : kOutcomeShares) {
        if (draw < share.percent) return share.outcome;
        draw -= share.percent;
    }
    return Outcome::Conforming;
}

void SlaughterDayWriter::writeCarcass(const SlaughterLine& line, const Lot& lot, qint64 chamber, int sequence,
                                      const QDate& day, Outcome outcome) {
    const qint64 id = nextCarcass_++;

    // Result and disqualification reason of the slaughter record; 'PE'
    // (pending) is neither conforming nor disqualified yet.
    SqlValue result = kNull, reason = kNull;
    switch (outcome) {
    case Outcome::Conforming:
        result = QStringLiteral("EX");
        break;
    case Outcome::NotRequested:
        result = QStringLiteral("NR");
        reason = QStringLiteral("RA");
        break;
    case Outcome::NonConforming:
        result = QStringLiteral("NE");
        reason = QString::fromUtf8(kNonConformingReasons[random_.below(int(std::size(kNonConformingReasons)))]);
        break;
    case Outcome::Rendered:
        result = QStringLiteral("NE");
        reason = QStringLiteral("CON");
        break;
    case Outcome::Pending:
        result = QStringLiteral("PE");
        break;
    case Outcome::NoResult:
        break;
    }
    const bool rendered = outcome == Outcome::Rendered;
    const bool conforming = outcome == Outcome::Conforming;
    const bool disqualified = outcome == Outcome::NotRequested || outcome == Outcome::NonConforming || rendered;
    const bool hasResult = outcome != Outcome::NoResult;

    typification_.insert({id, qint64(rendered ? 1 : 0),
                          rendered ? SqlValue(QString::fromUtf8(kRenderingReasons[random_.below(int(std::size(kRenderingReasons)))]))
                                   : kNull});

    // Most animals come with their document (DIA); the others by ear tag only.
    SqlValue document = kNull, earTag = kNull;
    if (random_.percent(88)) {
        document = id;
        document_.insert({id, QStringLiteral("105") + random_.digits(12), qint64(disqualified ? 1 : 0)});
    } else {
        earTag = QStringLiteral("BR") + random_.digits(10);
    }

    // Inspection holds back a few disqualified carcasses in the sequestration chamber.
    if (disqualified && !rendered && random_.percent(5)) chamber = line.sequestrationChamber;
    const qint64 address = addressOf(chamber, sequence % kAddressesPerChamber);
    record_.insert({id, lot.id, line.company, address, id, document, earTag, qint64(sequence), dateText(day), result,
                    reason});
    writeDestinations(id, lot, conforming, rendered, hasResult);
}

void SlaughterDayWriter::writeDestinations(qint64 record, const Lot& lot, bool conforming, bool rendered,
                                           bool hasResult) {
    if (rendered) {
        recordDestination_.insert({record, qint64(kGraxaria)});
    } else if (conforming) {
        recordDestination_.insert({record, lot.destination});
        for (const ExtraDestination& extra : kExtraDestinations)
            if (extra.lotDestination == lot.destination && random_.percent(extra.percent))
                recordDestination_.insert({record, extra.extra});
    } else if (hasResult) {
        recordDestination_.insert({record, qint64(kMercadoInterno)});
    }
}

void SlaughterDayWriter::writeOpeningHistory(const QDate& day, bool reportDay) {
    for (qint64 chamber : chillChambersInUse()) {
        QVector<ClosingTime> closings;
        if (reportDay)
            closings = reportDayHistory().value(chamber);
        else
            closings = {{17 + random_.below(4), random_.below(60), random_.percent(30) ? 1 : 0}};

        QString opened = dateTimeText(day, 5, 30);
        for (const ClosingTime& closing : closings) {
            const QString closed = dateTimeText(day, closing.hour, closing.minute);
            history_.insert({nextHistory_++, chamber, dateText(day), opened, closed, qint64(closing.maturation)});
            opened = dateTimeText(day, closing.hour + 1, closing.minute);
        }
    }
}

} // namespace vorda::demo
