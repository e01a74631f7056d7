// The diagnoses beyond their text and code: the server's diagnoses 6 to 20,
// each row's detail and laterality, the codes of the claim, the history
// import with both splitters, and the footer remarks.
#include "common/ServiceError.h"
#include "common/Sites.h"
#include "entry/DiagnosisData.h"
#include "entry/EntryError.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;

namespace {

const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);

Grid diagnosisGrid(int rows = 30)
{
    Grid g(rows, 9);
    for (int r = 1; r < rows && r <= 25; ++r)
        g.setTextMatrix(r, dx::No, QString::number(r));
    return g;
}

QStringList column(const Grid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.textMatrix(r, col);
    return out;
}

// Fills and imports without a database.

TEST(DiagnosisGridFill, ItemsOneARowAndTheGridSized)
{
    const struct {
        const char *text;
        QStringList rows; // column 1 from row 1, as many rows as the grid ends with
        int current;
    } cases[] = {
        {"A; B; C", {"A", "B", "C", "", ""}, 5},
        {"A", {"A", "", "", "", ""}, 5},
        {"A;;B", {"A", "", "B", "", ""}, 5},
        {"A; B;", {"A", "B", "", "", ""}, 3}, // ends with ";": the current row stays
        {"  A ;  B  ", {"A", "B", "", "", ""}, 5},
        {"1;2;3;4;5;6;7;8", {"1", "2", "3", "4", "5", "6", "7", "8"}, 8},
    };
    for (const auto &c : cases) {
        Grid g = diagnosisGrid();
        g.row = 3;
        QString text = QLatin1String(c.text);
        FillDiagnosisGrid(text, g, acr);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(column(g, dx::FinalDiagnosis), c.rows) << c.text;
        EXPECT_EQ(g.row, c.current) << c.text;
    }
    // More items than the grid has rows: each still has its own, in order.
    Grid small = diagnosisGrid(6);
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QStringLiteral("Dx %1").arg(i);
    QString text = many.join(u';');
    FillDiagnosisGrid(text, small, acr);
    EXPECT_EQ(column(small, dx::FinalDiagnosis), many);
    // An empty text writes nothing; the grid keeps its rows, at least six.
    Grid kept = diagnosisGrid(4);
    kept.setTextMatrix(2, 1, QStringLiteral("keep"));
    QString empty;
    FillDiagnosisGrid(empty, kept, acr);
    EXPECT_EQ(kept.rows(), 6);
    EXPECT_EQ(kept.textMatrix(2, 1), QStringLiteral("keep"));
    // Rows after the last item keep what they held unless the grid drops
    // them: one item leaves rows 2 to 5, two or more shrink the grid first.
    const struct {
        const char *text, *row4;
    } kept4[] = {{"A", "old"}, {"A; B", ""}};
    for (const auto &k : kept4) {
        Grid earlier = diagnosisGrid();
        earlier.setTextMatrix(4, 1, QStringLiteral("old"));
        QString t = QLatin1String(k.text);
        FillDiagnosisGrid(t, earlier, acr);
        EXPECT_EQ(earlier.textMatrix(4, 1), QLatin1String(k.row4)) << k.text;
    }
}

