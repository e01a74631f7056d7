/*
 * Moves a claim's diagnoses between the database, the grid and the claim record. On an import,
 * GetPatientHistory reads the history text, hands it to one of two splitters, and then puts the
 * coded diagnoses' codes beside the texts unless blnICDFromText is set. On a save,
 * transferDiagnoses copies the rows into the record, and lateralityOf turns the marks back into a
 * letter. Diagnoses start at row 1 of the grid. The splitters grow the grid before they write and
 * may cut it afterwards, so a row count read before an import no longer holds after it.
 */
#include "entry/DiagnosisData.h"

#include "common/ServiceError.h"
#include "entry/EntryError.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <algorithm>

namespace cd::entry {

namespace {

// The items of a text separated by ";": a ";" at its very end adds none, an
// empty text has none.
QStringList itemsOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // split gives an empty item after a final ";", which is dropped: "A;B;" yields A and B. An
    // empty item in the middle stays and takes up a row, so "A;;B" counts three.
    QStringList items = t.split(u';');
    if (t.endsWith(u';'))
        items.removeLast();
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

void atLeastRows(Grid &grid, int rows)
{
    if (grid.rows() < rows)
        grid.setRows(rows);
}

} // namespace

bool GetDiagnosis(db::Database &db, const QString &idNum)
{
    try {
        return !db.call(QStringLiteral("Medicare..Medic_GetDiagnosis"), {idNum.trimmed()}).isEmpty();
    } catch (const db::DbError &e) {
        throw ServiceError(QStringLiteral("frmEntry.GetDiagnosis"), e);
    }
}

void showDiagnosisDetails(const ClaimRecord::DiagnosisValues &diagnosis, int row, Grid &geDx)
{
    geDx.setTextMatrix(row, dx::RVSCode, diagnosis.RVSCode);
    geDx.setTextMatrix(row, dx::RelatedProcedures, diagnosis.RelatedOperation);
    geDx.setTextMatrix(row, dx::DateOfOperation, diagnosis.DateOfOperation);
    // Marks already in the row are not cleared here, so a row that is reused for another diagnosis
    // needs its three cells emptied first.
    const QString &side = diagnosis.Laterality;
    const int col = side == u"L" ? dx::Left : side == u"R" ? dx::Right : side == u"B" ? dx::Both : -1;
    if (col >= 0)
        geDx.setTextMatrix(row, col, QStringLiteral("X"));
}

void takeDiagnosisDetails(const Grid &geDx, int row, ClaimRecord::DiagnosisValues &diagnosis)
{
    diagnosis.RVSCode = geDx.textMatrix(row, dx::RVSCode);
    diagnosis.RelatedOperation = geDx.textMatrix(row, dx::RelatedProcedures);
    diagnosis.DateOfOperation = geDx.textMatrix(row, dx::DateOfOperation);
    const QString &stored = diagnosis.Laterality;
    // A stored text such as "N" shows no mark, so an unmarked row compares equal to it and "N"
    // stays. With "L" stored and its mark removed, "" differs from "L" and the laterality becomes
    // empty.
    const bool marked = stored == u"L" || stored == u"R" || stored == u"B";
    const QString shown = lateralityOf(geDx, row);
    if (shown != (marked ? stored : QString()))
        diagnosis.Laterality = shown;
}

void transferDiagnoses(const Grid &geDx, ClaimRecord::DiagnosisList &list, const EntryRules &rules)
{
    // The limit counts diagnoses while the bound also counts row 0, hence the + 1: a limit of 5 on
    // a grid of 8 rows gives 6, so rows 1 to 5 are copied. Zero or less means no limit.
    const int rows = rules.transferredDiagnoses > 0 ? std::min(rules.transferredDiagnoses + 1, geDx.rows())
                                                    : geDx.rows();
    for (int i = 1; i < rows; ++i) {
        // The list counts from 1 like the grid. Since i rises by one, it is at most one past the
        // list's end, so an added diagnosis is the i-th.
        ClaimRecord::DiagnosisRow &d = i <= list.Count() ? list.Item(i) : list.Add(QString(), QString());
        d.Diagnosis = geDx.textMatrix(i, dx::FinalDiagnosis);
        d.ICDCode = geDx.textMatrix(i, dx::ICDCode);
        if (rules.diagnosisDetails)
            takeDiagnosisDetails(geDx, i, d);
    }
    const auto &[first, last] = rules.emptiedDiagnoses;
    // A grid of 4 rows holds diagnoses 1 to 3, so the first without a row is number 4, the row
    // count itself. With a range of 2 to 5 and five diagnoses listed, 4 and 5 are emptied. Their
    // other details stay.
    for (int i = std::max(first, geDx.rows()); i <= std::min(last, list.Count()); ++i) {
        list.Item(i).Diagnosis.clear();
        list.Item(i).ICDCode.clear();
    }
}

bool WithICDCode(const Grid &geDx)
{
    for (int r = 1; r < geDx.rows(); ++r)
        if (!geDx.textMatrix(r, dx::ICDCode).isEmpty())
            return true;
    return false;
}

QString lateralityOf(const Grid &geDx, int row)
{
    if (geDx.textMatrix(row, dx::Left) == u"X")
        return QStringLiteral("L");
    if (geDx.textMatrix(row, dx::Right) == u"X")
        return QStringLiteral("R");
    if (geDx.textMatrix(row, dx::Both) == u"X")
        return QStringLiteral("B");
    return {};
}

void GetRVSInfo(db::Database &db, const QString &idNum, bool found, QString &txtRVS, QString &txtIllnessCode)
{
    const QString key = idNum.trimmed();
    // The computation's table is asked for RVS alone, so for a new claim the illness code is
    // neither read nor changed.
    const db::Recordset rs =
        found ? db.query(QStringLiteral("SELECT IllnessCode, RVS FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
              : db.query(QStringLiteral("SELECT RVS FROM Medicare.tbMedActual WHERE IDNum = ?"), {key});
    if (rs.isEmpty())
        return;
    txtRVS = rs.text(QStringLiteral("RVS")).trimmed();
    if (found)
        txtIllnessCode = rs.text(QStringLiteral("IllnessCode"));
}

void GetICDRVSInfo(db::Database &db, const QString &idNum, QString &txtICDFirst, QString &txtICDSecond)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT FirstICDRVS, SecondICDRVS FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum.trimmed()});
    if (rs.isEmpty())
        return;
    txtICDFirst = rs.text(QStringLiteral("FirstICDRVS")).trimmed();
    txtICDSecond = rs.text(QStringLiteral("SecondICDRVS")).trimmed();
}

