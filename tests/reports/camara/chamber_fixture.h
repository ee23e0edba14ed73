#pragma once

#include "database_fixture.h"
#include "session/global_library.h"

#include <QDate>

#include <memory>

namespace vorda::camara::test {

// A small slaughter day whose report figures are worked out by hand in the
// tests, and an open session on it (Global_Library, company 1).
//
// Slaughter date kDay, line 10 of company 1 (which prints the emission date
// and has a logo); line 20 of company 2 (no emission date, no logo, no
// carcasses). Destinations: UE (A), MI (B), HL (D) of type 'P', SC of type 'P'
// without classification, CH (C) of another type.
//
//  chamber 1 (code 101, storage seq 2), two history rows on kDay (10:00 without
//   maturation, 12:00 with): lot 0 (UE) carcasses 91-92 'EX'; lot 1 (UE)
//   carcasses 1-60 'EX' except 5, 'NR' with GRAXARIA 1 ("Abscesso"); lot 2 (MI)
//   carcasses 61-62 'NE', 63 'XX', 64 without result, 65-90 'EX'.
//  chamber 2 (code 102, storage seq 1), no history: lot 4 (SC) carcasses 93-95 'EX'.
//  chamber 3 (code 103, storage seq 3), one history row with maturation: lot 7
//   (UE) carcasses 1001-2005 'EX'.
//  chamber 4 (code 104, storage seq 4), no history: lot 5 (UE) dated the day
//   before, carcasses 96-99 'EX' slaughtered on kDay.
//  'EX' carcasses are recorded for their lot's destination; the others for none.
class ChamberFixture {
public:
    static inline const QDate kDay{2024, 3, 15};
    static constexpr double kLine = 10;
    static constexpr double kOtherLine = 20;

    ChamberFixture();
    ~ChamberFixture();

    testing::DatabaseFixture& database() { return database_; }
    session::TGlobal_Library& library() { return *library_; }

private:
    testing::DatabaseFixture database_;
    std::unique_ptr<session::TGlobal_Library> library_;
};

} // namespace vorda::camara::test
