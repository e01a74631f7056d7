// Header strings, widths in twips and the list grid bound to a record set.
#include "platform/db/Recordset.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using ui::Alignment;
using ui::ColumnFormat;

namespace {

TEST(UiGridFormat, HeaderStringsGiveCaptionAndAlignmentPerColumn)
{
    struct Case {
        QString format;
        std::vector<ColumnFormat> columns;
    } cases[] = {
        {"<Adm. # |>Claims |^Days",
         {{Alignment::Left, "Adm. # "}, {Alignment::Right, "Claims "}, {Alignment::Center, "Days"}}},
        // A leading bar: the fixed first column has no caption.
        {"|<Member # |>OR Fee", {{Alignment::General, ""}, {Alignment::Left, "Member # "}, {Alignment::Right, "OR Fee"}}},
        // A trailing bar: one more column without caption.
        {"<Code |>Medicare |", {{Alignment::Left, "Code "}, {Alignment::Right, "Medicare "}, {Alignment::General, ""}}},
        // Captions without a mark, empty columns inside, padding blanks.
        {"    |<Adm #      |Amount  ||<PHIC",
         {{Alignment::General, "    "}, {Alignment::Left, "Adm #      "}, {Alignment::General, "Amount  "},
          {Alignment::General, ""}, {Alignment::Left, "PHIC"}}},
        {"< |<Transmittal #", {{Alignment::Left, " "}, {Alignment::Left, "Transmittal #"}}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::parseFormatString(c.format), c.columns) << c.format.toStdString();
}

// Fifteen twips a pixel at 96 dots per inch for a font no wider than the
// original's; a wider font widens in proportion to its letters.
TEST(UiGridFormat, TwipsAreFifteenToThePixelTimesTheFontsWidth)
{
    QWidget narrow;
    QFont small = narrow.font();
    small.setPixelSize(6);
    narrow.setFont(small);
    EXPECT_EQ(ui::fontWidthFactor(&narrow), 1.0);
    EXPECT_EQ(ui::twipsToPixels(1440, &narrow), 96);
    EXPECT_EQ(ui::twipsToPixels(2500, &narrow), 167);
    EXPECT_EQ(ui::twipsToPixels(0, &narrow), 0);
    EXPECT_EQ(ui::pixelsToTwips(96, &narrow), 1440);
    EXPECT_EQ(ui::pixelsToTwips(ui::twipsToPixels(1500, &narrow), &narrow), 1500);

    QWidget wide;
    QFont large = wide.font();
    large.setPixelSize(24);
    wide.setFont(large);
    const double factor = ui::fontWidthFactor(&wide);
    const double letter = QFontMetricsF(large).horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52;
    EXPECT_NEAR(factor, letter / 5.5, 1e-9);
    EXPECT_GT(factor, 2.0);
    EXPECT_EQ(ui::twipsToPixels(1500, &wide), std::lround(100 * factor));
    EXPECT_NEAR(ui::pixelsToTwips(ui::twipsToPixels(1500, &wide), &wide), 1500, 15);

    // Without a widget: the program's font.
    EXPECT_GE(ui::fontWidthFactor(), 1.0);
    EXPECT_EQ(ui::twipsToPixels(1440), std::lround(96 * ui::fontWidthFactor()));
}

db::Recordset threeClaims()
{
    return db::Recordset({"IDNum", "PatientName", "Amount", "Admitted"},
                         {{QVariant(QString("1001")), QVariant(QString("DELA CRUZ, JUAN")), QVariant(1500.25),
                           QVariant(QDateTime(QDate(2024, 1, 5), QTime(14, 7, 9)))},
                          {QVariant(QString("1002")), QVariant(), QVariant(qint64(20)),
                           QVariant(QDateTime(QDate(2024, 2, 1), QTime(0, 0)))},
                          {QVariant(QString("1003B")), QVariant(QString("SANTOS, ANA")), QVariant(0.5), QVariant()}});
}

TEST(UiListGrid, BindingFillsTheRowsAfterTheFixedOnes)
{
    ui::ListGrid grid;
    grid.setFixedCols(1);
    grid.bind(threeClaims());
    // One fixed column: the first field lands in column 1.
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.cols(), 5);
    EXPECT_EQ(grid.textMatrix(0, 1), "IDNum");
    EXPECT_EQ(grid.textMatrix(1, 1), "1001");
    EXPECT_EQ(grid.textMatrix(1, 0), "");
    EXPECT_EQ(grid.textMatrix(2, 2), ""); // NULL
    EXPECT_EQ(grid.textMatrix(1, 3), "1500.25");
    EXPECT_EQ(grid.textMatrix(2, 3), "20");
    EXPECT_EQ(grid.textMatrix(1, 4), "1/5/2024 2:07:09 PM"); // the general date form
    EXPECT_EQ(grid.textMatrix(2, 4), "2/1/2024");
    EXPECT_EQ(grid.textMatrix(3, 4), "");
    EXPECT_EQ(grid.row(), 1);

    // The header string afterwards: captions over the field names, and the
    // row numbers a window writes into the fixed column.
    grid.setFormatString("<# |<Adm. # |<Patient Name |>Amount |^Admitted");
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    EXPECT_EQ(grid.textMatrix(0, 2), "Patient Name ");
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Patient Name ");
    EXPECT_EQ(grid.textMatrix(3, 0), "3");
    EXPECT_EQ(grid.colAlignment(3), Alignment::Right);

    // Without fixed columns the first field is column 0.
    ui::ListGrid plain;
    plain.setFixedCols(0);
    plain.bind(threeClaims());
    EXPECT_EQ(plain.cols(), 4);
    EXPECT_EQ(plain.textMatrix(3, 0), "1003B");
    EXPECT_EQ(plain.col(), 0);
}

// The grid shows the bound values without copying them: a cell written
// afterwards shows what was written, removing a row moves the values below
// up, and the values stay when the caller's record set is gone.
TEST(UiListGrid, BoundValuesGiveWayToWrittenCellsAndMoveWithRemovedRows)
{
    ui::ListGrid grid;
    grid.setFixedCols(0);
    {
        const db::Recordset claims = threeClaims();
        grid.bind(claims);
    }
    grid.setTextMatrix(2, 1, "");
    grid.setTextMatrix(3, 0, "1003");
    EXPECT_EQ(grid.textMatrix(2, 1), "");
    EXPECT_EQ(grid.textMatrix(3, 0), "1003");
    EXPECT_EQ(grid.textMatrix(1, 1), "DELA CRUZ, JUAN");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 3), Qt::DisplayRole).toString(), "1/5/2024 2:07:09 PM");

    grid.removeItem(1);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(1, 0), "1002");
    EXPECT_EQ(grid.textMatrix(1, 2), "20");
    EXPECT_EQ(grid.textMatrix(2, 0), "1003");
    EXPECT_EQ(grid.textMatrix(2, 1), "SANTOS, ANA");

    // More rows than the record set: the new ones are empty.
    grid.setRows(5);
    EXPECT_EQ(grid.textMatrix(4, 0), "");
    grid.clear();
    EXPECT_EQ(grid.textMatrix(1, 0), "");
}

