// The main window's rules as tables: window choice by admission date, tab
// and site; the options of each tab by right and site; list statements;
// search texts; marks; the small rules of the launchers.
#include "common/MenuTable.h"
#include "mainwindow/MainRules.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::mainwin;

namespace {

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

const QDateTime kAcr = day(2011, 9, 1);
const QDateTime kForms = day(2010, 3, 15);

// A claim as the command finds it; records what the command asked.
class FakeFacts : public ComputationFacts {
public:
    QString admission;
    int philHealth = 0;
    int owwa = 0;
    QString tag;
    QStringList asked;

    QString admissionText() override { asked << QStringLiteral("admission"); return admission; }
    void takeClaim() override { asked << QStringLiteral("takeClaim"); }
    int days(CountKey key, bool isOwwa) override
    {
        asked << QStringLiteral("%1 days by key %2").arg(isOwwa ? "OWWA" : "PhilHealth").arg(int(key));
        return isOwwa ? owwa : philHealth;
    }
    QString erTag() override { asked << QStringLiteral("erTag"); return tag; }
};

} // namespace

TEST(ComputationChoice, GenerationByAdmissionDate)
{
    struct Case {
        const char *admission;
        Generation expected;
    };
    const Case cases[] = {
        {"04/04/2009", Generation::Old},
        {"04/05/2009", Generation::New},            // the first day of the New schedule
        {"08/31/2011", Generation::New},            // the day before All Case Rates
        {"09/01/2011", Generation::AllCaseRates},   // the All Case Rates day
        {"12/31/2025", Generation::AllCaseRates},
        {"", Generation::Old},                      // no admission row
    };
    for (const Case &c : cases)
        EXPECT_EQ(computationGeneration(QString::fromLatin1(c.admission), kAcr), c.expected) << c.admission;
}

TEST(ComputationChoice, WindowByTabDateAndSite)
{
    struct Case {
        Tab tab;
        Path path;
        const char *admission;
        const char *site;
        int philHealth;
        int owwa;
        const char *tag;
        const char *window;  // nullptr: refused with `refusal`
        const char *refusal;
        RemoveFrom removeFrom;
    };
    const char *const philMsg = "Warning:Patient already consumed the maximum of 45 days in a year for PhilHealth.";
    const char *const owwaMsg = "Warning:Patient already consumed the maximum of 45 days in a year for OWWA.";
    const Case cases[] = {
        // Generations on the In-Patient tab.
        {Tab::InPatient, Path::InPatient, "04/04/2009", "GRIPAX", 0, 0, "", "frmMedComputation", nullptr, RemoveFrom::CurrentList},
        {Tab::InPatient, Path::InPatient, "04/05/2009", "GRIPAX", 0, 0, "", "frmMedComputationNew", nullptr, RemoveFrom::CurrentList},
        {Tab::InPatient, Path::InPatient, "09/01/2011", "GRIPAX", 0, 0, "", "frmMedComputationACR", nullptr, RemoveFrom::CurrentList},
        {Tab::Discharge, Path::InPatient, "09/01/2011", "GRIPAX", 0, 0, "", "frmMedComputationACR", nullptr, RemoveFrom::SubList},
        {Tab::OutPatient, Path::OutPatient, "04/04/2009", "GRIPAX", 0, 0, "", "frmMedComputationOP", nullptr, RemoveFrom::CurrentList},
        {Tab::OutPatient, Path::OutPatient, "05/05/2010", "GRIPAX", 0, 0, "", "frmMedComputationOPNew", nullptr, RemoveFrom::CurrentList},
        {Tab::OutPatient, Path::OutPatient, "05/05/2012", "GRIPAX", 0, 0, "", "frmMedComputationOPACR", nullptr, RemoveFrom::CurrentList},
        {Tab::Computed, Path::InPatient, "05/05/2012", "GRIPAX", 0, 0, "", "frmMedComputationACR", nullptr, RemoveFrom::ReadListAgain},
        {Tab::Computed, Path::InPatient, "04/04/2009", "GRIPAX", 0, 0, "", "frmMedComputation", nullptr, RemoveFrom::Nothing},
        {Tab::Computed, Path::OutPatient, "05/05/2012", "GRIPAX", 0, 0, "", "frmMedComputationOPACR", nullptr, RemoveFrom::Nothing},
        // The emergency-room rule: site ZORB, out-patient paths, New and ACR only.
        {Tab::OutPatient, Path::OutPatient, "05/05/2010", "ZORB", 0, 0, "W/ ER", "frmMedComputationNew", nullptr, RemoveFrom::CurrentList},
        {Tab::OutPatient, Path::OutPatient, "05/05/2012", "ZORB", 0, 0, "W/ ER", "frmMedComputationACR", nullptr, RemoveFrom::CurrentList},
        {Tab::Computed, Path::OutPatient, "05/05/2012", "ZORB", 0, 0, "W/ ER", "frmMedComputationACR", nullptr, RemoveFrom::Nothing},
        {Tab::OutPatient, Path::OutPatient, "05/05/2010", "GRIPAX", 0, 0, "W/ ER", "frmMedComputationOPNew", nullptr, RemoveFrom::CurrentList},
        {Tab::OutPatient, Path::OutPatient, "04/04/2009", "ZORB", 0, 0, "W/ ER", "frmMedComputationOP", nullptr, RemoveFrom::CurrentList},
        {Tab::OutPatient, Path::OutPatient, "05/05/2010", "ZORB", 0, 0, "", "frmMedComputationOPNew", nullptr, RemoveFrom::CurrentList},
        // The day limit: only site VEQ refuses; PhilHealth first.
        {Tab::InPatient, Path::InPatient, "05/05/2012", "VEQ", 44, 0, "", "frmMedComputationACR", nullptr, RemoveFrom::CurrentList},
        {Tab::InPatient, Path::InPatient, "05/05/2012", "VEQ", 45, 0, "", nullptr, philMsg, RemoveFrom::CurrentList},
        {Tab::InPatient, Path::InPatient, "05/05/2012", "VEQ", 10, 45, "", nullptr, owwaMsg, RemoveFrom::CurrentList},
        {Tab::Discharge, Path::InPatient, "05/05/2010", "VEQ", 60, 60, "", nullptr, philMsg, RemoveFrom::SubList},
        {Tab::OutPatient, Path::OutPatient, "05/05/2012", "VEQ", 10, 50, "W/ ER", nullptr, owwaMsg, RemoveFrom::CurrentList},
        {Tab::InPatient, Path::InPatient, "05/05/2012", "GRIPAX", 90, 90, "", "frmMedComputationACR", nullptr, RemoveFrom::CurrentList},
        {Tab::InPatient, Path::InPatient, "04/04/2009", "VEQ", 90, 90, "", "frmMedComputation", nullptr, RemoveFrom::CurrentList},
    };
    for (const Case &c : cases) {
        FakeFacts facts;
        facts.admission = QString::fromLatin1(c.admission);
        facts.philHealth = c.philHealth;
        facts.owwa = c.owwa;
        facts.tag = QString::fromLatin1(c.tag);
        const auto d = decideComputation(c.tab, c.path, QString::fromLatin1(c.site), kAcr, facts);
        const QString where = QStringLiteral("tab %1, %2, %3").arg(int(c.tab)).arg(c.admission, c.site);
        if (c.window) {
            EXPECT_FALSE(d.refusal) << qPrintable(where);
            EXPECT_EQ(windowName(d.window), QString::fromLatin1(c.window)) << qPrintable(where);
        } else {
            ASSERT_TRUE(d.refusal) << qPrintable(where);
            EXPECT_EQ(*d.refusal, QString::fromLatin1(c.refusal)) << qPrintable(where);
        }
        EXPECT_EQ(d.removeFrom, c.removeFrom) << qPrintable(where);
    }
}

