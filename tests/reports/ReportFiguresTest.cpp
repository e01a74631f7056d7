// The figures of the reports a supervisor reads at the month's end, on a
// small hospital of a few claims: each report opened by its viewer's number
// with the inputs its dialog gives, laid out and read back band by band.
// On both engines.
#include "common/Globals.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace cd;
using report::BandKind;

namespace {

class ReportFigures : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        report::TemplateLocator::setRoot({});
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("E0001");
        const std::pair<int, const char *> types[] = {{1, "SSS"}, {4, "Indigent"}};
        for (const auto &[code, name] : types)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
    }

    void claim(const QString &idNum, const QString &lastName, const QString &memberType, double deduction)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, MemberType) "
                                    "VALUES (?, ?, 'JUAN', 'M', ?)"),
                     {idNum, lastName, memberType});
        // The deduction in two of the claim form's charge rows.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, MedDrug, isForm2Charges) "
                                    "VALUES (?, ?, ?, 1)"),
                     {idNum, deduction - 1000, 1000});
    }

    void payment(const QString &idNum, const QString &receipt, int order, double amount, double tax)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {idNum, receipt, order, QDateTime(QDate(2026, 11, 20), QTime(0, 0)), amount, tax});
    }

    report::Document rendered(nav::Viewer viewer, const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        const printing::ViewerRules &rules = printing::viewerRules(viewer);
        printing::ViewerInputState &in = rules.inputs();
        in.clear();
        for (const auto &[name, value] : inputs)
            in.set(QString::fromLatin1(name), value);
        printing::ViewerLoad load(in, db());
        printing::loadReport(rules.catalogue(), load);
        return load.report->render();
    }
};

// A claim paid under one receipt in two instalments is one line with all
// that the receipt paid on it, and the totals count its deduction once.
TEST_P(ReportFigures, PaymentSummaryByReceiptHasOneLinePerClaim)
{
    claim(QStringLiteral("119328"), QStringLiteral("DELA CRUZ"), QStringLiteral("4"), 15600);
    payment(QStringLiteral("119328"), QStringLiteral("OR0151025"), 1, 7644, 156);
    payment(QStringLiteral("119328"), QStringLiteral("OR0151025"), 2, 7644, 156);
    // Paid under another receipt as well: no part of this one.
    payment(QStringLiteral("119328"), QStringLiteral("OR0151099"), 3, 500, 0);
    claim(QStringLiteral("119400"), QStringLiteral("REYES"), QStringLiteral("4"), 5000);
    payment(QStringLiteral("119400"), QStringLiteral("OR0151025"), 1, 3000, 60);
    claim(QStringLiteral("119500"), QStringLiteral("SANTOS"), QStringLiteral("1"), 2000);
    payment(QStringLiteral("119500"), QStringLiteral("OR0151025"), 1, 1960, 40);

    const report::Document doc = rendered(nav::Viewer::frmView2, {{"WhatReport", 15}, {"ORNumber", QStringLiteral("OR0151025")}});
    EXPECT_EQ(test::bandTexts(doc, BandKind::Detail),
              (QStringList{"119328 | DELA CRUZ, JUAN M | 15,600.00 | 15,600.00 | 312.00 | 0.00",
                           "119400 | REYES, JUAN M | 5,000.00 | 3,060.00 | 60.00 | 1,940.00",
                           "119500 | SANTOS, JUAN M | 2,000.00 | 2,000.00 | 40.00 | 0.00"}));
    EXPECT_EQ(test::bandTexts(doc, BandKind::GroupFooter),
              (QStringList{"Total of Indigent | 20,600.00 | 18,660.00 | 372.00 | 1,940.00",
                           "Total of SSS | 2,000.00 | 2,000.00 | 40.00 | 0.00"}));
    EXPECT_EQ(test::bandTexts(doc, BandKind::ReportFooter),
              QStringList{"Number of claims: 3 | 22,600.00 | 20,660.00 | 412.00 | 1,940.00"});
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ReportFigures);
