/*
 * Builds the four-tab maternity record window for one claim and carries its values between the
 * widgets and an entry::MaternityForm. The constructor creates the widgets through the four build
 * functions and wires keys and clicks afterwards. On load, formLoad shows the patient data, takes
 * a change mark, loads the record, writes it to the widgets and reads it back as the baseline
 * shown_. A save reads the widgets again, checks visit dates against that baseline, asks for
 * approval, then hands the values and the mark to entry::saveMaternity and opens the report
 * viewer. IdNum must be set before the window is shown, as openMaternity does.
 */
#include "entry/ui/Maternity.h"

#include "common/ui/FailureReport.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/ui/ApprovalDialog.h"
#include "entry/ui/EntryBinding.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cd {

using entry::binding::failureText;

namespace {

QLineEdit *textBox(QWidget *parent, const QString &name)
{
    auto *t = ui::make<QLineEdit>(parent, name);
    // The limit binds setText as well as typing: QLineEdit cuts longer text to this length.
    t->setMaxLength(5000);
    return t;
}

// The date pickers may hold no date: a record's date not on file shows
// empty, and a save keeps it so.
ui::DatePicker *datePicker(QWidget *parent, const QString &name)
{
    auto *d = ui::make<ui::DatePicker>(parent, name);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setNoDateAllowed(true);
    return d;
}

// Unlike datePicker, this leaves the no-date setting alone, because writeForm switches it on or
// off for each time it shows.
ui::DatePicker *timePicker(QWidget *parent, const QString &name)
{
    auto *d = ui::make<ui::DatePicker>(parent, name);
    d->setDisplayFormat(QStringLiteral("hh:mm AP"));
    return d;
}

// An empty picker becomes a null QDate, which the day lambda in writeForm turns back into an empty
// picker, so a missing date survives a load and a save.
QDate dateOf(const ui::DatePicker *picker)
{
    return picker->hasDate() ? picker->date() : QDate();
}

// N comes from the member array, so the number of boxes follows the class declaration. Each box is
// named from the shared name and its index.
template <size_t N>
void makeArray(std::array<QLineEdit *, N> &boxes, QWidget *parent, const char *name)
{
    for (size_t i = 0; i < N; ++i)
        boxes[i] = textBox(parent, ui::arrayName(QLatin1String(name), static_cast<int>(i)));
}

// A time as the record holds it: the picker shows hours and minutes, and
// keeps the seconds of a stored time, which a save writes back as they were.
QTime wholeSeconds(const QTime &t)
{
    // Only the milliseconds go: 14:30:15.250 becomes 14:30:15. An invalid time gives -1 for each
    // part, and a QTime built from those is invalid again.
    return QTime(t.hour(), t.minute(), t.second());
}

// The form's numbers are 0 clear, 1 checked and 2 partially checked. Qt's own enum has 1 for
// partially checked and 2 for checked, so a plain cast would swap the two.
int stateOf(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Inverse of stateOf; a number other than 1 or 2 clears the box. Showing 2 also makes the box
// tristate, as Qt does when PartiallyChecked is set.
void setState(QCheckBox *box, int state)
{
    box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Index i of the result is box i, and setTexts uses the same order on the way back. The shared N
// makes a form array of another length a compile error.
template <size_t N>
std::array<QString, N> texts(const std::array<QLineEdit *, N> &boxes)
{
    std::array<QString, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = boxes[i]->text();
    return out;
}

template <size_t N>
void setTexts(const std::array<QLineEdit *, N> &boxes, const std::array<QString, N> &values)
{
    for (size_t i = 0; i < N; ++i)
        boxes[i]->setText(values[i]);
}

// Reads the boxes through stateOf, so the array holds the form's 0, 1 and 2 and not Qt's enum
// values.
template <size_t N>
std::array<int, N> states(const std::array<QCheckBox *, N> &boxes)
{
    std::array<int, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = stateOf(boxes[i]);
    return out;
}

template <size_t N>
void setStates(const std::array<QCheckBox *, N> &boxes, const std::array<int, N> &values)
{
    for (size_t i = 0; i < N; ++i)
        setState(boxes[i], values[i]);
}

} // namespace

frmMaternity::frmMaternity()
{
    setObjectName(QStringLiteral("frmMaternity"));
    setWindowTitle(QStringLiteral("Maternity Care Package"));
    // The patient and the tabs scroll where a small screen has not the room
    // for them; Save and Exit stay in view below them.
    auto *outer = new QVBoxLayout(this);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("scrPageContent"));
    auto *layout = new QVBoxLayout(page);

    auto *banner = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral("Patient Information"));
    auto *b = new QGridLayout(banner);
    // Each number is the label's index in lblPatInfo, which formLoad fills from
    // entry::maternityBanner; the order of the pairs is only the order on screen. "Adm. #" is
    // therefore shown second but takes banner value 3.
    const std::pair<int, const char *> captions[] = {{0, "Name"}, {3, "Adm. #"}, {1, "Admission Date"}, {2, "Discharge Date"}};
    int row = 0;
    for (const auto &[i, caption] : captions) {
        lblPatInfo[static_cast<size_t>(i)] = ui::make<QLabel>(banner, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        b->addWidget(new QLabel(QLatin1String(caption), banner), row / 2, (row % 2) * 2);
        b->addWidget(lblPatInfo[static_cast<size_t>(i)], row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    layout->addWidget(banner);

    SSTab = ui::make<QTabWidget>(this, QStringLiteral("SSTab"));
    // SSTab must exist by now, since each builder makes its page a child of it and appends the
    // page at its end. The order of these four calls is the order of the tabs.
    buildPrenatal();
    buildFollowUp();
    buildDelivery();
    buildPostpartum();
    layout->addWidget(SSTab, 1);
    outer->addWidget(ui::scrolling(page), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save And Print"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    // cmdSave_Click passes this label to a WaitLine while the save runs.
    lblStatus = makeWaitLine(this);
    outer->addWidget(lblStatus);
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(9000));

    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdExit, [this] { cmdExit_Click(); });

    // Enter moves on like Tab in every box; letters go in capitals.
    ui::enterMovesOnInTextBoxes(this);
    // The list copies the pointers as they are now, so this wiring has to stay below the build
    // calls: these members have no initial value in the class.
    for (QLineEdit *box : {txtMenarcheAge, txtObstetricIndex, txtAOGbyLMP, txtDeliveryManner, txtPresentation,
                           txtfetalOutcome, txtSex, txtBirthWeight, txtAPGARScore})
        keys(box, false);
    for (QLineEdit *box : txtObstetricHist)
        keys(box, true);
    for (auto *rowBoxes : {&txtAOG, &txtWeight, &txtCR, &txtRR, &txtBP, &txtTemperature})
        for (QLineEdit *box : *rowBoxes)
            keys(box, true);
    // A masked box goes through the same function as a plain one, because MaskedEdit converts to
    // QLineEdit.
    for (ui::MaskedEdit *box : txtVisitDate)
        keys(box, true);
    for (QLineEdit *box : txtPostPartumRemarks)
        keys(box, true);
    // The admitting diagnosis takes several lines: Enter leaves its line
    // break, then moves on.
    ui::onKeyPress(txtAdmDiagnosis, [this](int &key) {
        if (key == ui::keys::Enter) {
            // The key is set to 0 because the line break is put in by hand on the next line. The
            // break goes in at the cursor and replaces selected text, and only then does the focus
            // leave the box.
            key = 0;
            txtAdmDiagnosis->insertPlainText(QStringLiteral("\n"));
            focusNextChild();
            return;
        }
        key = entry::maternityTypedKey(false, key);
    });
    ui::textKeepsKeyRule(txtAdmDiagnosis, [](int key) { return entry::maternityTypedKey(false, key); });
}

// Both hooks get the same rule, so a change to it belongs in entry::maternityTypedKey and not in
// one of the lambdas. They capture listBox by value because they outlive this call.
void frmMaternity::keys(QLineEdit *box, bool listBox)
{
    ui::onKeyPress(box, [listBox](int &key) { key = entry::maternityTypedKey(listBox, key); });
    ui::textKeepsKeyRule(box, [listBox](int key) { return entry::maternityTypedKey(listBox, key); });
}

// Here r is the next free grid line. The last cell placed on a line uses r++, so a caption that
// shares its line with a control is added first, with plain r. A new item can be put in between
// without renumbering those below.
void frmMaternity::buildPrenatal()
{
    auto *tab = new QWidget(SSTab);
    auto *g = new QGridLayout(tab);
    int r = 0;
    dtpPrenatalDate = datePicker(tab, QStringLiteral("dtpPrenatalDate"));
    g->addWidget(new QLabel(QStringLiteral("1. Initial Prenatal Consultation"), tab), r, 0);
    g->addWidget(dtpPrenatalDate, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("2. Clinical History and Physical Examiniation"), tab), r++, 0, 1, 4);
    chkVitalSigns = ui::make<QCheckBox>(tab, QStringLiteral("chkVitalSigns"), QStringLiteral("a. Vital signs are normal"));
    g->addWidget(chkVitalSigns, r++, 0, 1, 4);
    chkAscertain = ui::make<QCheckBox>(tab, QStringLiteral("chkAscertain"),
                                       QStringLiteral("b. Ascertain the present Pregnancy is low-Risk"));
    g->addWidget(chkAscertain, r++, 0, 1, 4);
    dtpLMPDate = datePicker(tab, QStringLiteral("dtpLMPDate"));
    txtMenarcheAge = textBox(tab, QStringLiteral("txtMenarcheAge"));
    auto *lmp = new QHBoxLayout;
    lmp->addWidget(new QLabel(QStringLiteral("c. Menstrual History"), tab));
    lmp->addWidget(new QLabel(QStringLiteral("LMP"), tab));
    lmp->addWidget(dtpLMPDate);
    lmp->addWidget(new QLabel(QStringLiteral("Age of Menarche"), tab));
    lmp->addWidget(txtMenarcheAge);
    lmp->addStretch(1);
    g->addLayout(lmp, r++, 0, 1, 4);
    auto *history = new QHBoxLayout;
    history->addWidget(new QLabel(QStringLiteral("d. Obstetric History"), tab));
    makeArray(txtObstetricHist, tab, "txtObstetricHist");
    // The loop puts between[i] before box i and under[i] below it, which gives G, P, then a
    // bracketed group of four marked T, P, A and L. Both lists need one entry for each of the six
    // boxes; the closing bracket is added after the loop.
    const char *between[] = {"G", "P", "(", ",", ",", ","};
    const char *under[] = {"", "", "T", "P", "A", "L"};
    for (size_t i = 0; i < txtObstetricHist.size(); ++i) {
        history->addWidget(new QLabel(QLatin1String(between[i]), tab));
        auto *cell = new QVBoxLayout;
        txtObstetricHist[i]->setMaximumWidth(ui::twipsToPixels(500));
        cell->addWidget(txtObstetricHist[i]);
        cell->addWidget(new QLabel(QLatin1String(under[i]), tab));
        history->addLayout(cell);
    }
    history->addWidget(new QLabel(QStringLiteral(")"), tab));
    history->addStretch(1);
    g->addLayout(history, r++, 0, 1, 4);

    auto *obstetric = ui::make<QGroupBox>(tab, QStringLiteral("fraObstetric"), QStringLiteral("3. Obstetric risk factors"));
    auto *o = new QGridLayout(obstetric);
    // A caption's position is the index of its box in chkObstetric, and states() passes the values
    // on by that index. Reordering the captions alone would put stored ticks under other risks.
    const char *risks[] = {"a. Multiple pregnancy", "b. Ovarian cyst", "c. Myoma uteri",
                           "d. Placenta previa", "e. History of 3 miscarriages", "f. History of stillbirth",
                           "g. History of pre-eclampsia", "h. History of eclampsia", "i. Premature contraction"};
    for (int i = 0; i < 9; ++i) {
        chkObstetric[static_cast<size_t>(i)] =
            ui::make<QCheckBox>(obstetric, ui::arrayName(QStringLiteral("chkObstetric"), i), QLatin1String(risks[i]));
        o->addWidget(chkObstetric[static_cast<size_t>(i)], i % 3, i / 3);
    }
    g->addWidget(obstetric, r++, 0, 1, 4);
    auto *medical =
        ui::make<QGroupBox>(tab, QStringLiteral("fraMedSurg"), QStringLiteral("4. Medical/Surgical risk factors"));
    auto *ms = new QGridLayout(medical);
    const char *medSurg[] = {"a. Hypertension", "b. Heart Disease", "c. Diabetes", "d. Thyroid Disorder",
                             "e. Obesity", "f. Moderate to severe asthma", "g. History of pre-eclampsia",
                             "h. History of eclampsia", "i. Premature contraction",
                             "j. History of previous cesarian section", "k. History of uterine myomectomy"};
    for (int i = 0; i < 11; ++i) {
        chkMedSurg[static_cast<size_t>(i)] =
            ui::make<QCheckBox>(medical, ui::arrayName(QStringLiteral("chkMedSurg"), i), QLatin1String(medSurg[i]));
        ms->addWidget(chkMedSurg[static_cast<size_t>(i)], i % 3, i / 3);
    }
    g->addWidget(medical, r++, 0, 1, 4);
    txtAdmDiagnosis = ui::make<QPlainTextEdit>(tab, QStringLiteral("txtAdmDiagnosis"));
    // Without this, Tab would type a tab character into the diagnosis instead of moving to the
    // next control.
    txtAdmDiagnosis->setTabChangesFocus(true);
    g->addWidget(new QLabel(QStringLiteral("5. Admitting Diagnosis"), tab), r++, 0, 1, 4);
    g->addWidget(txtAdmDiagnosis, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("6. Delivery Plan"), tab), r++, 0, 1, 4);
    auto *plan = new QHBoxLayout;
    plan->addWidget(new QLabel(QStringLiteral("a. Orientation to MCP/Availment of Benefits"), tab));
    // Qt makes radio buttons under one parent exclude each other, so the pair gets a parent of its
    // own and would not join with other radio buttons added to the tab.
    auto *yesNo = new QWidget(tab);
    auto *yn = new QHBoxLayout(yesNo);
    // Index 0 is Yes and index 1 is No; readForm and writeForm use these indexes as the value of
    // optYesNo.
    optYesNo[0] = ui::make<QRadioButton>(yesNo, ui::arrayName(QStringLiteral("optYesNo"), 0), QStringLiteral("Yes"));
    optYesNo[1] = ui::make<QRadioButton>(yesNo, ui::arrayName(QStringLiteral("optYesNo"), 1), QStringLiteral("No"));
    yn->addWidget(optYesNo[0]);
    yn->addWidget(optYesNo[1]);
    plan->addWidget(yesNo);
    plan->addStretch(1);
    g->addLayout(plan, r++, 0, 1, 4);
    dtpExpectedDeliveryDate = datePicker(tab, QStringLiteral("dtpExpectedDeliveryDate"));
    g->addWidget(new QLabel(QStringLiteral("b. Expected Date of delivery"), tab), r, 0);
    g->addWidget(dtpExpectedDeliveryDate, r++, 1);
    SSTab->addTab(tab, QStringLiteral("PRENATAL CONSULTATION"));
}

