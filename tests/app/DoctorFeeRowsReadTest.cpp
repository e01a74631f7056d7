// A doctor's fee rows through every window and print that reads them, on a
// claim of the demo hospital, on both engines: one table of the ways a
// claim holds them (a doctor in two roles, a doctor in three rows of one
// role, a code stored with a blank, roles swapped by Update Doctor Type)
// over the entry window's Update Order and Save, the computation window
// opened and saved, Claim Form 2 with its Part V, the statement of account
// and the doctor's report of his patients, the prints read by their
// rendered text. Each shows and prints each fee row as stored, in its role,
// with its own fees, and a Save after the reload writes every fee row back
// as it was.
#include "coding/ui/DoctorType.h"
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "computation/CaseRateComputation.h"
#include "demo/Catalogue.h"
#include "entry/EntryRules.h"
#include "entry/ui/EntryACR.h"
#include "platform/components/DoctorRoles.h"
#include "platform/fmt/Format.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "printing/Form2Printer.h"
#include "tests/printing/MainWindowPages.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ExportReading.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ReportBands.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace cd;
using namespace cd::test;
using doctors::Role;

namespace {

// A fee row: the doctor (the n-th of the demo's doctors the case takes,
// with the blanks its code was stored with), its number and role, its fees.
struct Fee {
    int doctor;
    const char *blanks;
    const char *count, *role;
    double actual, share;
};
// An order typed in Update Order on the row showing the share.
struct Typed {
    double share;
    const char *order;
};
struct Case {
    const char *what;
    std::vector<Fee> stored; // in the computation grid's order
    std::vector<Typed> typed;
    std::vector<Fee> after; // the same rows once the orders are written
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"a doctor in two roles",
         {{0, "", "1", "P", 3000, 1200}, {0, "", "2", "S", 8000, 5600}},
         {{1200, "1"}},
         {{0, "", "1", "P", 3000, 1200}, {0, "", "2", "S", 8000, 5600}}},
        {"a doctor in three anesthesiologist's rows",
         {{0, "", "1", "A", 3000, 1920}, {1, "", "2", "A2", 1500, 900}, {0, "", "3", "A3", 700, 500},
          {0, "", "4", "A4", 2400, 600}},
         {{500, "9"}},
         {{0, "", "1", "A", 3000, 1920}, {1, "", "2", "A2", 1500, 900}, {0, "", "3", "A3", 700, 500},
          {0, "", "4", "A4", 2400, 600}}},
        {"a code stored with a blank",
         {{0, "", "1", "P", 3000, 1200}, {1, " ", "2", "S", 8000, 5600}},
         {{1200, "1"}},
         {{0, "", "1", "P", 3000, 1200}, {1, " ", "2", "S", 8000, 5600}}},
        {"roles swapped by Update Doctor Type",
         {{0, "", "1", "P", 3000, 1200}, {1, "", "2", "S", 8000, 5600}},
         {{1200, "2"}, {5600, "1"}},
         {{0, "", "1", "S", 3000, 1200}, {1, "", "2", "P", 8000, 5600}}},
    };
    return all;
}

QString money(double amount)
{
    return fmt::formatNumber(amount, QStringLiteral("###,###,##0.00"));
}

// The sheets of a Claim Form 2 print, laid out.
class Sheets : public printing::Form2Screens {
public:
    void showForm(report::Report &report) override { shown.push_back(report.render()); }
    void showPrintDialog(const printing::PrintDialogInputs &) override { ADD_FAILURE() << "no dialog expected"; }
    bool showTrackingNumber() override { return false; }
    void printAcrFormat(const QString &) override {}

    std::vector<report::Document> shown;
};