TEST(ComputationChoice, AsksOnlyWhatTheRouteNeeds)
{
    struct Case {
        Tab tab;
        Path path;
        const char *admission;
        const char *site;
        int philHealth;
        QStringList asked;
    };
    const Case cases[] = {
        // The old generation reads no day count and no tag.
        {Tab::OutPatient, Path::OutPatient, "01/01/2008", "ZORB", 0, {"admission"}},
        // In-Patient New/ACR: the claim becomes the window's, counts by its hospital number.
        {Tab::InPatient, Path::InPatient, "05/05/2012", "GRIPAX", 0,
         {"admission", "takeClaim", "PhilHealth days by key 1", "OWWA days by key 1"}},
        // Out-Patient: the tag too.
        {Tab::OutPatient, Path::OutPatient, "05/05/2012", "GRIPAX", 0,
         {"admission", "takeClaim", "PhilHealth days by key 1", "OWWA days by key 1", "erTag"}},
        // Discharge counts by the main list's hospital number and keeps mIDNum.
        {Tab::Discharge, Path::InPatient, "05/05/2012", "GRIPAX", 0,
         {"admission", "PhilHealth days by key 2", "OWWA days by key 2"}},
        {Tab::Computed, Path::InPatient, "05/05/2012", "GRIPAX", 0,
         {"admission", "PhilHealth days by key 3", "OWWA days by key 3"}},
        {Tab::Computed, Path::OutPatient, "05/05/2012", "GRIPAX", 0,
         {"admission", "takeClaim", "PhilHealth days by key 3", "OWWA days by key 3", "erTag"}},
        // A VEQ refusal on the PhilHealth count asks no OWWA count.
        {Tab::InPatient, Path::InPatient, "05/05/2012", "VEQ", 45, {"admission", "takeClaim", "PhilHealth days by key 1"}},
    };
    for (const Case &c : cases) {
        FakeFacts facts;
        facts.admission = QString::fromLatin1(c.admission);
        facts.philHealth = c.philHealth;
        decideComputation(c.tab, c.path, QString::fromLatin1(c.site), kAcr, facts);
        EXPECT_EQ(facts.asked, c.asked) << int(c.tab) << c.admission;
    }
}

TEST(ComputationChoice, PathByTabAndOption)
{
    EXPECT_EQ(computationPath(Tab::InPatient, std::nullopt), Path::InPatient);
    EXPECT_EQ(computationPath(Tab::Discharge, Path::OutPatient), Path::InPatient);
    EXPECT_EQ(computationPath(Tab::OutPatient, std::nullopt), Path::OutPatient);
    EXPECT_EQ(computationPath(Tab::Computed, Path::OutPatient), Path::OutPatient);
    EXPECT_EQ(computationPath(Tab::Computed, std::nullopt), std::nullopt);
    EXPECT_EQ(computationPath(Tab::Posted, Path::InPatient), std::nullopt);
}

