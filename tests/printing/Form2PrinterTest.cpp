// Claim Form 2 printing as a whole: the templates and parameters of the
// print by form type, dates and site, its pages, the hospital-claim
// question, the tracking number and its switch, Part V and the attachments
// through the report viewer, TXAV's second form and print counter, the
// Parts on entry for the claim printed; the print dialog's parts; the blank
// forms. The windows are stand-ins that keep what they were shown. On both
// engines.
#include "printing/ClaimFormViewer.h"
#include "printing/Code128.h"
#include "printing/Form2Printer.h"
#include "printing/Form2Templates.h"
#include "platform/report/Report.h"
#include "tests/printing/Form2Fixture.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "printing/ui/frmForm2.h"
#include "platform/ui/Windows.h"

#include <QCheckBox>
#include <QPushButton>
#include <stdexcept>

using namespace cd;
using namespace cd::printing;
using test::ClaimSetup;

namespace {

// A form template with every position the printers fill, as the shipped
// ones declare them.
QString formTemplate()
{
    // The parameters are declared in number order, so P196 stands at position 196, where the cases
    // read it. Position 91 takes an integer and 108 a truth value; a number given to 108 therefore
    // reads back as "true", which the TXAV case relies on.
    QString t = QStringLiteral("units mm\npage size=folio margins=0\n");
    for (int p = 1; p <= 385; ++p)
        t += QStringLiteral("parameter %1 \"P%1\" %2\n").arg(p).arg(p == 91 ? "integer" : p == 108 ? "boolean" : "text");
    // The starting text of Options differs from both texts a print may set (":=true" and ":= False
    // as boolean"), so a case can tell a formula that was set from one left alone.
    t += QStringLiteral("formula Options = BooleanVar ShowTrackingNumber:=false\nband detail height=10\nend\n");
    return t;
}

// One form the viewer was shown: the template, the values given, the
// switch's text and the viewer's inputs then.
struct Shown {
    QString templateName;
    std::map<int, QVariant> values;
    QString options;
    ClaimFormViewerInputs viewer;
    // A position never given reads "<unset>", while one given an empty text reads "". The cases
    // depend on the difference: a maternity form clears position 84 but does not touch 85.
    QString text(int p) const
    {
        const auto it = values.find(p);
        return it == values.end() ? QStringLiteral("<unset>") : it->second.toString();
    }
};

// Stands in for the real windows behind the print. Nothing is drawn and nothing waits for a user,
// so a print runs to its end and the case then reads what was kept.
class Screens : public Form2Screens {
public:
    void showForm(report::Report &report) override
    {
        // The viewer's inputs are copied now, because they are one shared object that the next
        // page overwrites. The formula is used without a null check, so a template that gets this
        // far must declare Options.
        Shown s{report.name(), {}, report.findFormula(QStringLiteral("{@Options}"))->text(), claimFormViewerInputs()};
        // Parameters without a current value are left out of the map; that is what later makes
        // text() answer "<unset>" for them.
        for (report::ParameterField *p : report.parameterFields())
            if (p->hasCurrentValue())
                s.values[p->position()] = p->currentValue();
        forms.push_back(s);
        log << QStringLiteral("form ") + report.name();
    }
    // The dialog's inputs are kept and control returns at once. A case that wants a part printed
    // calls PrintForm2Part itself or works the real frmForm2.
    void showPrintDialog(const PrintDialogInputs &inputs) override
    {
        dialogs.push_back(inputs);
        log << QStringLiteral("dialog");
    }
    bool showTrackingNumber() override { return tracking; }
    void printAcrFormat(const QString &idNum) override { log << QStringLiteral("ACR Format ") + idNum; }
    // Every name gets the same template text, but the report keeps the name asked for. The cases
    // therefore check which template was chosen without needing the shipped files.
    std::unique_ptr<report::Report> openTemplate(const QString &name) override
    {
        return report::Report::fromText(formTemplate(), name);
    }

