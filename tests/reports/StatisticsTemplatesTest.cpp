// The mandatory monthly hospital report's printed pages on the demo
// hospital's last month, as the report viewer fills them: the two front
// pages and the back page with its seven sections, laid out and written to
// PDF, on both engines.
#include "demo/DemoHospital.h"
#include "platform/components/ClaimRecord.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "reports/HospitalStatistics.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace cd;

namespace {

class StatisticsTemplates : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        demo::DemoOptions options;
        options.admissions = 400;
        demo::generate(db(), options);
        const QDate first(options.today.year(), options.today.month(), 1);
        month = {first.addMonths(-1), first.addDays(-1)};
    }

    // Lays the report out and writes it as PDF; the text of its pages.
    QString print(report::Report &r, const char *file)
    {
        r.logOn(db(), QStringLiteral("Medicare"));
        const report::Document doc = r.render();
        const QString path = dir.filePath(QLatin1String(file));
        report::exportDocument(doc, report::ExportFormat::Pdf, path);
        QFile pdf(path);
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-") << file;
        return doc.plainText();
    }

    // The front page's values, as the viewer gives them: the hospital as the
    // claim record component reads it, the active signatory, the settings.
    std::unique_ptr<report::Report> front(const char *name)
    {
        auto r = report::Report::open(QStringLiteral("\\Reports\\") + QLatin1String(name));
        ClaimRecord claim;
        EXPECT_TRUE(claim.InitConnection([this]() -> db::Database & { return db(); }));
        const ClaimRecord::HospitalObject &h = claim.Hospital;
        const db::Recordset settings =
            db().query(QStringLiteral("SELECT region, AuthorizedBeds FROM Medicare.tbMedHospital"));
        const QString signatory =
            db().scalar(QStringLiteral("SELECT SignatoryName FROM Medicare.tbMedSignatory WHERE isActive = 1")).toString();
        const QList<std::pair<const char *, QVariant>> values = {
            {"@STARTDATE", month.start},
            {"ENCODER", QStringLiteral("ANA M. REYES")},
            {"SIGNATORY", signatory.toUpper()},
            {"MONTH", month.endText()},
            {"ACCREDITATIONNO", h.AccreditationNo},
            {"HOSPITALNAME", h.HospitalName},
            {"STREET", h.Street},
            {"MUNICIPALITY", h.Municipality},
            {"PROVINCE", h.Province},
            {"ZIPCODE", h.ZipCode},
            {"REGION", settings.text(QStringLiteral("region"))},
            {"CATEGORY", QStringLiteral("Level ") + h.Category},
            {"DOHAUTHORIZEDBEDS", settings.text(QStringLiteral("AuthorizedBeds"), QStringLiteral("300"))},
            {"PHICACCREDITEDBEDS", h.Beds},
        };
        for (const auto &[parameter, value] : values)
            EXPECT_TRUE(r->setParameter(QLatin1String(parameter), value)) << parameter;
        hospital = h;
        signatoryName = signatory.toUpper();
        return r;
    }

    ClaimRecord::HospitalObject hospital;
    QString signatoryName;
    stats::Period month;
    QTemporaryDir dir;
};

