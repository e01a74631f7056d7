#include "tests/support/UnitUnderWay.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ByBatch.h"
#include "transmittal/Generation.h"
#include "transmittal/Numbering.h"
#include "transmittal/TBDots.h"

#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

// The generation's run: what it writes, in which order, all or nothing; the
// letters' inputs; the tentative and TB-DOTS transmittals.

using namespace cd;
using namespace cd::transmittal;

namespace {

const QDate kDay(2024, 5, 31);

QString joined(const nav::ViewerInputs &v)
{
    QStringList parts;
    for (const nav::Input &i : v.inputs())
        parts << i.name + u'=' + i.value.toString();
    return parts.join(QStringLiteral(", "));
}

class GenerationTest : public test::TransmittalTest {
protected:
    void SetUp() override
    {
        TransmittalTest::SetUp();
        if (IsSkipped())
            return;
        neighbourClaim();
        shared().setTrace([this](const QString &statement, const db::Params &params) {
            const QString step = describe(statement, params);
            if (!step.isEmpty())
                steps_ << step;
        });
    }
    void TearDown() override
    {
        shared().setTrace({});
        TransmittalTest::TearDown();
    }

    // The writes of a run, one line each, as "what: values".
    static QString describe(const QString &s, const db::Params &p)
    {
        auto v = [&p](size_t i) { return i < p.size() ? db::Recordset::toText(p[i]) : QString(); };
        if (s.startsWith(QLatin1String("DELETE FROM Medicare.tbMedTransmittalReport WHERE UserID = ?")) && p.size() == 1)
            return QStringLiteral("prepare");
        if (s.startsWith(QLatin1String("UPDATE Medicare.tbMedIndexNumber SET")))
            return QStringLiteral("counter: ") + v(0);
        if (s.contains(QLatin1String("SET TransDate = ?")) || s.contains(QLatin1String("SET RefiledDate = ?")))
            return QStringLiteral("register: %1 %2 %3").arg(v(4), v(1), v(2));
        if (s.startsWith(QLatin1String("UPDATE Medicare.tbMedPatient SET TransmittalNum = ?")) ||
            s.startsWith(QLatin1String("UPDATE Medicare.tbMedPatient SET RefiledNum = ?")))
            return QStringLiteral("stamp: %1 %2").arg(v(1), v(0));
        if (s.contains(QLatin1String("SET IndexNumber")))
            return QStringLiteral("index: %1 %2").arg(v(1), v(0));
        if (s.contains(QLatin1String("SET CaseRateType")))
            return QStringLiteral("case rate type: %1 %2").arg(v(1), v(0));
        if (s.startsWith(QLatin1String("INSERT INTO Medicare.tbMedTransmittalLogs")))
            return QStringLiteral("transmittal log: %1 %2").arg(v(2), v(1));
        if (s.startsWith(QLatin1String("INSERT INTO Medicare.tbMedTransmittal ")))
            return QStringLiteral("%1: %2 %3 %4")
                .arg(v(2) == QLatin1String("1") || v(2) == QLatin1String("true") ? QStringLiteral("tentative")
                                                                                   : QStringLiteral("record"),
                     v(0), v(5), v(6));
        if (s.startsWith(QLatin1String("INSERT INTO Medicare.tbMedLogs")))
            return QStringLiteral("log: ") + v(1);
        return {};
    }

    GenerationInput input(std::vector<QString> claims, const char *site = "DEMO")
    {
        GenerationInput in;
        in.choices.site = QString::fromLatin1(site);
        in.choices.pbefDate = QDate(2024, 6, 1);
        in.choices.transDate = kDay;
        in.choices.typeIndex = 0;
        in.choices.caseTypeOption = 0;
        in.claims = std::move(claims);
        in.plan.site = in.choices.site;
        in.employeeCode = QStringLiteral("0801");
        return in;
    }

    int rows(const char *table) { return count(QStringLiteral("SELECT COUNT(*) FROM Medicare.%1").arg(QLatin1String(table))); }

    QStringList steps_;
};

TEST_P(GenerationTest, ANewBatchIsDrawnStampedRecordedAndLoggedInOrder)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("2002B")});
    counter(QStringLiteral("125"));
    GenerationInput in = input({QStringLiteral("1001"), QStringLiteral("2002B")});
    in.plan.newBatch = true;
    in.source = NumberSource::Drawn;
    in.allowIndexNumber = true;
    const GenerationResult r = generate(shared(), *globals().gClaim, in);
    EXPECT_EQ(r.number, QStringLiteral("125"));
    EXPECT_EQ(r.letterNumber, QStringLiteral("125"));
    EXPECT_EQ(r.indexNumber, QStringLiteral("20240531-01"));
    EXPECT_EQ(steps_, (QStringList{
                          QStringLiteral("prepare"),
                          QStringLiteral("counter: 126"),
                          QStringLiteral("register: 1001 1 O"),
                          QStringLiteral("stamp: 1001 125"),
                          QStringLiteral("transmittal log: 1001 Generated Transmittal Number: 125"),
                          QStringLiteral("index: 1001 20240531-01"),
                          QStringLiteral("case rate type: 1001 1"),
                          QStringLiteral("record: 1001 1 "),
                          QStringLiteral("register: 2002B 1 O"),
                          QStringLiteral("stamp: 2002B 125"),
                          QStringLiteral("transmittal log: 2002B Generated Transmittal Number: 125"),
                          QStringLiteral("index: 2002B 20240531-01"),
                          QStringLiteral("case rate type: 2002B 1"),
                          QStringLiteral("record: 2002B 1 "),
                          QStringLiteral("log: Trans#: 125 - Generate Transmittal Report"),
                      }));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TransmittalNum = '125' AND "
                                   "TagTransmittal = 1 AND transuserid = '0801'")),
              2);
    EXPECT_EQ(rows("tbMedTransmittalReport"), 2);
}