    std::vector<Shown> forms;
    std::vector<PrintDialogInputs> dialogs;
    // One log across forms, dialogs and the ACR Format, since the separate lists cannot show in
    // what order the different kinds came.
    QStringList log;
    bool tracking = true;
};

// Counts how often the print closes the entry window, which it does through the window's own
// Cancel handler.
class EntryWindow : public nav::PrintingWindow {
public:
    void cmdCancel_Click() override { ++closed; }
    int closed = 0;
};

class Form2PrinterTest : public test::Form2Test {
protected:
    void SetUp() override
    {
        // The base comes first: the lines below write to the globals and the database that the
        // cases share with it.
        Form2Test::SetUp();
        globals().gSiteCode = QStringLiteral("DEMO");
        // These objects live outside the fixture, so a pre-printed choice, a viewer index or a
        // hospital-claim answer left by one case would otherwise reach the next.
        form2Options() = {};
        claimFormViewerInputs() = {};
        globals().gHospitalClaim.clear();
        // Claim 1099 beside the claims a case prints, printed three times: a
        // print's count written beyond its claim is one the write watch counts.
        ClaimSetup neighbour;
        neighbour.idNum = QStringLiteral("1099");
        addClaim(neighbour);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 3 WHERE IDNum = '1099'"));
    }
    // The admission date decides the form. With form type 3, a claim of 2008 prints
    // NewClaimWithICD.rpt, one of 2010 NewClaimForm2.rpt and one of 2015 NewClaimForm2ACR.rpt. The
    // stay lasts three days, and the diagnoses are named DX1, DX2 and so on, so a slot's text
    // tells which diagnosis filled it.
    QString claim(const QDate &admitted, const QString &idNum = QStringLiteral("1001"), int diagnoses = 1)
    {
        ClaimSetup c;
        c.idNum = idNum;
        c.admitted = QDateTime(admitted, QTime(8, 0));
        c.discharged = QDateTime(admitted.addDays(3), QTime(10, 0));
        c.diagnoses.clear();
        for (int k = 1; k <= diagnoses; ++k)
            c.diagnoses << QStringLiteral("DX%1").arg(k);
        addClaim(c);
        // The hospital-claim answer saved with the computation.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = 'Y' WHERE IDNum = ?"), {idNum});
        // The number is handed back so that a claim can be made inside the call that prints it.
        return idNum;
    }
    // Without values the print gets a null pointer, so it has neither an entry window to close nor
    // a pre-printed choice from the caller.
    void print(const QString &idNum, int formType, const nav::Form2Values *values = nullptr)
    {
        PrintClaimForm2(screens, idNum, formType, false, values);
    }

    void TearDown() override
    {
        // Windows are unloaded before the base is torn down and before the members below are
        // destroyed, because the print dialog works through the screens member it was given.
        ui::unloadAll();
        Form2Test::TearDown();
    }

    Screens screens;
    // Messages must be announced with expectMessage before the step that raises them; verify()
    // then checks that they were asked.
    test::ScriptedUi ui;
    // Keeps each request to open another window as one line of text, such as
    // "frmView(WhatReport=45, IdNum=1001)". take() hands the lines over and empties the list.
    test::RecordingNavigator navigator;
};

TEST_P(Form2PrinterTest, AllCaseRatesPagesFourDiagnosesToAPage)
{
    // Nine diagnoses at four to a page fill two pages and put the ninth on a third.
    const QString key = claim(QDate(2015, 6, 1), QStringLiteral("1001"), 9);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum, PatientDisposition, isPatientReferred, "
                                "AccomodationType) VALUES ('1001', 'R', 0, 'N')"));
    print(key, 3);
    ASSERT_EQ(screens.forms.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        // Pages count from 1 and the kept forms from 0, hence the step back by one.
        const Shown &s = screens.forms[static_cast<size_t>(page - 1)];
        EXPECT_EQ(s.templateName, QStringLiteral("\\Reports\\NewClaimForm2ACR.rpt"));
        EXPECT_EQ(s.text(196), QString::number(page));
        EXPECT_EQ(s.viewer.Index, QString::number(page));
        EXPECT_EQ(s.viewer.WhatReport, 1);
        EXPECT_EQ(s.viewer.IdNum, key);
        EXPECT_EQ(s.text(94), QStringLiteral("1"));
        // The Y comes from the isPTB answer that claim() saved, so no question is expected here.
        EXPECT_EQ(s.text(85), QStringLiteral("Y"));
        EXPECT_EQ(s.text(110), QStringLiteral("R")) << "the confinement information";
        EXPECT_EQ(s.text(73), QStringLiteral("n/a")) << "the anesthesiologist's patient share, as the block's others";
        EXPECT_EQ(s.text(101), QStringLiteral("n/a")) << "the cardiologist's block, without one";
        EXPECT_EQ(s.text(109), QStringLiteral("<unset>"));
    }
    EXPECT_TRUE(navigator.requests.isEmpty());

    // Forty-one diagnoses need an eleventh page, which carries the 41st.
    screens.forms.clear();
    // Ten pages hold 40 diagnoses, so the 41st is the first and only one of page 11, kept at index
    // 10.
    print(claim(QDate(2015, 6, 1), QStringLiteral("1002"), 41), 3);
    ASSERT_EQ(screens.forms.size(), 11u);
    EXPECT_EQ(screens.forms[10].text(196), QStringLiteral("11"));
    EXPECT_EQ(screens.forms[10].text(74), QStringLiteral("DX41")) << "the page's first diagnosis slot";
    // The slot is empty rather than "<unset>": slots without a diagnosis are given an empty text.
    EXPECT_EQ(screens.forms[10].text(75), QString()) << "nothing past the last diagnosis";
}

