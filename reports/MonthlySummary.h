#pragma once
// The monthly summary of activities (frmMonthlySummary) without its widgets:
// the month, the figures as their boxes hold them, the buttons' states, the
// five statements that fetch the figures, the arithmetic, and what Print
// stores for the report.
#include "common/Navigator.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace cd::reports {

class MonthlySummary {
public:
    // Opened on today's month, Print disabled.
    explicit MonthlySummary(const QDate &today);

    QDate month;
    QString txtPrevMo = QStringLiteral("0");
    QString txtAdmitted = QStringLiteral("0");
    QString txtNHIP = QStringLiteral("0");
    QString txtDischaged = QStringLiteral("0");
    QString txtTotalDischaged = QStringLiteral("0");
    QString txtRemaining = QStringLiteral("0");
    QString txtDirector;

    bool generateEnabled = true;
    bool printEnabled = false;
    bool exitEnabled = true;
    int progressMaximum = 0;
    int progressValue = 0;

    // The signatory's label: "Hospital Administrator:" at WEXO, else
    // "Medical Director:".
    static QString directorLabel(const QString &siteCode);
    // Each figure's box with its label, as messages name it.
    static QString boxLabel(const QString &box);

    // A new month: the figures back to "0", Print disabled, the bar empty.
    void setMonth(const QDate &picked);
    void clearFigures();

    // What a step tells the clerk: empty when it went through.
    struct Outcome {
        QString message;
        QString title = QStringLiteral("Message");
        bool information = true;
        // The box a refused figure is in.
        QString box;
        bool ok() const { return box.isEmpty() && !failed; }
        bool failed = false;
    };

    // Fetches the five figures for the month and works the total out.
    // `progress` is told each row of the first statement. A run that fails
    // (no row, or a statement that fails) says so, and Generate and Exit are
    // enabled again with Print disabled.
    Outcome generate(db::Database &db, const std::function<void(int value, int maximum)> &progress = {});
    // The statements, "Medicare.dbo.MedicRep_MonthlySummaryActivity" with the
    // day ("MM/dd/yyyy") and the mode '1' to '5', and the box each fills.
    struct Statement {
        QString mode;
        QString column;
        QString MonthlySummary::*box;
    };
    static const std::vector<Statement> &statements();

    // The total of A and B, after each edit of either: empty while one of
    // them is no whole number.
    void setNHIP(const QString &text);
    void setDischarged(const QString &text);
    void recomputeTotal();
    // Enter in the previous month's box: remaining = admitted + previous
    // month - total, or a refusal naming the box that holds no whole number.
    Outcome carryOver();

    // Print: checks the figures, stores them in the program's summary and
    // answers the viewer's inputs (report 35); a figure that is no whole
    // number refuses the print with a message naming its box.
    Outcome print(nav::ViewerInputs &inputs);
    // The month as the report prints it: "MARCH 2024".
    QString monthText() const;

private:
    std::optional<QString> firstNotWhole(std::initializer_list<QString MonthlySummary::*> boxes) const;
};

} // namespace cd::reports