TEST_P(GenerationTest, ASecondGenerateOfTheStagedClaimsKeepsTheirNumber)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002")});
    counter(QStringLiteral("2124"));
    // The list stays staged after a generation and opens as a new batch.
    GenerationInput in = input({QStringLiteral("1001"), QStringLiteral("1002")});
    in.plan.newBatch = true;
    in.source = NumberSource::Drawn;
    EXPECT_EQ(generate(shared(), *globals().gClaim, in).letterNumber, QStringLiteral("2124"));
    steps_.clear();
    const GenerationResult again = generate(shared(), *globals().gClaim, in);
    EXPECT_EQ(again.number, QString()) << "no number drawn";
    EXPECT_EQ(again.letterNumber, QStringLiteral("2124"));
    EXPECT_EQ(steps_.filter(QStringLiteral("stamp")), QStringList());
    EXPECT_EQ(steps_.filter(QStringLiteral("counter")), QStringList());
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("2125"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TransmittalNum = '2124'")), 2);
}

TEST_P(GenerationTest, RefiledPbefAndTypedNumbers)
{
    addClaim({.idNum = QStringLiteral("1001")});
    GenerationInput in = input({QStringLiteral("1001")}, "QJ");
    in.choices.refiled = true;
    in.choices.transDate = in.choices.pbefDate; // the PBEF record from the date itself
    in.choices.patientOption = 3;
    in.choices.caseTypeOption = 1;
    in.plan.numberAsked = true;
    in.plan.batchCount = 1;
    in.source = NumberSource::Typed;
    in.typedNumber = QStringLiteral(" R-7 ");
    generate(shared(), *globals().gClaim, in);
    EXPECT_EQ(steps_, (QStringList{
                          QStringLiteral("prepare"),
                          QStringLiteral("register: 1001 4 O"),
                          QStringLiteral("stamp: 1001 R-7"),
                          QStringLiteral("transmittal log: 1001 Generated Refiled Transmittal Number: R-7"),
                          QStringLiteral("case rate type: 1001 2"),
                          QStringLiteral("record: 1001 4 0"),
                          QStringLiteral("log: Trans#: R-7 - Generate Transmittal Report"),
                      }));
    EXPECT_EQ(text(QStringLiteral("SELECT RefiledNum FROM Medicare.tbMedPatient")), QStringLiteral("R-7"));
}

TEST_P(GenerationTest, JoiningAListedTransmittalTakesItsNumberNotAnEarlierOne)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("31"));
    counter(QStringLiteral("50"));
    GenerationInput in = input({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    in.plan.listed = true;
    in.plan.batchCount = 1;
    const GenerationResult r = generate(shared(), *globals().gClaim, in);
    EXPECT_EQ(r.letterNumber, QStringLiteral("31"));
    EXPECT_FALSE(steps_.contains(QStringLiteral("stamp: 1002 31")));
    EXPECT_TRUE(steps_.contains(QStringLiteral("stamp: 1001 31")));
    EXPECT_TRUE(steps_.contains(QStringLiteral("stamp: 1003 31")));
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("50"));
}

