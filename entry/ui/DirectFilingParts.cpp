// The direct-filing column's parts of the shared entry window: the TB-DOTS
// frame and tab, the waiver tab, its option frame and "Print &Waiver".
// Every column builds them, as the form's values have controls there; only
// the direct-filing column shows them.
#include "entry/ui/EntryACR.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"

#include <QBoxLayout>
#include <QLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cd {

namespace {

QString nameOf(const char *name, int index)
{
    return ui::arrayName(QLatin1String(name), index);
}

// A frame of options name(0), name(1), ...
QGroupBox *optionFrame(QWidget *parent, const QString &name, const QString &caption, const char *optionName,
                       const QStringList &options, bool vertical = true)
{
    auto *f = ui::make<QGroupBox>(parent, name);
    f->setTitle(caption);
    // Giving the frame to the layout's constructor installs the layout on it. Callers rely on that
    // when they add more controls through layout() after the options.
    QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(f)) : new QHBoxLayout(f);
    // A button's number is its caption's place in the list, so "Pulmonary" becomes optClassTB(0).
    // A caption inserted in the middle would shift the numbers of those after it. An empty list
    // leaves a bare frame, which fraTBDots uses.
    for (int i = 0; i < options.size(); ++i)
        l->addWidget(ui::make<QRadioButton>(f, nameOf(optionName, i), options[i]));
    return f;
}

// The box layout that holds the widget, below the given one.
QBoxLayout *layoutHolding(QLayout *top, QWidget *w)
{
    // Tests the given layout itself before going deeper; top must not be null. A grid fails the
    // cast, but the layouts nested in it are still searched below.
    if (auto *box = qobject_cast<QBoxLayout *>(top); box && box->indexOf(w) >= 0)
        return box;
    for (int i = 0; i < top->count(); ++i)
        if (QLayout *inner = top->itemAt(i)->layout())
            if (QBoxLayout *found = layoutHolding(inner, w))
                return found;
    // Null means that no box layout reached from top holds the widget. The layouts of child
    // widgets are not entered, so the caller has to start from the layout of the right parent.
    // Both callers test for null and then leave their new control out of a layout.
    return nullptr;
}

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

QWidget *ClaimEntryWindow::buildTBDotsTab()
{
    // A reference form for the clerk: nothing on it is loaded, stored or printed.
    auto *page = ui::make<QWidget>(nullptr, QStringLiteral("fraTBDotsTab"));
    auto *g = new QGridLayout(page);
    auto *classTB = optionFrame(page, QStringLiteral("fraClassTB"), QStringLiteral("Classification of TB"), "optClassTB",
                                texts({"Pulmonary", "Extra-Pulmonary Site:"}));
    // Added after the options, so the text box stands below "Extra-Pulmonary Site:", the option it
    // belongs to.
    classTB->layout()->addWidget(ui::make<QLineEdit>(classTB, QStringLiteral("txtExtraPulmonary")));
    g->addWidget(classTB, 0, 0);
    g->addWidget(optionFrame(page, QStringLiteral("fraPatientType"), QStringLiteral("Type of Patient"),
                             "optPatientType",
                             texts({"New", "Relapse", "Trans. In", "Result After Default(RAD)", "Failure", "Other"})),
                 0, 1);
    auto *category = ui::make<QGroupBox>(page, QStringLiteral("fraCategory"));
    category->setTitle(QStringLiteral("Category"));
    auto *cl = new QHBoxLayout(category);
    cl->addWidget(optionFrame(category, QStringLiteral("fraCategory1"), QStringLiteral("I. 6-8CC (2HRZE/4HR)"),
                              "optCategory1",
                              texts({"New Case", "Smear (+)", "2. Seriously",
                                     "2.1 Smear(-) MA or FA Radiographic lesion", "2.2 Extra-pulmonary"})));
    cl->addWidget(optionFrame(category, QStringLiteral("fraCategory2"), QStringLiteral("II.  8CC (2HRZES/5HRE)"),
                              "optCategory2",
                              texts({"Relapse", "Failure", "Return After Default (RAD)", "Other (smear +)"})));
    cl->addWidget(optionFrame(category, QStringLiteral("fraCategory3"), QStringLiteral("III.  8CC (2HRZ/HR)"),
                              "optCategory3",
                              texts({"New Case", "1. Smear (-) Minimal", "2. Extra-pulmonary not seriously III"})));
    g->addWidget(category, 1, 0, 1, 2);
    auto *enrollment = optionFrame(page, QStringLiteral("fraRegEnrollment"),
                                   QStringLiteral("Date of Registration Enrollment"), "optRegEnrollment",
                                   texts({"Intensive Phase", "Maintenance", "Date of Death"}));
    enrollment->layout()->addWidget(ui::make<ui::DatePicker>(enrollment, QStringLiteral("dpDeathDate")));
    g->addWidget(enrollment, 2, 0);
    // The empty row 3 takes the spare height and keeps the frames together at the top.
    g->setRowStretch(3, 1);
    return page;
}

