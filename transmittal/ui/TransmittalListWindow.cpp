/*
 * Builds a small window with a grid and a Print button, records one claim in a transmittal through
 * a stored procedure, and shows the list letter for a membership type and date. Printing loads the
 * rates of the type and prepares the claim object first, then copies address, signatory and user
 * into a LetterInput for the viewer. The type and date are read from the window's text inputs at
 * that moment, so they must be set before Print.
 */
#include "transmittal/ui/TransmittalListWindow.h"

#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "transmittal/Generation.h"
#include "transmittal/ui/TransmittalUi.h"

#include <QPushButton>

namespace cd {

using namespace transmittal;

frmTransmittalList::frmTransmittalList()
{
    setObjectName(QStringLiteral("frmTransmittalList"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(ui::twipsToPixels(4100, this), ui::twipsToPixels(4400, this));
    grdTransmittal = ui::make<ui::ListGrid>(this, QStringLiteral("grdTransmittal"));
    ui_support::place(grdTransmittal, 30, 30, 3975, 3705);
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    cmdPrint->setFont(QFont(QStringLiteral("Arial Black"), 10, QFont::Bold));
    ui_support::place(cmdPrint, 2910, 3840, 1035, 435);
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
}

void frmTransmittalList::InsertTransmittal(const QString &strId, const QString &strUserID, const QString &datTransDate,
                                           bool blnRefiled, int BatchTrans)
{
    // A date that cannot be read is passed on as the text given.
    const auto date = fmt::readDate(datTransDate);
    db::Database &db = globals().db();
    // Opened before the call and committed after it, so a call that throws skips the commit.
    ClaimUnit recording(db, strId);
    db.call(QStringLiteral("Medic_InsertTransmittal"),
            {strId, strUserID, date ? QVariant(date->date()) : QVariant(datTransDate), blnRefiled, BatchTrans});
    recording.commit();
}

void frmTransmittalList::cmdPrint_Click()
{
    if (grdTransmittal->rows() < 1)
        return;
    Globals &g = globals();
    // An unreadable date becomes a null QDate, which reaches both the preparation and the signing
    // date.
    const auto date = fmt::readDate(transDate_);
    const QDate day = date ? date->date() : QDate();
    const QString user = g.gUser ? g.gUser->employeecode : QString();
    LetterInput l;
    l.letter = Letter::List;
    l.choices.site = g.gSiteCode;
    const bool prepared = ui_support::reported([&] {
        if (g.gMembershipType) {
            g.gMembershipType->LoadRates(medType_.trimmed());
            l.address1 = g.gMembershipType->Address1;
            l.address2 = g.gMembershipType->Address2;
            l.typeDescription = g.gMembershipType->TypeDescription;
        }
        g.gClaim->PrepareTransmittal(user, day);
    });
    // A failure while loading or preparing stops here, before a letter is shown with fields still
    // unset.
    if (!prepared)
        return;
    l.employeeName = g.gUser ? g.gUser->EmployeeName : QString();
    l.employeeCode = user;
    l.signatoryName = g.gClaim->Signatory.SignatoryName;
    l.signatoryCapacity = g.gClaim->Signatory.OfficialCapacity;
    l.dateSigned = day;
    nav::navigator().showViewer(nav::Viewer::frmView, letterInputs(l), true);
    ui_support::reported([&] { g.gClaim->PrepareTransmittal(user, day); });
}

} // namespace cd