// Lays out a table with one column for each visit and one line for each measure. Column 0 holds
// the captions, so visit index i sits in column i + 1. Index 0 is the 2nd consultation, as the
// initial one has its date on the first tab.
void frmMaternity::buildFollowUp()
{
    auto *tab = new QWidget(SSTab);
    auto *t = new QVBoxLayout(tab);
    auto *frame = ui::make<QGroupBox>(tab, QStringLiteral("fraFollowUp"), QStringLiteral("Follow-up Prenatal Consultation"));
    auto *g = new QGridLayout(frame);
    g->addWidget(new QLabel(QStringLiteral("a. Prenatal Consultation No."), frame), 0, 0);
    const char *columns[] = {"2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "12th"};
    for (int i = 0; i < 11; ++i)
        g->addWidget(new QLabel(QLatin1String(columns[i]), frame), 0, i + 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("b. Date of visit  (mm/dd/yy)"), frame), 1, 0);
    for (size_t i = 0; i < txtVisitDate.size(); ++i) {
        txtVisitDate[i] = ui::make<ui::MaskedEdit>(frame, ui::arrayName(QStringLiteral("txtVisitDate"), static_cast<int>(i)));
        txtVisitDate[i]->setMask(QStringLiteral("##/##/##"));
        g->addWidget(txtVisitDate[i], 1, static_cast<int>(i) + 1);
    }
    // The rows hold pointers to the member arrays, so makeArray fills the members themselves. The
    // names list below runs parallel to this one: entry k of both must mean the same measure, or
    // boxes would carry another measure's name.
    const std::pair<std::array<QLineEdit *, 11> *, const char *> rows[] = {
        {&txtAOG, "c. AOG in weeks"},        {&txtWeight, "d.1. Weight"},
        {&txtCR, "d.2. Cardiac Rate"},        {&txtRR, "d.3. Respiratory Rate"},
        {&txtBP, "d.4. Blood Pressure"},      {&txtTemperature, "d.5. Temperature"}};
    const char *names[] = {"txtAOG", "txtWeight", "txtCR", "txtRR", "txtBP", "txtTemperature"};
    int r = 2;
    for (size_t k = 0; k < std::size(rows); ++k) {
        if (k == 1)
            g->addWidget(new QLabel(QStringLiteral("d. Weight & Vital signs:"), frame), r++, 0);
        makeArray(*rows[k].first, frame, names[k]);
        g->addWidget(new QLabel(QLatin1String(rows[k].second), frame), r, 0);
        for (size_t i = 0; i < 11; ++i)
            g->addWidget((*rows[k].first)[i], r, static_cast<int>(i) + 1);
        ++r;
    }
    t->addWidget(frame);
    t->addStretch(1);
    SSTab->addTab(tab, QStringLiteral("PRENATAL CONSULTATION II"));
}

