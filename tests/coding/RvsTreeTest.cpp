// The relative value scale picker: keys and codes of the tree, the tree the
// procedures build (parents before children), points and their display,
// what OK and Close leave behind, and the description search.
#include "coding/RvsTree.h"
#include "coding/ui/RvsPicker.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

TEST(RvsKeys, CodeOfAKeyAndWhatASearchMatches)
{
    // The key is a bar, the trimmed code, then the trimmed key of its section, so the padded "
    // 10060 " and " _11" give "|10060_11".
    EXPECT_EQ(coding::rvsCodeKey(" 10060 ", " _11"), QStringLiteral("|10060_11"));
    // Going back, the text is cut at the first underscore and its bars are dropped: "|A|B_1_2"
    // becomes "|A|B" and then "AB". A section key such as "_11" has nothing before the underscore,
    // so its code is empty.
    const std::pair<const char *, const char *> codes[] = {
        {"|10060_11", "10060"}, {"_11", ""}, {"_0", ""}, {"10060", "10060"}, {"|A|B_1_2", "AB"}, {"", ""}};
    for (const auto &[key, code] : codes)
        EXPECT_EQ(coding::rvsKeyCode(QString::fromLatin1(key)), QString::fromLatin1(code)) << key;
    EXPECT_TRUE(coding::rvsKeyMatches("|10060_11", "10060"));
    EXPECT_TRUE(coding::rvsKeyMatches("_11", "_11"));
    // A section answers only to its whole key, underscore included.
    EXPECT_FALSE(coding::rvsKeyMatches("_11", "11"));
    EXPECT_FALSE(coding::rvsKeyMatches("|10060_11", "_11")) << "a code under the section is not the section";
    // A code must match in full; its first digits are not enough.
    EXPECT_FALSE(coding::rvsKeyMatches("|10060_11", "1006"));
}

TEST(RvsKeys, TreeKeepsParentsBeforeChildrenAndSkipsWhatItCannotPlace)
{
    const QStringList columns = {"Parent_Key", "Node_Key", "Description"};
    // Parents are looked up among the nodes already placed. Left out here are the section under
    // the unknown "_5", the second "_1" and the one with a NULL description; with code 20000
    // below, whose section "_9" does not exist, that makes the four skipped rows.
    const db::Recordset sections(columns, {{"_0", "_1", "SURGERY"},
                                           {"_1 ", " _11", "Integumentary"},
                                           {"_5", "_51", "Under a section not yet in the tree"},
                                           {"_0", "_1", "SURGERY AGAIN"},
                                           {"_0", "_3", QVariant()}});
    const db::Recordset codes(columns, {{"_11", "10060", "Incision and drainage"}, {"_9", "20000", "Nowhere"}});
    const coding::RvsTree tree = coding::buildRvsTree(sections, codes);
    QStringList keys;
    // Each node is flattened to key<parent=text, so one list comparison checks order, linkage and
    // wording together. The root has no parent and reads "_0<=".
    for (const auto &n : tree.nodes)
        keys << n.key + u'<' + n.parentKey + u'=' + n.text;
    // The text of a code is put in capitals, while a section keeps its text as stored
    // ("Integumentary").
    EXPECT_EQ(keys, (QStringList{"_0<=Relative Value Service", "_1<_0=SURGERY", "_11<_1=Integumentary",
                                 "|10060_11<_11=INCISION AND DRAINAGE"}));
    EXPECT_EQ(tree.skipped.size(), 4);
    EXPECT_FALSE(tree.nodes[2].isCode());
    EXPECT_TRUE(tree.nodes[3].isCode());
    // What comes back is the position in the node list: 3 for the code, 2 for its section. A code
    // that was skipped is not found.
    EXPECT_EQ(coding::findRvsNode(tree.nodes, "10060"), 3);
    EXPECT_EQ(coding::findRvsNode(tree.nodes, "_11"), 2);
    EXPECT_EQ(coding::findRvsNode(tree.nodes, "20000"), std::nullopt);
}