TEST_P(Form2PrinterTest, EmptyDiagnosisRowsAddNoPage)
{
    // The entry saves every row of its grid: one diagnosis and 28 empty rows.
    const QString key = claim(QDate(2015, 6, 1), QStringLiteral("1001"), 1);
    // Even rows get a null text and odd rows two blanks, so both kinds of empty are covered. Were
    // the 29 rows counted as they stand, the claim would take eight pages.
    for (int k = 2; k <= 29; ++k)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                                    "VALUES (?, ?, ?, '')"),
                     {key, k, k % 2 ? QStringLiteral("  ") : QString()});
    print(key, 3);
    EXPECT_EQ(screens.forms.size(), 1u);

    // A diagnosis of the sixth row, if only its code, is on the second page.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET ICDCode = 'J18.9' WHERE IDNum = ? AND DiagID = 6"),
                 {key});
    // The page follows from the row's place and not from the number of filled rows: rows 5 to 8
    // belong to page 2, so row 6 makes two pages although only two rows have content.
    EXPECT_EQ(GetDiagnosisPageCount(db(), key), QStringLiteral("2"));
}

TEST_P(Form2PrinterTest, NewScheduleFormsCarryTheCardiologistAndTheTrackingNumber)
{
    const QString key = claim(QDate(2010, 6, 1));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = 'TRK0042'"));
    addDoctor(key, QStringLiteral("C"), 1, QStringLiteral("D5"), 500, 200, 300);
    nav::Form2Values printed;
    print(key, 3, &printed);
    ASSERT_EQ(screens.forms.size(), 1u);
    const Shown &s = screens.forms[0];
    EXPECT_EQ(s.templateName, QStringLiteral("\\Reports\\NewClaimForm2.rpt"));
    // The expected text comes from the same encoder, so this checks that the tracking number
    // reaches position 109. The encoding itself is checked with literal characters at the end of
    // the case.
    EXPECT_EQ(s.text(109), modBarcode::trackingNumberBarcode(QStringLiteral("TRK0042")));
    EXPECT_EQ(s.text(101), QStringLiteral("DR. D5"));
    EXPECT_EQ(s.options, QStringLiteral("BooleanVar ShowTrackingNumber:=true")) << "printed: the second text";
    // Position 196 carries the page number on All Case Rates pages; this form of a 2010 claim
    // leaves it alone.
    EXPECT_EQ(s.text(196), QStringLiteral("<unset>"));

    // Pre-printed, the form keeps the first text; the choice off reads False.
    screens.forms.clear();
    screens.tracking = false;
    nav::Form2Values preprinted;
    preprinted.prePrinted = true;
    print(key, 4, &preprinted);
    ASSERT_EQ(screens.forms.size(), 1u);
    EXPECT_EQ(screens.forms[0].templateName, QStringLiteral("\\Reports\\HOVEK\\NewClaimForm2ACR_PrePrinted.rpt"));
    // With the switch off and pre-printed chosen, the text is neither the template's own nor the
    // one set above, so the print did write it.
    EXPECT_EQ(screens.forms[0].options, QStringLiteral("BooleanVar ShowTrackingNumber:= False as boolean"));

    // A claim without a tracking number: start, the check of nothing, stop.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = NULL"));
    screens.forms.clear();
    print(key, 4);
    // In Code 128 the check is the start value plus the weighted characters, modulo 103. With no
    // characters, start B alone gives 104 modulo 103 = 1, and the character of value 1 is "!".
    EXPECT_EQ(screens.forms[0].text(109), QStringLiteral("\u0161!\u0153"));
}

TEST_P(Form2PrinterTest, MaternityFormsClearPosition84AndMarkThePackage)
{
    const QString key = claim(QDate(2010, 6, 1));
    print(key, 5);
    ASSERT_EQ(screens.forms.size(), 1u);
    EXPECT_EQ(screens.forms[0].text(84), QString());
    // Read through at() to compare the typed value: position 108 must have been given, and given
    // false. An unset position would fail here instead of passing for false.
    EXPECT_EQ(screens.forms[0].values.at(108), QVariant(false)) << "the fill's package flag comes after the mark";
    EXPECT_EQ(screens.forms[0].text(85), QStringLiteral("<unset>")) << "no hospital-claim answer on type 5";
    screens.forms.clear();
    print(claim(QDate(2008, 6, 1), QStringLiteral("1002")), 5);
    EXPECT_EQ(screens.forms[0].templateName, QStringLiteral("\\Reports\\NewClaimMaternity.rpt"));
    EXPECT_EQ(screens.forms[0].text(84), QString());
}

TEST_P(Form2PrinterTest, TheHospitalClaimQuestionOnlyWithoutASavedAnswer)
{
    const QString key = claim(QDate(2015, 6, 1));
    // No row is named, so the answer claim() saved is cleared and the print has to ask.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = NULL"));
    ui.expectMessage(QStringLiteral("Is it Hospital Claim?"), ui::Answer::No).withProgramTitle();
    print(key, 3);
    EXPECT_EQ(screens.forms[0].text(85), QStringLiteral("N"));
    EXPECT_EQ(globals().gHospitalClaim, QStringLiteral("N"));
    // A saved answer is printed without a question.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = 'Y'"));
    screens.forms.clear();
    print(key, 4);
    EXPECT_EQ(screens.forms[0].text(85), QStringLiteral("Y"));
    ui.verify();
}