void frmMaternity::buildDelivery()
{
    auto *tab = new QWidget(SSTab);
    auto *g = new QGridLayout(tab);
    int r = 0;
    dtpDeliveryDate = datePicker(tab, QStringLiteral("dtpDeliveryDate"));
    dtpDeliveryTime = timePicker(tab, QStringLiteral("dtpDeliveryTime"));
    g->addWidget(new QLabel(QStringLiteral("8. Date and Time of Delivery"), tab), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Date"), tab), r, 1);
    g->addWidget(dtpDeliveryDate, r, 2);
    g->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)"), tab), r, 3);
    g->addWidget(new QLabel(QStringLiteral("Time"), tab), r, 4);
    g->addWidget(dtpDeliveryTime, r, 5);
    g->addWidget(new QLabel(QStringLiteral("(hh:mm)"), tab), r++, 6);

    auto boxRow = [&](const char *heading, const char *lead, std::array<QLineEdit **, 4> boxes,
                      std::array<const char *, 4> names, std::array<const char *, 4> captions) {
        g->addWidget(new QLabel(QLatin1String(heading), tab), r, 0);
        // An empty lead leaves column 1 blank, so the boxes of both groups still start in column
        // 2.
        if (lead[0])
            g->addWidget(new QLabel(QLatin1String(lead), tab), r, 1);
        for (int i = 0; i < 4; ++i) {
            *boxes[static_cast<size_t>(i)] = textBox(tab, QLatin1String(names[static_cast<size_t>(i)]));
            g->addWidget(*boxes[static_cast<size_t>(i)], r, 2 + i);
            g->addWidget(new QLabel(QLatin1String(captions[static_cast<size_t>(i)]), tab), r + 1, 2 + i);
        }
        r += 2;
    };
    boxRow("9. Maternal Outcome:", "Pregnancy Uterine,",
           {&txtObstetricIndex, &txtAOGbyLMP, &txtDeliveryManner, &txtPresentation},
           {"txtObstetricIndex", "txtAOGbyLMP", "txtDeliveryManner", "txtPresentation"},
           {"Obstetric Index", "AOG by LMP", "Manner of Delivery", "Presentation"});
    boxRow("10. Birth Outcome:", "", {&txtfetalOutcome, &txtSex, &txtBirthWeight, &txtAPGARScore},
           {"txtfetalOutcome", "txtSex", "txtBirthWeight", "txtAPGARScore"},
           {"Fetal Outcome", "Sex", "Birth Weight (gms)", "APGAR Score"});
    dtpPostpartumDate = datePicker(tab, QStringLiteral("dtpPostpartumDate"));
    g->addWidget(new QLabel(QStringLiteral("11. Scheduled Postpartum follow-up consultation 1 week after delivery"), tab),
                 r, 0, 1, 2);
    g->addWidget(dtpPostpartumDate, r, 2);
    g->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)"), tab), r++, 3);
    dtpDcrDate = datePicker(tab, QStringLiteral("dtpDcrDate"));
    dtpDcrTime = timePicker(tab, QStringLiteral("dtpDcrTime"));
    g->addWidget(new QLabel(QStringLiteral("12. Date and Time of Discharge"), tab), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Date"), tab), r, 1);
    g->addWidget(dtpDcrDate, r, 2);
    g->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)"), tab), r, 3);
    g->addWidget(new QLabel(QStringLiteral("Time"), tab), r, 4);
    g->addWidget(dtpDcrTime, r, 5);
    g->addWidget(new QLabel(QStringLiteral("(hh:mm)"), tab), r++, 6);
    // By now r is one past the last line used. The empty line takes the spare height and keeps the
    // fields together at the top.
    g->setRowStretch(r, 1);
    SSTab->addTab(tab, QStringLiteral("DELIVERY OUTCOME"));
}

