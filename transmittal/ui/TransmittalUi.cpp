/*
 * Shared helpers for the windows that list claims in a grid: they position controls, draw the
 * small mark pictures, number rows, size columns and wire the admission number box to its add
 * button. The box and the button are coupled through the button's caption: entryRowButtons sets it
 * from the current grid row, and the change handler installed by admissionNumberBox reads it back.
 * Operations that may fail are passed on to the failure reporters.
 */
#include "transmittal/ui/TransmittalUi.h"

#include "coding/ui/DialogSupport.h"
#include "common/ui/FailureReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <numeric>

namespace cd::transmittal::ui_support {

// The control must already have its parent, because window() returns the control itself when there
// is none and its own font would then set the scale.
void place(QWidget *control, int left, int top, int width, int height)
{
    // Twips become pixels at the window's font, as the window's own size
    // does: a control with a font of its own keeps its place among the others.
    const QWidget *window = control->window();
    control->setGeometry(cd::ui::twipsToPixels(left, window), cd::ui::twipsToPixels(top, window),
                         cd::ui::twipsToPixels(width, window), cd::ui::twipsToPixels(height, window));
}

namespace {

// The box is painted first so that draw's strokes lie over it; each call has its own painter, so
// draw may change the pen without restoring it.
QPixmap boxed(const std::function<void(QPainter &)> &draw)
{
    QPixmap picture(20, 18);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 15, 15);
    draw(p);
    return picture;
}

} // namespace

QPixmap markPicture(bool marked)
{
    return boxed([marked](QPainter &p) {
        if (marked) {
            p.setPen(QPen(QColor(0, 150, 0), 2));
            p.drawLine(5, 9, 8, 13);
            p.drawLine(8, 13, 14, 4);
        } else {
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(6, 5, 13, 12);
            p.drawLine(13, 5, 6, 12);
        }
    });
}

// Status 1 gives the green tick, 2 a blue tick with a bar across the top, and other values the
// empty box.
QPixmap pickPicture(int status)
{
    if (status == 1)
        return markPicture(true);
    if (status == 2)
        return boxed([](QPainter &p) {
            p.setPen(QPen(QColor(0, 0, 160), 2));
            p.drawLine(5, 9, 8, 13);
            p.drawLine(8, 13, 14, 4);
            p.drawLine(5, 5, 14, 5);
        });
    return boxed([](QPainter &) {});
}

// Numbering starts at row 1, leaving the heading in row 0 untouched.
void numberRows(cd::ui::GridBase &grid, bool signPlace)
{
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, (signPlace ? QStringLiteral(" ") : QString()) + QString::number(r));
}

void tenthWidths(cd::ui::GridBase &grid, const std::vector<int> &tenths)
{
    // The division comes first, so a width of 605 gives 60 pixels a tenth and 5 stay unassigned.
    grid.setColumnLayout([tenths](int width) {
        std::vector<int> widths;
        for (int tenth : tenths)
            widths.push_back(tenth * (width / 10));
        return widths;
    });
}

void sharedWidths(cd::ui::GridBase &grid, const std::vector<int> &weights)
{
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    grid.setColumnLayout([&grid, weights, total](int width) {
        std::vector<int> widths;
        // The 64-bit product cannot overflow before the division. Fractions are dropped: weights 1
        // and 2 over 100 pixels give 33 and 66. Weights summing to zero give zero widths instead
        // of a division by zero.
        for (int weight : weights)
            widths.push_back(total > 0 ? int(qint64(width) * weight / total) : 0);
        // A list bound later may bring more columns than the weights name.
        widths.resize(std::max(widths.size(), std::size_t(std::max(grid.cols(), 0))), 0);
        return widths;
    });
}

void admissionNumberBox(QLineEdit *box, QPushButton *add, const std::function<void()> &addClick)
{
    cd::ui::onChange(box, [box, add] {
        // Under the "&Change" caption the button keeps its state, even when the box is emptied.
        if (add->text() == QLatin1String("&Add"))
            add->setEnabled(!box->text().isEmpty());
    });
    cd::ui::onKeyPress(box, [addClick](int &key) {
        if (key == cd::ui::keys::Enter) {
            key = 0;
            addClick();
        } else {
            key = cd::fmt::capital(key);
        }
    });
    cd::ui::textKeepsKeyRule(box, cd::fmt::capital);
}

void entryRowButtons(cd::ui::GridBase &grid, QLineEdit *box, QPushButton *add, QPushButton *remove,
                     bool deleteAllowed)
{
    // The last row is the entry row for a new claim, so it offers Add, needs text in the box and
    // cannot be deleted.
    const bool entryRow = grid.row() == grid.rows() - 1;
    add->setText(entryRow ? QStringLiteral("&Add") : QStringLiteral("&Change"));
    add->setEnabled(!entryRow || !box->text().isEmpty());
    remove->setEnabled(!entryRow && deleteAllowed);
    cd::ui::setGridColor(grid);
}

bool reported(const std::function<void()> &operation)
{
    return coding::reportingFailure(operation);
}

bool reportedWaiting(QLabel *wait, const std::function<void()> &operation)
{
    return reportingFailure(wait, operation);
}

QLabel *waitLabel(QWidget *parent)
{
    auto *label = cd::ui::make<QLabel>(parent, QStringLiteral("lblWait"));
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->hide();
    return label;
}

} // namespace cd::transmittal::ui_support