class DoctorFeeRowsRead : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        report::TemplateLocator::setRoot({});
        globals().settings.isAllowPrintPartV = true;
        // Two doctors of the build file, by the names the reports print.
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT d.DoctorID, n.DoctorName, d.LastName FROM Build_File.tbcoDoctor d "
            "JOIN Build_File.vwDoctorName n ON n.DoctorID = d.DoctorID WHERE COALESCE(d.LastName, '') <> '' "
            "ORDER BY d.DoctorID"));
        for (int r = 0; r < rs.recordCount() && doctors_.size() < 2; ++r)
            doctors_.push_back({rs.valueAt(r, 0).toString(), rs.valueAt(r, 1).toString()});
        ASSERT_EQ(doctors_.size(), 2u);
    }

    // A computed admission of the All Case Rates forms, discharged, its
    // account open, its Claim Form 1 saved: the n-th of them.
    QString claim(int n)
    {
        const QStringList found = keys(
            QStringLiteral("SELECT s.IDNum FROM Patient_Data.tbPatient s JOIN Medicare.tbMedActual a ON a.IDNum = s.IDNum "
                           "JOIN Medicare.tbMedPatient p ON p.IDNum = s.IDNum WHERE s.AdmDate >= ? "
                           "AND s.DcrDate IS NOT NULL AND s.Invoicenumber IS NULL AND a.isPTB = 'Y' "
                           "AND EXISTS (SELECT 1 FROM Medicare.tbMedForm1 f WHERE f.IDNum = s.IDNum) ORDER BY s.IDNum"),
            {QDateTime(demo::caseRatesStart(), QTime(0, 0))});
        EXPECT_GT(found.size(), n);
        const QString key = found.value(n);
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = ?"), {key});
        return key;
    }

    QString code(const Fee &f) const { return doctors_[size_t(f.doctor)].first + QLatin1String(f.blanks); }
    QString codeOf(const Fee &f) const { return doctors_[size_t(f.doctor)].first; }
    QString nameOf(const Fee &f) const { return doctors_[size_t(f.doctor)].second; }

    // The claim's doctors as the case stores them: the computation's rows,
    // the fee rows and the claim form's slots, each in its role's place.
    void give(const QString &key, const Case &c)
    {
        for (const char *table : {"Medicare.tbMedActualDoctor", "Medicare.tbMedDoctors", "Medicare.tbMedClaimDoctor"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)), {key});
        int order = 0;
        for (const Fee &f : c.stored) {
            const auto tag = *doctors::readRoleTag(QLatin1String(f.role));
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum, ActualPF) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {key, codeOf(f), QLatin1String(f.role), ++order, f.actual});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                        "MedicarePF) VALUES (?, ?, ?, ?, ?, ?)"),
                         {key, code(f), QLatin1String(f.count), QLatin1String(f.role), f.actual, f.share});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, DoctorName, "
                                        "ServicePerformed, DatePerformed, ActualPF, MedicarePF, PatientPF) "
                                        "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?)"),
                         {key, doctors::claimFormSlot(tag.role, tag.number), doctors::roleLetter(tag.role), codeOf(f),
                          nameOf(f), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), f.actual, f.share, f.actual - f.share});
        }
    }

    // The fee rows as stored, every column a window may write.
    QStringList feeRows(const QString &key)
    {
        return rowTexts(db(),
                        QStringLiteral("SELECT DocCode, doccount, DocType, actualPF, MedicarePF, DocOrder, Payment, OrNumber "
                                       "FROM Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY doccount"),
                        {key});
    }
    // The claim form's filled slots: slot, code, fee, share.
    QStringList slotRows(const QString &key)
    {
        return rowTexts(db(),
                        QStringLiteral("SELECT GridRow, TRIM(DocCode), ActualPF, MedicarePF FROM Medicare.tbMedClaimDoctor "
                                       "WHERE IDNum = ? AND COALESCE(DocCode, '') <> '' ORDER BY GridRow"),
                        {key});
    }
    QStringList expectedSlots(const Case &c) const
    {
        std::vector<std::pair<int, QString>> filled;
        for (const Fee &f : c.after) {
            const auto tag = *doctors::readRoleTag(QLatin1String(f.role));
            const int slot = doctors::claimFormSlot(tag.role, tag.number);
            filled.push_back({slot, QStringLiteral("%1|%2|%3|%4")
                                       .arg(slot)
                                       .arg(codeOf(f), fmt::numberText(f.actual), fmt::numberText(f.share))});
        }
        std::sort(filled.begin(), filled.end());
        QStringList out;
        for (const auto &s : filled)
            out << s.second;
        return out;
    }

    // Update Order in the All Case Rates entry window: the case's orders
    // typed and updated, the grid reloaded; each fee row in the slot of its
    // role, with its own fees; then Save, which writes the slots and no fee
    // row.
    void updateOrderAndSave(const QString &key, const Case &c)
    {
        auto &w = ui::instance<frmEntryACR>();
        w.setIdNum(key);
        w.load();
        ui.expectDialog<frmDoctorType>([&c](frmDoctorType &d) {
            for (const Typed &t : c.typed) {
                int shown = 0;
                for (int r = 1; r < d.grdOrder->rows(); ++r)
                    if (fmt::leadingNumber(d.grdOrder->textMatrix(r, 4)) == t.share)
                        shown = r;
                ASSERT_GT(shown, 0) << "no row shows " << t.share;
                d.grdOrder->setRow(shown);
                d.grdOrder->setCol(5);
                d.grdOrder_EnterCell();
                d.txtEntry->clear();
                QTest::keyClicks(d.txtEntry, QLatin1String(t.order));
                QTest::keyClick(d.txtEntry, Qt::Key_Return);
            }
            d.cmdUpdate->click();
        });
        child<QPushButton>(&w, QStringLiteral("cmdOrder"))->click();
        ui.verify();
        const entry::EntryRules &rules = entry::entryRules(entry::EntryWindow::AllCaseRates);
        for (const Fee &f : c.after) {
            const auto tag = *doctors::readRoleTag(QLatin1String(f.role));
            const std::vector<int> &rows = tag.role == Role::Surgeon            ? rules.surgeonRows
                                           : tag.role == Role::Anesthesiologist ? rules.anesthesiologistRows
                                           : tag.role == Role::Cardiologist     ? rules.cardiologistRows
                                                                                : rules.physicianRows;
            const int row = rows[size_t(tag.number - 1)];
            SCOPED_TRACE(QStringLiteral("the slot of %1").arg(QLatin1String(f.role)).toStdString());
            EXPECT_EQ(w.geDoctors->textMatrix(row, 1), codeOf(f));
            EXPECT_EQ(w.geDoctors->textMatrix(row, 3), fmt::formatNumber(f.actual, QStringLiteral("########0.00")));
            EXPECT_EQ(w.geDoctors->textMatrix(row, 4), fmt::formatNumber(f.share, QStringLiteral("########0.00")));
        }
        const QStringList before = feeRows(key);
        w.cmdSave->click();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmEntryACR>()) << "not saved";
        navigator.take();
        EXPECT_EQ(feeRows(key), before) << "the Save writes no fee row";
        EXPECT_EQ(slotRows(key), expectedSlots(c));
    }

    // The computation window opened and saved as it opened.
    void computeAndSave(const QString &key, const Case &c)
    {
        auto w = std::make_unique<computation::CaseRateComputation>(globals().db(),
                                                                    computation::ComputationWindow::InPatientACR);
        w->IdNum = key;
        w->Form_Load();
        QStringList shown, expected;
        for (int r = 1; r < w->geDoctor.rows(); ++r)
            shown << QStringList{w->geDoctor.text(r, 0), fmt::numberText(fmt::leadingNumber(w->geDoctor.text(r, 2))),
                                 fmt::numberText(fmt::leadingNumber(w->geDoctor.text(r, 3))), w->geDoctor.text(r, 4)}
                         .join(u'|');
        for (const Fee &f : c.after)
            expected << QStringList{codeOf(f), fmt::numberText(f.actual), fmt::numberText(f.share), QLatin1String(f.role)}
                            .join(u'|');
        EXPECT_EQ(shown, expected);
        const QStringList before = feeRows(key);
        w->cmdSave_Click();
        ui.verify();
        EXPECT_TRUE(w->SavedEntry());
        navigator.take();
        EXPECT_EQ(feeRows(key), before) << "a Save of what the window showed writes every fee row as stored";
    }

    // Claim Form 2 as the print dialog prints it, part by part: each part's
    // Part V totals the insurer's shares of the doctors its sheet prints, each
    // in his role.
    void claimForm2(const QString &key, const Case &c)
    {
        std::map<int, double> byPart;
        for (const Fee &f : c.after)
            byPart[doctors::readRoleTag(QLatin1String(f.role))->number] += f.share;
        for (const auto &[part, total] : byPart) {
            SCOPED_TRACE(QStringLiteral("part %1").arg(part).toStdString());
            Sheets sheets;
            PagesShown pages(globals().db());
            printing::PrintForm2Part(sheets, key, part, false, false);
            ASSERT_EQ(sheets.shown.size(), 1u);
            const QString sheet = itemTexts(sheets.shown.front()).join(u'|');
            for (const Fee &f : c.after)
                if (doctors::readRoleTag(QLatin1String(f.role))->number == part) {
                    EXPECT_TRUE(sheet.contains(nameOf(f).section(u',', 0, 0))) << sheet.toStdString();
                    EXPECT_TRUE(sheet.contains(money(f.share))) << sheet.toStdString();
                }
            const std::vector<report::Document> partsV = pages.take();
            ASSERT_EQ(partsV.size(), 1u) << "Part V";
            const QString pdf = pdfDir_.filePath(QStringLiteral("part5.pdf"));
            report::exportDocument(partsV.front(), report::ExportFormat::Pdf, pdf);
            const QString partV = pdfText(pdf).simplified();
            EXPECT_TRUE(partV.contains(QStringLiteral("the professional fees of the doctors total %1.").arg(money(total))))
                << partV.toStdString();
        }
    }

    // The statement of account: a professional fee's line for each fee row,
    // the doctor named, with the row's fee and share.
    void statement(const QString &key, const Case &c)
    {
        const report::Document doc = laidOutReport(
            db(), nav::Viewer::frmView,
            nav::ViewerInputs().set(QStringLiteral("WhatReport"), 58).set(QStringLiteral("ReportType"), 1).set(QStringLiteral("IdNum"), key));
        QStringList lines;
        for (const QString &line : bandTexts(doc, report::BandKind::Detail))
            if (line.startsWith(QStringLiteral("Professional Fee - ")))
                lines << line;
        QStringList expected;
        for (const Fee &f : c.after)
            expected << QStringLiteral("Professional Fee - %1 | %2 | 0.00 | %3 |").arg(nameOf(f), money(f.actual), money(f.share));
        lines.sort();
        expected.sort();
        ASSERT_EQ(lines.size(), expected.size()) << lines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(expected[i])) << lines[i].toStdString() << " / " << expected[i].toStdString();
    }

    // The doctor's patients with their fees: each of his rows on the claim,
    // in its role, with its own fees.
    void doctorsReport(const QString &key, const Case &c)
    {
        const QDateTime discharged =
            db().scalar(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key}).toDateTime();
        for (int d = 0; d < int(doctors_.size()); ++d) {
            QStringList expected;
            for (const Fee &f : c.after)
                if (f.doctor == d)
                    expected << QStringLiteral("%1 | %2 | %3").arg(QLatin1String(f.role), money(f.actual), money(f.share));
            if (expected.isEmpty())
                continue;
            SCOPED_TRACE(doctors_[size_t(d)].second.toStdString());
            auto r = report::Report::open(QStringLiteral("\\Reports\\DoctorsPatientWithPhilhealthPerDoctor.rpt"));
            const QString day = discharged.date().toString(QStringLiteral("MM/dd/yyyy"));
            r->setParameter(QStringLiteral("@STARTDATE"), day);
            r->setParameter(QStringLiteral("@ENDDATE"), day);
            r->setParameter(QStringLiteral("@DOCTORID"), doctors_[size_t(d)].first);
            r->logOn(db(), QStringLiteral("Medicare"));
            QStringList printed;
            for (const QString &line : bandTexts(r->render(), report::BandKind::Detail))
                if (line.startsWith(key + QStringLiteral(" | ")))
                    printed << line.section(QStringLiteral(" | "), -3);
            EXPECT_EQ(printed, expected);
        }
    }

    void run(int n)
    {
        const Case &c = cases()[size_t(n)];
        SCOPED_TRACE(c.what);
        const QString key = claim(n);
        ASSERT_FALSE(key.isEmpty());
        give(key, c);
        {
            SCOPED_TRACE("Update Order in the entry window, then Save");
            updateOrderAndSave(key, c);
        }
        {
            SCOPED_TRACE("the computation window, then Save");
            computeAndSave(key, c);
        }
        {
            SCOPED_TRACE("Claim Form 2 and its Part V");
            claimForm2(key, c);
        }
        {
            SCOPED_TRACE("the statement of account");
            statement(key, c);
        }
        {
            SCOPED_TRACE("the doctor's patients with PhilHealth");
            doctorsReport(key, c);
        }
    }

    std::vector<std::pair<QString, QString>> doctors_; // code, name as the reports print it
    QTemporaryDir pdfDir_;
    ScriptedUi ui;
    RecordingNavigator navigator;
};

TEST_P(DoctorFeeRowsRead, ADoctorInTwoRoles)
{
    run(0);
}

TEST_P(DoctorFeeRowsRead, ADoctorInThreeRowsOfARole)
{
    run(1);
}

TEST_P(DoctorFeeRowsRead, ACodeStoredWithABlank)
{
    run(2);
}

TEST_P(DoctorFeeRowsRead, RolesSwappedByUpdateDoctorType)
{
    run(3);
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorFeeRowsRead);

} // namespace
