// Every doctor of a claim on the forms that list doctors, on claims of the
// demo hospital in each schedule given one to six doctors of mixed roles
// (gaps between a role's slots, more cardiologists than any other role, a
// fee under half a centavo among them): each form, rendered as a clerk
// prints it (every page, every part of the print dialog), shows each
// doctor once, with the role its tag names, in the role's place, its fees
// beside it; no page goes out empty. The statement of account prints each
// doctor's fee once. On both engines.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/PatientLookups.h"
#include "demo/Catalogue.h"
#include "demo/DemoHospital.h"
#include "platform/components/DoctorRoles.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/Form2Fill.h"
#include "printing/Form2Printer.h"
#include "printing/Form2Templates.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "printing/ui/frmForm2.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "tests/support/Clerk.h"
#include "tests/printing/DemoClaimForms.h"
#include "tests/printing/MainWindowPages.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

using namespace cd;
using namespace cd::printing;
using doctors::Role;

namespace {

const QString User = QStringLiteral("E0001");

// One printed doctor: its name and the role its line or place gives it.
using Printed = std::multiset<std::pair<QString, QString>>;

// The claims the table gives doctors to: their role tags, in the order the
// claim lists them; a tag may carry the doctor's fee after a colon (else
// 1,000.00, and 100.00 more for each doctor listed before it).
const std::vector<std::vector<const char *>> kClaims = {
    {"P"},
    {"S", "A"},
    {"C", "P", "A", "S"},
    {"A", "P", "P2", "P3"},
    {"P", "S", "S2", "A", "A2", "C"},
    {"P", "P2", "P3", "P4", "P5", "S"},
    {"C", "C2", "RT", "S", "A", "P"},
    // No second physician's slot between the first and the third.
    {"P", "P3", "S"},
    // More cardiologists than any other role.
    {"P", "C", "C2"},
    // A fee under half a centavo is no fee.
    {"P", "S", "A", "A2:0.004"},
};

// One doctor the table gives a claim: its name as the lists print it, its
// role tag and its fee, of which the insurer pays three fifths.
struct Given {
    QString name, tag;
    double fee = 0;
    double phic() const { return fee * 3 / 5; }
    double patient() const { return fee - phic(); }
    bool hasFee() const { return std::abs(fee) >= 0.005; }
};

// An amount as the claim forms print it.
QString amount(double value)
{
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

QString placeName(Role role)
{
    return doctors::roleName(role);
}

QString tagsText(const std::vector<const char *> &tags)
{
    QStringList list;
    for (const char *tag : tags)
        list << QString::fromLatin1(tag);
    return list.join(u' ');
}

// Where each role's block lies on a Claim Form 2 template: the top of its
// caption on the printed form (a pre-printed sheet's are its printed
// twin's).
std::vector<std::pair<double, Role>> rolePlaces(QString templateName)
{
    static const std::map<QString, QString> twins = {
        {QStringLiteral("\\Reports\\NewClaimWithICD_PrePrinted.rpt"), QStringLiteral("\\Reports\\NewClaimWithICD.rpt")},
        {QStringLiteral("\\Reports\\NewClaimForm2_Preprinted.rpt"), QStringLiteral("\\Reports\\NewClaimForm2.rpt")},
        {QStringLiteral("\\Reports\\HOVEK\\NewClaimForm2ACR_PrePrinted.rpt"), QStringLiteral("\\Reports\\NewClaimForm2ACR.rpt")},
        {QStringLiteral("\\Reports\\NewClaimTBDotsPreprinted.rpt"), QStringLiteral("\\Reports\\NewClaimTBDots.rpt")},
        {QStringLiteral("\\Reports\\HOVEK\\NewClaimForm2_Preprinted.rpt"), QStringLiteral("\\Reports\\NewClaimForm2_2.rpt")},
        {QStringLiteral("\\Reports\\NewClaimForm2_Preprinted_3.rpt"), QStringLiteral("\\Reports\\NewClaimForm2_3.rpt")},
        {QStringLiteral("\\Reports\\NewClaimMaternity_Preprinted.rpt"), QStringLiteral("\\Reports\\NewClaimMaternity.rpt")},
    };
    if (twins.count(templateName))
        templateName = twins.at(templateName);
    static std::map<QString, std::vector<std::pair<double, Role>>> read;
    if (const auto it = read.find(templateName); it != read.end())
        return it->second;
    static const std::pair<const char *, Role> captions[] = {{"Attending Physician", Role::Physician},
                                                             {"Surgeon", Role::Surgeon},
                                                             {"Cardiologist", Role::Cardiologist},
                                                             {"Anesthesiologist", Role::Anesthesiologist}};
    std::vector<std::pair<double, Role>> places;
    const report::Document doc = report::Report::open(templateName)->render();
    for (const report::Item &i : doc.pages.front().items)
        for (const auto &[caption, role] : captions)
            if (i.kind == report::Item::Text && i.text == QLatin1String(caption))
                places.push_back({i.rect.top(), role});
    std::sort(places.begin(), places.end());
    return read[templateName] = places;
}

bool hasPlaceOf(const QString &templateName, Role role)
{
    const auto places = rolePlaces(templateName);
    return std::any_of(places.begin(), places.end(), [role](const auto &p) { return p.second == role; });
}

// The sheets a Claim Form 2 print shows, laid out; the print dialog's parts
// printed as the clerk presses each button it offers.
class Sheets : public Form2Screens {
public:
    void showForm(report::Report &report) override { shown.push_back({report.name(), report.render()}); }
    void showPrintDialog(const PrintDialogInputs &inputs) override
    {
        auto &dialog = ui::instance<frmForm2>();
        dialog.setInputs(inputs, *this);
        dialog.load();
        for (QPushButton *part : dialog.cmdPart)
            if (part->isEnabled())
                part->click();
        dialog.unload();
    }
    bool showTrackingNumber() override { return false; }
    void printAcrFormat(const QString &) override {}

    std::vector<std::pair<QString, report::Document>> shown;
};

class ClaimDoctorsPrintedTest : public test::DemoClaimFormsTest {
protected:
    void SetUp() override
    {
        DemoClaimFormsTest::SetUp();
        frmViewInputs().clear();

        // Doctors of the build file whose printed names no other one begins.
        db::Recordset rs = db().query(
            QStringLiteral("SELECT DoctorID, LastName, FirstName FROM Build_File.tbcoDoctor ORDER BY DoctorID"));
        for (; !rs.eof() && doctors_.size() < 6; rs.moveNext()) {
            const QString name = rs.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                                 rs.text(QStringLiteral("FirstName")).trimmed();
            if (name.size() < 5 || std::any_of(doctors_.begin(), doctors_.end(), [&](const auto &d) {
                    return d.second.startsWith(name) || name.startsWith(d.second);
                }))
                continue;
            doctors_.push_back({rs.text(QStringLiteral("DoctorID")), name});
        }
        ASSERT_EQ(doctors_.size(), 6u);
        signatory_ = db().scalar(QStringLiteral("SELECT MIN(SignatoryID) FROM Medicare.tbMedSignatory")).toString();
    }
    void TearDown() override
    {
        ui::unloadAll();
        DemoClaimFormsTest::TearDown();
    }

    // The claim's doctors become the table's, in its computation, on its
    // claim form (a role's n-th doctor in its n-th slot, a tag of no role in
    // the physicians' next free one) and in the user's work rows.
    std::vector<Given> giveDoctors(const QString &idNum, const std::vector<const char *> &tags)
    {
        for (const char *table : {"Medicare.tbMedDoctors", "Medicare.tbMedClaimDoctor", "Medicare.Medic_DumpActualDoctor"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)), {idNum});
        std::vector<Given> given;
        for (size_t i = 0; i < tags.size(); ++i) {
            const QStringList tag = QString::fromLatin1(tags[i]).split(u':');
            given.push_back({doctors_[i].second, tag[0], tag.size() > 1 ? tag[1].toDouble() : 1000 + 100 * double(i)});
        }
        int nextPhysician = 1;
        for (const Given &g : given)
            if (const auto read = doctors::readRoleTag(g.tag); read && read->role == Role::Physician)
                nextPhysician = std::max(nextPhysician, read->number + 1);
        for (size_t i = 0; i < given.size(); ++i) {
            const Given &g = given[i];
            const QString &code = doctors_[i].first;
            const auto read = doctors::readRoleTag(g.tag);
            const Role role = doctors::roleOfTag(g.tag);
            const int number = read ? read->number : nextPhysician++;
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                        "MedicarePF) VALUES (?, ?, ?, ?, ?, ?)"),
                         {idNum, code, QString::number(i + 1), g.tag, g.fee, g.phic()});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, "
                                        "DoctorName, ServicePerformed, DatePerformed, ActualPF, MedicarePF, PatientPF, "
                                        "DoctorNumber1, DoctorNumber2) VALUES (?, ?, ?, ?, ?, 'CONSULTATION', ?, ?, ?, ?, "
                                        "?, ?)"),
                         {idNum, 4 * (number - 1) + static_cast<int>(role) + 1, QString("PSCA").at(int(role)), code,
                          g.name, QDateTime(QDate(2015, 6, 2), QTime(0, 0)), g.fee, g.phic(), g.patient(),
                          QStringLiteral("ACC-") + code, QStringLiteral("TIN-") + code});
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActualDoctor (IDNum, UserID, OrderNum, DocCode, "
                                        "DocType, actualPF, MedicarePF) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {idNum, User, int(i) + 1, code, g.tag, g.fee, g.phic()});
        }
        return given;
    }

    // A report number of the main viewer as a window opens it, laid out.
    report::Document laidOut(const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        QList<nav::Input> given;
        for (const auto &[name, value] : inputs)
            given.push_back({QString::fromLatin1(name), value});
        return test::laidOutAsGiven(db(), nav::Viewer::frmView, given);
    }

    // The doctors a list prints: on each line, the doctor's name and the
    // text under the caption "Role". Counts the pages that print none.
    Printed listed(const report::Document &doc, int *emptyPages = nullptr)
    {
        Printed printed;
        for (const report::Page &page : doc.pages) {
            const auto caption = std::find_if(page.items.begin(), page.items.end(), [](const report::Item &i) {
                return i.kind == report::Item::Text && i.text == QLatin1String("Role");
            });
            std::map<int, std::pair<QString, QString>> lines; // by band instance
            for (const report::Item &i : page.items) {
                if (i.kind != report::Item::Text || i.block < 0 ||
                    doc.blocks[size_t(i.block)].kind != report::BandKind::Detail)
                    continue;
                const auto named = std::find_if(doctors_.begin(), doctors_.end(),
                                                [&i](const auto &d) { return i.text.startsWith(d.second); });
                if (named != doctors_.end())
                    lines[i.block].first = named->second;
                else if (caption != page.items.end() && std::abs(i.rect.left() - caption->rect.left()) < 1)
                    lines[i.block].second = i.text;
            }
            int onPage = 0;
            for (const auto &[block, line] : lines)
                if (!line.first.isEmpty()) {
                    printed.insert(line);
                    ++onPage;
                }
            if (emptyPages && onPage == 0)
                ++*emptyPages;
        }
        return printed;
    }

    // The doctors the sheets of a Claim Form 2 print, each with the role
    // whose block holds its name. Counts the sheets past the first `needed`
    // (those the claim's diagnoses need) that print none. Each block's line
    // prints, after the name and the services, the doctor's fee, the
    // insurer's share and the patient's, or "n/a" in each box without a
    // doctor.
    Printed onClaimForms(const Sheets &sheets, const std::vector<Given> &given, int needed, int &emptySheets)
    {
        int sheet = 0;
        Printed printed;
        for (const auto &[name, doc] : sheets.shown) {
            const auto places = rolePlaces(name);
            EXPECT_GE(places.size(), 3u) << name.toStdString();
            int onSheet = 0;
            for (const report::Page &page : doc.pages)
                for (const report::Item &i : page.items) {
                    const auto named =
                        std::find_if(doctors_.begin(), doctors_.end(), [&i](const auto &d) { return i.text == d.second; });
                    if (i.kind != report::Item::Text || named == doctors_.end())
                        continue;
                    // The block whose caption is the last above the name.
                    QString role = QStringLiteral("outside the doctors' blocks");
                    for (const auto &[top, r] : places)
                        if (top <= i.rect.top() && i.rect.top() - top < 28)
                            role = placeName(r);
                    printed.insert({named->second, role});
                    ++onSheet;
                }
            for (const auto &[top, role] : places) {
                SCOPED_TRACE(QStringLiteral("sheet %1 (%2), %3's block").arg(sheet + 1).arg(name, placeName(role)).toStdString());
                const QStringList line = blockLine(doc, top);
                EXPECT_EQ(line.size(), 5) << line.join(u'|').toStdString();
                if (line.size() != 5)
                    continue;
                const auto doctor = std::find_if(given.begin(), given.end(), [&](const Given &g) { return g.name == line[0]; });
                const QStringList figures = line.mid(2);
                if (doctor == given.end())
                    EXPECT_EQ(line, QStringList(5, QStringLiteral("n/a")));
                else
                    EXPECT_EQ(figures, (QStringList{amount(doctor->fee), amount(doctor->phic()), amount(doctor->patient())}));
            }
            emptySheets += ++sheet > needed && onSheet == 0;
        }
        return printed;
    }

    // The texts of a block's first line below its caption, left to right.
    static QStringList blockLine(const report::Document &doc, double captionTop)
    {
        std::vector<const report::Item *> below;
        for (const report::Item &i : doc.pages.front().items)
            if (i.kind == report::Item::Text && i.rect.top() > captionTop + 1 && i.rect.top() - captionTop < 28)
                below.push_back(&i);
        if (below.empty())
            return {};
        const double first =
            (*std::min_element(below.begin(), below.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); }))
                ->rect.top();
        std::erase_if(below, [first](auto *i) { return std::abs(i->rect.top() - first) > 1; });
        std::sort(below.begin(), below.end(), [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
        QStringList line;
        for (const report::Item *i : below)
            line << i->text.trimmed();
        return line;
    }

    std::vector<std::pair<QString, QString>> doctors_; // code, name as the lists print it
    QString signatory_;
    test::ScriptedUi ui_;
    test::RecordingNavigator navigator_;
};

