// The doctors grid of a case-rate computation window: its doctors loaded and
// looked up, their fees totalled, their roles from the menu "Doctors", the
// fee caps by relative value units and the relative value's peso amount.
#include "common/DoctorLookups.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputationData.h"
#include "computation/DoctorColumns.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/DoctorList.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "platform/prompt/Prompt.h"

#include <algorithm>
#include <stdexcept>

namespace cd::computation {

namespace {

const QString kCents = QStringLiteral("########0.00");
const QString kTotal = QStringLiteral("#######0.00");

// A cell that must hold a number.
double strictCell(const CellGrid &grid, int row, int col)
{
    // An unreadable cell stops the caller by exception instead of passing for a fee of 0, so
    // feeRuleAfterMenu breaks off here before it has written anything to the row.
    if (const auto n = grid.strictNumber(row, col))
        return *n;
    throw std::runtime_error(QStringLiteral("Type mismatch: \"%1\"").arg(grid.text(row, col)).toStdString());
}

// The Actual fee as the old schedule's zero-Actual steps read it: an empty
// cell is 0; text that is no number gives none, and the step leaves the row.
std::optional<double> zeroStepActual(const CellGrid &grid, int row)
{
    // A cell of blanks only counts as empty and gives 0, which callers must keep apart from the
    // empty optional: the first lets the zero-fee step run, the second stops it.
    if (grid.text(row, kDoctorActualCol).trimmed().isEmpty())
        return 0.0;
    return grid.strictNumber(row, kDoctorActualCol);
}

// A text taken as a whole number, a half to the even neighbour; empty is 0.
qint64 wholeNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const auto n = fmt::readNumber(text.trimmed());
    if (!n)
        throw std::runtime_error(QStringLiteral("Type mismatch: \"%1\"").arg(text).toStdString());
    // By that rule "2.5" becomes 2 and "3.5" becomes 4.
    return num::toInteger(*n);
}

} // namespace

void CaseRateComputation::loadSavedDoctors()
{
    const std::vector<SavedDoctor> doctors = savedDoctors(db_, IdNum);
    // Without saved doctors the grid stays as it stands. With them it is first cut back, so the
    // loaded rows replace the old ones instead of following them.
    if (!doctors.empty()) {
        geDoctor.cutToHeader();
        for (const SavedDoctor &d : doctors) {
            geDoctor.addRow();
            // Row 0 is the header and the row just added is the last, hence the count less one.
            const int r = geDoctor.rows() - 1;
            geDoctor.setText(r, kDoctorCodeCol, d.doctorId);
            geDoctor.setText(r, kDoctorNameCol, d.doctorName);
            geDoctor.setText(r, kDoctorActualCol, d.amount);
            geDoctor.setText(r, kDoctorShareCol, d.medicare);
            geDoctor.setText(r, kRoleCol, d.docType);
        }
    }
    if (!rules_.doctorGrid.feeMemories)
        return;
    // Every row's fee as loaded, however many doctors the claim has.
    const auto rows = static_cast<size_t>(std::max(geDoctor.rows() - 1, 0));
    // Both memories start again at each load. They have one entry per doctor row without the
    // header, so row r is entry r - 1; a grid of 4 rows gives 3 entries. The second stays at zero
    // until feeRuleAfterMenu fills a fee from the share.
    dblDoctorActualPF.assign(rows, 0.0);
    dblDoctorPFEntered.assign(rows, 0.0);
    // A row without a code keeps 0 as its memory but still takes up its entry, so the rows after
    // it stay aligned. A saved amount that is no number throws.
    for (int r = 1; r < geDoctor.rows(); ++r)
        if (!geDoctor.text(r, kDoctorCodeCol).isEmpty())
            dblDoctorActualPF[static_cast<size_t>(r - 1)] = strictCell(geDoctor, r, kDoctorActualCol);
}

// The two outputs are written only on success, so on a false return the caller's strings are as it
// passed them. Code and name are copied out at once because the component is shared through the
// globals.
bool CaseRateComputation::loadDoctor(const QString &code, QString &doctorCode, QString &doctorName)
{
    DoctorComponent *doctor = globals().gDoctor.get();
    if (!doctor || !doctor->LoadDoctor(code))
        return false;
    doctorCode = doctor->DoctorCode;
    doctorName = doctor->DoctorName;
    return true;
}

QString CaseRateComputation::showDoctorList(const QString &filter)
{
    DoctorList *list = globals().gDoctorList.get();
    // With no list component the result is an empty string, which geDoctor_EditFinished treats as
    // a list closed without a choice.
    return list ? list->ShowList(filter) : QString();
}

