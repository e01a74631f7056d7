// A doctor in two roles on one claim, through every window that writes his
// rows, on both engines: the All Case Rates computations (in-patient and
// out-patient) save his fee in each role on a row of its own, numbered apart
// from every other row of the claim; the doctors' payments window pays the
// row the clerk typed on and leaves the other role's payment as it was;
// Update Doctor Type orders each row apart; the daily discharges window
// gives him one tab and keeps every date typed on it.
#include "coding/ui/DoctorListPatient.h"
#include "coding/ui/DoctorServices.h"
#include "coding/ui/DoctorType.h"
#include "platform/fmt/Format.h"
#include "platform/ui/GridEntry.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RowTexts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

class DoctorInTwoRoles : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, vat, taxwithheld) "
                                    "VALUES ('D1', 'Reyes', 'Ben', 0, 0), ('D3', 'Lim', 'Dan', 0, 0)"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        ComputationTest::TearDown();
    }

    struct Fee {
        const char *code;
        const char *role;
        double share; // the doctor's fee and the insurer's share of it
    };
    // The computation saved with these doctors in its grid.
    void compute(const QString &id, std::initializer_list<Fee> fees)
    {
        auto w = id.endsWith(u'B') ? openVisit(qPrintable(id)) : open(qPrintable(id));
        w->ComputePackage(0, QStringLiteral("11"));
        for (int r = 1; r < w->rules().totalRow; ++r)
            if (w->geCompute.text(r, 3).isEmpty())
                w->geCompute.setText(r, 3, QStringLiteral("0.00"));
        w->setCheck(w->chkLate, false);
        w->geDoctor.setRows(static_cast<int>(fees.size()) + 1);
        int row = 1;
        for (const Fee &f : fees) {
            const QString amount = fmt::formatNumber(f.share, QStringLiteral("###,###,##0.00"));
            w->geDoctor.setText(row, 0, QString::fromLatin1(f.code));
            w->geDoctor.setText(row, 1, QStringLiteral("DOCTOR ") + QString::fromLatin1(f.code));
            w->geDoctor.setText(row, 2, amount);
            w->geDoctor.setText(row, 3, amount);
            w->geDoctor.setText(row, 4, QString::fromLatin1(f.role));
            ++row;
        }
        w->cmdSave_Click();
        EXPECT_TRUE(w->SavedEntry());
    }
    // The doctors' payments window: a payment typed on the row of each
    // share shown, under the receipt, and saved.
    void pay(const QString &id, const char *receipt, std::initializer_list<std::pair<double, const char *>> typed)
    {
        auto &w = ui::instance<frmDoctorListPatient>();
        w.IDNumber = id;
        w.DatePaid = QDate(2024, 3, 15);
        w.ORNumber = QString::fromLatin1(receipt);
        ui::loaded<frmDoctorListPatient>();
        w.cmdAddPayment->click();
        for (const auto &[share, payment] : typed) {
            w.gridDoctors->setRow(rowShowing(w.gridDoctors, coding::colAmount, share));
            w.gridDoctors->setCol(coding::colPayment);
            w.gridDoctors_EnterCell();
            w.txtDocAmount->clear();
            QTest::keyClicks(w.txtDocAmount, QString::fromLatin1(payment));
            QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
        }
        w.cmdSave->click();
        EXPECT_FALSE(w.cmdSave->isEnabled()) << "saved";
        ui::unloadAll();
    }
    // Update Doctor Type: an order typed on the row of each share shown.
    void order(const QString &id, std::initializer_list<std::pair<double, const char *>> typed)
    {
        auto &w = ui::instance<frmDoctorType>();
        w.setIdNum(id);
        ui::loaded<frmDoctorType>();
        for (const auto &[share, order] : typed) {
            w.grdOrder->setRow(rowShowing(w.grdOrder, 4, share));
            w.grdOrder->setCol(5);
            w.grdOrder_EnterCell();
            w.txtEntry->clear();
            QTest::keyClicks(w.txtEntry, QString::fromLatin1(order));
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
        }
        w.cmdUpdate->click();
        EXPECT_FALSE(w.isLoaded()) << "updated";
        ui::unloadAll();
    }
    // The daily discharges window opened from an entry window whose doctors
    // grid lists the doctor in both his roles: a date typed on each tab.
    void serviceDates(const QString &id, const QStringList &callerCodes, const QStringList &tabs)
    {
        ui::GridEntry callers;
        callers.setRows(11);
        callers.setCols(8);
        for (int r = 0; r < callerCodes.size(); ++r)
            callers.setTextMatrix(r + 1, 1, callerCodes[r]);
        auto &w = ui::instance<frmDoctorServices>();
        w.IdNum = id;
        w.GrdDoctors = &callers;
        ui::loaded<frmDoctorServices>();
        EXPECT_EQ(w.doctorSlots(), tabs);
        for (int k = 0; k < w.doctorSlots().size(); ++k) {
            w.grdDoctor[size_t(k)]->setRow(1);
            w.grdDoctor_EnterCell(k);
            w.txtDate[size_t(k)]->clear();
            QTest::keyClicks(w.txtDate[size_t(k)], QStringLiteral("3/%1/2024").arg(k + 6));
        }
        w.cmdSave->click();
        EXPECT_FALSE(w.isLoaded()) << "saved";
        ui::unloadAll();
    }
    static int rowShowing(const ui::ListGrid *grid, int col, double amount)
    {
        for (int r = 1; r < grid->rows(); ++r)
            if (fmt::leadingNumber(grid->textMatrix(r, col)) == amount)
                return r;
        ADD_FAILURE() << "no row shows " << amount;
        return 1;
    }
    QStringList sorted(const QString &sql, const QString &id)
    {
        QStringList rows = rowTexts(globals().db(), sql, {id});
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList doctorRows(const QString &id)
    {
        return sorted(QStringLiteral("SELECT DocCode, doccount, DocType, OrNumber, Payment, DocOrder "
                                     "FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
                      id);
    }
    QStringList dateRows(const QString &id)
    {
        QStringList rows;
        const db::Recordset rs = globals().db().query(
            QStringLiteral("SELECT DocID, OrderNum, DateDischarges FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"),
            {id});
        for (const db::Row &r : rs.rows())
            rows << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' +
                        db::Recordset::normalise(r.value(2)).toDateTime().date().toString(QStringLiteral("MM/dd"));
        rows.sort();
        return rows;
    }
};

TEST_P(DoctorInTwoRoles, EachWindowKeepsBothRowsAndWritesTheRowActedOn)
{
    struct Step {
        const char *what;
        std::function<void(const QString &id)> act;
        QStringList doctors; // DocCode|doccount|DocType|OrNumber|Payment|DocOrder
        QStringList dates;   // DocID|OrderNum|day
    };
    const QStringList paidBoth{"D1|2|S|OR-1|1500|", "D1|3|P|OR-2|700|"};
    const QStringList ordered{"D1|2|S|OR-1|1500|2", "D1|3|P|OR-2|700|1"};
    const Step steps[] = {
        {"computed: D3 physician, D1 surgeon",
         [this](const QString &id) { compute(id, {{"D3", "P", 1000}, {"D1", "S", 1500}}); },
         {"D1|2|S|||", "D3|1|P|||"}, {}},
        {"D3 taken off the computation", [this](const QString &id) { compute(id, {{"D1", "S", 1500}}); },
         {"D1|2|S|||"}, {}},
        {"the surgeon paid under OR-1", [this](const QString &id) { pay(id, "OR-1", {{1500, "1500"}}); },
         {"D1|2|S|OR-1|1500|"}, {}},
        {"D1 added again as physician: a row numbered apart",
         [this](const QString &id) { compute(id, {{"D1", "S", 1500}, {"D1", "P", 700}}); },
         {"D1|2|S|OR-1|1500|", "D1|3|P|||"}, {}},
        {"the physician paid under OR-2: the surgeon's payment stays",
         [this](const QString &id) { pay(id, "OR-2", {{700, "700"}}); }, paidBoth, {}},
        {"ordered physician 1, surgeon 2: each role kept",
         [this](const QString &id) { order(id, {{700, "1"}, {1500, "2"}}); }, ordered, {}},
        {"computed again: both rows, their payments and orders",
         [this](const QString &id) { compute(id, {{"D1", "S", 1500}, {"D1", "P", 700}}); }, ordered, {}},
        {"the daily discharges: one tab, the date typed kept",
         [this](const QString &id) { serviceDates(id, {"D1", "D1"}, {"D1"}); }, ordered, {"D1|1|03/06"}},
    };
    for (const char *id : {"1001", "5001B"}) {
        for (const Step &step : steps) {
            SCOPED_TRACE(std::string(id) + ": " + step.what);
            step.act(QString::fromLatin1(id));
            ui_.verify();
            EXPECT_EQ(doctorRows(QString::fromLatin1(id)), step.doctors);
            EXPECT_EQ(dateRows(QString::fromLatin1(id)), step.dates);
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorInTwoRoles);

} // namespace