// A list of transmitted claims printed again (the "Transmitted" list): the
// claims sent keep what was sent and who sent it, whoever prints, however
// often; a claim of the list not sent yet joins the transmittal; a refiling
// is a transmittal of its own.
TEST_P(GenerationTest, ATransmittedListPrintedAgainKeepsWhatWasSent)
{
    for (const bool refiled : {false, true}) {
        SCOPED_TRACE(refiled ? "refiled" : "first filing");
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedTransmittal", "Medicare.tbMedTransmittalLogs",
                                  "Medicare.tbMedTransmittalReport", "Medicare.tbMedIndexNumber", "Medicare.tbMedLogs",
                                  "Medicare.tbMedActual", "Patient_Data.tbPatient"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
        // Sent by another clerk in the afternoon, as the hospital's records
        // keep them: one with its log, one without.
        for (const char *id : {"1001", "1002"})
            sent(QString::fromLatin1(id), kDay, QStringLiteral("2091"), refiled, QStringLiteral("0803"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseRateType = '1', BatchType = 'O', "
                                    "IndexNumber = '20240531-01' WHERE IDNum IN ('1001', '1002')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLogs (IDNum, userid, remarks) "
                                    "VALUES ('1001', '0803', 'Generated Transmittal Number: 2091')"));
        // Refiling: the third claim was sent before under another number.
        if (refiled)
            transmitted(QStringLiteral("1003"), QDate(2024, 4, 2), QStringLiteral("1800"), false,
                        QStringLiteral("0803"));
        counter(QStringLiteral("2092"), QStringLiteral("2092"));
        const QStringList sent = sentState({QStringLiteral("1001"), QStringLiteral("1002")});

        GenerationInput in = input({QStringLiteral("1001"), QStringLiteral("1002")});
        in.choices.refiled = refiled;
        in.choices.caseTypeOption = 2; // "Transmitted"
        in.plan.listed = true;
        in.plan.batchCount = 1;
        in.allowIndexNumber = true;
        for (int print = 1; print <= 2; ++print) {
            SCOPED_TRACE(print);
            steps_.clear();
            const GenerationResult r = generate(shared(), *globals().gClaim, in);
            EXPECT_EQ(r.number, QString()) << "no number drawn";
            EXPECT_EQ(r.letterNumber, QStringLiteral("2091"));
            EXPECT_TRUE(r.registered.empty());
            EXPECT_EQ(sentState({QStringLiteral("1001"), QStringLiteral("1002")}), sent);
            // Nothing of the claims is written; the clerk's print is logged.
            EXPECT_EQ(steps_, (QStringList{QStringLiteral("prepare"),
                                           QStringLiteral("log: Trans#: 2091 - Generate Transmittal Report")}));
            // The letter lists them under their number.
            const db::Recordset letter = shared().query(
                QStringLiteral("SELECT IDNum, TransmittalNum, isRefiled FROM Medicare.tbMedTransmittalReport "
                               "WHERE UserID = '0801' ORDER BY IDNum"));
            ASSERT_EQ(letter.recordCount(), 2);
            EXPECT_EQ(letter.rows()[0][0].toString(), QStringLiteral("1001"));
            EXPECT_EQ(letter.rows()[1][1].toString(), QStringLiteral("2091"));
            EXPECT_EQ(*db::Recordset::toFlag(letter.rows()[1][2]), refiled);
        }

        // A date of several batches hands the list to the batch window:
        // nothing of the claims sent is registered again either.
        steps_.clear();
        in.plan.batchCount = 2;
        EXPECT_TRUE(generate(shared(), *globals().gClaim, in).plan.batchWindow);
        EXPECT_EQ(steps_,
                  (QStringList{QStringLiteral("prepare"), QStringLiteral("log: Open Transmittal Report By Batch")}));
        EXPECT_EQ(sentState({QStringLiteral("1001"), QStringLiteral("1002")}), sent);
        in.plan.batchCount = 1;

        // A claim of the list not sent yet joins the transmittal; the others
        // stay as sent.
        in.claims.push_back(QStringLiteral("1003"));
        const GenerationResult joined = generate(shared(), *globals().gClaim, in);
        EXPECT_EQ(joined.registered, std::vector<QString>{QStringLiteral("1003")});
        EXPECT_EQ(joined.number, QString());
        EXPECT_EQ(sentState({QStringLiteral("1001"), QStringLiteral("1002")}), sent);
        const db::Recordset third = shared().query(
            QStringLiteral("SELECT TransmittalNum, RefiledNum, transuserid, CaseRateType FROM Medicare.tbMedPatient "
                           "WHERE IDNum = '1003'"));
        EXPECT_EQ(third.text(QStringLiteral("TransmittalNum")), refiled ? QStringLiteral("1800") : QStringLiteral("2091"));
        EXPECT_EQ(third.text(QStringLiteral("RefiledNum")), refiled ? QStringLiteral("2091") : QString());
        EXPECT_EQ(third.text(QStringLiteral("transuserid")), QStringLiteral("0801"));
        EXPECT_EQ(third.text(QStringLiteral("CaseRateType")), QStringLiteral("2"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittalLogs WHERE IDNum = '1003'")), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("2092"));
    }
}

// The Transmittal Report window tells a claim sent by its transmittal
// record, as the batch letter does, not by the number it carries: a claim
// given its batch's number by the batch window and generated here is sent
// here, registered and recorded under that number; a claim sent without a
// number (No to the number question) keeps what was sent and takes no
// number of the generation.
TEST_P(GenerationTest, TheReportWindowTellsASentClaimByItsRecord)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    counter(QStringLiteral("125"));
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("2091"));
    sent(QStringLiteral("1003"), kDay, QString(), false, QStringLiteral("0803"));
    // The claim's rows, without the counter (last), which the draw moves.
    const auto rowsOf1003 = [this] {
        QStringList rows = sentState({QStringLiteral("1003")});
        rows.removeLast();
        return rows;
    };
    const QStringList asSent = rowsOf1003();
    GenerationInput in = input({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    in.plan.newBatch = true;
    in.source = NumberSource::Drawn;
    const GenerationResult r = generate(shared(), *globals().gClaim, in);
    EXPECT_EQ(r.registered, (std::vector<QString>{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(r.number, QStringLiteral("125"));
    EXPECT_EQ(r.letterNumber, QStringLiteral("125"));
    EXPECT_EQ(steps_.filter(QRegularExpression(QStringLiteral("^(register|stamp|record)"))),
              (QStringList{QStringLiteral("register: 1001 1 O"), QStringLiteral("record: 1001 1 "),
                           QStringLiteral("register: 1002 1 O"), QStringLiteral("stamp: 1002 125"),
                           QStringLiteral("record: 1002 1 ")}));
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QStringLiteral("2091"));
    EXPECT_EQ(rowsOf1003(), asSent);
}

// A claim was sent when it is registered as transmitted and its record of
// the kind names the number it carries: one that left its batch since (a
// recompute, the clearing of a stale number) is to send again, its earlier
// record kept; the exclusion from its batch removes the record of that batch
// alone.
TEST_P(GenerationTest, AClaimIsSentWhileItsRecordNamesTheNumberItCarries)
{
    struct Case {
        const char *what;
        bool refiled;
        std::function<void(const QString &id)> state;
        bool sent;
    };
    const auto recompute = [this](const QString &id) {
        const test::FixtureWrites scene(db());
        db().call(QStringLiteral("Medic_ReSlashing"), {id, QStringLiteral("0802")});
    };
    const Case cases[] = {
        {"sent under its number", false, [this](const QString &id) { sent(id, kDay, QStringLiteral("2091")); }, true},
        {"sent without a number", false, [this](const QString &id) { sent(id, kDay, QString()); }, true},
        {"refiled under its number", true, [this](const QString &id) { sent(id, kDay, QStringLiteral("77"), true); },
         true},
        {"given its batch's number, not sent", false,
         [this](const QString &id) { transmitted(id, kDay, QStringLiteral("2091")); }, false},
        {"sent, then recomputed", false,
         [&](const QString &id) {
             sent(id, kDay, QStringLiteral("2091"));
             recompute(id);
         },
         false},
        {"sent without a number, then recomputed", false,
         [&](const QString &id) {
             sent(id, kDay, QString());
             recompute(id);
         },
         false},
        {"refiled, then staged again (its stale number cleared)", true,
         [this](const QString &id) {
             sent(id, kDay, QStringLiteral("77"), true);
             db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET RefiledNum = NULL WHERE IDNum = ?"), {id});
         },
         false},
        {"sent, recomputed, sent again under a new number", false,
         [&](const QString &id) {
             sent(id, kDay, QStringLiteral("2091"));
             recompute(id);
             sent(id, kDay, QStringLiteral("2140"));
         },
         true},
        {"sent again under a new number, then excluded", false,
         [&](const QString &id) {
             sent(id, kDay, QStringLiteral("2091"));
             recompute(id);
             sent(id, kDay, QStringLiteral("2140"));
             excludeClaim(shared(), id, false);
         },
         false},
    };
    int n = 0;
    for (const Case &k : cases) {
        const QString id = QString::number(1001 + n++);
        addClaim({.idNum = id});
        k.state(id);
        EXPECT_EQ(wasSent(shared(), id, k.refiled), k.sent) << k.what;
        EXPECT_EQ(wasSent(shared(), id, !k.refiled), false) << k.what << ", the other kind";
    }
    // The records of the claims sent again: the first sending's stays beside
    // the second's; the exclusion takes the second's alone.
    const auto numbers = [this](const char *id) {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedTransmittal "
                                                           "WHERE IDNum = ? ORDER BY TransmittalNum"),
                                            {QString::fromLatin1(id)});
        for (const db::Row &row : rs.rows())
            out << db::Recordset::toText(row[0]);
        return out;
    };
    EXPECT_EQ(numbers("1008"), (QStringList{QStringLiteral("2091"), QStringLiteral("2140")}));
    EXPECT_EQ(numbers("1009"), QStringList{QStringLiteral("2091")});
}

TEST_P(GenerationTest, NoNumberOrSeveralBatchesStampNothing)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002")});
    counter(QStringLiteral("50"));
    GenerationInput no = input({QStringLiteral("1001")});
    no.plan.batchCount = 1;
    EXPECT_EQ(generate(shared(), *globals().gClaim, no).letterNumber, QString());
    EXPECT_EQ(steps_.filter(QStringLiteral("stamp")), QStringList());
    EXPECT_TRUE(steps_.contains(QStringLiteral("record: 1001 1 ")));

    // Several batches on the date: registered only, and no number drawn.
    steps_.clear();
    GenerationInput several = input({QStringLiteral("1002")});
    several.plan.numberAsked = true;
    several.plan.batchCount = 2;
    several.source = NumberSource::Drawn;
    const GenerationResult r = generate(shared(), *globals().gClaim, several);
    EXPECT_TRUE(r.plan.batchWindow);
    EXPECT_EQ(steps_, (QStringList{QStringLiteral("prepare"), QStringLiteral("register: 1002 1 O"),
                                   QStringLiteral("log: Open Transmittal Report By Batch")}));
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("50"));
}

