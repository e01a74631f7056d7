#pragma once
// The direct-filing entry window ("Medicare Data Entry", frmDirect): the
// shared Claim Form 2 entry window laid out by the direct-filing column,
// with its "&5. TB DOTS" and "&6. Waiver" tabs and the waiver's option
// frame. Save stores and closes; "&Print Form 2" saves and prints Claim
// Form 2 or the TB-DOTS form; "Print &Waiver" saves and shows the waiver.
// Each save is one transaction; a claim without a key gets one there.
// Closing asks "Are you sure to exit?" until a save or the print's save
// went through.
#include "entry/DirectFiling.h"
#include "entry/ui/EntryACR.h"

#include <optional>

namespace cd {

class frmDirect : public ClaimEntryWindow {
    Q_OBJECT
public:
    frmDirect();

    void cmdSave_Click() override;
    void cmdPrintClaim_Click() override;
    void cmdPrint_Click() override;
    void cmdWaiver_Click();
    void cmdClose_Click();
    void cmdPrintWaiver_Click();
    void cmdDelete_Click();
    void optWaiver_Click();
    void optTBDots_Click(bool yes);
    // Enter in the transaction date picker: its date joins the list.
    void dtTransaction_Enter();

protected:
    void queryUnload(bool &cancel) override;
    bool savesOnClick(const QWidget *control) const override;
    std::map<QString, std::function<void()>> openingSteps() override;

private:
    // The form with the transaction dates of the list.
    entry::EntryForm directForm() const;
    // One of the three saves in one transaction, "Saving Entries..." shown
    // meanwhile: the key written, or none when it failed (nothing written;
    // its text shown once the status is cleared).
    std::optional<QString> saveClaim(entry::EntryForm &form, entry::DirectSave what);
    void showTBDotsTab(bool enabled);
};

} // namespace cd
