// The medical records' viewers (a second claim after a first, more than
// five diagnoses, blank procedure lines) and the membership type picker.
#include "coding/ui/MedType.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "common/ServiceError.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// The pointers own nothing. The tests fill them with string literals, which last for the whole
// run, so the rows can be kept in the map after coded() returns.
struct Coded {
    const char *code;
    const char *diagnosis;
    const char *description;
};

// The coded diagnoses of the medical records come from the claim data's
// procedure Medic_GetDiagnosisNew. A program without it answers from the
// rows the test gives here, with the history's admitting and final
// diagnoses, as that procedure does.
QHash<QString, std::vector<Coded>> &codedRows()
{
    // One map for the whole run: coded() fills it and the procedure registered below reads it at
    // call time, which is why the fixture empties it around each test.
    static QHash<QString, std::vector<Coded>> rows;
    return rows;
}

void standInForCodedDiagnoses()
{
    // A procedure that is already registered is left alone. That covers the program's own as well
    // as the one a previous test registered here.
    if (db::findProcedure(QStringLiteral("Medic_GetDiagnosisNew")))
        return;
    db::registerProcedure(QStringLiteral("Medic_GetDiagnosisNew"), [](db::ProcedureCall &call) {
        const QString key = call.text(0).trimmed();
        const auto found = codedRows().constFind(key);
        // Without coded rows the answer is empty even if the claim has a history. Claim 102
        // depends on this: its boxes stay blank although its history names a migraine.
        if (found == codedRows().constEnd() || found->empty())
            return db::Recordset();
        const db::Recordset history = call.db.query(
            "SELECT COALESCE(AdmDiagnosis, '') AS AdmDiagnosis, COALESCE(FinalDiagnosis, '') AS FinalDiagnosis "
            "FROM Patient_Data.tbPatientHistory WHERE IDNum = ?",
            {key});
        // The values come from the row the recordset stands on at first, so of the two histories
        // of claim 100 one supplies the admitting and final diagnoses.
        const QString admitting = history.isEmpty() ? QString() : history.text("AdmDiagnosis");
        const QString final = history.isEmpty() ? QString() : history.text("FinalDiagnosis");
        std::vector<db::Row> rows;
        // The claim's two diagnoses are repeated on each row. The values must follow the column
        // names given below: diagnosis, description, then code, which is not the field order of
        // Coded.
        for (const Coded &c : *found)
            rows.push_back({admitting, final, QString::fromUtf8(c.diagnosis), QString::fromUtf8(c.description),
                            QString::fromUtf8(c.code)});
        return db::Recordset({"AdmDiagnosis", "FinalDiagnosis", "ICDDiagnosis", "ICDDescription", "ICDCode"},
                             std::move(rows));
    });
}

class MedicalRecordsViewers : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh());
        standInForCodedDiagnoses();
        // The map is static, so rows left by an earlier test would otherwise answer for this one.
        codedRows().clear();
    }
    void TearDown() override
    {
        ui::unloadAll();
        codedRows().clear();
        ProgramTest::TearDown();
    }
    void history(const char *idNum, const char *admitting, const char *final)
    {
        db().execute("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) VALUES (?, ?, ?)",
                     {idNum, admitting, final});
    }
    // The coded rows, also where the claim data's own table holds them.
    void coded(const char *idNum, std::vector<Coded> rows)
    {
        // The condition 1 = 0 reads no row, so the query serves only to find out whether the table
        // exists; a DbError means it does not, and the rows then go to the map alone.
        bool table = true;
        try {
            db().query("SELECT IDNum FROM Patient_Data.tbPatientDiagnosis WHERE 1 = 0");
        } catch (const db::DbError &) {
            table = false;
        }
        // Rows are numbered from 1 in the order given, which is the order the tests expect back
        // from ICD1 to ICD5.
        int n = 0;
        for (const Coded &c : rows)
            if (table)
                db().execute("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode, ICDDiagnosis, "
                             "ICDDescription) VALUES (?, ?, ?, ?, ?)",
                             {idNum, ++n, c.code, c.diagnosis, c.description});
        // The rows are moved away here, so this must stay after the loop that reads them. Rows
        // given earlier for the same claim are replaced, not added to.
        codedRows()[QString::fromLatin1(idNum)] = std::move(rows);
    }
    // The claim number has to be set on the window before ui::loaded runs the load that uses it.
    frmDiagnosis &diagnosis(const char *idNum)
    {
        auto &w = ui::instance<frmDiagnosis>();
        w.IdNum = QString::fromLatin1(idNum);
        return ui::loaded<frmDiagnosis>();
    }
    ScriptedUi ui_;
};

