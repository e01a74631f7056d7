// The process performance of a year on a small fixture: the claims of each
// month of discharge, transmitted within the insurer's 60 days or after
// them, paid (counted once however many payments), denied and returned, and
// the days the report averages; a month without claims; a year refused.
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

QDateTime at(int y, int m, int d, int h = 8) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

class ProcessPerformance : public test::EngineTest {
protected:
    void claim(const char *idNum, const QDateTime &discharged, const QVariant &transmitted = {}, bool denied = false,
               bool returned = false)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, dcrdate, TransDate, isDenied, isTagRTH) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(idNum), discharged, transmitted, denied ? 1 : 0, returned ? QVariant(1) : QVariant()});
    }
    void paid(const char *idNum, int order, const QDateTime &day)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount) "
                                    "VALUES (?, 'OR1', ?, ?, 100)"),
                     {QString::fromLatin1(idNum), order, day});
    }
    // "month: discharged transmitted on-time transmit-days paid paid-after-transmittal payment-days denied returned"
    QStringList months(const QString &year)
    {
        const db::Recordset rs = db().call(QStringLiteral("MedicRep_ProcessPerformance"), {year});
        QStringList out;
        for (const db::Row &row : rs.rows()) {
            QStringList values;
            for (int i = 2; i < int(row.size()); ++i)
                values << row[size_t(i)].toString();
            out << row[1].toString() + QStringLiteral(": ") + values.join(u' ');
        }
        return out;
    }
};

TEST_P(ProcessPerformance, EachMonthCountsItsDischargesAndTheirDays)
{
    // January: one transmitted on its 60th day and paid twice, one on its
    // 61st day, denied; one never transmitted but paid, returned.
    claim("1001", at(2024, 1, 10, 22), at(2024, 3, 10), false);
    paid("1001", 1, at(2024, 4, 9));
    paid("1001", 2, at(2024, 3, 20));
    claim("1002", at(2024, 1, 31), at(2024, 4, 1), true);
    claim("1003", at(2024, 1, 5), {}, false, true);
    paid("1003", 1, at(2024, 2, 1));
    // March's last day whole; the next year's first claim is not this year's.
    claim("1004", at(2024, 3, 31, 23), at(2024, 4, 2));
    claim("1005", at(2025, 1, 1, 0));
    claim("1006", at(2023, 12, 31, 23));

    const QStringList rows = months(QStringLiteral(" 2024 "));
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0], QStringLiteral("January: 3 2 1 121 2 1 10 1 1"));
    EXPECT_EQ(rows[1], QStringLiteral("February: 0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(rows[2], QStringLiteral("March: 1 1 1 2 0 0 0 0 0"));
    EXPECT_EQ(rows[11], QStringLiteral("December: 0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(months(QStringLiteral("2025"))[0], QStringLiteral("January: 1 0 0 0 0 0 0 0 0"));
}

TEST_P(ProcessPerformance, AYearThatIsNoYearIsRefused)
{
    for (const char *year : {"", "20x4", "24.5", "1899"})
        EXPECT_THROW(db().call(QStringLiteral("MedicRep_ProcessPerformance"), {QString::fromLatin1(year)}), db::DbError) << year;
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ProcessPerformance);
