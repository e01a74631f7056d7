#include "common/HospitalSettings.h"
#include "demo/DemoHospital.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ClaimXml.h"
#include "transmittal/ui/TransmittalByBatchWindow.h"
#include "transmittal/ui/TransmittalReportWindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <set>

// The demo hospital's transmittals: the kinds of claims the windows show,
// and one of its ready claims staged, generated and printed.

using namespace cd;

namespace {

class DemoTransmittalTest : public test::TransmittalTest {
protected:
    demo::DemoOptions demoHospital(int admissions = 300)
    {
        demo::DemoOptions options;
        options.seed = 7;
        options.admissions = admissions;
        options.today = QDate(2024, 6, 12);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbmedtype"));
        // The demo's supervisor is the clerk logged in: his rights are the
        // demo's, each held once.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting"));
        demo::generate(db(), options);
        return options;
    }
};

TEST_P(DemoTransmittalTest, ADemoClaimIsStagedGeneratedAndPrinted)
{
    const demo::DemoOptions options = demoHospital();
    auto atLeast = [&](int n, const QString &statement) { EXPECT_GE(count(statement), n) << statement.toStdString(); };
    const QString day = db().sql().dateOnly(QStringLiteral("TransDate"));
    // Dates with several batches of ordinary claims, one claim of them
    // still without its number, refiled and TB-DOTS claims.
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS Day FROM Medicare.tbMedPatient WHERE BatchType = 'O' "
                              "AND TransmittalNum IS NOT NULL GROUP BY %1 HAVING COUNT(DISTINCT TransmittalNum) > 1) d")
                   .arg(day));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND TransmittalNum IS NULL"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE RefiledNum IS NOT NULL"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE isTBDotsPatient = 1"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbmedtype WHERE Address1 <> ''"));

    // A claim ready for a transmittal, with a package of its case type.
    const db::Recordset ready = db().query(QStringLiteral(
        "SELECT p.IDNum, p.MemberType FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
        "JOIN Medicare.tbMedPackage k ON k.PackageID = a.PackageID WHERE k.CaseType IN ('1', '2') "
        "AND p.TransDate IS NULL AND COALESCE(p.TagTransmittal, 0) = 0 AND TRIM(COALESCE(p.MemberNumber, '')) <> '' "
        "AND p.AdmDate >= ? ORDER BY p.IDNum"),
        {QDateTime(QDate(2013, 1, 1), QTime(0, 0))});
    ASSERT_FALSE(ready.isEmpty());
    const QString id = ready.text(QStringLiteral("IDNum"));
    const int type = ready.text(QStringLiteral("MemberType")).toInt();

    mdlMembers::LoadHospitalSettings(shared());
    modTemp::LoadHospitalInfo(shared());
    const QString counter = text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber"));
    auto &w = ui::loaded<frmTransmittalReport>();
    w.cmbType->setCurrentIndex(type - 1);
    w.dpTransDate->setValue(options.today);
    w.txtAdmNum->setText(id);
    w.cmdAdd_Click();
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), id);
    w.cmdGenerate_Click();
    const QStringList letters = nav_.take();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_TRUE(letters.first().contains(QStringLiteral("TransmittalNum=%1,").arg(counter)));
    EXPECT_TRUE(letters.first().contains(QLatin1String("Address1=PhilHealth Regional Office - NCR")));
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id}), counter);
}

