// The prompt seam: what a window asks reaches the user (or the test's
// script) with its text, title, buttons and default, and the answer comes
// back; the Qt implementation's own rules.
#include "platform/ui/QtUi.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Windows.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace cd;
using cd::test::ScriptedUi;

namespace {

// Being declared in a .cpp file with Q_OBJECT, the class needs the moc output included at the end
// of this file; without that include its meta-object code would be missing at link time.
class ChildDialog : public ui::Dialog {
    Q_OBJECT
public:
    bool approved = false;
    // Counts the load calls, so a test can tell a dialog loaded once from one loaded again when
    // shown.
    int loads = 0;

protected:
    void formLoad() override { ++loads; }
};

TEST(UiMessage, StylesCombineAndDefaultButtonPicksTheAnswer)
{
    // Second counts from one through the buttons: of Yes and No it picks No, and of Yes, No and
    // Cancel a Third picks Cancel.
    const ui::MsgStyle s = ui::Buttons::YesNo | ui::Icon::Question | ui::DefaultButton::Second;
    EXPECT_EQ(s.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(s.icon, ui::Icon::Question);
    EXPECT_EQ(ui::defaultAnswer(s), ui::Answer::No);
    EXPECT_EQ(ui::defaultAnswer(ui::Buttons::YesNoCancel | ui::DefaultButton::Third), ui::Answer::Cancel);
    // A default beyond the buttons falls back to the first.
    EXPECT_EQ(ui::defaultAnswer(ui::Buttons::OK | ui::DefaultButton::Second), ui::Answer::OK);
    // An icon alone leaves the buttons at OK only, hence the answer OK.
    EXPECT_EQ(ui::defaultAnswer(ui::Icon::Information), ui::Answer::OK);
}

TEST(UiMessage, ScriptAnswersInOrderAndRecordsEveryPrompt)
{
    ScriptedUi script;
    // Expectations are met in the order they are queued and match on a part of the text: "Are you
    // sure" is enough for the full question asked below.
    script.expectMessage("Are you sure", ui::Answer::Yes)
        .withTitle("OPTION")
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    script.expectMessage("saved", ui::Answer::OK).withProgramTitle();

    EXPECT_EQ(ui::msgBox("Are you sure to delete this entry?", ui::Buttons::YesNo | ui::Icon::Question, "OPTION"),
              ui::Answer::Yes);
    EXPECT_EQ(ui::msgBox("Record successfully saved."), ui::Answer::OK);

    EXPECT_EQ(script.messages(),
              (QStringList{"Are you sure to delete this entry?", "Record successfully saved."}));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].title, QString("OPTION"));
    // A prompt given no title is recorded without one, not with an empty one; that is what
    // withProgramTitle() accepts.
    EXPECT_FALSE(script.shown()[1].title.has_value());
    EXPECT_EQ(script.pending(), 0);
}

TEST(UiMessage, EmptyTitleIsATitleOfItsOwn)
{
    ScriptedUi script;
    script.expectMessage("blank", ui::Answer::OK).withTitle("");
    // A null QString still counts as a given title. Were it taken for a missing one, the recorded
    // optional would hold no value and the comparison with "" would fail.
    ui::msgBox("A blank title bar", {}, QString());
    EXPECT_EQ(script.shown().at(0).title, QString(""));
}

// The macro passes only if its block raises exactly one non-fatal failure containing the given
// text. A block that calls verify() and then destroys the script must therefore not report the
// same mismatch twice, and each block strays from its script in one respect only.
TEST(UiMessage, ScriptFailsOnWhatItDidNotExpect)
{
    // A prompt nobody scripted: failure, and the default button answers.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            EXPECT_EQ(ui::msgBox("Delete?", ui::Buttons::YesNo | ui::DefaultButton::Second), ui::Answer::No);
        },
        "Unexpected message box \"Delete?\"");
    // The wrong text comes first.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            script.expectMessage("Saved", ui::Answer::OK);
            ui::msgBox("Not saved");
            script.verify();
        },
        "expected one containing \"Saved\"");
    // An expected prompt that never came.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            script.expectMessage("Saved", ui::Answer::OK);
        },
        "message box \"Saved\" never came");
    // A wrong title, a wrong button set, an answer the box does not offer.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            script.expectMessage("Saved").withTitle("MESSAGE");
            ui::msgBox("Saved", ui::Icon::Information, "Message");
        },
        "expected the title \"MESSAGE\"");
    // Buttons agree and only the icon is missing, which is enough: the style is compared as a
    // whole, and the failure names all of the expected one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            script.expectMessage("Close?", ui::Answer::Yes).withStyle(ui::Buttons::YesNo | ui::Icon::Question);
            ui::msgBox("Close?", ui::Buttons::YesNo);
        },
        "expected Yes/No, question icon");
    // Without a style the box offers OK alone, so a scripted Yes cannot be given.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            script.expectMessage("Saved", ui::Answer::Yes);
            ui::msgBox("Saved");
        },
        "has no button Yes");
    // A dialog where a message box was expected.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi script;
            script.expectMessage("Saved");
            ChildDialog d;
            ui::showModal(d);
            script.verify();
        },
        "Unexpected dialog ChildDialog");
}