TEST_P(MedicalRecordsViewers, DiagnosesOfTheClaimReadEachTime)
{
    // Two histories for one claim: the boxes show the first, while Diag(2) reaches the final
    // diagnosis of the second.
    history("100", "Fever for 3 days", "DENGUE FEVER; ANEMIA");
    history("100", "Fever", "DENGUE HEMORRHAGIC FEVER");
    // Seven rows, more than the five codes checked by number. The third has no diagnosis text and
    // the fifth is padded with blanks in code and description.
    coded("100", {{"A90", "Dengue fever", "DENGUE FEVER [CLASSICAL DENGUE]"},
                  {"D64.9", "Anemia", "ANAEMIA, UNSPECIFIED"},
                  {"E86", "", "VOLUME DEPLETION"},
                  {"R50.9", "Fever", "FEVER, UNSPECIFIED"},
                  {" J18.9 ", "Pneumonia", " PNEUMONIA, UNSPECIFIED "},
                  {"N39.0", "UTI", "URINARY TRACT INFECTION"},
                  {"I10", "Hypertension", "ESSENTIAL HYPERTENSION"}});
    history("101", "Cough", "PNEUMONIA");
    coded("101", {{"J18.9", "Pneumonia", "PNEUMONIA, UNSPECIFIED"}});
    history("102", "Headache", "MIGRAINE");

    // The padded number must find claim 100 all the same.
    frmDiagnosis &w = diagnosis(" 100 ");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Final Diagnosis from Medical Records"));
    EXPECT_EQ(w.txtAdmDx->toPlainText(), QStringLiteral("Fever for 3 days"));
    EXPECT_EQ(w.txtDiagnosis->toPlainText(), QStringLiteral("DENGUE FEVER; ANEMIA"));
    // Each diagnosis ends with a line break, so splitting seven of them leaves an empty eighth
    // piece.
    EXPECT_EQ(w.txtICD->toPlainText().split(u'\n').size(), 8) << "seven lines, each ended";
    EXPECT_TRUE(w.txtICD->toPlainText().startsWith(QStringLiteral("Dengue fever\nAnemia\n\nFever")))
        << "an empty diagnosis is an empty line";
    EXPECT_EQ(w.txtDescription->toPlainText().split(u'\n').size(), 8);
    EXPECT_EQ(w.ICD1(), QStringLiteral("A90"));
    EXPECT_EQ(w.ICD5(), QStringLiteral("J18.9")) << "trimmed";
    EXPECT_EQ(w.ICDDesc(5), QStringLiteral("PNEUMONIA, UNSPECIFIED"));
    EXPECT_EQ(w.Diag1(), QStringLiteral("DENGUE FEVER; ANEMIA"));
    EXPECT_EQ(w.Diag(2), QStringLiteral("DENGUE HEMORRHAGIC FEVER"));
    w.cdmClose->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.ICD3(), QStringLiteral("E86")) << "readable after it closed";

    // A second claim: nothing of the first stays.
    frmDiagnosis &second = diagnosis("101");
    EXPECT_EQ(second.ICD1(), QStringLiteral("J18.9"));
    // The first claim filled these four places, so a value left over from it would show here.
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(second.ICD(n), QString()) << n;
    EXPECT_EQ(second.Diag(2), QString());
    EXPECT_EQ(second.txtAdmDx->toPlainText(), QStringLiteral("Cough"));
    EXPECT_EQ(second.txtICD->toPlainText(), QStringLiteral("Pneumonia\n"));
    // Escape closes the window like the Close button, here from inside a text box.
    QTest::keyClick(second.txtDescription, Qt::Key_Escape);
    EXPECT_FALSE(second.isLoaded());

    // No coded rows: four empty boxes; the history still answers.
    frmDiagnosis &third = diagnosis("102");
    for (QPlainTextEdit *box : {third.txtAdmDx, third.txtDiagnosis, third.txtICD, third.txtDescription})
        EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_EQ(third.ICD1(), QString());
    EXPECT_EQ(third.Diag1(), QStringLiteral("MIGRAINE"));
    // Nothing above closed this window, so it is unloaded by hand and the next claim starts from a
    // fresh load.
    third.unload();

    // The quotes are part of the number looked for, and no claim has such a number. Read as SQL,
    // the condition would hold for all rows and a diagnosis would appear.
    frmDiagnosis &quoted = diagnosis("' OR '1'='1");
    EXPECT_EQ(quoted.Diag1(), QString());
    EXPECT_EQ(quoted.ICD1(), QString());
}

