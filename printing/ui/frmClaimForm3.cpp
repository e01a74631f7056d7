/*
 * Builds a small dialog that names one claim and opens the report viewer for the side of the form
 * whose button is pressed. The caller fills the public text fields first, formLoad copies them
 * into the labels, and cmdPrint_Click passes the claim number on to the viewer through its named
 * inputs.
 */
#include "printing/ui/frmClaimForm3.h"

#include "common/Navigator.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace cd {

frmClaimForm3::frmClaimForm3()
{
    setObjectName(QStringLiteral("frmClaimForm3"));
    setWindowTitle(QStringLiteral("Claim Form 3 Printing"));
    auto *layout = new QGridLayout(this);
    const char *const captions[] = {"Claim Form 3 Printing................", "Admission No.:", "Patient Name:",
                                    "Date Discharged:", "", "", ""};
    for (int i = 0; i < 7; ++i)
        lblHeading[static_cast<size_t>(i)] =
            ui::make<QLabel>(this, ui::arrayName("lblHeading", i), QString::fromLatin1(captions[i]));
    layout->addWidget(lblHeading[0], 0, 0, 1, 2);
    // Captions 1 to 3 stand in column 0 and the value labels 4 to 6 beside them: for i = 1, label
    // 1 (the admission number's caption) and label 4 share row 1.
    for (int i = 1; i <= 3; ++i) {
        layout->addWidget(lblHeading[static_cast<size_t>(i)], i, 0);
        layout->addWidget(lblHeading[static_cast<size_t>(i + 3)], i, 1);
    }
    const char *const buttons[] = {"Print Claim Form 3 Front", "Print Claim Form 3 Back"};
    for (int i = 0; i < 2; ++i) {
        cmdPrint[static_cast<size_t>(i)] =
            ui::make<QPushButton>(this, ui::arrayName("cmdPrint", i), QString::fromLatin1(buttons[i]));
        layout->addWidget(cmdPrint[static_cast<size_t>(i)], 4 + i, 0, 1, 2);
        ui::onClick(cmdPrint[static_cast<size_t>(i)], [this, i] { cmdPrint_Click(i); });
    }
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    layout->addWidget(cmdClose, 6, 0, 1, 2);
    ui::onClick(cmdClose, [this] { unload(); });
}

void frmClaimForm3::formLoad()
{
    // The fields are read only here for display, so a value set after the load does not reach the
    // labels.
    lblHeading[4]->setText(u' ' + IdNum);
    lblHeading[5]->setText(u' ' + PatientName);
    lblHeading[6]->setText(u' ' + DCRDate);
}

void frmClaimForm3::cmdPrint_Click(int index)
{
    // The first button (index 0) asks for ReportType 1, the second for 2; WhatReport is 64 for
    // both.
    nav::ViewerInputs in;
    in.set(QStringLiteral("ReportType"), index == 0 ? 1 : 2)
        .set(QStringLiteral("WhatReport"), 64)
        .set(QStringLiteral("IdNum"), IdNum.trimmed());
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

} // namespace cd