TEST_P(Form2PrinterTest, Position94BySite)
{
    const QString key = claim(QDate(2010, 6, 1));
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0);
    // One claim and one doctor serve all four sites, so the site code is the only thing that
    // changes the outcome. "<unset>" means the print gives position 94 no value there, which is
    // not the same as an empty text.
    struct Case {
        const char *site;
        const char *value;
    } cases[] = {{"DEMO", "1"}, {"KSV", "Medical Fee"}, {"WQT", "<unset>"}, {"TXAV", "<unset>"}};
    for (const Case &c : cases) {
        globals().gSiteCode = QLatin1String(c.site);
        screens.forms.clear();
        print(key, 3);
        EXPECT_EQ(screens.forms[0].text(94), QLatin1String(c.value)) << c.site;
    }
}

TEST_P(Form2PrinterTest, SeveralDoctorsInOneRoleGoToTheDialog)
{
    const QString key = claim(QDate(2008, 6, 1));
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 1, 1, 0);
    addDoctor(key, QStringLiteral("S"), 2, QStringLiteral("D3"), 1, 1, 0);
    addDoctor(key, QStringLiteral("P"), 4, QString(), 0, 0, 0); // an empty slot counts no doctor
    print(key, 6);
    ASSERT_EQ(screens.dialogs.size(), 1u);
    EXPECT_TRUE(screens.forms.empty());
    // Two surgeons in one role make two parts. The two empty-handed roles and the empty physician
    // slot add nothing.
    EXPECT_EQ(screens.dialogs[0].formCount, 2);
    EXPECT_TRUE(screens.dialogs[0].preprinted);
    EXPECT_EQ(screens.dialogs[0].idNum, key);
    print(key, 3);
    // Form type 6 opened the dialog as pre-printed and type 3 does not, with the same claim and
    // the same doctors.
    EXPECT_FALSE(screens.dialogs[1].preprinted);
    EXPECT_TRUE(navigator.requests.isEmpty()) << "nothing more of the print runs";
    // All Case Rates claims print no dialog: their pages follow the doctors
    // too, page n carrying the n-th doctor of each role, the cardiologists
    // counted; an empty slot between two cardiologists adds no page.
    const QString acr = claim(QDate(2015, 6, 1), QStringLiteral("1002"));
    addDoctor(acr, QStringLiteral("S"), 1, QStringLiteral("D2"), 1, 1, 0);
    addDoctor(acr, QStringLiteral("C"), 1, QStringLiteral("D6"), 1, 1, 0);
    addDoctor(acr, QStringLiteral("C"), 2, QString(), 0, 0, 0);
    addDoctor(acr, QStringLiteral("C"), 3, QStringLiteral("D7"), 1, 1, 0);
    addDoctor(acr, QStringLiteral("C"), 4, QStringLiteral("D8"), 1, 1, 0);
    print(acr, 3);
    EXPECT_EQ(screens.dialogs.size(), 2u);
    ASSERT_EQ(screens.forms.size(), 3u);
    // Surgeon and cardiologist by page. The cardiologists D6, D7 and D8 sit in slots 1, 3 and 4
    // but print on pages 1, 2 and 3; the single surgeon is used up on page 1, after which the
    // block reads "n/a".
    const char *const shown[3][2] = {{"DR. D2", "DR. D6"}, {"n/a", "DR. D7"}, {"n/a", "DR. D8"}};
    for (size_t page = 0; page < 3; ++page) {
        EXPECT_EQ(screens.forms[page].text(196), QString::number(page + 1));
        EXPECT_EQ(screens.forms[page].text(60), QLatin1String(shown[page][0])) << "the surgeon of page " << page + 1;
        EXPECT_EQ(screens.forms[page].text(101), QLatin1String(shown[page][1])) << "the cardiologist of page " << page + 1;
    }
}