TEST_P(GenerationTest, AFailureAtAnyClaimLeavesNothingCounterIncluded)
{
    for (int failing = 0; failing < 3; ++failing) {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedIndexNumber"));
        counter(QStringLiteral("7"));
        std::vector<QString> claims;
        for (int i = 0; i < 3; ++i) {
            claims.push_back(QStringLiteral("10%1").arg(i));
            if (i != failing)
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {claims.back()});
        }
        GenerationInput in = input(claims);
        in.plan.newBatch = true;
        in.source = NumberSource::Drawn;
        EXPECT_THROW(generate(shared(), *globals().gClaim, in), db::DbError) << failing;
        EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("7")) << failing;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TransmittalNum IS NOT NULL "
                                       "OR TagTransmittal = 1")),
                  0)
            << failing;
        for (const char *table : {"tbMedTransmittal", "tbMedTransmittalLogs", "tbMedLogs", "tbMedTransmittalReport"})
            EXPECT_EQ(rows(table), 0) << failing << " " << table;
    }
    // A counter that cannot be drawn stops the generation the same way.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET TransNum = 'X'"));
    GenerationInput in = input({QStringLiteral("100"), QStringLiteral("101")});
    in.plan.newBatch = true;
    in.source = NumberSource::Drawn;
    EXPECT_THROW(generate(shared(), *globals().gClaim, in), NumberingError);
    EXPECT_EQ(rows("tbMedTransmittal"), 0);
}

