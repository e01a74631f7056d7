/*
 * Drives a claim through checking, staging and deletion against a real database, with the messages
 * shown to the clerk scripted in advance. checkClaim decides whether a claim may be added and can
 * fill a RecordMark; stageClaim takes that mark, writes the row in Medic_DumpTransmittal, clears
 * the claim's old number and logs the addition; deleteStaged undoes a staging. The tests then read
 * the tables back to see what was written or left alone. Between check and write, or between list
 * and delete, some tests change the claim as another workstation would.
 */
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/Lists.h"
#include "transmittal/Staging.h"

#include <QThread>

// Staging a claim: the checks in their order with their messages, the row
// each site writes, and nothing written by a refusal.

using namespace cd;
using namespace cd::transmittal;

namespace {

// Holds what the tests share: a valid set of choices, row counts for the staging and log tables,
// and access to the one global claim record that the checks and the staging work on.
class StagingTest : public test::TransmittalTest {
protected:
    void SetUp() override
    {
        TransmittalTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before any database work is done.
        if (IsSkipped())
            return;
        neighbourClaim();
    }
    // Also sets the global site code, so the most recent call decides the site for code that reads
    // the global. The transmittal date is the day before pbefDate, which keeps the PBEF rules out
    // of a test unless it moves one of the two dates.
    Choices choices(const char *site = "DEMO")
    {
        Choices c;
        c.site = QString::fromLatin1(site);
        globals().gSiteCode = c.site;
        c.pbefDate = QDate(2024, 6, 1);
        c.transDate = QDate(2024, 5, 31);
        c.typeIndex = 0;
        c.typeText = QStringLiteral("SSS");
        return c;
    }