TEST_P(MedicalRecordsViewers, ProceduresWithoutBlankLinesAndTheAdmissionDiagnosis)
{
    db().execute("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, Procedures) "
                 "VALUES ('100', 'Abdominal pain', 'Appendectomy under spinal anesthesia')");
    // The description alone decides whether a line is shown: the second row is blanks and the
    // third is NULL, and both are dropped, although the third has a code. The first is trimmed.
    db().execute("INSERT INTO Patient_Data.tbPatientProcedure (IDNum, ProcNum, ICDCode, Description) VALUES "
                 "('100', 1, '47.09', ' APPENDECTOMY '), ('100', 2, '', '   '), ('100', 3, '03.91', NULL), "
                 "('100', 4, '03.90', 'SPINAL ANESTHESIA')");
    auto &w = ui::instance<frmProcedures>();
    w.IdNum = QStringLiteral("100");
    ui::loaded<frmProcedures>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Procedures from Medical Records"));
    EXPECT_EQ(w.txtWrittenProc->toPlainText(), QStringLiteral("Appendectomy under spinal anesthesia"));
    EXPECT_EQ(w.txtICDProc->toPlainText(), QStringLiteral("APPENDECTOMY\nSPINAL ANESTHESIA\n"));
    w.cdmClose->click();
    EXPECT_FALSE(w.isLoaded());

    // An unknown claim leaves both boxes empty, with nothing of claim 100 in them.
    auto &none = ui::instance<frmProcedures>();
    none.IdNum = QStringLiteral("999");
    ui::loaded<frmProcedures>();
    EXPECT_EQ(none.txtWrittenProc->toPlainText(), QString());
    EXPECT_EQ(none.txtICDProc->toPlainText(), QString());

    auto &adm = ui::instance<frmAdmDiagnosis>();
    // The number may be given as an integer, as here, or as text, as further down; 100 still has
    // to find the history stored under '100'.
    adm.setIdNum(100);
    ui::loaded<frmAdmDiagnosis>();
    EXPECT_EQ(adm.windowTitle(), QStringLiteral("Admission Diagnosis"));
    EXPECT_EQ(adm.txtAdmDx->toPlainText(), QStringLiteral("Abdominal pain"));
    QTest::keyClick(adm.txtAdmDx, Qt::Key_Escape);
    EXPECT_FALSE(adm.isLoaded());
    auto &unknown = ui::instance<frmAdmDiagnosis>();
    unknown.setIdNum(QStringLiteral("12345"));
    ui::loaded<frmAdmDiagnosis>();
    EXPECT_EQ(unknown.txtAdmDx->toPlainText(), QString());
}

TEST_P(MedicalRecordsViewers, AFailedLoadGoesToTheOpenerWithItsPlace)
{
    // Nobody logged in: the shared connection is missing.
    globals().gUser.reset();
    auto &w = ui::instance<frmDiagnosis>();
    w.IdNum = QStringLiteral("100");
    // The exception is caught by hand because its source is checked too. A load that does not
    // throw is marked as a failure, and an exception of another type would leave the test and fail
    // it.
    try {
        ui::loaded<frmDiagnosis>();
        ADD_FAILURE() << "the load went through";
    } catch (const ServiceError &e) {
        EXPECT_EQ(e.source(), QStringLiteral("frmDiagnosis.Form_Load"));
    }
    auto &p = ui::instance<frmProcedures>();
    p.IdNum = QStringLiteral("100");
    try {
        ui::loaded<frmProcedures>();
        ADD_FAILURE() << "the load went through";
    } catch (const ServiceError &e) {
        // The source is compared letter for letter, and the two windows word theirs differently:
        // "Form_Load" above, "Load" here.
        EXPECT_EQ(e.source(), QStringLiteral("frmProcedure.Load"));
    }
}

