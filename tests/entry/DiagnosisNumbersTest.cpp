// A claim's diagnoses stored under numbers that skip one, or without a
// number, as older records and imports hold them, saved through each entry
// window offscreen, on both engines: a Save with nothing changed writes
// nothing, and a row the clerk changed or added is written under the
// number it was read with, or the one after the claim's last.
#include "common/Globals.h"
#include "entry/DiagnosisData.h"
#include "tests/entry/EntryWindowFixture.h"

#include <optional>
#include <utility>
#include <vector>

using namespace cd;
using namespace cd::test;

namespace {

// A stored row: "DiagID|Diagnosis|ICDCode|Laterality|RVSCode", NULL as "-".
struct Stored {
    std::optional<int> id;
    const char *text, *code, *side, *rvs;
};

class DiagnosisNumbers : public EntryWindow {
protected:
    void saved(Column c, ClaimEntryWindow &w)
    {
        w.cmdSave_Click();
        ui.verify();
        EXPECT_FALSE(isOpen(c)) << "saved and closed";
    }
    void store(const QString &key, const std::vector<Stored> &rows)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {key});
        const auto orNull = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
        for (const Stored &r : rows)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, "
                                        "Laterality, RVSCode) VALUES (?, ?, ?, ?, ?, ?)"),
                         {key, r.id ? QVariant(*r.id) : QVariant(), orNull(r.text), orNull(r.code), orNull(r.side),
                          orNull(r.rvs)});
    }
    // The claim's rows as stored, NULL apart from an empty text.
    QStringList rowsOf(const QString &key)
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT DiagID, Diagnosis, ICDCode, Laterality, RVSCode FROM Medicare.tbMedDiagnosis "
                           "WHERE IDNum = ? ORDER BY CASE WHEN DiagID IS NULL THEN 1 ELSE 0 END, DiagID, Diagnosis"),
            {key});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.fieldCount(); ++c)
                values << (rs.valueAt(r, c).isNull() ? QStringLiteral("-") : db::Recordset::toText(rs.valueAt(r, c)));
            out << values.join(u'|');
        }
        return out;
    }
};

// The stored numbers, each saved unchanged, shown, and saved with a change
// in every window. A row typed past the claim's last is numbered after the last
// number; the rows without one are numbered in the order shown once a
// save writes a diagnosis, so that the order stays; two alike without a
// number are one as good as the other. The direct filing shows five rows.
TEST_P(DiagnosisNumbers, EveryWindowWritesADiagnosisUnderTheNumberItWasReadWith)
{
    const struct {
        const char *what;
        std::vector<Stored> stored;
        std::vector<std::pair<int, const char *>> typed; // grid row, text; rows the window lacks are skipped
        QStringList changed, changedInFive;
    } cases[] = {
        {"a number skipped",
         {{1, "FIRST", "C1", "L", "111"}, {3, "THIRD", "C3", "R", "333"}},
         {{2, "THIRD 2"}, {3, "NEW"}},
         {"1|FIRST|C1|L|111", "3|THIRD 2|C3|R|333", "4|NEW|-|-|-"},
         {}},
        {"a row without a number",
         {{1, "FIRST", "C1", "L", "111"}, {std::nullopt, "NULLKEY", "CN", "B", "999"}},
         {{2, "NULLKEY 2"}, {3, "NEW"}},
         {"1|FIRST|C1|L|111", "2|NULLKEY 2|CN|B|999", "3|NEW|-|-|-"},
         {}},
        {"two rows without a number beside a 0",
         {{0, "ZERO", "C0", "L", "R0"},
          {std::nullopt, "NULL ONE", "CN1", "R", "RN1"},
          {std::nullopt, "NULL TWO", "CN2", nullptr, "RN2"}},
         {{3, "NULL TWO 2"}},
         {"0|ZERO|C0|L|R0", "1|NULL ONE|CN1|R|RN1", "2|NULL TWO 2|CN2|-|RN2"},
         {}},
        {"one row twice without a number",
         {{std::nullopt, "SAME", "CS", nullptr, nullptr}, {std::nullopt, "SAME", "CS", nullptr, nullptr}},
         {{2, "SAME 2"}},
         {"1|SAME|CS|-|-", "2|SAME 2|CS|-|-"},
         {}},
        {"the sixth skipped",
         {{1, "D1", "C1", nullptr, nullptr},
          {2, "D2", "C2", nullptr, nullptr},
          {3, "D3", "C3", nullptr, nullptr},
          {4, "D4", "C4", nullptr, nullptr},
          {5, "D5", "C5", nullptr, nullptr},
          {7, "D7", "C7", nullptr, nullptr}},
         {{5, "D5 2"}, {6, "D7 2"}},
         {"1|D1|C1|-|-", "2|D2|C2|-|-", "3|D3|C3|-|-", "4|D4|C4|-|-", "5|D5 2|C5|-|-", "7|D7 2|C7|-|-"},
         {"1|D1|C1|-|-", "2|D2|C2|-|-", "3|D3|C3|-|-", "4|D4|C4|-|-", "5|D5 2|C5|-|-", "7|D7|C7|-|-"}},
    };
    int n = 0;
    for (const Column column : kEveryColumn) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QLatin1String(columnName(column)), QLatin1String(c.what))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admission(key);
            saved(column, open(column, key)); // the claim's header and rows
            store(key, c.stored);
            const QStringList stored = rowsOf(key);

            saved(column, open(column, key));
            EXPECT_EQ(rowsOf(key), stored) << "a Save with nothing changed writes nothing";

            // Shown in the order stored, numbers first, each with its own details.
            ClaimEntryWindow &w = open(column, key);
            const auto text = [](const char *v) { return v ? QString::fromUtf8(v) : QString(); };
            for (size_t i = 0; i < c.stored.size() && static_cast<int>(i) + 1 < w.geDx->rows(); ++i) {
                const int row = static_cast<int>(i) + 1;
                EXPECT_EQ(w.geDx->textMatrix(row, entry::dx::FinalDiagnosis), text(c.stored[i].text)) << row;
                if (column == Column::AllCaseRates) {
                    EXPECT_EQ(w.geDx->textMatrix(row, entry::dx::RVSCode), text(c.stored[i].rvs)) << row;
                }
            }
            bool everyRow = true;
            for (const auto &[row, typed] : c.typed) {
                if (row >= w.geDx->rows()) {
                    everyRow = false;
                    continue;
                }
                w.geDx->setTextMatrix(row, entry::dx::FinalDiagnosis, QLatin1String(typed));
            }
            saved(column, w);
            EXPECT_EQ(rowsOf(key), everyRow ? c.changed : c.changedInFive);
            ui::unloadAll();
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(DiagnosisNumbers);

} // namespace
