// The doctors' fee caps by relative value units, per window and site, on
// grids without a database: the examples of the rule, spent pools included.
#include "common/Sites.h"
#include "computation/FeeCaps.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::computation;

namespace {

const FeeCapRules kInPatient{.rolesByPrefix = true, .wqtSkipsEveryRow = true, .limitOnlyIntoEmpty = true};
const FeeCapRules kOutPatient{.rolesByPrefix = false, .wqtSkipsEveryRow = false, .limitOnlyIntoEmpty = false};

struct Doctor {
    const char *role;
    const char *actual;
    const char *medicare;
    const char *name = "DOCTOR";
};

// The "Medicare" column after the caps over these doctor rows.
QStringList capped(const FeeCapRules &rules, const char *site, double amount, const std::vector<Doctor> &doctors)
{
    CellGrid g(static_cast<int>(doctors.size()) + 1, 5);
    for (size_t i = 0; i < doctors.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setText(r, 0, QStringLiteral("D%1").arg(r));
        g.setText(r, 1, QString::fromLatin1(doctors[i].name));
        g.setText(r, 2, QString::fromLatin1(doctors[i].actual));
        g.setText(r, 3, QString::fromLatin1(doctors[i].medicare));
        g.setText(r, 4, QString::fromLatin1(doctors[i].role));
    }
    computeRUVPFCaps(g, rules, amount, QString::fromLatin1(site));
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, 3);
    return out;
}

} // namespace

TEST(FeeCaps, TheExamplesOfTheRule)
{
    struct Case {
        const char *what;
        const FeeCapRules &rules;
        const char *site;
        double amount;
        std::vector<Doctor> doctors;
        QStringList medicare;
    };
    const Case cases[] = {
        {"a fee below the limit is taken as it is; what is left of 16,000.00 goes to a surgeon without a fee",
         kInPatient, "", 14000, {{"S", "3000", ""}, {"S2", "0", ""}}, {"3000", "13000.00"}},
        {"a fee that reaches the limit gets the limit; the anesthesiologist 30% of it",
         kInPatient, "", 4800, {{"S", "6000.00", ""}, {"A", "2000.00", ""}}, {"4800.00", "1440.00"}},
        {"3,560.00 left: a share equal to it is within the pool, one above what is then left stays as set",
         kInPatient, "", 4800,
         {{"A", "2000", ""}, {"A2", "5000", "3560.00"}, {"A3", "5000", "2120.01"}, {"A4", "0", ""}},
         {"1440.00", "3560.00", "2120.01", "1440.00"}},
        {"a spent pool gives what is left, never a debt",
         kInPatient, "", 4800,
         {{"S", "6000", ""}, {"S2", "6000", ""}, {"S3", "6000", ""}, {"S4", "6000", ""}, {"S5", "0", ""}},
         {"4800.00", "4800.00", "4800.00", "4800.00", "0.00"}},
        {"three surgeons leave 1,600.00 for the fourth",
         kInPatient, "", 4800, {{"S", "6000", ""}, {"S2", "6000", ""}, {"S3", "6000", ""}, {"S4", "0", ""}},
         {"4800.00", "4800.00", "4800.00", "1600.00"}},
        {"a share set above the pool stays and draws nothing",
         kInPatient, "", 4800, {{"S", "6000", "17000.00"}, {"S2", "0", ""}}, {"17000.00", "4800.00"}},
        {"in-patient: a positive share stays when the fee reaches the limit, the pool still drawn",
         kInPatient, "", 8000, {{"S", "9000", "100.00"}, {"S2", "9000", ""}, {"S3", "0", ""}},
         {"100.00", "8000.00", "0.00"}},
        {"other roles, and a role without a doctor's name, are never written",
         kInPatient, "", 4800,
         {{"P", "0", ""}, {"C", "0", ""}, {"RT", "0", ""}, {"2D", "0", ""}, {"S", "0", "", ""}},
         {"", "", "", "", ""}},
        {"no relative value: every empty share of a surgeon or anesthesiologist becomes 0.00",
         kInPatient, "", 0, {{"S", "5000", ""}, {"A", "0", ""}, {"A2", "0", "300.00"}}, {"0.00", "0.00", "300.00"}},
        {"in-patient at WQT: nothing", kInPatient, site::WQT, 4800, {{"S", "6000", ""}, {"A", "0", ""}}, {"", ""}},
        {"in-patient at KSV: no limit into an empty share, fees below it and the pool still given",
         kInPatient, site::KSV, 4800,
         {{"S", "6000", ""}, {"S2", "3000", ""}, {"S3", "6000", ""}, {"S4", "6000", ""}, {"S5", "0", ""}},
         {"", "3000", "", "", "0.00"}},
        {"in-patient at GRIPAX: the same", kInPatient, site::GRIPAX, 4800, {{"A", "0", ""}, {"A2", "1000", ""}},
         {"", "1000"}},
        {"out-patient: only S and A, the limit over whatever the share holds",
         kOutPatient, "", 4800, {{"S", "6000", "100.00"}, {"S2", "0", ""}, {"A", "0", "50.00"}, {"A2", "0", ""}},
         {"4800.00", "", "1440.00", ""}},
        {"out-patient without a relative value: 0.00 whatever the cell holds",
         kOutPatient, "", 0, {{"S", "5000", "700.00"}, {"A", "0", "90.00"}}, {"0.00", "0.00"}},
        {"out-patient at WQT: only rows without a fee", kOutPatient, site::WQT, 4800,
         {{"S", "6000", ""}, {"A", "0", "10.00"}}, {"", "1440.00"}},
        {"out-patient at GRIPAX: a fee-bearing row keeps its share, a row without a fee is capped", kOutPatient,
         site::GRIPAX, 4800, {{"S", "6000", "20.00"}, {"A", "0", "10.00"}}, {"20.00", "1440.00"}},
        {"out-patient at KSV: as elsewhere", kOutPatient, site::KSV, 4800, {{"S", "6000", "20.00"}}, {"4800.00"}},
        {"amounts written with separators read whole", kOutPatient, "", 4800,
         {{"S", "6,000.00", "16,500.00"}, {"S", "0", ""}}, {"16,500.00", "4800.00"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(capped(c.rules, c.site, c.amount, c.doctors), c.medicare) << c.what;
}