void CaseRateComputation::fillDoctorRow(const QString &code, const QString &name)
{
    // The row is the grid's current one, and its role is read but not changed. A role that should
    // count in the fee must therefore be in the row before this call.
    const int r = geDoctor.row;
    geDoctor.setText(r, kDoctorCodeCol, code);
    geDoctor.setText(r, kDoctorNameCol, name);
    // The doctor's fee in the row's role, as every place of a role reads it.
    const QString role = geDoctor.text(r, kRoleCol);
    // The last argument selects the figure: 1 for the Actual fee here, 2 for the share on the next
    // line.
    geDoctor.setText(r, kDoctorActualCol, fmt::formatAmount(modTemp::GetDoctorPF(db_, IdNum, code, role, 1), kCents));
    geDoctor.setText(r, kDoctorShareCol, fmt::formatAmount(modTemp::GetDoctorPF(db_, IdNum, code, role, 2), kCents));
}

void CaseRateComputation::clearDoctorRow()
{
    // Clearing runs from the name column to the last one; cells before the name column are left to
    // the caller.
    for (int c = kDoctorNameCol; c < geDoctor.cols(); ++c)
        geDoctor.setText(geDoctor.row, c, QString());
    geDoctor.moveTo(geDoctor.row, kDoctorNameCol);
}

double CaseRateComputation::GetTotalMedicarePF() const
{
    // Rounded to the cent after every row, as the total box shows it.
    double total = 0;
    // Rounding at each step can differ from rounding once at the end: shares of 10.004 and 10.004
    // give 10.00, then 20.00, whereas their plain sum 20.008 would show as 20.01. Row 0 is the
    // header and is skipped.
    for (int r = 1; r < geDoctor.rows(); ++r)
        total = fmt::leadingNumber(fmt::formatNumber(total + geDoctor.number(r, kDoctorShareCol), kTotal));
    return total;
}

void CaseRateComputation::showDoctorsTotal()
{
    // The figure is the sum of the share column, so any handler that may change a share calls this
    // afterwards or leaves the total stale until the next key or edit.
    txtTotalActualPF = fmt::formatNumber(GetTotalMedicarePF(), kTotal);
}

void CaseRateComputation::geDoctor_KeyPress(int keyAscii)
{
    // Only Enter (13) resolves the code and fills an empty fee; for other keys just the total
    // below is refreshed.
    if (keyAscii == 13) {
        const int r = geDoctor.row;
        if (geDoctor.col == kDoctorCodeCol) {
            QString typed = geDoctor.text(r, kDoctorCodeCol);
            QString code, name;
            if (typed.isEmpty()) {
                clearDoctorRow();
            } else {
                // The entry is first tried as a code. If that fails it becomes the filter of the
                // list, and the code picked there replaces it, so the second loadDoctor serves
                // both ways in.
                if (!loadDoctor(typed, code, name))
                    typed = showDoctorList(typed);
                if (loadDoctor(typed, code, name)) {
                    fillDoctorRow(code, name);
                    // The working column takes the fee now, before the empty-fee step below can
                    // overwrite the Actual column.
                    if (rules_.doctorGrid.feeMemories)
                        geDoctor.setText(r, kDoctorWorkingCol, geDoctor.text(r, kDoctorActualCol));
                }
            }
        }
        // Under the zero-fee steps a cell reading 0 counts as no fee, as does an empty one;
        // otherwise only an empty cell does. An empty optional never equals 0.0, so text that is
        // no number is not overwritten.
        const bool noFee = rules_.oldSchedule.zeroActualSteps ? zeroStepActual(geDoctor, r) == 0.0
                                                              : geDoctor.text(r, kDoctorActualCol).isEmpty();
        if (rules_.doctorGrid.enterFillsEmptyActual && noFee && globals().settings.isAllowUpdateDoctorPF) {
            geDoctor.setText(r, kDoctorActualCol, geDoctor.text(r, kDoctorShareCol));
            if (isSite(site::GRIPAX)) {
                geDoctor.setText(r, kDoctorWorkingCol, geDoctor.text(r, kDoctorActualCol));
                geDoctor.setText(r, kDoctorActualCol,
                                 fmt::formatNumber(geDoctor.number(r, kDoctorShareCol) + geDoctor.number(r, kDoctorWorkingCol), kTotal));
            }
        }
    }
    showDoctorsTotal();
}

