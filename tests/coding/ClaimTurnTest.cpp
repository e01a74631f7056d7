// The writes of a claim's doctors while another workstation holds the
// claim: a doctor's payment, the doctors' order and their service dates
// (saved and one deleted) each wait in the claim's turn (the wait is told,
// then the refusal) and write nothing. On both engines.
#include "coding/DoctorOrder.h"
#include "coding/DoctorPayments.h"
#include "coding/DoctorServices.h"
#include "common/Globals.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class DoctorsClaimTurn : public ProgramTest {};

} // namespace

TEST_P(DoctorsClaimTurn, TheDoctorsWritesWaitInTheClaimsTurn)
{
    // The claim starts with one doctor and one service date, so the writes below have rows to
    // change and a date to delete.
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00", "2024-03-05 10:00");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, MedicarePF) VALUES "
                                "('1001', 'D1', '1', 500)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum) VALUES "
                                "('1001', 'D1', 1)"));
    const auto rows = [this] {
        // Both tables are read with all their columns, so a change to a column not thought of here
        // would also show.
        return rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedDoctors")) +
               rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedicOutDischarges"));
    };
    db::Database &d = db();
    const struct {
        const char *what;
        // A std::function lets lambdas of different types share one table, and defers the write
        // until the claim is held.
        std::function<void()> write;
    } cases[] = {
        {"a doctor's payment",
         [&] {
             // The marks are noted inside the callable, right before the save that takes them. The
             // figures agree among themselves: 10 per cent of 400 is 40, which leaves 360.
             coding::DoctorRowMarks read = coding::DoctorRowMarks::note(d, QStringLiteral("1001"));
             coding::DoctorPayment paid{QStringLiteral("D1"), 400, 40, 360, 0, 400, 10, QStringLiteral("1"), QString()};
             coding::saveDoctorPayments(d, read, QStringLiteral("OR9"), QStringLiteral("03/09/2024"), {{1, paid, QStringLiteral("D1")}},
                                        QStringLiteral("E1"));
         }},
        {"the doctors' order",
         [&] {
             RecordMark read = coding::doctorOrderMark(d, QStringLiteral("1001"));
             coding::updateDoctorTypes(
                 d, QStringLiteral("1001"),
                 {{{QStringLiteral("D1"), QStringLiteral("1"), QString()}, QStringLiteral("2")}}, read);
         }},
        {"the service dates",
         [&] {
             RecordMark read = coding::serviceDatesMark(d, QStringLiteral("1001"));
             coding::saveServiceDates(d, QStringLiteral("1001"),
                                      {{QStringLiteral("D1"), QString(), {QStringLiteral("03/02/2024")}}}, 1, read);
         }},
        {"a service date deleted",
         [&] {
             RecordMark read = coding::serviceDatesMark(d, QStringLiteral("1001"));
             // Position 1 is that of the service date stored above, so the delete is aimed at a
             // row that exists.
             coding::deleteServiceDate(d, QStringLiteral("1001"), QStringLiteral("D1"), QString(), {1, QString()},
                                       read);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each write, so a failure in one case is not reported again by the next.
        const QStringList before = rows();
        // The exact list fixes the order as well: the wait is told first, then its end, then the
        // refusal.
        EXPECT_EQ(toldWhileHeld(fresh(), d, QStringLiteral("1001"), c.write), (QStringList{"waits", "over", "refused"}));
        EXPECT_EQ(rows(), before) << "nothing written";
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorsClaimTurn);
