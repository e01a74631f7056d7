// The prints that read a claim's transmittal number or its diagnoses read
// them as the windows do, opened from the report viewer as the menus open
// them and compared by their rendered text, on both engines: a batch is one
// number however its claims store it (a blank after it, before it), a blank
// alone is no number, and a claim's diagnoses print in the claim record's
// one order (those stored without a number after the numbered ones, in the
// order they were stored).
#include "common/Globals.h"
#include "platform/components/ClaimRecord.h"
#include "platform/report/Report.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace cd;
using report::BandKind;

namespace {

class CarriedKeysReports : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        printAsClerk();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')"));
    }

    // A claim of November, transmitted on the 10th with the number as stored
    // (NULL for none), the hospital claiming 1,000.00 on it.
    void claim(const char *idNum, const char *lastName, const QVariant &number)
    {
        const QDateTime day(QDate(2026, 11, 6), QTime(10, 0)), sent(QDate(2026, 11, 10), QTime(9, 0));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, MemberType, "
                                    "AdmDate, dcrdate, TransDate, TransmittalNum) VALUES (?, ?, 'ANA', 'M', '1', ?, ?, ?, ?)"),
                     {QString::fromLatin1(idNum), QString::fromLatin1(lastName), day, day, sent, number});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, isForm2Charges) VALUES (?, 1000, 1)"),
                     {QString::fromLatin1(idNum)});
    }

    report::Document rendered(const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        return renderedReport(db(), nav::Viewer::frmView, inputs).value_or(report::Document());
    }

    // What a print of the month shows of its transmittals: report 50 of
    // each type (its group headers and footers, and the list's total) and
    // report 52's counts of the month.
    QStringList monthPrints()
    {
        QStringList out;
        for (int type : {1, 2, 3}) {
            const report::Document doc = rendered({{"WhatReport", 50}, {"ReportType", type},
                                                   {"StartDate", QStringLiteral("11/01/2026")},
                                                   {"EndDate", QStringLiteral("11/30/2026")}});
            for (BandKind kind : {BandKind::GroupHeader, BandKind::GroupFooter, BandKind::ReportFooter})
                for (const QString &band : test::bandTexts(doc, kind))
                    out << QStringLiteral("50/%1: %2").arg(type).arg(band);
        }
        const report::Document statistic = rendered({{"WhatReport", 52}, {"StartDate", QStringLiteral("11/01/2026")},
                                                      {"EndDate", QStringLiteral("11/30/2026")}});
        for (const QString &band : test::bandTexts(statistic, BandKind::Detail))
            out << QStringLiteral("52: ") + band;
        return out;
    }
};

// Batch 100 of two claims and a claim of no number, the number of the
// second claim of the batch (and the blank of the third) stored as older
// records and imports keep them: every print shows what it shows of the
// numbers as the program writes them.
TEST_P(CarriedKeysReports, ABatchIsOneNumberAndABlankIsNoneInEveryMonthlyPrint)
{
    const struct {
        const char *stored;
        QVariant first, second, none;
    } cases[] = {
        {"as written", QStringLiteral("100"), QStringLiteral("100"), QVariant()},
        {"a blank after one", QStringLiteral("100"), QStringLiteral("100 "), QStringLiteral("")},
        {"a blank before one", QStringLiteral(" 100"), QStringLiteral("100"), QStringLiteral(" ")},
        {"blanks around both, a blank for none", QStringLiteral("100 "), QStringLiteral(" 100 "), QStringLiteral(" ")},
    };
    QStringList written;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedClaim"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        claim("126001", "ABAD", c.first);
        claim("126002", "BAUTISTA", c.second);
        claim("126003", "CRUZ", c.none);
        const QStringList prints = monthPrints();
        if (written.isEmpty()) {
            written = prints;
            // The batch once, with its two claims, after the claim of none.
            EXPECT_TRUE(prints.contains(QStringLiteral("50/2: Transmittal 100"))) << prints.join(u'\n').toStdString();
            EXPECT_TRUE(prints.contains(QStringLiteral("50/2: Claims: 2 | 2,000.00"))) << prints.join(u'\n').toStdString();
            EXPECT_TRUE(prints.contains(QStringLiteral("50/2: Claims: 1 | 1,000.00"))) << prints.join(u'\n').toStdString();
            EXPECT_EQ(prints.filter(QStringLiteral("50/3: Transmittal 100")).size(), 1) << prints.join(u'\n').toStdString();
            EXPECT_EQ(prints.filter(QStringLiteral("50/3: Total of Transmittal 100")).size(), 1)
                << prints.join(u'\n').toStdString();
            // Discharged 3, transmitted 2 (the batch), paid none.
            EXPECT_TRUE(prints.contains(QStringLiteral("52: SSS | 3 | 2 | 0"))) << prints.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(prints, written);
        }
    }
}

// Report 45 lists a claim's diagnoses as the claim record reads them for
// the windows: the numbered first, by number, then those stored without a
// number in the order they were stored.
TEST_P(CarriedKeysReports, TheFinalDiagnosisPrintListsTheDiagnosesInTheWindowsOrder)
{
    claim("126001", "ABAD", QVariant());
    const std::pair<QVariant, const char *> stored[] = {
        {QVariant(), "OPX1"}, {2, "OPX4"}, {QVariant(), "OPX2"}, {1, "OPX3"}, {QVariant(), "OPX5"},
        {3, "OPX6"},          {QVariant(), "OPX7"}, {5, "OPX8"}, {QVariant(), "OPX9"}, {4, "OPX10"},
    };
    for (const auto &[number, code] : stored)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode, Diagnosis) "
                                    "VALUES ('126001', ?, ?, 'DX')"),
                     {number, QString::fromLatin1(code)});
    // Beside it another claim's, which the print leaves out.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode) VALUES ('126002', 1, 'OTHER')"));

    QStringList shown;
    for (const ClaimRecord::DiagnosisRow &d : ClaimRecord::DiagnosisList::read(db(), QStringLiteral("126001")))
        shown << (d.DiagID ? QString::number(*d.DiagID) + QStringLiteral(" | ") : QString()) + d.RVSCode;
    ASSERT_EQ(shown, (QStringList{"1 | OPX3", "2 | OPX4", "3 | OPX6", "4 | OPX10", "5 | OPX8", "OPX1", "OPX2", "OPX5",
                                  "OPX7", "OPX9"}));
    const report::Document doc = rendered({{"WhatReport", 45}, {"IdNum", QStringLiteral("126001")}});
    EXPECT_EQ(test::bandTexts(doc, BandKind::Detail), shown);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(CarriedKeysReports);