TEST(RvsKeys, PointsShowAsAWholeNumber)
{
    // Halves round up, so 12.5 shows as 13; rounding to the even neighbour would give 12. Zero and
    // a missing value both show as empty text, and a large number gets no separators and no
    // exponent.
    const std::pair<std::optional<double>, const char *> cases[] = {
        {12.5, "13"}, {13.5, "14"}, {8, "8"}, {0, ""}, {std::nullopt, ""}, {1234567.4, "1234567"}};
    for (const auto &[points, shown] : cases)
        EXPECT_EQ(coding::rvsPointsText(points), QString::fromLatin1(shown));
}

// Of the six codes stored here four can be reached from the root "_0". 99999 hangs under the lost
// section and 12345 has no parent at all.
void scale(db::Database &db)
{
    const auto section = [&db](const char *key, const char *parent, const char *text, int order) {
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedRVSSection (Node_Key, Parent_Key, Description, SortOrder) "
                                  "VALUES (?, ?, ?, ?)"),
                   {key, parent, text, order});
    };
    // Children stored before their parents, and a section whose parent is gone.
    section("_12", "_1", "DIGESTIVE SYSTEM", 2);
    section("_2", "_0", "MEDICINE", 2);
    section("_11", "_1", "INTEGUMENTARY SYSTEM", 1);
    section("_1", "_0", "SURGERY", 1);
    section("_99", "_98", "LOST SECTION", 1);
    // Parent and units are QVariants so that a row can carry NULL, as 12345 does for its parent
    // and 44950 for its new unit.
    const auto code = [&db](const char *key, const QVariant &parent, const char *text, const QVariant &unit,
                            const QVariant &newUnit) {
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Parent_Key, Description, Unit, NewUnit) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {key, parent, text, unit, newUnit});
    };
    // The two units differ on purpose: the tests can tell by the number shown which of them was
    // used.
    code("90935", "_2", "Hemodialysis, one session", 8, 12.5);
    code("10060", "_11", "Incision and drainage of abscess", 6, 8);
    code("44950", "_12", "Appendectomy", 60, QVariant());
    code("00000", "_2", "Consultation", 0, 0);
    code("99999", "_99", "Under the lost section", 1, 1);
    code("12345", QVariant(), "Not in the tree", 1, 1);
}

class RvsScale : public ProgramTest {
protected:
    // The pick is read through static functions of frmRVS and outlives the window, so it is
    // forgotten before and after each test; otherwise one test's choice would show in the next.
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh());
        scale(db());
        frmRVS::forgetPick();
    }
    void TearDown() override
    {
        // Windows are closed first, while what ProgramTest set up for them is still there.
        ui::unloadAll();
        frmRVS::forgetPick();
        ProgramTest::TearDown();
    }
    frmRVS &open() { return ui::loaded<frmRVS>(); }
    // The assertion ends only this helper, not the test that called it, so a missing key is
    // reported here and the test runs on.
    void click(frmRVS &w, const QString &key)
    {
        QTreeWidgetItem *node = w.node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        // Setting the current item does not emit itemClicked, so the signal is sent by hand after
        // it.
        w.tvRVS->setCurrentItem(node);
        emit w.tvRVS->itemClicked(node, 0);
    }
    ScriptedUi ui_;
};

TEST_P(RvsScale, ProceduresListParentsBeforeChildren)
{
    // Level 1 lists sections and level 2 codes; in both the first column is the parent and the
    // second the node.
    const auto rows = [this](int level) {
        QStringList out;
        const db::Recordset rs = db().call("Med_ListRVSTree", {level});
        for (const db::Row &r : rs.rows())
            out << r.value(0).toString() + u'>' + r.value(1).toString();
        return out;
    };
    // Depth first, by SortOrder among siblings: "_1" brings its own children before "_2" follows,
    // although "_12" was stored first of all. "_99" is absent because its parent is.
    EXPECT_EQ(rows(1), (QStringList{"_0>_1", "_1>_11", "_1>_12", "_0>_2"}));
    // Within section "_2" the codes come in code order, 00000 before 90935, against the order of
    // insertion.
    EXPECT_EQ(rows(2), (QStringList{"_11>10060", "_12>44950", "_2>00000", "_2>90935"}));

    const auto found = [this](const char *text) {
        QStringList out;
        const db::Recordset rs = db().call("Medicare..Medic_ListRVS", {QString::fromUtf8(text)});
        for (const db::Row &r : rs.rows())
            out << r.value(1).toString();
        return out;
    };
    // The search ignores case, and its rows do not follow SortOrder, which would put "_11" first.
    EXPECT_EQ(found("system"), (QStringList{"_12", "_11"}));
    EXPECT_EQ(found("DRAINAGE"), QStringList{"10060"});
    EXPECT_EQ(found("nothing like it"), QStringList{});
    // Quotes and wildcards are looked for as plain characters. No description holds them, so even
    // "%" finds nothing, and the count below shows that no row was deleted.
    for (const char *typed : {"'", "' OR '1'='1", "%", "_", "'; DELETE FROM Medicare.tbMedRVS; --"})
        EXPECT_EQ(found(typed), QStringList{}) << typed;
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedRVS"), 6);
}

