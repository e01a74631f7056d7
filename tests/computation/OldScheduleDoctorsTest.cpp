// The doctors grid of the old schedule's windows: the professional-fee
// caps by site, with the allowances of 16,000.00 for the surgeons and
// 5,000.00 for the anesthesiologists spent in row order; site GRIPAX's
// shares of a role; the zero-Actual steps on Enter and after the role menu.
#include "common/Sites.h"
#include "computation/FeeCaps.h"
#include "computation/WindowRules.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CellGrid;
using computation::ComputationWindow;

namespace {

struct Row {
    const char *name, *actual, *medicare, *role;
};

CellGrid doctors(const std::vector<Row> &rows)
{
    CellGrid g(1 + static_cast<int>(rows.size()), 5);
    int r = 1;
    for (const Row &row : rows) {
        g.setText(r, 1, QString::fromLatin1(row.name));
        g.setText(r, 2, QString::fromLatin1(row.actual));
        g.setText(r, 3, QString::fromLatin1(row.medicare));
        g.setText(r, 4, QString::fromLatin1(row.role));
        ++r;
    }
    return g;
}

QStringList medicare(const CellGrid &g)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, 3);
    return out;
}

} // namespace

TEST(OldScheduleDoctors, TheInPatientWindowsCapsBySite)
{
    struct Case {
        const char *what;
        const char *site;
        double unitsAmount;
        std::vector<Row> rows;
        QStringList expected;
    };
    const Case cases[] = {
        {"at WQT nothing changes", site::WQT, 12000,
         {{"Dr A", "20000", "", "S"}, {"Dr B", "0", "", "A"}},
         {"", ""}},
        {"a fee above the amount takes it; the allowance left serves a surgeon without a fee", "", 12000,
         {{"Dr A", "20000", "", "S"}, {"Dr B", "0", "", "S2"}},
         {"12000.00", "4000.00"}},
        {"the first surgeon gets the amount, the second what is left, the third nothing", "", 10000,
         {{"Dr A", "15000", "", "S"}, {"Dr B", "15000", "", "S2"}, {"Dr C", "15000", "", "S3"}},
         {"10000.00", "6000.00", "0.00"}},
        {"a fee below the amount is taken as it stands", "", 12000,
         {{"Dr A", "5000.00", "", "S"}},
         {"5000.00"}},
        {"without a fee, the allowance when the amount is above it, even at KSV", site::KSV, 17000,
         {{"Dr A", "0", "900.00", "S"}},
         {"16000.00"}},
        {"without a fee, the allowance when the amount is above it, even at GRIPAX", site::GRIPAX, 17000,
         {{"Dr A", "0", "900.00", "S"}},
         {"16000.00"}},
        {"an anesthesiologist without a fee: 30% of the amount", "", 10000,
         {{"Dr A", "0", "", "A"}},
         {"3000.00"}},
        {"an anesthesiologist without a fee: at most the 5,000.00", "", 20000,
         {{"Dr A", "0", "", "A"}},
         {"5000.00"}},
        {"at KSV an empty share stays empty and spends nothing of the allowance", site::KSV, 17000,
         {{"Dr A", "20000", "", "S"}, {"Dr B", "0", "", "S2"}},
         {"", "16000.00"}},
        {"a physician, a row without a name and one without a role are passed over", "", 12000,
         {{"Dr A", "20000", "", "P"}, {"", "20000", "", "S"}, {"Dr C", "20000", "", ""}},
         {"", "", ""}},
    };
    const computation::FeeCapRules &rules = computation::rulesOf(ComputationWindow::InPatientOld).feeCaps;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CellGrid g = doctors(c.rows);
        computation::computeRUVPFCaps(g, rules, c.unitsAmount, QString::fromLatin1(c.site));
        EXPECT_EQ(medicare(g), c.expected);
    }
}

