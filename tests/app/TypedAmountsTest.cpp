// Every box and cell of money of every window, typed into as a clerk types
// on the demo hospital's records and saved as the window saves: what the
// clerk typed is stored as the box shows it, or refused in words naming the
// box with nothing stored. The typings break each rule of an amount: a sign
// ("-5"), a comma for a point ("1,50"), a third decimal ("1000.005"), two
// points ("12.3.4"), letters ("abc"), nothing (""), more digits than a
// money column keeps ("10000000000000"); and a plain amount ("12.50") is
// stored, so that every row is seen to reach its store. A box whose keys
// drop a character shows what its keys left, and that is what must be
// stored; a text the one reading of a typed amount refuses must be refused
// in words that name the box.
//
// The rows: the payment entry's split, the entry by receipt's split and
// payment, a doctor's payment under a receipt, the payment list's refunds,
// the petty cash voucher's refund, the hospital's PCF, a code's and a package's amounts, the entry window's
// charges, doctor's fee and outside purchases, Claim Form 1's confinements
// in other hospitals, the computation's shares, the distribution's share,
// the manual allocation and the allowed amount. Twin windows run the same
// code (the other entry and computation windows, the older distribution and
// over-medication windows); the direct filing's waiver amount, which only
// its print takes, is tried in tests/entry.
#include "admin/ui/HospitalInfoWindow.h"
#include "coding/ui/BuildCaseRate.h"
#include "coding/ui/BuildICD.h"
#include "coding/ui/DoctorListPatient.h"
#include "common/Globals.h"
#include "computation/ComputeGrid.h"
#include "computation/DoctorColumns.h"
#include "computation/ui/CompensableWindows.h"
#include "computation/ui/MedComputationACR.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryRules.h"
#include "entry/OtherHospitals.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "entry/ui/Form1Entry.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "followup/ui/PettyCash.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "tests/support/AgreeingUi.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/WidgetFinder.h"

#include "StartedLogin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace cd;
using namespace cd::test;

namespace {

// A clerk who answers Yes (else OK) to every question and backs out of every
// dialog; the messages are kept.
using ClerkUi = AgreeingUi;

// What a typing left: the editor's text as its keys took it, and the
// amount the window shows when it saves (a cell an editor wrote, or the
// box itself).
struct Typing {
    // The editor's text is kept apart from the cell because a window may turn a typing down and
    // leave the cell as it was; the text then says whether a refusal is due, and the cell says
    // which amount the save has to work with.
    QString keyed;
    // The stored amount is compared with this text and not with the typing itself: a box whose
    // keys turn "1,50" into "150" has to store 150.
    QString shown;
    // Not explicit, so that a row's type function can return the text of typeInto directly; for a
    // plain box, the text the keys left is also what the window shows at the save.
    Typing(const QString &box) : keyed(box), shown(box) {}
    // For a grid cell with an editor over it: the first text is read before the editor is closed
    // with Return, the second from the cell after it.
    Typing(const QString &editor, const QString &cell) : keyed(editor), shown(cell) {}
};

// One box or cell of money: the window opened on its record, the typing,
// the save, and the amount the records hold of it (none for none).
struct MoneyEditor {
    // Goes into the trace alone, so a failure tells which window and box it came from; no widget
    // is looked up by it.
    QString name;    // "frmPayment.txtRoomBoard"
    // Searched for without regard to case anywhere in what the window said, so it must be a piece
    // of the window's own wording and not the name of the widget.
    QString caption; // how the window's words begin to name it
    // Runs before each typing, on windows that the round before has unloaded, so it has to set the
    // window's inputs again and bring it to the point where the box can be typed into.
    std::function<void()> open;
    // Returns what the typing left, read back from the window, since the checks reason from that
    // and not from the keys sent.
    std::function<Typing(const QString &typed)> type;
    // Runs whether or not the typing was taken. Where a window may be gone by then, the row's
    // function looks first whether it still exists.
    std::function<void()> save;
    // Called twice in a round, after the opening and after the save, while the window is still
    // loaded; some rows read part of their key from that window, so it cannot be put off until
    // after the unloading.
    std::function<std::optional<num::Currency>()> stored;
    // What the window said beside its messages (a label of its own).
    std::function<QString()> said = {};
    // The record put back as the table found it, before each typing.
    std::function<void()> reset = {};
};

// Types into a box as the clerk's keys do, from an empty box.
QString typeInto(QLineEdit *box, const QString &typed)
{
    // The box is emptied by selecting its text and deleting it, as a clerk would, so that the
    // typing does not land behind the amount already there. An empty typing then leaves the box
    // empty, which is a case of its own.
    box->setFocus();
    box->selectAll();
    box->del();
    // Sent key by key and not with setText, so that the box's key handling, validator and length
    // limit all have their say; what is returned can therefore differ from what was typed.
    QTest::keyClicks(box, typed);
    return box->text();
}

// Turns a database value into an amount, keeping "no amount" apart from zero: a null, or no value
// at all, gives none, while a stored 0 gives 0.00. The comparisons of before and after rest on
// that difference.
std::optional<num::Currency> money(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return num::Currency::fromVariant(value);
}

// Words an amount for the trace; a missing one is written as "none" so that it cannot be taken for
// 0.00.
QString shown(const std::optional<num::Currency> &amount)
{
    return amount ? amount->toDecimalText() : QStringLiteral("none");
}

// The typings that break a rule of an amount. QString() stands for typing nothing: no key is sent
// and the box stays as typeInto emptied it. The plain "12.50" is not listed here but added where
// the typings are run, because it is judged by a check of its own.
const QStringList kTypings = {QStringLiteral("-5"),     QStringLiteral("1,50"), QStringLiteral("1000.005"),
                              QStringLiteral("12.3.4"), QStringLiteral("abc"),  QString(),
                              QStringLiteral("10000000000000")};

// The fixture shared by the tests below. Each test describes its boxes as MoneyEditor rows and
// hands them to expectStoredAsShownOrRefused, which does the typing, the saving and the judging,
// so a new box needs a row and no checks of its own.
class TypedAmounts : public DemoWindowTest {
protected:
    void SetUp() override
    {
        // The base sets up first; the global is written after it, so that nothing the base puts
        // there can override it.
        DemoWindowTest::SetUp();
        globals().isAllowUserVerification = false;
    }