TEST(UiMessage, DialogIsLoadedAndAnsweredByTheScriptThenTheCallerChecks)
{
    ScriptedUi script;
    // The handler stands in for the user: it gets the dialog already loaded, changes it, and its
    // return value becomes the result of showModalThen().
    script.expectDialog<ChildDialog>([](ChildDialog &d) {
        EXPECT_EQ(d.loads, 1); // loaded before it is shown
        d.approved = true;
        return QDialog::Accepted;
    });
    script.expectMessage("approved");

    ChildDialog dialog;
    QStringList order;
    // The follow-up runs after the dialog is answered and before showModalThen() returns, so it
    // can read what the handler set; its message box takes the expectation queued behind the
    // dialog.
    const int result = ui::showModalThen(dialog, [&] {
        order << "after";
        if (dialog.approved)
            ui::msgBox("approved");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.approved);
    EXPECT_EQ(order, QStringList{"after"});
    EXPECT_EQ(dialog.loads, 1);
}

TEST(UiMessage, FileSavePrinterAndCalculatorAreScripted)
{
    ScriptedUi script;
    script.expectSaveFile(QString("/tmp/out.xls"));
    // An empty optional plays a save dialog left without a file name.
    script.expectSaveFile(std::nullopt);
    script.expectPrinterSetup(false);
    script.expectCalculator();

    EXPECT_EQ(ui::saveFileDialog("Microsof Excel (*.xls)|*.xls"), QString("/tmp/out.xls"));
    EXPECT_EQ(ui::saveFileDialog("Rich Text Format (*.rtf)|*.rtf"), std::nullopt);
    EXPECT_FALSE(ui::printerSetup(ui::programPrinter()));
    ui::startCalculator();

    ASSERT_EQ(script.saveRequests().size(), 2u);
    // The script records the filter as the caller wrote it, not in its Qt form.
    EXPECT_EQ(script.saveRequests()[0].filter, "Microsof Excel (*.xls)|*.xls");
    EXPECT_EQ(script.shown().back().kind, ScriptedUi::Kind::Calculator);
}

// Descriptions and patterns alternate between the bars. A pattern joins its description in
// parentheses unless already there: "Text files|*.txt" gives "Text files (*.txt)". Semicolons
// become blanks, and the suffix comes from the first pattern, so "*.jpg;*.bmp" gives jpg and "*.*"
// none.
TEST(UiMessage, OriginalFiltersBecomeQtFilters)
{
    struct Case {
        QString original, filter, suffix;
    } cases[] = {
        {"Microsof Excel (*.xls)|*.xls", "Microsof Excel (*.xls)", "xls"},
        {"Rich Text Format (*.rtf)|*.rtf", "Rich Text Format (*.rtf)", "rtf"},
        {"Text files|*.txt|All files (*.*)|*.*", "Text files (*.txt);;All files (*.*)", "txt"},
        {"Pictures|*.jpg;*.bmp", "Pictures (*.jpg *.bmp)", "jpg"},
        {"All files|*.*", "All files (*.*)", ""},
    };
    for (const Case &c : cases) {
        const ui::FileFilter f = ui::qtFileFilter(c.original);
        EXPECT_EQ(f.filter, c.filter) << c.original.toStdString();
        EXPECT_EQ(f.defaultSuffix, c.suffix) << c.original.toStdString();
    }
}

TEST(UiMessage, CalculatorIsTheFirstInstalledOrNone)
{
    // The lookup is passed in, so the result does not depend on the machine's programs. Both names
    // are found here, and kcalc wins as the earlier candidate.
    EXPECT_EQ(ui::findCalculator([](const QString &name) {
                  return name == "kcalc" || name == "xcalc" ? "/usr/bin/" + name : QString();
              }),
              "/usr/bin/kcalc");
    EXPECT_EQ(ui::findCalculator([](const QString &) { return QString(); }), QString());
}

TEST(UiMessage, QtMessageBoxShowsTheRequestAndReturnsTheClickedAnswer)
{
    ui::setProgramTitle("Medicare");
    QString title, text;
    QString defaultText;
    QStringList buttons;
    // message() blocks until the box closes, so the click must be queued beforehand; the timer
    // fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text().remove('&');
        defaultText = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
        // The click ends the modal loop, so everything wanted from the box is read before it.
        box->button(QMessageBox::No)->click();
    });
    ui::QtUi qt;
    const ui::Answer answer =
        qt.message({"Are you sure to close\r\nthis form?", ui::Buttons::YesNo | ui::Icon::Question | ui::DefaultButton::Second, std::nullopt});
    // The program title is shared state; clearing it keeps it out of the tests that follow.
    ui::setProgramTitle({});
    EXPECT_EQ(answer, ui::Answer::No);
    EXPECT_EQ(title, "Medicare");
    // The carriage return is dropped: "\r\n" reaches the box as "\n".
    EXPECT_EQ(text, "Are you sure to close\nthis form?");
    EXPECT_EQ(buttons.size(), 2);
    EXPECT_EQ(defaultText, "No");
}

} // namespace

#include "UiMessageTest.moc"
