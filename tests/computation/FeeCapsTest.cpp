// The doctors' fee caps by relative value units, per window and site, on
// grids without a database: the examples of the rule, spent allowances
// included, under each computation column's own rules.
#include "common/Sites.h"
#include "computation/FeeCaps.h"
#include "computation/WindowRules.h"
#include "platform/fmt/Format.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::computation;

namespace {

using W = ComputationWindow;
// The columns by the caps' rules they hold: the in-patient windows', the
// out-patient windows' (the old schedule's drawing an anesthesiologist's
// fee from the surgeons' allowance).
const std::vector<W> kInPatient{W::InPatientACR, W::InPatientNew, W::InPatientOld};
// Used for the cases whose outcome is the same in all three out-patient windows. A case that mixes
// a fee-bearing anesthesiologist with surgeons must use one of the two narrower lists below
// instead.
const std::vector<W> kOutPatient{W::OutPatientACR, W::OutPatientNew, W::OutPatientOld};
// Here the roles spend separately: at 10,000.00 two anesthesiologists with fees get 3,000.00 and
// 2,000.00 of their 5,000.00, while the surgeons still get 10,000.00 and 6,000.00 of their
// 16,000.00.
const std::vector<W> kOutPatientOwnPools{W::OutPatientACR, W::OutPatientNew};
const std::vector<W> kOldOutPatient{W::OutPatientOld};

// Builds a new list on each call, in-patient windows first. A case marked with it runs six times
// and must hold the same texts under each window's rules.
std::vector<W> every()
{
    std::vector<W> all = kInPatient;
    all.insert(all.end(), kOutPatient.begin(), kOutPatient.end());
    return all;
}

// One grid row as a case writes it. This stays an aggregate with the name last, so that a row can
// be given as three strings; a fourth, empty string makes the row without a doctor's name.
struct Doctor {
    // The number after the letter matters: the in-patient cases treat S2 or A2 as a further
    // surgeon or anesthesiologist, while the out-patient cases leave those rows untouched.
    const char *role;
    const char *actual;
    // The share in the cell before the caps run, not the expected one. Empty means no share is set
    // yet, which the in-patient rules treat differently from a positive share.
    const char *medicare;
    const char *name = "DOCTOR";
};

// The "Medicare" column after the caps over these doctor rows.
QStringList capped(const FeeCapRules &rules, const char *site, double amount, const std::vector<Doctor> &doctors)
{
    // One row more than there are doctors: row 0 is left blank and the doctors start at row 1, so
    // index i is always row i + 1, in the table and in the failure messages.
    CellGrid g(static_cast<int>(doctors.size()) + 1, 5);
    for (size_t i = 0; i < doctors.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setText(r, 0, QStringLiteral("D%1").arg(r));
        g.setText(r, 1, QString::fromLatin1(doctors[i].name));
        g.setText(r, 2, QString::fromLatin1(doctors[i].actual));
        g.setText(r, 3, QString::fromLatin1(doctors[i].medicare));
        g.setText(r, 4, QString::fromLatin1(doctors[i].role));
    }
    // The caps rewrite column 3 of this grid in place, working down the rows, so the order of the
    // doctors in a case decides who still finds something in the allowance.
    computeRUVPFCaps(g, rules, amount, QString::fromLatin1(site));
    // The cells are returned as text, not as numbers, so that a case can tell a fee carried over
    // as typed ("3000") from an amount the caps formatted ("4800.00"), and an empty cell from
    // "0.00".
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, 3);
    return out;
}

} // namespace