TEST(DiagnosisGridFill, TextsWithTheirCodesInParentheses)
{
    const struct {
        const char *text;
        QStringList diagnoses, codes;
        bool flag;
        int current;
    } cases[] = {
        {"Dengue fever (A90); Anemia (D64.9)", {"Dengue fever", "Anemia", "", "", ""}, {"A90", "D64.9", "", "", ""}, true, 5},
        {"Dengue fever (A90)", {"Dengue fever", "", "", "", ""}, {"A90", "?", "?", "?", "?"}, true, 5},
        // The last part without its ")" reads to its end.
        {"X; Dengue fever (A90", {"X", "Dengue fever", "", "", ""}, {"", "A90", "", "", ""}, true, 5},
        // Before a ";" the same part is taken whole, the code after "(".
        {"Dengue fever (A90; X", {"Dengue fever (A90", "X", "", "", ""}, {"A90", "?", "", "", ""}, false, 5},
        {"fever); X", {"", "X", "", "", ""}, {"fever", "?", "", "", ""}, true, 5},
        {"X; fever)", {"X", "fever)", "", "", ""}, {"", "?", "", "", ""}, false, 5},
        {"A; B;", {"A", "B", "", "", ""}, {"", "", "", "", ""}, false, 3},
        {"Dengue fever; Anemia", {"Dengue fever", "Anemia", "", "", ""}, {"", "?", "", "", ""}, false, 5},
    };
    for (const auto &c : cases) {
        Grid g = diagnosisGrid();
        g.row = 3;
        for (int r = 1; r < g.rows(); ++r)
            g.setTextMatrix(r, dx::ICDCode, r <= 5 ? QStringLiteral("?") : QString());
        bool flag = false;
        QString text = QLatin1String(c.text);
        FillFinalDiagnosisWithICD(text, g, flag, acr);
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(column(g, dx::FinalDiagnosis), c.diagnoses);
        // "?": a code the text left as it was.
        EXPECT_EQ(column(g, dx::ICDCode), c.codes);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(g.row, c.current);
    }
}

TEST(DiagnosisGridReads, CodesAndLaterality)
{
    Grid g = diagnosisGrid();
    EXPECT_FALSE(WithICDCode(g));
    g.setTextMatrix(29, dx::ICDCode, QStringLiteral(" "));
    EXPECT_TRUE(WithICDCode(g)); // blanks count as a code
    const struct {
        const char *left, *right, *both, *code;
    } marks[] = {{"X", "", "", "L"}, {"", "X", "", "R"}, {"", "", "X", "B"},
                 {"X", "X", "", "L"}, {"x", "", "", ""}, {"", "", "", ""}};
    for (const auto &m : marks) {
        g.setTextMatrix(1, dx::Left, QLatin1String(m.left));
        g.setTextMatrix(1, dx::Right, QLatin1String(m.right));
        g.setTextMatrix(1, dx::Both, QLatin1String(m.both));
        EXPECT_EQ(lateralityOf(g, 1), QLatin1String(m.code)) << m.left << m.right << m.both;
    }
}

class DiagnosisData : public test::EntryTest {
protected:
    // Saved as the window's save writes them, measured first.
    void saveDiagnosis(const QString &key, const Grid &g, const EntryRules &rules)
    {
        test::asTheWindowSaves(SaveContext{db(), rules, claim, doctor, key},
                               [&] { SaveDiagnosis(db(), key, g, rules); });
    }
    void saveFooterRemarks(const QString &key, const QString &remarks)
    {
        test::asTheWindowSaves(SaveContext{db(), acr, claim, doctor, key},
                               [&] { SaveFooterRemarks(db(), key, remarks); });
    }
    QVariant detail(int diagId, const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' AND DiagID = ?")
                               .arg(QLatin1String(column)),
                           {diagId});
    }
    void codedDiagnosis(const QString &key, int n, const QString &code)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode, ICDDiagnosis, "
                                    "ICDDescription) VALUES (?, ?, ?, ?, ?)"),
                     {key, n, code, QStringLiteral("coded ") + code, QStringLiteral("about ") + code});
    }
};