    // Each typing into the editor and its save: stored as shown, or refused
    // in words, nothing stored; a plain amount stored.
    void expectStoredAsShownOrRefused(const MoneyEditor &e)
    {
        // Names the box, and the trace inside the loop the typing, on each failure below; without
        // them a failure would point at the same few lines whichever row it came from.
        SCOPED_TRACE(e.name.toStdString());
        // Eight rounds for a box: the seven typings of kTypings, then the plain amount. The plain
        // one comes last, so that in a row without a reset the 12.50 it stores is not what the
        // other typings start from.
        for (const QString &typed : kTypings + QStringList{QStringLiteral("12.50")}) {
            SCOPED_TRACE(QStringLiteral("typed \"%1\"").arg(typed).toStdString());
            // The record is put back before the window opens, because the window loads what the
            // record holds at that moment.
            if (e.reset)
                e.reset();
            e.open();
            // Read after the opening, not before it, so that a change made by the opening itself
            // is not blamed on the typing. It is read anew in each round, which lets rows without
            // a reset go on from what the last round stored.
            const std::optional<num::Currency> before = e.stored();
            // Cleared after the opening, so that a message shown while the window loaded cannot
            // pass for a refusal of the typing.
            ui.messages.clear();
            const Typing typing = e.type(typed);
            e.save();
            // Read before the windows are unloaded, as some rows ask the open window for the key
            // of what they look up.
            const std::optional<num::Currency> after = e.stored();
            // A copy, so that the window's own label can be added to it without touching the
            // messages kept by the ui.
            QStringList said = ui.messages;
            if (e.said)
                said << e.said();
            // An empty label or message says nothing; left in the list, it would satisfy the check
            // below that a refusal is said.
            said.removeAll(QString());
            // The messages that hold the caption, in upper or lower case. They are asked for when
            // the editor's text cannot be read as an amount; for a refusal by another rule, any
            // message will do.
            const QStringList naming = said.filter(e.caption, Qt::CaseInsensitive);
            // The texts are given to one call of arg, which fills the places in a single pass, so
            // a "%" followed by a digit in a message is not taken for a place to fill.
            const QString trace = QStringLiteral("keyed \"%1\", shown \"%2\", stored %3 then %4, said: %5")
                                      .arg(typing.keyed, typing.shown, shown(before), shown(after),
                                           said.join(QStringLiteral(" / ")));
            // What the keys left that no amount reads is refused in words
            // naming the box.
            if (!num::readTypedAmount(typing.keyed, {e.caption})) {
                // Judged by the editor's text, not the cell's: if "12.3.4" is left in an editor
                // and the cell behind it goes on showing 0.00, the cell reads well, yet the clerk
                // must still be told which box was refused.
                EXPECT_FALSE(naming.isEmpty()) << "refused in words naming the box: " << trace.toStdString();
            }
            // What is shown decides what the records may hold. If it cannot be read, they must be
            // unchanged; if it can, they hold that amount or else are unchanged with something
            // said. An amount stored as shown needs no further check.
            const num::TypedAmount read = num::readTypedAmount(typing.shown, {e.caption});
            if (typed == u"12.50") {
                // The raw value counts ten-thousandths: 12.50 x 10,000 = 125000. It is given as a
                // number and not read from the box, so a row that never reaches its store fails
                // here, though it would pass the other checks by storing nothing.
                EXPECT_EQ(after, num::Currency::fromRaw(125000)) << "a plain amount is stored: " << trace.toStdString();
            } else if (!read) {
                // Both readings may be none, and none equals none, so a record that had no amount
                // must still have none.
                EXPECT_EQ(after, before) << "nothing stored: " << trace.toStdString();
            } else if (after != read.amount) {
                // Refused by another rule of the window: nothing stored, and said.
                EXPECT_EQ(after, before) << "stored as shown, or nothing: " << trace.toStdString();
                // Say a cell shows 900.00 over a stored 50.00 and 50.00 is still there after the
                // save: the check above holds, and this one asks that the window gave some reason.
                // The reason need not name the box, as the amount itself could be read.
                EXPECT_FALSE(said.isEmpty()) << "a refusal is said: " << trace.toStdString();
            }
            // The next round must open a window that remembers nothing of this typing, so the
            // windows are unloaded here and not left to the rows.
            ui::unloadAll();
            // Empties the record of where the program went, so that the next round, or the next
            // row, does not count this one's. The petty cash row takes an entry there as the sign
            // that its print was reached.
            navigator.take();
        }
    }

    // Reads one value as text without the blanks around it. A null gives an empty text, which is
    // why the callers assert that a key they looked up is not empty before they use it.
    QString scalarText(const QString &statement, const db::Params &params = {})
    {
        return db().scalar(statement, params).toString().trimmed();
    }

