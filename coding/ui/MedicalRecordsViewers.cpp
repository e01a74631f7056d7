/*
 * Shows what the medical records hold for one claim, in three windows that build framed text boxes
 * once and fill them at every opening from the claim number set beforehand. The diagnosis and
 * procedure windows turn a database failure into a ServiceError for the opener, while the
 * admission diagnosis window reports it itself. The diagnosis window also keeps the records it
 * read, so its accessors still answer after it has closed.
 */
#include "coding/ui/MedicalRecordsViewers.h"

#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "common/ServiceError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

// Returns the box and not its frame; the constructors reach the frame through parentWidget() to
// place it, so the box must stay a direct child of the frame. Without wrapping, each line of text
// keeps to one line on the screen.
QPlainTextEdit *boxInFrame(QWidget *parent, const QString &caption, const QString &name, bool readOnly)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *l = new QVBoxLayout(frame);
    auto *box = ui::make<QPlainTextEdit>(frame, name);
    box->setReadOnly(readOnly);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(box);
    return box;
}

// Adds its row at the end of the layout, so a constructor calls it after placing its boxes to get
// the button at the bottom.
QPushButton *closeButton(ui::Dialog *dialog, QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *button = ui::make<QPushButton>(dialog, QStringLiteral("cdmClose"), QStringLiteral("&Close"));
    row->addWidget(button);
    layout->addLayout(row);
    ui::onClick(button, [dialog] { dialog->unload(); });
    return button;
}

// A load that fails is the opener's to report, with the place it failed.
template <class F>
void loading(const QString &source, F &&load)
{
    // Only database errors gain the source name; another kind of exception passes through
    // unchanged.
    try {
        load();
    } catch (const db::DbError &e) {
        throw ServiceError(source, e);
    }
}

} // namespace

frmDiagnosis::frmDiagnosis()
{
    setObjectName(QStringLiteral("frmDiagnosis"));
    setWindowTitle(QStringLiteral("Final Diagnosis from Medical Records"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    txtAdmDx = boxInFrame(this, QStringLiteral("&1. Admission Diagnosis"), QStringLiteral("txtAdmDx"), true);
    // Typing in this box or in the description changes the box's text alone: records_, and the
    // accessors that read it, keep what was loaded.
    txtDiagnosis =
        boxInFrame(this, QStringLiteral("&2. Final Diagnosis ( Written )"), QStringLiteral("txtDiagnosis"), false);
    txtICD = boxInFrame(this, QStringLiteral("&3. ICD"), QStringLiteral("txtICD"), true);
    txtDescription = boxInFrame(this, QStringLiteral("&4. Description"), QStringLiteral("txtDescription"), false);
    grid->addWidget(txtAdmDx->parentWidget(), 0, 0, 1, 2);
    grid->addWidget(txtDiagnosis->parentWidget(), 1, 0, 1, 2);
    grid->addWidget(txtICD->parentWidget(), 2, 0);
    grid->addWidget(txtDescription->parentWidget(), 2, 1);
    // Column 0 keeps a stretch of 0, so extra width goes to the descriptions while the ICD codes
    // stay narrow.
    grid->setColumnStretch(1, 3);
    layout->addLayout(grid, 1);
    cdmClose = closeButton(this, layout);
    resize(ui::twipsToPixels(10000), ui::twipsToPixels(8000));
}

void frmDiagnosis::formLoad()
{
    // Everything shown and handed back belongs to the claim read now.
    records_ = {};
    // Emptied before the query because a load that throws leaves this function at once: the boxes
    // are then blank and records_ holds its defaults, not the previous claim's data.
    for (QPlainTextEdit *box : {txtAdmDx, txtDiagnosis, txtICD, txtDescription})
        box->clear();
    loading(QStringLiteral("frmDiagnosis.Form_Load"),
            [this] { records_ = coding::loadDiagnosisRecords(globals().db(), IdNum); });
    txtAdmDx->setPlainText(records_.admDiagnosis);
    txtDiagnosis->setPlainText(records_.finalDiagnosis);
    txtICD->setPlainText(records_.icdLines);
    txtDescription->setPlainText(records_.descriptionLines);
}

frmProcedures::frmProcedures()
{
    setObjectName(QStringLiteral("frmProcedures"));
    setWindowTitle(QStringLiteral("Procedures from Medical Records"));
    auto *layout = new QVBoxLayout(this);
    txtWrittenProc =
        boxInFrame(this, QStringLiteral("&1. Procedres ( Written )"), QStringLiteral("txtWrittenProc"), true);
    txtICDProc = boxInFrame(this, QStringLiteral("&2. ICD"), QStringLiteral("txtICDProc"), true);
    layout->addWidget(txtWrittenProc->parentWidget(), 1);
    layout->addWidget(txtICDProc->parentWidget(), 1);
    cdmClose = closeButton(this, layout);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(7000));
}

void frmProcedures::formLoad()
{
    // Nothing reads these records after the boxes are filled, so a local is enough, unlike
    // records_ in frmDiagnosis.
    coding::ProcedureRecords records;
    loading(QStringLiteral("frmProcedure.Load"),
            [&] { records = coding::loadProcedureRecords(globals().db(), IdNum); });
    txtWrittenProc->setPlainText(records.written);
    txtICDProc->setPlainText(records.coded);
}

frmAdmDiagnosis::frmAdmDiagnosis()
{
    setObjectName(QStringLiteral("frmAdmDiagnosis"));
    setWindowTitle(QStringLiteral("Admission Diagnosis"));
    auto *layout = new QVBoxLayout(this);
    txtAdmDx = boxInFrame(this, QStringLiteral("Admission Diagnosis"), QStringLiteral("txtAdmDx"), true);
    // Overrides the NoWrap set by boxInFrame, so long text here folds at the width of the box.
    txtAdmDx->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(txtAdmDx->parentWidget(), 1);
    resize(ui::twipsToPixels(6000), ui::twipsToPixels(3500));
}

void frmAdmDiagnosis::formLoad()
{
    txtAdmDx->clear();
    // A failure is reported and leaves the box empty.
    coding::reportingFailure([this] { txtAdmDx->setPlainText(coding::admissionDiagnosis(globals().db(), idNum_)); });
}

} // namespace cd
