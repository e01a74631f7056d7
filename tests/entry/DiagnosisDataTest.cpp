// The diagnoses beyond their text and code: the diagnoses a shrunk grid
// empties, each row's detail and laterality, the codes of the claim, the
// history import with both splitters, and the footer remarks.
#include "common/ServiceError.h"
#include "common/Sites.h"
#include "entry/DiagnosisData.h"
#include "entry/EntryError.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"
#include "tests/support/StoredRows.h"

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
    // The grid saved as the window's save writes its diagnoses: the claim's
    // list as the window read it, the grid transferred into it, the list
    // written, measured first.
    void saveDiagnosis(const QString &key, const Grid &g, const EntryRules &rules)
    {
        ClaimRecord::DiagnosisList list;
        list.load(db(), key);
        transferDiagnoses(g, list, rules);
        test::asTheWindowSaves(SaveContext{db(), rules, claim, doctor, key}, [&] { list.save(db(), key); });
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

// Stored rows as "number=text/code", the claim's rows in their order.
QStringList storedDiagnoses(db::Database &db, const QString &key)
{
    QStringList stored;
    for (const ClaimRecord::DiagnosisRow &d : ClaimRecord::DiagnosisList::read(db, key))
        stored << QStringLiteral("%1=%2/%3").arg(d.DiagID ? QString::number(*d.DiagID) : QStringLiteral("-"),
                                                 d.Diagnosis, d.ICDCode);
    return stored;
}

// A grid an import left with five diagnosis rows: the claim's diagnoses 6
// to 20 it no longer shows are emptied, under the numbers they were read
// with (the sixth skipped among them), none added; the later ones stay.
TEST_P(DiagnosisData, DiagnosesSixToTwentyAGridNoLongerShowsAreEmptiedByTheirNumbers)
{
    QStringList expected;
    for (int n = 1; n <= 23; ++n) {
        if (n == 6)
            continue;
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                                    "VALUES ('1001', ?, ?, ?)"),
                     {n, QStringLiteral("Dx %1 '").arg(n), QStringLiteral("C%1").arg(n)});
        // Places 6 to 20 of the list are numbers 7 to 21.
        expected << (n >= 7 && n <= 21 ? QStringLiteral("%1=/").arg(n) : QStringLiteral("%1=Dx %1 '/C%1").arg(n));
    }
    Grid five = diagnosisGrid(6);
    for (int r = 1; r <= 5; ++r) {
        five.setTextMatrix(r, dx::FinalDiagnosis, QStringLiteral("Dx %1 '").arg(r));
        five.setTextMatrix(r, dx::ICDCode, QStringLiteral("C%1").arg(r));
    }
    saveDiagnosis(QStringLiteral(" 1001 "), five, acr);
    EXPECT_EQ(storedDiagnoses(db(), QStringLiteral("1001")), expected);
    // A claim without diagnoses gets none.
    saveDiagnosis(QStringLiteral("2002"), diagnosisGrid(6), acr);
    EXPECT_EQ(rows("Medicare.tbMedDiagnosis", QStringLiteral("2002")), 0);
}

// The New schedule's grid has text and code only: its save touches no
// row's detail, and its three columns are all it reads.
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
                                         "AND Diagnosis LIKE 'Dx %'"))
                  .toInt(),
              22);
    EXPECT_EQ(detail(2, "Diagnosis").toString(), QStringLiteral("Dx 1 '")) << "the grid's first row is number 2";
    EXPECT_EQ(detail(2, "RVSCode").toString(), QStringLiteral("66984"));
    EXPECT_EQ(detail(2, "Laterality").toString(), QStringLiteral("L"));
    EXPECT_TRUE(detail(3, "RVSCode").isNull()) << "a new row has no detail";
}