TEST_P(RvsScale, OpensOnTheRootAndShowsWhatIsClicked)
{
    frmRVS &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Relative Value Scale New Version"));
    QTreeWidgetItem *root = w.tvRVS->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Relative Value Service"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(w.selectedNode(), root);
    EXPECT_EQ(w.lblRVSCode->text(), QString());
    EXPECT_EQ(w.txtDescription->text(), QString());
    EXPECT_FALSE(w.cmdOk->isEnabled());
    EXPECT_FALSE(w.cmdSearch->isEnabled());
    EXPECT_EQ(w.skippedRows(), QStringList{}) << "the procedures leave out what the tree cannot hold";
    EXPECT_EQ(w.node("_99"), nullptr);
    EXPECT_EQ(w.node("|90935_2")->text(0), QStringLiteral("HEMODIALYSIS, ONE SESSION"));
    QTest::keyClick(w.tvRVS, Qt::Key_Return);
    EXPECT_TRUE(w.isLoaded()) << "Enter does nothing until a code is shown";

    // A section is not a choice: both fields read "n/a" and OK stays disabled.
    click(w, "_1");
    EXPECT_EQ(w.lblRVSCode->text(), QStringLiteral("n/a"));
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("n/a"));
    EXPECT_FALSE(w.cmdOk->isEnabled());

    // Points: the new unit value, else the old one; nothing for 0.
    const std::pair<const char *, const char *> points[] = {
        {"|90935_2", "13"}, {"|44950_12", "60"}, {"|00000_2", ""}, {"|10060_11", "8"}};
    // 12.5 shows as 13, 44950 has no new unit and falls back to 60, and 00000 shows no points yet
    // can still be accepted.
    for (const auto &[key, shown] : points) {
        click(w, QString::fromLatin1(key));
        EXPECT_EQ(w.lblRUV->text(), QString::fromLatin1(shown)) << key;
        EXPECT_TRUE(w.cmdOk->isEnabled());
    }
    // The loop ended on 10060, so the code to accept is clicked again.
    click(w, "|90935_2");
    QTest::keyClick(w.tvRVS, Qt::Key_Return);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(frmRVS::TheresSelection());
    EXPECT_EQ(frmRVS::RVSCode(), QStringLiteral("90935"));
    // The pick carries the rounded points, 13, not the stored 12.5.
    EXPECT_EQ(frmRVS::RVSPoints(), 13.0);
    EXPECT_EQ(frmRVS::RVSClassification(), QStringLiteral("_2"));
    EXPECT_EQ(frmRVS::RVSDescription(), QStringLiteral("HEMODIALYSIS, ONE SESSION"));
}

