#include "common/ui/Searcher.h"

#include "common/Globals.h"
#include "common/ui/GridColor.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace cd {

namespace {

// One segment of a picker statement: text outside quotes, or a quoted text
// (its content with '' read as one quote).
struct Segment {
    bool quoted = false;
    QString text;
};

std::vector<Segment> splitQuotes(const QString &statement)
{
    std::vector<Segment> segments;
    Segment cur;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (c != u'\'') {
            cur.text += c;
            continue;
        }
        if (cur.quoted && i + 1 < statement.size() && statement[i + 1] == u'\'') {
            cur.text += c; // a doubled quote inside a quoted text
            ++i;
            continue;
        }
        if (cur.quoted || !cur.text.isEmpty())
            segments.push_back(cur);
        cur = Segment{!cur.quoted, {}};
    }
    if (cur.quoted)
        throw db::DbError(QStringLiteral("The search statement has a quote that is not closed"));
    if (!cur.text.isEmpty())
        segments.push_back(cur);
    return segments;
}

QString quotedLiteral(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

const QString kMark = QStringLiteral("##");

} // namespace

db::Recordset runSearchQuery(db::Database &db, const QString &query, const QString &criteria)
{
    const QString statement = query.trimmed();
    static const QRegularExpression selectStart(QStringLiteral("^\\s*(select|with)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    const std::vector<Segment> segments = splitQuotes(statement);
    if (selectStart.match(statement).hasMatch()) {
        // Every mark becomes a bound value: a quoted text that is only the
        // mark becomes the value itself, one with more around it is joined
        // to the value ('%##%' finds the text anywhere).
        QString sql;
        qsizetype marks = 0;
        for (const Segment &p : segments) {
            if (!p.quoted) {
                marks += p.text.count(kMark);
                sql += QString(p.text).replace(kMark, QStringLiteral("?"));
                continue;
            }
            if (!p.text.contains(kMark)) {
                sql += quotedLiteral(p.text);
                continue;
            }
            const QStringList parts = p.text.split(kMark);
            QStringList joined;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0) {
                    joined << QStringLiteral("?");
                    ++marks;
                }
                if (!parts[i].isEmpty())
                    joined << quotedLiteral(parts[i]);
            }
            sql += joined.size() == 1 ? joined.front() : u'(' + joined.join(QStringLiteral(" || ")) + u')';
        }
        // No search text is an empty one: a NULL would make every joined
        // pattern NULL and find nothing.
        const QString text = criteria.isNull() ? QStringLiteral("") : criteria;
        return db.query(sql, db::Params(static_cast<size_t>(marks), text));
    }
    // A procedure call: its name, then its arguments separated by commas,
    // each a quoted text, the mark or a number; the mark stands for the
    // search text wherever it is.
    QString name;
    db::Params args;
    QString bare;
    bool pendingQuoted = false;
    QString quotedValue;
    const auto endArgument = [&] {
        const QString token = bare.trimmed();
        if (pendingQuoted) {
            args.push_back(QString(quotedValue).replace(kMark, criteria));
        } else if (!token.isEmpty()) {
            args.push_back(token == kMark ? criteria : token);
        }
        bare.clear();
        quotedValue.clear();
        pendingQuoted = false;
    };
    bool inName = true;
    for (const Segment &p : segments) {
        if (p.quoted) {
            if (inName)
                throw db::DbError(QStringLiteral("The search statement names no procedure"));
            pendingQuoted = true;
            quotedValue = p.text;
            continue;
        }
        QString text = p.text;
        if (inName) {
            const qsizetype blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
            name = blank < 0 ? text : text.left(blank);
            text = blank < 0 ? QString() : text.mid(blank);
            inName = blank < 0;
        }
        for (const QChar c : text) {
            if (c == u',')
                endArgument();
            else
                bare += c;
        }
    }
    endArgument();
    return db.call(name.trimmed(), args);
}