// ---------------------------------------------------------------------------

class MembershipTypePicker : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh());
        // The arguments are code, description, sequence and status; a status of "1" is what makes
        // a type appear in the list.
        const auto type = [this](const char *code, const char *description, int sequence, const char *status) {
            db().execute("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription, Sequence, status) "
                         "VALUES (?, ?, ?, ?)",
                         {code, description, sequence, status});
        };
        // E2 is stored before E1 with the same sequence, and its description also sorts first. E1
        // can therefore lead only if ties are broken by code.
        type("E2", "EMPLOYED PRIVATE - DEPENDENT", 2, "1");
        type("E1", "EMPLOYED PRIVATE - MEMBER", 2, "1");
        type("S1", "SELF EMPLOYED - MEMBER", 1, "1");
        // With sequence 0 this type would head the list if inactive ones were not left out.
        type("X1", "EMPLOYED (OLD CODE)", 0, "0");
        type("O1", "OFW - MEMBER'S SPOUSE", 3, "1");
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    QStringList codes(frmMedType &w)
    {
        QStringList out;
        // Row 0 holds the headings, so the codes are read from row 1 on, in column 1.
        for (int r = 1; r < w.GridMedType->rows(); ++r)
            out << w.GridMedType->textMatrix(r, 1);
        return out;
    }
};

TEST_P(MembershipTypePicker, ActiveTypesBySequenceSearchedFromTheStart)
{
    auto &w = ui::loaded<frmMedType>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicare Type"));
    EXPECT_EQ(codes(w), (QStringList{"S1", "E1", "E2", "O1"}));
    // The blanks after the heading belong to the expected text.
    EXPECT_EQ(w.GridMedType->textMatrix(0, 1), QStringLiteral("CODE             "));
    // The list narrows as the text is typed, without regard to case. S1 holds the word too, but
    // not at the start of its description.
    QTest::keyClicks(w.txtSearch, "employed");
    EXPECT_EQ(codes(w), (QStringList{"E1", "E2"})) << "not the inactive one, nor a word inside";
    // The apostrophe is searched as an ordinary character and finds the spouse type.
    w.txtSearch->setText(QStringLiteral("OFW - MEMBER'"));
    EXPECT_EQ(codes(w), QStringList{"O1"});
    w.txtSearch->setText(QStringLiteral("' OR '1'='1"));
    // With no match the grid still has one blank row, so the result is a list with one empty code,
    // not an empty list.
    EXPECT_EQ(codes(w), QStringList{""});
    w.cmdSelect->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.PHICCode, QString()) << "nothing found, nothing chosen";

    auto &again = ui::loaded<frmMedType>();
    // The reopened list is complete again: row 1 is S1 and row 2 is E1.
    again.GridMedType->setRow(2);
    // Enter in the grid chooses the current row, and both code and description are handed back.
    QTest::keyClick(again.GridMedType, Qt::Key_Return);
    EXPECT_EQ(again.PHICCode, QStringLiteral("E1"));
    EXPECT_EQ(again.PHICDescription, QStringLiteral("EMPLOYED PRIVATE - MEMBER"));

    // Every opening starts empty, so Cancel hands back nothing.
    auto &third = ui::loaded<frmMedType>();
    // The E1 chosen just before is gone as soon as the picker loads again, before any button is
    // pressed.
    EXPECT_EQ(third.PHICCode, QString());
    third.cmdCancel->click();
    EXPECT_EQ(third.PHICCode, QString());
    EXPECT_EQ(third.PHICDescription, QString());
}

// Each fixture needs its own line here; without it the TEST_P bodies of that fixture would not
// run.
CLAIMSDESK_ON_BOTH_ENGINES(MedicalRecordsViewers);
CLAIMSDESK_ON_BOTH_ENGINES(MembershipTypePicker);

} // namespace