// The cardiologists print wherever the form asked for has their block, and
// count for sheets and for Part V's total there alone: an old-schedule
// claim on a later form prints a sheet for each of its cardiologists (the
// dialog's old forms have no block for them); on an old form, and an All
// Case Rates claim on the old standard form, they add no sheet. Empty slots
// between doctors add no sheet nor dialog part.
TEST_P(Form2PrinterTest, CardiologistsPrintWhereTheFormHasTheirBlock)
{
    globals().settings.isAllowPrintPartV = true;
    const QString old = claim(QDate(2008, 6, 1));
    addDoctor(old, QStringLiteral("P"), 1, QStringLiteral("D1"), 2000, 1200, 800);
    addDoctor(old, QStringLiteral("C"), 1, QStringLiteral("D5"), 2000, 1200, 800);
    addDoctor(old, QStringLiteral("C"), 2, QStringLiteral("D6"), 900, 500, 400);
    const struct {
        int formType;
        const char *templateName;
        // Its length is also the number of sheets expected. Types 3 and 1 still give position 101
        // the first cardiologist, but D6 adds no sheet.
        std::vector<const char *> cardiologists; // on each sheet
        // The total adds each doctor's second amount. With the cardiologists it is 1200 + 1200 +
        // 500 = 2900; on the old forms only the physician's 1200 remains.
        const char *totalPF;
    } cases[] = {
        {2, "\\Reports\\NewClaimForm2ACR.rpt", {"DR. D5", "DR. D6"}, "2900"},
        {7, "\\Reports\\NewClaimTBDots.rpt", {"DR. D5", "DR. D6"}, "2900"},
        {12, "\\Reports\\NewClaimForm2_3.rpt", {"DR. D5", "DR. D6"}, "2900"},
        {3, "\\Reports\\NewClaimWithICD.rpt", {"DR. D5"}, "1200"},
        {1, "\\Reports\\NewClaim.rpt", {"DR. D5"}, "1200"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formType);
        screens.forms.clear();
        // All the cases print the same claim, so the requests of the previous print are dropped
        // first; otherwise the check for a single Part V would count them too.
        navigator.take();
        print(old, c.formType);
        EXPECT_TRUE(screens.dialogs.empty());
        ASSERT_EQ(screens.forms.size(), c.cardiologists.size());
        for (size_t sheet = 0; sheet < c.cardiologists.size(); ++sheet) {
            const Shown &f = screens.forms[sheet];
            EXPECT_EQ(f.templateName, QLatin1String(c.templateName));
            EXPECT_EQ(f.text(101), QLatin1String(c.cardiologists[sheet]));
            // The claim has one physician, so a second sheet, made for the second cardiologist
            // alone, shows none.
            EXPECT_EQ(f.text(53), sheet == 0 ? QStringLiteral("DR. D1") : QStringLiteral("n/a"));
            EXPECT_EQ(f.viewer.Index, QString::number(sheet + 1));
        }
        // Part V once, with the fees of every sheet's doctors the form prints.
        const QStringList requests = navigator.take();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_TRUE(requests[0].contains(QStringLiteral("TotalPF=%1,").arg(QLatin1String(c.totalPF)))) << qPrintable(requests[0]);
    }

    // An All Case Rates claim with more cardiologists than any other role:
    // one sheet on the old standard form, which has no block for them.
    const QString acr = claim(QDate(2015, 6, 1), QStringLiteral("1002"));
    addDoctor(acr, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0);
    addDoctor(acr, QStringLiteral("C"), 1, QStringLiteral("D5"), 1, 1, 0);
    addDoctor(acr, QStringLiteral("C"), 2, QStringLiteral("D6"), 1, 1, 0);
    screens.forms.clear();
    print(acr, 1);
    EXPECT_EQ(screens.forms.size(), 1u);
    screens.forms.clear();
    // The same claim on form type 2, which has the cardiologists' block, takes two sheets, so the
    // single sheet above comes from the form and not from the claim.
    print(acr, 2);
    EXPECT_EQ(screens.forms.size(), 2u);

    // Physicians in slots 1 and 3: two sheets, two parts.
    const QString gap = claim(QDate(2015, 6, 1), QStringLiteral("1003"));
    addDoctor(gap, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0);
    addDoctor(gap, QStringLiteral("P"), 3, QStringLiteral("D3"), 1, 1, 0);
    screens.forms.clear();
    print(gap, 3);
    ASSERT_EQ(screens.forms.size(), 2u);
    // The second sheet carries the second doctor found and not the doctor of slot 2; D3 of slot 3
    // therefore moves up.
    EXPECT_EQ(screens.forms[1].text(53), QStringLiteral("DR. D3"));
    const QString oldGap = claim(QDate(2010, 6, 1), QStringLiteral("1004"));
    addDoctor(oldGap, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0);
    // Here slot 2 is a saved empty row, whereas the claim above has no row for it at all. Both
    // count as no doctor, so the dialog gets two parts and not three.
    addDoctor(oldGap, QStringLiteral("P"), 2, QString(), 0, 0, 0);
    addDoctor(oldGap, QStringLiteral("P"), 3, QStringLiteral("D3"), 1, 1, 0);
    print(oldGap, 3);
    ASSERT_EQ(screens.dialogs.size(), 1u);
    EXPECT_EQ(screens.dialogs[0].formCount, 2);
    navigator.take();
}

