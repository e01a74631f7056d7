#pragma once
// Another workstation saving the record a window of this one has open
// (OtherWorkstation, tests/support/Clerk.h): its own connection, whose
// statements each commit at once as its window's save would, or its own
// windows run under its login. A window opened before such a save and saved
// after it must be refused with a word and leave the other save as it
// stands; one opened after it has seen it, and saves.
#include "platform/db/Database.h"
#include "tests/support/Clerk.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QVariant>

namespace cd::test {

// The refusals of a save over another one it has not seen (common/RecordMark.h),
// where the records keep no name of who saved.
inline const QString kClaimChangedElsewhere = QStringLiteral(
    "This claim was changed in another window or at another workstation after you opened it. Reopen the claim to "
    "see the changes; nothing was saved.");
inline const QString kRecordChangedElsewhere = QStringLiteral(
    "This record was changed in another window or at another workstation after you opened it. Reopen the window "
    "to see the changes; nothing was saved.");

// The refusal as the windows show it: titled "MESSAGE", the exclamation icon.
inline void expectRefusedAsChangedElsewhere(ScriptedUi &ui, const QString &text = kClaimChangedElsewhere)
{
    ui.expectMessage(text)
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
        .withTitle(QStringLiteral("MESSAGE"));
}

} // namespace cd::test