TEST_P(GenerationTest, TheTentativeTransmittalRecordsNoNumber)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002")});
    Choices c = input({}).choices;
    c.transDate = c.pbefDate;
    c.site = QStringLiteral("DEMO");
    generateTentative(shared(), *globals().gClaim, c, {QStringLiteral("1001"), QStringLiteral("1002")},
                      QStringLiteral("0801"));
    EXPECT_EQ(steps_, (QStringList{QStringLiteral("prepare"), QStringLiteral("register: 1001 1 O"),
                                   QStringLiteral("tentative: 1001 1 0"), QStringLiteral("register: 1002 1 O"),
                                   QStringLiteral("tentative: 1002 1 0")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE isTentative = 0")), 0);
    EXPECT_EQ(rows("tbMedTransmittalLogs"), 0);
    EXPECT_EQ(rows("tbMedLogs"), 0);
}

TEST_P(GenerationTest, TheLettersInputsBySiteGroup)
{
    LetterInput l;
    l.choices.pbefDate = QDate(2024, 6, 1);
    l.choices.transDate = kDay;
    l.choices.typeIndex = 0;
    l.choices.typeText = QStringLiteral(" Medical ");
    l.choices.patientOption = 0;
    l.choices.cancerOption = 0;
    l.rows = {QStringLiteral("2002B"), QStringLiteral("1001"), QString()};
    l.number = QStringLiteral(" 125 ");
    l.pbef = 2;
    l.address1 = QStringLiteral("SSS office");
    l.address2 = QStringLiteral("Manila");
    l.typeDescription = QStringLiteral("SSS ");
    l.employeeName = QStringLiteral("Maria Santos");
    l.employeeCode = QStringLiteral("0801");
    l.signatoryName = QStringLiteral("Dr. Ana Reyes");
    l.signatoryCapacity = QStringLiteral("Medical Director");
    l.dateSigned = kDay;
    const QString people = QStringLiteral("UserName=Maria Santos, UserID=0801, Signatory=DR. ANA REYES, "
                                          "OffCap=Medical Director, DateSigned=05/31/2024");
    struct Case {
        const char *site;
        Letter letter;
        QString expected;
    } cases[] = {
        {"DEMO", Letter::Generation,
         QStringLiteral("ReportOption=0, WhatReport=3, StartCount=2, Address1=SSS office, Address2=Manila, MedicType=SSS, "
                        "CaptionName=OUTPATIENT, Title=Transmittal Letter (SSS Members), ") + people +
             QStringLiteral(", Direct=false, Refiled=false, TransmittalNum=125, PatientType=1, TrackingNumber=False")},
        {"ZORB", Letter::Generation,
         QStringLiteral("ReportOption=0, WhatReport=3, StartCount=2, CaseTypeName=Medical, isHemo=false, "
                        "isVoluntary=false, CaptionName=OUTPATIENT, ") + people +
             QStringLiteral(", Direct=false, Refiled=false, TransmittalNum=125, PatientType=1, TrackingNumber=False")},
        {"ZUNTA", Letter::Generation,
         QStringLiteral("ReportOption=0, WhatReport=3, StartCount=2, Address1=SSS office, Address2=Manila, MedicType=SSS, "
                        "MedicType=HEMODIALYSIS, CaptionName=OUTPATIENT, Title=Transmittal Letter (SSS Members), ") +
             people +
             QStringLiteral(", Direct=false, Refiled=false, TransmittalNum=125, PatientType=1, TrackingNumber=False")},
        {"HOVEK", Letter::Generation,
         QStringLiteral("ReportOption=0, WhatReport=3, StartCount=2, Address1=SSS office, Address2=Manila, MedicType=SSS, "
                        "CaptionName=OUTPATIENT, Title=Transmittal Letter (SSS Members), ") + people +
             QStringLiteral(", Direct=false, Refiled=false, TransmittalNum=125, PatientType=1, TrackingNumber=False, "
                            "isPBEF=2")},
        // The tentative letter names no number and its own flags.
        {"KSV", Letter::Tentative,
         QStringLiteral("ReportOption=0, WhatReport=3, StartCount=2, Address1=SSS office, Address2=Manila, MedicType=SSS, "
                        "CaptionName=OUTPATIENT, Title=Transmittal Letter (SSS Members), isPBEF=2, ") + people +
             QStringLiteral(", Direct=false, Refiled=false, TransmittalNum=, PatientType=1, TrackingNumber=False, "
                            "isPBEF=2")},
        {"YUF", Letter::Batch,
         QStringLiteral("ReportOption=0, WhatReport=3, StartCount=2, CaseTypeName= Medical , isVoluntary=false, "
                        "isHemo=false, CaptionName=OUTPATIENT, ") + people +
             QStringLiteral(", Direct=false, Refiled=false, PatientType=1, TransmittalNum=125, TrackingNumber=False")},
        {"ZORB", Letter::List,
         QStringLiteral("WhatReport=3, StartCount=0, Address1=SSS office, Address2=Manila, MedicType=SSS, "
                        "Title=Transmittal Letter (SSS Members), ") + people},
    };
    for (const Case &k : cases) {
        LetterInput in = l;
        in.letter = k.letter;
        in.choices.site = QString::fromLatin1(k.site);
        if (k.letter == Letter::Tentative)
            in.number.clear();
        EXPECT_EQ(joined(letterInputs(in)), k.expected) << k.site;
    }
    LetterInput outRight = l;
    outRight.outRight = true;
    EXPECT_TRUE(joined(letterInputs(outRight)).contains(QLatin1String("CaptionName=Outright Deduction")));
    outRight.outRight = false;
    outRight.rows = {QStringLiteral("1001")};
    EXPECT_TRUE(joined(letterInputs(outRight)).contains(QLatin1String("CaptionName=, ")));
}

// The batch letter, the TB-DOTS letter and the tentative transmittal each
// print a list that may hold claims sent already, and tell them alike by
// their transmittal record, not by the number they carry. Printed twice by
// another clerk, a claim sent, with its number or without one (No to the
// number question), keeps every column of what was sent and who sent it,
// and goes on the clerk's letter; the claim registered and given the
// batch's number by an allocation but never sent is sent by the first
// print, as the window always did, and kept as the first print left it by
// the second.
TEST_P(GenerationTest, TheBatchTBDotsAndTentativePrintsKeepWhatWasSent)
{
    enum class Path { Batch, TBDots, Tentative };
    struct Case {
        const char *name;
        Path path;
        QString number; // the sent claim's number; the batch's
        QStringList notSent; // what the first print writes of the claim not sent yet
    } cases[] = {
        {"batch letter", Path::Batch, QStringLiteral("2091"), {QStringLiteral("record: 1002 2 ")}},
        {"TB-DOTS letter", Path::TBDots, QString(),
         {QStringLiteral("register: 1002 1 O"), QStringLiteral("record: 1002 1 ")}},
        {"tentative transmittal", Path::Tentative, QStringLiteral("2091"),
         {QStringLiteral("register: 1002 1 O"), QStringLiteral("tentative: 1002 1 ")}},
    };
    const QStringList sentClaims{QStringLiteral("1001"), QStringLiteral("1003")};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedTransmittal", "Medicare.tbMedTransmittalLogs",
                                  "Medicare.tbMedTransmittalReport", "Medicare.tbQualityObjective",
                                  "Medicare.tbMedActual", "Patient_Data.tbPatient"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const bool tbDots = k.path == Path::TBDots;
        for (const char *id : {"1001", "1002", "1003"})
            addClaim({.idNum = QString::fromLatin1(id), .tbDots = tbDots});
        // Sent by another clerk in the afternoon, with its record, log and
        // quality objective; and one sent without a number.
        sent(QStringLiteral("1001"), kDay, k.number, false, QStringLiteral("0803"));
        sent(QStringLiteral("1003"), kDay, QString(), false, QStringLiteral("0803"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseRateType = '1', BatchType = 'O', "
                                    "IndexNumber = '20240531-01' WHERE IDNum IN ('1001', '1003')"));
        qualityObjectiveStep(QStringLiteral("1001"), kDay);
        // The claim not sent yet: registered for the date and given the
        // batch's number by the allocation, with no record.
        transmitted(QStringLiteral("1002"), kDay, k.number);
        const QStringList asSent = sentState(sentClaims);

        const std::vector<QString> list{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
        QStringList firstPrint;
        for (int print = 1; print <= 2; ++print) {
            SCOPED_TRACE(print);
            steps_.clear();
            const QStringList before = sentState({QStringLiteral("1002")});
            switch (k.path) {
            case Path::Batch: {
                const std::vector<QString> recorded = registerBatch(shared(), *globals().gClaim, list,
                                                                    QStringLiteral("0801"), kDay, false, 2, 0,
                                                                    QDate(2030, 1, 1));
                EXPECT_EQ(recorded, print == 1 ? std::vector<QString>{QStringLiteral("1002")} : std::vector<QString>{});
                break;
            }
            case Path::TBDots:
                generateTBDots(shared(), *globals().gClaim, list, QStringLiteral("0801"), kDay);
                break;
            case Path::Tentative: {
                Choices c = input({}).choices;
                generateTentative(shared(), *globals().gClaim, c, list, QStringLiteral("0801"));
                break;
            }
            }
            EXPECT_EQ(sentState(sentClaims), asSent);
            const QStringList written = steps_.filter(QRegularExpression(QStringLiteral("^(register|record|tentative|stamp)")));
            if (print == 1) {
                EXPECT_EQ(written, k.notSent);
                firstPrint = sentState({QStringLiteral("1002")});
                EXPECT_NE(firstPrint, before);
            } else {
                // Sent by the first print: kept as it left it. A tentative
                // transmittal sends nothing: its claim is registered again,
                // for the same clerk and date.
                EXPECT_EQ(written, k.path == Path::Tentative ? k.notSent : QStringList());
                EXPECT_EQ(sentState({QStringLiteral("1002")}), firstPrint);
            }
            // All on the clerk's letter, the one sent under its number.
            const db::Recordset letter = shared().query(
                QStringLiteral("SELECT IDNum, TransmittalNum FROM Medicare.tbMedTransmittalReport WHERE UserID = '0801' "
                               "ORDER BY IDNum"));
            ASSERT_EQ(letter.recordCount(), 3);
            EXPECT_EQ(letter.rows()[0][0].toString(), QStringLiteral("1001"));
            EXPECT_EQ(db::Recordset::toText(letter.rows()[0][1]), k.number);
        }
    }
}

// Two workstations print the letter of one batch at the same moment: the
// other's print has recorded the claims and not ended yet when this one
// begins. This one waits for each claim's turn, then finds it sent: each
// claim is recorded once, by the other clerk, and both letters list both.
TEST_P(GenerationTest, TwoWorkstationsPrintingOneBatchAtOnceRecordEachClaimOnce)
{
    const std::vector<QString> batch{QStringLiteral("1001"), QStringLiteral("1002")};
    for (const QString &id : batch) {
        addClaim({.idNum = id});
        transmitted(id, kDay, QStringLiteral("2091"));
    }
    const auto print = [&](db::Database &at, ClaimRecord &claim, const char *clerk) {
        return registerBatch(at, claim, batch, QString::fromLatin1(clerk), kDay, false, 2, 0, QDate(2030, 1, 1));
    };
    std::vector<QString> there;
    test::UnitUnderWay other(
        fresh(),
        [&](db::Database &at) {
            ClaimRecord claim;
            test::connectAt(claim, at);
            there = print(at, claim, "0803");
        });
    std::vector<QString> here;
    try {
        here = print(shared(), *globals().gClaim, "0801");
    } catch (const std::exception &e) {
        ADD_FAILURE() << "this print: " << e.what();
    }
    other.join();
    EXPECT_EQ(there, batch);
    EXPECT_EQ(here, std::vector<QString>{}) << "sent by the other print";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE UserID = '0803'")), 2);
    EXPECT_EQ(rows("tbMedTransmittal"), 2);
    for (const char *clerk : {"0801", "0803"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittalReport WHERE UserID = ?"),
                        {QString::fromLatin1(clerk)}),
                  2)
            << clerk;
}

// Two clerks generate at once two batches that share claims, listed in
// opposite orders, each going on only once the other holds a claim of its
// own list: each takes its claims' turns in one order by key, so the later
// waits for the earlier, which holds none it needs, and both commit, one
// after the other; each claim is recorded once, under the number it carries.
TEST_P(GenerationTest, TwoClerksGeneratingOverlappingBatchesInOppositeOrdersBothCommit)
{
    for (const char *id : {"1001", "1002", "1003"})
        addClaim({.idNum = QString::fromLatin1(id)});
    counter(QStringLiteral("2138"));
    const std::vector<QString> here{QStringLiteral("1001"), QStringLiteral("1002")};
    const std::vector<QString> there{QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1001")};

    // What each workstation has come to: it holds a claim and goes for
    // another, or it waits for the other.
    struct Side {
        std::atomic<bool> second{false};
        std::atomic<bool> waiting{false};
        std::atomic<bool> ended{false};
    };
    Side atHere, atThere;
    // Going for its second claim, a workstation waits until the other has
    // taken one claim of its own, or waits for this one (or has ended); the
    // look is repeated until then and decides nothing by itself.
    const auto goingFor = [](const std::vector<QString> &claims, Side &me, const Side &other) {
        auto seen = std::make_shared<std::set<QString>>();
        return [claims, seen, &me, &other](const QString &, const db::Params &params) {
            if (params.empty())
                return;
            const QString key = db::Recordset::toText(params[0]).trimmed();
            if (std::find(claims.begin(), claims.end(), key) == claims.end() || !seen->insert(key).second ||
                seen->size() != 2)
                return;
            me.second = true;
            while (!other.second && !other.waiting && !other.ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
    };
    const auto generation = [&](const std::vector<QString> &claims) {
        GenerationInput in = input(claims);
        in.plan.newBatch = true;
        in.source = NumberSource::Drawn;
        return in;
    };
    // A side that has ended, however, is waited for no longer.
    struct Ends {
        Side &side;
        ~Ends() { side.ended = true; }
    };

    GenerationResult thereResult;
    // The other generation runs on at once, beside this one.
    test::UnitUnderWay other(
        fresh(), [](db::Database &) {}, test::UnitUnderWay::Until::Released,
        [&](db::Database &at) {
            const Ends ends{atThere};
            ClaimRecord claim;
            test::connectAt(claim, at);
            const db::LockWaitNotice notice(at, [&](bool waiting) { atThere.waiting = atThere.waiting || waiting; });
            at.setTrace(goingFor(there, atThere, atHere));
            thereResult = generate(at, claim, generation(there));
            at.setTrace({});
        });
    other.release();
    GenerationResult hereResult;
    {
        const Ends ends{atHere};
        const db::LockWaitNotice notice(shared(), [&](bool waiting) { atHere.waiting = atHere.waiting || waiting; });
        shared().setTrace(goingFor(here, atHere, atThere));
        try {
            hereResult = generate(shared(), *globals().gClaim, generation(here));
        } catch (const std::exception &e) {
            ADD_FAILURE() << "here: " << e.what();
        }
        shared().setTrace({});
    }
    other.join();
    EXPECT_TRUE(atHere.waiting || atThere.waiting) << "one waited for the other";
    for (const char *id : {"1001", "1002", "1003"}) {
        SCOPED_TRACE(id);
        const QString number =
            text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {QString::fromLatin1(id)});
        EXPECT_FALSE(number.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = ?"),
                        {QString::fromLatin1(id)}),
                  1);
        EXPECT_TRUE(wasSent(shared(), QString::fromLatin1(id), false));
    }
    // The numbers drawn are those the claims carry, one per generation that
    // numbered a claim.
    const int drawn = (hereResult.number.isEmpty() ? 0 : 1) + (thereResult.number.isEmpty() ? 0 : 1);
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QString::number(2138 + drawn));
}

// Two generations of one day at once, each numbered by its clerk (no
// number drawn): the later counts the day's index numbers once the earlier
// has ended, so the two transmittals never carry one index number; a
// hospital without its counter row yet has it made by the first.
TEST_P(GenerationTest, TwoGenerationsOfOneDayAtOnceNeverShareAnIndexNumber)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004")});
    const auto generation = [&](const QString &claim, const char *clerk) {
        GenerationInput in = input({claim});
        in.plan.newBatch = true;
        in.source = NumberSource::Typed;
        in.typedNumber = QStringLiteral("T-") + claim;
        in.allowIndexNumber = true;
        in.employeeCode = QString::fromLatin1(clerk);
        return in;
    };
    const struct {
        const char *what;
        const char *theirs, *ours;
        const char *theirIndex, *ourIndex;
    } cases[] = {{"without the counter row", "1002", "1001", "20240531-01", "20240531-02"},
                 {"with it", "1004", "1003", "20240531-03", "20240531-04"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        GenerationResult there, here;
        {
            test::UnitUnderWay other(
                fresh(),
                [&](db::Database &at) {
                    ClaimRecord claim;
                    test::connectAt(claim, at);
                    there = generate(at, claim, generation(QString::fromLatin1(c.theirs), "0803"));
                });
            here = generate(shared(), *globals().gClaim, generation(QString::fromLatin1(c.ours), "0801"));
        }
        EXPECT_EQ(there.indexNumber, QString::fromLatin1(c.theirIndex));
        EXPECT_EQ(here.indexNumber, QString::fromLatin1(c.ourIndex));
        EXPECT_EQ(rows("tbMedIndexNumber"), 1);
    }
}

TEST_P(GenerationTest, TBDotsClaimsAreCheckedAndSentWithoutANumber)
{
    addClaim({.idNum = QStringLiteral("7001D"), .tbDots = true});
    addClaim({.idNum = QStringLiteral("7002D")});
    addClaim({.idNum = QStringLiteral("7003D"), .memberNumber = QString(), .tbDots = true});
    addClaim({.idNum = QStringLiteral("7004D"), .tbDots = true});
    transmitted(QStringLiteral("7004D"), kDay, QString());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isTBDotsPatient) VALUES ('7005D', NULL)"));
    struct Case {
        QString id;
        int line;
        QString message;
    } cases[] = {
        {QStringLiteral("7001D"), 2, QStringLiteral("7001D is already in line number 2.")},
        {QStringLiteral("7004D"), 0, QStringLiteral("Patients already transmitted.! 05/31/2024")},
        {QStringLiteral("7002D"), 0, kNotTBDots},
        {QStringLiteral("7005D"), 0, kNotTBDots},
        {QStringLiteral("7009D"), 0, kNotTBDots},
        {QStringLiteral("7003D"), 0, kNoMember},
    };
    for (const Case &k : cases) {
        ui_.expectMessage(k.message).withTitle(QStringLiteral("MESSAGE"));
        EXPECT_FALSE(checkTBDotsClaim(shared(), *globals().gClaim, k.id, k.line)) << k.id.toStdString();
    }
    EXPECT_TRUE(checkTBDotsClaim(shared(), *globals().gClaim, QStringLiteral(" 7001D"), 0));

    for (int i = 0; i < 2; ++i)
        generateTBDots(shared(), *globals().gClaim, {QStringLiteral("7001D")}, QStringLiteral("0801"), kDay);
    // The second generation prints the claim the first sent again.
    EXPECT_EQ(steps_.filter(QStringLiteral("record")), QStringList{QStringLiteral("record: 7001D 1 ")});
    EXPECT_EQ(steps_.filter(QStringLiteral("stamp")), QStringList());
    EXPECT_EQ(rows("tbMedTransmittal"), 1);
    const db::Recordset list = shared().call(QStringLiteral("Medic_TBDotsTransmittalList"), {kDay});
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.text(QStringLiteral("Adm. #")), QStringLiteral("7001D"));
    EXPECT_EQ(joined(tbDotsLetter(QStringLiteral("0801"), QStringLiteral("Dr. Ana Reyes"), QStringLiteral("Director"))),
              QStringLiteral("WhatReport=13, Title=Transmittal Letter, UserID=0801, Signatory=DR. ANA REYES, "
                             "OffCap=Director"));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(GenerationTest);
