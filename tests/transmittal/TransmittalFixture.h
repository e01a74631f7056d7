#pragma once
// The transmittal windows and rules on a fresh database: a logged-in clerk,
// the claim record and membership type components connected, approvals
// off, the prompts answered by a script and the other windows recorded
// instead of shown; and a small hospital of claims to stage and send, with a
// neighbouring claim sent long ago beside them (neighbourClaim()).
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Clerk.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/WidgetFinder.h"
#include "tests/support/WriteWatch.h"
#include "transmittal/Codes.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace cd::test {

// Membership types 1 SSS, 2 GSIS, 3 OWWA, 4 Indigent, 5 Voluntary.
inline const QStringList kMemberTypes{QStringLiteral("SSS"), QStringLiteral("GSIS"), QStringLiteral("OWWA"),
                                      QStringLiteral("Indigent"), QStringLiteral("Voluntary")};

// A claim of the fixture hospital.
struct ClaimRow {
    QString idNum;
    QString lastName = QStringLiteral("DELA CRUZ");
    QString firstName = QStringLiteral("JUAN");
    QString memberType = QStringLiteral("1");
    QString memberNumber = QStringLiteral("01-234567890-1");
    QString packageId = QStringLiteral("1"); // '1' none; a package of case type packageCaseType
    QString packageCaseType = QStringLiteral("1");
    bool computed = true;
    QDate admitted = QDate(2024, 3, 1);
    QDate discharged = QDate(2024, 3, 5);
    bool tbDots = false;
    double orCharge = -1;   // a tbMedClaim row with this operating-room charge; none below 0
    bool orRecord = false;
};

// A claim record on another workstation's connection.
inline void connectAt(ClaimRecord &claim, db::Database &at)
{
    if (!claim.InitConnection([&at]() -> db::Database & { return at; }))
        throw std::runtime_error("the claim record did not connect");
}

class TransmittalTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("0801")));
        grantMenuRights(db(), {QStringLiteral("0801")});
        Globals &g = globals();
        g.gUser->EmployeeName = QStringLiteral("Maria Santos");
        g.gMembershipType = std::make_unique<MembershipTypes>();
        ASSERT_TRUE(g.gMembershipType->InitConnection(sharedConnection()));
        g.gClaim->Signatory.SignatoryName = QStringLiteral("Dr. Ana Reyes");
        g.gClaim->Signatory.OfficialCapacity = QStringLiteral("Medical Director");
        g.gSiteCode = QStringLiteral("DEMO");
        g.settings.ACRFormsImplementationDate = QDateTime(QDate(2011, 9, 1), QTime(0, 0));
        g.settings.IsPBEFImplementationdate = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
        for (int i = 0; i < kMemberTypes.size(); ++i)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name, Address1, Address2) "
                                        "VALUES (?, ?, ?, ?)"),
                         {i + 1, kMemberTypes[i], kMemberTypes[i] + QStringLiteral(" office"),
                          QStringLiteral("Manila")});
        addSupervisor(db());
    }

    void TearDown() override
    {
        ui_.verify();
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // The shared connection, as the windows see the database.
    db::Database &shared() { return globals().db(); }

    // The test's reads: the neighbouring claim's rows are not among them.
    int count(const QString &statement, const db::Params &params = {})
    {
        return db().scalar(neighbour_.apart(statement), params).toInt();
    }
    QString text(const QString &statement, const db::Params &params = {})
    {
        return db::Recordset::toText(db().scalar(neighbour_.apart(statement), params));
    }

    // Claim 7001 of another patient, a GSIS member, staged and sent on
    // January 15th, 2020 under a number of its own by another clerk: its
    // header, stay and computation, its staged row, its transmittal record
    // and log, its quality objective step. A write of a transmittal window
    // that strays beyond its claims picks one of these rows, and the write
    // watch names it; no list of the tests' SSS claims or days shows it.
    void neighbourClaim()
    {
        const QDateTime sent(QDate(2020, 1, 15), QTime(15, 0));
        const auto add = [this](const char *table, const QString &insert, const db::Params &params = {}) {
            neighbour_.add(db(), QLatin1String(table), QStringLiteral("IDNum = '7001'"), insert, params);
        };
        add("Medicare.tbMedPatient",
            QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, "
                           "dcrdate, MemberType, MemberNumber, TransDate, TagTransmittal, TransmittalNum, transuserid, "
                           "isTBDotsPatient) VALUES ('7001', 'H7001', 'ZAMORA', 'ZENY', 'M', ?, ?, '2', '07-000000007-1', "
                           "?, 1, '2020-0007', '0809', 0)"),
            {QDateTime(QDate(2020, 1, 2), QTime(8, 0)), QDateTime(QDate(2020, 1, 5), QTime(10, 0)), sent});
        add("Patient_Data.tbPatient",
            QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('7001', "
                           "'H7001', ?, ?)"),
            {QDateTime(QDate(2020, 1, 2), QTime(8, 0)), QDateTime(QDate(2020, 1, 5), QTime(10, 0))});
        add("Medicare.tbMedActual", QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('7001', '1')"));
        add("Medicare.Medic_DumpTransmittal",
            QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, PackageID, "
                           "TrackingNumber, isRefiled, MemberType, Casetype, dateadded, userid) VALUES ('7001', "
                           "'ZAMORA, ZENY M', 'ZAMORA, ZENY M', '1', '', '0', '2', '1', ?, '0809')"),
            {QDateTime(sent.date(), QTime(0, 0))});
        add("Medicare.tbMedTransmittal",
            QStringLiteral("INSERT INTO Medicare.tbMedTransmittal (IDNum, TransDate, isTentative, UserID, isRefiled, "
                           "BatchTrans, TransmittalNum) VALUES ('7001', ?, 0, '0809', 0, 1, '2020-0007')"),
            {QDateTime(sent.date(), QTime(0, 0))});
        add("Medicare.tbMedTransmittalLogs",
            QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLogs (IDNum, userid, remarks, transdate) VALUES "
                           "('7001', '0809', 'Generated Transmittal Number: 2020-0007', ?)"),
            {sent});
        add("Medicare.tbQualityObjective",
            QStringLiteral("INSERT INTO Medicare.tbQualityObjective (IDNum, Step4Date, Step4UserName) VALUES ('7001', ?, "
                           "'Rosa Lim')"),
            {sent});
    }

    void addClaim(const ClaimRow &c)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
                                    "AdmDate, dcrdate, MemberType, MemberNumber, isTBDotsPatient) "
                                    "VALUES (?, ?, ?, ?, 'M', ?, ?, ?, ?, ?)"),
                     {c.idNum, QStringLiteral("H") + c.idNum, c.lastName, c.firstName, c.admitted, c.discharged,
                      c.memberType, c.memberNumber, c.tbDots ? 1 : 0});
        const bool visit = !transmittal::isAdmissionNumber(c.idNum);
        db().execute(QStringLiteral("INSERT INTO Patient_Data.%1 (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)")
                         .arg(visit ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient")),
                     {c.idNum, QStringLiteral("H") + c.idNum, c.admitted, c.discharged});
        if (!c.memberNumber.isEmpty() &&
            count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {c.memberNumber}) == 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName) "
                                        "VALUES (?, 'DELA CRUZ', 'PEDRO', 'S')"),
                         {c.memberNumber});
        if (c.computed)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES (?, ?)"),
                         {c.idNum, c.packageId});
        if (c.packageId != QLatin1String("1") &&
            count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPackage WHERE PackageID = ?"), {c.packageId}) == 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType) VALUES (?, ?, ?)"),
                         {c.packageId, QStringLiteral("Package ") + c.packageId, c.packageCaseType});
        if (c.orCharge >= 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES (?, ?)"),
                         {c.idNum, c.orCharge});
        if (c.orRecord)
            db().execute(QStringLiteral("INSERT INTO Station.tbORMasterFile (IdNum) VALUES (?)"), {c.idNum});
    }

    void addClaims(std::initializer_list<QString> ids)
    {
        for (const QString &id : ids)
            addClaim({.idNum = id});
    }

    // The claim transmitted on the day with that number (and patient class 1, batch type O).
    void transmitted(const QString &idNum, const QDate &day, const QString &number, bool refiled = false,
                     const QString &user = QStringLiteral("0801"))
    {
        db().execute(refiled ? QStringLiteral("UPDATE Medicare.tbMedPatient SET RefiledDate = ?, TagRefiled = 1, "
                                              "RefiledNum = ?, transuserid = ? WHERE IDNum = ?")
                             : QStringLiteral("UPDATE Medicare.tbMedPatient SET TransDate = ?, TagTransmittal = 1, "
                                              "TransmittalNum = ?, transuserid = ? WHERE IDNum = ?"),
                     {QDateTime(day, QTime(15, 0)), number.isEmpty() ? QVariant() : QVariant(number), user, idNum});
    }

    // The claim sent on the day: transmitted under that number (none when
    // empty) with its transmittal record of the kind under that number, as
    // the sending keeps them.
    void sent(const QString &idNum, const QDate &day, const QString &number, bool refiled = false,
              const QString &user = QStringLiteral("0801"))
    {
        transmitted(idNum, day, number, refiled, user);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittal (IDNum, TransDate, isTentative, UserID, "
                                    "isRefiled, BatchTrans, TransmittalNum) VALUES (?, ?, 0, ?, ?, 1, ?)"),
                     {idNum, QDateTime(day, QTime(0, 0)), user, refiled, number.isEmpty() ? QStringLiteral("") : number});
    }

    // The quality objective's transmittal step of a claim sent on the day,
    // in the afternoon, by another clerk.
    void qualityObjectiveStep(const QString &idNum, const QDate &day)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbQualityObjective (IDNum, Step4Date, Step4UserName) "
                                    "VALUES (?, ?, 'Rosa Lim')"),
                     {idNum, QDateTime(day, QTime(15, 0))});
    }

    // Every column of the claims' rows a generation may write (header,
    // transmittal record and log, quality objective) and the counter, one
    // line per row, NULL written as such: what was sent, to compare.
    QStringList sentState(const QStringList &ids)
    {
        QStringList lines;
        const auto dump = [&](const QString &statement, const db::Params &params) {
            db::Recordset rs = db().query(statement, params);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    cells << rs.fieldName(c).toLower() + u'=' +
                                 (rs.value(c).isNull() ? QStringLiteral("NULL") : rs.text(c));
                lines << cells.join(QStringLiteral(", "));
            }
        };
        for (const QString &id : ids)
            for (const char *table : {"tbMedPatient", "tbMedTransmittal", "tbMedTransmittalLogs", "tbQualityObjective"})
                dump(QStringLiteral("SELECT * FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)), {id});
        dump(QStringLiteral("SELECT * FROM Medicare.tbMedIndexNumber"), {});
        return lines;
    }

    void counter(const QString &transNum, const QString &refiledNum = QStringLiteral("1"))
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum, RefiledNum, TransNumFFS, "
                                    "RefiledNumFFS, TransNumCaseRate, RefiledNumCaseRate, Sequence, YearNow) "
                                    "VALUES (1, ?, ?, '30', '40', '50', '60', '15', ?)"),
                     {transNum, refiledNum, QDate::currentDate().year()});
    }

    // Approvals on; the next approval answered by the supervisor (or refused).
    void expectApproval(bool given, const QString &remarks) { test::expectApproval(ui_, given, remarks); }

    ScriptedUi ui_;
    RecordingNavigator nav_;
    NeighbourClaim neighbour_;
};

} // namespace cd::test