TEST_P(Form2PrinterTest, TheDialogsPartsPrintTheNthDoctors)
{
    const QString key = claim(QDate(2010, 6, 1));
    globals().settings.isAllowPrintPartV = true;
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 300, 700);
    addDoctor(key, QStringLiteral("P"), 2, QStringLiteral("D4"), 800, 200, 600);
    // The entry saves its empty slots: the second cardiologist is the one
    // of the third slot.
    addDoctor(key, QStringLiteral("C"), 1, QString(), 0, 0, 0);
    addDoctor(key, QStringLiteral("C"), 2, QStringLiteral("D5"), 500, 100, 400);
    addDoctor(key, QStringLiteral("C"), 3, QStringLiteral("D7"), 600, 150, 450);
    // Called directly, as for the dialog's second button. The part number picks the second doctor
    // of each role, and the number itself is printed at position 94.
    PrintForm2Part(screens, key, 2, true, true);
    ASSERT_EQ(screens.forms.size(), 1u);
    const Shown &s = screens.forms[0];
    EXPECT_EQ(s.templateName, QStringLiteral("\\Reports\\NewClaimForm2_Preprinted.rpt"));
    EXPECT_EQ(s.text(53), QStringLiteral("DR. D4"));
    EXPECT_EQ(s.text(101), QStringLiteral("DR. D7"));
    EXPECT_EQ(s.text(94), QStringLiteral("2"));
    EXPECT_EQ(s.viewer.Index, QStringLiteral("2"));
    EXPECT_EQ(s.options, QStringLiteral("BooleanVar ShowTrackingNumber:=true")) << "the dialog gives both texts";
    EXPECT_TRUE(form2Options().prePrinted);
    // Part V of a New-schedule claim, with the claim's total deduction and
    // the part's doctors' fees, its cardiologist's included.
    ASSERT_EQ(navigator.requests.size(), 1);
    // 350 is 200 for D4 plus 150 for D7. The 300 of D1 and the 100 of D5 belong to the first and
    // second filled slots' other part and stay out.
    EXPECT_EQ(navigator.requests[0], QStringLiteral("frmView(MedicType=1, Title=Y, IdNum=1001, TotalPF=350, "
                                                    "TotalDeduction=3150, WhatReport=37)"));
}

TEST_P(Form2PrinterTest, TheDialogEnablesItsPartsAndPrintsByItsTicks)
{
    const QString key = claim(QDate(2010, 6, 1));
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 300, 700);
    addDoctor(key, QStringLiteral("P"), 2, QStringLiteral("D4"), 800, 200, 600);
    auto &dialog = ui::instance<frmForm2>();
    // Parts asked for and buttons then enabled. Six parts enable five, as there is no sixth
    // button, and none leaves them all off.
    for (const auto &[parts, enabled] : {std::pair{2, 2}, std::pair{5, 5}, std::pair{6, 5}, std::pair{0, 0}}) {
        dialog.setInputs({key, parts, true, false}, screens);
        dialog.load();
        int on = 0;
        for (QPushButton *b : dialog.cmdPart)
            on += b->isEnabled();
        EXPECT_EQ(on, enabled) << parts;
        EXPECT_TRUE(dialog.cmdPart[0]->isEnabled() == (enabled > 0));
        EXPECT_TRUE(dialog.chkPrePrinted->isChecked());
        EXPECT_FALSE(dialog.chkHideDoctor->isChecked());
        // The window is one shared instance, so it is unloaded before the next pair is loaded with
        // its own inputs.
        dialog.unload();
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form II Printing"));
    EXPECT_EQ(dialog.cmdPart[1]->text(), QStringLiteral("&2nd Form "));

    // The clerk's ticks, not the print's choice, make the part.
    dialog.setInputs({key, 2, true, false}, screens);
    dialog.load();
    dialog.chkPrePrinted->setChecked(false);
    dialog.chkHideDoctor->setChecked(true);
    dialog.cmdPart[1]->click();
    ASSERT_EQ(screens.forms.size(), 1u);
    EXPECT_EQ(screens.forms[0].templateName, QStringLiteral("\\Reports\\NewClaimForm2.rpt"));
    EXPECT_EQ(screens.forms[0].viewer.Index, QStringLiteral("2"));
    EXPECT_FALSE(form2Options().prePrinted);
    EXPECT_TRUE(dialog.isLoaded()) << "open for the other parts";

    // A part that fails says why and leaves the dialog open.
    class Failing : public Screens {
    public:
        std::unique_ptr<report::Report> openTemplate(const QString &) override
        {
            throw std::runtime_error("The template cannot be read.");
        }
    } failing;
    // The dialog stays loaded and only its screens are exchanged. It is closed further down, while
    // this local object still exists.
    dialog.setInputs({key, 2, false, false}, failing);
    ui.expectMessage(QStringLiteral("The template cannot be read."));
    dialog.cmdPart[0]->click();
    ui.verify();
    EXPECT_TRUE(dialog.isLoaded());
    dialog.cmdClose->click();
    EXPECT_FALSE(dialog.isLoaded());
}

