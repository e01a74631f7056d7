/*
 * Shows the relative value scale as a tree, with the code, description and points of the current
 * node beside it, and on OK copies that node into one pick shared by the whole program. Loading
 * fills three things together: the tree, a map from key to tree item, and the ordered node list
 * that a search result is looked up in. Selections made from code block the tree's signals, so the
 * details change only when display is called. The search window opens over the picker and hands
 * back a key, which the picker then finds, selects and displays.
 */
#include "coding/ui/RvsPicker.h"

#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cd {

namespace {

// The last node accepted with OK. The classification is the key of the node's parent, not its
// caption.
struct RvsPick {
    QString code;
    double points = 0;
    QString classification;
    QString description;
    bool selected = false;
};

// Made at first use and kept until the program ends, so the static accessors work without a picker
// window.
RvsPick &pick()
{
    static RvsPick p;
    return p;
}

// A null node gives an empty key, which lets cmdOk_Click pass the parent of a top-level node,
// which is null.
QString keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

QString frmRVS::RVSCode()
{
    return pick().code;
}
double frmRVS::RVSPoints()
{
    return pick().points;
}
QString frmRVS::RVSClassification()
{
    return pick().classification;
}
QString frmRVS::RVSDescription()
{
    return pick().description;
}
bool frmRVS::TheresSelection()
{
    return pick().selected;
}
void frmRVS::forgetPick()
{
    pick() = RvsPick{};
}

frmRVS::frmRVS()
{
    setObjectName(QStringLiteral("frmRVS"));
    setWindowTitle(QStringLiteral("Relative Value Scale New Version"));
    auto *layout = new QHBoxLayout(this);

    auto *fraTree = new QGroupBox(QStringLiteral("Relative Value Scale Structure"), this);
    auto *treeLayout = new QVBoxLayout(fraTree);
    tvRVS = ui::make<QTreeWidget>(fraTree, QStringLiteral("tvRVS"));
    tvRVS->setHeaderHidden(true);
    tvRVS->setColumnCount(1);
    treeLayout->addWidget(tvRVS);
    layout->addWidget(fraTree, 2);

    auto *side = new QVBoxLayout;
    auto *details = new QGridLayout;
    details->addWidget(new QLabel(QStringLiteral("RVS Code"), this), 0, 0);
    lblRVSCode = ui::make<QLabel>(this, QStringLiteral("lblRVSCode"));
    details->addWidget(lblRVSCode, 0, 1);
    details->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 0);
    txtDescription = ui::make<QLineEdit>(this, QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    details->addWidget(txtDescription, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("RUV Points"), this), 2, 0);
    lblRUV = ui::make<QLabel>(this, QStringLiteral("lblRUV"));
    details->addWidget(lblRUV, 2, 1);
    side->addLayout(details);
    auto *search = new QHBoxLayout;
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    side->addLayout(search);
    side->addStretch(1);
    auto *buttons = new QHBoxLayout;
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdExit);
    side->addLayout(buttons);
    layout->addLayout(side, 1);
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(7500));

    // A click on the node already current raises only this signal; a click on another node raises
    // currentItemChanged too, so display has to bear running twice for one click.
    connect(tvRVS, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvRVS_NodeClick(node); });
    connect(tvRVS, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // Moving through the tree with the keys shows each node as a click does.
        if (node)
            tvRVS_NodeClick(node);
    });
    connect(tvRVS, &QTreeWidget::itemCollapsed, this, [this] { tvRVS_Collapse(); });
    ui::onKeyDown(tvRVS, [this](int &, Qt::KeyboardModifiers) {
        QTreeWidgetItem *selected = selectedNode();
        if (isRoot(selected) && !selected->isExpanded())
            selected->setExpanded(true);
    });
    ui::onKeyPress(tvRVS, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            // Enter follows the state of the OK button, so a section heading cannot be picked with
            // the keyboard either.
            if (cmdOk->isEnabled())
                cmdOk_Click();
        }
    });
    ui::onChange(txtSearch, [this] { cmdSearch->setEnabled(!txtSearch->text().isEmpty()); });
    ui::onKeyPress(txtSearch, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            cmdSearch_Click();
        }
    });
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdOk, [this] { cmdOk_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
}

