/*
 * Holds the monthly figures as the text of their boxes, so an entry that is no number can be kept
 * and then refused by the name of its box. Picking a month zeroes the figures and locks printing;
 * generate then fills them from one stored procedure called in five modes, and unlocks printing
 * when it succeeds. Edits to the two discharge parts recompute the total, from which carryOver
 * derives the remaining patients. Printing checks the boxes and copies them into the program-wide
 * gSummary, leaving just the report number in the viewer's inputs.
 */
#include "reports/MonthlySummary.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"

#include <QLocale>
#include <exception>

namespace cd::reports {

namespace {

const QString kProcedure = QStringLiteral("Medicare.dbo.MedicRep_MonthlySummaryActivity");

// A whole number of any size, blanks around allowed.
std::optional<qint64> whole(const QString &text)
{
    // Empty text, "1.5" and numbers beyond 64 bits leave ok false and give nullopt, while " 12 "
    // gives 12.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

MonthlySummary::MonthlySummary(const QDate &today) : month(today) {}

QString MonthlySummary::directorLabel(const QString &siteCode)
{
    return siteCode == site::WEXO ? QStringLiteral("Hospital Administrator:") : QStringLiteral("Medical Director:");
}

QString MonthlySummary::boxLabel(const QString &box)
{
    if (box == QLatin1String("txtPrevMo"))
        return QStringLiteral("Number of Patients Remaining Forwarded From Previous month");
    if (box == QLatin1String("txtAdmitted"))
        return QStringLiteral("Number of Patients Admitted For The Month");
    if (box == QLatin1String("txtNHIP"))
        return QStringLiteral("A. NHIP");
    if (box == QLatin1String("txtDischaged"))
        return QStringLiteral("B. NON - NHIP");
    if (box == QLatin1String("txtTotalDischaged"))
        return QStringLiteral("Number of Patients Discharge For The Month");
    // Reached for txtRemaining, but also for a name that matches none of the tests above, so a new
    // box needs its own branch.
    return QStringLiteral("Number of Patients Remaining To Be Forwarded To The Succceeding Month");
}

void MonthlySummary::clearFigures()
{
    // txtDirector is not in the list: the signatory survives a change of month and a new run.
    for (QString MonthlySummary::*box : {&MonthlySummary::txtAdmitted, &MonthlySummary::txtDischaged,
                                         &MonthlySummary::txtPrevMo, &MonthlySummary::txtRemaining,
                                         &MonthlySummary::txtTotalDischaged, &MonthlySummary::txtNHIP})
        this->*box = QStringLiteral("0");
}

void MonthlySummary::setMonth(const QDate &picked)
{
    month = picked;
    clearFigures();
    // The zeroed figures belong to no run yet, so printing waits until generate succeeds for the
    // new month.
    printEnabled = false;
    progressValue = 0;
}

const std::vector<MonthlySummary::Statement> &MonthlySummary::statements()
{
    // The total has no statement because it is computed from txtNHIP and txtDischaged. Mode "1" is
    // treated specially in generate, which compares this text.
    static const std::vector<Statement> list = {
        {QStringLiteral("1"), QStringLiteral("PHICBenefit"), &MonthlySummary::txtNHIP},
        {QStringLiteral("2"), QStringLiteral("No. Admitted"), &MonthlySummary::txtAdmitted},
        {QStringLiteral("3"), QStringLiteral("No. Discharge"), &MonthlySummary::txtDischaged},
        {QStringLiteral("4"), QStringLiteral("No. Remaining"), &MonthlySummary::txtRemaining},
        {QStringLiteral("5"), QStringLiteral("No. PrevMonth"), &MonthlySummary::txtPrevMo},
    };
    return list;
}

MonthlySummary::Outcome MonthlySummary::generate(db::Database &db, const std::function<void(int, int)> &progress)
{
    clearFigures();
    generateEnabled = printEnabled = exitEnabled = false;
    const QString day = fmt::formatDate(month, QStringLiteral("mm/dd/yyyy"));
    // A Null becomes empty text rather than "0". For modes 2 to 5 it stays empty in the box, and
    // the whole-number check later refuses it by name.
    const auto figure = [](const db::Recordset &rs, const QString &column) {
        const QVariant v = rs.value(column);
        return v.isNull() ? QString() : fmt::numberText(rs.number(column));
    };
    Outcome out;
    try {
        bool counted = false;
        for (const Statement &s : statements()) {
            const db::Recordset rs = db.call(kProcedure, {day, s.mode});
            // Without a row the box keeps the "0" from clearFigures. For mode 1 this also leaves
            // counted false, which fails the run after the other modes have been fetched.
            if (rs.isEmpty())
                continue;
            if (s.mode == QLatin1String("1")) {
                progressMaximum = rs.recordCount();
                db::Recordset r = rs;
                // Progress advances once per row, and each row overwrites txtNHIP, so the last
                // row's figure stays.
                for (int i = 0; i < rs.recordCount(); ++i) {
                    r.move(i);
                    progressValue = i + 1;
                    if (progress)
                        progress(progressValue, progressMaximum);
                    // A count the server leaves Null is no discharge.
                    const QString f = figure(r, s.column);
                    txtNHIP = f.isEmpty() ? QStringLiteral("0") : f;
                }
                progressValue = progressMaximum;
                counted = true;
            } else {
                this->*s.box = figure(rs, s.column);
            }
        }
        if (!counted) {
            out.failed = true;
            out.message = QStringLiteral("No discharges could be counted for %1; nothing was generated.")
                              .arg(fmt::formatDate(month, QStringLiteral("mm/yyyy")));
        }
    } catch (const std::exception &e) {
        // Boxes filled before the exception keep their figures, but printing remains disabled.
        // Clearing information sets this failure apart from a month without rows, where it stays
        // true.
        out.failed = true;
        out.information = false;
        out.message = QStringLiteral("The summary could not be generated: %1").arg(QString::fromUtf8(e.what()));
    }
    // Reached after a caught failure too, so the clerk can try again or leave.
    generateEnabled = exitEnabled = true;
    if (out.failed)
        return out;
    // Has to follow the loop, since modes 1 and 3 each supply one part of the total.
    recomputeTotal();
    out.message = QStringLiteral("Finished Processing...");
    printEnabled = true;
    return out;
}

void MonthlySummary::setNHIP(const QString &text)
{
    txtNHIP = text;
    recomputeTotal();
}

void MonthlySummary::setDischarged(const QString &text)
{
    txtDischaged = text;
    recomputeTotal();
}

void MonthlySummary::recomputeTotal()
{
    // With "12" and "30" the total becomes "42"; with "12" and "3x" it is emptied, so no outdated
    // sum stays beside a wrong part.
    const auto a = whole(txtNHIP), b = whole(txtDischaged);
    txtTotalDischaged = a && b ? QString::number(*a + *b) : QString();
}

std::optional<QString> MonthlySummary::firstNotWhole(std::initializer_list<QString MonthlySummary::*> boxes) const
{
    // Every box a caller passes must be listed here: one without a name would be skipped even when
    // its text is wrong.
    static const std::pair<QString MonthlySummary::*, const char *> names[] = {
        {&MonthlySummary::txtPrevMo, "txtPrevMo"},       {&MonthlySummary::txtAdmitted, "txtAdmitted"},
        {&MonthlySummary::txtNHIP, "txtNHIP"},           {&MonthlySummary::txtDischaged, "txtDischaged"},
        {&MonthlySummary::txtTotalDischaged, "txtTotalDischaged"}, {&MonthlySummary::txtRemaining, "txtRemaining"}};
    // The caller's order decides which box is named when several are wrong.
    for (QString MonthlySummary::*box : boxes)
        if (!whole(this->*box))
            for (const auto &[member, name] : names)
                if (member == box)
                    return QString::fromLatin1(name);
    return std::nullopt;
}

namespace {

// Leaves failed at false; the box name alone makes ok() return false.
MonthlySummary::Outcome refusal(const QString &box)
{
    MonthlySummary::Outcome out;
    out.box = box;
    out.message = QStringLiteral("\"%1\" is not a whole number.").arg(MonthlySummary::boxLabel(box));
    return out;
}

} // namespace

MonthlySummary::Outcome MonthlySummary::carryOver()
{
    // A and B come first: the total is empty while one of them is wrong.
    if (const auto box = firstNotWhole({&MonthlySummary::txtAdmitted, &MonthlySummary::txtPrevMo,
                                        &MonthlySummary::txtNHIP, &MonthlySummary::txtDischaged}))
        return refusal(*box);
    // Both parts are known to be whole here, so the total is too, and the next line can
    // dereference it without a test.
    recomputeTotal();
    // With 120 admitted, 15 from the previous month and a total of 42, 93 remain. Nothing stops
    // the result from going below zero.
    txtRemaining = QString::number(*whole(txtAdmitted) + *whole(txtPrevMo) - *whole(txtTotalDischaged));
    return {};
}

QString MonthlySummary::monthText() const
{
    // The C locale gives English month names whatever the workstation's language.
    return (QLocale::c().standaloneMonthName(month.month(), QLocale::LongFormat) + u' ' + QString::number(month.year()))
        .toUpper();
}

MonthlySummary::Outcome MonthlySummary::print(nav::ViewerInputs &inputs)
{
    // The total is not checked or recomputed here, so a change to either part has to go through
    // its setter, or be followed by recomputeTotal, before printing.
    if (const auto box = firstNotWhole({&MonthlySummary::txtPrevMo, &MonthlySummary::txtAdmitted,
                                        &MonthlySummary::txtNHIP, &MonthlySummary::txtDischaged,
                                        &MonthlySummary::txtRemaining}))
        return refusal(*box);
    // Written only once the checks have passed: a refused print leaves the shared summary as it
    // was.
    clsSummary &s = globals().gSummary;
    s.Month = monthText();
    s.PrevMonth = txtPrevMo;
    s.Admitted = txtAdmitted;
    s.NHIP = txtNHIP;
    s.Discharged = txtDischaged;
    s.Remaining = txtRemaining;
    s.Director = txtDirector;
    s.TotalDischarges = txtTotalDischaged;
    inputs.set(QStringLiteral("WhatReport"), 35);
    return {};
}

} // namespace cd::reports
