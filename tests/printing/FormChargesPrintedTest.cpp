// The hospital charges that Parts 3 and 4 print, on claims of the demo
// hospital in each schedule and on an out-patient visit whose computation
// another clerk saved: every item of the main window's Form III and IV
// menu, and every Parts 3 and 4 page a report viewer opens for a claim (as
// the entry, computation, batch and follow-up windows open them), prints
// each category of the claim's charges as the claim's bill holds it,
// whatever work rows were left before: none, another user's, or stale rows
// of the very user the page reads them by; and writes nothing but those
// work rows. On both engines.
#include "common/Globals.h"
#include "common/Sites.h"
#include "demo/Catalogue.h"
#include "mainwindow/ui/MainWindow.h"
#include "printing/ViewerInputs.h"
#include "tests/printing/DemoClaimForms.h"
#include "tests/printing/MainWindowPages.h"
#include "tests/support/Clerk.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/StoredRows.h"

#include <QAction>
#include <QLocale>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace cd;

namespace {

const QString Login = QStringLiteral("E0001");
// The clerk whose computation each claim holds.
const QString Computed = QStringLiteral("E0002");

// Room and board, drugs, X-ray and laboratory and others, operating room.
using Charges = std::array<double, 4>;
const char *const kCategories[] = {"Room and Board", "Drugs and Medicines", "X-Ray, Laboratory and Others",
                                   "Operating Room"};

QString chargesText(const Charges &c)
{
    QStringList list;
    for (double amount : c)
        list << QLocale(QLocale::English).toString(amount, 'f', 2);
    return list.join(QStringLiteral(" | "));
}

// What a page prints beside each category's caption: the first amount
// right of it on its line (the actual charges; the insurer's benefit
// follows). A category whose caption is missing reads -1.
Charges printedCharges(const report::Document &doc)
{
    Charges printed{-1, -1, -1, -1};
    for (const report::Page &page : doc.pages)
        for (const report::Item &caption : page.items) {
            if (caption.kind != report::Item::Text)
                continue;
            for (size_t k = 0; k < 4; ++k) {
                if (caption.text != QLatin1String(kCategories[k]))
                    continue;
                const report::Item *first = nullptr;
                for (const report::Item &i : page.items) {
                    bool number = false;
                    QString(i.text).remove(u',').toDouble(&number);
                    if (i.kind == report::Item::Text && number && std::abs(i.rect.top() - caption.rect.top()) < 1 &&
                        i.rect.left() > caption.rect.left() && (!first || i.rect.left() < first->rect.left()))
                        first = &i;
                }
                if (first)
                    printed[k] = QString(first->text).remove(u',').toDouble();
            }
        }
    return printed;
}

bool sameCharges(const Charges &a, const Charges &b)
{
    for (size_t k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) >= 0.005)
            return false;
    return true;
}

// The work rows left before the print.
enum class Left { None, OtherUsers, Stale };

const char *leftName(Left left)
{
    switch (left) {
    case Left::None: return "no work rows";
    case Left::OtherUsers: return "another user's work rows";
    case Left::Stale: return "stale work rows of every user";
    }
    return "";
}

class FormChargesPrintedTest : public test::DemoClaimFormsTest {
protected:
    void SetUp() override
    {
        DemoClaimFormsTest::SetUp();
        printing::frmViewInputs().clear();
        printing::frmView2Inputs().clear();
    }
    void TearDown() override
    {
        ui::unloadAll();
        DemoClaimFormsTest::TearDown();
    }

    // The claims: one admission of each schedule and a computed visit,
    // each computation saved by another clerk than the one logged in.
    std::vector<QString> claims()
    {
        const QString visit = db().scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a "
                                                         "JOIN Medicare.tbMedPatient p ON p.IDNum = a.IDNum "
                                                         "WHERE a.IDNum LIKE '%B' AND EXISTS (SELECT 1 FROM "
                                                         "Billing.tbBillOPDailyOut b WHERE b.IDNum = a.IDNum)"))
                                  .toString();
        EXPECT_FALSE(visit.isEmpty());
        std::vector<QString> keys = {claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart()),
                                     claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart()),
                                     claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1)), visit};
        for (const QString &key : keys) {
            db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET UserID = ? WHERE IDNum = ?"), {Computed, key});
            const Charges bill = billOf(key);
            EXPECT_GT(bill[0] + bill[1] + bill[2] + bill[3], 0) << key.toStdString();
        }
        return keys;
    }

    // The claim's charges by category straight from its bill lines (an
    // admission's and a visit's alike) and the revenue codes' categories.
    Charges billOf(const QString &idNum)
    {
        Charges bill{};
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT r.PHICCategory AS Category, SUM(b.Amount) AS Amount FROM "
                           "(SELECT RevenueID, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ? "
                           "UNION ALL SELECT RevenueID, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?) b "
                           "JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID GROUP BY r.PHICCategory"),
            {idNum, idNum});
        for (const db::Row &row : rs.rows()) {
            const db::Recordset one(rs.columns(), {row});
            const int category = one.text(QStringLiteral("Category")).toInt();
            if (category >= 1 && category <= 4)
                bill[size_t(category - 1)] = one.number(QStringLiteral("Amount"));
        }
        return bill;
    }

    // The claim's work rows as a print finds them: none; 12.34 in every
    // category for a user no page reads; or those too for the clerk logged
    // in and the computation's clerk, as an earlier print of another bill
    // would have left them.
    void leave(Left left, const QString &idNum)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_ChargesByCategory WHERE IDNum = ?"), {idNum});
        QStringList users;
        if (left != Left::None)
            users << QStringLiteral("E0099");
        if (left == Left::Stale)
            users << Login << Computed;
        for (const QString &user : users)
            for (const char *position : {"1", "2", "3", "4"})
                db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, "
                                            "Amount) VALUES (?, ?, ?, 12.34)"),
                             {idNum, user, QString::fromLatin1(position)});
    }

    test::ScriptedUi ui_;
    test::RecordingNavigator navigator_;
};