    // Shares its name with the namespace ui without a clash: before "::" only namespaces, types
    // and templates are looked up, so ui.messages is this member and ui::unloadAll() the
    // namespace's function.
    ClerkUi ui;
    // Lets a row see that a window went on to another screen or a print, where the records
    // themselves would show nothing.
    RecordingNavigator navigator;
};

// ---------------------------------------------------------------------------
// The payment windows

TEST_P(TypedAmounts, ThePaymentWindowsStoreAnAmountAsShownOrRefuseItInWords)
{
    // A stored payment of an admission, with its receipt, day and order.
    const db::Recordset paid = db().query(QStringLiteral(
        "SELECT p.IdNum, p.ORNumber, p.PaymentOrder, p.DatePaid, p.APVNum, p.Amount FROM Medicare.tbMedPayment p "
        "JOIN Patient_Data.tbPatient a ON a.IDNum = p.IdNum WHERE p.PaymentOrder IS NOT NULL AND p.APVNum <> '' "
        "ORDER BY p.IdNum, p.PaymentOrder"));
    // The values below are read from the first row, so an empty result has to stop the test here.
    // The query's order decides which payment that is.
    ASSERT_FALSE(paid.isEmpty());
    const QString claim = paid.text(QStringLiteral("IdNum"));
    const QString receipt = paid.text(QStringLiteral("ORNumber"));
    const QString order = paid.text(QStringLiteral("PaymentOrder"));
    const QDate day = paid.dateTime(QStringLiteral("DatePaid")).date();
    const QString apv = paid.text(QStringLiteral("APVNum"));
    const double amount = paid.number(QStringLiteral("Amount"));
    // Each typing starts from the payment as the demo stored it.
    const QString paymentRow = QStringLiteral("SELECT Amount, roomboardamt, drugamt, othersamt, oramt, Tax FROM "
                                              "Medicare.tbMedPayment WHERE IdNum = ? AND PaymentOrder = ?");
    // Read before the first typing, and in the order that resetPayment writes back: column 0 is
    // Amount and column 5 is Tax. A column added to one statement must be added to the other at
    // the same place.
    const db::Recordset demo = db().query(paymentRow, {claim, order.toInt()});
    // Puts back all six amounts whichever box was typed into, since a save may write more than the
    // one box. The values are captured by copy, as the function is kept in each row and called
    // again for each typing.
    const auto resetPayment = [this, claim, order, demo] {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET Amount = ?, roomboardamt = ?, drugamt = ?, "
                                    "othersamt = ?, oramt = ?, Tax = ? WHERE IdNum = ? AND PaymentOrder = ?"),
                     {demo.valueAt(0, 0), demo.valueAt(0, 1), demo.valueAt(0, 2), demo.valueAt(0, 3),
                      demo.valueAt(0, 4), demo.valueAt(0, 5), claim, order.toInt()});
    };
    // Makes the stored function of a row for one column of the payment. The column's name is put
    // into the statement because a name cannot be bound as a parameter; it comes from the literals
    // below, which also outlive the function holding the pointer.
    const auto paymentColumn = [this, claim, order](const char *column) {
        return [this, claim, order, column] {
            return money(db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPayment WHERE IdNum = ? AND "
                                                    "PaymentOrder = ?")
                                         .arg(QLatin1String(column)),
                                     {claim, order.toInt()}));
        };
    };

    // The entry of one claim, editing the payment.
    const struct {
        // The boxes of the split, each with the words the window uses for it and the column it is
        // stored in. Both payment windows below use the same table, so a box added here must exist
        // under that name in both.
        const char *box, *caption, *column;
    } split[] = {{"txtRoomBoard", "Room and Board", "roomboardamt"},
                 {"txtDrugs", "Drugs", "drugamt"},
                 {"txtOthers", "Xray/Lab/Others", "othersamt"},
                 {"txtORAmt", "OR", "oramt"},
                 {"txtTax", "Tax", "Tax"}};
    // Five boxes with eight typings each: the window is opened and saved 40 times here, starting
    // from the demo's payment each time.
    for (const auto &s : split) {
        const QString box = QString::fromLatin1(s.box);
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmPayment.") + box, QString::fromLatin1(s.caption),
             [=] {
                 // The inputs are filled before the window is loaded, so that it finds the payment
                 // to edit when it loads.
                 frmPayment::inputs() = {claim, 2, receipt, amount, day, apv, order};
                 ui::loaded<frmPayment>();
             },
             [box](const QString &typed) { return typeInto(child<QLineEdit>(&ui::instance<frmPayment>(), box), typed); },
             [] { ui::instance<frmPayment>().cmdSave_Click(); }, paymentColumn(s.column), {}, resetPayment});
    }

    // The entry by receipt, updating the payment listed: its split and the
    // payment itself, which the clerk types there.
    std::vector<std::tuple<QString, QString, const char *>> byReceipt;
    // The same five boxes as above, stored in the same columns, with the payment's own amount
    // added after them: six rows for this window.
    for (const auto &s : split)
        byReceipt.emplace_back(QString::fromLatin1(s.box), QString::fromLatin1(s.caption), s.column);
    byReceipt.emplace_back(QStringLiteral("txtEntry"), QStringLiteral("Payment"), "Amount");
    for (const auto &[box, caption, stored] : byReceipt) {
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmPaymentBatchEntry.") + box, caption,
             [=] {
                 // Brings up the payment as a clerk would: the day first, then the receipt and
                 // Return, and then the line picked from the list. The list is searched last
                 // because it is the receipt that decides what it holds.
                 auto &w = ui::loaded<frmPaymentBatchEntry>();
                 w.dtPayment->setValue(day);
                 typeInto(w.txtPayment, receipt);
                 QTest::keyClick(w.txtPayment, Qt::Key_Return);
                 // Starts at 1, row 0 being the heading. Both the claim (column 1) and the
                 // payment's order (column 8) have to match, since one receipt can stand on
                 // payments of several claims and one claim can have several payments.
                 for (int r = 1; r < w.flexMSHList->rows(); ++r)
                     if (w.flexMSHList->textMatrix(r, 1).trimmed() == claim && w.flexMSHList->textMatrix(r, 8) == order)
                         w.flexMSHList->setRow(r);
                 // The handler is called directly in place of a double click; it works on the row
                 // made current just above, so the row must be set first.
                 w.flexMSHList_DblClick();
             },
             [box](const QString &typed) {
                 return typeInto(child<QLineEdit>(&ui::instance<frmPaymentBatchEntry>(), box), typed);
             },
             [] { ui::instance<frmPaymentBatchEntry>().cmdSave_Click(); }, paymentColumn(stored), {}, resetPayment});
    }

    // The payment list's refund, ticked and typed.
    const auto patientColumn = [this, claim](const char *column) {
        // Reads a column of the claim's own row, where the refunds are kept, not of the payment.
        // These rows have no reset; each round compares with the amount read after its own
        // opening.
        return [this, claim, column] {
            // None refunded reads as 0.00, as the panel shows it.
            return money(db().scalar(
                QStringLiteral("SELECT COALESCE(%1, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                {claim}));
        };
    };
    for (const auto &[box, caption, column] :
         {std::tuple{"txtRefund", "Amount Refunded", "TotalRefunded"},
          std::tuple{"txtDoctorRefunded", "Doctor Refunded", "DoctorRefunded"}}) {
        const QString name = QString::fromLatin1(box);
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmPaymentList.") + name, QString::fromLatin1(caption),
             [=] {
                 // The claim is set on the instance before loaded is called for the same window,
                 // so that the load has a claim to work on.
                 auto &w = ui::instance<frmPaymentList>();
                 w.IdNum = claim;
                 ui::loaded<frmPaymentList>();
                 w.cmdActivate_Click();
                 // The tick has to come before the typing, as the amounts typed belong to a refund
                 // that is ticked.
                 w.chkRefund->setChecked(true);
             },
             [name](const QString &typed) {
                 return typeInto(child<QLineEdit>(&ui::instance<frmPaymentList>(), name), typed);
             },
             [] { ui::instance<frmPaymentList>().cmdSaveRefunded_Click(); }, patientColumn(column)});
    }

    // The doctors' payments under a receipt: the payment of a claim's first
    // doctor listed.
    const QString doctorsClaim =
        scalarText(QStringLiteral("SELECT MIN(p.IdNum) FROM Medicare.tbMedPayment p JOIN Medicare.tbMedDoctors d ON "
                                  "d.IDNum = p.IdNum WHERE p.ORNumber <> '' AND d.DocCode <> ''"));
    // Without a claim that has both a receipt and a doctor there is nothing to type into; the
    // lookups that follow would run on an empty key.
    ASSERT_FALSE(doctorsClaim.isEmpty());
    const QString doctorsReceipt = scalarText(
        QStringLiteral("SELECT MIN(ORNumber) FROM Medicare.tbMedPayment WHERE IdNum = ? AND ORNumber <> ''"), {doctorsClaim});
    // Opens the window on the claim, receipt and day, and is used both to read the first doctor
    // and to open each round. It returns a pointer because a lambda without a stated return type
    // would return the window by value, and a widget cannot be copied.
    const auto openDoctors = [doctorsClaim, doctorsReceipt, day] {
        auto &w = ui::instance<frmDoctorListPatient>();
        w.IDNumber = doctorsClaim;
        w.ORNumber = doctorsReceipt;
        w.DatePaid = day;
        return &ui::loaded<frmDoctorListPatient>();
    };
    // Opens the window once, outside the typings, to take the cells of its first line. They supply
    // the doctor's code, count and type, which with the claim pick out the record behind that
    // line.
    const coding::PaymentCells firstDoctor = [&] {
        frmDoctorListPatient *w = openDoctors();
        coding::PaymentCells cells;
        for (int c = 0; c < coding::kPaymentColumns; ++c)
            cells[static_cast<size_t>(c)] = w->gridDoctors->textMatrix(1, c).trimmed();
        // Unloaded here so that the first typing opens the window afresh, as the later ones do.
        ui::unloadAll();
        return cells;
    }();
    ASSERT_FALSE(firstDoctor[coding::colDoctorID].isEmpty());
    // The payment as it stood before the typings, found by the same four keys that the row's
    // stored and reset functions use; if the three differed, the reset would restore a record
    // other than the one judged.
    const db::Recordset doctorsDemo =
        db().query(QStringLiteral("SELECT Payment FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ? AND "
                                  "doccount = ? AND DocType = ?"),
                   {doctorsClaim, firstDoctor[coding::colDoctorID], firstDoctor[coding::colDoccount],
                    firstDoctor[coding::colDocType]});
    // The caption uses the doctor's name, or his code where the line has no name, so that there is
    // something to find in the refusal.
    const QString doctorName = firstDoctor[coding::colDoctor].isEmpty() ? firstDoctor[coding::colDoctorID]
                                                                        : firstDoctor[coding::colDoctor];
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmDoctorListPatient.txtDocAmount"), QStringLiteral("Payment of ") + doctorName,
         [openDoctors] {
             // The order matters: the button that starts a payment first, then the current cell,
             // then the handler for entering a cell, which acts on the cell that is current.
             frmDoctorListPatient *w = openDoctors();
             w->cmdAddPayment->click();
             w->gridDoctors->setRow(1);
             w->gridDoctors->setCol(coding::colPayment);
             w->gridDoctors_EnterCell();
         },
         [](const QString &typed) {
             auto &w = ui::instance<frmDoctorListPatient>();
             // Taken before Return is pressed, because Return hands the text over to the cell and
             // the editor need not keep it.
             const QString keyed = typeInto(w.txtDocAmount, typed);
             QTest::keyClick(w.txtDocAmount, Qt::Key_Return);
             return Typing{keyed, w.gridDoctors->textMatrix(1, coding::colPayment)};
         },
         [] { ui::instance<frmDoctorListPatient>().cmdSave->click(); },
         [this, doctorsClaim, firstDoctor] {
             return money(db().scalar(QStringLiteral("SELECT Payment FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
                                                     "DocCode = ? AND doccount = ? AND DocType = ?"),
                                      {doctorsClaim, firstDoctor[coding::colDoctorID],
                                       firstDoctor[coding::colDoccount], firstDoctor[coding::colDocType]}));
         },
         {},
         [this, doctorsClaim, firstDoctor, doctorsDemo] {
             // Writes back the payment found before the typings, or null if no record was found
             // then, so that a payment stored in one round is not what the next one starts from.
             db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET Payment = ? WHERE IDNum = ? AND DocCode = ? "
                                         "AND doccount = ? AND DocType = ?"),
                          {doctorsDemo.isEmpty() ? QVariant() : doctorsDemo.valueAt(0, 0), doctorsClaim,
                           firstDoctor[coding::colDoctorID], firstDoctor[coding::colDoccount],
                           firstDoctor[coding::colDocType]});
         }});

    // The petty cash voucher's refund, which its print takes.
    expectStoredAsShownOrRefused({QStringLiteral("frmPettyCash.txtRefund"), QStringLiteral("Refund"),
                                  [=] {
                                      // The claim is searched for in each round, as the window was
                                      // unloaded after the last one.
                                      auto &w = ui::loaded<frmPettyCash>();
                                      w.txtSearch->setText(claim);
                                      w.cmdSearch_Click();
                                  },
                                  [](const QString &typed) { return typeInto(ui::instance<frmPettyCash>().txtRefund, typed); },
                                  [] { ui::instance<frmPettyCash>().cmdSavePrint_Click(); },
                                  [this] {
                                      // The refund is judged by what the print would take: no
                                      // navigation since the last look means that no print was
                                      // reached, and the amount is none. The look empties the
                                      // navigator, so the one made before the typing leaves it
                                      // clear for the one after the save.
                                      auto &w = ui::instance<frmPettyCash>();
                                      return navigator.take().isEmpty() ? std::optional<num::Currency>()
                                                                        : num::Currency::fromDouble(w.Amount());
                                  }});
}