TEST_P(StatisticsTemplates, FrontPagesShowTheMonthsCensus)
{
    db::Recordset census = db().call(QStringLiteral("MedicRep_MandatoryCensus"), {month.start, month.end});
    const qint64 admissions = census.integer(QStringLiteral("NHIPAdmissions")) +
                              census.integer(QStringLiteral("NONNHIPAdmissions"));
    const qint64 patientDays = census.integer(QStringLiteral("NHIPPatientDays")) +
                               census.integer(QStringLiteral("NONNHIPPatientDays"));
    ASSERT_GT(admissions, 0);
    const int beds = db().scalar(QStringLiteral("SELECT AuthorizedBeds FROM Medicare.tbMedHospital")).toInt();
    const QString occupancy =
        QString::number(100.0 * double(patientDays) / (double(beds) * double(month.start.daysTo(month.end) + 1)), 'f', 2);

    auto newer = front("MandatoryReportNewFrontNew.rpt");
    ASSERT_FALSE(signatoryName.isEmpty());
    ASSERT_FALSE(hospital.AccreditationNo.isEmpty());
    const QString text = print(*newer, "front-new.pdf");
    for (const QString &part :
         {QStringLiteral("MANDATORY MONTHLY HOSPITAL REPORT"),
          QStringLiteral("For the period ") + month.start.toString(QStringLiteral("MMMM d, yyyy")),
          QStringLiteral("Bayanihan General Hospital"), hospital.AccreditationNo, hospital.Municipality,
          QStringLiteral("Level ") + hospital.Category, QStringLiteral("ANA M. REYES"), signatoryName,
          QStringLiteral("1. Total number of admissions"), QStringLiteral("5. Bed occupancy rate (%)")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(admissions))) << text.toStdString();
    EXPECT_TRUE(text.contains(occupancy)) << occupancy.toStdString() << "\n" << text.toStdString();

    auto older = front("MandatoryReportNewFront.rpt");
    const QString oldText = print(*older, "front-old.pdf");
    EXPECT_TRUE(oldText.contains(QStringLiteral("For the month of ") + month.end.toString(QStringLiteral("MMMM yyyy"))))
        << oldText.toStdString();
    EXPECT_TRUE(oldText.contains(occupancy)) << oldText.toStdString();
}

TEST_P(StatisticsTemplates, BackPageShowsTheSavedSectionsInTheirOrder)
{
    auto back = report::Report::open(QStringLiteral("\\Reports\\MandatoryReportBackNEW.rpt"));
    // The viewer's texts: the period as "mm/dd/yyyy", the administrator's line.
    back->setParameter(QStringLiteral("@STARTDATE"), month.startText());
    back->setParameter(QStringLiteral("@ENDDATE"), month.endText());
    back->setParameter(QStringLiteral("ADMINISTRATOR"), QStringLiteral("MARIA L. SANTOS, MD - Medical Director"));
    const char *const sections[] = {"Top10CausesofConfinemet.rpt", "Top10Procedures.rpt", "SurgicalSterilization.rpt",
                                    "ObstetricalProcedure.rpt",    "CeasarianSection.rpt", "MortalityCensus.rpt",
                                    "Top5Referrals.rpt"};
    for (const char *name : sections) {
        report::Report &s = back->openSubreport(QLatin1String(name));
        s.setParameter(QStringLiteral("@STARTDATE"), month.startText());
        s.setParameter(QStringLiteral("@ENDDATE"), month.endText());
        s.logOn(db(), QStringLiteral("Medicare"));
    }
    const QString text = print(*back, "back.pdf");

    // The stored rows, each section in its place and its rows in order.
    db::Recordset rs = db().call(QStringLiteral("Medic_GetMandatoryReportData"), {month.start, month.end});
    ASSERT_EQ(rs.recordCount(), 39);
    const QStringList titles = {QStringLiteral("1. Common Causes of Confinement"),
                                QStringLiteral("2. Surgical Output - Top 10 Procedures"),
                                QStringLiteral("3. Total Surgical Sterilization"),
                                QStringLiteral("5. Obstetrical Procedures"),
                                QStringLiteral("5.1. Indications (For Ceasarian Section)"),
                                QStringLiteral("6. Monthly Mortality Census (All Cases)"), QStringLiteral("7. Referrals")};
    qsizetype at = 0;
    for (const QString &title : titles) {
        const qsizetype found = text.indexOf(title, at);
        EXPECT_GT(found, at - 1) << title.toStdString();
        at = std::max(at, found);
    }
    const QString firstCause = db().scalar(QStringLiteral("SELECT Description FROM Medicare.tbMedStatisticsReport "
                                                          "WHERE TransType = 'A' AND RowNum = 1")).toString();
    ASSERT_FALSE(firstCause.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("1 ") + firstCause) || text.contains(firstCause)) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("TOTAL NUMBER OF DELIVERIES")),
              text.indexOf(QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES")));
    EXPECT_TRUE(text.contains(QStringLiteral("PATIENT`S REQUEST")));
    EXPECT_TRUE(text.contains(QStringLiteral("MARIA L. SANTOS, MD - Medical Director")));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(StatisticsTemplates);
