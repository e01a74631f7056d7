// An amount decided to the centavo in a statement, on both engines, as
// num::compareToCentavo decides it: half a centavo is a whole one however
// SQLite's floating sum and difference of the stored amounts come out.
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/num/Currency.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class DialectCentavos : public test::EngineTest {};

TEST_P(DialectCentavos, AnAmountsCentavosAreDecidedAsTheProgramDecidesThem)
{
    const struct {
        const char *amount, *tax, *claim; // paid: amount and tax, against the claim
        qint64 centavos;                  // of paid - claim, a half away from zero
    } cases[] = {
        {"15288.005", "312.00", "15600.00", 1},  // SQLite's difference: 0.00499999999919964
        {"11399.995", "0", "11400.00", -1},      // -0.00499999999919964
        {"5488.004", "112.00", "5600.00", 0},    // short of half a centavo
        {"5487.996", "112.00", "5600.00", 0},
        {"5488.0049", "112.00", "5600.00", 0},
        {"5488.01", "112.00", "5600.00", 1},
        {"2554.18", "2194.46", "4748.64", 0},
        {"2.675", "0", "0", 268},
        {"-2.675", "0", "0", -268},
        {"0.005", "0", "0", 1},
        {"-0.005", "0", "0", -1},
        {"1000000.125", "0", "0.12", 100000001},
    };
    const QString centavos = db::centavos(QStringLiteral("Amount + Tax - roomboardamt"));
    int order = 0;
    for (const auto &c : cases) {
        const auto money = [](const char *text) {
            return QVariant::fromValue(*num::Currency::fromDecimalText(QString::fromLatin1(text)));
        };
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, PaymentOrder, Amount, Tax, roomboardamt) "
                                    "VALUES ('1', ?, ?, ?, ?)"),
                     {++order, money(c.amount), money(c.tax), money(c.claim)});
        const QVariant got = db().scalar(
            QStringLiteral("SELECT %1 FROM Medicare.tbMedPayment WHERE IdNum = '1' AND PaymentOrder = ?").arg(centavos),
            {order});
        EXPECT_EQ(got.toLongLong(), c.centavos) << c.amount << " + " << c.tax << " - " << c.claim;

        // The same sign as the program's rule.
        const num::Currency paid = *num::Currency::fromDecimalText(QString::fromLatin1(c.amount)) +
                                   *num::Currency::fromDecimalText(QString::fromLatin1(c.tax));
        const auto rule = num::compareToCentavo(paid, *num::Currency::fromDecimalText(QString::fromLatin1(c.claim)));
        EXPECT_EQ(rule < 0 ? -1 : rule > 0 ? 1 : 0, c.centavos < 0 ? -1 : c.centavos > 0 ? 1 : 0) << c.amount;
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DialectCentavos);