// The index of an item ties its caption, its check box and its remarks box together, and it is
// also the index in the form's two arrays. The numbers in the captions are text only and do not
// match it.
void frmMaternity::buildPostpartum()
{
    auto *tab = new QWidget(SSTab);
    auto *g = new QGridLayout(tab);
    g->addWidget(new QLabel(QStringLiteral("done"), tab), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Remarks"), tab), 0, 2);
    const char *items[] = {"13. Perineal wound care",
                           "14. Signs of Maternal Postpartum Complications",
                           "a. Breastfeeding and Nutrition",
                           "b. Family Planning",
                           "16. Provided family planning service to patient",
                           "17. Referred to partner physician for Voluntary Surgical Sterilization",
                           "18. Schedule the next postartum follow-up"};
    int r = 1;
    for (int i = 0; i < 7; ++i) {
        if (i == 2)
            g->addWidget(new QLabel(QStringLiteral("15. Counselling and Education"), tab), r++, 0);
        chkPostPartum[static_cast<size_t>(i)] = ui::make<QCheckBox>(tab, ui::arrayName(QStringLiteral("chkPostPartum"), i));
        txtPostPartumRemarks[static_cast<size_t>(i)] =
            textBox(tab, ui::arrayName(QStringLiteral("txtPostPartumRemarks"), i));
        g->addWidget(new QLabel(QLatin1String(items[i]), tab), r, 0);
        g->addWidget(chkPostPartum[static_cast<size_t>(i)], r, 1);
        g->addWidget(txtPostPartumRemarks[static_cast<size_t>(i)], r++, 2);
    }
    g->setRowStretch(r, 1);
    SSTab->addTab(tab, QStringLiteral("POSTPARTUM CARE"));
}

// Collects the widgets' values without checking or changing them. It serves both as the baseline
// after loading and as the values to save, so the two can be compared field by field. A new field
// has to be added here and in writeForm.
entry::MaternityForm frmMaternity::readForm() const
{
    entry::MaternityForm f;
    f.dtpPrenatalDate = dateOf(dtpPrenatalDate);
    f.chkVitalSigns = stateOf(chkVitalSigns);
    f.chkAscertain = stateOf(chkAscertain);
    f.dtpLMPDate = dateOf(dtpLMPDate);
    f.txtMenarcheAge = txtMenarcheAge->text();
    f.txtObstetricHist = texts(txtObstetricHist);
    f.chkObstetric = states(chkObstetric);
    f.chkMedSurg = states(chkMedSurg);
    f.txtAdmDiagnosis = txtAdmDiagnosis->toPlainText();
    // -1 stands for neither button chosen, which writeForm shows by clearing both.
    f.optYesNo = optYesNo[0]->isChecked() ? 0 : optYesNo[1]->isChecked() ? 1 : -1;
    f.dtpExpectedDeliveryDate = dateOf(dtpExpectedDeliveryDate);
    for (size_t i = 0; i < txtVisitDate.size(); ++i)
        f.txtVisitDate[i] = txtVisitDate[i]->text();
    f.txtAOG = texts(txtAOG);
    f.txtWeight = texts(txtWeight);
    f.txtCR = texts(txtCR);
    f.txtRR = texts(txtRR);
    f.txtBP = texts(txtBP);
    f.txtTemperature = texts(txtTemperature);
    f.dtpDeliveryDate = dateOf(dtpDeliveryDate);
    // No hasDate test is made here, unlike for the dates.
    f.dtpDeliveryTime = wholeSeconds(dtpDeliveryTime->time());
    f.txtObstetricIndex = txtObstetricIndex->text();
    f.txtAOGbyLMP = txtAOGbyLMP->text();
    f.txtDeliveryManner = txtDeliveryManner->text();
    f.txtPresentation = txtPresentation->text();
    f.txtfetalOutcome = txtfetalOutcome->text();
    f.txtSex = txtSex->text();
    f.txtBirthWeight = txtBirthWeight->text();
    f.txtAPGARScore = txtAPGARScore->text();
    f.dtpPostpartumDate = dateOf(dtpPostpartumDate);
    f.dtpDcrDate = dateOf(dtpDcrDate);
    f.dtpDcrTime = wholeSeconds(dtpDcrTime->time());
    f.chkPostPartum = states(chkPostPartum);
    f.txtPostPartumRemarks = texts(txtPostPartumRemarks);
    // The widgets have no place for this, so it travels from writeForm to here in a member.
    f.nullAsLoaded = nullAsShown_;
    return f;
}

// Shows a form in the widgets, field for field the reverse of readForm. It also replaces
// nullAsShown_, so the values on screen and the Null columns belong to the same record.
void frmMaternity::writeForm(const entry::MaternityForm &f)
{
    auto day = [](ui::DatePicker *picker, const QDate &d) {
        if (d.isValid())
            picker->setDate(d);
        else
            picker->clearDate();
    };
    // The time of no date shows empty; a time picker holds only its day's
    // times, so only then does its least value, midnight, stand for none.
    // Left empty it reads as midnight, the day's start.
    auto time = [](ui::DatePicker *picker, const QTime &t) {
        // This has to come before clearDate, which needs a picker that may be empty. A valid 00:00
        // turns the setting off and is shown as a time; an invalid time turns it on and leaves the
        // picker empty.
        picker->setNoDateAllowed(!t.isValid());
        if (t.isValid())
            picker->setTime(t);
        else
            picker->clearDate();
    };
    day(dtpPrenatalDate, f.dtpPrenatalDate);
    setState(chkVitalSigns, f.chkVitalSigns);
    setState(chkAscertain, f.chkAscertain);
    day(dtpLMPDate, f.dtpLMPDate);
    txtMenarcheAge->setText(f.txtMenarcheAge);
    setTexts(txtObstetricHist, f.txtObstetricHist);
    setStates(chkObstetric, f.chkObstetric);
    setStates(chkMedSurg, f.chkMedSurg);
    txtAdmDiagnosis->setPlainText(f.txtAdmDiagnosis);
    // Only 0 and 1 choose a button; -1 or another number leaves none chosen. Qt ignores
    // setChecked(false) on the chosen button of an exclusive group, so that button is released
    // through unchoose.
    if (f.optYesNo >= 0 && f.optYesNo < 2)
        optYesNo[static_cast<size_t>(f.optYesNo)]->setChecked(true);
    else
        for (QRadioButton *o : optYesNo)
            if (o->isChecked())
                entry::binding::unchoose(o);
    day(dtpExpectedDeliveryDate, f.dtpExpectedDeliveryDate);
    for (size_t i = 0; i < txtVisitDate.size(); ++i)
        txtVisitDate[i]->setText(f.txtVisitDate[i]);
    setTexts(txtAOG, f.txtAOG);
    setTexts(txtWeight, f.txtWeight);
    setTexts(txtCR, f.txtCR);
    setTexts(txtRR, f.txtRR);
    setTexts(txtBP, f.txtBP);
    setTexts(txtTemperature, f.txtTemperature);
    day(dtpDeliveryDate, f.dtpDeliveryDate);
    time(dtpDeliveryTime, f.dtpDeliveryTime);
    txtObstetricIndex->setText(f.txtObstetricIndex);
    txtAOGbyLMP->setText(f.txtAOGbyLMP);
    txtDeliveryManner->setText(f.txtDeliveryManner);
    txtPresentation->setText(f.txtPresentation);
    txtfetalOutcome->setText(f.txtfetalOutcome);
    txtSex->setText(f.txtSex);
    txtBirthWeight->setText(f.txtBirthWeight);
    txtAPGARScore->setText(f.txtAPGARScore);
    day(dtpPostpartumDate, f.dtpPostpartumDate);
    day(dtpDcrDate, f.dtpDcrDate);
    time(dtpDcrTime, f.dtpDcrTime);
    setStates(chkPostPartum, f.chkPostPartum);
    setTexts(txtPostPartumRemarks, f.txtPostPartumRemarks);
    nullAsShown_ = f.nullAsLoaded;
}

// Fills the window for IdNum. It has two separate try blocks: a failed patient line is reported
// and the record is still loaded, while a failed mark or record also turns Save off. In both cases
// the window goes on to show a form.
void frmMaternity::formLoad()
{
    Globals &g = globals();
    db::Database &db = g.db();
    try {
        const auto banner = entry::maternityBanner(db, *g.gPatient, IdNum);
        // The index is not checked against lblPatInfo, so the banner may hold at most four values.
        for (size_t i = 0; i < banner.size(); ++i)
            lblPatInfo[i]->setText(banner[i]);
    } catch (const std::exception &e) {
        ui::msgBox(failureText(e));
    }
    // Starts from a new form dated by the server, or by this workstation's clock when there is no
    // valid server date, and gives it to loadMaternity to fill.
    entry::MaternityForm form = entry::newMaternityForm(g.gServerDate().isValid() ? g.gServerDate()
                                                                                  : QDateTime::currentDateTime());
    try {
        // Before the record is read: a save of it from here on refuses this
        // window's.
        mark_ = entry::maternityMark(db, IdNum);
        entry::loadMaternity(db, IdNum, form);
    } catch (const std::exception &e) {
        // A record that cannot be read is not saved over with today's values.
        ui::msgBox(failureText(e), ui::Buttons::OK, QStringLiteral("ERROR"));
        cmdSave->setEnabled(false);
    }
    writeForm(form);
    // The baseline is read from the widgets and not copied from form, because a widget may hold a
    // value differently, for instance text cut to the box's length. Such a difference would
    // otherwise look like a change made by the clerk.
    shown_ = readForm();
    if (!form.listsNote.isEmpty())
        ui::msgBox(form.listsNote, ui::Buttons::OK | ui::Icon::Information);
}

// Saves the values read once at the start, so what is checked is what is stored. Each step that
// fails or is refused returns with the window still open and its boxes untouched.
void frmMaternity::cmdSave_Click()
{
    const entry::MaternityForm typed = readForm();
    if (const std::optional<QString> refusal = entry::refusedVisitDate(shown_, typed)) {
        ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation);
        return;
    }
    // Comes after the visit date check, so that a supervisor is not called for a record that would
    // be refused anyway.
    if (!askSupervisorApproval(entry::kMaternityApproval))
        return;
    try {
        // Lives only inside the try block. If the save throws, it is destroyed before the handler
        // shows a message.
        const WaitLine waiting(lblStatus);
        entry::saveMaternity(globals().db(), IdNum, typed, mark_);
    } catch (const std::exception &e) {
        // Another window's save since this one opened: refused in its words,
        // the window keeping what the clerk typed.
        if (!showClaimBeingSavedElsewhere(e))
            ui::msgBox(failureText(e), ui::Buttons::OK, QStringLiteral("ERROR"));
        return;
    }
    ui::msgBox(entry::kMaternitySaved, ui::Buttons::OK);
    // Opened only after the save has succeeded, so the report is not asked for values that were
    // refused.
    nav::navigator().showViewer(nav::Viewer::frmView2,
                                nav::ViewerInputs().set(QStringLiteral("WhatReport"), 4).set(QStringLiteral("IdNum"), IdNum),
                                true);
}

void frmMaternity::cmdExit_Click()
{
    unload();
}

void openMaternity(const QString &idNum)
{
    auto &window = ui::instance<frmMaternity>();
    // Set before the window is shown, because formLoad reads the claim by this number.
    window.IdNum = idNum;
    ui::showModal(window);
}

} // namespace cd