// The forms that list a claim's doctors, each with its role: Parts III and
// IV in every format, Parts IV and V, the services page and the Claim
// Signature Form; the All Case Rates page and the signature form page by
// page, as their callers print them.
TEST_P(ClaimDoctorsPrintedTest, EveryListPrintsEachDoctorOnceWithItsRole)
{
    const struct {
        const char *schedule;
        QString idNum;
    } schedules[] = {
        {"old", claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart())},
        {"New", claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart())},
        {"All Case Rates", claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1))},
    };
    for (const auto &[schedule, idNum] : schedules) {
        ASSERT_FALSE(idNum.isEmpty());
        for (const auto &tags : kClaims) {
            const auto given = giveDoctors(idNum, tags);
            // The lists print every doctor, the signature form and the All
            // Case Rates page those with a fee.
            Printed expected, withFee;
            for (const Given &g : given) {
                expected.insert({g.name, doctors::listedRoleName(g.tag)});
                if (g.hasFee())
                    withFee.insert({g.name, doctors::listedRoleName(g.tag)});
            }
            const QVariant id = idNum;
            const QVariant user = User;
            std::vector<std::pair<const char *, std::vector<std::pair<const char *, QVariant>>>> lists = {
                {"Form 3 and 4 (Old Format)", {{"WhatReport", 8}, {"IdNum", id}, {"UserID", user}}},
                {"Form 3 and 4 of the computation", {{"WhatReport", 44}, {"IdNum", id}, {"UserID", user}}},
                {"Parts IV and V", {{"WhatReport", 37}, {"MedicType", QStringLiteral("5")}, {"IdNum", id}}},
                {"Professional services", {{"WhatReport", 46}, {"IdNum", id}, {"CompanyID", QString()}}},
            };
            if (QLatin1String(schedule) == QLatin1String("old"))
                lists.push_back({"Form 3 and 4", {{"WhatReport", 2}, {"IdNum", id}, {"UserID", user}}});
            for (const auto &[form, inputs] : lists) {
                SCOPED_TRACE(QStringLiteral("%1 claim %2 (%3): %4")
                                 .arg(QLatin1String(schedule), idNum, tagsText(tags), QLatin1String(form))
                                 .toStdString());
                EXPECT_EQ(listed(laidOut(inputs)), expected);
            }

            // The summarized statement of account: a line of professional
            // fee for each doctor.
            {
                SCOPED_TRACE(QStringLiteral("%1 claim %2 (%3): statement of account")
                                 .arg(QLatin1String(schedule), idNum, tagsText(tags))
                                 .toStdString());
                const report::Document doc = laidOut({{"WhatReport", 58}, {"ReportType", 1}, {"IdNum", id}});
                std::map<QString, int> lines;
                for (const report::Page &page : doc.pages)
                    for (const report::Item &i : page.items)
                        for (const Given &g : given)
                            if (i.kind == report::Item::Text &&
                                i.text.startsWith(QStringLiteral("Professional Fee - ") + g.name))
                                ++lines[g.name];
                for (const Given &g : given)
                    EXPECT_EQ(lines[g.name], 1) << g.name.toStdString();
            }

            // The Claim Signature Form, three doctors a page.
            {
                SCOPED_TRACE(QStringLiteral("%1 claim %2 (%3): Claim Signature Form")
                                 .arg(QLatin1String(schedule), idNum, tagsText(tags))
                                 .toStdString());
                const int pages = int(std::ceil(modTemp::GetDoctorPages(db(), idNum).toDouble() - 1e-9));
                EXPECT_EQ(pages, (int(withFee.size()) + 2) / 3);
                Printed printed;
                int emptyPages = 0;
                for (int page = 0; page < pages; ++page) {
                    const Printed one = listed(laidOut({{"WhatReport", 86},
                                                        {"ReportType", 2},
                                                        {"IdNum", id},
                                                        {"UserID", user},
                                                        {"SignatoryID", signatory_},
                                                        {"DocCount1", 3 * page + 1},
                                                        {"DocCount2", 3 * page + 2},
                                                        {"DocCount3", 3 * page + 3}}),
                                               &emptyPages);
                    printed.insert(one.begin(), one.end());
                }
                EXPECT_EQ(printed, withFee);
                EXPECT_EQ(emptyPages, 0);
            }

            // The All Case Rates Parts III and IV as the main window prints
            // them: a page per count of GetPhysicianCount, page n giving
            // each role's position n.
            if (QLatin1String(schedule) == QLatin1String("All Case Rates")) {
                SCOPED_TRACE(QStringLiteral("claim %1 (%2): All Case Rates Form III and IV").arg(idNum, tagsText(tags)).toStdString());
                std::map<Role, int> byRole;
                for (const Given &g : given)
                    byRole[doctors::roleOfTag(g.tag)] += g.hasFee();
                const int count = modTemp::GetPhysicianCount(db(), idNum).toInt();
                EXPECT_EQ(count, std::max_element(byRole.begin(), byRole.end(), [](const auto &a, const auto &b) {
                                     return a.second < b.second;
                                 })->second);
                Printed printed;
                int emptyPages = 0;
                for (int n = 1; n <= std::max(count, 1); ++n) {
                    const QString position = QString::number(n);
                    const report::Document doc = laidOut({{"WhatReport", 73},
                                                          {"IdNum", id},
                                                          {"UserID", user},
                                                          {"DocCount", position},
                                                          {"SurCount", position},
                                                          {"Anecount", position}});
                    EXPECT_EQ(doc.pageCount(), 1);
                    const Printed one = listed(doc, &emptyPages);
                    printed.insert(one.begin(), one.end());
                }
                EXPECT_EQ(printed, withFee);
                EXPECT_EQ(emptyPages, 0);
                // Printed without positions, as the computation window
                // prints it: every doctor at once.
                EXPECT_EQ(listed(laidOut({{"WhatReport", 73}, {"IdNum", id}, {"UserID", user}})), withFee);
            }
        }
    }
    navigator_.take();
}