void CaseRateComputation::geDoctor_LookupRequest(const std::optional<QString> &storedCode)
{
    // An entry erased over a doctor's code clears his row.
    const QString typed = geDoctor.text(geDoctor.row, geDoctor.col);
    // Without a stored code the row's own code cell is tested. On an empty code cell that is empty
    // too, so the row is not cleared and the list opens instead.
    if (typed.isEmpty() && !storedCode.value_or(geDoctor.text(geDoctor.row, kDoctorCodeCol)).isEmpty()) {
        clearDoctorRow();
    } else {
        // The list opens unfiltered here, unlike after a typed code that was not found.
        const QString chosen = showDoctorList(QString());
        QString code, name;
        if (loadDoctor(chosen, code, name))
            fillDoctorRow(code, name);
    }
    // Runs on both paths, since clearing a row changes what the caps are worked out from just as
    // filling one does.
    ComputeRUVPFCaps();
}

void CaseRateComputation::geDoctor_EditFinished()
{
    const QString typed = geDoctor.text(geDoctor.row, kDoctorCodeCol);
    if (geDoctor.col == kDoctorCodeCol && !typed.isEmpty()) {
        // The row is kept from before the list opens, so a cancelled list returns the cursor to
        // the row that was edited.
        const int r = geDoctor.row;
        QString chosen = typed;
        QString code, name;
        if (!loadDoctor(chosen, code, name))
            chosen = showDoctorList(chosen);
        if (chosen.isEmpty()) {
            // A cancelled list leaves the typed code in its cell either way; the rule only decides
            // whether the cursor goes back to that cell or on to the name.
            geDoctor.moveTo(r, rules_.doctorGrid.listCancelKeepsCode ? kDoctorCodeCol : kDoctorNameCol);
        } else if (loadDoctor(chosen, code, name)) {
            fillDoctorRow(code, name);
        }
    }
    showDoctorsTotal();
}

void CaseRateComputation::geDoctor_RowColChange()
{
    const QString code = geDoctor.text(geDoctor.row, kDoctorCodeCol);
    // The specialization panel belongs to the code column alone and is hidden on any other column
    // or on a row without a code.
    if (geDoctor.col != kDoctorCodeCol || code.isEmpty()) {
        show(QStringLiteral("fraDocSpec"), false);
        return;
    }
    show(QStringLiteral("fraDocSpec"));
    const QString specialization = mdlMembers::GetDoctorPMCC(db_, code);
    if (specialization.isEmpty()) {
        lblDocSpec = QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!");
        lblDocSpecPoints = 9;
    } else {
        lblDocSpec = rules_.oldSchedule.specializationAlone ? specialization
                                                            : QStringLiteral("Specialization Code: ") + specialization;
        lblDocSpecPoints = 12;
    }
}

void CaseRateComputation::geDoctor_LostFocus()
{
    show(QStringLiteral("fraDocSpec"), false);
}

void CaseRateComputation::geDoctor_MouseDown(int button)
{
    const int r = geDoctor.row;
    // Only button 2 on a row that has a doctor's name opens the role menu.
    if (button != 2 || geDoctor.text(r, kDoctorNameCol).isEmpty())
        return;
    // The ticks are set from the row's present role before the menu opens, so that it shows the
    // current choice.
    tickRoles(roleTicks, geDoctor.text(r, kRoleCol), rules_.roleMenu);
    if (isSite(site::TXAV))
        for (const RoleItem &item : roleItems(rules_.roleMenu))
            if (item.reader())
                show(item.name);
    // A missing menu dialog acts like one closed without a choice: the role stays, yet the two
    // steps below still run.
    const QString chosen = dialogs.roleMenu ? dialogs.roleMenu() : QString();
    if (!chosen.isEmpty())
        mnuDoctors_Click(chosen);
    // The caps come before the fee rule because that rule copies or adds the row's share into the
    // Actual fee, and so needs the share in its final state.
    ComputeRUVPFCaps();
    feeRuleAfterMenu(r);
}

