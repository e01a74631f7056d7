// The follow-up windows of a sent claim left open while another workstation
// saves what they edit: the insurer's receipt of one claim and by batch, the
// returned-to-hospital tag, the petty cash voucher (Save, Save & Print) and
// the underpayment letter (Print & Save) with its formats (Save New
// Format). A window opened before the other save is refused with a word,
// writes nothing and stays as the clerk left it; one opened after it saves.
// On both engines.
#include "followup/ui/FollowUpWindows.h"
#include "followup/ui/PettyCash.h"
#include "followup/ui/Reason.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/SavedElsewhere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

class FollowUpSavedElsewhere : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS')"));
        for (int i = 0; i < 3; ++i)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) "
                                        "VALUES (?, 'Case rate', '<p>Paid at the case rate.</p>')"),
                         {formatOf(i)});
    }

    // A claim sent today with its tag, its voucher and its letter.
    void sentClaim(const QString &id)
    {
        claim(db(), id, QStringLiteral("P") + id, QStringLiteral("ANA"), march(25));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '1', isTagRTH = 1, RTHDate = ?, "
                                    "RTHRemarks = 'Lacking papers' WHERE IDNum = ?"),
                     {QDateTime(march(12), QTime(0, 0)), id});
        computation(db(), id, "600", "300", "100", "0");
        payment(db(), id, QStringLiteral("OR") + id, 1, "588", "12", march(20));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, "
                                    "Entry) VALUES (?, 'OR 5521', ?, 'Refund of excess payment', 'Cash on hand')"),
                     {id, QDateTime(march(20), QTime(0, 0))});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (Idnum, Document) VALUES "
                                    "(?, '<p>The letter written before.</p>')"),
                     {id});
    }

    static QString formatOf(int i) { return QString::number(i + 1); }

    QString day(const QString &sql, const QString &key)
    {
        return db().scalar(sql, {key}).toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    }
    QString text(const QString &sql, const QString &key) { return db::Recordset::toText(db().scalar(sql, {key})); }
    // A stored letter or format as the clerk reads it.
    QString words(const QString &sql, const QString &key)
    {
        return QTextDocumentFragment::fromHtml(text(sql, key)).toPlainText().trimmed();
    }

    template <class W>
    static W &openClaim(const QString &idNum)
    {
        auto &w = ui::instance<W>();
        w.IdNum = idNum;
        return ui::loaded<W>();
    }
};