TEST(UiListGrid, EmptyResultLeavesTheHeaderRowAndOneBlankRow)
{
    ui::ListGrid grid;
    grid.setFixedCols(0);
    grid.bind(threeClaims());
    grid.setRowBackColor(2, QColor(192, 192, 255));
    grid.bind(db::Recordset({"IDNum"}, {}));
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 4); // the shape of the columns stays
    for (int c = 0; c < grid.cols(); ++c) {
        EXPECT_EQ(grid.textMatrix(0, c), "") << c;
        EXPECT_EQ(grid.textMatrix(1, c), "") << c;
    }
    EXPECT_FALSE(grid.cellBackColor(1, 0).isValid());
    EXPECT_EQ(grid.row(), 1);
    // The window sets its header again over the empty list.
    grid.setFormatString("<Patient Name |<Admission #");
    EXPECT_EQ(grid.textMatrix(0, 1), "Admission #");
    EXPECT_EQ(grid.textMatrix(grid.row(), 1), "") << "the blank row reads as empty text";
}

TEST(UiListGrid, HeaderStringGrowsTheGridAndSizesColumnsUntilWidthsAreSet)
{
    ui::ListGrid grid;
    grid.setCols(10);
    grid.setFormatString(" |<Adm. # |<Patient Name |< Confinement Period |< Member Number |<Computed By");
    EXPECT_EQ(grid.cols(), 10) << "a shorter string never drops columns";
    grid.setFormatString("<a|<b|<c|<d|<e|<f|<g|<h|<i|<j|<k|<l");
    EXPECT_EQ(grid.cols(), 12);

    ui::ListGrid sized;
    sized.setFormatString("<Code |<Description                                                 ");
    EXPECT_GT(sized.colWidth(1), 3 * sized.colWidth(0)) << "padding blanks widen a column";
    const int widths[] = {250, 800, 2500, 0};
    sized.setCols(4);
    for (int c = 0; c < 4; ++c)
        sized.setColWidth(c, widths[c]);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(sized.colWidth(c), widths[c]);
    EXPECT_EQ(sized.columnWidth(2), ui::twipsToPixels(2500, &sized));
    EXPECT_TRUE(sized.isColumnHidden(3));
    sized.setColWidth(3, 1000);
    EXPECT_FALSE(sized.isColumnHidden(3));
}

