/*
 * Helpers for lists of charge items: they look up a claim's banner, copy a record set into a grid,
 * work out arrow moves and format a number. They keep no state of their own; the banner reads the
 * shared patient component, and the caller applies an arrow move itself.
 */
#include "computation/ItemLists.h"

#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "platform/components/PatientComponent.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"

#include <qnamespace.h>

namespace cd::computation {

PatientBanner patientBanner(db::Database &db, const QString &idNum)
{
    PatientBanner b;
    const PatientComponent *patients = globals().gPatient.get();
    if (!patients)
        return b;
    const QString key = idNum.trimmed();
    bool admission = false;
    // The form of the number picks the lookup: an ID that reads as a whole number is an admission,
    // anything else, a blank one included, an out-patient visit.
    key.toLongLong(&admission);
    const std::optional<PatientStay> stay = admission ? patients->OpenAdmission(key) : patients->OpenOutPatient(key);
    if (!stay)
        return b;
    b.lblName = QStringLiteral(" ") + stay->LastName.trimmed() + QStringLiteral(", ") + stay->FirstName.trimmed() +
                QStringLiteral(" ") + stay->MiddleName.trimmed();
    const QString admitted = stay->AdmissionDate.isValid() ? fmt::generalDate(stay->AdmissionDate) : QString();
    if (admission) {
        if (!admitted.isEmpty())
            b.lblAdmDate = QStringLiteral(" ") + admitted;
        const QString discharged = mdlMembers::GetValidDischargeDate(db, key);
        if (!discharged.isEmpty())
            b.lblDcrDate = QStringLiteral(" ") + discharged;
        b.lblIDNum = QStringLiteral(" ") + stay->IDNumber;
    } else {
        b.lblIDNum = stay->IDNumber;
        b.lblAdmDate = b.lblDcrDate = admitted;
    }
    return b;
}

void bindRows(CellGrid &grid, const db::Recordset &rs, int firstCol, int cols)
{
    // Returns before any resizing, so the grid keeps the rows and columns it came with.
    if (rs.isEmpty())
        return;
    const int n = rs.recordCount();
    // With 6 columns asked for, a first column of 1 and 7 fields, the grid gets 8 columns, so no
    // field falls outside it.
    grid.setCols(std::max(cols, firstCol + rs.fieldCount()));
    grid.setRows(n + 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < rs.fieldCount(); ++c)
            grid.setText(r + 1, firstCol + c, db::Recordset::toText(rs.valueAt(r, c)));
}

// Row 0 holds the captions, so Up stops at row 1. A key at its edge matches no branch and gives
// nothing; the grid's current cell is not changed here.
std::optional<std::pair<int, int>> arrowTarget(const CellGrid &g, int key)
{
    int row = g.row, col = g.col;
    if (key == Qt::Key_Up && row > 1)
        --row;
    else if (key == Qt::Key_Down && row < g.rows() - 1)
        ++row;
    else if (key == Qt::Key_Left && col > 1)
        --col;
    else if (key == Qt::Key_Right && col < g.cols() - 1)
        ++col;
    else
        return std::nullopt;
    return std::pair{row, col};
}

QString plainNumber(double value)
{
    const QString text = fmt::numberText(value);
    return value < 0 ? text : QStringLiteral(" ") + text;
}

} // namespace cd::computation