    // Counts the whole table, not one claim's rows, so a stray row for another claim would show as
    // well.
    int staged() { return count(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpTransmittal")); }
    int logs() { return count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")); }
    ClaimRecord &claim() { return *globals().gClaim; }
};

TEST_P(StagingTest, ChecksComeInOrderAndARefusalWritesNothing)
{
    addClaim({.idNum = QStringLiteral("1001")});
    addClaim({.idNum = QStringLiteral("2002B")});
    addClaim({.idNum = QStringLiteral("3003"), .memberType = QStringLiteral("2")});
    addClaim({.idNum = QStringLiteral("4004")});
    transmitted(QStringLiteral("4004"), QDate(2024, 5, 3), QStringLiteral("12"));
    // A claim that still carries the number of an earlier transmittal keeps
    // it when it is refused.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = '9' WHERE IDNum = '3003'"));

    // One refused entry: the text typed, the line the claim already has on the list (0 when it is
    // not there), the patient option chosen, the messages expected, and the two flags the outcome
    // must carry.
    struct Case {
        const char *what;
        QString typed;
        int line;
        int patientOption;
        std::vector<QString> messages;
        bool clearEntry;
        bool reload;
    };
    // The blank in " 1001" is typed on purpose: the message must name the claim without it. The
    // two patient-option cases differ in their IDs only by the letter, 2002B being taken for an
    // out-patient and 1001 for an inpatient. Those two refusals leave both flags false, so the
    // entry is neither cleared nor the list reloaded.
    const Case cases[] = {
        {"on the list", QStringLiteral(" 1001"), 3, 0, {QStringLiteral("1001 is already in line number 3.")}, true, true},
        {"transmitted", QStringLiteral("4004"), 0, 0, {QStringLiteral("Patients already transmitted.! 05/03/2024")}, true,
         false},
        {"I.P. with a visit", QStringLiteral("2002B"), 0, 1, {QStringLiteral("You have selected an out-patient!")}, false,
         false},
        {"O.P. with an admission", QStringLiteral("1001"), 0, 2, {QStringLiteral("You have selected an inpatient!")},
         false, false},
        {"no claim record", QStringLiteral("9999"), 0, 0,
         {QStringLiteral("Record not found! Please verify if patient's Form 2 is completed.")}, true, true},
        {"another member type", QStringLiteral("3003"), 0, 0, {kNotInGroup}, true, true},
    };
    for (const Case &k : cases) {
        // Messages have to be queued before the call that shows them. The verify at the end of
        // each round ties a missing message to the case that should have shown it.
        for (const QString &m : k.messages)
            ui_.expectMessage(m);
        Choices c = choices();
        c.patientOption = k.patientOption;
        const CheckOutcome out = checkClaim(shared(), claim(), c, Way::Add, k.typed, k.line);
        EXPECT_FALSE(out.accepted) << k.what;
        EXPECT_EQ(out.clearEntry, k.clearEntry) << k.what;
        EXPECT_EQ(out.reload, k.reload) << k.what;
        ui_.verify();
    }
    // Counted once after the loop, which covers all the refusals, since nothing in this test
    // stages a claim or empties the tables.
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(logs(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '3003'")),
              QStringLiteral("9"));

    // A refiled claim may be sent again; a combo reading ALL takes any type.
    Choices refiled = choices();
    // Claim 4004 was refused above as already transmitted; the refiled flag is the only thing
    // changed. In the same way 3003, refused for its member type, passes once the combo's text is
    // ALL.
    refiled.refiled = true;
    EXPECT_TRUE(checkClaim(shared(), claim(), refiled, Way::Add, QStringLiteral("4004"), 0).accepted);
    Choices all = choices();
    all.typeText = QStringLiteral("ALL");
    EXPECT_TRUE(checkClaim(shared(), claim(), all, Way::Add, QStringLiteral("3003"), 0).accepted);
    // An empty entry leaves clearEntry false, where the unknown number 9999 set it.
    EXPECT_TRUE(checkClaim(shared(), claim(), choices(), Way::Add, QString(), 0).clearEntry == false);
}

TEST_P(StagingTest, APickIsCheckedByItsOwnRules)
{
    addClaim({.idNum = QStringLiteral("1001")});
    addClaim({.idNum = QStringLiteral("3003"), .memberType = QStringLiteral("2")});
    // On the list already, or without a record: the pick stays marked.
    ui_.expectMessage(QStringLiteral("1001 is already in line number 1."));
    CheckOutcome out = checkClaim(shared(), claim(), choices(), Way::Pick, QStringLiteral("1001"), 1);
    EXPECT_TRUE(out.picked);
    EXPECT_FALSE(out.showOnGrid);
    ui_.expectMessage(QStringLiteral("Record not found!"));
    out = checkClaim(shared(), claim(), choices(), Way::Pick, QStringLiteral("5555"), 0);
    EXPECT_TRUE(out.picked);
    // The combo's ALL is no exception for a pick.
    Choices all = choices();
    // The same choice let 3003 through when it was typed in with Way::Add; as a pick it is refused
    // and loses its mark.
    all.typeText = QStringLiteral("ALL");
    ui_.expectMessage(kNotInGroup);
    EXPECT_FALSE(checkClaim(shared(), claim(), all, Way::Pick, QStringLiteral("3003"), 0).picked);
    out = checkClaim(shared(), claim(), choices(), Way::Pick, QStringLiteral("1001"), 0);
    EXPECT_TRUE(out.picked && out.showOnGrid);
    // At ZORB a pick is kept for the close, without a line.
    out = checkClaim(shared(), claim(), choices("ZORB"), Way::Pick, QStringLiteral("3003"), 0);
    // Claim 3003 is of member type 2 while the choices still say SSS, so this pick also shows that
    // the mismatch refused at DEMO does not stop it at ZORB.
    EXPECT_TRUE(out.picked);
    EXPECT_FALSE(out.showOnGrid);
    // ZUNTA's Hemo and Chemo with All skip the group test.
    Choices zunta = choices("ZUNTA");
    // Only cancerOption and the site differ from the refused case. The outcome carries zuntaBypass
    // so that the caller can tell this acceptance from an ordinary one.
    zunta.cancerOption = 2;
    out = checkClaim(shared(), claim(), zunta, Way::Add, QStringLiteral("3003"), 0);
    EXPECT_TRUE(out.accepted && out.zuntaBypass);
    // Checking alone never writes a staging row, not even for the claims accepted above.
    EXPECT_EQ(staged(), 0);
}

TEST_P(StagingTest, TheTransmittedCheckAtWqtNamesTheReceipt)
{
    addClaim({.idNum = QStringLiteral("4004")});
    transmitted(QStringLiteral("4004"), QDate(2024, 5, 3), QStringLiteral("12"));
    // Two messages are expected from one refusal, the date first and the receipt second. The setup
    // records a transmittal but no receipt, hence "Not Yet".
    ui_.expectMessage(QStringLiteral("Patients already transmitted.! 05/03/2024"));
    ui_.expectMessage(QStringLiteral("Claims Received from PHILHealth.! Not Yet")).withTitle(kMessageTitle);
    EXPECT_FALSE(checkClaim(shared(), claim(), choices("WQT"), Way::Add, QStringLiteral("4004"), 0).accepted);
}

TEST_P(StagingTest, EachSiteWritesItsRow)
{
    // The apostrophe in the name would break an SQL statement built by joining strings, so the row
    // arriving intact shows that the name is passed on properly.
    addClaim({.idNum = QStringLiteral("1001"), .lastName = QStringLiteral("O'NEIL"), .memberType = QStringLiteral("5"),
              .packageId = QStringLiteral("77"), .packageCaseType = QStringLiteral("2")});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = 'TN1', isPBEF = '2' WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HemoNum) VALUES ('1001', 'HD9')"));
    // isPBEF is filled only from pbefDate on: KSV and HOVEK leave it NULL on 2024-05-31 and write
    // 2 on 2024-06-01. ZORB leaves case type, date and user NULL and sets ishemo and MemberType5
    // instead, from the HemoNum row and the member type 5 given above. The type column reads 1 in
    // every case although the member's own type is 5.
    struct Case {
        const char *site;
        QDate day;
        PbefOption pbef;
        const char *row; // idnum|patient|member|package|tracking|refiled|type|casetype|dateadded|user|isPBEF|ishemo|type5
    } cases[] = {
        {"DEMO", QDate(2024, 5, 31), PbefOption::Nothing, "1001|O'NEIL, JUAN M|DELA CRUZ, PEDRO S|77|TN1|0|1|2|2024-05-31|0801|NULL|NULL|NULL"},
        {"KSV", QDate(2024, 5, 31), PbefOption::Nothing, "1001|O'NEIL, JUAN M|DELA CRUZ, PEDRO S|77|TN1|0|1|2|2024-05-31|0801|NULL|NULL|NULL"},
        {"KSV", QDate(2024, 6, 1), PbefOption::None, "1001|O'NEIL, JUAN M|DELA CRUZ, PEDRO S|77|TN1|0|1|2|2024-06-01|0801|2|NULL|NULL"},
        {"HOVEK", QDate(2024, 6, 1), PbefOption::Yes, "1001|O'NEIL, JUAN M|DELA CRUZ, PEDRO S|77|TN1|0|1|2|2024-06-01|0801|2|NULL|NULL"},
        {"HOVEK", QDate(2024, 5, 31), PbefOption::Yes, "1001|O'NEIL, JUAN M|DELA CRUZ, PEDRO S|77|TN1|0|1|2|2024-05-31|0801|NULL|NULL|NULL"},
        {"ZORB", QDate(2024, 6, 1), PbefOption::Nothing, "1001|O'NEIL, JUAN M|DELA CRUZ, PEDRO S|77|TN1|0|1|NULL|NULL|NULL|NULL|1|1"},
    };
    for (const Case &k : cases) {
        // Without this the second site would be refused, because the claim would already be staged
        // from the first.
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal"));
        Choices c = choices(k.site);
        c.transDate = k.day;
        c.pbef = k.pbef;
        EXPECT_EQ(stageClaim(shared(), claim(), c, QStringLiteral("1001"), QStringLiteral("0801")).result,
                  StageResult::Staged)
            << k.site;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT IdNum, PatientName, MemberName, PackageID, TrackingNumber, isRefiled, MemberType, Casetype, dateadded, userid, "
            "isPBEF, ishemo, MemberType5 FROM Medicare.Medic_DumpTransmittal"));
        // Has to stop the test on failure, since the first row is taken from the result just
        // below.
        ASSERT_EQ(rs.recordCount(), 1) << k.site;
        QStringList cells;
        // NULL is spelled out so that it cannot pass for empty text, and a date with a time is cut
        // down to its date, so that the expected text does not depend on how an engine returns the
        // time of day.
        for (const QVariant &v : rs.rows().front())
            cells << (v.isNull() ? QStringLiteral("NULL")
                      : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                                                           : db::Recordset::toText(v));
        EXPECT_EQ(cells.join(u'|'), QString::fromLatin1(k.row)) << k.site;
    }
}

TEST_P(StagingTest, StagingClearsTheOldNumberAndLogsInOneTransaction)
{
    addClaim({.idNum = QStringLiteral("1001")});
    // Gives the claim a number of both kinds, so that clearing the wrong one, or both, would show.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = '9', RefiledNum = '4' WHERE IDNum = '1001'"));
    Choices refiled = choices();
    refiled.refiled = true;
    ASSERT_EQ(stageClaim(shared(), claim(), refiled, QStringLiteral("1001"), QStringLiteral("0801")).result,
              StageResult::Staged);
    // Refiled: the refiled number goes, the first filing's stays.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(RefiledNum, 'none') FROM Medicare.tbMedPatient")), QStringLiteral("none"));
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient")), QStringLiteral("9"));
    EXPECT_EQ(text(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs WHERE IDNum = '1001'")),
              QStringLiteral("Adm#: 1001 - Added for Transmittal Report"));

    // Staged already, by anyone: refused, and the claim keeps its number.
    ui_.expectMessage(kAlreadyAdded).withTitle(kMessageTitle);
    // This call is not for a refiling, so a successful staging would have cleared the 9. The
    // number still being there, with one staging row and one log row, shows that the refusal undid
    // or skipped the whole step.
    EXPECT_EQ(stageClaim(shared(), claim(), choices(), QStringLiteral("1001"), QStringLiteral("0802")).result,
              StageResult::AlreadyAdded);
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient")), QStringLiteral("9"));
    EXPECT_EQ(staged(), 1);
    EXPECT_EQ(logs(), 1);

    // KSV cannot stage without a PBEF choice from the PBEF forms on.
    addClaim({.idNum = QStringLiteral("2002")});
    Choices ksv = choices("KSV");
    // Equal dates are the boundary: the day pbefDate itself already demands a choice. The claim is
    // refused with neither a row nor a log entry, so both counts stay at 1.
    ksv.transDate = ksv.pbefDate;
    ui_.expectMessage(kNoPbefChoice);
    EXPECT_EQ(stageClaim(shared(), claim(), ksv, QStringLiteral("2002"), QStringLiteral("0801")).result,
              StageResult::Refused);
    EXPECT_EQ(staged(), 1);
    EXPECT_EQ(logs(), 1);
}

// The check of a sent claim and the clearing of its old number are one: a
// claim transmitted at another workstation after its checks passed (while
// the clerk answered whether to start another batch) is not staged and keeps
// the number it was sent under; a refiling numbered elsewhere meanwhile is
// refused in words; a staging without checks of its own still checks in
// the claim's turn. A refusal writes nothing.
TEST_P(StagingTest, AClaimTransmittedElsewhereAfterItsChecksKeepsItsNumber)
{
    addClaim({.idNum = QStringLiteral("1001")});
    addClaim({.idNum = QStringLiteral("2002")});
    // Shows both numbers of a claim in one text, first filing before the slash and refiling after
    // it, with "-" for NULL. "15/-" is a claim sent under 15 and never refiled.
    const auto numbers = [this](const char *idNum) {
        return text(QStringLiteral("SELECT COALESCE(TransmittalNum, '-') || '/' || COALESCE(RefiledNum, '-') "
                                   "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                    {QString::fromLatin1(idNum)});
    };

    RecordMark checked;
    // The check passes and fills the mark with the claim's state at that moment. The transmittal
    // that follows makes the mark out of date before stageClaim gets it.
    ASSERT_TRUE(checkClaim(shared(), claim(), choices(), Way::Add, QStringLiteral("1001"), 0, &checked).accepted);
    transmitted(QStringLiteral("1001"), QDate(2024, 5, 30), QStringLiteral("15"));
    ui_.expectMessage(QStringLiteral("Patients already transmitted.! 05/30/2024")).withTitle(kMessageTitle);
    EXPECT_EQ(stageClaim(shared(), claim(), choices(), QStringLiteral("1001"), QStringLiteral("0801"), &checked).result,
              StageResult::Refused);
    ui_.verify();
    EXPECT_EQ(numbers("1001"), QStringLiteral("15/-"));

    // Without the checks' mark the claim is checked as it stands.
    ui_.expectMessage(QStringLiteral("Patients already transmitted.! 05/30/2024"));
    // No mark is passed, so there is nothing to compare with; the refusal comes from stageClaim
    // running the check on the transmitted claim itself.
    EXPECT_EQ(stageClaim(shared(), claim(), choices(), QStringLiteral("1001"), QStringLiteral("0801")).result,
              StageResult::Refused);
    ui_.verify();
    EXPECT_EQ(numbers("1001"), QStringLiteral("15/-"));

    // A refiling: the stale number a Recompute left is cleared, but not one
    // given at another workstation after the checks.
    Choices refiled = choices();
    refiled.refiled = true;
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET RefiledNum = '4' WHERE IDNum = '2002'"));
    // The mark is taken while RefiledNum is 4, and the number becomes 7 before staging. A refiling
    // has no "already transmitted" message to fall back on, so the difference is reported by a
    // RecordChanged exception instead of a Refused result.
    ASSERT_TRUE(checkClaim(shared(), claim(), refiled, Way::Add, QStringLiteral("2002"), 0, &checked).accepted);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET RefiledNum = '7' WHERE IDNum = '2002'"));
    try {
        stageClaim(shared(), claim(), refiled, QStringLiteral("2002"), QStringLiteral("0801"), &checked);
        // Reached only when stageClaim returns normally, which would mean that the 7 had been
        // overlooked.
        ADD_FAILURE() << "staged over the number given elsewhere";
    } catch (const RecordChanged &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The transmittal of claim 2002 was changed at another workstation after "
                                           "the claim was checked; it was not added. Add it again to check it as it "
                                           "is now."));
    }
    EXPECT_EQ(numbers("2002"), QStringLiteral("-/7"));
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(logs(), 0);

    // Checking again renews the mark with RefiledNum at 7. Staging now finds the claim as it was
    // checked, so the same number that blocked it before is cleared and the row is written.
    ASSERT_TRUE(checkClaim(shared(), claim(), refiled, Way::Add, QStringLiteral("2002"), 0, &checked).accepted);
    EXPECT_EQ(stageClaim(shared(), claim(), refiled, QStringLiteral("2002"), QStringLiteral("0801"), &checked).result,
              StageResult::Staged);
    EXPECT_EQ(numbers("2002"), QStringLiteral("-/-"));
    EXPECT_EQ(staged(), 1);
}

TEST_P(StagingTest, TwoClerksStagingOneClaimAtOnceLeaveOneRow)
{
    addClaim({.idNum = QStringLiteral("1001")});
    bool results[2] = {false, false};
    QString errors[2];
    // Runs on a thread for each clerk. Index i keeps their results and errors apart, and
    // exceptions are caught here because they must not leave the thread.
    auto stageFrom = [&](int i) {
        try {
            // Each clerk's workstation: a connection of the program's own,
            // watched.
            std::unique_ptr<db::Database> own = fresh().openProgram();
            db::Transaction t(*own);
            // Calls the row writer directly, without the checks, so that nothing but the write
            // itself can keep the second row out. The result says whether this call added the row.
            results[i] = writeStagingRow(*own, {{QStringLiteral("idnum"), QStringLiteral("userid")},
                                                {QStringLiteral("1001"), QString::number(i)}});
            // Keeps the new row uncommitted for a while, so that the other clerk's write is likely
            // to arrive before it can be seen.
            QThread::msleep(50);
            t.commit();
        } catch (const std::exception &e) {
            errors[i] = QString::fromUtf8(e.what());
        }
    };
    std::unique_ptr<QThread> a(QThread::create(stageFrom, 0));
    std::unique_ptr<QThread> b(QThread::create(stageFrom, 1));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    // Exactly one clerk may get true. With both error texts empty, the loser must have been told
    // by a false result and not by a database error.
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(staged(), 1);
}

TEST_P(StagingTest, TheStagedClaimSelectsItsTypeOption)
{
    // The first day of the case rates. Claim 1001, admitted on that very day, counts as under
    // them. Claim 1002 was admitted the day before and then loses its patient row, so it has no
    // admission date to find.
    const QDate acr(2011, 9, 1);
    addClaim({.idNum = QStringLiteral("1001"), .admitted = acr});
    addClaim({.idNum = QStringLiteral("1002"), .admitted = acr.addDays(-1)});
    db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '1002'"));
    // The facts are handed in rather than read from a staged row. Case type '1' selects option 0,
    // '2' selects option 1, and a claim without a package, or with case type '0', selects 3. The
    // transmittal type depends on the date: package 9 of case type '2' gives 1/0/false for claim
    // 1001 but 1/2/true for claim 1002. An option already at 3 is kept even where the package
    // alone would select 0.
    struct Case {
        const char *what;
        QString idNum;
        ClaimFacts facts;
        int caseTypeOption;
        int caseType;
        int transType;
        bool caseRate;
    } cases[] = {
        {"case rates, medical", QStringLiteral("1001"), {.packageId = QStringLiteral("8"), .caseType = QStringLiteral("1")}, 2, 0, 0, false},
        {"case rates, procedural", QStringLiteral("1001"), {.packageId = QStringLiteral("9"), .caseType = QStringLiteral("2")}, 0, 1, 0, false},
        {"case rates, no package", QStringLiteral("1001"), {.packageId = QStringLiteral("1"), .caseType = QStringLiteral("0")}, 2, 3, 0, false},
        {"All Case Rate stays", QStringLiteral("1001"), {.packageId = QStringLiteral("8"), .caseType = QStringLiteral("1")}, 3, 3, 0, false},
        // No admission date counts as before the case rates.
        {"fee for service", QStringLiteral("1002"), {.packageId = QStringLiteral("1"), .caseType = QStringLiteral("0")}, 2, 3, 1, false},
        {"case rate package", QStringLiteral("1002"), {.packageId = QStringLiteral("8"), .caseType = QStringLiteral("0")}, 0, 3, 2, true},
        {"case rate package of a case type", QStringLiteral("1002"), {.packageId = QStringLiteral("9"), .caseType = QStringLiteral("2")}, 2, 1, 2, true},
    };
    for (const Case &k : cases) {
        Choices c = choices();
        c.caseTypeOption = k.caseTypeOption;
        const TypeOption t = typeOptionAfterStaging(shared(), c, k.idNum, k.facts, acr);
        EXPECT_EQ(t.caseType, k.caseType) << k.what;
        EXPECT_EQ(t.transType, k.transType) << k.what;
        EXPECT_EQ(t.caseRate, k.caseRate) << k.what;
    }
}

// A claim staged on the transmittal date is in the list of the case-type
// option its staging selects: of the case rates with a package of either
// case type or none, and of the older schedules, with a package or without.
TEST_P(StagingTest, AStagedClaimShowsInTheListItSelects)
{
    // The five claims cover the branches: under the case rates with case type '1', with '2' and
    // without a package, then admitted before them without a package and with one of case type
    // '0'.
    const QDate acr(2011, 9, 1);
    addClaim({.idNum = QStringLiteral("1001"), .packageId = QStringLiteral("21"), .packageCaseType = QStringLiteral("1")});
    addClaim({.idNum = QStringLiteral("1002"), .packageId = QStringLiteral("22"), .packageCaseType = QStringLiteral("2")});
    addClaim({.idNum = QStringLiteral("1003")});
    addClaim({.idNum = QStringLiteral("1004"), .admitted = QDate(2009, 3, 2), .discharged = QDate(2009, 3, 6)});
    addClaim({.idNum = QStringLiteral("1005"), .packageId = QStringLiteral("23"), .packageCaseType = QStringLiteral("0"),
              .admitted = QDate(2010, 7, 5), .discharged = QDate(2010, 7, 9)});
    for (const char *key : {"1001", "1002", "1003", "1004", "1005"}) {
        const QString idNum = QString::fromLatin1(key);
        // Starts once from an ordinary option and once from 2, the list of transmitted claims. A
        // staged claim is not in that list, so the option has to move away from 2.
        for (const int chosen : {0, 2}) {
            Choices c = choices();
            c.caseTypeOption = chosen;
            db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal"));
            const Staged s = stageClaim(shared(), claim(), c, idNum, QStringLiteral("0801"));
            ASSERT_EQ(s.result, StageResult::Staged) << key;
            const TypeOption t = typeOptionAfterStaging(shared(), c, idNum, s.facts, acr);
            ASSERT_NE(t.caseType, 2) << key << ": the list of transmitted claims holds no staged claim";
            // The list is queried with the option just returned, not with the one chosen at the
            // start. If the rule that selects the option and the filter of the list ever disagree,
            // the claim a clerk has just added would vanish from view.
            const db::Recordset listed = stagedClaims(shared(), stagingQuery(c, Refresh::CaseType, t.caseType));
            QStringList keys;
            for (const db::Row &row : listed.rows())
                keys << row[0].toString().trimmed();
            // The staging table holds this one claim, so the list must contain it and nothing
            // else.
            EXPECT_EQ(keys, QStringList{idNum}) << key << " not in the list of option " << t.caseType;
        }
    }
}

TEST_P(StagingTest, DeleteTakesTheClaimOutOfItsTransmittalOfTheKind)
{
    addClaim({.idNum = QStringLiteral("1001")});
    transmitted(QStringLiteral("1001"), QDate(2024, 5, 3), QStringLiteral("12"));
    // The last argument files this one as a refiling, which gives the claim two live numbers, 12
    // and 3. Deleting the refiled one must leave everything that belongs to 12.
    transmitted(QStringLiteral("1001"), QDate(2024, 7, 3), QStringLiteral("3"), true);
    // The ID is stored with a trailing blank, and the delete must find the row all the same.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, userid) VALUES ('1001 ', '0801')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLogs (IDNum, remarks) VALUES "
                                "('1001', 'Generated Transmittal Number: 12'), "
                                "('1001', 'Generated Refiled Transmittal Number: 3')"));
    // The true chooses the refiled kind. It decides which number is cleared, which transmittal log
    // line goes and how the deletion is worded in tbMedLogs.
    deleteStaged(shared(), QStringLiteral("1001"), true, QStringLiteral("0801"));
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(RefiledNum, 'none') || '/' || TransmittalNum FROM Medicare.tbMedPatient")),
              QStringLiteral("none/12"));
    EXPECT_EQ(text(QStringLiteral("SELECT remarks FROM Medicare.tbMedTransmittalLogs")),
              QStringLiteral("Generated Transmittal Number: 12"));
    EXPECT_EQ(text(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs")),
              QStringLiteral("Adm#: 1001 - Deleted from Refiled Transmittal"));
}

// Delete is measured against the number the list showed on the claim's row:
// a claim numbered, renumbered or cleared at another workstation since is
// refused, and stays as that workstation left it.
TEST_P(StagingTest, DeleteRefusesAClaimWhoseNumberChangedSinceTheListShowedIt)
{
    struct Case {
        const char *what;
        const char *shown;
        const char *elsewhere; // the number the other workstation leaves, nullptr for none
        bool refused;
    };
    // What counts is the value and not whether someone wrote to the row: in "as shown" the other
    // connection writes 12 over 12 and the delete goes through. An empty shown number matches a
    // NULL in the table, so a claim that was only staged can be deleted too.
    const Case cases[] = {
        {"numbered elsewhere", "", "2091", true},
        {"renumbered elsewhere", "12", "13", true},
        {"cleared elsewhere", "12", nullptr, true},
        {"as shown", "12", "12", false},
        {"staged only, as shown", "", nullptr, false},
    };
    addClaim({.idNum = QStringLiteral("1001")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The claim as the list shows it.
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal"));
        // Staging row and number are set anew in each round, because a delete that succeeds
        // removes the row the next case needs.
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, userid) VALUES ('1001', '0801')"));
        // The test on the first character turns an empty shown number into NULL, the way an
        // unnumbered claim is stored.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ? WHERE IDNum = '1001'"),
                     {*c.shown ? QVariant(QString::fromLatin1(c.shown)) : QVariant()});
        // Goes through a second connection, after the list's number has been fixed and before the
        // delete, which is the gap the comparison has to cover.
        fresh().openAnother()->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ? WHERE IDNum = '1001'"),
                                       {c.elsewhere ? QVariant(QString::fromLatin1(c.elsewhere)) : QVariant()});
        if (!c.refused) {
            deleteStaged(shared(), QStringLiteral("1001"), false, QStringLiteral("0801"), QString::fromLatin1(c.shown));
            EXPECT_EQ(staged(), 0);
            continue;
        }
        try {
            // The last argument is the number the list showed. It is compared with the stored one
            // before anything is removed.
            deleteStaged(shared(), QStringLiteral("1001"), false, QStringLiteral("0801"), QString::fromLatin1(c.shown));
            ADD_FAILURE() << "deleted";
        } catch (const RecordChanged &e) {
            EXPECT_EQ(e.text(), QStringLiteral("The transmittal of claim 1001 was changed at another workstation after "
                                               "the list showed it; it was not deleted. Reload the list (click its "
                                               "option again) to see it as it is now."));
        }
        // Both halves have to survive a refusal: the staging row is still there, and the claim has
        // the number the other workstation left, or none if it was cleared.
        EXPECT_EQ(staged(), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(TransmittalNum, 'none') FROM Medicare.tbMedPatient")),
                  QString::fromLatin1(c.elsewhere ? c.elsewhere : "none"));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(StagingTest);