void frmRVS::formLoad()
{
    // Only the flag is lowered. The code and description of an earlier pick stay readable, so an
    // opener has to test TheresSelection first.
    pick().selected = false;
    txtSearch->clear();
    cmdSearch->setEnabled(false);
    // Stays off until display meets a code: LoadRVS selects the root with signals blocked, which
    // does not run display.
    cmdOk->setEnabled(false);
    LoadRVS();
}

// The root is the first top-level item. Nodes whose parent was not found also stand at the top
// level, but do not count as root. A null node gives false.
bool frmRVS::isRoot(const QTreeWidgetItem *node) const
{
    return node && node == tvRVS->topLevelItem(0);
}

QTreeWidgetItem *frmRVS::selectedNode() const
{
    return tvRVS->currentItem();
}

// The node must not be null. A caller that wants the details to follow calls display itself, as
// cmdSearch_Click does.
void frmRVS::select(QTreeWidgetItem *node)
{
    // Selecting from code shows nothing by itself.
    const QSignalBlocker quiet(tvRVS);
    tvRVS->setCurrentItem(node);
    node->setSelected(true);
}

void frmRVS::LoadRVS()
{
    ui::WaitCursor busy;
    coding::reportingFailure([this] {
        // Read before anything is cleared, so a load that fails leaves the old tree, nodes_ and
        // order_ in step with each other.
        const coding::RvsTree tree = coding::loadRvsTree(globals().db());
        const QSignalBlocker quiet(tvRVS);
        tvRVS->clear();
        // Clearing the tree deleted its items, so the pointers held here would dangle if they were
        // kept.
        nodes_.clear();
        order_ = tree.nodes;
        skipped_ = tree.skipped;
        for (const coding::RvsNode &n : tree.nodes) {
            // Parents have to come before their children in the list. If A is listed before its
            // child B, B finds A in the map and goes under it; were B listed first, the lookup
            // would give null and B would land at the top level.
            QTreeWidgetItem *parent = nodes_.value(n.parentKey);
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRVS);
            item->setText(0, n.text);
            item->setData(0, Qt::UserRole, n.key);
            nodes_.insert(n.key, item);
        }
    });
    if (QTreeWidgetItem *root = tvRVS->topLevelItem(0)) {
        const QSignalBlocker quiet(tvRVS);
        root->setExpanded(true);
        select(root);
    }
}

void frmRVS::tvRVS_NodeClick(QTreeWidgetItem *node)
{
    if (isRoot(node) && !node->isExpanded()) {
        const QSignalBlocker quiet(tvRVS);
        node->setExpanded(true);
    }
    display(node);
}

void frmRVS::display(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    // A key that starts with a bar stands for a code; other nodes are headings, which show n/a and
    // cannot be accepted.
    if (!key.startsWith(u'|')) {
        lblRVSCode->setText(QStringLiteral("n/a"));
        txtDescription->setText(QStringLiteral("n/a"));
        lblRUV->clear();
        cmdOk->setEnabled(false);
        return;
    }
    const QString code = coding::rvsKeyCode(key);
    lblRVSCode->setText(code);
    txtDescription->setText(node->text(0));
    // Points and label are emptied before the query, so a lookup that fails does not leave the
    // previous code's points beside the new code. This changes the shared pick even if OK is never
    // pressed.
    pick().points = 0;
    lblRUV->clear();
    coding::reportingFailure([&] { lblRUV->setText(coding::rvsPointsText(coding::rvsPoints(globals().db(), code))); });
    cmdOk->setEnabled(true);
}