// The New schedule's splitter on its own examples, beside the All Case
// Rates one: the last item's text before its "(" stays untrimmed there.
TEST(DiagnosisGridFill, TheNewSchedulesSplitterBesideTheAllCaseRatesOne)
{
    const EntryRules &newer = entryRules(EntryWindow::NewSchedule);
    const struct {
        const char *text;
        QStringList newDiagnoses, acrDiagnoses, codes;
        bool flagBefore, flag;
    } cases[] = {
        {"Pneumonia (J18.9); Hypertension (I10)", {"Pneumonia", "Hypertension "}, {"Pneumonia", "Hypertension"},
         {"J18.9", "I10"}, false, true},
        {"Pneumonia (J18.9) severe; Cough", {"Pneumonia", "Cough"}, {"Pneumonia", "Cough"}, {"J18.9", "?"}, false,
         true},
        {"Pneumonia (J18.9", {"Pneumonia ", ""}, {"Pneumonia", ""}, {"J18.9", "?"}, false, true},
        {"Dengue fever", {"Dengue fever", ""}, {"Dengue fever", ""}, {"?", "?"}, true, true},
        {"Dengue fever", {"Dengue fever", ""}, {"Dengue fever", ""}, {"?", "?"}, false, false},
        {"Fever; Cough (R05)", {"Fever", "Cough "}, {"Fever", "Cough"}, {"", "R05"}, false, true},
        {"J18.9) Pneumonia; Cough", {"", "Cough"}, {"", "Cough"}, {"J18.9", "?"}, false, true},
        // A ")" before the "(" of the last item: its code reads to the end.
        {"Fever; Cough ) (R05", {"Fever", "Cough ) "}, {"Fever", "Cough )"}, {"", "R05"}, false, true},
    };
    for (const auto &c : cases) {
        for (const EntryRules *rules : {&newer, &acr}) {
            Grid g = diagnosisGrid();
            for (int r = 1; r < g.rows(); ++r)
                g.setTextMatrix(r, dx::ICDCode, r <= 5 ? QStringLiteral("?") : QString());
            bool flag = c.flagBefore;
            QString text = QLatin1String(c.text);
            FillFinalDiagnosisWithICD(text, g, flag, *rules);
            SCOPED_TRACE(rules->window.toStdString() + ": " + c.text);
            EXPECT_EQ(column(g, dx::FinalDiagnosis).mid(0, 2), rules == &newer ? c.newDiagnoses : c.acrDiagnoses);
            EXPECT_EQ(column(g, dx::ICDCode).mid(0, 2), c.codes);
            EXPECT_EQ(flag, c.flag);
        }
    }
    // Two items: the grid as its parse leaves it, the current row the last.
    Grid small = diagnosisGrid(3);
    bool flag = false;
    QString text = QStringLiteral("Pneumonia (J18.9); Hypertension (I10)");
    FillFinalDiagnosisWithICD(text, small, flag, newer);
    EXPECT_EQ(small.rows(), 6);
    EXPECT_EQ(small.row, 5);
}

TEST_P(DiagnosisData, DiagnosesSixToTwentyReachTheirRows)
{
    Grid g = diagnosisGrid();
    for (int r = 1; r <= 22; ++r) {
        g.setTextMatrix(r, dx::FinalDiagnosis, QStringLiteral("Dx %1 '").arg(r));
        g.setTextMatrix(r, dx::ICDCode, QStringLiteral("C%1").arg(r));
    }
    saveDiagnosis(QStringLiteral(" 1001 "), g, acr);
    db::Recordset rs = db().query(QStringLiteral("SELECT DiagID, Diagnosis, ICDCode FROM Medicare.tbMedDiagnosis "
                                                 "WHERE IDNum = '1001' AND Diagnosis IS NOT NULL ORDER BY DiagID"));
    QStringList stored;
    for (; !rs.eof(); rs.moveNext())
        stored << QStringLiteral("%1=%2/%3").arg(rs.integer(QStringLiteral("DiagID")))
                      .arg(rs.text(QStringLiteral("Diagnosis")), rs.text(QStringLiteral("ICDCode")));
    QStringList expected;
    for (int r = 6; r <= 20; ++r)
        expected << QStringLiteral("%1=Dx %1 '/C%1").arg(r);
    EXPECT_EQ(stored, expected);

    // A grid left with five diagnosis rows sends fifteen empty pairs: the
    // claim's rows 6 to 20 are emptied, none added.
    Grid five = diagnosisGrid(6);
    saveDiagnosis(QStringLiteral("1001"), five, acr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' "
                                         "AND DiagID BETWEEN 6 AND 20 AND COALESCE(Diagnosis, '') = '' "
                                         "AND COALESCE(ICDCode, '') = ''"))
                  .toInt(),
              15);
    saveDiagnosis(QStringLiteral("2002"), five, acr);
    EXPECT_EQ(rows("Medicare.tbMedDiagnosis", QStringLiteral("2002")), 0);
}