TEST_P(DiagnosisData, EachFilledRowsDetailLandsOnItsOwnRow)
{
    // The claim's first save: no diagnosis rows yet. Each row to the last
    // that holds a diagnosis is stored under its own number, those between
    // with what they show.
    static const QByteArray nasty = test::kNasty.toLatin1();
    Grid g = diagnosisGrid();
    const struct {
        int row;
        const char *text, *rvs, *procedure, *date, *left, *right, *both;
        const char *laterality;
    } rowsOf[] = {
        {1, "Cataract", "66984", "Phaco 'OD'", "03/08/2024", "X", "X", "", "L"},
        {2, "", "", "Appendectomy", "", "", "", "X", "B"},
        {3, "", "", "", "03/09/2024", "", "", "", ""}, // only a date
        {4, "", "", "", "", "", "X", "", "R"},          // only a mark
        {5, "Otitis", "", "", "", "x", "", "", ""},     // lower-case x is no mark
        {27, "Beyond the numbers", nasty.constData(), "", "", "", "X", "", "R"},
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
    EXPECT_EQ(rows("Medicare.tbMedDiagnosis", QStringLiteral("1001")), 27) << "none after the last";
    for (const auto &r : rowsOf) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(detail(r.row, "Diagnosis").toString(), QLatin1String(r.text));
        EXPECT_EQ(detail(r.row, "RVSCode").toString(), QLatin1String(r.rvs));
        EXPECT_EQ(detail(r.row, "RelatedOperation").toString(), QLatin1String(r.procedure));
        EXPECT_EQ(detail(r.row, "DateOfOperation").toString(), QLatin1String(r.date));
        EXPECT_EQ(detail(r.row, "Laterality").toString(), QLatin1String(r.laterality));
    }

    // Loading puts each diagnosis's detail back in its row, in their order.
    Grid back = diagnosisGrid();
    back.setTextMatrix(1, dx::Both, QStringLiteral("X")); // a mark the load does not clear
    const std::vector<ClaimRecord::DiagnosisRow> read = ClaimRecord::DiagnosisList::read(db(), QStringLiteral("1001"));
    ASSERT_EQ(read.size(), 27u);
    for (int i = 1; i <= 27; ++i) {
        const ClaimRecord::DiagnosisRow &d = read[static_cast<size_t>(i - 1)];
        back.setTextMatrix(i, dx::FinalDiagnosis, d.Diagnosis);
        back.setTextMatrix(i, dx::ICDCode, d.ICDCode);
        showDiagnosisDetails(d, i, back);
    }
    EXPECT_EQ(back.textMatrix(1, dx::RelatedProcedures), QStringLiteral("Phaco 'OD'"));
    EXPECT_EQ(back.textMatrix(1, dx::Left), QStringLiteral("X"));
    EXPECT_EQ(back.textMatrix(1, dx::Both), QStringLiteral("X"));
    EXPECT_EQ(back.textMatrix(2, dx::Both), QStringLiteral("X"));
    EXPECT_EQ(back.textMatrix(27, dx::RVSCode), test::kNasty);
    EXPECT_EQ(back.textMatrix(27, dx::Right), QStringLiteral("X"));

    // A second save of the rows as loaded writes nothing; one mark taken off
    // writes that row's laterality alone.
    const auto all = [this] {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Medicare.tbMedDiagnosis ORDER BY DiagID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int c = 0; c < rs.fieldCount(); ++c)
                out << test::storedText(rs.valueAt(r, c));
        return out;
    };
    const QStringList before = all();
    saveDiagnosis(QStringLiteral("1001"), back, acr);
    EXPECT_EQ(all(), before);
    back.setTextMatrix(1, dx::Both, QString());
    back.setTextMatrix(1, dx::Left, QString());
    saveDiagnosis(QStringLiteral("1001"), back, acr);
    EXPECT_EQ(detail(1, "Laterality").toString(), QString());
    EXPECT_EQ(rows("Medicare.tbMedDiagnosis", QStringLiteral("1001")), 27);

    // A laterality of no mark shows none and stays while the row shows none;
    // a mark set is written.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Laterality = 'Q' WHERE IDNum = '1001' AND DiagID = 2"));
    Grid other = diagnosisGrid();
    for (const ClaimRecord::DiagnosisRow &d : ClaimRecord::DiagnosisList::read(db(), QStringLiteral("1001")))
        if (d.DiagID == 2)
            showDiagnosisDetails(d, 2, other);
    EXPECT_EQ(other.textMatrix(2, dx::Both), QString());
    ClaimRecord::DiagnosisValues kept;
    kept.Laterality = QStringLiteral("Q");
    takeDiagnosisDetails(other, 2, kept);
    EXPECT_EQ(kept.Laterality, QStringLiteral("Q"));
    other.setTextMatrix(2, dx::Right, QStringLiteral("X"));
    takeDiagnosisDetails(other, 2, kept);
    EXPECT_EQ(kept.Laterality, QStringLiteral("R"));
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
