// The monthly transmittal reports list their claims in one order on both
// engines: by transmittal number, the claims transmitted without one (no
// number, or an empty one) first and together, then by claim. The list of
// the period (report 50, type 3) and the details of the month (type 1)
// alike.
#include "common/Globals.h"
#include "tests/printing/LaidOutReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class TransmittalListOrder : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        printAsClerk();
        // Claims transmitted in March 2024, stored in no particular order.
        const struct {
            const char *idNum;
            const char *transmittal; // nullptr: none stored
        } claims[] = {{"1003", "T-0001"}, {"1001", nullptr}, {"1002", "T-0002"}, {"1004", ""}, {"1000", "T-0001"}};
        int day = 4;
        for (const auto &c : claims)
            db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MemberNumber, TransmittalNum, "
                         "TransDate) VALUES (?, 'CRUZ', ?, '01-2345', ?, ?)",
                         {QString::fromLatin1(c.idNum), QStringLiteral("PATIENT %1").arg(QLatin1String(c.idNum)),
                          c.transmittal ? QVariant(QString::fromLatin1(c.transmittal)) : QVariant(),
                          QDateTime(QDate(2024, 3, day++), QTime(9, 0))});
    }

    // The claims of the report as printed, in their order, and the headings
    // of its transmittals.
    void printed(int type, QStringList &claims, QStringList &transmittals)
    {
        nav::ViewerInputs inputs;
        inputs.set(QStringLiteral("WhatReport"), 50)
            .set(QStringLiteral("ReportType"), type)
            .set(QStringLiteral("StartDate"), QStringLiteral("03/01/2024"))
            .set(QStringLiteral("EndDate"), QStringLiteral("03/31/2024"));
        for (const QString &item : test::itemTexts(test::laidOutReport(db(), nav::Viewer::frmView, inputs))) {
            const QString text = item.trimmed();
            if (text.size() == 4 && text.startsWith(u'1'))
                claims << text;
            else if (text.startsWith(QLatin1String("Transmittal")))
                transmittals << text;
        }
    }
};

TEST_P(TransmittalListOrder, ClaimsWithoutANumberComeFirstTogetherThenByNumberAndClaim)
{
    for (const int type : {3, 1}) {
        SCOPED_TRACE(type == 3 ? "the list of the period" : "the details of the month");
        QStringList claims, transmittals;
        printed(type, claims, transmittals);
        EXPECT_EQ(claims, (QStringList{"1001", "1004", "1000", "1003", "1002"}));
        EXPECT_EQ(transmittals, (QStringList{"Transmittal", "Transmittal T-0001", "Transmittal T-0002"}))
            << "one heading for the claims without a number";
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(TransmittalListOrder);