// The New schedule's grid has text and code only: its save sends rows 6 to
// 20 and touches no row's detail, and its three columns are all it reads.
TEST_P(DiagnosisData, TheNewSchedulesSaveOnThreeColumns)
{
    Grid g(30, 3);
    for (int r = 1; r <= 22; ++r) {
        g.setTextMatrix(r, dx::FinalDiagnosis, QStringLiteral("Dx %1 '").arg(r));
        g.setTextMatrix(r, dx::ICDCode, QStringLiteral("C%1").arg(r));
    }
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, RVSCode, Laterality) "
                                "VALUES ('1001', 2, 'Kept', '66984', 'L')"));
    saveDiagnosis(QStringLiteral("1001"), g, entryRules(EntryWindow::NewSchedule));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' "
                                         "AND DiagID BETWEEN 6 AND 20 AND Diagnosis LIKE 'Dx %'"))
                  .toInt(),
              15);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' "
                                         "AND (DiagID < 6 OR DiagID > 20)"))
                  .toInt(),
              1);
    EXPECT_EQ(detail(2, "RVSCode").toString(), QStringLiteral("66984"));
    EXPECT_EQ(detail(2, "Laterality").toString(), QStringLiteral("L"));
}

TEST_P(DiagnosisData, EachFilledRowsDetailLandsOnItsOwnRow)
{
    // The claim's first save: no diagnosis rows yet.
    static const QByteArray nasty = test::kNasty.toLatin1();
    Grid g = diagnosisGrid();
    const struct {
        int row;
        const char *text, *rvs, *procedure, *date, *left, *right, *both;
        bool stored;
        const char *laterality;
    } rowsOf[] = {
        {1, "Cataract", "66984", "Phaco 'OD'", "03/08/2024", "X", "X", "", true, "L"},
        {2, "", "", "Appendectomy", "", "", "", "X", true, "B"},
        {3, "", "", "", "03/09/2024", "", "", "", false, ""}, // only a date
        {4, "", "", "", "", "", "X", "", false, ""},          // only a mark
        {5, "Otitis", "", "", "", "x", "", "", true, ""},     // lower-case x is no mark
        {27, "Beyond the numbers", nasty.constData(), "", "", "", "X", "", true, "R"},
    };
    for (const auto &r : rowsOf) {
        g.setTextMatrix(r.row, dx::FinalDiagnosis, QLatin1String(r.text));
        g.setTextMatrix(r.row, dx::RVSCode, QLatin1String(r.rvs));
        g.setTextMatrix(r.row, dx::RelatedProcedures, QLatin1String(r.procedure));
        g.setTextMatrix(r.row, dx::DateOfOperation, QLatin1String(r.date));
        g.setTextMatrix(r.row, dx::Left, QLatin1String(r.left));
        g.setTextMatrix(r.row, dx::Right, QLatin1String(r.right));
        g.setTextMatrix(r.row, dx::Both, QLatin1String(r.both));
    }
    saveDiagnosis(QStringLiteral("1001"), g, acr);
    for (const auto &r : rowsOf) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(!detail(r.row, "IDNum").isNull(), r.stored);
        if (!r.stored)
            continue;
        EXPECT_EQ(detail(r.row, "RVSCode").toString(), QLatin1String(r.rvs));
        EXPECT_EQ(detail(r.row, "RelatedOperation").toString(), QLatin1String(r.procedure));
        EXPECT_EQ(detail(r.row, "DateOfOperation").toString(), QLatin1String(r.date));
        EXPECT_EQ(detail(r.row, "Laterality").toString(), QLatin1String(r.laterality));
    }
    // A second save updates the same rows; none is added twice.
    g.setTextMatrix(1, dx::Left, QString());
    saveDiagnosis(QStringLiteral("1001"), g, acr);
    EXPECT_EQ(detail(1, "Laterality").toString(), QStringLiteral("R"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' "
                                         "AND DiagID = 27"))
                  .toInt(),
              1);

    // Loading puts each row's detail back, by its number.
    Grid back = diagnosisGrid();
    back.setTextMatrix(1, dx::Both, QStringLiteral("X")); // a mark the load does not clear
    for (int r : {1, 2, 27})
        GetDiagnosisLaterality(db(), QStringLiteral("1001"), QString::number(r), r, back);
    EXPECT_EQ(back.textMatrix(1, dx::RelatedProcedures), QStringLiteral("Phaco 'OD'"));
    EXPECT_EQ(back.textMatrix(1, dx::Right), QStringLiteral("X"));
    EXPECT_EQ(back.textMatrix(1, dx::Both), QStringLiteral("X"));
    EXPECT_EQ(back.textMatrix(2, dx::Both), QStringLiteral("X"));
    EXPECT_EQ(back.textMatrix(27, dx::RVSCode), test::kNasty);
    // No row, or no number: nothing changes.
    Grid untouched = diagnosisGrid();
    GetDiagnosisLaterality(db(), QStringLiteral("1001"), QStringLiteral("3"), 3, untouched);
    GetDiagnosisLaterality(db(), QStringLiteral("1001"), QString(), 28, untouched);
    EXPECT_EQ(untouched, diagnosisGrid());
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Laterality = 'Q' WHERE IDNum = '1001' AND DiagID = 2"));
    Grid other = diagnosisGrid();
    GetDiagnosisLaterality(db(), QStringLiteral("1001"), QStringLiteral("2"), 2, other);
    EXPECT_EQ(other.textMatrix(2, dx::Both), QString());
}

