// A date typed into the follow-up windows that store one (the petty cash
// voucher's date of payment, the denial window's four dates) is read by the
// one rule of typed dates: a day a claim can hold is stored as typed, a year
// no claim holds or a text that is no date is refused in words naming the
// box, nothing written and the typing kept. On both engines.
#include "followup/PaymentSave.h"
#include "followup/ui/Denied.h"
#include "followup/ui/PettyCash.h"
#include "platform/ui/DateControls.h"
#include "tests/followup/PaymentWindowFixture.h"

#include <QLineEdit>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

struct TypedCase {
    const char *typed;
    const char *refusal; // nullptr: stored
    const char *stored;  // the box's date as stored after the save, "" none
};

class TypedDates : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), QStringLiteral("1001"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), march(25));
        computation(db(), QStringLiteral("1001"), "600", "300", "100", "0");
        payment(db(), QStringLiteral("1001"), QStringLiteral("OR1001"), 1, "588", "12", march(20));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, "
                                    "Entry) VALUES ('1001', 'OR 5521', ?, 'Refund of excess payment', 'Cash on hand')"),
                     {QDateTime(march(20), QTime(0, 0))});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET DateDenied = ? WHERE IDNum = '1001'"),
                     {QDateTime(QDate(2024, 6, 15), QTime(0, 0))});
    }

    QString storedDay(const char *sql)
    {
        const QVariant v = db().scalar(QString::fromLatin1(sql), {QStringLiteral("1001")});
        return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    }
};

const TypedCase kCases[] = {
    {"01/05/0024", "%1 cannot be before 01/01/1995.", nullptr},
    {"12/31/1994", "%1 cannot be before 01/01/1995.", nullptr},
    {"13/45/2024", "%1: \"13/45/2024\" is not a date. Type the date as mm/dd/yyyy.", nullptr},
    {"01/01/1995", nullptr, "01/01/1995"},
    {"07/01/2024", nullptr, "07/01/2024"},
};

} // namespace

// Each window, opened on the claim, a date typed into its box and saved:
// stored as typed, or refused in the words naming the box (the rest of
// the record as it was), the typing kept.
TEST_P(TypedDates, EachWindowStoresADayAClaimCanHoldOrRefusesItNamingTheBox)
{
    struct DateWindow {
        const char *what;
        const char *box;       // the box as its refusal names it
        const char *storedSql; // the box's stored day
        std::function<ui::MaskedEdit *()> open;
        std::function<bool()> save;
        std::function<ui::Dialog &()> window;
    };
    const DateWindow windows[] = {
        {"Petty Cash Voucher", "The date of payment", "SELECT DatePaid FROM Medicare.tbMedPettyCash WHERE IDNum = ?",
         [] {
             frmPettyCash &w = ui::loaded<frmPettyCash>();
             w.txtSearch->setText(QStringLiteral("1001"));
             w.cmdSearch_Click();
             return w.txtDateofPayment;
         },
         [] { return ui::instance<frmPettyCash>().cmdSave_Click(); },
         []() -> ui::Dialog & { return ui::instance<frmPettyCash>(); }},
        {"Denied Claims", "Date of Approval", "SELECT DateApproved FROM Medicare.tbMedPatient WHERE IDNum = ?",
         [] {
             auto &w = ui::instance<frmDenied>();
             w.IdNum = QStringLiteral("1001");
             w.PatientName = QStringLiteral("DELA CRUZ, JUAN S");
             return ui::loaded<frmDenied>().dtApproved;
         },
         [] { return ui::instance<frmDenied>().cmdSave_Click(); },
         []() -> ui::Dialog & { return ui::instance<frmDenied>(); }},
    };
    for (const DateWindow &window : windows) {
        for (const TypedCase &c : kCases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(window.what), QLatin1String(c.typed)).toStdString());
            const QString before = storedDay(window.storedSql);
            ui::MaskedEdit *box = window.open();
            box->setText(QString::fromLatin1(c.typed));
            if (c.refusal)
                ui_.expectMessage(QString::fromLatin1(c.refusal).arg(QLatin1String(window.box)))
                    .withProgramTitle()
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            EXPECT_EQ(window.save(), c.refusal == nullptr);
            ui_.verify();
            EXPECT_EQ(storedDay(window.storedSql), c.stored ? QString::fromLatin1(c.stored) : before);
            EXPECT_EQ(storedDay("SELECT DateDenied FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                      QStringLiteral("06/15/2024"));
            if (window.window().isLoaded()) {
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the typing kept";
                window.window().unload();
            }
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(TypedDates);