// The main window's Form III and IV items, chosen on a claim of each
// schedule on the Computed list as the clerk chooses them: every page they
// open, laid out. Over an item's pages each doctor prints once, in its role:
// the old Parts III and IV list every doctor, the All Case Rates page those
// with a fee, one page per doctor of the largest role, none without one; the
// New schedule's Parts II and III list none (its doctors are on Claim Form
// 2), on one page.
TEST_P(ClaimDoctorsPrintedTest, EveryFormThreeAndFourItemOfTheMainWindowPrintsEachDoctorOnce)
{
    test::PagesShown shown(db());
    MainWindow &w = test::mainWindowForForms(db(), User);
    const struct {
        const char *schedule;
        QString idNum;
    } schedules[] = {
        {"old", claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart())},
        {"New", claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart())},
        {"All Case Rates", claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1))},
    };
    for (const auto &[schedule, idNum] : schedules) {
        ASSERT_FALSE(idNum.isEmpty());
        test::chooseComputed(w, idNum);
        const bool old = QLatin1String(schedule) == QLatin1String("old");
        const bool caseRates = QLatin1String(schedule) == QLatin1String("All Case Rates");
        for (const auto &tags : kClaims) {
            const auto given = giveDoctors(idNum, tags);
            Printed every, withFee;
            std::map<Role, int> byRole;
            for (const Given &d : given) {
                every.insert({d.name, doctors::listedRoleName(d.tag)});
                if (d.hasFee())
                    withFee.insert({d.name, doctors::listedRoleName(d.tag)});
                byRole[doctors::roleOfTag(d.tag)] += d.hasFee();
            }
            const int largestRole = std::max_element(byRole.begin(), byRole.end(), [](const auto &a, const auto &b) {
                                        return a.second < b.second;
                                    })->second;
            const struct {
                const char *item;
                Printed expected;
                int pages;
            } items[] = {
                {"mnuOldFormat", every, 1},
                {"mnuNewFormat", old ? every : Printed{}, 1},
                {"mnuACRFormat", old ? every : caseRates ? withFee : Printed{}, caseRates ? std::max(largestRole, 1) : 1},
                {"mnuACRFormatPreprinted", old ? every : caseRates ? withFee : Printed{},
                 caseRates ? std::max(largestRole, 1) : 1},
            };
            for (const auto &item : items) {
                SCOPED_TRACE(QStringLiteral("%1 claim %2 (%3): %4")
                                 .arg(QLatin1String(schedule), idNum, tagsText(tags), QLatin1String(item.item))
                                 .toStdString());
                ASSERT_TRUE(w.menuItems().action(QLatin1String(item.item))->isEnabled());
                w.menuItems().action(QLatin1String(item.item))->trigger();
                const std::vector<report::Document> pages = shown.take();
                EXPECT_EQ(int(pages.size()), item.pages);
                Printed printed;
                int emptyPages = 0;
                for (const report::Document &doc : pages) {
                    EXPECT_EQ(doc.pageCount(), 1);
                    const Printed one = listed(doc, &emptyPages);
                    printed.insert(one.begin(), one.end());
                }
                EXPECT_EQ(printed, item.expected);
                if (!item.expected.empty()) {
                    EXPECT_EQ(emptyPages, 0);
                }
            }
        }
    }
    navigator_.take();
}

