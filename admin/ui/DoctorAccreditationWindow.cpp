/*
 * Lists doctors and lets a clerk update one doctor's accreditation number and validity period. A
 * double click on a row loads that doctor into doctor_ together with mark_, and saving passes both
 * on with the entered values so that the save can be measured against what was loaded. ClearForm
 * drops the two together, and Save stays disabled until a doctor is chosen. Clearing the search
 * box counts as a change of its text, so it can start a search by itself.
 */
#include "admin/ui/DoctorAccreditationWindow.h"

#include "admin/DoctorAccreditation.h"
#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/ui/FailureReport.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cd {

namespace {
// Widths by grid column. Column 0 gets no width, and column 1 holds the code that chooseDoctor
// reads.
const std::vector<int> kWidths{0, 800, 3300, 1800, 1800, 2500};
}

frmBuildFilePHICDoc::frmBuildFilePHICDoc()
{
    setObjectName(QStringLiteral("frmBuildFilePHICDoc"));
    setWindowTitle(QStringLiteral("Doctor's Philhealth Accreditation Build File"));
    auto *layout = new QVBoxLayout(this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    chkByCode = ui::make<QCheckBox>(this, QStringLiteral("chkByCode"), QStringLiteral("By Code"));
    searchRow->addWidget(chkByCode);
    cmdSearch = ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdSearch"), 0));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    searchRow->addWidget(cmdSearch);
    layout->addLayout(searchRow);

    flxDocList = admin::framedGrid(this, layout, QStringLiteral("fraList"), QStringLiteral("List of Doctors"),
                                   QStringLiteral("flxDocList"), 1);

    auto *info = ui::make<QGroupBox>(this, QStringLiteral("fraInfo"), QStringLiteral("Doctor's Information"));
    auto *infoLayout = new QVBoxLayout(info);
    lblName = ui::make<ui::Label>(info, QStringLiteral("lblName"), QStringLiteral("Doctor's Name"));
    lblSpecialization = ui::make<ui::Label>(info, QStringLiteral("lblSpecialization"), QStringLiteral("Specialization"));
    lblCode = ui::make<ui::Label>(info, QStringLiteral("lblCode"));
    lblCode->hide();
    infoLayout->addWidget(lblName);
    infoLayout->addWidget(lblSpecialization);
    infoLayout->addWidget(lblCode);
    layout->addWidget(info);

    auto *details = ui::make<QGroupBox>(this, QStringLiteral("fraDetails"), QStringLiteral("Philhealth Accreditation Details"));
    auto *detailsLayout = new QGridLayout(details);
    detailsLayout->addWidget(new QLabel(QStringLiteral("Accreditation No. :"), details), 0, 0);
    mskbPhicAccreNum = ui::make<ui::MaskedEdit>(details, QStringLiteral("mskbPhicAccreNum"));
    detailsLayout->addWidget(mskbPhicAccreNum, 0, 1, 1, 3);
    detailsLayout->addWidget(new QLabel(QStringLiteral("Validity Period :"), details), 1, 0);
    dpPHICValidStart = ui::make<ui::DatePicker>(details, QStringLiteral("dpPHICValidStart"));
    detailsLayout->addWidget(dpPHICValidStart, 1, 1);
    detailsLayout->addWidget(new QLabel(QStringLiteral("to"), details), 1, 2);
    dpPHICValidEnd = ui::make<ui::DatePicker>(details, QStringLiteral("dpPHICValidEnd"));
    detailsLayout->addWidget(dpPHICValidEnd, 1, 3);
    // The pickers hold the date that stands for none, as loaded; the clerk
    // enters days a claim can hold.
    for (ui::DatePicker *picker : {dpPHICValidStart, dpPHICValidEnd}) {
        picker->setMinimumDate(accreditation::noDate());
        picker->limitToClaimDays();
    }
    layout->addWidget(details);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("lblNote"), accreditation::kNote));

    const auto buttons = admin::buttonRow(this, layout, {{QStringLiteral("cmdSave"), QStringLiteral("&Save")},
                                                         {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}},
                                          &lblStatus);
    cmdSave = buttons[0];
    cmdCancel = buttons[1];

    ui::onChange(txtSearch, [this] { Search(); });
    ui::onClick(cmdSearch, [this] { Search(); });
    connect(flxDocList, &ui::ListGrid::cellDblClick, this, [this] { chooseDoctor(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    resize(ui::twipsToPixels(10800), ui::twipsToPixels(8000));
}

void frmBuildFilePHICDoc::formLoad()
{
    // A search text left from an earlier opening still filters this load; ClearForm then empties
    // the box, which searches again without it.
    LoadList(txtSearch->text().trimmed(), QStringLiteral("Name"));
    ClearForm();
    cmdSearch->setEnabled(true);
}

void frmBuildFilePHICDoc::LoadList(const QString &search, const QString &criterion)
{
    admin::guarded([&] {
        const db::Recordset rs = accreditation::loadDoctors(globals().db(), search, criterion);
        flxDocList->bind(rs);
        if (!rs.isEmpty())
            for (size_t c = 0; c < kWidths.size() && int(c) < flxDocList->cols(); ++c)
                flxDocList->setColWidth(int(c), kWidths[c]);
    });
}

void frmBuildFilePHICDoc::Search()
{
    LoadList(txtSearch->text().trimmed(), chkByCode->isChecked() ? QStringLiteral("Code") : QStringLiteral("Name"));
    // After a new search a doctor must be chosen again before saving, although doctor_ and the
    // detail fields keep their contents.
    cmdSave->setEnabled(false);
}

void frmBuildFilePHICDoc::chooseDoctor()
{
    const int row = flxDocList->row();
    // The header row counts as no choice, and a blank code ends here without a question.
    const QString code = row >= 1 ? flxDocList->textMatrix(row, 1).trimmed() : QString();
    if (code.isEmpty())
        return;
    if (ui::msgBox(accreditation::kAskUpdate, ui::Buttons::YesNo, QStringLiteral("Message")) != ui::Answer::Yes)
        return;
    admin::guarded([&] {
        RecordMark mark = RecordMark::ofRecord(QStringLiteral("this doctor"));
        // The mark is noted before the doctor is read. A change falling between the two then
        // leaves the mark older than the data, so the save can notice it; noted afterwards, the
        // mark would cover a change the fields may not show.
        mark.note(globals().db(), accreditation::doctorPart(code));
        const auto doctor = accreditation::loadDoctor(globals().db(), code);
        if (!doctor)
            return;
        // The members are replaced only after both reads have succeeded. If one fails or the
        // doctor is gone, the earlier doctor and its mark stay together as a pair.
        doctor_ = doctor;
        mark_ = std::move(mark);
        mskbPhicAccreNum->setText(doctor->accreditationNo);
        dpPHICValidEnd->setValue(doctor->validTo);
        dpPHICValidStart->setValue(doctor->validFrom);
        lblName->setText(doctor->name);
        lblSpecialization->setText(doctor->specialization);
        lblCode->setText(doctor->code);
        cmdSave->setEnabled(true);
    });
}

void frmBuildFilePHICDoc::cmdSave_Click()
{
    const QString number = mskbPhicAccreNum->text();
    const QDate from = dpPHICValidStart->value().date();
    const QDate to = dpPHICValidEnd->value().date();
    // An empty result means the entries are acceptable; otherwise it holds the text to show, and
    // the fields stay as typed for correction.
    if (const auto refusal = accreditation::refusal(number, from, to)) {
        ui::msgBox(*refusal, ui::Buttons::OK);
        return;
    }
    // ClearForm leaves doctor_ empty, and the save below dereferences it.
    if (!doctor_)
        return;
    const auto &user = globals().gUser;
    // When the save fails, the fields, doctor_ and mark_ are all kept, so nothing typed is lost.
    // The form is cleared only after a save that went through.
    if (!reportingFailure(lblStatus, [&] {
            accreditation::save(globals().db(), mark_, *doctor_, number, from, to,
                                user ? user->employeecode : QString());
        }))
        return;
    ui::msgBox(accreditation::kUpdated, ui::Buttons::OK);
    ClearForm();
    // ClearForm reloads the list only if there was a search text to clear. This call covers a box
    // that was already empty, so the list is read again after the save in either case.
    LoadList(QString(), QString());
    txtSearch->setFocus();
}

void frmBuildFilePHICDoc::cmdCancel_Click()
{
    // The entries are dropped without a question; the load after it is needed for the same reason
    // as after a save.
    ClearForm();
    LoadList(QString(), QString());
    txtSearch->setFocus();
}

void frmBuildFilePHICDoc::ClearForm()
{
    // The doctor and its mark go together: a mark left behind would belong to a doctor no longer
    // shown.
    doctor_.reset();
    mark_.clear();
    lblName->setText(QString());
    lblCode->setText(QString());
    lblSpecialization->setText(QString());
    mskbPhicAccreNum->setText(QString());
    // Read once, so both pickers get the same day even if midnight passes between the two calls.
    const QDate today = QDate::currentDate();
    dpPHICValidStart->setValue(today);
    dpPHICValidEnd->setValue(today);
    txtSearch->clear(); // a search text that was not empty searches again
    lblCode->hide();
    cmdSave->setEnabled(false);
}

} // namespace cd