// Goes by the current node, not by the one that was collapsed. With the root current, it is opened
// again if closed; with a code current, which is when OK is enabled, the collapse counts as OK and
// closes the picker; with another heading current nothing happens.
void frmRVS::tvRVS_Collapse()
{
    QTreeWidgetItem *selected = selectedNode();
    if (isRoot(selected)) {
        if (!selected->isExpanded()) {
            const QSignalBlocker quiet(tvRVS);
            selected->setExpanded(true);
        }
    } else if (cmdOk->isEnabled()) {
        cmdOk_Click();
    }
}

void frmRVS::cmdOk_Click()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    RvsPick &p = pick();
    p.code = coding::rvsKeyCode(keyOf(node));
    p.classification = keyOf(node->parent());
    p.description = node->text(0);
    // Read back from the label, so the points handed over are the figure on the screen. This
    // relies on display having run for this node.
    p.points = fmt::leadingNumber(lblRUV->text());
    p.selected = true;
    unload();
}

void frmRVS::cmdSearch_Click()
{
    auto &search = ui::instance<frmRVSSearch>();
    // Has to be set before the window is shown, because its formLoad queries with it.
    search.SearchString = txtSearch->text().trimmed();
    ui::showModal(search);
    const QString found = search.RVS;
    if (found.isEmpty())
        return;
    // The result is a position in order_, whose key then leads to the tree item. Both come from
    // the same load, and a key found in neither leaves the picker as it was.
    const auto at = coding::findRvsNode(order_, found);
    if (!at)
        return;
    QTreeWidgetItem *node = nodes_.value(order_[static_cast<size_t>(*at)].key);
    if (!node)
        return;
    select(node);
    {
        const QSignalBlocker quiet(tvRVS);
        node->setExpanded(true);
    }
    tvRVS->scrollToItem(node);
    // Needed because select and the expansion above ran with the tree's signals blocked, so no
    // handler has shown the node.
    display(node);
    txtSearch->clear();
}

// ---------------------------------------------------------------------------

frmRVSSearch::frmRVSSearch()
{
    setObjectName(QStringLiteral("frmRVSSearch"));
    setWindowTitle(QStringLiteral("Search RVS"));
    auto *layout = new QVBoxLayout(this);
    flexMSH = ui::make<ui::ListGrid>(this, QStringLiteral("flexMSH"));
    flexMSH->setFixedRows(1);
    flexMSH->setFixedCols(0);
    flexMSH->setCols(2);
    layout->addWidget(flexMSH, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(8000), ui::twipsToPixels(5000));

    ui::onClick(cmdOk, [this] { cmdOk_Click(); });
    ui::onClick(cmdClose, [this] { cmdClose_Click(); });
    connect(flexMSH, &ui::ListGrid::cellDblClick, this, [this] { cmdOk_Click(); });
    ui::onKeyPress(flexMSH, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            cmdOk_Click();
        }
    });
}

void frmRVSSearch::formLoad()
{
    RVS.clear();
    flexMSH->clear();
    const auto layoutGrid = [this] {
        flexMSH->setFormatString(QStringLiteral("<RVS Description"));
        // The description gets at least 6000 and the key column 0, which hides the key while
        // textMatrix can still read it: a width of 4500 gives 6000 and 0, one of 8000 gives 8000
        // and 0.
        flexMSH->setColumnLayout([](int width) { return std::vector<int>{std::max(width, 6000), 0}; });
    };
    layoutGrid();
    coding::reportingFailure([&] {
        const db::Recordset rows = globals().db().call(QStringLiteral("Medicare..Medic_ListRVS"), {SearchString});
        if (rows.isEmpty())
            return;
        flexMSH->bind(rows);
        // Applied again so that the heading and the hidden key column also hold for the rows just
        // bound.
        layoutGrid();
    });
}

void frmRVSSearch::cmdOk_Click()
{
    // Column 1 is the hidden key. A grid with fewer than two columns gives an empty string, which
    // cmdSearch_Click takes as no pick.
    RVS = flexMSH->cols() > 1 ? flexMSH->textMatrix(flexMSH->row(), 1) : QString();
    unload();
}

void frmRVSSearch::cmdClose_Click()
{
    RVS.clear();
    unload();
}

} // namespace cd
