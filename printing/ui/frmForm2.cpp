/*
 * Offers one button for each part of a claim's form and prints the part pressed. setInputs comes
 * first, since formLoad takes the check boxes' first state and the enabled buttons from it, and
 * cmdPart_Click needs its claim number and screens.
 */
#include "printing/ui/frmForm2.h"

#include "common/SaveTurns.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "printing/ViewerRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include <iterator>

namespace cd {

frmForm2::frmForm2()
{
    setObjectName(QStringLiteral("frmForm2"));
    setWindowTitle(QStringLiteral("Form II Printing"));
    auto *layout = new QGridLayout(this);
    chkPrePrinted = ui::make<QCheckBox>(this, QStringLiteral("chkPrePrinted"), QStringLiteral("Preprinted"));
    chkHideDoctor = ui::make<QCheckBox>(this, QStringLiteral("chkHideDoctor"), QStringLiteral("Hide Doctor"));
    layout->addWidget(chkPrePrinted, 0, 0);
    layout->addWidget(chkHideDoctor, 0, 1);
    // A part for each doctor a role of the claim form holds, up to its fifth.
    const char *const captions[] = {"&1st Form", "&2nd Form ", "&3rd Form", "&4th Form", "&5th Form"};
    for (int i = 0; i < int(std::size(captions)); ++i) {
        cmdPart[static_cast<size_t>(i)] =
            ui::make<QPushButton>(this, ui::arrayName("cmdPart", i), QString::fromLatin1(captions[i]));
        // Two buttons to a row from row 1: the fifth (i = 4) falls in row 3, column 0, which
        // leaves column 1 of that row for Close.
        layout->addWidget(cmdPart[static_cast<size_t>(i)], 1 + i / 2, i % 2);
        ui::onClick(cmdPart[static_cast<size_t>(i)], [this, i] { cmdPart_Click(i); });
    }
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addWidget(cmdClose, 3, 1);
    ui::onClick(cmdClose, [this] { unload(); });
}

void frmForm2::setInputs(const printing::PrintDialogInputs &inputs, printing::Form2Screens &screens)
{
    // The inputs are copied but the screens are kept by address, so the screens object must
    // outlive the dialog's use of it.
    inputs_ = inputs;
    screens_ = &screens;
}

void frmForm2::formLoad()
{
    chkPrePrinted->setChecked(inputs_.preprinted);
    chkHideDoctor->setChecked(inputs_.hideDoctor);
    // A formCount of 3 enables indexes 0 to 2 and greys out the last two buttons.
    for (size_t i = 0; i < cmdPart.size(); ++i)
        cmdPart[i]->setEnabled(int(i) < inputs_.formCount);
}

void frmForm2::cmdPart_Click(int index)
{
    if (!screens_)
        return;
    try {
        // Buttons count from 0 and parts from 1. The check boxes are read at each press, so a
        // change applies to the next part printed.
        printing::PrintForm2Part(*screens_, inputs_.idNum, index + 1, chkPrePrinted->isChecked(),
                                 chkHideDoctor->isChecked());
    } catch (...) {
        // The general message appears only when the first call returns false, so a claim being
        // saved elsewhere is not reported twice.
        if (!showClaimBeingSavedElsewhere(std::current_exception()))
            ui::msgBox(printing::failureDescription(std::current_exception()), ui::Buttons::OK);
    }
}

} // namespace cd