TEST_P(DiagnosisData, CodesOfTheClaimAndItsComputation)
{
    computation(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, RVS, IllnessCode) VALUES ('1001', ' 10060 ', ' B ')"));
    QString rvs = QStringLiteral("kept"), illness = QStringLiteral("kept");
    GetRVSInfo(db(), QStringLiteral("1001"), false, rvs, illness);
    EXPECT_EQ(rvs, QStringLiteral("47562"));
    EXPECT_EQ(illness, QStringLiteral("kept")); // a new claim keeps its illness code
    GetRVSInfo(db(), QStringLiteral("1001"), true, rvs, illness);
    EXPECT_EQ(rvs, QStringLiteral("10060"));
    EXPECT_EQ(illness, QStringLiteral(" B "));
    GetRVSInfo(db(), QStringLiteral("2002"), true, rvs, illness);
    EXPECT_EQ(rvs, QStringLiteral("10060"));
    QString first = QStringLiteral("x"), second = QStringLiteral("y");
    GetICDRVSInfo(db(), QStringLiteral("1001"), first, second);
    EXPECT_EQ(first, QStringLiteral("A90"));
    EXPECT_EQ(second, QStringLiteral("J18.9"));
    GetICDRVSInfo(db(), QStringLiteral("2002"), first, second);
    EXPECT_EQ(first, QStringLiteral("A90"));
}