TEST_P(Form2PrinterTest, PartVAndTheAttachmentsThroughTheReportViewer)
{
    globals().settings.isAllowPrintPartV = true;
    globals().settings.isAllowPrintOutDiagnosis = true;
    // The claim below has three diagnoses, one more than this limit.
    globals().settings.AllowedPrintOutDiagnosis = 2;
    const QString key = claim(QDate(2008, 6, 1), QStringLiteral("1001"), 3);
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 300, 700);
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 3000, 2000, 1000);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DateDischarges) VALUES ('1001', ?), ('1001', ?)"),
                 {QDateTime(QDate(2008, 6, 10), QTime(0, 0)), QDateTime(QDate(2008, 6, 20), QTime(0, 0))});
    print(key, 3);
    ASSERT_EQ(navigator.requests.size(), 3);
    // Part V comes first, before the attachments. Its total is 300 for the physician plus 2000 for
    // the surgeon.
    EXPECT_EQ(navigator.requests[0], QStringLiteral("frmView(MedicType=2, Title=Y, IdNum=1001, TotalPF=2300, "
                                                    "TotalDeduction=3150, WhatReport=37)"));
    EXPECT_EQ(navigator.requests[1], QStringLiteral("frmView(WhatReport=45, IdNum=1001)"));
    // Only the beginning is compared, up to the start date, whose text is left open.
    EXPECT_TRUE(navigator.requests[2].startsWith(QStringLiteral("frmView(WhatReport=48, IdNum=1001, StartDate=")));

    // An out-patient claim asks for the pre-printed Part V; ZUNTA prints none.
    navigator.take();
    const QString visit = claim(QDate(2008, 6, 1), QStringLiteral("1002B"));
    // The question is expected once, for this visit. The answer Yes leads to MedicType 4 in place
    // of the 2 requested for the in-patient claim.
    ui.expectMessage(QStringLiteral("Do you want Preprinted Part 5?"), ui::Answer::Yes);
    print(visit, 3);
    EXPECT_TRUE(navigator.take().value(0).startsWith(QStringLiteral("frmView(MedicType=4,")));
    globals().gSiteCode = QStringLiteral("ZUNTA");
    print(key, 3);
    // Other requests may still be made at this site, so each one is looked at instead of expecting
    // an empty list.
    for (const QString &r : navigator.take())
        EXPECT_FALSE(r.contains(QStringLiteral("WhatReport=37"))) << qPrintable(r);
    ui.verify();
}

TEST_P(Form2PrinterTest, ServicesAttachmentAtWQT)
{
    globals().gSiteCode = QStringLiteral("WQT");
    const QString key = claim(QDate(2010, 6, 1));
    // The service text is 120 characters long. The form then prints a reference in its place, and
    // report 56 is opened for the claim.
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0, QDateTime(QDate(2010, 6, 2), QTime(0, 0)),
              QString(120, u's'));
    print(key, 3);
    EXPECT_EQ(screens.forms[0].text(56), QStringLiteral("SEE ATTACHED"));
    EXPECT_EQ(navigator.requests, QStringList{QStringLiteral("frmView(WhatReport=56, IdNum=1001)")});
}

TEST_P(Form2PrinterTest, PartsOnEntryCloseTheWindowAndPrintThisClaimsParts)
{
    globals().settings.isPart34onEntry = true;
    const QString key = claim(QDate(2015, 6, 1), QStringLiteral("1007"));
    EntryWindow window;
    nav::Form2Values values;
    values.window = &window;
    print(key, 3, &values);
    EXPECT_EQ(window.closed, 1);
    // The log shows the order: the form first, then the remaining parts, asked for with the number
    // of the claim just printed.
    EXPECT_EQ(screens.log, (QStringList{QStringLiteral("form \\Reports\\NewClaimForm2ACR.rpt"),
                                        QStringLiteral("ACR Format 1007")}));
    // Not for an older admission.
    screens.log.clear();
    // The same values and window are passed again, so the count staying at 1 shows that the
    // admission date alone held back the closing and the parts.
    print(claim(QDate(2010, 6, 1), QStringLiteral("1008")), 3, &values);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(screens.log.size(), 1);
}

TEST_P(Form2PrinterTest, ASeparatePartIVAndVPageBeforeAllCaseRates)
{
    globals().settings.IsAllowSeparatePart45 = true;
    print(claim(QDate(2010, 6, 1)), 3);
    ASSERT_EQ(screens.forms.size(), 2u);
    const Shown &page = screens.forms[1];
    EXPECT_EQ(page.templateName, QStringLiteral("\\Reports\\ClaimNewPart4.rpt"));
    EXPECT_EQ(page.text(1), QStringLiteral("DR. JOSE RIZAL"));
    EXPECT_EQ(page.text(2), QStringLiteral("Medical Director"));
    // The extra page sets its own viewer inputs: WhatReport is 2, where the pages of the claim
    // form have 1.
    EXPECT_EQ(page.viewer.WhatReport, 2);
    EXPECT_EQ(page.viewer.Form2Type, 2);
    screens.forms.clear();
    print(claim(QDate(2015, 6, 1), QStringLiteral("1002")), 3);
    EXPECT_EQ(screens.forms.size(), 1u);
}

