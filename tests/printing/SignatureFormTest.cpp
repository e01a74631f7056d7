// The Claim Signature Form and the summarized statement of account on
// claims of the demo hospital, opened by report number as the windows open
// them, rendered to PDF and read back, on both engines: the form prints the
// claim's doctors with a fee three a page in the claim's doctor order,
// whatever their roles, on every layout; a claim computed and not yet
// entered prints its patient, member and stay from the hospital's records,
// and its statement its signature lines.
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/fmt/Format.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"

#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

using namespace cd;

namespace {

using test::shows;

const QString User = QStringLiteral("E0001");

// A doctor of the claim as the test gives it: role tag, whether it has a
// fee, and what the form must print for it.
struct ClaimDoctor {
    const char *role;
    bool fee;
    QString code, name;
};

class SignatureFormTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        demo::DemoOptions options;
        options.seed = 7;
        options.admissions = 300;
        test::openDemoForReports(db(), options, User);
        // An entered claim with its Claim Form 1, and the hospital's doctors.
        claim_ = db().scalar(QStringLiteral("SELECT MIN(p.IDNum) FROM Medicare.tbMedPatient p "
                                            "JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum "
                                            "JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum"))
                     .toString();
        ASSERT_FALSE(claim_.isEmpty());
        db::Recordset rs = db().query(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName "
                                                     "FROM Build_File.tbcoDoctor ORDER BY DoctorID"));
        for (; !rs.eof(); rs.moveNext())
            doctors_.push_back({nullptr, true, rs.text(QStringLiteral("DoctorID")),
                                rs.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                                    rs.text(QStringLiteral("FirstName")).trimmed()});
        ASSERT_GE(doctors_.size(), 8u);
        signatory_ = db().scalar(QStringLiteral("SELECT MIN(SignatoryID) FROM Medicare.tbMedSignatory")).toString();
    }

    // The claim's doctors become these, listed on the claim in this order.
    void giveDoctors(const std::vector<ClaimDoctor> &doctors)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {claim_});
        int row = 0;
        for (const ClaimDoctor &d : doctors)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                        "MedicarePF) VALUES (?, ?, ?, ?, ?, ?)"),
                         {claim_, d.code, QString::number(++row), QString::fromLatin1(d.role),
                          d.fee ? QVariant(1500) : QVariant(), d.fee ? QVariant(1200) : QVariant()});
    }

    QString page(int layout, int first, const QString &claim)
    {
        return test::printedReport(db(), nav::Viewer::frmView,
                                   {{"WhatReport", 86},
                                    {"ReportType", layout},
                                    {"IdNum", claim},
                                    {"UserID", User},
                                    {"SignatoryID", signatory_},
                                    {"DocCount1", first},
                                    {"DocCount2", first + 1},
                                    {"DocCount3", first + 2}},
                                   dir_.filePath(QStringLiteral("csf.pdf")));
    }

    // The page prints these doctors, in this order, and none of the others.
    void expectDoctors(const QString &printed, const std::vector<ClaimDoctor> &shown,
                       const std::vector<ClaimDoctor> &all)
    {
        QString flat = printed;
        flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        qsizetype at = -1;
        for (const ClaimDoctor &d : shown) {
            const qsizetype found = flat.indexOf(d.name);
            EXPECT_GT(found, at) << d.name.toStdString() << " on the page, after the one before:\n"
                                 << printed.toStdString();
            at = std::max(at, found);
        }
        for (const ClaimDoctor &d : all) {
            if (std::none_of(shown.begin(), shown.end(), [&](const ClaimDoctor &s) { return s.code == d.code; })) {
                EXPECT_FALSE(flat.contains(d.name)) << d.name.toStdString() << " is not on this page";
            }
        }
    }

    QTemporaryDir dir_;
    QString claim_;
    QString signatory_;
    std::vector<ClaimDoctor> doctors_;
};

