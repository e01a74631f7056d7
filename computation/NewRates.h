#pragma once
// The New benefit schedule's ceilings for one case type, member type and
// date of application: room and board per day, drugs and medicines, X-ray,
// laboratory and other charges, and the operating-room fee of four bands of
// relative unit value. One object serves the program (gNewRates); every
// operation that applies the ceilings loads it first and reads it after, so
// the last load is what every reader sees.
#include "platform/db/Database.h"

#include <QString>
#include <array>

namespace cd::computation {

class clsNewRates {
public:
    double RoomandBoardRates() const { return roomAndBoard_; }
    double OtherRates() const { return others_; }
    double DrugRates() const { return drugs_; }
    // The fee band rows of the member type the last load used, all dates
    // together; 0 when it has none.
    qint16 ORRatesCount() const { return orCount_; }
    // The fee of band 1 to 4; 0 and 5 read 0; any other index throws
    // std::out_of_range.
    double ORRates(int index) const;

    // Loads the ceilings of the case type code ("O", "I", "C", "D"), member
    // type ("1", ...) and applied date ("MM/DD/YYYY", "" for none). A member
    // type without ceilings rows for the case type at any date takes type
    // "1"'s. True when a ceilings row was found; otherwise the three
    // ceilings keep what an earlier load put there.
    bool LoadNewRates(db::Database &db, const QString &caseType, const QString &memberType, const QString &appliedDate);

    // The band bounds, as the fee table keeps them.
    struct Band {
        int from, to;
    };
    static constexpr std::array<Band, 4> kBands{{{0, 30}, {31, 80}, {81, 200}, {201, 500}}};
    // The rate type of the fee rows, whatever the member type or case type.
    static constexpr const char *kFeeType = "1";

private:
    double roomAndBoard_ = 0, drugs_ = 0, others_ = 0;
    qint16 orCount_ = 0;
    std::array<double, 6> orRates_{};
};

// The program's one rates object, created on first use.
clsNewRates &gNewRates();

} // namespace cd::computation
