// The tabs of the All Case Rates entry window: the handlers of the member
// tab and the patient frame, the diagnosis, charges, doctors and special
// consideration tabs, and the online member check. Their rules are the
// entry core's (entry/MemberTab, DiagnosisTab, ChargesTab, DoctorsTab,
// SpecialTab, OnlineCheck); the handlers read the controls, run the rule and
// set back what it changed, then move the focus as the rule's answer says.
#include "entry/ui/EntryACR.h"

#include "common/ui/FailureReport.h"
#include "coding/ui/DoctorServices.h"
#include "coding/ui/DoctorType.h"
#include "coding/ui/MedType.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "common/ChargesStatement.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "common/WindowRights.h"
#include "entry/ChargesTab.h"
#include "entry/ClaimCategories.h"
#include "entry/DiagnosisTab.h"
#include "entry/DoctorSlots.h"
#include "entry/DoctorsTab.h"
#include "entry/MemberTab.h"
#include "entry/OnlineCheck.h"
#include "entry/SpecialTab.h"
#include "entry/ui/EntryBinding.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace cd {

using namespace entry;
using namespace entry::binding;

namespace {

// The order matters: connectSpecialTab pairs entry i of this list with entry i of its table of
// ears and results. chkNewbornCP_Click uses the same list to open or close the six boxes together,
// where the order is of no account.
const QString kHearingBoxes[] = {QStringLiteral("chkNHSTRightEarP"), QStringLiteral("chkNHSTRightEarR"),
                                 QStringLiteral("chkNHSTLeftEarP"),  QStringLiteral("chkNHSTLeftEarR"),
                                 QStringLiteral("chkNHSTRightEarNP"), QStringLiteral("chkNHSTLeftEarNP")};

// A component the handlers need; one start-up did not make is a failure.
template <class T>
T &component(const std::unique_ptr<T> &slot, const char *what)
{
    // Throwing, instead of returning a null reference, ends the running step inside the caller's
    // try block, so the step's rule is not run with a component that does not exist.
    if (!slot)
        throw db::DbError(QStringLiteral("The %1 component is not connected.").arg(QLatin1String(what)));
    return *slot;
}

// Double clicks on a control, which Qt's buttons do not report.
class DoubleClicks : public QObject {
public:
    // The filter is a child of the control it watches, so Qt deletes it with that control. This is
    // why connectSpecialTab may create it with new and keep no pointer.
    DoubleClicks(QWidget *control, std::function<void()> handler) : QObject(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            handler_();
        // False hands the event on, so the button still handles the double click itself. The
        // handler runs in addition and before it.
        return false;
    }

private:
    std::function<void()> handler_;
};

void selectAllOnFocus(QLineEdit *box)
{
    ui::onGotFocus(box, [box] { box->selectAll(); });
}

// Gives the position of the first checked button in the group, counted from 0, or -1 when none is
// checked. With the third of four buttons checked the answer is 2. Callers must allow for the -1.
int chosenOption(const std::vector<QRadioButton *> &group)
{
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Steps on a part of the form

void ClaimEntryWindow::specialStep(const std::function<void(SpecialConsiderations &)> &body)
{
    // The visitor names just the fields of the special considerations, so a step on this tab
    // leaves the rest of the form alone. The load order is passed along because setting a control
    // can run its handler, and those handlers depend on what was set before them.
    const Controls controls(controlsByName_);
    partStep<SpecialConsiderations>(
        controls, [](SpecialConsiderations &s, auto &&visitor) { forEachInLoadOrder(s, visitor); }, body);
}

// The body works on a copy of the grid. If it throws, the copy back below is not reached and the
// grid keeps its cells, its current cell and the clerk's entry, so the callers need no undoing of
// their own in their catch blocks.
void ClaimEntryWindow::gridStep(ui::GridEntry *grid, const std::function<void(Grid &, QString &)> &body)
{
    Grid g;
    copyGrid(grid, g);
    const QString before = grid->text();
    QString entered = before;
    body(g, entered);
    // The cells and the current cell go back first and the entry after them, so that a replaced
    // entry lands in the cell that is current once the step is done. An unchanged entry is not set
    // again.
    copyGrid(g, grid);
    if (entered != before)
        grid->setText(entered);
}

void ClaimEntryWindow::handlerFailed(const std::exception &e)
{
    showFailure(e);
}

// A refusal does not end the step early: it is carried out in stop, and the step still sets back
// what memberAtSave changed. The clerk therefore sees the member found before the refusal's
// message appears. True comes back where there was neither a failure nor a refusal, and the save
// must not write anything otherwise.
bool ClaimEntryWindow::memberReadyToSave()
{
    Globals &g = globals();
    std::optional<Refusal> stop;
    try {
        const MemberNotes notes = lookupNotes();
        step([&](EntryForm &f) {
            stop = memberAtSave(g.db(), f, component(g.gClaim, "claim record"), component(g.gZipCode, "zip code"),
                                &notes);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
        return false;
    }
    if (stop)
        refuse(*stop);
    return !stop;
}

// The control may be null, as it is when the focus has left the application. The answer is then
// false, and the number box's check does its look-up at once instead of leaving it to a save.
bool ClaimEntryWindow::savesOnClick(const QWidget *control) const
{
    // Print Form 2 prints at once where the column shows no print options.
    return control && (control == cmdSave || control == cmdPrint ||
                       (control == cmdPrintClaim && !rules_.printOptionsShown));
}

// True means that the dialog opened and was closed again, not that the clerk chose something in
// it. A caller that needs a choice reads it from the dialog afterwards, as cmdHelp_Click does.
bool ClaimEntryWindow::showDialog(QDialog &dialog)
{
    try {
        ui::showModal(dialog);
        return true;
    } catch (const std::exception &e) {
        handlerFailed(e);
        return false;
    }
}

// ---------------------------------------------------------------------------
// The member tab and the patient frame

void ClaimEntryWindow::connectMemberTab()
{
    // The controls must exist and be entered in controlsByName_ before this runs, because the
    // results of control<>() are connected without a check.
    ui::onClick(cmbType, [this] { cmbType_Click(); });
    ui::onKeyPress(cmbType, [this](int &key) { key = typedKey(QStringLiteral("cmbType"), key, rules_); });
    ui::enterMovesOn(cmbType);

    // Box 5 holds the patient's zip code, box 6 the province and box 7 the age. The index and name
    // are captured by value because both end with each turn of the loop.
    for (int i = 0; i <= 10; ++i) {
        QLineEdit *box = txtPatInfo[static_cast<size_t>(i)];
        selectAllOnFocus(box);
        const QString name = box->objectName();
        // Enter is tested before the key rule runs, since the rule's answer replaces the key and
        // the test would otherwise see the replaced one.
        ui::onKeyPress(box, [this, i, name](int &key) {
            if (key == ui::keys::Enter && i == 5)
                patientZipEntered();
            key = typedKey(name, key, rules_);
        });
        ui::textKeepsKeyRule(box, [this, name](int key) { return typedKey(name, key, rules_); });
    }
    if (rules_.provinceFollowsTypedZip)
        provinceFollowsZipCode(txtPatInfo[5], txtPatInfo[6]);

    selectAllOnFocus(txtMemNumber);
    ui::onKeyPress(txtMemNumber, [this](int &key) {
        if (key == ui::keys::Enter)
            memberNumberEntered(true);
        key = typedKey(QStringLiteral("txtMemNumber"), key, rules_);
    });
    ui::textKeepsKeyRule(txtMemNumber, [this](int key) { return typedKey(QStringLiteral("txtMemNumber"), key, rules_); });
    // A number looked up with a blank around it shows without it: the same
    // member, not looked up again over what the clerk typed since. A stored
    // member's number left for a button whose click saves is that save's to
    // look up, which shows him and saves nothing: looked up here, he would
    // fill the boxes that the same click then saves, unseen.
    ui::onValidate(txtMemNumber, [this](bool &) {
        // Both numbers go through memberKey, so the comparison is between members and not between
        // spellings. When they agree, the boxes already show this member and a look-up would
        // replace the clerk's changes to them.
        if (memberKey(txtMemNumber->text()) == memberKey(memberShown_))
            return;
        try {
            // The focus has already moved when the box is checked, so focusWidget() is the control
            // the clerk went to. The file is queried just when that control saves. A number with
            // no stored member is still handled here, even on the way to Save.
            if (savesOnClick(QApplication::focusWidget()) && memberOnFile(globals().db(), txtMemNumber->text()))
                return;
        } catch (const std::exception &e) {
            handlerFailed(e);
            // After a failed query the look-up is skipped, so the clerk gets one message and not a
            // second from the same database.
            return;
        }
        // False leaves the focus where the clerk has put it; moving it from here would pull him
        // out of the control he just chose.
        memberNumberEntered(false);
    });

    // Among these boxes 3 is the member's zip code and 4 its province, while 5 and 6 are the
    // employer's name and address.
    for (int i = 0; i <= 8; ++i) {
        QLineEdit *box = txtMember[static_cast<size_t>(i)];
        const QString name = box->objectName();
        // After an employer number is entered, the next arrival in the address box is sent to the
        // name box, once. The flag is cleared before the focus moves, so a later visit to the
        // address box stays there.
        ui::onGotFocus(box, [this, box, i] {
            box->selectAll();
            if (i != 6)
                return;
            const bool toName = isEmployerNameFocus_;
            isEmployerNameFocus_ = false;
            if (toName)
                txtMember[5]->setFocus(Qt::OtherFocusReason);
        });
        // Enter in the zip code box looks the code up, and Enter in the employer's address, the
        // last box, brings the second tab to the front. The key rule runs afterwards in both
        // cases.
        ui::onKeyPress(box, [this, i, name](int &key) {
            if (key == ui::keys::Enter) {
                if (i == 3)
                    memberZipEntered();
                else if (i == 6)
                    stMed->setCurrentIndex(1);
            }
            key = typedKey(name, key, rules_);
        });
        ui::textKeepsKeyRule(box, [this, name](int key) { return typedKey(name, key, rules_); });
    }
    if (rules_.provinceFollowsTypedZip)
        provinceFollowsZipCode(txtMember[3], txtMember[4]);

    selectAllOnFocus(txtEmplrNumber);
    // The employer's name and address are open only while there is a number
    // to keep them by; emptying the number empties them. A number of another
    // employer typed without Enter shows his stored ones (employerNumberTyped);
    // one the window's own steps set comes with the details they set.
    const auto employerFollowsNumber = [this] {
        const QString number = txtEmplrNumber->text();
        // The comparison needs the previous number, so it comes before employerNumber_ is
        // overwritten. The new number is noted before any look-up, so that a change raised by the
        // look-up's own step is measured against it and does not start another look-up for the
        // same employer.
        const bool another = !writingForm_ && employerKey(number) != employerKey(employerNumber_);
        employerNumber_ = number;
        QString name = txtMember[5]->text();
        QString address = txtMember[6]->text();
        // The rule gets copies of the name and address by reference and may empty them. Its answer
        // says whether the two boxes are open, and the loop below applies both the texts and that
        // answer.
        const bool open = employerNumberChanged(number, name, address);
        // Emptied with the number, they show no employer's details.
        if (!open)
            employerShown_ = {};
        for (const auto &[box, text] : {std::pair{txtMember[5], name}, {txtMember[6], address}}) {
            // A text that is already right is not set again, which keeps the clerk's cursor
            // position in the box.
            if (box->text() != text)
                box->setText(text);
            box->setEnabled(open);
        }
        // The look-up is left out when the number was emptied, when it still means the same
        // employer, and when the window itself is setting the form.
        if (!open || !another)
            return;
        try {
            const MemberNotes notes = lookupNotes();
            step([&](EntryForm &f) {
                employerNumberTyped(f.claim, component(globals().gClaim, "claim record"), &notes);
            });
        } catch (const std::exception &e) {
            handlerFailed(e);
        }
    };
    ui::onChange(txtEmplrNumber, employerFollowsNumber);
    // Run once by hand, because no change has been raised yet: with no number in the box, the name
    // and address start closed.
    employerFollowsNumber();
    ui::onKeyPress(txtEmplrNumber, [this](int &key) {
        if (key == ui::keys::Enter)
            employerNumberEntered();
        key = typedKey(QStringLiteral("txtEmplrNumber"), key, rules_);
    });
    ui::textKeepsKeyRule(txtEmplrNumber, [this](int key) { return typedKey(QStringLiteral("txtEmplrNumber"), key, rules_); });
    ui::onClick(cmdEmployerList, [this] { cmdEmployerList_Click(); });
    ui::onGotFocus(cmdEmployerList, [this] {
        // When a look-up has just sent the focus to the employer number, the flag makes this
        // button pass the focus back to that box if it arrives here next. Without the flag the
        // button keeps the focus as usual.
        if (!isEmployerFocus_)
            return;
        // Where the column does not clear the flag on use, this handler leaves it set, and the
        // button's next focus is sent to the number box as well.
        if (rules_.employerFocusClearedOnUse)
            isEmployerFocus_ = false;
        txtEmplrNumber->setFocus(Qt::OtherFocusReason);
    });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdMemberList")), [this] { cmdMemberList_Click(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdMemFindZip")), [this] { cmdMemFindZip_Click(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdFindZip")), [this] { cmdFindZip_Click(); });
    // The handler reads the chosen button from the form and so needs no index. Since it is tied to
    // both click and focus, one mouse click may run it twice, and the rule behind it must bear
    // being repeated.
    for (QRadioButton *o : optRel) {
        ui::onClick(o, [this] { optRel_Click(); });
        ui::onGotFocus(o, [this] { optRel_Click(); });
        ui::enterMovesOn(o);
    }
    ui::onClick(UpDownAge_Up, [this] { UpDownAge_UpClick(); });
    ui::onClick(UpDownAge_Down, [this] { UpDownAge_DownClick(); });
    ui::onClick(cmdUpdateMedicare, [this] { cmdUpdateMedicare_Click(); });
    ui::onClick(control<QPushButton>(QStringLiteral("Command1")), [this] { Command1_Click(); });
}

void ClaimEntryWindow::provinceFollowsZipCode(QLineEdit *zipCode, QLineEdit *provinceBox)
{
    // Runs for changes made by code as well as by typing. The province is worked out on a copy,
    // and on a failure the return leaves the box with the province it had.
    ui::onChange(zipCode, [this, zipCode, provinceBox] {
        QString province = provinceBox->text();
        try {
            zipCodeChanged(zipCode->text(), province, component(globals().gZipCode, "zip code"));
        } catch (const std::exception &e) {
            handlerFailed(e);
            return;
        }
        provinceBox->setText(province);
    });
}

void ClaimEntryWindow::cmbType_Click()
{
    // The caption is the type's text with a number sign added: a type shown as "ABC" gives "ABC
    // #".
    if (rules_.memberNumberCaptionFollowsType)
        control<QLabel>(QStringLiteral("lblMemNum"))->setText(cmbType->currentText() + QStringLiteral(" #"));
    const QString siteCode = globals().gSiteCode;
    // The type affects the transmittal at one site; at the others the handler ends after the
    // caption.
    if (siteCode != QLatin1String(site::KSV))
        return;
    step([&](EntryForm &f) { membershipTypeChosen(siteCode, f.claim.cmbType.text, f.transmittal); });
}

// Shared by Enter in the number box (moveFocus true) and by the check on leaving it (false). The
// number is read before the step, and a failure returns before the focus is touched, so the clerk
// stays at the number to try again.
void ClaimEntryWindow::memberNumberEntered(bool moveFocus)
{
    Globals &g = globals();
    const QString number = txtMemNumber->text();
    bool found = false;
    try {
        const MemberNotes notes = lookupNotes();
        step([&](EntryForm &f) {
            found = memberEntered(g.db(), number, f, component(g.gClaim, "claim record"),
                                  component(g.gZipCode, "zip code"), &notes);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
        return;
    }
    if (!moveFocus)
        return;
    if (found) {
        txtEmplrNumber->setFocus(Qt::OtherFocusReason);
        // Set after the focus is given, so that it is waiting when Enter's own move carries the
        // focus on to the employer list button, whose focus handler then returns it to the number
        // box.
        isEmployerFocus_ = true;
    } else {
        control<QWidget>(QStringLiteral("dtpBday"))->setFocus(Qt::OtherFocusReason);
    }
}

// The type codes are fetched before the step starts, so a failure there opens no list. If nobody
// is picked, the focus returns to the button; if somebody is, the column decides whether the next
// focus on the employer list button is sent to the employer number.
void ClaimEntryWindow::cmdMemberList_Click()
{
    Globals &g = globals();
    bool found = false;
    try {
        const QStringList codes = component(g.gMembershipType, "membership type").MemberTypeCodes();
        const MemberNotes notes = lookupNotes();
        step([&](EntryForm &f) {
            found = memberPicked(g.db(), f, codes, component(g.gMemberList, "member list"),
                                 component(g.gClaim, "claim record"), component(g.gZipCode, "zip code"), &notes);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
        return;
    }
    if (!found)
        control<QPushButton>(QStringLiteral("cmdMemberList"))->setFocus(Qt::OtherFocusReason);
    else if (rules_.memberListSetsEmployerFocus)
        isEmployerFocus_ = true;
}

void ClaimEntryWindow::memberZipEntered()
{
    Globals &g = globals();
    try {
        bool found = false;
        step([&](EntryForm &f) {
            found = zipCodeEntered(f.claim.txtMember[3], f.claim.txtMember[4], component(g.gZipCode, "zip code"));
        });
        // The list is opened after the step has ended, because cmdMemFindZip_Click runs a step of
        // its own. Inside the first one, the outer step would hold a form read before the pick.
        if (!found)
            cmdMemFindZip_Click();
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
    // Reached after a failure too: whether or not a code was found, Enter takes the clerk on to
    // the employer number.
    txtEmplrNumber->setFocus(Qt::OtherFocusReason);
    isEmployerFocus_ = true;
}

void ClaimEntryWindow::cmdMemFindZip_Click()
{
    Globals &g = globals();
    try {
        // The list is opened without the code in the box, unlike the patient's list, which starts
        // from what was typed.
        step([&](EntryForm &f) {
            zipCodePicked(QString(), f.claim.txtMember[3], f.claim.txtMember[4], component(g.gZipList, "zip code list"),
                          component(g.gZipCode, "zip code"));
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::patientZipEntered()
{
    Globals &g = globals();
    try {
        bool found = false;
        // The look-up and, if it finds nothing, the list run in one step, so the code and the
        // province are set back together. The first argument is a trimmed copy of the code, which
        // stays as typed while the pick writes into the box's own value.
        step([&](EntryForm &f) {
            found = zipCodeEntered(f.claim.txtPatInfo[5], f.claim.txtPatInfo[6], component(g.gZipCode, "zip code"));
            if (!found)
                zipCodePicked(f.claim.txtPatInfo[5].trimmed(), f.claim.txtPatInfo[5], f.claim.txtPatInfo[6],
                              component(g.gZipList, "zip code list"), component(g.gZipCode, "zip code"));
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::cmdFindZip_Click()
{
    Globals &g = globals();
    bool found = false;
    try {
        step([&](EntryForm &f) {
            found = zipCodePicked(f.claim.txtPatInfo[5].trimmed(), f.claim.txtPatInfo[5], f.claim.txtPatInfo[6],
                                  component(g.gZipList, "zip code list"), component(g.gZipCode, "zip code"));
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
        return;
    }
    // The focus moves on after a pick; if the list was closed without one, it stays so the clerk
    // can try again or type.
    if (found)
        focusNextChild();
}

void ClaimEntryWindow::employerNumberEntered()
{
    Lookup answer = Lookup::Empty;
    try {
        const MemberNotes notes = lookupNotes();
        step([&](EntryForm &f) {
            // The namespace is needed: inside this method the plain name means the window's own
            // handler, which hides the core's function of the same name.
            answer = entry::employerNumberEntered(f.claim, component(globals().gClaim, "claim record"), &notes);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
        return;
    }
    // An employer found leads to his address, one not found to the name, which then has to be
    // typed. For an empty number the focus is not moved here.
    if (answer == Lookup::Found)
        txtMember[6]->setFocus(Qt::OtherFocusReason);
    else if (answer == Lookup::NotFound)
        txtMember[5]->setFocus(Qt::OtherFocusReason);
    // Set after the focus calls above, so that the focus just given to the address box is not sent
    // on at once. It acts on the next arrival there, such as Enter's own move on from the name
    // box.
    isEmployerNameFocus_ = true;
}

void ClaimEntryWindow::cmdEmployerList_Click()
{
    bool found = false;
    try {
        const MemberNotes notes = lookupNotes();
        step([&](EntryForm &f) {
            found = employerPicked(f.claim, component(globals().gEmployerList, "employer list"),
                                   component(globals().gClaim, "claim record"), &notes);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
        return;
    }
    // The button's own focus handler still applies, so with isEmployerFocus_ set the focus goes on
    // from here to the employer number box.
    if (!found)
        cmdEmployerList->setFocus(Qt::OtherFocusReason);
}

void ClaimEntryWindow::optRel_Click()
{
    // The load sets the member's boxes after the relationship itself.
    if (writingForm_)
        return;
    try {
        step([this](EntryForm &f) {
            // The rule is told whether the number in the form belongs to a stored member. If that
            // query fails, the step ends before anything is set back, and the member's boxes keep
            // their content.
            relationshipChosen(f, rules_, memberOnFile(globals().db(), f.claim.txtMemNumber));
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::UpDownAge_UpClick()
{
    txtPatInfo[7]->setText(ageAfterArrow(txtPatInfo[7]->text(), true));
}

void ClaimEntryWindow::UpDownAge_DownClick()
{
    txtPatInfo[7]->setText(ageAfterArrow(txtPatInfo[7]->text(), false));
}

void ClaimEntryWindow::cmdUpdateMedicare_Click()
{
    // Nothing was picked from the list, so the type the boxes show now is also the one to fall
    // back on. With picked false, a typed code that is refused stays in the box for correction
    // unless another save changed the stored type.
    updateAdmittingType(readForm().admittingType, false);
}

// The store is measured against typeMark_, which holds the type as this window last knew it. The
// method has three outcomes: refused, stored and shown again, or stored with a failure while
// reading it back. The message of success belongs to the last two.
void ClaimEntryWindow::updateAdmittingType(const AdmittingType &shown, bool picked)
{
    db::Database &db = globals().db();
    try {
        // The wait line lives as long as the try block, so it is gone before either the message of
        // success or the handling of a failure begins.
        const WaitLine waiting(lblStatus);
        storeAdmittingType(db, IdNum(), txtMedCode->text(), typeMark_);
    } catch (const std::exception &e) {
        // RecordChanged means that another save came first, so the boxes must stop showing the
        // outdated type. A picked type is replaced as well, because the list has already
        // overwritten the boxes with a type the claim does not hold.
        if (picked || dynamic_cast<const RecordChanged *>(&e)) {
            step([&](EntryForm &f) {
                // The inner try keeps a second failure from hiding the first: if the stored type
                // cannot be read, the boxes go back to the type shown earlier, and the clerk still
                // gets the text of the refusal.
                try {
                    f.admittingType = storedAdmittingType(db, IdNum(), typeMark_);
                } catch (const std::exception &) {
                    f.admittingType = shown;
                }
            });
        }
        handlerFailed(e);
        return;
    }
    ui::msgBox(kMembershipUpdated, ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
    // Reading back has its own try because the type is stored by now. A failure here is reported
    // as such, and the message already given remains true.
    try {
        step([&](EntryForm &f) { f.admittingType = LoadAdmMedicareType(db, IdNum()); });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::Command1_Click()
{
    auto &procedures = ui::instance<frmProcedures>();
    // The claim is set before each showing, so the dialog does not open on the claim of an earlier
    // use.
    procedures.IdNum = IdNum();
    showDialog(procedures);
}

// ---------------------------------------------------------------------------
// The diagnosis tab and the case-rate packages

void ClaimEntryWindow::connectDiagnosisTab()
{
    connect(geDx, &ui::GridEntry::keyPress, this, [this](int &key) { geDx_KeyPress(key); });
    connect(geDx, &ui::GridEntry::validateCell, this, [this] { geDx_ValidateCell(); });
    connect(geDx, &ui::GridEntry::cellClick, this, [this] { geDx_CellClick(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdICDSearch")), [this] { cmdICDSearch_Click(); });
    ui::onClick(cmdMedDiag, [this] { cmdMedDiag_Click(); });
    selectAllOnFocus(txtAdmDx);
    ui::onKeyDown(txtAdmDx, [this](int &key, Qt::KeyboardModifiers) {
        if (key == ui::keys::Enter)
            geDx->setFocus(Qt::OtherFocusReason);
    });
    // The index is captured by value, so that each list keeps its own number: 0 for the first case
    // rate, 1 for the second.
    for (int i = 0; i < 2; ++i)
        ui::onClick(cmbpackage[static_cast<size_t>(i)], [this, i] { cmbpackage_Click(i); });
    for (int i = 0; i < 9; ++i)
        ui::onClick(control<QCheckBox>(ui::arrayName(QStringLiteral("chkProcedure"), i)),
                    [this, i] { chkProcedure_Click(i); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdHelp")), [this] { cmdHelp_Click(); });
    ui::onKeyPress(txtMedCode, [this](int &key) {
        if (key != ui::keys::Enter)
            return;
        try {
            // A code that exists is stored at once, as if Update had been clicked. An unknown one
            // opens the list of types, where the clerk's pick is stored instead.
            if (isExistsPHICTable(globals().db(), txtMedCode->text()))
                cmdUpdateMedicare_Click();
            else
                cmdHelp_Click();
        } catch (const std::exception &e) {
            handlerFailed(e);
        }
    });
}

void ClaimEntryWindow::geDx_KeyPress(int &key)
{
    // In a column that does not check diagnosis codes, Enter leaves the typed text as it is.
    // geDx_ValidateCell makes the same exception, and the two must agree or a code left alone by
    // one would be checked by the other.
    if (key != ui::keys::Enter || !rules_.diagnosisCodesChecked)
        return;
    try {
        Globals &g = globals();
        gridStep(geDx, [&](Grid &grid, QString &) {
            checkTypedIcdCode(grid, component(g.gICDSearch, "ICD code search"), g.db(), IcdCheck::OnEnter);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::geDx_ValidateCell()
{
    if (!rules_.diagnosisCodesChecked)
        return;
    try {
        Globals &g = globals();
        gridStep(geDx, [&](Grid &grid, QString &) {
            // The rule is told that this is the cell's check and not Enter, because both can occur
            // for one typed code.
            checkTypedIcdCode(grid, component(g.gICDSearch, "ICD code search"), g.db(), IcdCheck::OnCellCheck);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::geDx_CellClick()
{
    gridStep(geDx, [](Grid &grid, QString &) { lateralityClicked(grid); });
}

void ClaimEntryWindow::cmdICDSearch_Click()
{
    try {
        Globals &g = globals();
        // Unlike the two checks of typed codes, the search does not ask the column's rule: the
        // button works also where codes are not checked.
        gridStep(geDx, [&](Grid &grid, QString &) {
            searchIcdCode(grid, component(g.gICDSearch, "ICD code search"), g.db());
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::cmdMedDiag_Click()
{
    Globals &g = globals();
    try {
        auto &viewer = ui::instance<frmDiagnosis>();
        viewer.IdNum = IdNum();
        ui::showModal(viewer);
        // Where the viewer only shows, the clerk copies what he needs.
        if (!rules_.medicalRecordsImported)
            return;
        // The viewer is modal, so its fields are read after the clerk has closed it and hold what
        // it showed last. They are copied out before the step, and the import works from the copy.
        const MedicalRecordsDiagnoses records{viewer.txtAdmDx->toPlainText(),
                                              {viewer.ICD1(), viewer.ICD2(), viewer.ICD3(), viewer.ICD4(), viewer.ICD5()},
                                              viewer.Diag1()};
        step([&](EntryForm &f) { importMedicalRecords(g.db(), rules_, IdNum(), g.gSiteCode, records, f); });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::cmbpackage_Click(int index)
{
    const auto i = static_cast<size_t>(index);
    // The package's ID follows the name chosen: the two lists are in step.
    auto *ids = control<QComboBox>(ui::arrayName(QStringLiteral("cmbPackageID"), index));
    const int chosen = cmbpackage[i]->currentIndex();
    // Nothing chosen gives -1, and a position beyond the end of the ID list has no ID: in both
    // cases the ID stays as it was. For example, with three IDs the positions 0 to 2 are followed
    // and 3 is not.
    if (chosen >= 0 && chosen < ids->count() && ids->currentIndex() != chosen)
        ids->setCurrentIndex(chosen);
    Globals &g = globals();
    try {
        // Its professional fee and amount beside it, as the opening shows
        // the claim's: no other amount of the window changes.
        step([&](EntryForm &f) {
            // The step reads the form when it starts, so the ID had to be set above:
            // cmbPackageIDText is then the new package's and not the previous one's.
            PackageCombos &p = f.packages[i];
            if (index == 0)
                LoadFirstPackageInfo(g.db(), p.cmbPackageIDText, p, rules_);
            else
                LoadSecondPackageInfo(g.db(), p.cmbPackageIDText, p, rules_);
        });
        // The admission date comes from the claim's record, not from the date box on the window. A
        // date that cannot be read becomes an invalid QDate, which the rule below has to deal
        // with.
        const QDate admitted = fmt::readDate(mdlMembers::GetAdmissionDate(g.db(), IdNum()))
                                   .value_or(QDateTime())
                                   .date();
        // The rule may give no answer, and the frame then keeps its present state. An answer of
        // false is different and closes the frame.
        if (const auto enabled = caseFrameEnabled(admitted, g.settings.BenefitsImplementationDate, ids->currentText()))
            fraCase->setEnabled(*enabled);
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::chkProcedure_Click(int index)
{
    bool open = false;
    specialStep([&](SpecialConsiderations &s) { open = procedureChecked(s, index); });
    // The box is made read-only and not disabled, so its text can still be selected and copied
    // while the procedure is not checked.
    control<QLineEdit>(ui::arrayName(QStringLiteral("txtProcedures"), index))->setReadOnly(!open);
}

void ClaimEntryWindow::cmdHelp_Click()
{
    auto &types = ui::instance<frmMedType>();
    // Closing the list without a choice shows as a blank code. Returning here keeps the boxes and
    // the stored type as they were.
    if (!showDialog(types) || types.PHICCode.trimmed().isEmpty())
        return;
    // Taken before the two boxes are overwritten, since this is the type to return to if the store
    // is refused and the claim's own cannot be read.
    const AdmittingType shown = readForm().admittingType;
    txtMedCode->setText(types.PHICCode);
    control<QLineEdit>(QStringLiteral("txtMedDescription"))->setText(types.PHICDescription);
    updateAdmittingType(shown, true);
}

// ---------------------------------------------------------------------------
// The charges tab

void ClaimEntryWindow::connectChargesTab()
{
    connect(geCharges, &ui::GridEntry::cellChanged, this, [this] { geCharges_CellChanged(); });
    // An amount refused is said in words; the box keeps the typing and the focus.
    for (const auto &[box, purchase] :
         {std::pair{txtTotalDrugs, OutsidePurchase::Drugs}, std::pair{txtTotalLab, OutsidePurchase::Examinations}})
        ui::onValidate(box, [box, purchase](bool &cancel) {
            // No value means the amount is accepted. Otherwise the value is the message itself,
            // and cancel then keeps the focus in the box.
            const std::optional<QString> refusal = outsideRefusal(purchase, box->text());
            if (!refusal)
                return;
            ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            cancel = true;
        });
    ui::onKeyPress(txtDays, [this](int &key) {
        if (key == ui::keys::Enter && rules_.daysEnterMovesOn) {
            // The box's own move, then the window's from the field it reached.
            focusNextChild();
            focusNextChild();
        }
        // The rule gets the text as it stands before this key goes in, because whether a key is
        // allowed depends on what is already in the box.
        key = daysKey(txtDays->text(), key);
    });
    ui::textKeepsKeyRule(txtDays, [](const QString &text, int, int key) { return daysKey(text, key); });
    ui::onClick(cmdCharges, [this] { cmdCharges_Click(); });
}

void ClaimEntryWindow::geCharges_CellChanged()
{
    // Both decisions are made from the options as they stand at this change, before the grid is
    // copied. The rule then gets two plain yes or no answers and needs to know neither the site
    // nor the settings.
    const Globals &g = globals();
    const RecomputeSettings settings{g.settings.isAllowDirectAutomaticCompute, g.settings.isAllowCashMeds,
                                     g.settings.isAllowEntryAutomaticCompute};
    const bool recompute = recomputesPatientClaim(optPTBYes->isChecked(), chkCashMeds->isChecked(), settings, rules_);
    const bool leaveOut = outsideLeftOutOfTotals(g.gSiteCode, chkCashMeds->isChecked(), rules_);
    gridStep(geCharges, [&](Grid &grid, QString &) { chargesChanged(grid, recompute, leaveOut); });
}

void ClaimEntryWindow::cmdCharges_Click()
{
    Globals &g = globals();
    ui::WaitCursor wait;
    try {
        // With nobody logged in, an empty employee code is passed instead of reading through a
        // null user. The last argument lets the statement report its progress in the window's
        // status line while it works.
        statement::showChargesStatement(g.db(), IdNum(), g.gUser ? g.gUser->employeecode : QString(),
                                        [this](const QString &text) { lblStatus->setText(text); });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

// ---------------------------------------------------------------------------
// The doctors tab

void ClaimEntryWindow::connectDoctorsTab()
{
    connect(geDoctors, &ui::GridEntry::keyPress, this, [this](int &key) { geDoctors_KeyPress(key); });
    connect(geDoctors, &ui::GridEntry::validateCell, this, [this] { geDoctors_ValidateCell(); });
    connect(geDoctors, &ui::GridEntry::lookupRequest, this, [this] { geDoctors_LookupRequest(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdOrder")), [this] { cmdOrder_Click(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdServicesEntry")), [this] { cmdServicesEntry_Click(); });
}

void ClaimEntryWindow::geDoctors_KeyPress(int &key)
{
    if (key != ui::keys::Enter)
        return;
    Globals &g = globals();
    try {
        // Enter means different things by column: in the code column it looks up the doctor, in
        // the others it runs the fee rule with the days, the chosen case option and the site.
        if (geDoctors->col() == doc::Code) {
            gridStep(geDoctors, [&](Grid &grid, QString &entered) {
                doctorCodeEntered(grid, entered, component(g.gDoctor, "doctor"), component(g.gDoctorList, "doctor list"));
            });
            // The cell check that follows Enter has nothing more to look up.
            doctorCheckedRow_ = geDoctors->row();
            doctorCheckedEntry_ = geDoctors->text();
            return;
        }
        // This is -1 while no case option is chosen, and the fee rule receives it as such.
        const int optCase = chosenOption(Controls(controlsByName_).group(QStringLiteral("optCase")));
        gridStep(geDoctors, [&](Grid &grid, QString &) { doctorFeeEntered(grid, txtDays->text(), optCase, g.gSiteCode, rules_); });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::geDoctors_ValidateCell()
{
    // The note is taken and wiped before anything else, so it serves for one check. Say Enter has
    // checked "D1" in row 2: the check that follows is skipped, the next one on the same cell
    // runs, and so would the first had the entry become "D2".
    const int row = doctorCheckedRow_;
    const QString checked = doctorCheckedEntry_;
    doctorCheckedRow_ = -1;
    doctorCheckedEntry_.clear();
    if (geDoctors->col() != doc::Code || (geDoctors->row() == row && geDoctors->text() == checked))
        return;
    Globals &g = globals();
    try {
        gridStep(geDoctors, [&](Grid &grid, QString &entered) {
            doctorCodeChecked(grid, entered, component(g.gDoctor, "doctor"), component(g.gDoctorList, "doctor list"));
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::geDoctors_LookupRequest()
{
    Globals &g = globals();
    try {
        // Nothing is noted as checked here, so a cell check that follows looks at the entry picked
        // from the list like a typed one.
        gridStep(geDoctors, [&](Grid &grid, QString &entered) {
            doctorListRequested(grid, entered, component(g.gDoctor, "doctor"), component(g.gDoctorList, "doctor list"));
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::cmdOrder_Click()
{
    Globals &g = globals();
    if (!rights::mayOpen(QStringLiteral("frmDoctorType")))
        return;
    try {
        auto &order = ui::instance<frmDoctorType>();
        order.setIdNum(IdNum());
        ui::showModal(order);
        // What was typed and not saved goes: the computation's doctors come
        // back in their new order.
        geDoctors->clear();
        // The layout comes between the clearing and the load, because the load's step starts from
        // a copy of the grid as it stands and fills in that copy.
        layOutDoctorsGrid();
        // The stay is taken from the date boxes, so dates the clerk has changed but not yet saved
        // already count for the reload.
        const Stay stay{dtpAdm->date(), dtpDcr->date()};
        gridStep(geDoctors, [&](Grid &grid, QString &) {
            LoadDoctorInfo(g.db(), IdNum(), grid, component(g.gDoctor, "doctor"), stay, rules_);
        });
    } catch (const std::exception &e) {
        handlerFailed(e);
    }
}

void ClaimEntryWindow::cmdServicesEntry_Click()
{
    if (!rights::mayOpen(QStringLiteral("frmDoctorServices")))
        return;
    auto &services = ui::instance<frmDoctorServices>();
    services.IdNum = txtPatInfo[0]->text();
    // The dialog gets a pointer to this window's own grid, not a copy, so it reads the doctors as
    // they stand here, unsaved entries included. The window keeps ownership of the grid.
    services.GrdDoctors = geDoctors;
    showDialog(services);
}

// ---------------------------------------------------------------------------
// The special considerations

void ClaimEntryWindow::connectSpecialTab()
{
    const Controls controls(controlsByName_);
    ui::onClick(chkFiled, [this] { chkFiled_Click(); });
    for (int i = 0; i < 3; ++i)
        ui::onClick(chkNewbornCP[static_cast<size_t>(i)], [this, i] { chkNewbornCP_Click(i); });
    // The button clicked is not passed on: specialStep reads the whole group from the controls,
    // and the rule finds the choice there. The same holds for the referral group below.
    for (QRadioButton *o : controls.group(QStringLiteral("optDisposition")))
        ui::onClick(o, [this] { optDisposition_Click(); });
    for (QRadioButton *o : controls.group(QStringLiteral("optReferred")))
        ui::onClick(o, [this] { optReferred_Click(); });
    const auto phases = controls.group(QStringLiteral("optTBDots"));
    // The position in the group is what optTBDots_DblClick receives, so the group must come in the
    // order in which the rule numbers its options.
    for (size_t i = 0; i < phases.size(); ++i) {
        ui::onClick(phases[i], [this] { optTBDots_Click(); });
        new DoubleClicks(phases[i], [this, i] { optTBDots_DblClick(static_cast<int>(i)); });
    }
    // An ear's three results exclude each other.
    const std::pair<Ear, HearingBox> boxes[] = {{Ear::Right, HearingBox::Pass}, {Ear::Right, HearingBox::Refer},
                                                {Ear::Left, HearingBox::Pass},  {Ear::Left, HearingBox::Refer},
                                                {Ear::Right, HearingBox::NotPerformed},
                                                {Ear::Left, HearingBox::NotPerformed}};
    // Entry 3, for example, joins chkNHSTLeftEarR to the left ear and the result Refer. A box
    // added or moved in one list needs the same change in the other, and the count here.
    for (size_t i = 0; i < 6; ++i) {
        auto *box = controls.get<QCheckBox>(kHearingBoxes[i]);
        const auto [ear, result] = boxes[i];
        ui::onClick(box, [this, box, ear, result] {
            // The rule runs when a box is ticked. Taking a tick away leaves the ear's other boxes
            // alone, so an ear can be left with no result.
            if (box->isChecked())
                specialStep([&](SpecialConsiderations &s) { hearingBoxClicked(s, ear, result); });
        });
    }
}

void ClaimEntryWindow::chkFiled_Click()
{
    try {
        const WaitLine waiting(lblStatus);
        writeFiledFlag(globals().db(), IdNum(), chkFiled->isChecked());
    } catch (const std::exception &e) {
        // Nothing was written: the box shows the mark the claim still holds.
        filed_.refused();
        handlerFailed(e);
        return;
    }
    // Reached after the write has succeeded. It makes the new mark the one that a later refused
    // change goes back to.
    filed_.saved();
}

// The index is not used: the step reads the three boxes together, so it does not matter which of
// them was clicked.
void ClaimEntryWindow::chkNewbornCP_Click(int)
{
    // Starts as true so that a failed query counts as a saved claim, for which the rule leaves the
    // nine items alone.
    bool saved = true;
    try {
        saved = isSavedClaim(globals().db(), IdNum());
    } catch (const std::exception &e) {
        // The nine items stay as they are when it cannot be told.
        handlerFailed(e);
    }
    bool screening = false;
    bool hearing = false;
    specialStep([&](SpecialConsiderations &s) {
        // The answers are carried out of the step and applied below it, since the step sets back
        // values and not whether a control is open.
        screening = newbornScreeningOpen(s);
        hearing = hearingScreeningOpen(s);
        essentialCareFollows(s, saved);
    });
    control<QLineEdit>(QStringLiteral("txtFilterCardNo"))->setEnabled(screening);
    txtNHSRegCardNo->setEnabled(hearing);
    for (const QString &name : kHearingBoxes)
        control<QCheckBox>(name)->setEnabled(hearing);
}

void ClaimEntryWindow::optDisposition_Click()
{
    bool open = false;
    specialStep([&](SpecialConsiderations &s) { open = referringInstitutionOpen(s); });
    // These three boxes become read-only, so what they hold can still be read and copied. The
    // boxes in optReferred_Click are disabled instead.
    for (const char *name : {"txtReferringHCI", "txtReferringHCIAddress", "txtReferralReason"})
        control<QLineEdit>(QLatin1String(name))->setReadOnly(!open);
}

void ClaimEntryWindow::optReferred_Click()
{
    bool open = false;
    specialStep([&](SpecialConsiderations &s) { open = referredByOpen(s); });
    for (const char *name : {"txtReferredIHCPAccreCode", "txtReferredHCIName"})
        control<QLineEdit>(QLatin1String(name))->setEnabled(open);
}

void ClaimEntryWindow::optTBDots_Click()
{
    bool open = false;
    specialStep([&](SpecialConsiderations &s) { open = ntpCardOpen(s); });
    control<QLineEdit>(QStringLiteral("txtNTPCardNo"))->setEnabled(open);
}

// Clicking a chosen radio button does not clear it, so the double click is the clerk's way to take
// the choice back. With no phase chosen the card number has no use, and its box is closed without
// asking the rule again.
void ClaimEntryWindow::optTBDots_DblClick(int index)
{
    specialStep([&](SpecialConsiderations &s) { tbDotsTakenBack(s, index); });
    control<QLineEdit>(QStringLiteral("txtNTPCardNo"))->setEnabled(false);
    setForeColor(control<QLabel>(QStringLiteral("Label21")), QColor(Qt::black));
}

// ---------------------------------------------------------------------------
// The online member check

void ClaimEntryWindow::cmdChkMDR_Click()
{
    // The check has to come first: editing the days makes the entries invalid until it is run
    // again, so isEntryValid_ could otherwise be out of date.
    CheckConfinementDays();
    if (!isEntryValid_) {
        ui::msgBox(QStringLiteral("Please check ") + strInvalidEntry_ + u'!', ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("MESSAGE"));
        return;
    }
    Globals &g = globals();
    // Set after the tracking number has been written, and read once the wait frame is gone. An
    // answer that arrived but could not be stored therefore leaves the check button in place for
    // another try.
    bool stored = false;
    {
        // The wait frame and the button come back however the check ends.
        ui::WaitCursor wait;
        fraWait->show();
        fraWait->raise();
        cmdChkMDR->setEnabled(false);
        // The destructor runs on each way out of the block, including an exception that neither
        // handler catches, so the button cannot stay disabled. The messages of a failed check
        // appear while the frame is still up.
        struct Restore {
            ClaimEntryWindow *w;
            ~Restore()
            {
                w->fraWait->hide();
                w->cmdChkMDR->setEnabled(true);
            }
        } restore{this};
        try {
            const EntryForm f = readForm();
            // The claim component and the user may both be absent here: the hospital's name is
            // then empty and the user pointer null. The form is read once, so the check and the
            // store below work from the same values.
            const EClaimsCheck check = memberCheck(f.claim, g.HospitalCode,
                                                   g.gClaim ? g.gClaim->Hospital.HospitalName : QString(), g.gUser.get(),
                                                   f.txtPF);
            const QString answered = eClaimsClient().TrackingNumber(check);
            const WaitLine waiting(lblStatus);
            storeTrackingNumber(g.db(), f.claim.txtPatInfo[0], answered);
            stored = true;
        } catch (const EClaimsError &e) {
            // The service's own error has its handler ahead of the general one, so that its text
            // appears under the title "E-Claims" and not as a failure of the window.
            ui::msgBox(e.text(), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("E-Claims"));
        } catch (const std::exception &e) {
            handlerFailed(e);
        }
    }
    if (!stored)
        return;
    // The claim now has its tracking number, so the button for printing takes the place of the one
    // for the check.
    cmdChkMDR->hide();
    cmdPrintClaim->show();
}

} // namespace cd