// Claim Form 2 of each schedule in the layouts the main window and the
// entry windows print: every doctor of the claim form once, in its role's
// block, with its fees, over the print dialog's parts or the sheets of the
// print; no sheet without a doctor beyond those the diagnoses need. A
// cardiologist prints wherever the form asked for has the cardiologist's
// block, and no sheet prints on a form without the block where the form
// asked for has it; the old forms have none (the old Parts III and IV list
// the cardiologist, above).
TEST_P(ClaimDoctorsPrintedTest, EveryClaimFormPrintsEachDoctorOnceInItsRolesPlace)
{
    const struct {
        const char *schedule;
        QString idNum;
        std::vector<int> formTypes;
    } schedules[] = {
        {"old", claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart()), {1, 2, 3, 4, 7, 8, 9, 10, 11, 12}},
        {"New", claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart()), {2, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
        {"All Case Rates", claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1)), {1, 2, 3, 4}},
    };
    const Globals &g = globals();
    for (const auto &s : schedules) {
        ASSERT_FALSE(s.idNum.isEmpty());
        const FormDates dates{.admitted = admissionDateOf(db(), s.idNum),
                              .server = g.gServerDate(),
                              .formsImplementation = g.settings.FormsImplementationDate,
                              .acrImplementation = g.settings.ACRFormsImplementationDate};
        for (const auto &tags : kClaims) {
            const auto given = giveDoctors(s.idNum, tags);
            for (const int formType : s.formTypes) {
                SCOPED_TRACE(QStringLiteral("%1 claim %2 (%3), form type %4")
                                 .arg(QLatin1String(s.schedule), s.idNum, tagsText(tags))
                                 .arg(formType)
                                 .toStdString());
                const bool cardiologistPlace = hasPlaceOf(form2Template(formType, dates), Role::Cardiologist);
                Printed expected;
                for (const Given &d : given) {
                    const Role role = doctors::roleOfTag(d.tag);
                    if (role != Role::Cardiologist || cardiologistPlace)
                        expected.insert({d.name, placeName(role)});
                }
                Sheets sheets;
                nav::Form2Values values;
                values.prePrinted = formType == 4 || formType == 6 || formType == 8 || formType == 9 || formType == 11;
                PrintClaimForm2(sheets, s.idNum, formType, false, &values);
                ASSERT_FALSE(sheets.shown.empty());
                for (const auto &[name, doc] : sheets.shown)
                    EXPECT_EQ(hasPlaceOf(name, Role::Cardiologist), cardiologistPlace) << name.toStdString();
                const bool acr = QLatin1String(s.schedule) == QLatin1String("All Case Rates");
                const int diagnosisPages = acr ? GetDiagnosisPageCount(db(), s.idNum).toInt() : 1;
                int emptySheets = 0;
                EXPECT_EQ(onClaimForms(sheets, given, diagnosisPages, emptySheets), expected);
                EXPECT_EQ(emptySheets, 0);
            }
        }
    }
    navigator_.take();
}