TEST(EntryChoice, WindowByAdmissionDate)
{
    struct Case {
        QDate admission;
        EntryWindow expected;
    };
    const Case cases[] = {
        {QDate(2010, 3, 14), EntryWindow::frmOldEntry},  // the day before the forms date
        {QDate(2010, 3, 15), EntryWindow::frmEntry},     // the forms date
        {QDate(2011, 8, 31), EntryWindow::frmEntry},
        {QDate(2011, 9, 1), EntryWindow::frmEntryACR},   // the All Case Rates date
        {QDate(2001, 1, 1), EntryWindow::frmOldEntry},
    };
    for (const Case &c : cases)
        EXPECT_EQ(entryWindow(c.admission, kAcr, kForms), c.expected) << qPrintable(c.admission.toString());
}

TEST(EntryChoice, TabsThatActBySite)
{
    for (int t = 0; t < TabCount; ++t) {
        const Tab tab = tabOf(t);
        EXPECT_TRUE(dataEntryActs(tab, QStringLiteral("QJ"))) << t;
        EXPECT_EQ(dataEntryActs(tab, QStringLiteral("GRIPAX")), tab == Tab::Computed || tab == Tab::Posted) << t;
        EXPECT_EQ(dataEntryActs(tab, QStringLiteral("qj")), tab == Tab::Computed || tab == Tab::Posted) << t;
    }
}

// The login's rights as a set of the items it holds (every item: all).
LoginRights holding(const QStringList &items, bool all = false, bool setsUsersRights = false)
{
    return {[items, all](const QString &item) { return all || items.contains(item); }, setsUsersRights};
}

// A setting's name: its menu item, or its tool button for one without.
QString settingName(const OptionSetting &s)
{
    return s.menuItem.isEmpty() ? QStringLiteral("button %1").arg(s.button) : s.menuItem;
}

// The settings the matrices read, in the computation's order: buttons 3,
// 4, 5, 7, 9, 10, Claim Form II, button 12, Reason for Underpayment,
// Individual Tagging, Form 1 Entry, the two Claim Form 3 prints, buttons 1
// and 11.
const QStringList kMatrix = {"mnuMedicareDataEntry", "mnuAutomaticComputation", "mnuFeeAdjustment", "mnuPaymentEntry",
                             "mnuSOAComplete",       "mnuForm3",                "mnuMedicareClaim", "mnuTransmittalReport",
                             "mnuReason",            "mnuPHICReceived",         "mnuForm1",         "mnuCF3MCP",
                             "mnuCF3NonMCP",         "button 1",                "button 11"};

// What the computation offers, one letter a setting (1 on, 0 off), for the
// settings named.
QString offered(const Standing &at, const LoginRights &login, const QStringList &names = kMatrix)
{
    std::map<QString, bool> on;
    for (const OptionSetting &s : offeredOptions(at, login))
        on[settingName(s)] = s.enabled;
    QString got;
    for (const QString &name : names) {
        EXPECT_EQ(on.count(name), 1u) << name.toStdString();
        got += on[name] ? u'1' : u'0';
    }
    return got;
}

// Where the window stands on a row of a computed claim admitted in 2020.
Standing at(int tab, const char *site, std::optional<bool> form1Rule = std::nullopt)
{
    Standing s{tabOf(tab), QString::fromLatin1(site), {}, day(2024, 6, 1), kForms};
    s.row.claim = QStringLiteral("1001");
    s.row.admitted = day(2020, 1, 1);
    s.row.computed = true;
    s.row.form1Rule = form1Rule;
    return s;
}

TEST(OfferedOptions, MatrixOfTabRightAndSite)
{
    struct Case {
        const char *site;
        bool allRights;
        std::optional<bool> form1Rule; // HOVEK's rule on the In-Patient and Out-Patient rows
        const char *expected[TabCount];
    };
    const Case cases[] = {
        //                         In-Patient         Out-Patient        Discharge          Computed           Posted
        {"GRIPAX", true, {}, {"010011010010000", "010011010010000", "010011010010000", "110011010011100", "100100111110000"}},
        {"GRIPAX", false, {}, {"000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000000000000"}},
        {"QJ", true, {}, {"110011010010000", "110011010010000", "110011010010000", "110011010011100", "100100111110000"}},
        {"QJ", false, {}, {"100000000000000", "100000000000000", "100000000000000", "000000000000000", "000000000000000"}},
        // HOVEK: a row that its Form 1 rule refuses, and one it passes, for
        // every login; where the rule does not decide, the login's right.
        {"HOVEK", true, false, {"000011010010000", "000011010010000", "010011010010000", "110011010011100", "100100111110000"}},
        {"HOVEK", false, true, {"010000000000000", "010000000000000", "000000000000000", "000000000000000", "000000000000000"}},
        {"HOVEK", true, {}, {"010011010010000", "010011010010000", "010011010010000", "110011010011100", "100100111110000"}},
    };
    for (const Case &c : cases) {
        for (int t = 0; t < TabCount; ++t) {
            // The window reads the rule on the first two lists only.
            const auto rule = t <= 1 ? c.form1Rule : std::nullopt;
            EXPECT_EQ(offered(at(t, c.site, rule), holding({}, c.allRights)), QString::fromLatin1(c.expected[t]))
                << c.site << " rights " << c.allRights << " tab " << t;
        }
    }
}