void CaseRateComputation::feeRuleAfterMenu(int r)
{
    double actual = 0;
    if (rules_.oldSchedule.zeroActualSteps) {
        const std::optional<double> read = zeroStepActual(geDoctor, r);
        if (!read)
            return;
        actual = *read;
    } else {
        actual = strictCell(geDoctor, r, kDoctorActualCol);
    }
    // Without fee memories the rule is short: a zero fee takes the share and any other fee stays.
    if (!rules_.doctorGrid.feeMemories) {
        if (actual == 0)
            geDoctor.setText(r, kDoctorActualCol, geDoctor.text(r, kDoctorShareCol));
        return;
    }
    // The memories grow with the grid: a row added since the opening has
    // neither fee remembered.
    const auto i = static_cast<size_t>(r - 1);
    // For row 5 with two fees remembered, the index is 4 and the list grows to 5 entries; the
    // first two keep their values and the new ones are 0.
    if (dblDoctorActualPF.size() <= i)
        dblDoctorActualPF.resize(i + 1, 0.0);
    if (dblDoctorPFEntered.size() <= i)
        dblDoctorPFEntered.resize(i + 1, 0.0);
    const bool gripax = isSite(site::GRIPAX);
    if (actual == 0) {
        // The working column must take the old Actual before the next line replaces it with the
        // share.
        if (gripax)
            geDoctor.setText(r, kDoctorWorkingCol, geDoctor.text(r, kDoctorActualCol));
        geDoctor.setText(r, kDoctorActualCol, geDoctor.text(r, kDoctorShareCol));
        // The fee taken from the share is remembered, so a later pass has a base to work from
        // although the loaded fee was 0.
        dblDoctorPFEntered[i] = strictCell(geDoctor, r, kDoctorActualCol);
        return;
    }
    if (!gripax)
        return;
    // The loaded fee goes first, the filled-in one serves only when that is 0. Starting from a
    // remembered fee keeps repeated menu use from piling up: with 1000 remembered and a share of
    // 250 the Actual becomes 1250, and 1250 again next time, where adding to the cell itself would
    // give 1500.
    const double remembered = dblDoctorActualPF[i] != 0 ? dblDoctorActualPF[i] : dblDoctorPFEntered[i];
    geDoctor.setText(r, kDoctorWorkingCol, fmt::numberText(remembered));
    geDoctor.setText(r, kDoctorActualCol, fmt::formatNumber(geDoctor.number(r, kDoctorShareCol) + geDoctor.number(r, kDoctorWorkingCol),
                                                      QStringLiteral("#######0.0")));
}

void CaseRateComputation::mnuDoctors_Click(const QString &name)
{
    const std::optional<RoleItem> item = roleItem(rules_.roleMenu, name);
    if (!item)
        return;
    const int r = geDoctor.row;
    intDoctorLastRow = geDoctor.rows() - 1;
    const RoleChoice choice = chooseRole(geDoctor, r, *item, rules_.roleMenu);
    // A choice not given leaves the share untouched, and the clerk gets a message only when a
    // reason came with it.
    if (!choice.given) {
        if (!choice.refusal.isEmpty())
            ui::msgBox(choice.refusal, ui::Buttons::OK);
        return;
    }
    if (!isSite(site::GRIPAX))
        return;
    // Days or units that are no number make wholeNumber throw. Caught here, the error does not
    // stop geDoctor_MouseDown from going on to the caps and the fee rule.
    try {
        roleShare(*item, r);
    } catch (const std::exception &e) {
        // The role stays; only its share is not written.
        reportError(e);
    }
}

void CaseRateComputation::roleShare(const RoleItem &item, int r)
{
    // Site GRIPAX's shares: a physician by the days, a surgeon 40 pesos a
    // unit of the procedure, an anesthesiologist 30% of that.
    if (item.number != 1)
        return;
    double share = 0;
    if (item.role == QLatin1String("P")) {
        if (!rules_.doctorGrid.gripaxPhysicianByDays) {
            share = 250;
        } else {
            const qint64 days = wholeNumber(txtDays);
            // Three days give 750 and four give 1000, where the amount then stays for any longer
            // stay.
            share = days > 4 ? 1000 : static_cast<double>(days) * 250;
        }
    } else if (item.role == QLatin1String("S")) {
        // 50 units give a surgeon 2000, and the anesthesiologist's branch below 600.
        share = 40.0 * static_cast<double>(wholeNumber(lblRUV));
    } else if (item.role == QLatin1String("A")) {
        share = 0.3 * 40.0 * static_cast<double>(wholeNumber(lblRUV));
    } else {
        return;
    }
    // Never above the fee of a doctor who has one, which the save refuses.
    if (const double fee = geDoctor.number(r, kDoctorActualCol); fee > 0)
        share = std::min(share, fee);
    geDoctor.setText(r, kDoctorShareCol, fmt::formatNumber(share, QStringLiteral("0.00")));
}