TEST_P(RvsScale, CloseLeavesTheEarlierPickAndCollapsing)
{
    {
        frmRVS &w = open();
        click(w, "|44950_12");
        w.cmdOk_Click();
    }
    {
        // Closed without a choice: the pick stays, the selection does not;
        // a code shown in between set the points to 0.
        frmRVS &w = open();
        // Opening clears the selection flag that OK set just before, but not the code.
        EXPECT_FALSE(frmRVS::TheresSelection());
        click(w, "|10060_11");
        w.cmdExit->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(frmRVS::RVSCode(), QStringLiteral("44950"));
        // After Close the code is from the first visit while its points, 60 when it was picked,
        // are gone; the 8 points of 10060 are not taken over either.
        EXPECT_EQ(frmRVS::RVSPoints(), 0.0);
        EXPECT_FALSE(frmRVS::TheresSelection());
    }
    frmRVS &w = open();
    QTreeWidgetItem *root = w.tvRVS->topLevelItem(0);
    // Collapsing the root is undone at once and, with no code shown, accepts nothing.
    root->setExpanded(false);
    EXPECT_TRUE(root->isExpanded()) << "the root stays open";
    EXPECT_TRUE(w.isLoaded());
    // With a code shown, collapsing another node accepts the code selected.
    w.node("_2")->setExpanded(true);
    click(w, "|00000_2");
    // The node was opened above because Qt reports a collapse only for a node that is expanded.
    w.node("_2")->setExpanded(false);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(frmRVS::TheresSelection());
    EXPECT_EQ(frmRVS::RVSCode(), QStringLiteral("00000"));
    EXPECT_EQ(frmRVS::RVSPoints(), 0.0);
}

TEST_P(RvsScale, SearchSelectsWhatItFindsInTheTree)
{
    frmRVS &w = open();
    QTest::keyClicks(w.txtSearch, "abscess");
    EXPECT_TRUE(w.cmdSearch->isEnabled());
    // The script is queued before the click, since the dialog is opened and answered inside it.
    ui_.expectDialog<frmRVSSearch>([](frmRVSSearch &s) {
        EXPECT_EQ(s.SearchString, QStringLiteral("abscess"));
        // One row is the heading, the other the single match.
        EXPECT_EQ(s.flexMSH->rows(), 2);
        EXPECT_EQ(s.flexMSH->textMatrix(0, 0), QStringLiteral("RVS Description"));
        EXPECT_EQ(s.flexMSH->colWidth(1), 0);
        // Row 0 holds the headings, so the first result is row 1.
        s.flexMSH->setRow(1);
        s.cmdOk_Click();
    });
    w.cmdSearch->click();
    ui_.verify();
    EXPECT_EQ(w.selectedNode(), w.node("|10060_11"));
    EXPECT_EQ(w.lblRVSCode->text(), QStringLiteral("10060"));
    EXPECT_EQ(w.lblRUV->text(), QStringLiteral("8"));
    // A successful search empties its box.
    EXPECT_EQ(w.txtSearch->text(), QString());

    // A section found is selected and opened.
    w.txtSearch->setText(QStringLiteral("DIGESTIVE"));
    ui_.expectDialog<frmRVSSearch>([](frmRVSSearch &s) {
        s.flexMSH->setRow(1);
        emit s.flexMSH->cellDblClick();
    });
    // Enter in the box does what the Search button does, just as a double click in the results
    // does what OK does.
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(w.selectedNode(), w.node("_12"));
    EXPECT_TRUE(w.node("_12")->isExpanded());
    EXPECT_EQ(w.lblRVSCode->text(), QStringLiteral("n/a"));

    // Closing the search, or finding nothing, changes nothing.
    w.txtSearch->setText(QStringLiteral("no such thing"));
    ui_.expectDialog<frmRVSSearch>([](frmRVSSearch &s) {
        // The grid keeps a row below the heading even when nothing was found, and OK on it selects
        // nothing.
        EXPECT_EQ(s.flexMSH->rows(), 2);
        s.cmdOk_Click();
    });
    w.cmdSearch->click();
    w.txtSearch->setText(QStringLiteral("abscess"));
    ui_.expectDialog<frmRVSSearch>([](frmRVSSearch &s) { s.cmdClose_Click(); });
    w.cmdSearch->click();
    ui_.verify();
    EXPECT_EQ(w.selectedNode(), w.node("_12"));
    // The text is kept when the dialog is closed, so the search can be repeated.
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("abscess"));
}

// TEST_P bodies run only once their suite is instantiated; the plain RvsKeys tests need no such
// line.
CLAIMSDESK_ON_BOTH_ENGINES(RvsScale);

} // namespace