// A surgeon and an anesthesiologist beside the attending physician: the
// first page prints all three, on the complete form and every pre-printed
// layout, each with its role.
TEST_P(SignatureFormTest, ADoctorOfEachRoleOnTheFirstPageOfEveryLayout)
{
    const std::vector<ClaimDoctor> claimDoctors = {
        {"A", true, doctors_[0].code, doctors_[0].name},
        {"S", true, doctors_[1].code, doctors_[1].name},
        {"P", true, doctors_[2].code, doctors_[2].name},
    };
    giveDoctors(claimDoctors);
    ASSERT_EQ(modTemp::GetDoctorPages(db(), claim_).toDouble(), 1.0);
    for (int layout : {2, 3, 4, 5}) {
        SCOPED_TRACE(layout);
        const QString printed = page(layout, 1, claim_);
        EXPECT_TRUE(shows(printed, QStringLiteral("PART III - PROFESSIONAL SERVICES")));
        // The claim's doctor order: physician, surgeon, anesthesiologist.
        expectDoctors(printed, {claimDoctors[2], claimDoctors[1], claimDoctors[0]}, claimDoctors);
        for (const char *role : {"Attending physician", "Surgeon", "Anesthesiologist"})
            EXPECT_TRUE(shows(printed, QString::fromLatin1(role)));
        // Positions past the claim's doctors print none.
        expectDoctors(page(layout, 4, claim_), {}, claimDoctors);
    }
}

// Seven doctors with a fee (and one without) listed on the claim in no
// order: three pages, positions 1-3, 4-6 and 7-9 in the claim's doctor
// order (by rank, then physician, surgeon, anesthesiologist), each doctor
// on one page; the doctor without a fee on none. A fee is decided to the
// centavo, alike for the pages and their rows: 0.004 is none, 0.005 one.
TEST_P(SignatureFormTest, SevenDoctorsOnThreePagesInTheClaimsOrder)
{
    std::vector<ClaimDoctor> listed;
    const char *const roles[] = {"A2", "P", "S", "P3", "A", "S2", "P2", "S3"};
    for (int i = 0; i < 8; ++i)
        listed.push_back({roles[i], i != 7, doctors_[size_t(i)].code, doctors_[size_t(i)].name});
    giveDoctors(listed);
    const auto doctor = [&](const char *role) {
        return *std::find_if(listed.begin(), listed.end(),
                             [&](const ClaimDoctor &d) { return QLatin1String(d.role) == QLatin1String(role); });
    };
    const struct {
        QVariant lastFee; // of the eighth doctor, S3
        bool counted;
    } fees[] = {{QVariant(), false}, {0.004, false}, {-0.004, false}, {0.005, true}};
    for (const auto &f : fees) {
        SCOPED_TRACE(QStringLiteral("a fee of %1").arg(f.lastFee.toString()).toStdString());
        db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET actualPF = ? WHERE IDNum = ? AND DocType = 'S3'"),
                     {f.lastFee, claim_});
        const double withFee = f.counted ? 8 : 7;
        EXPECT_NEAR(modTemp::GetDoctorPages(db(), claim_).toDouble() * 3, withFee, 1e-9)
            << "the pages are counted by the doctors with a fee";
        std::vector<std::vector<ClaimDoctor>> expected = {
            {doctor("P"), doctor("S"), doctor("A")},
            {doctor("P2"), doctor("S2"), doctor("A2")},
            {doctor("P3")},
        };
        if (f.counted)
            expected[2].push_back(doctor("S3"));
        for (int layout : {2, 5})
            for (int k = 1; k <= 4; ++k) {
                SCOPED_TRACE(QStringLiteral("layout %1, page %2").arg(layout).arg(k).toStdString());
                expectDoctors(page(layout, 3 * k - 2, claim_),
                              k <= 3 ? expected[size_t(k - 1)] : std::vector<ClaimDoctor>{}, listed);
            }
    }
}