TEST_P(DiagnosisData, TheMedicalRecordsDiagnoses)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), test::on(2024, 3, 1));
    EXPECT_FALSE(GetDiagnosis(db(), QStringLiteral("1001")));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('1001', 'FEVER', 'Dengue fever')"));
    EXPECT_TRUE(GetDiagnosis(db(), QStringLiteral(" 1001 "))); // the written diagnosis counts
    EXPECT_TRUE(db().call(QStringLiteral("Medic_GetDiagnosisNew"), {QStringLiteral("1001")}).isEmpty());
    codedDiagnosis(QStringLiteral("1001"), 2, QStringLiteral("D64.9"));
    codedDiagnosis(QStringLiteral("1001"), 1, QStringLiteral("A90"));
    db::Recordset rs = db().call(QStringLiteral("Medic_GetDiagnosisNew"), {QStringLiteral("1001 ")});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("ICDCode")), QStringLiteral("A90"));
    EXPECT_EQ(rs.text(QStringLiteral("AdmDiagnosis")), QStringLiteral("FEVER"));
    EXPECT_EQ(rs.text(QStringLiteral("FinalDiagnosis")), QStringLiteral("Dengue fever"));
    EXPECT_EQ(rs.text(QStringLiteral("ICDDescription")), QStringLiteral("about A90"));
    // A failing procedure reaches the window from where it failed (the table
    // is dropped inside a unit that puts it back).
    db::Transaction broken(db());
    db().execute(QStringLiteral("DROP TABLE Patient_Data.tbPatientDiagnosis"));
    try {
        GetDiagnosis(db(), QStringLiteral("1001"));
        FAIL();
    } catch (const ServiceError &e) {
        EXPECT_EQ(e.source(), QStringLiteral("frmEntry.GetDiagnosis"));
    }
}

TEST_P(DiagnosisData, HistoryImportBySite)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), test::on(2024, 3, 1));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, FinalDiagnosis) "
                                "VALUES ('1001', 'Dengue fever (A90); Anemia; Otitis media')"));
    for (int n = 1; n <= 8; ++n)
        codedDiagnosis(QStringLiteral("1001"), n, QStringLiteral(" K%1 ").arg(n));
    const struct {
        const char *site;
        const char *row1, *code1, *code2;
        int rows;
        bool flag;
    } cases[] = {
        // Elsewhere the text is split whole and the codes come from records,
        // eight codes growing the grid of the three diagnoses to nine rows.
        {"DEMO", "Dengue fever (A90)", "K1", "K2", 9, false},
        // WQT splits the codes out of the text; the second part has none,
        // so the records' codes come too.
        {site::WQT, "Dengue fever", "K1", "K2", 9, false},
        // JOX imports no text, only the codes.
        {site::JOX, "", "K1", "K2", 30, false},
    };
    for (const auto &c : cases) {
        Grid g = diagnosisGrid();
        bool flag = false;
        GetPatientHistory(db(), QStringLiteral("1001"), QLatin1String(c.site), g, flag, acr);
        SCOPED_TRACE(c.site);
        EXPECT_EQ(g.textMatrix(1, dx::FinalDiagnosis), QLatin1String(c.row1));
        EXPECT_EQ(g.textMatrix(1, dx::ICDCode), QLatin1String(c.code1));
        EXPECT_EQ(g.textMatrix(2, dx::ICDCode), QLatin1String(c.code2));
        EXPECT_EQ(g.rows(), c.rows);
        EXPECT_EQ(flag, c.flag);
    }
    // Codes from the text are kept: the records' codes do not overwrite them.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatientHistory SET FinalDiagnosis = "
                                "'Dengue fever (A90); Anemia (D64.9)' WHERE IDNum = '1001'"));
    Grid g = diagnosisGrid();
    bool flag = false;
    GetPatientHistory(db(), QStringLiteral("1001"), QLatin1String(site::WQT), g, flag, acr);
    EXPECT_TRUE(flag);
    EXPECT_EQ(g.textMatrix(2, dx::ICDCode), QStringLiteral("D64.9"));
    EXPECT_EQ(g.rows(), 6);

    // A visit: its findings and code in parentheses.
    visit(QStringLiteral("2002B"), QStringLiteral("H1"), test::on(2024, 3, 1));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, DiagnosisID1) "
                                "VALUES ('2002B', 'Fever', 'R50.9')"));
    Grid v = diagnosisGrid();
    flag = false;
    GetPatientHistory(db(), QStringLiteral("2002B"), QLatin1String(site::WQT), v, flag, acr);
    EXPECT_EQ(v.textMatrix(1, dx::FinalDiagnosis), QStringLiteral("Fever"));
    EXPECT_EQ(v.textMatrix(1, dx::ICDCode), QStringLiteral("R50.9"));
    Grid w = diagnosisGrid();
    flag = false;
    GetPatientHistory(db(), QStringLiteral("2002B"), QStringLiteral("DEMO"), w, flag, acr);
    EXPECT_EQ(w.textMatrix(1, dx::FinalDiagnosis), QStringLiteral("Fever(R50.9)"));
}