// The templates with the cardiologist's block are those the print counts
// the cardiologists for.
TEST(ClaimFormTemplates, TheCardiologistsPlaceIsWhereTheFormPrintsIt)
{
    report::TemplateLocator::setRoot({});
    const FormDates dates[] = {
        {QDate(2005, 1, 1), QDateTime(QDate(2008, 1, 1), QTime()), QDateTime(QDate(2009, 1, 1), QTime()),
         QDateTime(QDate(2014, 1, 1), QTime())},
        {QDate(2005, 1, 1), QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2009, 1, 1), QTime()),
         QDateTime(QDate(2014, 1, 1), QTime())},
        {QDate(2010, 1, 1), QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2009, 1, 1), QTime()),
         QDateTime(QDate(2014, 1, 1), QTime())},
        {QDate(2020, 1, 1), QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2009, 1, 1), QTime()),
         QDateTime(QDate(2014, 1, 1), QTime())},
    };
    std::set<QString> names;
    for (const FormDates &d : dates) {
        for (int formType = 1; formType <= 12; ++formType)
            names.insert(form2Template(formType, d));
        names.insert(form2DialogTemplate(false, d));
        names.insert(form2DialogTemplate(true, d));
    }
    EXPECT_EQ(names.size(), 15u);
    for (const QString &name : names)
        EXPECT_EQ(hasCardiologistPlace(name), hasPlaceOf(name, Role::Cardiologist)) << name.toStdString();
    EXPECT_FALSE(hasCardiologistPlace(QString()));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ClaimDoctorsPrintedTest);