// Each doctor prints with the role the claim forms give its tag: the
// claim's first physician as its attending physician, a numbered tag by its
// letter, and a tag that names no role (a reader's, or none) as a physician,
// never with an empty Role.
TEST_P(SignatureFormTest, EachDoctorPrintsWithTheRoleTheClaimFormsGiveItsTag)
{
    const struct {
        const char *tag, *role;
    } cases[] = {
        {"P", "Attending physician"}, {"S3", "Surgeon"},   {"C2", "Cardiologist"}, {"A", "Anesthesiologist"},
        {"RT", "Physician"},          {"ECG", "Physician"}, {"RR", "Physician"},   {"ROD", "Physician"},
        {"2D", "Physician"},          {"", "Physician"},
    };
    ASSERT_GE(doctors_.size(), std::size(cases));
    std::vector<ClaimDoctor> claimDoctors;
    std::map<QString, QString> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        claimDoctors.push_back({cases[i].tag, true, doctors_[i].code, doctors_[i].name});
        expected[doctors_[i].name] = QString::fromLatin1(cases[i].role);
    }
    giveDoctors(claimDoctors);
    // The Role printed on each doctor's line, under the caption "Role".
    std::map<QString, QString> printed;
    for (int first = 1; first <= int(std::size(cases)); first += 3) {
        report::Document doc;
        test::printedReport(db(), nav::Viewer::frmView,
                            {{"WhatReport", 86},
                             {"ReportType", 2},
                             {"IdNum", claim_},
                             {"UserID", User},
                             {"SignatoryID", signatory_},
                             {"DocCount1", first},
                             {"DocCount2", first + 1},
                             {"DocCount3", first + 2}},
                            dir_.filePath(QStringLiteral("csf.pdf")), nullptr, &doc);
        ASSERT_EQ(doc.pageCount(), 1);
        const std::vector<report::Item> &items = doc.pages[0].items;
        const auto caption = std::find_if(items.begin(), items.end(), [](const report::Item &i) {
            return i.kind == report::Item::Text && i.text == QLatin1String("Role");
        });
        ASSERT_NE(caption, items.end());
        std::map<int, std::pair<QString, QString>> lines; // block: name, role
        for (const report::Item &i : items) {
            if (i.kind != report::Item::Text || i.block < 0 ||
                doc.blocks[size_t(i.block)].kind != report::BandKind::Detail)
                continue;
            const auto named = std::find_if(expected.begin(), expected.end(),
                                            [&i](const auto &e) { return i.text.startsWith(e.first); });
            if (named != expected.end())
                lines[i.block].first = named->first;
            else if (std::abs(i.rect.left() - caption->rect.left()) < 1)
                lines[i.block].second = i.text;
        }
        for (const auto &[block, line] : lines)
            printed[line.first] = line.second;
    }
    EXPECT_EQ(printed, expected);
}

// A claim computed and not yet entered: the signature form prints the
// member, the patient and the stay from the hospital's records and Claim
// Form 1; every layout of the summarized statement prints its signature
// lines and the patient.
TEST_P(SignatureFormTest, AClaimNotYetEnteredPrintsItsValuesAndSignatureLines)
{
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT a.IDNum, a.AdmDate, a.DcrDate, m.LastName, m.FirstName, f.MemberNumber, "
                       "mb.LastName AS MemberLast FROM Medicare.tbMedActual c "
                       "JOIN Patient_Data.tbPatient a ON a.IDNum = c.IDNum "
                       "JOIN Patient_Data.tbMaster m ON m.hospnum = a.HospNum "
                       "JOIN Medicare.tbMedForm1 f ON f.IDNum = c.IDNum "
                       "JOIN Medicare.tbMedMember mb ON mb.MemberNumber = f.MemberNumber "
                       "WHERE a.DcrDate IS NOT NULL "
                       "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = c.IDNum) "
                       "ORDER BY a.IDNum"));
    ASSERT_FALSE(rs.isEmpty()) << "the demo hospital has claims computed and awaiting their entry";
    const QString claim = rs.text(QStringLiteral("IDNum"));
    const QString patient = rs.text(QStringLiteral("LastName")).trimmed();
    const QString dates = QStringLiteral("Confined %1 to %2")
                              .arg(fmt::formatDate(rs.dateTime(QStringLiteral("AdmDate")), QStringLiteral("mm/dd/yyyy")),
                                   fmt::formatDate(rs.dateTime(QStringLiteral("DcrDate")), QStringLiteral("mm/dd/yyyy")));
    for (int layout : {2, 5}) {
        SCOPED_TRACE(layout);
        const QString printed = page(layout, 1, claim);
        for (const QString &text : {rs.text(QStringLiteral("MemberNumber")), rs.text(QStringLiteral("MemberLast")).trimmed(),
                                    patient, claim, dates})
            EXPECT_TRUE(shows(printed, text));
    }
    for (int layout = 1; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const QString printed =
            test::printedReport(db(), nav::Viewer::frmView, {{"WhatReport", 58}, {"ReportType", layout}, {"IdNum", claim}},
                                dir_.filePath(QStringLiteral("soa.pdf")));
        for (const QString &text : {QStringLiteral("Prepared by"), QStringLiteral("Conforme: patient or representative"),
                                    patient, claim})
            EXPECT_TRUE(shows(printed, text));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(SignatureFormTest);