// The pixels a column needs to show its caption whole.
int captionPixels(const ui::GridBase &grid, int col)
{
    const QHeaderView *header = grid.horizontalHeader();
    return header->fontMetrics().horizontalAdvance(grid.textMatrix(0, col)) +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// The pixels a column's texts take, as the view measures them.
int textsPixels(ui::GridBase &grid, int col)
{
    return static_cast<QAbstractItemView &>(grid).sizeHintForColumn(col);
}

// A grid in a window of its own, shown, its events handled.
struct ShownGrid {
    QWidget window;
    ui::ListGrid *grid = new ui::ListGrid;
    explicit ShownGrid(int width)
    {
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setFixedCols(0);
        window.resize(width, 300);
    }
    void show(int width)
    {
        window.resize(width, 300);
        window.show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    int used() const
    {
        int sum = 0;
        for (int c = 0; c < grid->cols(); ++c)
            sum += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
        return sum;
    }
};

// Widths that share out the grid's width, given while the list loads (its
// window not laid out yet), take the width the grid has once it is shown,
// and follow it; the columns that fill it scroll no further.
TEST(UiListGrid, AColumnLayoutSharesOutTheWidthTheGridIsLaidOutWith)
{
    ShownGrid shown(100);
    ui::ListGrid &grid = *shown.grid;
    grid.bind(threeClaims());
    grid.setFormatString("<Adm. # |<Patient Name |>Amount |^Admitted");
    grid.setColumnLayout([](int width) {
        const int quarter = width / 4;
        return std::vector<int>{quarter, 2 * quarter, quarter, 0};
    });
    for (int width : {900, 600, 1300}) {
        SCOPED_TRACE(width);
        shown.show(width);
        const int room = grid.viewport()->width();
        EXPECT_NEAR(grid.columnWidth(0), room / 4, 2);
        EXPECT_NEAR(grid.columnWidth(1), room / 2, 2);
        EXPECT_TRUE(grid.isColumnHidden(3));
        EXPECT_LE(shown.used(), room);
        EXPECT_GE(shown.used(), room - 4);
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    }
    // Binding again keeps the layout; a width set by hand ends it: the
    // widths then stay as set, the room left shared out over them.
    grid.bind(threeClaims());
    grid.setFormatString("<Adm. # |<Patient Name |>Amount |^Admitted");
    EXPECT_NEAR(grid.columnWidth(1), grid.viewport()->width() / 2, 2);
    const int before = grid.colWidth(0);
    grid.setColWidth(1, 1500);
    shown.show(900);
    EXPECT_EQ(grid.colWidth(0), before);
    EXPECT_EQ(grid.colWidth(1), 1500);
    EXPECT_GE(grid.columnWidth(1), ui::twipsToPixels(1500, &grid));
    EXPECT_LT(grid.columnWidth(1), grid.viewport()->width() / 2) << "no longer the layout's half";
    EXPECT_EQ(shown.used(), grid.viewport()->width());
}

// Every column shown is at least as wide as its caption, whatever width it
// was given; columns that together pass the grid, while what they show
// would fit, are narrowed to it (the widths set stay as set); where their
// captions and texts cannot fit, the grid scrolls and cuts none of them.
TEST(UiListGrid, ColumnsShowTheirCaptionsAndScrollSidewaysOnlyWhereTheyHideSomething)
{
    ShownGrid shown(600);
    ui::ListGrid &grid = *shown.grid;
    grid.bind(threeClaims());
    grid.setFormatString("<Admission Number |<Patient Name |>Amount |^Date Admitted");
    const int set[] = {150, 6000, 6000, 3000};
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, set[c]);
    shown.show(600);
    EXPECT_GE(grid.columnWidth(0), captionPixels(grid, 0)) << "a width below the caption's";
    int setPixels = 0;
    for (int c = 0; c < 4; ++c)
        setPixels += std::max(ui::twipsToPixels(set[c], &grid), captionPixels(grid, c));
    ASSERT_GT(setPixels, grid.viewport()->width());
    EXPECT_EQ(shown.used(), grid.viewport()->width());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_EQ(grid.colWidth(1), 6000);
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(grid.columnWidth(c), captionPixels(grid, c)) << c;
        EXPECT_GE(grid.columnWidth(c), textsPixels(grid, c)) << c;
    }

    // Too narrow for the captions and texts: it scrolls, none cut.
    shown.show(200);
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(grid.columnWidth(c), std::max(captionPixels(grid, c), textsPixels(grid, c))) << c;

    // Room for them all again: the widths set, and the room left shared out
    // over them in proportion.
    shown.show(1800);
    EXPECT_GE(grid.columnWidth(1), ui::twipsToPixels(6000, &grid));
    EXPECT_GE(grid.columnWidth(0), captionPixels(grid, 0));
    EXPECT_NEAR(grid.columnWidth(1) * 1.0 / grid.columnWidth(3),
                ui::twipsToPixels(6000, &grid) * 1.0 / ui::twipsToPixels(3000, &grid), 0.02);
    EXPECT_EQ(shown.used(), grid.viewport()->width());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// The columns share out the whole grid, whatever their widths: the room
// left goes to them in proportion (the fixed column keeps its width); a
// column set narrower than its texts gets what they need, first from the
// room left, then from what other columns have beyond their own texts; and
// where the texts cannot all be whole, the grid is filled before any is cut.
TEST(UiListGrid, ColumnsShareOutTheGridAndCutTextsOnlyWhereItIsFull)
{
    const QString longText = QStringLiteral("DENGUE HEMORRHAGIC FEVER WITH WARNING SIGNS, GRADE II, SECONDARY");
    const db::Recordset codes({"Description", "ICDCode"},
                              {{QVariant(QStringLiteral("TYPHOID FEVER")), QVariant(QStringLiteral("A01.0"))},
                               {QVariant(longText), QVariant(QStringLiteral("A91"))}});
    const auto textPixels = [](ui::GridBase &grid, const QString &text) {
        return ui::twipsToPixels(grid.cellWidthTwips(text), &grid);
    };
    struct Case {
        const char *what;
        int window;
        std::vector<int> widths; // twips: the fixed column, the description, the code
        bool descriptionWhole;
    } cases[] = {
        {"narrow columns in a wide grid", 1300, {200, 1500, 900}, true},
        {"a wide code column beside a cut description", 700, {200, 2000, 5000}, true},
        {"texts that cannot all be whole", 300, {200, 1500, 3000}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShownGrid shown(c.window);
        ui::ListGrid &grid = *shown.grid;
        grid.setFixedCols(1);
        grid.bind(codes);
        for (int col = 0; col < 3; ++col)
            grid.setColWidth(col, c.widths[static_cast<std::size_t>(col)]);
        shown.show(c.window);
        const int room = grid.viewport()->width();
        EXPECT_EQ(shown.used(), room);
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
        EXPECT_EQ(grid.columnWidth(0), ui::twipsToPixels(c.widths[0], &grid)) << "the fixed column keeps its width";
        for (int col = 1; col < 3; ++col)
            EXPECT_GE(grid.columnWidth(col), captionPixels(grid, col)) << col;
        EXPECT_GE(grid.columnWidth(2), textPixels(grid, QStringLiteral("A01.0")) - 1);
        if (c.descriptionWhole) {
            EXPECT_GE(grid.columnWidth(1), textsPixels(grid, 1));
        } else {
            // Cut, but the code column gives all it has beyond its texts.
            EXPECT_LT(grid.columnWidth(1), textsPixels(grid, 1));
            EXPECT_LE(grid.columnWidth(2), std::max(textsPixels(grid, 2), captionPixels(grid, 2)));
        }
        if (c.window == 1300) {
            EXPECT_NEAR(grid.columnWidth(1) * 1.0 / grid.columnWidth(2), 1.0 * textsPixels(grid, 1) / ui::twipsToPixels(900, &grid), 0.05)
                << "the room left in proportion to what each column takes";
        }
    }

    // A text written after the widths: its column takes what it needs, where
    // the grid has the room.
    ShownGrid shown(1100);
    ui::ListGrid &grid = *shown.grid;
    grid.setFixedCols(1);
    grid.bind(codes);
    for (int col = 0; col < 3; ++col)
        grid.setColWidth(col, std::vector<int>{200, 4000, 4000}[static_cast<std::size_t>(col)]);
    shown.show(1100);
    const int codeBefore = grid.columnWidth(2);
    const QString longCode = QStringLiteral("A91.0 / B34.9 / R50.9 / Z03.8 / A90 / A91 / A92.0 / A92.8 / A93.0");
    grid.setTextMatrix(1, 2, longCode);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GE(grid.columnWidth(2), textsPixels(grid, 2));
    EXPECT_GT(grid.columnWidth(2), codeBefore);
    EXPECT_EQ(shown.used(), grid.viewport()->width());

    // A column the clerk drags stays so, until the window sets widths again.
    grid.horizontalHeader()->resizeSection(1, 120);
    shown.show(1150);
    EXPECT_EQ(grid.columnWidth(1), std::max(120, captionPixels(grid, 1)));
    grid.setColWidth(1, 4000);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(shown.used(), grid.viewport()->width());
}

TEST(UiListGrid, RowColoursCoverEveryCellAndGridColorResetsTheCurrentCellText)
{
    ui::ListGrid grid;
    grid.setFixedCols(1);
    grid.bind(threeClaims());
    const QColor lightBlue(192, 192, 255);
    grid.setRowBackColor(2, lightBlue);
    for (int c = 0; c < grid.cols(); ++c)
        EXPECT_EQ(grid.cellBackColor(2, c), lightBlue) << c;
    EXPECT_FALSE(grid.cellBackColor(1, 1).isValid());
    EXPECT_EQ(grid.model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), lightBlue);

    // A cell's own colour over its row's, kept when the row's text colour
    // changes; a row coloured again takes one colour throughout.
    grid.setCellBackColor(2, 2, Qt::yellow);
    grid.setRowForeColor(2, Qt::black);
    for (int c = 0; c < grid.cols(); ++c) {
        EXPECT_EQ(grid.cellBackColor(2, c), c == 2 ? QColor(Qt::yellow) : lightBlue) << c;
        EXPECT_EQ(grid.cellForeColor(2, c), QColor(Qt::black)) << c;
    }
    EXPECT_FALSE(grid.cellForeColor(1, 2).isValid());
    grid.setRowBackColor(2, Qt::white);
    for (int c = 0; c < grid.cols(); ++c)
        EXPECT_EQ(grid.cellBackColor(2, c), QColor(Qt::white)) << c;

    grid.setRow(3);
    grid.setCol(2);
    grid.setCellForeColor(3, 2, Qt::red);
    ui::setGridColor(grid);
    EXPECT_EQ(grid.cellForeColor(3, 2), QApplication::palette().color(QPalette::WindowText));
}

// Many rows coloured at once look as each coloured alone, with one signal
// for the rows from the first to the last; a row off the grid changes none.
TEST(UiListGrid, RowsColouredAtOnceLookAsOneByOneWithOneSignal)
{
    const QColor pink(255, 192, 192), yellow(255, 255, 128);
    ui::ListGrid oneByOne, atOnce;
    for (ui::ListGrid *g : {&oneByOne, &atOnce}) {
        g->setFixedCols(1);
        g->bind(threeClaims());
        g->setCellBackColor(3, 2, Qt::green); // a cell's own colour, given way to
        g->setCellForeColor(3, 1, Qt::red);   // a cell's own text colour, kept without a row text colour
    }
    oneByOne.setRowBackColor(1, pink);
    oneByOne.setRowForeColor(1, Qt::black);
    oneByOne.setRowBackColor(3, yellow);
    QSignalSpy changed(atOnce.model(), &QAbstractItemModel::dataChanged);
    atOnce.setRowColors({{1, pink, QColor(Qt::black)}, {3, yellow, std::nullopt}});
    for (int r = 1; r < oneByOne.rows(); ++r)
        for (int c = 0; c < oneByOne.cols(); ++c) {
            EXPECT_EQ(atOnce.cellBackColor(r, c), oneByOne.cellBackColor(r, c)) << r << "," << c;
            EXPECT_EQ(atOnce.cellForeColor(r, c), oneByOne.cellForeColor(r, c)) << r << "," << c;
        }
    EXPECT_EQ(atOnce.cellForeColor(3, 1), QColor(Qt::red));
    ASSERT_EQ(changed.size(), 1);
    const auto from = changed[0][0].value<QModelIndex>(), to = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(atOnce.gridModel().gridRow(from), 1);
    EXPECT_EQ(atOnce.gridModel().gridRow(to), 3);
    EXPECT_EQ(from.column(), 0);
    EXPECT_EQ(to.column(), atOnce.cols() - 1);

    EXPECT_THROW(atOnce.setRowColors({{2, pink, std::nullopt}, {9, pink, std::nullopt}}), ui::GridError);
    EXPECT_FALSE(atOnce.cellBackColor(2, 1).isValid()) << "nothing changed";
    EXPECT_EQ(changed.size(), 1);
}

TEST(UiListGrid, OutsideTheGridIsAnError)
{
    ui::ListGrid grid;
    EXPECT_THROW(grid.textMatrix(2, 0), ui::GridError);
    EXPECT_THROW(grid.setTextMatrix(0, 5, "x"), ui::GridError);
    EXPECT_THROW(grid.setRows(1), ui::GridError) << "rows beyond the fixed one are needed";
    EXPECT_THROW(grid.setColWidth(-1, 100), ui::GridError);
}

TEST(UiListGrid, ClicksSelectTheRowAndComeInGridCoordinates)
{
    ui::ListGrid grid;
    grid.setFixedCols(1);
    grid.resize(600, 300);
    grid.bind(threeClaims());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &ui::ListGrid::cellClick);
    QSignalSpy doubles(&grid, &ui::ListGrid::cellDblClick);
    QSignalSpy enters(&grid, &ui::ListGrid::enterCell);

    const QRect cell = grid.visualRect(grid.model()->index(2 - 1, 2)); // grid row 2, column 2
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(enters.count(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, {}));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubles.count(), 1);

    grid.setRow(3); // from code: no event
    EXPECT_EQ(enters.count(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));
}

