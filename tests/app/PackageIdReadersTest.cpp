// A claim's package ID read by every window and print that reads it, one
// way: the ID as the program writes it, with a blank around it in the
// package table or in the claim, stored twice in the package table (which
// names no package, and the windows say so), and '1 ' (no package). The
// windows' own code reads it (the computation window, the entry window's
// case rate, the payment windows' package of a claim, Claim Form 2's rates),
// the prints are rendered and read by their text.
#include "common/ClaimLookups.h"
#include "entry/PackageAndMemberLoaders.h"
#include "followup/PaymentData.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/Form2Lookups.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

const QString kClaim = QStringLiteral("119953");

class PackageIdReaders : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        if (IsSkipped())
            return;
        report::TemplateLocator::setRoot({});
        // Claim 119953, discharged in March, its hospital claim 5,600.00 paid
        // 6,000.00, a doctor's fee paid.
        stay("119953", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
        bill("119953", {5000, 3000, 1500, 500});
        Saved computed;
        computed.packageId = "45";
        computed.medicare = {3000, 2000, 600, 0};
        saved("119953", computed);
        const QDateTime paid(QDate(2024, 3, 20), QTime(0, 0));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
                                    "AdmDate, dcrdate) VALUES (?, 'H1', 'DELA CRUZ', 'JUAN', 'S', ?, ?)"),
                     {kClaim, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 3, 5), QTime(10, 0))});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                                    "MedOutside, isForm2Charges) VALUES (?, 3000, 2000, 600, 0, 0, 1)"),
                     {kClaim});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, "
                                    "Tax) VALUES (?, 'OR0150001', 1, ?, 6000, 0)"),
                     {kClaim, paid});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment, OrNumber, "
                                    "DatePaid) VALUES (?, 'D1', 2400, 2400, 'OR0150001', ?)"),
                     {kClaim, paid});
    }

    // The detail rows of a print of March 2024.
    QStringList printed(const char *name)
    {
        const auto r = report::Report::open(QStringLiteral("\\Reports\\") + QLatin1String(name));
        const bool byDoctor = QByteArray(name).startsWith("PF");
        const QString from = QStringLiteral("03/01/2024"), to = QStringLiteral("03/31/2024");
        if (byDoctor) {
            EXPECT_TRUE(r->setParameter(QStringLiteral("@STARTDATE"), from));
            EXPECT_TRUE(r->setParameter(QStringLiteral("@ENDDATE"), to));
        } else {
            EXPECT_TRUE(r->setParameter(QStringLiteral("@STRSTARTDATE"), from));
            EXPECT_TRUE(r->setParameter(QStringLiteral("@STRENDDATE"), to));
            EXPECT_TRUE(r->setParameter(QStringLiteral("@STRMEMBERTYPE"), QStringLiteral("0")));
        }
        r->logOn(globals().db(), QStringLiteral("Medicare"));
        return bandTexts(r->render(), report::BandKind::Detail);
    }
};

TEST_P(PackageIdReaders, EveryWindowAndPrintReadsTheClaimsPackageOneWay)
{
    const struct Variant {
        const char *what;
        QStringList stored; // the package table's IDs of package 45
        const char *claimId; // the computation's PackageID
        bool named;          // the ID names package 45
        bool package;        // the claim has a package
    } variants[] = {
        {"as the program writes it", {"45"}, "45", true, true},
        {"padded in the package table", {"45 "}, "45", true, true},
        {"padded in the claim", {"45"}, " 45 ", true, true},
        {"stored twice", {"45", "45 "}, "45", false, true},
        {"no package, padded", {"45"}, "1 ", false, false},
        {"no package, empty", {"45"}, "", false, false},
        {"no package, zero", {"45"}, "0", false, false},
    };
    const QString twice = QStringLiteral("Package 45 is stored more than once (its ID with blanks around it)");
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPackage WHERE TRIM(PackageID) = '45'"));
        for (const QString &id : v.stored)
            package(db(), {id.toLatin1().constData(), "PNEUMONIA II", 32000, 9600, 22400, 50, 50, true, true, true});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ? WHERE IDNum = ?"),
                     {QString::fromLatin1(v.claimId), kClaim});
        const bool toldTwice = v.stored.size() > 1;
        const QString shown = v.named ? QStringLiteral("PNEUMONIA II") : QString();

        // Automatic Computation: the 1st case rate, or words where it cannot be shown.
        if (toldTwice)
            ui_.expectMessage(twice + QStringLiteral(": the 1st case rate this claim was saved with cannot be shown "
                                                     "or priced here. Choose another, or have the package corrected, "
                                                     "before you save."))
                .withTitle(QStringLiteral("MESSAGE"));
        const auto window = open(kClaim.toLatin1().constData());
        ui_.verify();
        EXPECT_EQ(window->rows[0].caption, v.named ? shown : QStringLiteral("NONE"));

        // Medicare Data Entry: the 1st case rate, or words.
        db::Database &db = globals().db();
        const QString id = QString::number(mdlMembers::GetPackageID(db, kClaim));
        entry::PackageCombos first;
        entry::LoadFirstPackageInfo(db, id, first, entry::entryRules(entry::EntryWindow::AllCaseRates));
        EXPECT_EQ(first.cmbpackageText, shown);
        EXPECT_EQ(entry::unshownPackage(db, id, QStringLiteral("1st Case Rate")).has_value(), toldTwice);

        // The payment windows: a package claim, and its package's amounts.
        EXPECT_EQ(mdlMembers::HasPackage(db, kClaim), v.package);
        const auto ofClaim = followup::claimPackage(db, kClaim);
        EXPECT_EQ(ofClaim ? ofClaim->amount : num::Currency(), v.named ? num::Currency::fromWhole(32000) : num::Currency());
        EXPECT_EQ(followup::packageAmount(db, mdlMembers::GetPackageID(db, kClaim)).value_or(num::Currency()),
                  v.named ? num::Currency::fromWhole(32000) : num::Currency());
        EXPECT_EQ(followup::packageHospitalShare(db, mdlMembers::GetPackageID(db, kClaim)), v.named ? 22400 : 0);

        // Claim Form 2's package rates.
        EXPECT_EQ(modTemp::LoadPackageRates(db, id).amount, v.named ? 32000.0 : 0.0);

        // The prints of package claims list it as the payment windows read
        // it, its ID as read.
        for (const char *print : {"BreakDownPackage.rpt", "BreakDownOverPayment.rpt", "BreakDownDifferenceOnPackage.rpt"}) {
            SCOPED_TRACE(print);
            const QStringList rows = printed(print);
            const QStringList expected{QStringLiteral("119953 | DELA CRUZ, JUAN S | 45 | 5,600.00 | 6,000.00 | 400.00")};
            EXPECT_EQ(rows, v.package ? expected : QStringList());
        }
        const QStringList fees = printed("PFCollectionPackage.rpt");
        EXPECT_EQ(fees.filter(kClaim).size(), v.package ? 1 : 0) << fees.join(u'\n').toStdString();
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PackageIdReaders);