QWidget *ClaimEntryWindow::buildWaiverTab()
{
    auto *page = ui::make<QWidget>(nullptr, QStringLiteral("fraWaiverTab"));
    auto *g = new QGridLayout(page);
    g->addWidget(new QLabel(QStringLiteral("OR Number:"), page), 0, 0);
    g->addWidget(ui::make<QLineEdit>(page, QStringLiteral("txtORNumber")), 0, 1);
    g->addWidget(ui::make<QLabel>(page, QStringLiteral("lblExams"), QStringLiteral("Examination/s:")), 1, 0);
    g->addWidget(ui::make<QLineEdit>(page, QStringLiteral("txtExaminations")), 1, 1);
    // Neither option is checked here; the direct-filing window's "waiverKind" opening step chooses
    // optSingle(0).
    g->addWidget(optionFrame(page, QStringLiteral("fraORType"), QStringLiteral("OR Type"), "optSingle",
                             texts({"Single", "Various"}), false),
                 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Amount:"), page), 3, 0);
    g->addWidget(ui::make<QLineEdit>(page, QStringLiteral("txtAmount")), 3, 1);
    g->addWidget(ui::make<QLabel>(page, QStringLiteral("lblTransaction"), QStringLiteral("Date of Transaction:")), 4, 0);
    auto *transaction = ui::make<ui::DatePicker>(page, QStringLiteral("dtTransaction"));
    transaction->limitToClaimDays();
    g->addWidget(transaction, 4, 1);
    // Rows arrive through Enter in the date picker above and leave through Delete, which takes the
    // ticked ones. Both handlers are connected in frmDirect, which also reads the rows back for a
    // save.
    g->addWidget(ui::make<QListWidget>(page, QStringLiteral("lstTransDates")), 5, 1);
    g->addWidget(ui::make<QPushButton>(page, QStringLiteral("cmdDelete"), QStringLiteral("&Delete")), 5, 2);
    g->setRowStretch(6, 1);
    return page;
}

void ClaimEntryWindow::buildDirectFilingFrames()
{
    // Has to run after buildHeader() and buildBottomBar(), since it places its controls beside
    // fraPTB and cmdPrintClaim, and before the constructor gathers the controls by name. Columns
    // without the direct-filing plan get the same controls, hidden.
    const bool shown = rules_.directFilingPlan;
    // The TB-DOTS flag beside the PTB frame.
    auto *fraTBDots = optionFrame(fraPTB->parentWidget(), QStringLiteral("fraTBDots"), QStringLiteral("&TBDOTS"),
                                  "optTBDotsFlag", {}, false);
    fraTBDots->layout()->addWidget(ui::make<QRadioButton>(fraTBDots, QStringLiteral("optTBDotsYes"), QStringLiteral("Yes")));
    auto *no = ui::make<QRadioButton>(fraTBDots, QStringLiteral("optTBDotsNo"), QStringLiteral("No"));
    fraTBDots->layout()->addWidget(no);
    // "No" is the starting answer, so the pair is not left without a choice.
    no->setChecked(true);
    // The header's row holds the sex frame at 0 and the PTB frame at 1, so the new frame goes in
    // at 2 and pushes the case frame on. Asking for the index keeps this right when frames are
    // added before it.
    if (QBoxLayout *row = layoutHolding(fraPTB->parentWidget()->layout(), fraPTB))
        row->insertWidget(row->indexOf(fraPTB) + 1, fraTBDots);
    fraTBDots->setVisible(shown);

    auto *cmdWaiver = ui::make<QPushButton>(this, QStringLiteral("cmdWaiver"), QStringLiteral("Print &Waiver"));
    // Placed the same way: right after "Print Form 2" and before "Print Charges" in the row of
    // buttons.
    if (QBoxLayout *buttons = layoutHolding(layout(), cmdPrintClaim))
        buttons->insertWidget(buttons->indexOf(cmdPrintClaim) + 1, cmdWaiver);
    cmdWaiver->setVisible(shown);

    // Four options, numbered 0 to 3; frmDirect connects exactly these four, so an added option
    // needs its loop changed too.
    fraWaiver = optionFrame(this, QStringLiteral("fraWaiver"), QStringLiteral("Waiver Option"), "optWaiver",
                            texts({"Confinement", "Chemotherapy", "CAPD", "Other OPD w/ operation"}), false);
    fraWaiver->layout()->addWidget(ui::make<QPushButton>(fraWaiver, QStringLiteral("cmdPrintWaiver"), QStringLiteral("&Print")));
    fraWaiver->layout()->addWidget(ui::make<QPushButton>(fraWaiver, QStringLiteral("cmdClose"), QStringLiteral("&Cancel")));
    // Stays hidden until "Print Waiver" is clicked; "Cancel" in the frame hides it again.
    fraWaiver->hide();
    static_cast<QBoxLayout *>(layout())->addWidget(fraWaiver);
}

} // namespace cd