frmSearcher::frmSearcher()
{
    setObjectName(QStringLiteral("frmSearcher"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    imgTitle = ui::make<QLabel>(this, QStringLiteral("imgTitle"));
    lblSTitle = ui::make<QLabel>(this, QStringLiteral("lblSTitle"), QStringLiteral("Products"));
    lblTitle = ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Products"));
    lblHospital = ui::make<QLabel>(this, QStringLiteral("lblHospital"), QStringLiteral("#Hospital#"));
    top->addWidget(imgTitle);
    auto *titles = new QVBoxLayout;
    titles->addWidget(lblHospital);
    titles->addWidget(lblTitle);
    titles->addWidget(lblSTitle);
    top->addLayout(titles, 1);
    layout->addLayout(top);

    fraDispWinFrame = ui::make<QGroupBox>(this, QStringLiteral("fraDispWinFrame"), QStringLiteral("Records List"));
    auto *frameLayout = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = ui::make<ui::ListGrid>(fraDispWinFrame, QStringLiteral("grdDispWindow"));
    grdDispWindow->setFixedRows(1);
    grdDispWindow->setFixedCols(1);
    frameLayout->addWidget(grdDispWindow);
    layout->addWidget(fraDispWinFrame, 1);

    auto *bottom = new QHBoxLayout;
    imgHelpTip = ui::make<QLabel>(this, QStringLiteral("imgHelpTip"));
    txtSearchStr = ui::make<QLineEdit>(this, QStringLiteral("txtSearchStr"));
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdSelect->setFlat(true);
    cmdCancel->setFlat(true);
    bottom->addWidget(imgHelpTip);
    bottom->addWidget(txtSearchStr, 1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);
    resize(ui::twipsToPixels(7000), ui::twipsToPixels(5500));

    ui::onClick(cmdSelect, [this] { cmdSelect_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::onGotFocus(txtSearchStr, [this] { txtSearchStr->selectAll(); });
    ui::onKeyDown(txtSearchStr, [this](int &key, Qt::KeyboardModifiers) {
        if (key == ui::keys::Down) {
            grdDispWindow->setTopRow(grdDispWindow->row());
            grdDispWindow->setFocus();
        } else if (key == ui::keys::Enter && hasRecords()) {
            key = 0;
            selectTyped();
        }
    });
    // Capitals; the apostrophe, which the window's own filter keeps from
    // the box, is dropped from a paste too.
    ui::keysFollow(txtSearchStr, [](int key) { return key == '\'' ? 0 : fmt::capital(key); });
    connect(grdDispWindow, &ui::ListGrid::enterCell, this, [this] {
        txtSearchStr->setText(grdDispWindow->textMatrix(grdDispWindow->row(), 1));
    });
    connect(grdDispWindow, &ui::ListGrid::cellDblClick, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    ui::onKeyPress(grdDispWindow, [this](int &ascii) {
        if (ascii == ui::keys::Enter && cmdSelect->isEnabled()) {
            ascii = 0;
            cmdSelect_Click();
        }
    });
    // The window sees keys before its controls.
    txtSearchStr->installEventFilter(this);
    cmdSelect->installEventFilter(this);
    cmdCancel->installEventFilter(this);
}

bool frmSearcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int ascii = ui::keyAscii(key);
        if (ascii == u'\'')
            return true; // the apostrophe is not typed
        if (ascii == ui::keys::Enter && watched != txtSearchStr) {
            focusNextChild();
            return true;
        }
    }
    return ui::Dialog::eventFilter(watched, event);
}

void frmSearcher::formLoad()
{
    Valid = false;
    LoadRecords();
    lblHospital->setText(globals().gCompanyName);
    // A list opened without a caption still says what the window is.
    setWindowTitle(SearchCaption.trimmed().isEmpty() ? QStringLiteral("Search") : SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
    if (hasRecords())
        grdDispWindow->setRow(1);
    if (grdDispWindow->cols() < 3)
        grdDispWindow->setCols(3);
    grdDispWindow->setCol(1);
    grdDispWindow->setColWidth(0, 200);
    grdDispWindow->setColWidth(1, 4150);
    grdDispWindow->setColWidth(2, 2000);
    txtSearchStr->setFocus(); // the box has the focus when the picker shows
}

void frmSearcher::LoadRecords()
{
    records_ = 0;
    try {
        const db::Recordset rs = runSearchQuery(globals().db(), Query, Criteria);
        records_ = rs.recordCount();
        grdDispWindow->bind(rs);
    } catch (const db::DbError &e) {
        // The picker opens empty and can only be cancelled.
        grdDispWindow->bind(db::Recordset());
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
    cmdSelect->setEnabled(hasRecords());
    modTemp::SetGridColor(*grdDispWindow);
}

int frmSearcher::rowMatching(const QString &typed) const
{
    // What the box holds names a row by its whole description or code, else
    // by their beginning, in any letter case; of the rows it begins, the
    // current one first, as the box echoes it while the clerk moves through
    // the list.
    const QString text = typed.trimmed();
    const auto cell = [&](int r, int c) { return grdDispWindow->textMatrix(r, c).trimmed(); };
    const auto whole = [&](int r) {
        return cell(r, 1).compare(text, Qt::CaseInsensitive) == 0 || cell(r, 2).compare(text, Qt::CaseInsensitive) == 0;
    };
    const auto begins = [&](int r) {
        return cell(r, 1).startsWith(text, Qt::CaseInsensitive) || cell(r, 2).startsWith(text, Qt::CaseInsensitive);
    };
    const int current = grdDispWindow->row();
    const bool onARow = current >= 1 && current < grdDispWindow->rows();
    if (onARow && whole(current))
        return current;
    for (int r = 1; r < grdDispWindow->rows(); ++r)
        if (whole(r))
            return r;
    if (onARow && begins(current))
        return current;
    for (int r = 1; r < grdDispWindow->rows(); ++r)
        if (begins(r))
            return r;
    return 0;
}

void frmSearcher::selectTyped()
{
    // Neither Enter nor Select hands back a row that is not what the box
    // holds: the row under the cursor when the box names it (as it does once
    // the clerk moved through the list, or when nothing is typed), else the
    // row the box names.
    const int row = rowMatching(txtSearchStr->text());
    if (row == 0) {
        ui::msgBox(QStringLiteral("No record in the list matches \"%1\". Nothing was selected.")
                       .arg(txtSearchStr->text().trimmed()),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
        txtSearchStr->setFocus();
        txtSearchStr->selectAll();
        return;
    }
    grdDispWindow->setRow(row);
    grdDispWindow->setTopRow(row);
    handBack(row);
}

void frmSearcher::cmdSelect_Click()
{
    selectTyped();
}

void frmSearcher::handBack(int r)
{
    code = grdDispWindow->textMatrix(r, 2);
    Description = grdDispWindow->textMatrix(r, 1);
    Valid = true;
    close();
}

void frmSearcher::cmdCancel_Click()
{
    Valid = false;
    close();
}

std::optional<QString> pickCode(const QString &caption, const QString &query, const QString &criteria)
{
    auto &picker = ui::instance<frmSearcher>();
    picker.SearchCaption = caption;
    picker.Criteria = criteria;
    picker.Query = query;
    ui::showModal(picker);
    if (!picker.Valid)
        return std::nullopt;
    return picker.code;
}

} // namespace cd