TEST(FeeCaps, TheExamplesOfTheRule)
{
    // One row of the table: the input grid and the column expected after the caps, run once for
    // each window listed.
    struct Case {
        const char *what;
        std::vector<W> windows;
        const char *site;
        // The limit for one surgeon; an anesthesiologist's is 30% of it, so 4800 gives 1,440.00.
        // Zero stands for a claim without a relative value.
        double amount;
        std::vector<Doctor> doctors;
        // One text per doctor, in the order of the rows; a list of another length fails the
        // comparison.
        QStringList medicare;
    };
    // The surgeons' allowance is 16,000.00 and the anesthesiologists' 5,000.00, and each expected
    // share follows from what the rows above it spent. In-patient at KSV with a limit of
    // 17,000.00, the two fees of 20,000 leave their shares empty and spend nothing, the fee of
    // 3,000 is taken, and the fourth surgeon gets 16,000 - 3,000 = 13,000.00, which leaves 0.00
    // for the fifth. Out-patient at WQT the kept 9,000.00 leaves 7,000.00, below the limit of
    // 12,000.00; at GRIPAX the kept 2,500.00 leaves 13,500.00, so the full 12,000.00 fits.
    const Case cases[] = {
        {"a fee below the limit is taken as it is; what is left of 16,000.00 goes to a surgeon without a fee",
         kInPatient, "", 14000, {{"S", "3000", ""}, {"S2", "0", ""}}, {"3000", "13000.00"}},
        {"a fee that reaches the limit gets the limit; the anesthesiologist 30% of it",
         kInPatient, "", 4800, {{"S", "6000.00", ""}, {"A", "2000.00", ""}}, {"4800.00", "1440.00"}},
        {"3,560.00 left: a share equal to it is within it and spends it; one set above what is then left stays, "
         "and nothing is left for the next",
         kInPatient, "", 4800,
         {{"A", "2000", ""}, {"A2", "5000", "3560.00"}, {"A3", "5000", "2120.01"}, {"A4", "0", ""}},
         {"1440.00", "3560.00", "2120.01", "0.00"}},
        {"four surgeons: the fourth gets what is left, a fifth nothing",
         kInPatient, "", 4800,
         {{"S", "6000", ""}, {"S2", "6000", ""}, {"S3", "6000", ""}, {"S4", "6000", ""}, {"S5", "0", ""}},
         {"4800.00", "4800.00", "4800.00", "1600.00", "0.00"}},
        {"three surgeons leave 1,600.00 for the fourth",
         kInPatient, "", 4800, {{"S", "6000", ""}, {"S2", "6000", ""}, {"S3", "6000", ""}, {"S4", "0", ""}},
         {"4800.00", "4800.00", "4800.00", "1600.00"}},
        {"three surgeons whose fees reach the amount: the amount, what is left, nothing",
         every(), "", 10000, {{"S", "20000", ""}, {"S", "20000", ""}, {"S", "20000", ""}},
         {"10000.00", "6000.00", "0.00"}},
        {"surgeons without a fee draw on the allowance too", every(), "", 10000,
         {{"S", "0", ""}, {"S", "0", ""}, {"S", "0", ""}}, {"10000.00", "6000.00", "0.00"}},
        {"a fee below the amount but above what is left: what is left", every(), "", 10000,
         {{"S", "9000", ""}, {"S", "9000", ""}, {"S", "0", ""}}, {"9000", "7000.00", "0.00"}},
        {"anesthesiologists share their 5,000.00 the same way", every(), "", 10000,
         {{"A", "0", ""}, {"A", "0", ""}, {"A", "0", ""}}, {"3000.00", "2000.00", "0.00"}},
        {"anesthesiologists with fees", kInPatient, "", 10000,
         {{"A", "5000", ""}, {"A2", "5000", ""}, {"A3", "2500", ""}}, {"3000.00", "2000.00", "0.00"}},
        {"the same out-patient, each in its own allowance", kOutPatientOwnPools, "", 10000,
         {{"A", "5000", ""}, {"S", "20000", ""}, {"A", "2500", ""}, {"S", "0", ""}},
         {"3000.00", "10000.00", "2000.00", "6000.00"}},
        {"the old out-patient window: an anesthesiologist's fee draws on the surgeons' allowance, at most what is "
         "left; one without a fee has his own",
         kOldOutPatient, "", 10000, {{"S", "9000", ""}, {"A", "9000", ""}, {"A", "0", ""}, {"S", "0", ""}},
         {"9000", "7000.00", "3000.00", "0.00"}},
        {"a share set above what is left (within the fee) stays as set and spends the rest", kInPatient, "", 4800,
         {{"S", "20000", "17000.00"}, {"S2", "0", ""}}, {"17000.00", "0.00"}},
        {"a share set above the doctor's fee stays as set (the save refuses it) and spends the rest", kInPatient, "",
         4800, {{"S", "6000", "17000.00"}, {"S2", "0", ""}}, {"17000.00", "0.00"}},
        {"in-patient: a positive share stays when the fee reaches the limit; the allowance falls by that share",
         kInPatient, "", 8000, {{"S", "9000", "100.00"}, {"S2", "9000", ""}, {"S3", "0", ""}},
         {"100.00", "8000.00", "7900.00"}},
        {"other roles, and a role without a doctor's name, are never written",
         kInPatient, "", 4800,
         {{"P", "0", ""}, {"C", "0", ""}, {"RT", "0", ""}, {"2D", "0", ""}, {"S", "0", "", ""}},
         {"", "", "", "", ""}},
        {"no relative value: every empty share of a surgeon or anesthesiologist becomes 0.00",
         kInPatient, "", 0, {{"S", "5000", ""}, {"A", "0", ""}, {"A2", "0", "300.00"}}, {"0.00", "0.00", "300.00"}},
        {"in-patient at WQT: nothing", kInPatient, site::WQT, 4800, {{"S", "6000", ""}, {"A", "0", ""}}, {"", ""}},
        {"in-patient at KSV: no limit into an empty share, which spends nothing; fees below it still given, and "
         "what is left where the limit is above it",
         kInPatient, site::KSV, 17000,
         {{"S", "20000", ""}, {"S2", "3000", ""}, {"S3", "20000", ""}, {"S4", "0", ""}, {"S5", "0", ""}},
         {"", "3000", "", "13000.00", "0.00"}},
        {"in-patient at KSV, the limit within the allowance: an empty share stays empty", kInPatient, site::KSV, 4800,
         {{"S", "6000", ""}, {"S2", "0", ""}}, {"", ""}},
        {"in-patient at GRIPAX: the same", kInPatient, site::GRIPAX, 17000,
         {{"S", "20000", ""}, {"S2", "3000", ""}, {"S3", "0", ""}}, {"", "3000", "13000.00"}},
        {"in-patient at GRIPAX, the anesthesiologists", kInPatient, site::GRIPAX, 4800,
         {{"A", "0", ""}, {"A2", "1000", ""}}, {"", "1000"}},
        {"out-patient: only S and A, the limit over whatever the share holds",
         kOutPatient, "", 4800, {{"S", "6000", "100.00"}, {"S2", "0", ""}, {"A", "0", "50.00"}, {"A2", "0", ""}},
         {"4800.00", "", "1440.00", ""}},
        {"out-patient without a relative value: 0.00 whatever the cell holds",
         kOutPatient, "", 0, {{"S", "5000", "700.00"}, {"A", "0", "90.00"}}, {"0.00", "0.00"}},
        {"out-patient at WQT: only rows without a fee; a share kept spends the allowance", kOutPatient, site::WQT,
         12000, {{"S", "20000", "9000.00"}, {"A", "0", "10.00"}, {"S", "0", ""}}, {"9000.00", "3600.00", "7000.00"}},
        {"out-patient at GRIPAX: a fee-bearing row keeps its share, which the allowance falls by; a row without a "
         "fee is capped",
         kOutPatient, site::GRIPAX, 12000, {{"S", "20000", "2500.00"}, {"A", "0", "10.00"}, {"S", "0", ""}},
         {"2500.00", "3600.00", "12000.00"}},
        {"out-patient at KSV: as elsewhere", kOutPatient, site::KSV, 4800, {{"S", "6000", "20.00"}}, {"4800.00"}},
        {"amounts written with separators read whole", kOutPatient, "", 4800,
         {{"S", "20,000.00", "16,500.00"}, {"S", "0", ""}}, {"16,500.00", "0.00"}},
        {"amounts written with separators read whole, a share above the fee kept as set", kOutPatient, "", 4800,
         {{"S", "6,000.00", "16,500.00"}, {"S", "0", ""}}, {"16,500.00", "0.00"}},
    };
    for (const Case &c : cases)
        for (W window : c.windows) {
            // A fresh grid is filled for each window, so shares written under one window's rules
            // cannot reach the next.
            const QStringList shares = capped(rulesOf(window).feeCaps, c.site, c.amount, c.doctors);
            // A mismatch does not end the test: the remaining windows and cases still run, and the
            // message names the case and the window that differ.
            EXPECT_EQ(shares, c.medicare) << c.what << " (" << rulesOf(window).window.toStdString() << ")";
            // What the save would refuse is never given: no share the caps
            // write is above the fee of a doctor who has one. A share the
            // clerk set above it is his, kept as set for the save to refuse.
            for (size_t i = 0; i < c.doctors.size() && i < static_cast<size_t>(shares.size()); ++i) {
                const QString share = shares[static_cast<qsizetype>(i)];
                const double fee = fmt::leadingNumber(QString::fromLatin1(c.doctors[i].actual));
                // A share counts as written by the caps when its text differs from the one put in.
                // So 17000.00 kept over a fee of 6000 is passed over, while 7000.00 written into
                // an empty cell is checked against its fee of 9000. A row without a fee has no
                // bound here: it may rightly receive 13000.00.
                if (fee > 0 && share != QLatin1String(c.doctors[i].medicare)) {
                    // Equality is allowed, since a fee below the limit is given whole: a fee of
                    // 3000 yields a share of 3000.
                    EXPECT_LE(fmt::leadingNumber(share), fee) << c.what << ", row " << i + 1;
                }
            }
        }
}