// ---------------------------------------------------------------------------
// The hospital's information, the codes and the packages

TEST_P(TypedAmounts, TheHospitalsCodesAndPackagesStoreAnAmountAsShownOrRefuseItInWords)
{
    // This test goes on as another user than the one the fixture started with, and does so before
    // any window is opened.
    startAs(fresh(), QStringLiteral("0801"));
    // Set again, because the new start comes after SetUp and the setting is wanted off whatever
    // that start leaves in the globals.
    globals().isAllowUserVerification = false;
    // The rate is read without a condition, so the value comes from the first row of the
    // hospital's table. There is no reset: each round starts from the rate the last one left.
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmHospInfo.PCF"), QStringLiteral("PCF"), [] { ui::loaded<frmHospInfo>(); },
         [](const QString &typed) { return typeInto(ui::instance<frmHospInfo>().txtHospInfo[hospinfo::PCF], typed); },
         [] { ui::instance<frmHospInfo>().cmdSave_Click(); },
         [this] { return money(db().scalar(QStringLiteral("SELECT PCF FROM Medicare.tbMedHospital"))); }});

    // A code of the demo's and its package's amounts.
    const QString code = scalarText(QStringLiteral("SELECT MIN(ICDCode) FROM Medicare.tbMed_MedicalCaseRates c JOIN "
                                                   "Medicare.tbMedPackage p ON p.PackageID = c.PackageID"));
    // The amounts typed beside a code are stored with its package, so the package is what the
    // checks have to look up.
    const QString package =
        scalarText(QStringLiteral("SELECT PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?"), {code});
    ASSERT_FALSE(code.isEmpty());
    // Takes the package as a parameter because two windows use it: the first edits the package of
    // the code above, the second a package from its own list.
    const auto packageColumn = [this](const QString &id, const char *column) {
        return [this, id, column] {
            return money(db().scalar(
                QStringLiteral("SELECT %1 FROM Medicare.tbMedPackage WHERE PackageID = ?").arg(QLatin1String(column)),
                {id}));
        };
    };
    // The boxes are given as pointers to members, so a box that is renamed or removed stops the
    // build and not the test run.
    for (const auto &[box, caption, column] : {std::tuple{&frmBuildICD::txtCR, "CaseRate", "Amount"},
                                               std::tuple{&frmBuildICD::txtHCI, "Hospital Care Institution Fee",
                                                          "MedRoomBoard"},
                                               std::tuple{&frmBuildICD::txtPF, "Professional Fee", "PF"}}) {
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmBuildICD.") + QString::fromLatin1(caption), QString::fromLatin1(caption),
             [code] {
                 // The two options are chosen before the code is put in, so that whatever the
                 // change of text sets off finds them already chosen.
                 auto &w = ui::loaded<frmBuildICD>();
                 w.optSearch[0]->setChecked(true);
                 w.optKey[2]->setChecked(true);
                 w.txtCode->setText(code);
             },
             [box](const QString &typed) { return typeInto(ui::instance<frmBuildICD>().*box, typed); },
             [] { ui::instance<frmBuildICD>().cmdTodo_Click(0); }, packageColumn(package, column)});
    }

    // The older package window, a package of the demo's updated.
    const QString listed = [] {
        // The first package in the window's own list, so that the search in each round is for a
        // package the window does show. Row 0 is the heading, and column 0 holds the package.
        const QString first = ui::loaded<frmBuildCaseRate>().flxPackage->textMatrix(1, 0).trimmed();
        ui::unloadAll();
        return first;
    }();
    ASSERT_FALSE(listed.isEmpty());
    for (const auto &[box, caption, column] :
         {std::tuple{&frmBuildCaseRate::txtHospital, "Hospital Care Institution Fee", "MedRoomBoard"},
          std::tuple{&frmBuildCaseRate::txtPF, "Professional Fee", "PF"}}) {
        // This window also speaks through a label, so the row passes a function that reads it; its
        // text is judged together with the messages and is read while the window is still loaded.
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmBuildCaseRate.") + QString::fromLatin1(caption), QString::fromLatin1(caption),
             [listed] {
                 auto &w = ui::loaded<frmBuildCaseRate>();
                 for (int r = 1; r < w.flxPackage->rows(); ++r)
                     if (w.flxPackage->textMatrix(r, 0).trimmed() == listed)
                         w.flxPackage->setRow(r);
                 // Opens for editing the package whose row was made current in the loop above.
                 w.flxPackage_DblClick();
             },
             [box](const QString &typed) { return typeInto(ui::instance<frmBuildCaseRate>().*box, typed); },
             [] { ui::instance<frmBuildCaseRate>().cmdAdd_Click(); }, packageColumn(listed, column),
             [] { return ui::instance<frmBuildCaseRate>().lblMessage->text(); }});
    }
}