TEST_P(Form2PrinterTest, TXAVCountsThePrintAndOpensItsParts)
{
    globals().gSiteCode = QStringLiteral("TXAV");
    globals().settings.AllowedPrintOutDiagnosis = 2;
    const QString key = claim(QDate(2008, 6, 1), QStringLiteral("1001"), 3);
    print(key, 3);
    ASSERT_EQ(screens.forms.size(), 2u);
    EXPECT_EQ(screens.forms[0].text(108), QStringLiteral("true"));
    // At this site position 109 carries 1 on the first form and 2 on the second, not a tracking
    // barcode.
    EXPECT_EQ(screens.forms[0].text(109), QStringLiteral("1"));
    const Shown &second = screens.forms[1];
    EXPECT_EQ(second.templateName, QStringLiteral("\\Reports\\NewClaimWithICD.rpt"));
    EXPECT_EQ(second.text(109), QStringLiteral("2"));
    EXPECT_EQ(second.text(84), QString());
    // The second form is no second page: its index stays 1.
    EXPECT_EQ(second.viewer.Index, QStringLiteral("1"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toInt(), 1);
    EXPECT_EQ(navigator.requests.value(0), QStringLiteral("frmView(PatientName=DELA CRUZ, JUAN SANTOS, TotalDeduction=, TotalPF=, "
                                                          "UserID=E0002, IdNum=1001, WhatReport=61)"));
    print(key, 3);
    // Printing the claim again adds one to the saved count.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toInt(), 2);

    // Package 4 opens report 2 with report type 1; the dialog sets the count to 1.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = '4' WHERE IDNum = '1001'"));
    navigator.take();
    PrintForm2Part(screens, key, 3, false, false);
    EXPECT_TRUE(navigator.take().last().endsWith(QStringLiteral("WhatReport=2, ReportType=1)")));
    // The count stood at 2 before the part was printed, so 1 shows that it is set and not raised.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toInt(), 1);
    EXPECT_EQ(screens.forms.back().text(108), QStringLiteral("true")) << "the part's number, a truth value";
}

TEST_P(Form2PrinterTest, NoClaimNoPrintAndAnUnknownFormTypeNoPage)
{
    // No claim has this number, and the print ends before any form or request.
    print(QStringLiteral("404"), 3);
    EXPECT_TRUE(screens.forms.empty());
    EXPECT_TRUE(navigator.requests.isEmpty());
    globals().settings.IsAllowSeparatePart45 = true;
    print(claim(QDate(2010, 6, 1)), 13);
    ASSERT_EQ(screens.forms.size(), 1u) << "no page, the steps after the pages all the same";
    EXPECT_EQ(screens.forms[0].templateName, QStringLiteral("\\Reports\\ClaimNewPart4.rpt"));
}

TEST_P(Form2PrinterTest, AFailingStepStopsThePrint)
{
    class Failing : public Screens {
    public:
        std::unique_ptr<report::Report> openTemplate(const QString &name) override
        {
            // The template reads well but has a single parameter, so the failure comes while the
            // form is being filled, before it would be shown.
            return report::Report::fromText(QStringLiteral("parameter \"ONLY\" text\nband detail height=10\nend\n"), name);
        }
    } failing;
    // Part V is allowed so that its absence below means something: without the failure this claim
    // would request it.
    globals().settings.isAllowPrintPartV = true;
    EXPECT_ANY_THROW(PrintClaimForm2(failing, claim(QDate(2008, 6, 1)), 3, false, nullptr));
    EXPECT_TRUE(failing.forms.empty());
    EXPECT_TRUE(navigator.requests.isEmpty()) << "no later step runs";
}

TEST_P(Form2PrinterTest, BlankFormsAndPartsFourAndFive)
{
    auto &h = globals().gClaim->Hospital;
    h.AccreditationNo = QStringLiteral("H1-001");
    h.ZipCode = QStringLiteral("4000");
    for (int type = 1; type <= 5; ++type) {
        screens.forms.clear();
        // Set to another number first, so the 2 checked below must have been written by the blank
        // form's print.
        claimFormViewerInputs().Form2Type = 3;
        PrintBlankForm2(screens, type);
        ASSERT_EQ(screens.forms.size(), 1u) << type;
        const Shown &s = screens.forms[0];
        EXPECT_EQ(s.templateName, blankFormTemplate(type));
        EXPECT_EQ(s.viewer.WhatReport, 2);
        EXPECT_EQ(s.viewer.Form2Type, 2);
        if (type >= 4) {
            EXPECT_EQ(s.text(1), QStringLiteral("DR. JOSE RIZAL"));
            // Types 4 and 5 take just two values, the first being the signatory's name; types 1 to
            // 3 take eight with the hospital's details. The exact count also shows that no claim
            // data gets onto a blank form.
            EXPECT_EQ(s.values.size(), 2u);
        } else {
            EXPECT_EQ(s.text(1), QStringLiteral("H1-001"));
            EXPECT_EQ(s.text(8), QStringLiteral("4000"));
            EXPECT_EQ(s.values.size(), 8u);
        }
    }
    screens.forms.clear();
    // Five is the last type, so 6 shows nothing and raises no error.
    PrintBlankForm2(screens, 6);
    EXPECT_TRUE(screens.forms.empty());
}

// Cases written with TEST_P run only once the suite is instantiated with parameters; this line
// does that, giving each case a run on either engine.
CLAIMSDESK_ON_BOTH_ENGINES(Form2PrinterTest);

} // namespace