// The demo's claim still without its batch's number, given it on the batch
// window's allocation tab; the window closed and opened again, the batch's
// letter printed twice. The claim is sent once, by the first letter; the
// batch's claims sent before keep their sending.
TEST_P(DemoTransmittalTest, AClaimAllocatedAndLetteredInALaterOpeningIsSentOnce)
{
    demoHospital(1000);
    mdlMembers::LoadHospitalSettings(shared());
    modTemp::LoadHospitalInfo(shared());
    const db::Recordset waiting = db().query(QStringLiteral(
        "SELECT IDNum, TransDate, MemberType FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 "
        "AND TransmittalNum IS NULL AND BatchType = 'O' ORDER BY IDNum"));
    ASSERT_FALSE(waiting.isEmpty());
    const QString id = waiting.text(QStringLiteral("IDNum"));
    using transmittal::ByBatchInputs;
    ByBatchInputs &in = frmTransmittalByBatch::Inputs();
    in = ByBatchInputs{};
    in.TransDate = waiting.dateTime(QStringLiteral("TransDate")).date();
    in.MedicType = waiting.text(QStringLiteral("MemberType")).toInt() - 1;
    // The demo's claims carry no PBEF choice, which the list of all batches
    // of a date after the PBEF forms asks for: the in-patients' batches.
    ASSERT_TRUE(transmittal::isAdmissionNumber(id));
    const auto opened = [&] {
        auto &b = ui::loaded<frmTransmittalByBatch>();
        b.optAll[1]->setChecked(true);
        b.chkNoCR->setChecked(true);
        b.reload();
        return &b;
    };
    const auto rowOf = [](ui::ListGrid &grid, const QString &text) {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 1).trimmed() == text)
                return r;
        return -1;
    };

    frmTransmittalByBatch *b = opened();
    const int claimRow = rowOf(*b->grdTransmittalList2, id);
    ASSERT_GT(claimRow, 0);
    b->grdTransmittalList2->setRow(claimRow);
    b->grdTransmittalList2_Click();
    b->grdBatch2->setRow(1);
    b->grdBatch2_Click();
    const QString batch = b->grdBatch2->textMatrix(1, 1).trimmed();
    ASSERT_FALSE(batch.isEmpty());
    b->cmdUpdate_Click();
    ASSERT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id}), batch);
    const db::Recordset batchClaims = db().query(
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE TransmittalNum = ? AND IDNum <> ? ORDER BY IDNum"),
        {batch, id});
    QStringList others;
    for (const db::Row &row : batchClaims.rows())
        others << db::Recordset::toText(row[0]);
    ASSERT_FALSE(others.isEmpty());
    const QStringList othersSent = sentState(others);
    b->cmdClose_Click();

    b = opened();
    b->grdBatch->setRow(rowOf(*b->grdBatch, batch));
    b->grdBatch_Click();
    ASSERT_EQ(b->markedBatch(), batch);
    ASSERT_GT(rowOf(*b->grdTransmittalList, id), 0);
    QStringList firstLetter;
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        b->cmdGenerate_Click();
        ASSERT_EQ(nav_.take().size(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = ?"), {id}), 1);
        EXPECT_EQ(sentState(others), othersSent);
        if (print == 1)
            firstLetter = sentState({id});
        else
            EXPECT_EQ(sentState({id}), firstLetter);
    }
    b->cmdClose_Click();
}

// The transmitted claims of the demo hospital carry every value and list of
// the claim XML files (but the treatments it does not give), with names that
// hold apostrophes, ampersands and "Ñ"; each transmittal's file reads as XML.
TEST_P(DemoTransmittalTest, TheTransmittedClaimsCarryEveryXmlValue)
{
    demoHospital(1000);
    const db::Recordset numbers = db().query(QStringLiteral(
        "SELECT DISTINCT TransmittalNum FROM Medicare.tbMedPatient WHERE TransmittalNum IS NOT NULL AND AdmDate >= ? "
        "ORDER BY TransmittalNum"),
        {QDateTime(QDate(2012, 1, 1), QTime(0, 0))});
    ASSERT_FALSE(numbers.isEmpty());
    std::set<QString> empty, emptyLists = {"1", "2", "3", "4", "5", "6", "7"};
    bool first = true;
    QString names;
    for (const db::Row &number : numbers.rows()) {
        db::Recordset claims = db().call(QStringLiteral("MEDICARE..MedicRep_PatientXML"), {number[0]});
        if (first) {
            empty = std::set<QString>(claims.columns().begin(), claims.columns().end());
            first = false;
        }
        for (; !claims.eof(); claims.moveNext()) {
            for (const QString &c : claims.columns())
                if (!claims.text(c).isEmpty())
                    empty.erase(c);
            for (const char *c : {"MemberLastName", "PatientLastName", "EmployerName", "MailingAddress", "CompanyName"})
                names += claims.text(QLatin1String(c)) + u'|';
            // A list found on one claim is not looked for on the others.
            for (const QString &code : QStringList{"1", "2", "3", "4", "5", "6", "7"})
                if (emptyLists.count(code) &&
                    !db().call(QStringLiteral("MEDICARE..MedicRep_PatientXML_Multiple"), {claims.text(QStringLiteral("PxID")), code})
                         .isEmpty())
                    emptyLists.erase(code);
        }
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        transmittal::xml::writeTransmittalDocument(transmittal::xml::procedureRows(db()), file, number[0].toString(),
                                                   QStringLiteral("H0401234520240612") + QStringLiteral("0001"));
        QXmlStreamReader reader(file.data());
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << number[0].toString().toStdString() << ": " << reader.errorString().toStdString();
    }
    // The demo hospital gives no chemotherapy, dialysis by the peritoneum,
    // radiotherapy or brachytherapy.
    const std::set<QString> notGiven = {"CHEMOSessionDate", "PeritonealSessionDate", "RadioLINACSessionDate",
                                        "RadioCOBALTSessionDate", "BrachySessionDate"};
    std::set<QString> missing;
    for (const QString &c : empty)
        if (!notGiven.count(c))
            missing.insert(c);
    EXPECT_EQ(QStringList(missing.begin(), missing.end()), QStringList());
    EXPECT_EQ(QStringList(emptyLists.begin(), emptyLists.end()), QStringList());
    for (const QString &character : {QStringLiteral("'"), QStringLiteral("&"), QStringLiteral("Ñ")})
        EXPECT_TRUE(names.contains(character, Qt::CaseInsensitive)) << character.toStdString();
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DemoTransmittalTest);