TEST(UiListGrid, TopRowScrollsAFoundRowToTheTop)
{
    std::vector<db::Row> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back({QVariant(QString::number(1000 + i))});
    ui::ListGrid grid;
    grid.setFixedCols(0);
    grid.resize(300, 200);
    grid.bind(db::Recordset({"IDNum"}, std::move(rows)));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.topRow(), 1);
    grid.setRow(120);
    grid.setTopRow(120);
    EXPECT_EQ(grid.topRow(), 120);
    EXPECT_EQ(grid.textMatrix(grid.topRow(), 0), "1119");
}

TEST(UiListCellEditor, LaidOverTheCurrentCellItEditsThatCell)
{
    ui::ListGrid grid;
    grid.setFixedCols(0);
    grid.resize(400, 200);
    grid.bind(db::Recordset({"Doctor", "Payment"}, {{"D1", "100"}, {"D2", "200"}}));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // At each change, through the window's display of the text.
    ui::ListCellEditor each(&grid, ui::ListCellEditor::Commit::EachChange);
    each.setCellText([](const QString &typed) { return QStringLiteral("[%1]").arg(typed); });
    EXPECT_TRUE(each.isHidden());
    grid.setRow(2);
    grid.setCol(1);
    each.open();
    EXPECT_FALSE(each.isHidden());
    EXPECT_EQ(each.text(), QStringLiteral("200"));
    EXPECT_EQ(each.selectedText(), QStringLiteral("200"));
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("[200]")) << "the copy into the box is a change too";
    EXPECT_EQ(each.geometry(), grid.visualRect(grid.gridModel().viewIndex(2, 1)));
    QTest::keyClicks(&each, "5");
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("[5]"));
    // Moving the grid's current cell does not move the box's cell until it opens again.
    grid.setRow(1);
    QTest::keyClicks(&each, "0");
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("[50]"));
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("100"));
    each.commit();
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("50")) << "commit writes it as typed";

    // On Enter only.
    ui::ListCellEditor onEnter(&grid, ui::ListCellEditor::Commit::OnEnter);
    grid.setRow(1);
    onEnter.open();
    onEnter.setText(QStringLiteral("150"));
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("100"));
    onEnter.commit();
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("150"));
    EXPECT_EQ(onEnter.row(), 1);
    EXPECT_EQ(onEnter.col(), 1);
}

} // namespace