// Every item of Form III and IV chosen on the claim's row of the Computed
// list: the old format reads the charges by the clerk logged in, the others
// by the computation's clerk; each page they open prints the bill's
// charges.
TEST_P(FormChargesPrintedTest, EveryFormThreeAndFourItemPrintsTheClaimsBill)
{
    test::PagesShown shown(db());
    MainWindow &w = test::mainWindowForForms(db(), Login);
    const std::vector<QString> keys = claims();
    const QSet<QString> workRows = {QStringLiteral("medicare.medic_chargesbycategory")};
    const test::StoredRows before = test::storedRows(db(), workRows);
    for (const QString &idNum : keys) {
        test::chooseComputed(w, idNum);
        const Charges bill = billOf(idNum);
        for (const Left left : {Left::None, Left::OtherUsers, Left::Stale})
            for (const char *item : {"mnuOldFormat", "mnuNewFormat", "mnuACRFormat", "mnuACRFormatPreprinted"}) {
                SCOPED_TRACE(QStringLiteral("claim %1, %2: %3").arg(idNum, QLatin1String(leftName(left)), QLatin1String(item))
                                 .toStdString());
                leave(left, idNum);
                ASSERT_TRUE(w.menuItems().action(QLatin1String(item))->isEnabled());
                w.menuItems().action(QLatin1String(item))->trigger();
                const std::vector<report::Document> pages = shown.take();
                EXPECT_FALSE(pages.empty());
                for (const report::Document &page : pages) {
                    const Charges printed = printedCharges(page);
                    EXPECT_TRUE(sameCharges(printed, bill))
                        << "printed " << chargesText(printed).toStdString() << ", the bill " << chargesText(bill).toStdString();
                }
            }
    }
    // The prints write the users' work rows alone.
    EXPECT_EQ(test::storedChanges(before, test::storedRows(db(), workRows)), QStringList());
    navigator_.take();
}

// Every Parts 3 and 4 page of a claim as the windows that print one open it
// (by the claim and the computation's clerk), in the layouts of the sites
// that choose their own: each builds the charges it reads.
TEST_P(FormChargesPrintedTest, EveryPartsThreeAndFourPagePrintsTheClaimsBill)
{
    Globals &g = globals();
    const QString demoSite = g.gSiteCode;
    const struct {
        const char *site; // nullptr: the demo hospital's own
        nav::Viewer viewer;
        int number;
        int reportType;
    } pages[] = {
        {nullptr, nav::Viewer::frmView, 2, 0},  {site::QJ, nav::Viewer::frmView, 2, 0},
        {site::TXAV, nav::Viewer::frmView, 2, 1}, {site::TXAV, nav::Viewer::frmView, 61, 0},
        {nullptr, nav::Viewer::frmView, 8, 0},  {nullptr, nav::Viewer::frmView, 61, 0},
        {nullptr, nav::Viewer::frmView, 72, 0}, {nullptr, nav::Viewer::frmView, 73, 0},
        {site::KLUV, nav::Viewer::frmView2, 26, 0},
    };
    for (const QString &idNum : claims()) {
        const Charges bill = billOf(idNum);
        for (const auto &page : pages)
            for (const Left left : {Left::None, Left::OtherUsers, Left::Stale}) {
                SCOPED_TRACE(QStringLiteral("claim %1, %2: %3 number %4, report type %5 at %6")
                                 .arg(idNum, QLatin1String(leftName(left)),
                                      QLatin1String(page.viewer == nav::Viewer::frmView ? "frmView" : "frmView2"))
                                 .arg(page.number)
                                 .arg(page.reportType)
                                 .arg(page.site ? QLatin1String(page.site) : QLatin1String("the demo's site"))
                                 .toStdString());
                g.gSiteCode = page.site ? QString::fromLatin1(page.site) : demoSite;
                leave(left, idNum);
                const Charges printed = printedCharges(test::laidOutAsGiven(
                    db(), page.viewer,
                    {{QStringLiteral("WhatReport"), page.number},
                     {QStringLiteral("ReportType"), page.reportType},
                     {QStringLiteral("PatientName"), QStringLiteral("A PATIENT")},
                     {QStringLiteral("UserID"), Computed},
                     {QStringLiteral("IdNum"), idNum}}));
                EXPECT_TRUE(sameCharges(printed, bill))
                    << "printed " << chargesText(printed).toStdString() << ", the bill " << chargesText(bill).toStdString();
            }
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(FormChargesPrintedTest);
