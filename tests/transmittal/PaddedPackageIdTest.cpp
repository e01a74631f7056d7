// A package ID stored with a blank around it (older and imported rows), in
// the claim or in the package, names that package in the transmittal
// windows' lists and in staging, and package '1' so stored is none; an ID
// stored twice so names no package, and its claim is listed once.
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ByBatch.h"
#include "transmittal/ClaimXmlFiles.h"
#include "transmittal/ForTransmittal.h"
#include "transmittal/Lists.h"
#include "transmittal/Staging.h"

using namespace cd;
using namespace cd::transmittal;

namespace {

const QDate kDay(2024, 5, 31);

class PaddedPackageId : public test::TransmittalTest {
protected:
    void SetUp() override
    {
        TransmittalTest::SetUp();
        if (IsSkipped())
            return;
        neighbourClaim();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType) VALUES "
                                    "('8 ', 'PADDED', '2'), ('7', 'TWIN', '2'), ('7 ', 'PADDED TWIN', '2')"));
    }
    // A claim of an SSS member whose computation names the package so,
    // transmitted under the number when one is given.
    void claimOf(const char *id, const char *packageId, const char *number = nullptr, bool operation = false)
    {
        const QString key = QString::fromLatin1(id);
        addClaim({.idNum = key, .orRecord = operation});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ? WHERE IDNum = ?"),
                     {QString::fromLatin1(packageId), key});
        if (number)
            transmitted(key, kDay, QString::fromLatin1(number));
    }
    static QStringList column(const db::Recordset &rs, int col)
    {
        QStringList out;
        for (const db::Row &row : rs.rows())
            out << db::Recordset::toText(row[col]).trimmed();
        return out;
    }
    static QStringList numbers(const std::vector<QString> &batches) { return QStringList(batches.begin(), batches.end()); }
};

TEST_P(PaddedPackageId, TheBatchesOfADateAndTheirClaims)
{
    claimOf("1001", "8", "12", true);
    claimOf("1002", "7", "13", true);
    claimOf("1003", "1 ", "14", true);
    claimOf("1004", " 1", "15", true);
    claimOf("1005", "", "16", true);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '5' WHERE IDNum = '1004'"));
    BatchList b;
    b.site = QStringLiteral("DEMO");
    b.pbefDate = QDate(2030, 1, 1);
    b.inputs.TransDate = kDay;
    // The batches of claims on a case rate, and their claims' case types.
    EXPECT_EQ(numbers(batchNumbers(shared(), b)), QStringList{"12"});
    EXPECT_EQ(column(claimsOfBatch(b, QStringLiteral("12")).run(shared()), 6), QStringList{"2"});
    const db::Recordset twin = claimsOfBatch(b, QStringLiteral("13")).run(shared());
    EXPECT_EQ(column(twin, 1), QStringList{"1002"});
    EXPECT_EQ(column(twin, 6), QStringList{""});
    QStringList xml;
    for (db::Recordset rs = xmlBatchList(shared(), 0, QStringLiteral("05/31/2024")); !rs.eof(); rs.moveNext())
        xml << rs.text(QStringLiteral("TransNum"));
    EXPECT_EQ(xml, QStringList{"12"});

    // By case type, a claim with a package or without.
    b.site = QStringLiteral("ZORB");
    b.inputs.CaseType = 1;
    b.patientOption = 3;
    EXPECT_EQ(numbers(batchNumbers(shared(), b)), (QStringList{"12", "13"}));
    b.patientOption = 0;
    EXPECT_EQ(numbers(batchNumbers(shared(), b)), (QStringList{"14", "16"})) << "an empty ID is no package";
    // An operation of a member of type 5 without a package is of the third
    // group, however the ID of no package is stored.
    b.inputs.CaseType = 2;
    EXPECT_EQ(numbers(batchNumbers(shared(), b)), QStringList{"15"});
}

TEST_P(PaddedPackageId, ClaimsReadyForATransmittalByTheirPackagesCaseType)
{
    claimOf("2001", "8");
    claimOf("2002", "7");
    claimOf("2003", " 1");
    ForTransmittalInputs in;
    in.MemberType = QStringLiteral("1");
    in.PatientType = 1;
    EXPECT_EQ(column(readyClaims(QStringLiteral("DEMO"), in).run(shared()), 1), QStringList{"2001"});
    in.PatientType = 0;
    EXPECT_EQ(column(readyClaims(QStringLiteral("DEMO"), in).run(shared()), 1), (QStringList{"2002", "2003"}));
}

TEST_P(PaddedPackageId, StagingWritesThePackageAsItsIdReads)
{
    claimOf("3001", "8");
    claimOf("3002", "1 ");
    claimOf("3003", "");
    Choices c;
    c.site = QStringLiteral("DEMO");
    c.pbefDate = QDate(2024, 6, 1);
    c.transDate = kDay;
    c.typeIndex = 0;
    c.typeText = QStringLiteral("SSS");
    for (const char *id : {"3001", "3002", "3003"})
        ASSERT_EQ(stageClaim(shared(), *globals().gClaim, c, QString::fromLatin1(id), QStringLiteral("0801")).result,
                  StageResult::Staged)
            << id;
    EXPECT_EQ(text(QStringLiteral("SELECT packageid || '|' || Casetype FROM Medicare.Medic_DumpTransmittal "
                                  "WHERE IdNum = '3001'")),
              QStringLiteral("8|2"));
    EXPECT_EQ(text(QStringLiteral("SELECT packageid || '|' || Casetype FROM Medicare.Medic_DumpTransmittal "
                                  "WHERE IdNum = '3002'")),
              QStringLiteral("1|0"));
    // A row staged before, its ID padded, is of the list of claims without
    // a package.
    db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpTransmittal SET packageid = ' 1 ' WHERE IdNum = '3002'"));
    QStringList none = column(stagedClaims(shared(), stagingQuery(c, Refresh::TransType, 1)), 0);
    none.sort();
    EXPECT_EQ(none, (QStringList{"3002", "3003"})) << "an empty ID is no package";
    EXPECT_EQ(column(stagedClaims(shared(), stagingQuery(c, Refresh::TransType, 2)), 0), QStringList{"3001"});
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PaddedPackageId);