// Each window, by each way in and each save: (a) opened, another workstation
// saves, saved unchanged; (b) the same, with the clerk's change of another
// column (or of the one column the window writes); (c) opened after the
// other save, saved, and saved again.
TEST_P(FollowUpSavedElsewhere, AWindowOpenedBeforeAnotherSaveIsRefusedAndOneOpenedAfterSaves)
{
    struct Way {
        const char *what;
        bool byFormat; // the record is a format of the hospital's, not a claim's
        std::function<void(const QString &claim, const QString &format)> open;
        // What the other workstation's save writes (the key bound).
        const char *otherSave;
        std::function<void()> change;
        std::function<void(const QString &claim)> save;
        std::function<QString(const QString &key)> readA, readB;
        QString aValue, bValue;
        bool oneColumn; // the window writes A's column alone
        QString refusal; // "" the claim's words
        std::function<ui::Dialog &()> window;
        std::function<void()> expectSaved = {};
        bool closesWhenSaved = false;
    };
    const auto received = [this](const QString &key) {
        return day(QStringLiteral("SELECT PHICReceived FROM Medicare.tbMedPatient WHERE IDNum = ?"), key);
    };
    const auto batchRowOf = [](const QString &claim) {
        auto &w = ui::instance<frmViewTransmittal>();
        return static_cast<int>(columnOf(*w.grdPHICReceived, 1).indexOf(claim)) + 1;
    };
    // The voucher by either of its saves.
    const auto pettyCash = [this](const char *what, auto press) {
        return Way{what,
                   false,
                   [](const QString &claim, const QString &) {
                       auto &w = ui::loaded<frmPettyCash>();
                       w.txtSearch->setText(claim);
                       w.cmdSearch_Click();
                   },
                   "UPDATE Medicare.tbMedPettyCash SET PaymentFor = 'Refund of the doctor''s excess' WHERE IDNum = ?",
                   [] { ui::instance<frmPettyCash>().txtEntry->setText(QStringLiteral("Cash in bank")); },
                   [press](const QString &) { (ui::instance<frmPettyCash>().*press)(); },
                   [this](const QString &key) {
                       return text(QStringLiteral("SELECT PaymentFor FROM Medicare.tbMedPettyCash WHERE IDNum = ?"), key);
                   },
                   [this](const QString &key) {
                       return text(QStringLiteral("SELECT Entry FROM Medicare.tbMedPettyCash WHERE IDNum = ?"), key);
                   },
                   QStringLiteral("Refund of the doctor's excess"),
                   QStringLiteral("Cash in bank"),
                   false,
                   {},
                   []() -> ui::Dialog & { return ui::instance<frmPettyCash>(); }};
    };
    const Way ways[] = {
        {"PHIC Received of one claim (Individual Tagging)",
         false,
         [](const QString &claim, const QString &) { openClaim<frmPHICReceived>(claim); },
         "UPDATE Medicare.tbMedPatient SET PHICReceived = '2024-03-20 00:00:00' WHERE IDNum = ?",
         [] { ui::instance<frmPHICReceived>().dtpDateReceived->setValue(march(22)); },
         [](const QString &) { ui::instance<frmPHICReceived>().cmdSave_Click(); },
         received,
         received,
         QStringLiteral("03/20/2024 00:00"),
         QStringLiteral("03/22/2024 00:00"),
         true,
         {},
         []() -> ui::Dialog & { return ui::instance<frmPHICReceived>(); }},
        {"PHIC Received by batch (the day's claims marked)",
         false,
         [](const QString &, const QString &) {
             auto &w = ui::instance<frmViewTransmittal>();
             w.ViewType = QStringLiteral("Tagging");
             ui::loaded<frmViewTransmittal>();
         },
         "UPDATE Medicare.tbMedPatient SET PHICReceived = '2024-03-20 00:00:00' WHERE IDNum = ?",
         [] { ui::instance<frmViewTransmittal>().dtpReceived->setValue(QDateTime(march(22), QTime(0, 0))); },
         [batchRowOf](const QString &claim) {
             auto &w = ui::instance<frmViewTransmittal>();
             // A claim received already shows once asked for.
             w.chkShow->setChecked(true);
             const int row = batchRowOf(claim);
             ASSERT_GE(row, 1);
             w.grdPHICReceived->setRow(row);
             w.grdPHICReceived_Click();
             ASSERT_TRUE(w.marked(row));
             w.cmdSave_Click();
         },
         received,
         received,
         QStringLiteral("03/20/2024 00:00"),
         QStringLiteral("03/22/2024 00:00"),
         true,
         QStringLiteral("batch"),
         []() -> ui::Dialog & { return ui::instance<frmViewTransmittal>(); }},
        {"Returned to Hospital",
         false,
         [](const QString &claim, const QString &) { openClaim<frmDeferredClaims>(claim); },
         "UPDATE Medicare.tbMedPatient SET RTHRemarks = 'Lacking the operative record' WHERE IDNum = ?",
         [] { ui::instance<frmDeferredClaims>().dtpRTH->setValue(march(14)); },
         [](const QString &) { ui::instance<frmDeferredClaims>().cmdSave_Click(); },
         [this](const QString &key) {
             return text(QStringLiteral("SELECT RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = ?"), key);
         },
         [this](const QString &key) {
             return day(QStringLiteral("SELECT RTHDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), key);
         },
         QStringLiteral("Lacking the operative record"),
         QStringLiteral("03/14/2024 00:00"),
         false,
         {},
         []() -> ui::Dialog & { return ui::instance<frmDeferredClaims>(); },
         {},
         true},
        pettyCash("Petty Cash, Save", &frmPettyCash::cmdSave_Click),
        pettyCash("Petty Cash, Save & Print", &frmPettyCash::cmdSavePrint_Click),
        {"Reason for Underpayment, Print & Save",
         false,
         [](const QString &claim, const QString &) { openClaim<frmReason>(claim); },
         "UPDATE Medicare.tbMedLetterOfUnderpaid SET Document = '<p>The letter of A.</p>' WHERE Idnum = ?",
         [] { ui::instance<frmReason>().magText->setPlainText(QStringLiteral("The letter of B.")); },
         [](const QString &) { ui::instance<frmReason>().cmdNew_Click(); },
         [this](const QString &key) {
             return words(QStringLiteral("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE Idnum = ?"), key);
         },
         [this](const QString &key) {
             return words(QStringLiteral("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE Idnum = ?"), key);
         },
         QStringLiteral("The letter of A."),
         QStringLiteral("The letter of B."),
         true,
         {},
         []() -> ui::Dialog & { return ui::instance<frmReason>(); }},
        {"Reason for Underpayment, Save New Format",
         true,
         [](const QString &claim, const QString &format) {
             frmReason &w = openClaim<frmReason>(claim);
             w.cboFormat->setEditText(format + QStringLiteral(" - Case rate"));
         },
         "UPDATE Medicare.tbMedDefaultDocument SET Document = '<p>The format of A.</p>' WHERE code = ?",
         [] { ui::instance<frmReason>().magText->setPlainText(QStringLiteral("The format of B.")); },
         [](const QString &) { ui::instance<frmReason>().cmdNewFormat_Click(); },
         [this](const QString &key) {
             return words(QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = ?"), key);
         },
         [this](const QString &key) {
             return words(QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = ?"), key);
         },
         QStringLiteral("The format of A."),
         QStringLiteral("The format of B."),
         true,
         kRecordChangedElsewhere,
         []() -> ui::Dialog & { return ui::instance<frmReason>(); },
         [this] { ui_.expectMessage("Data successfuly saved.").withTitle("Message"); }},
    };
    OtherWorkstation other(fresh());
    int claims = 0;
    for (const Way &way : ways) {
        enum Case { Unchanged, Changed, OpenedAfter };
        for (const Case c : {Unchanged, Changed, OpenedAfter}) {
            SCOPED_TRACE(std::string(way.what) + (c == Unchanged ? ": saved unchanged"
                                                  : c == Changed ? ": another column changed"
                                                                 : ": opened after the other save"));
            // A claim of its own for each window and case.
            const QString claim = QString::number(3001 + claims++);
            sentClaim(claim);
            const QString key = way.byFormat ? formatOf(c) : claim;
            const QString bBefore = way.readB(key);
            if (c == OpenedAfter)
                other.save(QString::fromLatin1(way.otherSave), {key});
            way.open(claim, formatOf(c));
            if (c != OpenedAfter)
                other.save(QString::fromLatin1(way.otherSave), {key});
            if (c != Unchanged)
                way.change();
            if (c == OpenedAfter) {
                if (way.expectSaved)
                    way.expectSaved();
            } else {
                const QString refusal =
                    way.refusal.isEmpty() ? kClaimChangedElsewhere
                    : way.refusal == u"batch"
                        ? QStringLiteral("The claim %1 was changed in another window or at another workstation after "
                                         "the list was read. Search again to see the changes; nothing was saved.")
                              .arg(claim)
                        : way.refusal;
                expectRefusedAsChangedElsewhere(ui_, refusal);
            }
            way.save(claim);
            ui_.verify();
            const QStringList shown = nav_.take();
            if (c == OpenedAfter) {
                EXPECT_EQ(way.readB(key), way.bValue) << "the save of a window that saw the other one";
                EXPECT_EQ(way.window().isLoaded(), !way.closesWhenSaved);
                if (!way.closesWhenSaved) {
                    // Its own save is one the window has seen: saved again, it saves.
                    if (way.expectSaved)
                        way.expectSaved();
                    way.save(claim);
                    ui_.verify();
                    nav_.take();
                    EXPECT_EQ(way.readB(key), way.bValue) << "saved again";
                }
            } else {
                EXPECT_EQ(way.readA(key), way.aValue) << "the other save kept";
                if (c == Changed) {
                    EXPECT_EQ(way.readB(key), way.oneColumn ? way.aValue : bBefore) << "nothing of B's written";
                }
                EXPECT_TRUE(way.window().isLoaded()) << "the window stays with what the clerk typed";
                EXPECT_TRUE(shown.isEmpty()) << "nothing printed: " << shown.join(u';').toStdString();
            }
            ui::unloadAll();
        }
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(FollowUpSavedElsewhere);