namespace {

class OldScheduleDoctorsGrid : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
    }
    // The window with one doctor's row: name, Actual, Medicare, role.
    std::unique_ptr<CaseRateComputation> withDoctor(ComputationWindow which, const char *actual, const char *medicare,
                                                    const char *role = "")
    {
        auto w = open(which == ComputationWindow::InPatientOld ? "0801" : "0701B", which);
        w->geDoctor.setRows(2);
        w->geDoctor.setText(1, 0, QStringLiteral("D1"));
        w->geDoctor.setText(1, 1, QStringLiteral("Reyes, Ben"));
        w->geDoctor.setText(1, 2, QString::fromLatin1(actual));
        w->geDoctor.setText(1, 3, QString::fromLatin1(medicare));
        w->geDoctor.setText(1, 4, QString::fromLatin1(role));
        w->geDoctor.row = 1;
        w->geDoctor.col = 2;
        return w;
    }
};

} // namespace

// Site GRIPAX writes a share with the role: a physician by the days, a
// surgeon 40 pesos a unit (the units a whole number, a half to the even
// one), an anesthesiologist 30% of that; a numbered role none.
TEST_P(OldScheduleDoctorsGrid, GripaxSharesOfARole)
{
    site(site::GRIPAX);
    struct Case {
        const char *item, *days, *ruv, *share;
    };
    const Case cases[] = {
        {"mnuPhysician", "3", "", "750.00"},     {"mnuPhysician", "5", "", "1000.00"},
        {"mnuSurgeon", "3", "12.5", "480.00"},   {"mnuAnes", "3", "10", "120.00"},
        {"mnuSurgeon2", "3", "12", "900.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.days + " " + c.ruv);
        auto w = withDoctor(ComputationWindow::InPatientOld, "1500.00", "900.00");
        if (QByteArray(c.item).endsWith('2')) {
            w->geDoctor.setRows(3);
            w->geDoctor.setText(2, 1, QStringLiteral("Santos, Carla"));
            w->geDoctor.setText(2, 4, QStringLiteral("S"));
        }
        w->txtDays = QString::fromLatin1(c.days);
        w->lblRUV = QString::fromLatin1(c.ruv);
        w->mnuDoctors_Click(QString::fromLatin1(c.item));
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(c.share));
    }
}

// Enter on a row whose Actual reads 0 (or is empty) copies the Medicare
// share there with isAllowUpdateDoctorPF, at GRIPAX twice the share; text
// that is no number leaves the row as it is, without a message.
TEST_P(OldScheduleDoctorsGrid, EnterOnARowWithoutAnActualFee)
{
    struct Case {
        const char *site;
        bool setting;
        const char *actual, *expected;
    };
    const Case cases[] = {
        {"", true, "0.00", "800.00"},  {"", true, "", "800.00"},     {"", false, "0.00", "0.00"},
        {"", true, "1200.00", "1200.00"}, {"", true, "abc", "abc"}, {site::GRIPAX, true, "0.00", "1600.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.actual);
        site(c.site);
        globals().settings.isAllowUpdateDoctorPF = c.setting;
        auto w = withDoctor(ComputationWindow::InPatientOld, c.actual, "800.00", "P");
        w->geDoctor_KeyPress(13);
        EXPECT_EQ(w->geDoctor.text(1, 2), QString::fromLatin1(c.expected));
    }
}

// Closing the role menu on a row whose Actual reads 0 or is empty copies
// the Medicare share there, in both windows; text that is no number leaves
// the row, without a message.
TEST_P(OldScheduleDoctorsGrid, TheRoleMenuClosedOnARowWithoutAnActualFee)
{
    struct Case {
        ComputationWindow which;
        const char *actual, *expected;
    };
    const Case cases[] = {
        {ComputationWindow::InPatientOld, "0.00", "800.00"},  {ComputationWindow::InPatientOld, "", "800.00"},
        {ComputationWindow::InPatientOld, "abc", "abc"},      {ComputationWindow::OutPatientOld, "", "800.00"},
        {ComputationWindow::OutPatientOld, "abc", "abc"},     {ComputationWindow::OutPatientOld, "500.00", "500.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.which == ComputationWindow::InPatientOld ? "in " : "out ") + c.actual);
        auto w = withDoctor(c.which, c.actual, "800.00", "P");
        w->dialogs.roleMenu = [] { return QString(); };
        w->geDoctor_MouseDown(2);
        ui_.verify();
        EXPECT_EQ(w->geDoctor.text(1, 2), QString::fromLatin1(c.expected));
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(OldScheduleDoctorsGrid);
