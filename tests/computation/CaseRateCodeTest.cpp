// The code of a stored case rate (the ICD or RVS code that Claim Form 2 and
// the claim file carry), in both All Case Rates windows and both rows:
// another case rate chosen from a row's list has no code, the code having
// been the case rate's before; the stored case rate chosen back takes back
// its stored code, so that a Save writes it as stored. A save of the
// window's own is what is stored from then on.
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::ComputationWindow;

namespace {

class CaseRateCode : public ComputationTest {
protected:
    // The claim's two codes in the computation and on the claim form.
    QStringList storedCodes(const char *id)
    {
        const QString key = QString::fromLatin1(id);
        QStringList out;
        for (const char *table : {"Medicare.tbMedActual", "Medicare.tbMedPatient"}) {
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT FirstICDRVS, SecondICDRVS FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)), {key});
            out << (rs.isEmpty() ? QStringLiteral("<none>")
                                 : rs.text(QStringLiteral("FirstICDRVS")) + u'/' + rs.text(QStringLiteral("SecondICDRVS")));
        }
        return out;
    }
};

} // namespace

TEST_P(CaseRateCode, TheStoredCaseRateChosenBackTakesBackItsCode)
{
    const struct {
        ComputationWindow which;
        const char *id;
        int row;
    } cases[] = {{ComputationWindow::InPatientACR, "1001", 0},
                 {ComputationWindow::InPatientACR, "1001", 1},
                 {ComputationWindow::OutPatientACR, "5001B", 0},
                 {ComputationWindow::OutPatientACR, "5001B", 1}};
    // Stored: urinary tract infection (12) with N39.0, hemodialysis (15) with N18.5.
    const char *storedIds[] = {"12", "15"};
    const QString storedCodesOfRows[] = {QStringLiteral("N39.0"), QStringLiteral("N18.5")};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " row " + std::to_string(c.row));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        Saved s;
        s.packageId = storedIds[0];
        s.icd = "N39.0";
        s.secondId = storedIds[1];
        s.secondIcd = "N18.5";
        saved(c.id, s);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, FirstICDRVS, SecondICDRVS) "
                                    "VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(c.id), storedCodesOfRows[0], storedCodesOfRows[1]});
        const QStringList asStored{QStringLiteral("N39.0/N18.5"), QStringLiteral("N39.0/N18.5")};

        auto w = open(c.id, c.which);
        const auto k = static_cast<size_t>(c.row);
        const QString code = storedCodesOfRows[k];
        const auto choose = [&](const char *packageId) {
            w->cmbpackage_Click(c.row, static_cast<int>(w->rows[k].packageId.list.indexOf(QString::fromLatin1(packageId))));
            EXPECT_EQ(w->rows[k].packageId.text, QString::fromLatin1(packageId));
        };
        ASSERT_EQ(w->rows[k].icdRvs, code) << "opened with the stored code";
        choose("14");
        EXPECT_EQ(w->rows[k].icdRvs, QString()) << "another case rate has no code";
        choose(storedIds[k]);
        EXPECT_EQ(w->rows[k].icdRvs, code) << "the stored case rate chosen back";
        EXPECT_EQ(w->rows[1 - k].icdRvs, storedCodesOfRows[1 - k]) << "the other row keeps its code";
        ASSERT_TRUE(w->enabled(QStringLiteral("cmdSave")));
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(storedCodes(c.id), asStored);

        // Saved with another case rate, the lookup's pick with its code: the
        // case rate stored before has no code any more, the one saved has its own.
        w->ComputePackage(c.row, QStringLiteral("13")); // package 14
        w->lookupClosed(c.row, true, QStringLiteral("A90"));
        w->cmdSave_Click();
        ui_.verify();
        choose(storedIds[k]);
        EXPECT_EQ(w->rows[k].icdRvs, QString()) << "no longer the stored case rate";
        choose("14");
        EXPECT_EQ(w->rows[k].icdRvs, QStringLiteral("A90")) << "the case rate the window saved";
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(CaseRateCode);
