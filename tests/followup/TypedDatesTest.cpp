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

TEST_P(TypedDates, PettyCashStoresADayAClaimCanHoldOrRefusesItNamingTheBox)
{
    for (const TypedCase &c : kCases) {
        SCOPED_TRACE(c.typed);
        const QString before = storedDay("SELECT DatePaid FROM Medicare.tbMedPettyCash WHERE IDNum = ?");
        frmPettyCash &w = ui::loaded<frmPettyCash>();
        w.txtSearch->setText(QStringLiteral("1001"));
        w.cmdSearch_Click();
        w.txtDateofPayment->setText(QString::fromLatin1(c.typed));
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal).arg(QStringLiteral("The date of payment")))
                .withProgramTitle()
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        EXPECT_EQ(w.cmdSave_Click(), c.refusal == nullptr);
        ui_.verify();
        EXPECT_EQ(storedDay("SELECT DatePaid FROM Medicare.tbMedPettyCash WHERE IDNum = ?"),
                  c.stored ? QString::fromLatin1(c.stored) : before);
        EXPECT_EQ(w.txtDateofPayment->text(), QString::fromLatin1(c.typed)) << "the typing kept";
        w.unload();
    }
}

TEST_P(TypedDates, TheDenialWindowStoresADayAClaimCanHoldOrRefusesItNamingTheBox)
{
    for (const TypedCase &c : kCases) {
        SCOPED_TRACE(c.typed);
        const QString before = storedDay("SELECT DateApproved FROM Medicare.tbMedPatient WHERE IDNum = ?");
        auto &w = ui::instance<frmDenied>();
        w.IdNum = QStringLiteral("1001");
        w.PatientName = QStringLiteral("DELA CRUZ, JUAN S");
        ui::loaded<frmDenied>();
        w.dtApproved->setText(QString::fromLatin1(c.typed));
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal).arg(QStringLiteral("Date of Approval")))
                .withProgramTitle()
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        EXPECT_EQ(w.cmdSave_Click(), c.refusal == nullptr);
        ui_.verify();
        EXPECT_EQ(storedDay("SELECT DateApproved FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                  c.stored ? QString::fromLatin1(c.stored) : before);
        EXPECT_EQ(storedDay("SELECT DateDenied FROM Medicare.tbMedPatient WHERE IDNum = ?"), QStringLiteral("06/15/2024"));
        if (c.refusal) {
            EXPECT_EQ(w.dtApproved->text(), QString::fromLatin1(c.typed)) << "the typing kept";
            w.unload();
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(TypedDates);
