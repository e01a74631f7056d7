#include "printing/ui/frmMedSOAFooter.h"

#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "common/ui/FailureReport.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "printing/SoaFooter.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

frmMedSOAFooter::frmMedSOAFooter()
{
    setObjectName(QStringLiteral("frmMedSOAFooter"));
    setWindowTitle(QStringLiteral("Foot Notes"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QVBoxLayout(frame);
    txtFootNotes = ui::make<QPlainTextEdit>(frame, QStringLiteral("txtFootNotes"));
    txtFootNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    inner->addWidget(txtFootNotes);
    layout->addWidget(frame, 1);
    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    ui::onClick(cmdOK, [this] { cmdOk_Click(); });
    resize(420, 220);
}

void frmMedSOAFooter::GetLastRemarks(const QString &idNum)
{
    // A claim without a row prints no footer, never another claim's.
    mark_ = printing::noteSoaFooter(globals().db(), idNum);
    footer_ = printing::loadSoaFooter(globals().db(), idNum).value_or(QString());
}

void frmMedSOAFooter::formLoad()
{
    GetLastRemarks(idNum_);
    txtFootNotes->setPlainText(footer_);
}

void frmMedSOAFooter::cmdOk_Click()
{
    const QString typed = txtFootNotes->toPlainText();
    bool kept = false;
    try {
        const WaitLine waiting(lblStatus);
        kept = printing::saveSoaFooter(globals().db(), mark_, idNum_, typed);
    } catch (const RecordChanged &e) {
        // Closed without OK, the statement prints the footer stored now.
        try {
            footer_ = printing::loadSoaFooter(globals().db(), idNum_).value_or(QString());
        } catch (const db::DbError &) {
            // The one last read stays.
        }
        showClaimBeingSavedElsewhere(e);
        return;
    } catch (const db::LockTimeout &e) {
        showClaimBeingSavedElsewhere(e);
        return;
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("The foot notes were not saved: ") + e.message(), ui::Icon::Critical,
                   QStringLiteral("Foot Notes"));
        return;
    }
    // A stay with no claim entered yet has nowhere to keep its footer: it
    // serves the statement about to print, and the clerk is told so.
    if (!kept)
        ui::msgBox(QStringLiteral("No claim of this stay is entered yet, so the foot notes are not kept: they print on "
                                  "this statement only."),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Foot Notes"));
    footer_ = typed;
    unload();
}

} // namespace cd
