/*
 * Reacts to what is typed in the doctors grid: a fee entered recomputes the other fees of its row,
 * and a doctor's code entered, checked or picked from the list fills or clears the row. All of it
 * works on the grid's current row, so g.row, and g.col for fees, must be set before a call. The
 * code handlers share foundOrChosen, which tries the typed code and then the list, and
 * fillWhenFound, which writes only a doctor that loads.
 */
#include "entry/DoctorsTab.h"

#include "common/Sites.h"
#include "entry/ChargesTab.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/DoctorList.h"
#include "platform/fmt/Format.h"

#include <algorithm>

namespace cd::entry {

namespace {

const QString kFeeMask = QStringLiteral("#########0.00");
const QString kJoxMask = QStringLiteral("######0.00");

double cellNumber(const Grid &g, int col)
{
    return fmt::leadingNumber(g.textMatrix(g.row, col));
}

// The whole cell as a number; an empty cell, or one that is no number, is 0.
double wholeCellNumber(const Grid &g, int col)
{
    return fmt::readNumber(g.textMatrix(g.row, col)).value_or(0);
}

// The code typed, or the one chosen in the list filtered by it.
QString foundOrChosen(const QString &code, DoctorComponent &doctor, DoctorList &list)
{
    if (doctor.LoadDoctor(code))
        return code;
    return list.ShowList(code);
}

bool fillWhenFound(Grid &g, QString &entered, const QString &code, DoctorComponent &doctor)
{
    // Loaded here even after foundOrChosen, since the code may have come from the list and
    // fillDoctorRow reads the component.
    if (!doctor.LoadDoctor(code))
        return false;
    fillDoctorRow(g, entered, doctor);
    return true;
}

} // namespace

DailyVisitRate dailyVisitRate(int optCase)
{
    // Amount per day and the most for the stay; the maximum is reached after 4, 6, 8 and 10 days.
    // A case other than 0 to 2 gets the last rate.
    switch (optCase) {
    case 0:
        return {500, 2000};
    case 1:
        return {600, 3600};
    case 2:
        return {700, 5600};
    default:
        return {800, 8000};
    }
}

void doctorFeeEntered(Grid &g, const QString &days, int optCase, const QString &siteCode, const EntryRules &rules)
{
    if (!rules.doctorAmountsOnEnter)
        return;
    const int r = g.row;
    if (!rules.doctorFeeShares) {
        if (siteCode != QLatin1String(site::JOX) || (g.col != doc::Medicare && g.col != doc::Patient))
            return;
        // Both cells are checked before Actual is written, so a refusal leaves it unchanged. An
        // empty cell passes and counts as 0.
        for (int col : {doc::Medicare, doc::Patient})
            if (!g.textMatrix(r, col).isEmpty() && !fmt::readNumber(g.textMatrix(r, col)))
                throw EntryError(kNumbersOnly);
        g.setTextMatrix(r, doc::Actual,
                        fmt::formatNumber(wholeCellNumber(g, doc::Medicare) + wholeCellNumber(g, doc::Patient), kJoxMask));
        return;
    }
    switch (g.col) {
    case doc::Actual: {
        const DailyVisitRate rate = dailyVisitRate(optCase);
        // The smallest of the three wins. In case 0 with an actual fee of 5000, 3 days give 1500
        // and 6 days give 2000; an actual fee of 1200 caps both at 1200. Patient is not recomputed
        // until Medicare is entered.
        const double share =
            std::min({cellNumber(g, doc::Actual), fmt::leadingNumber(days) * rate.perDay, rate.maximum});
        g.setTextMatrix(r, doc::Medicare, fmt::formatNumber(share, kFeeMask));
        break;
    }
    case doc::Medicare:
        g.setTextMatrix(r, doc::Patient,
                        fmt::formatNumber(cellNumber(g, doc::Actual) - cellNumber(g, doc::Medicare), kFeeMask));
        break;
    case doc::Patient:
        g.setTextMatrix(r, doc::Actual,
                        fmt::formatNumber(cellNumber(g, doc::Patient) + cellNumber(g, doc::Medicare), kFeeMask));
        break;
    default:
        return;
    }
    // Runs after the switch, so it adds the Patient amount just computed. Here a cell that is not
    // a number as a whole counts as 0, unlike in the switch, which takes the number it begins
    // with.
    if (siteCode == QLatin1String(site::JOX) && (g.col == doc::Medicare || g.col == doc::Patient))
        g.setTextMatrix(r, doc::Actual,
                        fmt::formatNumber(wholeCellNumber(g, doc::Medicare) + wholeCellNumber(g, doc::Patient), kJoxMask));
}

void fillDoctorRow(Grid &g, QString &entered, const DoctorComponent &doctor)
{
    entered = doctor.DoctorCode;
    g.setTextMatrix(g.row, doc::Code, doctor.DoctorCode);
    g.setTextMatrix(g.row, doc::Name, doctor.DoctorName);
}

void clearDoctorRow(Grid &g)
{
    // Starts at Code so that the slot's caption in Category stays.
    for (int c = doc::Code; c < g.cols(); ++c)
        g.setTextMatrix(g.row, c, QString());
    g.col = doc::Code;
}

void doctorCodeEntered(Grid &g, QString &entered, DoctorComponent &doctor, DoctorList &list)
{
    if (entered.isEmpty()) {
        clearDoctorRow(g);
        return;
    }
    // A code neither found nor chosen leaves the row and the typed text as they were.
    fillWhenFound(g, entered, foundOrChosen(entered, doctor, list), doctor);
}

bool doctorCodeChecked(Grid &g, QString &entered, DoctorComponent &doctor, DoctorList &list)
{
    if (entered.isEmpty())
        return false;
    // The row is noted before the list can open; when nothing is chosen, the cursor goes back to
    // this row's Code cell.
    const int row = g.row;
    const QString code = foundOrChosen(entered, doctor, list);
    if (code.isEmpty()) {
        g.row = row;
        g.col = doc::Code;
        return false;
    }
    return fillWhenFound(g, entered, code, doctor);
}

void doctorListRequested(Grid &g, QString &entered, DoctorComponent &doctor, DoctorList &list)
{
    // Text emptied over a filled Code cell means the doctor is to be removed, so the row is
    // cleared and no list opens.
    if (entered.isEmpty() && !g.textMatrix(g.row, doc::Code).isEmpty()) {
        clearDoctorRow(g);
        return;
    }
    fillWhenFound(g, entered, list.ShowList(QString()), doctor);
}

} // namespace cd::entry