void FillDiagnosisGrid(QString &text, Grid &geDx, const EntryRules &rules)
{
    const int n = static_cast<int>(itemsOf(text).size());
    atLeastRows(geDx, n + 1);
    int r = 1;
    QString rest = text.trimmed();
    // rest is trimmed on each turn, so the loop ends after the last item with or without a final
    // ";". With one, the else branch is not reached and the current row is left alone.
    while (!rest.isEmpty()) {
        const int p = static_cast<int>(rest.indexOf(u';'));
        if (p >= 0) {
            geDx.setTextMatrix(r, dx::FinalDiagnosis, rest.left(p).trimmed());
            rest = rest.mid(p + 1).trimmed();
            // The grid is cut or grown to exactly n + 1 rows once the item before the last is
            // placed, which drops rows of a longer earlier list. For "A;B;C" this happens at row 2
            // and gives 4 rows.
            if (r == n - 1)
                geDx.setRows(n + 1);
            ++r;
        } else {
            geDx.setTextMatrix(r, dx::FinalDiagnosis, rest);
            geDx.row = r;
            geDx.setRows(std::max(n + 1, rules.leastRowsAfterImport));
            geDx.row = geDx.rows() - 1;
            rest.clear();
        }
    }
    atLeastRows(geDx, rules.leastRowsAfterImport);
    text.clear();
}

