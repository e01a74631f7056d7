/*
 * Builds the window for the hospital's identity and settings, fills it from the database and
 * writes it back as one set of values. formLoad first notes the stored state in mark_, then shows
 * the stored texts, and showStoredNames looks up the names behind the account and package codes.
 * While the window is open, leaving either code field or pressing its search button runs
 * AccountCheck or PackageCheck, which share searchRequested_ and each keep a settled text to tell
 * a change by. cmdSave_Click gathers the controls through form(), hands them to save together with
 * mark_, and only then applies them to the running program.
 */
#include "admin/ui/HospitalInfoWindow.h"

#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/FailureReport.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cd {

using namespace hospinfo;

// Creates the boxes first and places them afterwards, because the order on screen and the captions
// don't follow the field index alone. The handlers are attached last, when the controls they use
// exist.
frmHospInfo::frmHospInfo()
{
    setObjectName(QStringLiteral("frmHospInfo"));
    setWindowTitle(QStringLiteral("Hospital Info"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    for (int i = 0; i < kFieldCount; ++i) {
        txtHospInfo[size_t(i)] = ui::make<QLineEdit>(this, ui::arrayName(QStringLiteral("txtHospInfo"), i));
        // The limit cuts text set by the program as well as typed text, so a box never holds more
        // than its field's length. fieldLengths() must have an entry for each index below
        // kFieldCount.
        txtHospInfo[size_t(i)]->setMaxLength(fieldLengths()[size_t(i)]);
    }
    // The next free grid row, shared by reference with the lambdas below: placeRow advances it,
    // and a widget added directly to the grid must advance it too, or the next row lands on top of
    // it.
    int row = 0;
    // A field with nothing beside it takes the row's whole width when wide:
    // a name or an address is as wide as the window gives its row, as the
    // account's name is, so that its text shows whole.
    const auto placeRow = [&](const QString &caption, QWidget *field, QWidget *beside, bool wide) {
        // The caption's "&" is the shortcut to its field.
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, wide ? 2 : 1);
        // Column 2 holds either the neighbour or the second half of a wide field. addWideRow
        // passes no neighbour, so the two never meet in one cell.
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *beside = nullptr) {
        placeRow(caption, field, beside, false);
    };
    const auto addWideRow = [&](const QString &caption, QWidget *field) { placeRow(caption, field, nullptr, true); };
    addWideRow(QStringLiteral("&Hospital Name"), txtHospInfo[HospitalName]);
    addWideRow(QStringLiteral("&Address"), txtHospInfo[Address]);
    addRow(QStringLiteral("A&ccreditation #"), txtHospInfo[AccreditationNo]);
    // The two arrows go into one holder without margins, since a row has room for a single widget
    // beside its field.
    auto *beds = ui::make<QWidget>(this, QStringLiteral("upBeds"));
    auto *bedsLayout = new QHBoxLayout(beds);
    bedsLayout->setContentsMargins(0, 0, 0, 0);
    upBedsUp = ui::make<QToolButton>(beds, QStringLiteral("upBedsUp"));
    upBedsUp->setArrowType(Qt::UpArrow);
    upBedsDown = ui::make<QToolButton>(beds, QStringLiteral("upBedsDown"));
    upBedsDown->setArrowType(Qt::DownArrow);
    bedsLayout->addWidget(upBedsUp);
    bedsLayout->addWidget(upBedsDown);
    addRow(QStringLiteral("&Beds"), txtHospInfo[Beds], beds);
    addRow(QStringLiteral("&Category"), txtHospInfo[Category],
           new QLabel(QStringLiteral("1 - Primary; 2 - Secondary; 3 - Tertiary"), this));
    addRow(QStringLiteral("&PCF"), txtHospInfo[PCF]);
    cmdAccountSearch = ui::make<QPushButton>(this, QStringLiteral("cmdAccountSearch"), QStringLiteral("..."));
    addRow(QStringLiteral("Account #"), txtHospInfo[AccountNum], cmdAccountSearch);
    // The name has no caption, so it bypasses placeRow and moves row on itself. Account # stands
    // on row 6, this name takes row 7 and Newborn Pack. follows on row 8.
    grid->addWidget(txtHospInfo[CompanyName], row++, 1, 1, 2);
    cmdNBPSearch = ui::make<QPushButton>(this, QStringLiteral("cmdNBPSearch"), QStringLiteral("..."));
    addRow(QStringLiteral("Newborn Pack."), txtHospInfo[PackageID], cmdNBPSearch);
    grid->addWidget(txtHospInfo[PackageDescription], row++, 1, 1, 2);
    addWideRow(QStringLiteral("&Administrator"), txtHospInfo[Administrator]);
    addWideRow(QStringLiteral("&Admin. Position"), txtHospInfo[AdminTitle]);
    addWideRow(QStringLiteral("Medical Social Service Division OIC"), txtHospInfo[MSSD]);
    dtpFormsDate = ui::make<ui::DatePicker>(this, QStringLiteral("dtpFormsDate"));
    dtpFormsDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpFormsDate->limitToClaimDays();
    addRow(QStringLiteral("&Forms Implementation"), dtpFormsDate);
    dtpBenefitsDate = ui::make<ui::DatePicker>(this, QStringLiteral("dtpBenefitsDate"));
    dtpBenefitsDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpBenefitsDate->limitToClaimDays();
    addRow(QStringLiteral("&Benefit Package Implementation"), dtpBenefitsDate);

    auto *phase = ui::make<QGroupBox>(this, QStringLiteral("fraPhase1"), QStringLiteral("Activate Phase 1"));
    auto *phaseLayout = new QHBoxLayout(phase);
    chkPhase1[0] = ui::make<QCheckBox>(phase, ui::arrayName(QStringLiteral("chkPhase1"), 0), QStringLiteral("Check MDR"));
    chkPhase1[1] = ui::make<QCheckBox>(phase, ui::arrayName(QStringLiteral("chkPhase1"), 1),
                                       QStringLiteral("Generate Tracking Number"));
    phaseLayout->addWidget(chkPhase1[0]);
    phaseLayout->addWidget(chkPhase1[1]);
    layout->addWidget(phase);
    chkReportDescription =
        ui::make<QCheckBox>(this, QStringLiteral("chkReportDescription"), QStringLiteral("Show Report Description"));
    layout->addWidget(chkReportDescription);
    // The buttons come back in the order they are listed here, which the two indexes below rely
    // on; a button added in front would shift them.
    const auto buttons = admin::buttonRow(this, layout, {{QStringLiteral("cmdSave"), QStringLiteral("&Save")},
                                                         {QStringLiteral("cmdClose"), QStringLiteral("&Close")}},
                                          &lblStatus);
    cmdSave = buttons[0];
    cmdClose = buttons[1];

    for (Field f : {PCF, AccountNum, PackageID})
        txtHospInfo[f]->setAlignment(Qt::AlignRight);
    // These two boxes show what the code above them stands for. They are filled by the lookups and
    // checks, never by typing, and stay out of the tab order.
    for (Field f : {CompanyName, PackageDescription}) {
        txtHospInfo[f]->setReadOnly(true);
        txtHospInfo[f]->setFocusPolicy(Qt::NoFocus);
    }
    // The range follows the order of the Field enum and includes both ends, so a field inserted
    // between AccountNum and PackageID would take on the capital letters as well.
    for (int i = AccountNum; i <= PackageID; ++i)
        ui::keysFollow(txtHospInfo[size_t(i)], fmt::capital);
    // The handler runs long after this loop has ended, so it captures the box pointer by value.
    for (QLineEdit *box : txtHospInfo)
        ui::onGotFocus(box, [box] { box->selectAll(); });
    // The search buttons run the check themselves, so they take no focus
    // (which would run the field's check first).
    for (QPushButton *search : {cmdAccountSearch, cmdNBPSearch})
        search->setFocusPolicy(Qt::NoFocus);
    // The check answers true when the field may be left, while cancel is true when it may not,
    // hence the negation here and in the next line.
    ui::onValidate(txtHospInfo[AccountNum], [this](bool &cancel) { cancel = !AccountCheck(); });
    ui::onValidate(txtHospInfo[PackageID], [this](bool &cancel) { cancel = !PackageCheck(); });
    ui::onClick(cmdAccountSearch, [this] { cmdAccountSearch_Click(); });
    ui::onClick(cmdNBPSearch, [this] { cmdNBPSearch_Click(); });
    ui::onClick(upBedsUp, [this] { upBeds_UpClick(); });
    ui::onClick(upBedsDown, [this] { upBeds_DownClick(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
}

// Identity and settings load in two separate guarded steps, so a failure in the first still lets
// the second run.
void frmHospInfo::formLoad()
{
    Globals &g = globals();
    // The identity shows as stored now, not as the program read it when it
    // started: a Save writes back what the window showed.
    mark_ = RecordMark::ofRecord(QStringLiteral("the hospital's information"));
    admin::guarded([&] {
        // Both parts are noted before they are read. A save made elsewhere between the two steps
        // then leaves mark_ older than what is shown, and this window's Save is refused; the other
        // order would let it overwrite that save unseen.
        mark_.note(g.db(), settingsPart());
        mark_.note(g.db(), identityPart());
        const auto identity = loadIdentity(g.db());
        for (int i = HospitalName; i <= Category; ++i)
            txtHospInfo[size_t(i)]->setText(identity[size_t(i)]);
    });
    admin::guarded([&] {
        const auto stored = loadSettings(g.db());
        // Leaves only the lambda: without stored settings their controls stay as they are, and
        // showStoredNames below still runs.
        if (!stored)
            return;
        for (Field f : {PCF, AccountNum, PackageID, Administrator, AdminTitle, MSSD})
            txtHospInfo[f]->setText(stored->fields[f]);
        // A stored date that isn't valid is passed over, and the picker keeps the value it has.
        if (stored->formsDate.isValid())
            dtpFormsDate->setValue(stored->formsDate);
        if (stored->benefitsDate.isValid())
            dtpBenefitsDate->setValue(stored->benefitsDate);
        chkPhase1[0]->setChecked(stored->checkMDR);
        chkPhase1[1]->setChecked(stored->trackingNumber);
        chkReportDescription->setChecked(stored->reportDescription);
    });
    searchRequested_ = false;
    showStoredNames();
}

// Looks up both names before it touches a control, so a failed lookup changes neither the names
// nor the settled texts. An optional left empty means that no lookup was made or that the code
// isn't on file; the tests on the field's text below tell the two apart.
void frmHospInfo::showStoredNames()
{
    // What is stored shows as stored: a value that names nothing on file is
    // said, and kept, never replaced by what a search of it would find.
    QLineEdit *account = txtHospInfo[AccountNum];
    QLineEdit *package = txtHospInfo[PackageID];
    std::optional<QString> company, description;
    if (!admin::guarded([&] {
            if (!account->text().trimmed().isEmpty())
                company = storedAccountName(globals().db(), account->text());
            if (!package->text().trimmed().isEmpty())
                description = storedPackageName(globals().db(), package->text());
        }))
        return;
    txtHospInfo[CompanyName]->setText(company.value_or(QString()));
    txtHospInfo[PackageDescription]->setText(description.value_or(QString()));
    // Settled before the messages below, and even for a code that isn't on file, so that leaving
    // the untouched field later starts no search.
    settledAccount_ = account->text();
    settledPackage_ = package->text();
    if (!account->text().trimmed().isEmpty() && !company)
        ui::msgBox(kNoAccount, ui::Buttons::OK | ui::Icon::Critical);
    if (!package->text().trimmed().isEmpty() && !description)
        ui::msgBox(kNoPackage, ui::Icon::Critical);
}

// Decides whether the account field may be left. An empty field passes and clears the name, an
// unchanged one passes as it is, and the rest goes to the code search. With "100" settled and
// "200" typed, the texts differ and "200" is searched; what is found replaces the field and
// becomes the new settled text.
bool frmHospInfo::AccountCheck()
{
    QLineEdit *account = txtHospInfo[AccountNum];
    const QString typed = account->text().trimmed();
    const bool search = searchRequested_;
    // Taken and reset at once, before the early returns, so that one press of the button counts
    // for one check only.
    searchRequested_ = false;
    if (typed.isEmpty() && !search) {
        txtHospInfo[CompanyName]->clear();
        settledAccount_ = account->text();
        return true;
    }
    // The search fills in what the clerk types; a value left as it was
    // shown stays.
    if (!search && account->text() == settledAccount_)
        return true;
    bool found = false;
    if (!admin::guarded([&] {
            CodeSearch *codes = globals().gCodeSearch.get();
            if (!codes)
                throw db::DbError(QStringLiteral("The code search is not set up"));
            // A search from the button leaves the typed text out, so what stands in the field
            // doesn't narrow it.
            found = codes->SearchListing(search ? QString() : typed, CodeSearch::CompanyAccounts);
            if (found) {
                account->setText(codes->CompanyRecord.AccountNumber);
                txtHospInfo[CompanyName]->setText(codes->CompanyRecord.CompanyName);
                // Read back from the box and not from the record, because the box may have cut the
                // number to its length; comparing with the uncut number would start a search each
                // time the field is left.
                settledAccount_ = account->text();
            }
        }))
        return false;
    if (!found)
        ui::msgBox(kNoAccount, ui::Buttons::OK | ui::Icon::Critical);
    return found;
}

// Works like AccountCheck, but through packages_, and it adds no message of its own when the
// search gives nothing: the field, its description and the settled text then stay as they were.
bool frmHospInfo::PackageCheck()
{
    QLineEdit *package = txtHospInfo[PackageID];
    const bool search = searchRequested_;
    searchRequested_ = false;
    if (package->text().isEmpty() && !search) {
        txtHospInfo[PackageDescription]->clear();
        settledPackage_.clear();
        return true;
    }
    if (!search && package->text() == settledPackage_)
        return true;
    if (!packages_.SearchPackage(search ? QString() : package->text()))
        return false;
    package->setText(packages_.code());
    txtHospInfo[PackageDescription]->setText(packages_.Description());
    settledPackage_ = package->text();
    return true;
}

// Raises the request before the check runs, since AccountCheck reads it there to tell a button
// search from a plain change of focus. If the check fails, the focus goes back to the account
// field.
void frmHospInfo::cmdAccountSearch_Click()
{
    searchRequested_ = true;
    txtHospInfo[AccountNum]->setFocus();
    if (!ui::validate(txtHospInfo[AccountNum]))
        txtHospInfo[AccountNum]->setFocus();
}

void frmHospInfo::cmdNBPSearch_Click()
{
    searchRequested_ = true;
    txtHospInfo[PackageID]->setFocus();
    if (!ui::validate(txtHospInfo[PackageID]))
        txtHospInfo[PackageID]->setFocus();
}

void frmHospInfo::upBeds_UpClick()
{
    txtHospInfo[Beds]->setText(bedsUp(txtHospInfo[Beds]->text()));
}

// bedsDown gives no value when the count can't go lower, and the field then keeps its text.
void frmHospInfo::upBeds_DownClick()
{
    if (const auto fewer = bedsDown(txtHospInfo[Beds]->text()))
        txtHospInfo[Beds]->setText(*fewer);
}

// Takes the controls as they stand, texts untrimmed and the two looked-up names included. The
// array index is the same Field index the boxes were built with.
Values frmHospInfo::form() const
{
    Values f;
    for (int i = 0; i < kFieldCount; ++i)
        f.fields[size_t(i)] = txtHospInfo[size_t(i)]->text();
    f.formsDate = dtpFormsDate->value().date();
    f.benefitsDate = dtpBenefitsDate->value().date();
    f.checkMDR = chkPhase1[0]->isChecked();
    f.trackingNumber = chkPhase1[1]->isChecked();
    f.reportDescription = chkReportDescription->isChecked();
    return f;
}

// The form is read once at the start, so the values that pass the PCF check are the ones saved and
// applied. Each failure leaves the window open, and it closes only when both steps have succeeded.
void frmHospInfo::cmdSave_Click()
{
    const Values f = form();
    if (const auto refusal = pcfRefusal(f.fields[PCF])) {
        ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
        txtHospInfo[PCF]->setFocus();
        return;
    }
    if (!askSupervisorApproval(QStringLiteral("Update Hospital Info")))
        return;
    const auto failed = [](const std::exception &e) {
        // A true result means the message has already been shown, so the general one is left out.
        if (showClaimBeingSavedElsewhere(e))
            return;
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("frmHospInfo.cmdSave_Click: ") +
                       (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
    };
    db::Database &db = globals().db();
    try {
        // Lives only inside the try block: if save throws, the wait line is gone before the
        // handler puts up its message.
        const WaitLine waiting(lblStatus);
        save(db, mark_, f);
    } catch (const std::exception &e) {
        failed(e); // nothing was written
        return;
    }
    // A step of its own, because a failure here comes after the data is stored and must not be
    // taken for a failed save.
    try {
        applyToProgram(db, f);
    } catch (const std::exception &e) {
        failed(e); // saved; the running program did not take it all over
        return;
    }
    unload();
}

} // namespace cd