// ---------------------------------------------------------------------------
// The claim's windows: the entry window's charges and outside purchases,
// Claim Form 1's confinements in other hospitals, the computation's shares,
// the distribution, the manual allocation and the allowed amounts.

TEST_P(TypedAmounts, TheClaimWindowsStoreAnAmountAsShownOrRefuseItInWords)
{
    // The date from which the schedule applies; it is bound to both lookups of an admission below,
    // so that the claim and the one to be computed fall under the same rules.
    const QDateTime acr = globals().settings.ACRFormsImplementationDate;
    // A computed admission of the All Case Rates schedule.
    const QString claim = scalarText(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a JOIN "
                                                    "Patient_Data.tbPatient p ON p.IDNum = a.IDNum WHERE p.AdmDate >= ?"),
                                     {acr});
    ASSERT_FALSE(claim.isEmpty());
    // Reads one column of one of the claim's records. Table and column are put into the statement
    // by name, as neither can be bound; both come from literals in the rows below.
    const auto column = [this, claim](const char *table, const char *name) {
        return [this, claim, table, name] {
            return money(db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?")
                                         .arg(QLatin1String(name), QLatin1String(table)),
                                     {claim}));
        };
    };

    // The entry window: the charges of its row of purchases outside the
    // hospital (which the window does not work out), and the outside
    // purchases' boxes.
    const auto entry = [claim] {
        // The claim is set before the load, which reads it. Each of the rows on this window opens
        // it this way.
        auto &w = ui::instance<frmEntryACR>();
        w.setIdNum(claim);
        w.load();
    };
    // Saves a window that is still there and does nothing otherwise: ui::instance would make a new
    // one, with no claim in it, and press its button.
    const auto saveEntry = [] {
        if (ui::isInstantiated<frmEntryACR>())
            ui::instance<frmEntryACR>().cmdSave->click();
    };
    // One row of the grid, three cells: column 1 is stored as the actual charge, column 2 as the
    // hospital's claim and column 3 as the patient's. The captions are long because the window
    // names a cell by its column and its row.
    for (const auto &[col, caption, stored] :
         {std::tuple{1, "Actual Charges of e. Meds bought & Lab performed outside hosp. during conf'nt", "ActualOutside"},
          std::tuple{2, "Hospital Claim of e. Meds bought & Lab performed outside hosp. during conf'nt", "MedOutside"},
          std::tuple{3, "Patient Claim of e. Meds bought & Lab performed outside hosp. during conf'nt",
                     "PatientOutside"}}) {
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmEntryACR.geCharges(5, %1)").arg(col), QString::fromLatin1(caption), entry,
             [col](const QString &typed) {
                 auto &w = ui::instance<frmEntryACR>();
                 // The cell is written in code, without keys, and its signal is sent by hand, so
                 // that the work the window does after an edit is done on the typed text.
                 w.geCharges->setTextMatrix(5, col, typed);
                 emit w.geCharges->cellChanged();
                 // Read back after the signal, since the window may have put the text in another
                 // form; what the cell shows now is what the save is held to. No editor took part,
                 // so the same text counts as the keys' text.
                 return Typing{w.geCharges->textMatrix(5, col)};
             },
             saveEntry, column("Medicare.tbMedClaim", stored)});
    }
    // The two boxes are declared in ClaimEntryWindow, the base that the entry window derives from,
    // and a pointer to a base's member can be used on the derived window.
    for (const auto &[box, caption, stored] :
         {std::tuple{&ClaimEntryWindow::txtTotalDrugs, "Drugs/medicines bought outside", "DrugsOutside"},
          std::tuple{&ClaimEntryWindow::txtTotalLab, "Examinations paid outside", "LabOutside"}}) {
        expectStoredAsShownOrRefused({QStringLiteral("frmEntryACR.") + QString::fromLatin1(caption),
                                      QString::fromLatin1(caption), entry,
                                      [box](const QString &typed) {
                                          auto &w = ui::instance<frmEntryACR>();
                                          return Typing{typeInto(w.*box, typed)};
                                      },
                                      saveEntry, column("Medicare.tbMedActual", stored)});
    }

    // The doctors grid: the actual fee of the claim's first doctor.
    const int doctorRow = [claim] {
        // Opens the entry window once to find which row holds the claim's first doctor; the row
        // number is needed for the cell, for the caption and for the stored record.
        auto &w = ui::instance<frmEntryACR>();
        w.setIdNum(claim);
        w.load();
        // -1 stands for no doctor found. The loop's condition ends the search at the first row
        // that has a code, so later doctors do not replace it.
        int found = -1;
        for (int r = 1; r < w.geDoctors->rows() && found < 0; ++r)
            if (!w.geDoctors->textMatrix(r, entry::doc::Code).trimmed().isEmpty())
                found = r;
        ui::unloadAll();
        return found;
    }();
    // Row 0 is the heading, so a found doctor is at 1 or beyond; this also keeps the index of the
    // caption below from going under 0.
    ASSERT_GE(doctorRow, 1) << "the claim has a doctor";
    // Grid rows count from 1 and the captions from 0: a doctor in row 1 has caption 0, hence the
    // minus one.
    const QString doctorCaption = QStringLiteral("Actual fee of ") +
                                  entry::entryRules(entry::EntryWindow::AllCaseRates).doctorRowCaptions.value(doctorRow - 1).trimmed();
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmEntryACR.geDoctors(%1, Actual)").arg(doctorRow), doctorCaption, entry,
         [doctorRow](const QString &typed) {
             auto &w = ui::instance<frmEntryACR>();
             w.geDoctors->setTextMatrix(doctorRow, entry::doc::Actual, typed);
             return Typing{w.geDoctors->textMatrix(doctorRow, entry::doc::Actual)};
         },
         saveEntry,
         [this, claim, doctorRow] {
             // The record carries the number of its grid row, so the row found above finds the fee
             // directly, even if one doctor stands in two rows.
             return money(db().scalar(
                 QStringLiteral("SELECT ActualPF FROM Medicare.tbMedClaimDoctor WHERE IDNum = ? AND GridRow = ?"),
                 {claim, doctorRow}));
         }});

    // Claim Form 1: a confinement in another hospital typed in a new row.
    const QString member =
        scalarText(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {claim});
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmForm1Entry.geList(Room and Board)"), QStringLiteral("Room and Board of row"),
         [claim] {
             // The form takes its claim from the globals, so both are set before it is loaded.
             Globals &g = globals();
             g.gForm1Key = g.gForm1IdNum = claim;
             auto &w = ui::instance<frmForm1Entry>();
             w.load();
             // The last row of the list is the one for a new confinement. The period and the
             // hospital are typed first, each closed with Return, so that the editor has gone on
             // to the first amount when the typing comes.
             w.geList->setRow(w.geList->rows() - 1);
             w.geList->setCol(entry::otherhospital::kPeriod);
             w.geList_EnterCell();
             w.txtMBCondate->setText(QStringLiteral("12282019-01032020"));
             QTest::keyClick(w.txtMBCondate, Qt::Key_Return);
             w.txtEntry->setText(QStringLiteral("TYPED AMOUNTS HOSPITAL"));
             QTest::keyClick(w.txtEntry, Qt::Key_Return);
         },
         [](const QString &typed) {
             auto &w = ui::instance<frmForm1Entry>();
             // Kept before Return, as Return may move the list's current row, and the amount must
             // be read from the row that was typed into.
             const int row = w.geList->row();
             const QString keyed = typeInto(w.txtEntry, typed);
             QTest::keyClick(w.txtEntry, Qt::Key_Return);
             return Typing{keyed, w.geList->textMatrix(row, entry::otherhospital::kFirstAmount)};
         },
         [] { ui::instance<frmForm1Entry>().cmdCheckMDR_Click(); },
         [this, member] {
             // The new confinement has no key known beforehand, so it is found by the member and
             // by the hospital's name typed at the opening, a name made up for this test.
             return money(db().scalar(QStringLiteral("SELECT RoomAndBoard FROM Medicare.tbPHICOtherHospital WHERE "
                                                     "MemberNumber = ? AND HospitalName = 'TYPED AMOUNTS HOSPITAL'"),
                                      {member}));
         }});

    // The computation window's shares of its first charge row, Room and
    // Board, on another admission whose saved computation is taken away
    // before each typing, so that the window offers its Save.
    const QString uncomputed = scalarText(QStringLiteral("SELECT MAX(a.IDNum) FROM Medicare.tbMedActual a JOIN "
                                                         "Patient_Data.tbPatient p ON p.IDNum = a.IDNum WHERE "
                                                         "p.AdmDate >= ?"),
                                          {acr});
    // Taken from the other end of the same list, MAX where the claim above was MIN, so that
    // deleting its computation leaves the claim of the rows above alone.
    ASSERT_FALSE(uncomputed.isEmpty());
    // The reset deletes the record this reads, so until a computation is saved there is no amount,
    // and a refused typing must leave it so.
    const auto uncomputedColumn = [this, uncomputed](const char *name) {
        return [this, uncomputed, name] {
            return money(db().scalar(
                QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?").arg(QLatin1String(name)),
                {uncomputed}));
        };
    };
    // Both shares stand in grid row 1 and differ in their column; each is stored in a column of
    // its own.
    for (const auto &[col, caption, stored] : {std::tuple{computation::kMedicareCol, "Medicare share of Room and Board",
                                                          "MedRoomBoard"},
                                               std::tuple{computation::kPatientCol, "Patient share of Room and Board",
                                                          "PatientRoomBoard"}}) {
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmMedComputationACR.geCompute(1, %1)").arg(col), QString::fromLatin1(caption),
             [uncomputed] {
                 auto &w = ui::instance<frmMedComputationACR>();
                 w.IdNum = uncomputed;
                 w.load();
             },
             [col](const QString &typed) {
                 auto &w = ui::instance<frmMedComputationACR>();
                 w.geCompute->setTextMatrix(1, col, typed);
                 // An empty action is passed so that the window does, for the cell just written,
                 // the work it does around an action of the clerk's; the cell is read back after
                 // that.
                 w.act([] {});
                 return Typing{w.geCompute->textMatrix(1, col)};
             },
             [] {
                 // As with the entry window, a window that has gone is not made anew just to press
                 // its button.
                 if (ui::isInstantiated<frmMedComputationACR>())
                     child<QPushButton>(&ui::instance<frmMedComputationACR>(), QStringLiteral("cmdSave"))->click();
             },
             uncomputedColumn(stored), {},
             [this, uncomputed] {
                 // Deletes the whole computation and not one amount: what has to be undone is that
                 // the admission was computed at all, as the window offers its Save for one that
                 // is not.
                 db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = ?"), {uncomputed});
             }});
    }

    // The computation window's doctors: the actual fee and the Medicare
    // share of its first doctor, stored with his fee row.
    const auto openComputation = [uncomputed] {
        // Shared by the search for the first doctor and the rounds below, so that the row found is
        // a row of the same window on the same admission.
        auto &w = ui::instance<frmMedComputationACR>();
        w.IdNum = uncomputed;
        w.load();
        return &w;
    };
    // The last round above stored its 12.50 and with it a computation; that is removed here so
    // that the window searched for a doctor is in the state the rounds will meet.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = ?"), {uncomputed});
    // Finds the first row with a doctor's code and keeps its number, code and name: the number
    // leads to the cell, the code to the stored fee, and the name to the caption. A row number of
    // -1 means that none was found.
    const auto [computedDoctorRow, computedDoctor, computedDoctorName] = [&] {
        frmMedComputationACR *w = openComputation();
        std::tuple<int, QString, QString> found{-1, {}, {}};
        for (int r = 1; r < w->geDoctor->rows() && std::get<0>(found) < 0; ++r)
            if (!w->geDoctor->textMatrix(r, computation::kDoctorCodeCol).trimmed().isEmpty())
                found = {r, w->geDoctor->textMatrix(r, computation::kDoctorCodeCol).trimmed(),
                         w->geDoctor->textMatrix(r, computation::kDoctorNameCol).trimmed()};
        ui::unloadAll();
        return found;
    }();
    // Stops the test before the rows below would write into row -1.
    ASSERT_GE(computedDoctorRow, 1) << "the computation has a doctor";
    for (const auto &[col, caption, stored] :
         {std::tuple{computation::kDoctorActualCol, "Actual fee of ", "actualPF"},
          std::tuple{computation::kDoctorShareCol, "Medicare share of ", "MedicarePF"}}) {
        const int row = computedDoctorRow;
        // The caption ends in the doctor's name, or in his code where he has none, the same choice
        // as in the payment window's row.
        expectStoredAsShownOrRefused(
            {QStringLiteral("frmMedComputationACR.geDoctor(%1, %2)").arg(row).arg(col),
             QString::fromLatin1(caption) + (computedDoctorName.isEmpty() ? computedDoctor : computedDoctorName),
             [openComputation] { openComputation(); },
             [row, col](const QString &typed) {
                 auto &w = ui::instance<frmMedComputationACR>();
                 // A fee typed goes with no share, which its bound would refuse.
                 if (col == computation::kDoctorActualCol)
                     w.geDoctor->setTextMatrix(row, computation::kDoctorShareCol, QStringLiteral("0.00"));
                 // Written after the share was set to zero, and before act runs, so that the
                 // window sees the fee and the share together.
                 w.geDoctor->setTextMatrix(row, col, typed);
                 w.act([] {});
                 return Typing{w.geDoctor->textMatrix(row, col)};
             },
             [] {
                 if (ui::isInstantiated<frmMedComputationACR>())
                     child<QPushButton>(&ui::instance<frmMedComputationACR>(), QStringLiteral("cmdSave"))->click();
             },
             [this, uncomputed, doctor = computedDoctor, stored] {
                 // MAX makes one value of the doctor's records where there are several, and gives
                 // null, read as none, where there is none.
                 return money(db().scalar(QStringLiteral("SELECT MAX(%1) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
                                                         "DocCode = ?")
                                              .arg(QLatin1String(stored)),
                                          {uncomputed, doctor}));
             },
             {},
             [this, uncomputed] {
                 // Removes the computation but not the doctors' fees, so a fee stored in one round
                 // may still be there in the next; the check holds because the amount before is
                 // read again each time.
                 db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = ?"), {uncomputed});
             }});
    }
}

