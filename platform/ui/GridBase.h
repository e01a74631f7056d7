#pragma once
// What the list grid and the grid-entry control share: the shape (rows and
// columns, the fixed ones included, addressed from 0), the header string,
// widths in twips, cell texts and looks, and the current cell.
//
// Writing a cell, the current cell or the shape from code raises none of the
// grids' events. The current cell is (row(), col()); moving it from code
// does not scroll other than to show it.
#include "platform/ui/GridModel.h"

#include <QTableView>
#include <functional>
#include <vector>

namespace cd::ui {

class GridBase : public QTableView {
    Q_OBJECT
public:
    explicit GridBase(QWidget *parent = nullptr);

    int rows() const { return model_->rows(); }
    void setRows(int rows);
    int cols() const { return model_->cols(); }
    void setCols(int cols);
    int fixedRows() const { return model_->fixedRows(); }
    void setFixedRows(int fixed);
    int fixedCols() const { return model_->fixedCols(); }
    void setFixedCols(int fixed);

    // Captions, alignments and widths by the header string; the grid grows to
    // the string's columns and never loses columns by it. Each column is made
    // wide enough for its caption, until a width is set.
    void setFormatString(const QString &formatString);
    QString formatString() const { return formatString_; }

    // Width in twips; 0 hides the column. A width set here ends a column
    // layout.
    //
    // What the grid shows of the widths (the widths set stay as they were
    // set): each column shown at least as wide as its caption, and the
    // columns sharing out the grid's inside. Where the captions and the
    // texts in reach all fit, each column is wide enough for its own, the
    // room left shared out in proportion to the widths (the fixed columns
    // keep theirs), or what passes the grid taken from what columns have
    // beyond their texts. Where they cannot all fit, no column is wider than
    // its texts, and one set narrower than its texts is widened towards
    // them while the grid has room: a text is cut only where the grid is
    // full, and the grid scrolls sideways only where it hides something.
    // A column the clerk drags keeps that width until widths are set again.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);

    // Widths that share out the grid's own width, as a list's design gives
    // them: the layout gives each column's twips (0 hides it) for a grid so
    // wide inside. The grid lays its columns out so at once, again once it is
    // laid out in its window, whenever its width changes (a vertical scroll
    // bar coming or going included) and after every new shape or binding.
    // Kept until another layout, or a width set by setColWidth.
    using ColumnLayout = std::function<std::vector<int>(int gridTwips)>;
    void setColumnLayout(ColumnLayout layout);

    // The width in twips a cell needs to show the text whole.
    int cellWidthTwips(const QString &text) const;
    Alignment colAlignment(int col) const { return model_->alignment(col); }
    void setColAlignment(int col, Alignment alignment) { model_->setAlignment(col, alignment); }

    QString textMatrix(int row, int col) const { return model_->text(row, col); }
    virtual void setTextMatrix(int row, int col, const QString &text);

    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    // The first row below the fixed ones that the view shows; setting it
    // scrolls that row to the top.
    int topRow() const;
    void setTopRow(int row);

    // Every cell empty, the captions included; the shape stays.
    virtual void clear();

    QColor cellBackColor(int row, int col) const { return model_->cell(row, col).back; }
    void setCellBackColor(int row, int col, const QColor &color) { model_->setBack(row, col, color); }
    QColor cellForeColor(int row, int col) const { return model_->cell(row, col).fore; }
    void setCellForeColor(int row, int col, const QColor &color) { model_->setFore(row, col, color); }
    QIcon cellPicture(int row, int col) const { return model_->cell(row, col).picture; }
    void setCellPicture(int row, int col, const QIcon &picture) { model_->setPicture(row, col, picture); }
    // Every cell of the row, columns 0 to cols() - 1.
    void setRowBackColor(int row, const QColor &color);
    void setRowForeColor(int row, const QColor &color);
    // Many rows' colours at once, with one repaint (GridModel::setRowColors).
    void setRowColors(const std::vector<GridModel::RowColors> &rows) { model_->setRowColors(rows); }

    // A row below the fixed ones hidden (the original's height 0) or shown
    // again. A new shape or a new binding shows every row.
    void setGridRowHidden(int row, bool hidden);
    bool gridRowHidden(int row) const;

    // Drawing off while a load fills the grid, on again at its end.
    void setRedraw(bool on) { setUpdatesEnabled(on); }
    bool redraw() const { return updatesEnabled(); }

    // The grid's own width, in twips.
    int widthTwips() const { return pixelsToTwips(width(), this); }

    // The width, in pixels, the grid asks its layout for (its design's); with
    // less room it scrolls sideways. 0: the view's own. The grid asks at
    // least for the room its columns' captions and texts need.
    void setPreferredWidth(int pixels) { preferredWidth_ = pixels; updateGeometry(); }
    QSize sizeHint() const override;

    GridModel &gridModel() { return *model_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Moves the current cell without asking the grid's events.
    void moveCurrent(int row, int col);
    // The view's current cell changed by the user (click or key).
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // After the shape changed: widths, hidden columns and the current cell.
    void reapplyShape();
    // Before the shape or every cell changes.
    virtual void shapeChanging() {}
    // The current cell moved, by the user or by code.
    virtual void currentMoved(bool byUser) {}

    GridModel *model_;

private:
    int defaultWidthTwips() const;
    void applyWidth(int col);
    // The column layout's widths for the grid's present width.
    void layOutColumns();
    // The pixels a column needs to show its caption whole.
    int captionPixels(int col) const;
    // The pixels a column needs for its caption and the texts in reach (a
    // fixed column: its width, at least that); the total of those shown.
    int columnNeed(int col) const;
    int columnsNeed() const;
    // A fixed column beside columns that share out the grid.
    bool keepsWidth(int col) const;
    mutable int neededPixels_ = -1;
    mutable std::vector<int> textNeeds_;
    // The width set, in pixels, at least the caption's.
    int setPixels(int col) const;
    // The widths shown, once the events under way are handled: set ones,
    // or narrowed to fit the grid.
    void scheduleFit();
    void fitColumns();
    // A text or caption changed: measured again at the next fit.
    void textsChanged();

    QString formatString_;
    std::vector<int> widthTwips_; // -1: not set
    int row_ = 1;
    int col_ = 1;
    int preferredWidth_ = 0;
    ColumnLayout columnLayout_;
    bool fitPending_ = false;
    // The width the last fit showed a column at, and the width set then.
    struct Fit {
        int from = -1;
        int shown = 0;
    };
    std::vector<Fit> fits_;
    bool syncing_ = false;
    // The grid sizes a column; a resize otherwise is the clerk's drag.
    void sizeColumn(int col, int pixels);
    bool sizing_ = false;
    bool draggedByUser_ = false;
};

// Drawing off for a scope: on again when the scope ends, also by an error.
class RedrawPaused {
public:
    explicit RedrawPaused(GridBase &grid) : grid_(grid) { grid_.setRedraw(false); }
    ~RedrawPaused() { grid_.setRedraw(true); }
    RedrawPaused(const RedrawPaused &) = delete;
    RedrawPaused &operator=(const RedrawPaused &) = delete;

private:
    GridBase &grid_;
};

} // namespace cd::ui