void FillFinalDiagnosisWithICD(QString &text, Grid &geDx, bool &blnICDFromText, const EntryRules &rules)
{
    const QString whole = text.trimmed();
    const QStringList items = itemsOf(whole);
    const int n = static_cast<int>(items.size());
    // This is only a first answer, because each item handled in the loop sets the flag again. For
    // "Dengue (A90); Cough; Anemia" it goes true, true, then false at "Cough", and "Anemia",
    // having no "(", leaves it false.
    if (whole.contains(u'(') && whole.contains(u')'))
        blnICDFromText = true;
    atLeastRows(geDx, n + 1);
    // Items followed by ";": all but the last, and the last too when the
    // text ends with ";".
    const int followed = whole.endsWith(u';') ? n : n - 1;
    for (int k = 1; k <= followed; ++k) {
        const QString &part = items.at(k - 1);
        const int open = static_cast<int>(part.indexOf(u'('));
        // Without a "(" the search starts at 0. So "A90)" has open -1 and close 3: the code is
        // mid(0, 3), "A90", and the diagnosis is empty.
        const int close = static_cast<int>(part.indexOf(u')', open < 0 ? 0 : open + 1));
        if (close >= 0) {
            geDx.setTextMatrix(k, dx::ICDCode, part.mid(open + 1, close - open - 1).trimmed());
            geDx.setTextMatrix(k, dx::FinalDiagnosis, open < 0 ? QString() : part.left(open).trimmed());
            blnICDFromText = true;
        } else {
            // Without a ")" the item stays whole as the diagnosis: "Dengue (A90" gives the code
            // "A90" and keeps its full text.
            geDx.setTextMatrix(k, dx::ICDCode, open < 0 ? QString() : part.mid(open + 1).trimmed());
            geDx.setTextMatrix(k, dx::FinalDiagnosis, part);
            blnICDFromText = false;
        }
        if (k == n - 1)
            geDx.setRows(n + 1);
    }
    if (followed < n) {
        const QString &part = items.at(n - 1);
        const int open = static_cast<int>(part.indexOf(u'('));
        if (open < 0) {
            geDx.setTextMatrix(n, dx::FinalDiagnosis, part);
        } else {
            int close = static_cast<int>(part.indexOf(u')', open + 1));
            // In the last item a missing ")" counts as standing at the end: "Anemia (D64.9" has
            // open 7 and size 13, so mid(8, 5) gives "D64.9".
            if (close < 0)
                close = static_cast<int>(part.size());
            geDx.setTextMatrix(n, dx::ICDCode, part.mid(open + 1, close - open - 1).trimmed());
            geDx.setTextMatrix(n, dx::FinalDiagnosis,
                               rules.lastDiagnosisTrimmed ? part.left(open).trimmed() : part.left(open));
            blnICDFromText = true;
        }
        geDx.row = n;
        geDx.setRows(std::max(n + 1, rules.leastRowsAfterImport));
        geDx.row = geDx.rows() - 1;
    }
    atLeastRows(geDx, rules.leastRowsAfterImport);
    text.clear();
}

void GetPatientHistory(db::Database &db, const QString &idNum, const QString &siteCode, Grid &geDx,
                       bool &blnICDFromText, const EntryRules &rules)
{
    const QString key = idNum.trimmed();
    if (siteCode != rules.noHistoryTextSite) {
        const bool visit = key.endsWith(u'B');
        const db::Recordset rs =
            visit ? db.query(QStringLiteral("SELECT Findings, DiagnosisID1 FROM Patient_Data.tbOutPatientHistory "
                                            "WHERE IDNum = ?"),
                             {key})
                  : db.query(QStringLiteral("SELECT FinalDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                             {key});
        if (!rs.isEmpty()) {
            QString history;
            if (visit) {
                // The visit's findings (at most 250 characters), then its
                // diagnosis code in parentheses when it has one.
                history = rs.text(QStringLiteral("Findings")).left(250);
                const QString code = rs.text(QStringLiteral("DiagnosisID1"));
                if (!code.isEmpty())
                    history += u'(' + code + u')';
            } else {
                history = rs.text(QStringLiteral("FinalDiagnosis"));
            }
            if (siteCode == rules.historyWithCodesSite)
                FillFinalDiagnosisWithICD(history, geDx, blnICDFromText, rules);
            else
                FillDiagnosisGrid(history, geDx, rules);
        }
    }
    // The flag may have been set before this call, as FillDiagnosisGrid never touches it.
    // Returning here keeps codes taken from a text from being overwritten.
    if (blnICDFromText)
        return;
    const bool join = rules.historyCodesJoinRowBefore && siteCode != rules.historyCodesInPlaceSite;
    db::Recordset codes = db.call(QStringLiteral("Medic_GetDiagnosisNew"), {key});
    for (int i = 1; !codes.eof(); codes.moveNext(), ++i) {
        if (i == geDx.rows())
            geDx.setRows(geDx.rows() + 1);
        const QString code = codes.text(QStringLiteral("ICDCode")).trimmed();
        if (join && geDx.textMatrix(i, dx::FinalDiagnosis).isEmpty()) {
            // A code without a diagnosis of its own belongs to the one before.
            const int before = std::max(i - 1, 1);
            // With "A90" in row 1 and no diagnosis in row 2, a second code "D64.9" makes row 1
            // read "A90 D64.9". Row 1 has none before it, so its code goes into its own cell after
            // a blank.
            geDx.setTextMatrix(before, dx::ICDCode, geDx.textMatrix(before, dx::ICDCode) + u' ' + code);
        } else {
            geDx.setTextMatrix(i, dx::ICDCode, code);
        }
    }
}

QString GetFooterRemarks(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_SearchFooterRemarks"), {idNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("FooterRemarks"));
}

void SaveFooterRemarks(db::Database &db, const QString &idNum, const QString &remarks)
{
    try {
        db.call(QStringLiteral("Medicare..Medic_SaveFooterRemarks"), {idNum.trimmed(), remarks.trimmed()});
    } catch (const db::DbError &e) {
        throw EntryError(QStringLiteral("Error occured while saving Footer remarks. ") + e.message(),
                         QStringLiteral("Error"));
    }
}

} // namespace cd::entry