// ---------------------------------------------------------------------------
// The windows over a claim's charge items

TEST_P(TypedAmounts, TheChargeItemWindowsStoreAnAmountAsShownOrRefuseItInWords)
{
    // The distribution: the first drug of a claim with a drugs pool.
    const QString pooled = scalarText(QStringLiteral(
        "SELECT MIN(c.IDNum) FROM Medicare.Medic_Compensable c JOIN Medicare.tbMedActual a ON a.IDNum = c.IDNum "
        "WHERE c.isCompensable = 0 AND c.Position = '2' AND a.MedDrug > 100"));
    // The lookup asks for a drug line not yet marked as compensable and a drugs share above 100,
    // so that there is an amount to distribute.
    ASSERT_FALSE(pooled.isEmpty());
    // The first line of position "2", the same value the lookup above asks for, or -1 if the grid
    // has none. It is searched for at each opening and not remembered, so it does not rest on the
    // order of the lines.
    const auto drugRow = [](ui::ListGrid *grid) {
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->textMatrix(r, computation::phic::kPosition) == u"2")
                return r;
        return -1;
    };
    // The item's number is read from the grid once, as the key under which the amount of that same
    // line is stored.
    const QString item = [&] {
        auto &w = ui::instance<frmPHICAmountNew>();
        w.IdNum = pooled;
        w.load();
        const QString found = w.grdPHICAmount->textMatrix(drugRow(w.grdPHICAmount), computation::phic::kItemNum);
        ui::unloadAll();
        return found;
    }();
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmPHICAmountNew.txtEntry"), QStringLiteral("PHIC of item"),
         [pooled, drugRow] {
             auto &w = ui::instance<frmPHICAmountNew>();
             w.IdNum = pooled;
             w.load();
             // The distribution is run before the cell is chosen and only when the window offers
             // it, so that the typing changes a share already distributed.
             if (w.cmdDistribute->isEnabled())
                 w.cmdDistribute->click();
             w.grdPHICAmount->setRow(drugRow(w.grdPHICAmount));
             w.grdPHICAmount->setCol(computation::phic::kShare);
             // Moving to a cell in code is followed by the signal sent by hand, so that the window
             // puts its editor over the cell.
             emit w.grdPHICAmount->enterCell();
         },
         [](const QString &typed) {
             auto &w = ui::instance<frmPHICAmountNew>();
             // Kept before Return, which may move the grid's current row to the next line.
             const int row = w.grdPHICAmount->row();
             const QString keyed = typeInto(w.txtEntry, typed);
             QTest::keyClick(w.txtEntry, Qt::Key_Return);
             return Typing{keyed, w.grdPHICAmount->textMatrix(row, computation::phic::kShare)};
         },
         [] {
             if (ui::isInstantiated<frmPHICAmountNew>())
                 ui::instance<frmPHICAmountNew>().cmdSave->click();
         },
         [this, pooled, item] {
             // The item's number was read as text from the cell and is bound as a number, to match
             // the column.
             return money(db().scalar(
                 QStringLiteral("SELECT PHICAmount FROM Medicare.Medic_Compensable WHERE IDNum = ? AND ItemNum = ?"),
                 {pooled, item.toLongLong()}));
         }});

    // The manual allocation: the first item of the first revenue centre.
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmManualComputation.txtPHICAmount"), QStringLiteral("PHIC Amount of item"),
         [pooled] {
             // The window is given the claim, package and patient type that its caller would pass,
             // before it is loaded.
             auto &w = ui::instance<frmManualComputation>();
             w.inputs.IdNum = pooled;
             w.inputs.PackageID = QStringLiteral("11");
             w.inputs.Package = QStringLiteral("PNEUMONIA I");
             w.inputs.PackageAmount = 100000;
             w.inputs.PatientType = QStringLiteral("INPATIENT");
             w.load();
             w.grdManualAllocation->setRow(1);
             w.grdManualAllocation->setCol(computation::manual::kShare);
             // Here it is a click on the cell that brings up the editor, not the entering of it as
             // in the distribution.
             emit w.grdManualAllocation->cellClick();
         },
         [](const QString &typed) {
             auto &w = ui::instance<frmManualComputation>();
             const QString keyed = typeInto(w.txtPHICAmount, typed);
             QTest::keyClick(w.txtPHICAmount, Qt::Key_Return);
             return Typing{keyed, w.grdManualAllocation->textMatrix(1, computation::manual::kShare)};
         },
         [] { ui::instance<frmManualComputation>().cmdSave->click(); },
         [this, pooled] {
             // The item's allocation; none stored is 0.00.
             auto &w = ui::instance<frmManualComputation>();
             // Code, location and revenue centre are taken from the window's own state, so this
             // must be read while the window is open with the item in row 1.
             const computation::CellGrid &g = w.core()->grdManualAllocation;
             // The item's records are summed, so an allocation spread over several counts as one
             // amount. A missing location is compared as an empty text, because in SQL a null
             // equals nothing, not even another null.
             return money(db().scalar(
                 QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                                "AND RevenueID = ? AND Code = ? AND COALESCE(LocationID, '') = ?"),
                 {pooled, w.core()->selectedRevenue(), g.text(1, computation::manual::kCode).trimmed(),
                  g.text(1, computation::manual::kLocation).trimmed()}));
         }});

    // The allowed amount of a reviewer's first work row.
    const db::Recordset work = db().query(QStringLiteral(
        "SELECT IDNum, UserID FROM Medicare.Medic_DumpCompensable WHERE UserID IS NOT NULL AND Quantity > 0 "
        "ORDER BY IDNum, UserID"));
    // An empty result would leave no claim and no reviewer to open the window with.
    ASSERT_FALSE(work.isEmpty());
    const QString reviewed = work.text(QStringLiteral("IDNum")), reviewer = work.text(QStringLiteral("UserID"));
    struct Row {
        QString code, revenue, location, slip;
    };
    // Filled by the opening and read by the stored function. Each lambda keeps a copy of what it
    // captures, so a plain Row would be two separate ones; the shared pointer makes both see the
    // same.
    auto row = std::make_shared<Row>();
    expectStoredAsShownOrRefused(
        {QStringLiteral("frmOverMedicationNew.txtEntry"), QStringLiteral("Med. Amount of item"),
         [reviewed, reviewer, row] {
             auto &w = ui::instance<frmOverMedicationNew>();
             w.IdNum = reviewed;
             w.UserID = reviewer;
             w.load();
             // The keys of the first line are noted before the typing, so that the lookup after
             // the save does not depend on the window still being there.
             const computation::CellGrid &g = w.core()->grdMedication;
             *row = {g.text(1, computation::overmed::kCode), g.text(1, computation::overmed::kRevenue),
                     g.text(1, computation::overmed::kLocation), g.text(1, computation::overmed::kRefNum)};
             w.grdMedication->setRow(1);
             w.grdMedication->setCol(computation::overmed::kMedAmount);
             emit w.grdMedication->enterCell();
         },
         [](const QString &typed) {
             auto &w = ui::instance<frmOverMedicationNew>();
             const QString keyed = typeInto(w.txtEntry, typed);
             QTest::keyClick(w.txtEntry, Qt::Key_Return);
             // Read from the cell after Return, while keyed was read before it: the two differ
             // when the window did not take the text.
             return Typing{keyed, w.grdMedication->textMatrix(1, computation::overmed::kMedAmount)};
         },
         [] {
             // The update is pressed only on a window that still exists, as in the rows before.
             if (ui::isInstantiated<frmOverMedicationNew>())
                 ui::instance<frmOverMedicationNew>().cmdUpdate->click();
         },
         [this, reviewed, reviewer, row] {
             // Claim and reviewer are not enough, as a reviewer has many lines on one claim; code,
             // revenue centre, location and slip narrow it to the line typed into. Location and
             // slip may be null and are compared as empty texts.
             return money(db().scalar(
                 QStringLiteral("SELECT AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? "
                                "AND Code = ? AND RevenueID = ? AND COALESCE(LocationID, '') = ? AND "
                                "COALESCE(RefNum, '') = ?"),
                 {reviewed, reviewer, row->code, row->revenue, row->location, row->slip}));
         }});
}

} // namespace

// Runs the tests above once for each of the two database engines, so the statements in this file
// have to be ones that both accept.
CLAIMSDESK_ON_BOTH_ENGINES(TypedAmounts);