// Each right alone: which settings it switches on, per tab, at an ordinary
// site and at the two sites with their own rules. A right counts with the
// rights of the menus that hold its item.
TEST(OfferedOptions, EachRightAloneOnEachTabAndSite)
{
    struct Case {
        QStringList held;
        const char *site;
        const char *expected[TabCount];
    };
    const QString dataEntry = QStringLiteral("mnuDataEntry");
    const QString reports = QStringLiteral("mnuReports");
    const Case cases[] = {
        //                                                            In-Patient         Out-Patient        Discharge          Computed           Posted
        {{dataEntry, "mnuMedicareDataEntry"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "100000000000000", "100000000000000"}},
        {{dataEntry, "mnuMedicareDataEntry"}, "QJ", {"100000000000000", "100000000000000", "100000000000000", "100000000000000", "100000000000000"}},
        {{"mnuMedicareDataEntry"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000000000000"}},
        {{dataEntry, "mnuAutomaticComputation"}, "GRIPAX", {"010000000000000", "010000000000000", "010000000000000", "010000000000000", "000000000000000"}},
        {{dataEntry, "mnuPaymentEntry"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "000000000000000", "000100000000000"}},
        {{reports, "mnuSOA", "mnuSOAComplete"}, "GRIPAX", {"000010000000000", "000010000000000", "000010000000000", "000010000000000", "000000000000000"}},
        {{reports, "mnuForm3"}, "GRIPAX", {"000001000000000", "000001000000000", "000001000000000", "000001000000000", "000000000000000"}},
        {{reports, "mnuMedicareClaim"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000100000000"}},
        {{reports, "mnuTransmittalReport"}, "GRIPAX", {"000000010000000", "000000010000000", "000000010000000", "000000010000000", "000000010000000"}},
        {{reports, "mnuTransmittalReport"}, "QJ", {"100000010000000", "100000010000000", "100000010000000", "000000010000000", "000000010000000"}},
        {{dataEntry, "mnuReason"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000001000000"}},
        {{dataEntry, "mnuPHICClaimReceived", "mnuPHICReceived"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000000100000"}},
        {{dataEntry, "mnuForm1"}, "GRIPAX", {"000000000010000", "000000000010000", "000000000010000", "000000000010000", "000000000010000"}},
        {{reports, "mnuCF3", "mnuClaimForm3", "mnuCF3MCP"}, "GRIPAX", {"000000000000000", "000000000000000", "000000000000000", "000000000001000", "000000000000000"}},
    };
    for (const Case &c : cases) {
        // The login holds the item's right and its menus' as the lambda
        // says; the computation asks the rights of each item it offers.
        const LoginRights login{[&c](const QString &item) {
                                    const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, item);
                                    for (; m; m = m->parent.isEmpty() ? nullptr : menus::findItem(menus::MenuWindow::Main, m->parent))
                                        if (!c.held.contains(m->name))
                                            return false;
                                    return true;
                                },
                                false};
        for (int t = 0; t < TabCount; ++t)
            EXPECT_EQ(offered(at(t, c.site), login), QString::fromLatin1(c.expected[t]))
                << c.held.join(u' ').toStdString() << " at " << c.site << ", tab " << t;
    }
}

TEST(OfferedOptions, ButtonsAndItemsGoTogether)
{
    const auto settings = offeredOptions(at(4, "GRIPAX"), holding({}));
    std::map<int, QStringList> byButton;
    std::set<QString> items;
    for (const OptionSetting &s : settings) {
        if (s.button > 0)
            byButton[s.button] << s.menuItem;
        if (!s.menuItem.isEmpty()) {
            EXPECT_TRUE(items.insert(s.menuItem).second) << "one setting an item: " << s.menuItem.toStdString();
        }
    }
    const std::map<int, QStringList> expected = {
        {1, {QString()}},
        {3, {"mnuMedicareDataEntry"}},
        {4, {"mnuAutomaticComputation"}},
        {5, {"mnuFeeAdjustment"}},
        {7, {"mnuPaymentEntry"}},
        {9, {"mnuSOAComplete"}},
        {10, {"mnuForm3"}},
        {11, {QString()}},
        {12, {"mnuTransmittalReport"}},
    };
    EXPECT_EQ(byButton, expected);
    // Every tool button with a command stands with its item.
    for (const ToolButton &b : toolButtons()) {
        if (b.command.isEmpty())
            continue;
        EXPECT_TRUE(std::any_of(settings.begin(), settings.end(), [&b](const OptionSetting &s) {
            return s.button == b.position && s.menuItem == b.rightsItem;
        })) << b.position;
    }
    // Every item is one of the menu tree.
    for (const QString &item : items)
        EXPECT_TRUE(menus::findItem(menus::MenuWindow::Main, item)) << item.toStdString();
    // The items the window decides itself are those the menu table says it
    // does (the upgrade keeps a right stored twice by it).
    const QStringList told = menus::offeredByTheMainWindow();
    EXPECT_EQ(items, std::set<QString>(told.begin(), told.end()));
}

// A command is offered only where choosing it does something: one that
// works on the row's claim needs a row with one; the prints of Form III and
// IV need the claim's computation; some need another list.
TEST(OfferedOptions, ACommandNeedsWhatItWorksOn)
{
    enum Row { Empty, Uncomputed, Computed };
    const QStringList items = {"mnuMedicareDataEntry", "mnuAutomaticComputation", "mnuMaternityEntry", "mnuRTHClaims",
                               "mnuCF4Entry", "mnuSlashing", "mnuPaymentEntry", "mnuPHICReceived", "mnuReason",
                               "mnuMedicareClaim", "mnuSOAComplete", "mnuPHICSummaryVer1", "mnuPHICSummaryVer2",
                               "mnuSOAMaternity", "mnuForm3", "mnuOldFormat", "mnuNewFormat", "mnuACRFormat",
                               "mnuACRFormatPreprinted", "mnuHemoLedger", "mnuChemoLedger", "mnuRadioLedger",
                               "mnuViewResults", "mnuPatientXML", "mnuCF4Page1", "mnuCF4Page2", "mnuCF3MCP",
                               "mnuCF3NonMCP", "mnuTransmittalReport", "mnuForm1", "mnu_CF1_Complete",
                               "mnuClaimForm3_NewPCR", "mnuClaimForm3_NewMCP", "mnu_CSFComplete", "mnu_CourseWard",
                               "mnu_DrugsMeds", "mnuPart4and5"};
    struct Case {
        int tab;
        Row row;
        const char *expected; // one letter an item above
    };
    const Case cases[] = {
        // In-Patient, Out-Patient and Discharge lists alike; Form III and IV
        // holds its blank page, which needs no claim.
        {0, Empty, "0000000000000010000000000000110000000"},
        {0, Uncomputed, "0100110000111110000111111100111111111"},
        {0, Computed, "0100110000111111111111111100111111111"},
        {1, Uncomputed, "0100110000111110000111111100111111111"},
        {2, Empty, "0000000000000010000000000000110000000"},
        {2, Computed, "0100110000111111111111111100111111111"},
        // Computed list
        {3, Empty, "0000000000000010000000000000110000000"},
        {3, Computed, "1111110000111111111111111111111111111"},
        // Posted list: Reason for Underpayment opens without a claim; the
        // claim's pages print none of its claims, Part 4 and 5 its row's
        {4, Empty, "0000000010000000000000000000110000000"},
        {4, Computed, "1011111111011100000111110000110000001"},
    };
    for (const Case &c : cases) {
        Standing s = at(c.tab, "GRIPAX");
        s.row.computed = c.row == Computed;
        if (c.row == Empty) {
            s.row.claim.clear();
            s.row.admitted.reset();
        }
        EXPECT_EQ(offered(s, holding({}, true), items), QString::fromLatin1(c.expected)) << "tab " << c.tab << " row " << c.row;
    }
}

// Part V of Claim Form 2 prints something only where its launcher has
// something to print; the offer and the launcher go by the same answer.
TEST(OfferedOptions, PartVWhereItPrints)
{
    using P = PartVPrint;
    const std::optional<QDateTime> before = day(2010, 3, 14), on = kForms, none;
    EXPECT_EQ(partVStandardPrint(on, kForms, QStringLiteral("GRIPAX")), P::BlankPartsIVAndV);
    EXPECT_EQ(partVStandardPrint(on, kForms, QStringLiteral("ZUNTA")), P::BlankPartsIVAndV);
    EXPECT_EQ(partVStandardPrint(before, kForms, QStringLiteral("GRIPAX")), P::PartV);
    EXPECT_EQ(partVStandardPrint(before, kForms, QStringLiteral("ZUNTA")), P::Nothing);
    EXPECT_EQ(partVStandardPrint(none, kForms, QStringLiteral("GRIPAX")), P::Nothing) << "an admission that cannot be read";
    EXPECT_EQ(partVBlankPrint(kForms, kForms, QStringLiteral("ZUNTA")), P::BlankPartsIVAndV);
    EXPECT_EQ(partVBlankPrint(*before, kForms, QStringLiteral("GRIPAX")), P::PartV);
    EXPECT_EQ(partVBlankPrint(*before, kForms, QStringLiteral("ZUNTA")), P::Nothing);

    const QStringList items = {"mnuPartVStandard", "mnuPartVBlank"};
    Standing s = at(0, "ZUNTA");
    EXPECT_EQ(offered(s, holding({}, true), items), QStringLiteral("11"));
    s.row.admitted = before;
    s.serverNow = *before;
    EXPECT_EQ(offered(s, holding({}, true), items), QStringLiteral("00"));
    s.siteCode = QStringLiteral("GRIPAX");
    EXPECT_EQ(offered(s, holding({}, true), items), QStringLiteral("11"));
    s.row.claim.clear();
    s.row.admitted.reset();
    EXPECT_EQ(offered(s, holding({}, true), items), QStringLiteral("01")) << "an empty list: the blank form alone";
}

// A site that gives an item to every login gives the menu that holds it:
// the Data Entry menu is offered with the item, whatever the login's right
// to the menu, and only where the item is given.
TEST(OfferedOptions, ASiteGivesTheMenuOfTheItemItGives)
{
    const QString menu = QStringLiteral("mnuDataEntry");
    EXPECT_TRUE(siteGrantsItem(at(0, "QJ"), menu));
    EXPECT_FALSE(siteGrantsItem(at(3, "QJ"), menu));
    EXPECT_TRUE(siteGrantsItem(at(0, "HOVEK", true), menu));
    EXPECT_FALSE(siteGrantsItem(at(0, "HOVEK", false), menu));
    EXPECT_FALSE(siteGrantsItem(at(0, "GRIPAX"), menu));
    EXPECT_FALSE(siteGrantsItem(at(0, "QJ"), QStringLiteral("mnuReports"))) << "a menu that does not hold the item";
    EXPECT_FALSE(siteGrantsItem(at(0, "QJ"), QStringLiteral("mnuSlashing"))) << "another item of the menu";
    const QStringList items = {"mnuDataEntry", "mnuMedicareDataEntry", "mnuAutomaticComputation", "mnuSlashing"};
    EXPECT_EQ(offered(at(0, "QJ"), holding({}), items), QStringLiteral("1100"));
    EXPECT_EQ(offered(at(3, "QJ"), holding({}), items), QStringLiteral("0000"));
    EXPECT_EQ(offered(at(1, "HOVEK", true), holding({}), items), QStringLiteral("1010"));
    EXPECT_EQ(offered(at(1, "HOVEK", false), holding({}), items), QStringLiteral("0000"));
    EXPECT_EQ(offered(at(1, "HOVEK", false), holding({}, true), items), QStringLiteral("1001"));
}

// HOVEK decides the computation of an In-Patient row, and of an
// Out-Patient visit from 28 April 2015 on, by its Claim Form 1, for every
// login; an earlier visit by the login's right.
TEST(OfferedOptions, HovekFormOneRuleDecidesWhereItApplies)
{
    const QDate before(2015, 4, 27), first(2015, 4, 28), after(2020, 1, 1);
    EXPECT_TRUE(form1RuleDecides(QStringLiteral("HOVEK"), Tab::InPatient, before));
    EXPECT_FALSE(form1RuleDecides(QStringLiteral("HOVEK"), Tab::OutPatient, before));
    EXPECT_TRUE(form1RuleDecides(QStringLiteral("HOVEK"), Tab::OutPatient, first));
    EXPECT_TRUE(form1RuleDecides(QStringLiteral("HOVEK"), Tab::OutPatient, after));
    EXPECT_TRUE(form1RuleDecides(QStringLiteral("HOVEK"), Tab::OutPatient, QDate()));
    for (int t : {2, 3, 4})
        EXPECT_FALSE(form1RuleDecides(QStringLiteral("HOVEK"), tabOf(t), after)) << t;
    EXPECT_FALSE(form1RuleDecides(QStringLiteral("GRIPAX"), Tab::InPatient, after));
    EXPECT_FALSE(form1RuleDecides(QStringLiteral("QJ"), Tab::OutPatient, after));

    const QString automatic = QStringLiteral("mnuAutomaticComputation");
    // The rule's answer is the site's grant, whatever the rights.
    EXPECT_TRUE(siteGrantsItem(at(0, "HOVEK", true), automatic));
    EXPECT_FALSE(siteGrantsItem(at(0, "HOVEK", false), automatic));
    EXPECT_FALSE(siteGrantsItem(at(1, "HOVEK"), automatic)) << "an earlier visit: the login's right";
    EXPECT_FALSE(commandAllowed(at(1, "HOVEK"), automatic, holding({})));
    EXPECT_EQ(offered(at(0, "HOVEK", false), holding({}, true)).mid(1, 1), QStringLiteral("0"))
        << "a row the rule refuses, whatever the rights";
    EXPECT_FALSE(siteGrantsItem(at(0, "GRIPAX", true), automatic));
    EXPECT_TRUE(siteGrantsItem(at(2, "QJ"), QStringLiteral("mnuMedicareDataEntry")));
    EXPECT_FALSE(siteGrantsItem(at(3, "QJ"), QStringLiteral("mnuMedicareDataEntry")));
}

// The Claim Form 3 prints of the Computed list print once for a choice of
// row: the item printed is greyed until another row is chosen.
TEST(OfferedOptions, ClaimFormThreeOncePerRow)
{
    Standing computed = at(3, "GRIPAX");
    EXPECT_EQ(offered(computed, holding({}, true)).mid(11, 2), QStringLiteral("11"));
    computed.row.printed << QStringLiteral("mnuCF3MCP");
    EXPECT_EQ(offered(computed, holding({}, true)).mid(11, 2), QStringLiteral("01"));
}

// User Setting is offered only to a login it opens for: its right codes,
// or a site that asks a password instead.
TEST(OfferedOptions, UserSettingOnlyForALoginItOpensFor)
{
    const QString item = QStringLiteral("mnuUserSetting");
    EXPECT_FALSE(commandAllowed(at(0, "GRIPAX"), item, holding({}, true, false)));
    EXPECT_TRUE(commandAllowed(at(0, "GRIPAX"), item, holding({}, true, true)));
    EXPECT_FALSE(commandAllowed(at(0, "GRIPAX"), item, holding({}, false, true))) << "nor without the item's right";
    for (const char *site : {"MELQ", "TOZAVE", "TXAV", "ZORB"}) {
        EXPECT_TRUE(userSettingAsksPassword(QString::fromLatin1(site)));
        EXPECT_TRUE(commandAllowed(at(0, site), item, holding({}, true, false))) << site;
    }
    EXPECT_FALSE(userSettingAsksPassword(QStringLiteral("QJ")));
    // Any other item goes by its right alone.
    EXPECT_TRUE(commandAllowed(at(0, "GRIPAX"), QStringLiteral("mnuLock"), holding({}, true, false)));
}

TEST(OfferedOptions, ToolButtonsNeedTheirMenuItem)
{
    struct Case {
        int position;
        const char *command;
        const char *rightsItem;
    };
    const Case cases[] = {
        {1, "", ""},
        {3, "mnuMedicareDataEntry", "mnuMedicareDataEntry"},
        {4, "mnuAutomaticComputation", "mnuAutomaticComputation"},
        {5, "", ""},
        {7, "mnuPaymentEntry", "mnuPaymentEntry"},
        {9, "PrintStatementOfAccounts", "mnuSOAComplete"},
        {10, "mnuNewFormat", "mnuForm3"},
        {11, "", ""},
        {12, "mnuTransmittalReport", "mnuTransmittalReport"},
    };
    for (const Case &c : cases) {
        const ToolButton *b = toolButton(c.position);
        ASSERT_TRUE(b) << c.position;
        EXPECT_EQ(b->command, QString::fromLatin1(c.command)) << c.position;
        EXPECT_EQ(b->rightsItem, QString::fromLatin1(c.rightsItem)) << c.position;
    }
    EXPECT_EQ(toolButtons().size(), 12u);
}

TEST(ListStatements, ComputedByNameOrNumber)
{
    struct Case {
        const char *search;
        Sex sex;
        PatientType type;
        int recent;
        const char *procedure;
        QStringList args;
    };
    const Case cases[] = {
        {"DELA CRUZ", Sex::All, PatientType::InPatient, 1, "Medicare..Medic_PatientComputedInOutList",
         {"DELA CRUZ", "1", "1", "1"}},
        {" 2023", Sex::Female, PatientType::OutPatient, 0, "Medicare..Medic_PatientComputedListInOutByID",
         {" 2023", "3", "2", "0"}},
        {"", Sex::Male, PatientType::InPatient, 0, "Medicare..Medic_PatientComputedInOutList", {"", "2", "1", "0"}},
    };
    for (const Case &c : cases) {
        const ListCall call = computedListCall(QString::fromLatin1(c.search), c.sex, c.type, c.recent);
        EXPECT_EQ(call.procedure, QString::fromLatin1(c.procedure)) << c.search;
        QStringList args;
        for (const QVariant &v : call.args)
            args << v.toString();
        EXPECT_EQ(args, c.args) << c.search;
    }
}

TEST(ListStatements, PostedArgumentsForEachFilter)
{
    struct Case {
        const char *search;
        const char *combo;
        int comboIndex;
        PatientType type;
        int withPayments;
        const char *procedure;
        db::Params args;
    };
    const Case cases[] = {
        {"SANTOS", "ALL", 0, PatientType::InPatient, 0, "Medicare..Medic_PatientPostedIPList",
         {QStringLiteral("SANTOS"), 1, QString(), QStringLiteral("1"), 0}},
        {"2023", "SSS", 2, PatientType::OutPatient, 1, "Medicare..Medic_PatientPostedListIPByID",
         {QStringLiteral("2023"), 2, QStringLiteral("2"), QStringLiteral("2"), 1}},
        {"", " A L L ", 0, PatientType::DirectFiler, 1, "Medicare..Medic_PatientPostedIPList",
         {QString(), 1, QString(), QStringLiteral("3"), 1}},
        {"O'BRIEN", "GSIS", 1, PatientType::InPatient, 0, "Medicare..Medic_PatientPostedIPList",
         {QStringLiteral("O'BRIEN"), 2, QStringLiteral("1"), QStringLiteral("1"), 0}},
    };
    for (const Case &c : cases) {
        const ListCall call = postedListCall(QString::fromLatin1(c.search), QString::fromLatin1(c.combo), c.comboIndex,
                                             c.type, c.withPayments);
        EXPECT_EQ(call.procedure, QString::fromLatin1(c.procedure)) << c.search;
        ASSERT_EQ(call.args.size(), c.args.size());
        for (size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(call.args[i].toString(), c.args[i].toString()) << c.search << " argument " << i;
        EXPECT_EQ(call.args[1].typeId(), QMetaType::Int);
        EXPECT_EQ(call.args[4].typeId(), QMetaType::Int);
    }
}

TEST(SearchText, OutPatientNumbersGetTheirB)
{
    EXPECT_EQ(outPatientSearchText(QStringLiteral("12345")), QStringLiteral("12345B"));
    EXPECT_EQ(outPatientSearchText(QStringLiteral("SANTOS")), QStringLiteral("SANTOS"));
    EXPECT_EQ(outPatientSearchText(QStringLiteral("12 34")), QStringLiteral("12 34"));
    EXPECT_EQ(outPatientSearchText(QStringLiteral("12345B")), QStringLiteral("12345B"));
    EXPECT_EQ(outPatientSearchText(QString()), QString());
}

TEST(SearchText, TypedKeys)
{
    EXPECT_EQ(searchKey('\''), ' ');
    EXPECT_EQ(searchKey('a'), 'A');
    EXPECT_EQ(searchKey('Z'), 'Z');
    EXPECT_EQ(searchKey('5'), '5');
    EXPECT_EQ(searchKey(13), 13);
    EXPECT_EQ(searchKey(8), 8);
    EXPECT_EQ(searchKey(0xF1), 0xD1); // n with tilde
    EXPECT_TRUE(searchesByNumber(QStringLiteral(" 12")));
    EXPECT_FALSE(searchesByNumber(QStringLiteral("A12")));
    EXPECT_FALSE(searchesByNumber(QString()));
}

TEST(RowMarks, ColoursAndPrecedence)
{
    EXPECT_EQ(transmittedMark().back, QColor(255, 192, 192));
    EXPECT_EQ(filedMark().back, QColor(255, 255, 128));
    EXPECT_EQ(form1Mark().back, QColor(202, 215, 249));
    EXPECT_EQ(form1Mark().fore, QColor(Qt::black));
    EXPECT_EQ(highlightMark().back, QColor(192, 192, 255));
    EXPECT_EQ(statusMark(true, true), transmittedMark());
    EXPECT_EQ(statusMark(false, true), filedMark());
    EXPECT_EQ(statusMark(false, false), std::nullopt);
    EXPECT_TRUE(isHighlighted(QStringLiteral("True")));
    for (const char *other : {"TRUE", "true", "1", "", "True "})
        EXPECT_FALSE(isHighlighted(QString::fromLatin1(other))) << other;
}

TEST(ListHeaders, PaddedCaptions)
{
    EXPECT_EQ(listHeader(Tab::InPatient), QStringLiteral("Patient Name") + QString(51, u' ') +
                                              QStringLiteral("|Admitted     |Discharged    |Account #   |Admission #"));
    const QStringList loading = listHeader(Tab::Posted).split(u'|');
    const QStringList empty = listHeader(Tab::Posted, true).split(u'|');
    ASSERT_EQ(loading.size(), 7);
    ASSERT_EQ(empty.size(), 7);
    EXPECT_EQ(loading[0].size(), 67);
    EXPECT_EQ(empty[0].size(), 64);
    EXPECT_EQ(loading[6].size(), 17);
    EXPECT_EQ(empty[6].size(), 11);
    EXPECT_EQ(listHeader(Tab::Computed).split(u'|').size(), 5);
}

TEST(Launchers, StandardFormatNewVariant)
{
    EXPECT_EQ(standardFormatNewType(kForms, kForms), 8);
    EXPECT_EQ(standardFormatNewType(kForms.addSecs(3600), kForms), 8);
    EXPECT_EQ(standardFormatNewType(kForms.addDays(-1), kForms), 3);
}

TEST(Launchers, AcrPagesByPhysicians)
{
    // Each role counted from 1 on every page: page n, doctor n of each, for
    // a claim admitted from the All Case Rates date (a time that day
    // included).
    const QDateTime acr(QDate(2011, 9, 1), QTime(0, 0));
    const std::optional<QDateTime> caseRates = acr.addSecs(3600);
    EXPECT_EQ(acrPages(0, caseRates, acr), (std::vector<AcrPage>{{1, 1, 1}}));
    EXPECT_EQ(acrPages(1, caseRates, acr), (std::vector<AcrPage>{{1, 1, 1}}));
    EXPECT_EQ(acrPages(3, caseRates, acr), (std::vector<AcrPage>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
    EXPECT_EQ(acrPages(3, acr, acr.addSecs(3600)).size(), 3u) << "the day is compared, not the time";
    // A claim of an earlier schedule prints its one page listing every
    // doctor, however many; so does a claim whose admission cannot be read.
    EXPECT_EQ(acrPages(3, acr.addDays(-1), acr), (std::vector<AcrPage>{{1, 1, 1}}));
    EXPECT_EQ(acrPages(3, std::nullopt, acr), (std::vector<AcrPage>{{1, 1, 1}}));
    EXPECT_EQ(physicianCountOf(QStringLiteral("3")), 3);
    EXPECT_EQ(physicianCountOf(QStringLiteral("-2")), 0);
    EXPECT_EQ(physicianCountOf(QString()), 0);
}

TEST(Launchers, PartTotals)
{
    EXPECT_EQ(partTotalText(0), QString());
    EXPECT_EQ(partTotalText(1234.5), QStringLiteral("1,234.50"));
    EXPECT_TRUE(isNumericKey(QStringLiteral(" 100234 ")));
    EXPECT_FALSE(isNumericKey(QStringLiteral("100234B")));
    EXPECT_FALSE(isNumericKey(QStringLiteral("900001D")));
}

TEST(ListHeaders, TheDirectFilingDeleteQuestionNamesTheFiling)
{
    const struct {
        const char *key, *name, *question;
    } cases[] = {
        {"900001D", "DELA PAZ, JUAN", "Are you sure you want to delete the direct filing 900001D of DELA PAZ, JUAN?"},
        {" 900001D ", "  ", "Are you sure you want to delete the direct filing 900001D?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(directFilingDeleteQuestion(QString::fromLatin1(c.key), QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.question));
}

TEST(Notifications, BlinkCycle)
{
    auto run = [](int pictures, int steps) {
        int k = 0;
        QList<int> shown;
        for (int i = 0; i < steps; ++i)
            shown << blinkStep(k, pictures);
        return shown;
    };
    EXPECT_EQ(run(3, 5), (QList<int>{1, 2, 1, 2, 1}));
    EXPECT_EQ(run(1, 3), (QList<int>{1, 1, 1}));
    const QList<int> sixteen = run(16, 16);
    EXPECT_EQ(sixteen.first(), 1);
    EXPECT_EQ(sixteen[14], 15);
    EXPECT_EQ(sixteen[15], 1); // picture 16 is never shown
}