// The old schedule: outside ZUNTA a coded diagnosis whose row has no text
// joins the code of the row before; at ZUNTA, and in the other columns,
// each code keeps its row.
TEST_P(DiagnosisData, OldScheduleCodesWithoutTextJoinTheRowBefore)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), test::on(2024, 3, 1));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, FinalDiagnosis) "
                                "VALUES ('1001', 'Dengue fever; Anemia')"));
    for (int n = 1; n <= 3; ++n)
        codedDiagnosis(QStringLiteral("1001"), n, QStringLiteral(" K%1 ").arg(n));
    const EntryRules &older = entryRules(EntryWindow::OldSchedule);
    const struct {
        const char *site;
        const EntryRules *rules;
        const char *code1, *code2, *code3;
    } cases[] = {
        {"DEMO", &older, "K1", "K2 K3", ""},
        {site::ZUNTA, &older, "K1", "K2", "K3"},
        {"DEMO", &acr, "K1", "K2", "K3"},
    };
    for (const auto &c : cases) {
        Grid g = diagnosisGrid(20);
        bool flag = false;
        GetPatientHistory(db(), QStringLiteral("1001"), QLatin1String(c.site), g, flag, *c.rules);
        SCOPED_TRACE(std::string(c.site) + " " + c.rules->window.toStdString());
        EXPECT_EQ(g.textMatrix(1, dx::ICDCode), QLatin1String(c.code1));
        EXPECT_EQ(g.textMatrix(2, dx::ICDCode), QLatin1String(c.code2));
        EXPECT_EQ(g.textMatrix(3, dx::ICDCode), QLatin1String(c.code3));
    }
    // At JOX no text is read: the first code joins row 1's empty cell after
    // a blank, and so does every later one, each to the row before it.
    Grid g = diagnosisGrid(20);
    bool flag = false;
    GetPatientHistory(db(), QStringLiteral("1001"), QLatin1String(site::JOX), g, flag, older);
    EXPECT_EQ(g.textMatrix(1, dx::ICDCode), QStringLiteral(" K1 K2"));
    EXPECT_EQ(g.textMatrix(2, dx::ICDCode), QStringLiteral(" K3"));
    EXPECT_EQ(g.textMatrix(3, dx::ICDCode), QString());
}

TEST_P(DiagnosisData, FooterRemarksAsTypedAndAFailedSaveStopsTheSave)
{
    header(QStringLiteral("1001"));
    EXPECT_EQ(GetFooterRemarks(db(), QStringLiteral("1001")), QString());
    saveFooterRemarks(QStringLiteral("1001 "), QStringLiteral("  ") + test::kNasty + QStringLiteral("  "));
    EXPECT_EQ(GetFooterRemarks(db(), QStringLiteral(" 1001")), test::kNasty);
    EXPECT_EQ(GetFooterRemarks(db(), QStringLiteral("2002")), QString());
    try {
        saveFooterRemarks(QStringLiteral("2002"), QStringLiteral("lost"));
        FAIL() << "remarks of a claim without its header were reported saved";
    } catch (const EntryError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Error occured while saving Footer remarks. ")));
        EXPECT_EQ(e.title(), QStringLiteral("Error"));
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(DiagnosisData);

} // namespace
