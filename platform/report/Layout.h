#pragma once
// Lays an open report out into pages: reads its data, sorts and groups the
// rows, computes the summaries over the whole data (so that a group's total
// is right whatever page it ends on), evaluates formulas and visibility
// band by band, and places the bands on pages under the page header and
// above the page footer. Internal to the engine: callers use Report::render.
#include "platform/report/Document.h"
#include "platform/report/Expression.h"

#include <vector>

namespace cd::report {

class Report;
struct BandDef;
struct ElementDef;

// Sets the font of a text item, smaller than its own where it must be, at
// which its text shows whole in its box (an amount: on one line), and its
// text as the box shows it (textInBox); a text whose box grows needs only
// its words to fit the width.
void fitText(Item &item, bool amount, bool grows);

// A band instance ready to be placed: items relative to its top and to the
// left edge of the report's body.
struct FlowBlock {
    BandKind kind = BandKind::Detail;
    double height = 0;
    std::vector<Item> items;
    bool newPageBefore = false;
    bool newPageAfter = false;
};

class Layout : public Env {
public:
    explicit Layout(Report &report);
    ~Layout() override;

    // The main report, on pages.
    Document document();
    // A subreport, as blocks to place inside its report's flow (its
    // elements at the places the template gives them, from the subreport
    // element's left edge); `page` is the page its PageNumber shows.
    std::vector<FlowBlock> flow(int page);

    // Env
    QVariant parameter(int index) override;
    QVariant formula(int index) override;
    QVariant field(int source, int column) override;
    QVariant special(SpecialField field) override;
    QVariant summary(int index) override;
    QVariant variable(int slot) override;
    void setVariable(int slot, const QVariant &value) override;
    ValueType variableType(int slot) override;

    // Where generated blocks go: pages, or a list (a subreport).
    struct Sink;

private:
    struct PageState;

    void prepare();
    void readData();
    void evaluateFixedFormulas();
    void groupRows();
    void computeSummaries();
    void generate(Sink &sink);
    void emitBands(Sink &sink, BandKind kind, int group = -1);
    std::vector<FlowBlock> buildBand(const BandDef &band);
    FlowBlock buildSegment(const BandDef &band, const std::vector<const ElementDef *> &elements, double top,
                           double height);
    void addElementItems(const ElementDef &e, double top, std::vector<Item> &items, double *growth);
    bool bandUsesPage(const BandDef &band) const;
    bool formulaUses(int formula, unsigned what) const;
    bool exprUses(const CompiledExpr &x, unsigned what) const;
    QString context(const QString &what, int line) const;

    Report &report_;
    int page_ = 0;
    int totalPages_ = 0;
    int row_ = -1;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<std::vector<QVariant>> lookups_; // the first row of every other data source
    std::vector<std::vector<QVariant>> keys_;    // [row][group]
    std::vector<std::vector<int>> instances_;    // [group][row]
    std::vector<std::vector<QVariant>> summaries_; // [summary][instance]
    std::vector<QVariant> variables_;
    std::vector<int> evaluating_;
    std::vector<std::vector<FlowBlock>> subreportFlows_;
    std::vector<bool> subreportDone_;
    std::vector<GroupEntry> pendingGroups_;
};

} // namespace cd::report