double CaseRateComputation::unitsAmount()
{
    // The relative value is turned into pesos in one of two ways: multiplied by the global factor,
    // or looked up by a stored statement, where units without a row count as 0.
    if (!rules_.doctorGrid.unitsAmountByStatement)
        return fmt::leadingNumber(lblRUV) * globals().gPCF;
    const db::Recordset rs = db_.call(rules_.oldSchedule.capsByOldUnits ? QStringLiteral("Medic_GetRVUPts")
                                                                         : QStringLiteral("Medic_GetNewRVUPts"),
                                      {lblRUV});
    return rs.isEmpty() ? 0.0 : rs.number(QStringLiteral("Amount"));
}

void CaseRateComputation::ComputeRUVPFCaps()
{
    // Works from the relative value on display, so a caller that changes it must call setRUV
    // first.
    computeRUVPFCaps(geDoctor, rules_.feeCaps, unitsAmount(), globals().gSiteCode);
}

void CaseRateComputation::setRUV(const QString &caption)
{
    // The comparison is of the exact text. An unchanged caption returns before the peso amount is
    // touched, so this call cannot be used to refresh that amount.
    if (caption == lblRUV)
        return;
    // Set before the amount is worked out, because both branches read the label and not the
    // argument. The fee caps are not recomputed here; lblRVS_Click and cmdRUV_Click do that
    // themselves.
    lblRUV = caption;
    double amount = 0;
    if (rules_.doctorGrid.unitsAmountByStatement) {
        const db::Recordset rs = db_.call(QStringLiteral("Medic_GetRVUPts"), {lblRUV});
        amount = rs.isEmpty() ? 0.0 : rs.number(QStringLiteral("Amount"));
    } else {
        amount = globals().gPCF * fmt::leadingNumber(lblRUV);
    }
    // A caption that is empty or reads as 0 shows a blank amount and not 0.00.
    lblAmt = fmt::leadingNumber(lblRUV) == 0 ? QString() : fmt::formatNumber(amount, QStringLiteral("#,###,###,##0.00"));
}

void CaseRateComputation::lblRVS_Click(bool doubleClick)
{
    // One handler receives single and double clicks, and the rule names the kind that deletes; the
    // other is ignored.
    if (doubleClick != rules_.doctorGrid.removeRvsOnDoubleClick)
        return;
    if (ui::msgBox(QStringLiteral("Are you sure to delete RUV?"), ui::Buttons::YesNo | ui::Icon::Question) != ui::Answer::Yes)
        return;
    setRUV(QString());
    lblRVS.clear();
    // Needed besides setRUV, which returns early when the relative value was already empty and
    // then leaves the amount standing.
    lblAmt.clear();
    // The shares drawn from that relative value are worked out without it.
    clearCappedShares(geDoctor, rules_.feeCaps, globals().gSiteCode);
    ComputeRUVPFCaps();
}


// Works out a physician's or surgeon's fee from the rates for his claim group and the case type,
// and writes it over whatever column 3 held. Rows without a name, without rates or with another
// role are passed over.
void CaseRateComputation::ApplyDoctorFeeCeilings()
{
    const QString code = caseTypeCode(caseType);
    const qint16 ruv = num::toInt16(fmt::leadingNumber(lblRUV));
    const double days = fmt::leadingNumber(txtDays);
    // Held by reference, so the rates used further down are those in the globals after
    // LoadDoctorRates has run for that row; a copy made here would keep the values from before the
    // loop.
    const Globals &g = globals();
    for (int r = 1; r < geDoctor.rows(); ++r) {
        if (geDoctor.text(r, 1).isEmpty())
            continue;
        const QString group = mdlMembers::GetDoctorClaimGroup(db_, geDoctor.text(r, 0).trimmed());
        if (!mdlMembers::LoadDoctorRates(db_, group, code))
            continue;
        const QString role = geDoctor.text(r, 4);
        double fee = 0;
        // With a daily rate of 500, three days give 1500, while from above four days the flat
        // maximum applies. A surgeon's units are all paid at one rate: 500 units still use the
        // lower bracket's, and 501 use the other for the whole count, not just the excess.
        if (role.startsWith(u'P'))
            fee = days > 4 ? g.MaxDailyVisit : days * g.DailyVisit;
        else if (role.startsWith(u'S'))
            fee = ruv * (ruv <= 500 ? g.SurgeonBelow500 : g.SurgeonUp500);
        else
            continue; // anesthesiologists and the other roles keep their fee
        geDoctor.setText(r, 3, fmt::formatNumber(fee, QStringLiteral("######0.00")));
    }
}

} // namespace cd::computation
