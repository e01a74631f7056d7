// The maternity care package record: the texts a save sends, a save read
// back into every control on both engines, a stored record that is short
// or holds Nulls, the window's plain Save over such a record, its printed
// form, the key filter and the patient banner.
#include "entry/Maternity.h"
#include "entry/ui/Maternity.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DateControls.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoredRows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace cd;
using namespace cd::test;
using entry::MaternityForm;

namespace {

// Every control with a value of its own.
MaternityForm filled()
{
    MaternityForm f = entry::newMaternityForm(on(2024, 3, 9, 14, 5, 33));
    f.dtpPrenatalDate = QDate(2023, 8, 1);
    f.chkVitalSigns = 1;
    f.dtpLMPDate = QDate(2023, 6, 20);
    f.txtMenarcheAge = QStringLiteral("13");
    f.txtObstetricHist = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                          QStringLiteral("0"), QStringLiteral("1")};
    f.chkObstetric[0] = f.chkObstetric[8] = 1;
    f.chkMedSurg[10] = 1;
    f.txtAdmDiagnosis = QStringLiteral("G2P1 PREGNANCY UTERINE, 39 WEEKS\nIN LABOR");
    f.optYesNo = 0;
    f.dtpExpectedDeliveryDate = QDate(2024, 3, 27);
    for (int i = 0; i < 11; ++i) {
        const auto k = static_cast<size_t>(i);
        f.txtVisitDate[k] = i < 3 ? QStringLiteral("0%1/15/23").arg(i + 7) : entry::kEmptyVisitDate;
        f.txtAOG[k] = i < 3 ? QString::number(8 + 4 * i) : QString();
        f.txtBP[k] = i < 3 ? QStringLiteral("110/70") : QString();
        f.txtWeight[k] = f.txtCR[k] = f.txtRR[k] = f.txtTemperature[k] = i == 10 ? QStringLiteral("LAST") : QString();
    }
    f.dtpDeliveryDate = QDate(2024, 3, 8);
    f.dtpDeliveryTime = QTime(14, 5, 19);
    f.txtObstetricIndex = QStringLiteral("G2P2 (2-0-0-2)");
    f.txtAOGbyLMP = QStringLiteral("37 WEEKS");
    f.txtDeliveryManner = QStringLiteral("NSD");
    f.txtPresentation = QStringLiteral("CEPHALIC");
    f.txtfetalOutcome = QStringLiteral("ALIVE");
    f.txtSex = QStringLiteral("F");
    f.txtBirthWeight = QStringLiteral("3100");
    f.txtAPGARScore = QStringLiteral("8,9");
    f.dtpPostpartumDate = QDate(2024, 3, 15);
    f.dtpDcrDate = QDate(2024, 3, 9);
    f.dtpDcrTime = QTime(9, 30);
    f.chkPostPartum[0] = f.chkPostPartum[6] = 1;
    f.txtPostPartumRemarks[6] = QStringLiteral("MARCH 22 O'CLOCK 9AM");
    return f;
}

TEST(MaternityRecord, TheTextsASaveSends)
{
    const auto blank = entry::maternityValues(entry::newMaternityForm(on(2024, 3, 9, 14, 5, 33)));
    EXPECT_EQ(blank[0], QStringLiteral("03/09/2024"));
    EXPECT_EQ(blank[1], QStringLiteral("0"));
    EXPECT_EQ(blank[5], QStringLiteral(";;;;;"));
    EXPECT_EQ(blank[6], QStringLiteral("000000000"));
    EXPECT_EQ(blank[7], QStringLiteral("00000000000"));
    EXPECT_TRUE(blank[9].isNull()); // no choice: no value
    EXPECT_EQ(blank[11], QStringLiteral(";;;;;;;;;;"));
    EXPECT_EQ(blank[12], QStringLiteral(";;;;;;;;;;"));
    EXPECT_EQ(blank[18], QStringLiteral("03/09/2024 14:05:00")); // the time of the picker, hours and minutes
    EXPECT_EQ(blank[29], QStringLiteral("0000000"));
    EXPECT_EQ(blank[30], QStringLiteral(";;;;;;"));

    MaternityForm f = filled();
    f.txtVisitDate[3] = QStringLiteral("09/  /  "); // half typed: sent as it stands
    f.txtMenarcheAge = QStringLiteral("  13 ");
    const auto v = entry::maternityValues(f);
    EXPECT_EQ(v[4], QStringLiteral("13"));
    EXPECT_EQ(v[5], QStringLiteral("2;1;1;0;0;1"));
    EXPECT_EQ(v[6], QStringLiteral("100000001"));
    EXPECT_EQ(v[9], QStringLiteral("1"));
    EXPECT_EQ(v[11], QStringLiteral("07/15/23;08/15/23;09/15/23;09/  /  ;;;;;;;"));
    EXPECT_EQ(v[18], QStringLiteral("03/08/2024 14:05:19"));
    EXPECT_EQ(v[28], QStringLiteral("03/09/2024 09:30:00"));

    // A value holding the separator, however it came into its box, goes
    // without it: each value stays in its own place in the list.
    MaternityForm split = filled();
    split.txtPostPartumRemarks = {QStringLiteral("BREASTFED; ROOMING-IN"), QStringLiteral("R2"), {}, {}, {}, {},
                                  QStringLiteral(";R7")};
    split.txtWeight[0] = QStringLiteral("60;5");
    split.txtObstetricHist[5] = QStringLiteral("1;");
    split.txtVisitDate[0] = QStringLiteral("07/15/23;08/15/23");
    const auto cleaned = entry::maternityValues(split);
    EXPECT_EQ(cleaned[30], QStringLiteral("BREASTFED ROOMING-IN;R2;;;;;R7"));
    EXPECT_TRUE(cleaned[13].startsWith(QStringLiteral("605;"))) << cleaned[13].toStdString();
    EXPECT_EQ(cleaned[13].count(u';'), 10);
    EXPECT_EQ(cleaned[5], QStringLiteral("2;1;1;0;0;1"));
    EXPECT_EQ(cleaned[11].count(u';'), 10);

    // No date goes as none; a date without its time as the day's start.
    f.dtpLMPDate = f.dtpDcrDate = QDate();
    f.dtpDeliveryTime = QTime();
    f.optYesNo = 1;
    const auto without = entry::maternityValues(f);
    EXPECT_TRUE(without[3].isEmpty());
    EXPECT_TRUE(without[28].isEmpty());
    EXPECT_EQ(without[18], QStringLiteral("03/08/2024 00:00:00"));
    EXPECT_EQ(without[9], QStringLiteral("0"));

    // A check box or row of them Null as loaded goes as none while it is
    // clear; a tick sends it whole.
    MaternityForm unset = entry::newMaternityForm(on(2024, 3, 9, 14, 5, 33));
    unset.nullAsLoaded = {true, true, true, true, true};
    const auto none = entry::maternityValues(unset);
    for (size_t i : {1, 2, 6, 7, 29})
        EXPECT_TRUE(none[i].isNull()) << i;
    unset.chkAscertain = 1;
    unset.chkMedSurg[10] = 2;
    const auto ticked = entry::maternityValues(unset);
    EXPECT_EQ(ticked[2], QStringLiteral("1"));
    EXPECT_EQ(ticked[7], QStringLiteral("00000000002"));
    EXPECT_TRUE(ticked[1].isNull());

    // A date (and time) still shown as stored goes as the stored value
    // whole, its time of day and milliseconds with it; one changed goes as
    // shown. The time pickers show the second, the date pickers the day.
    const MaternityForm shown = filled();
    entry::MaternityDates stored;
    stored[0] = QDateTime(QDate(2023, 8, 1), QTime(8, 0, 0, 250));     // the day shown
    stored[1] = QDateTime(QDate(2023, 6, 21), QTime(0, 0));           // another day
    stored[3] = QDateTime(QDate(2024, 3, 8), QTime(14, 5, 19, 125));  // the moment shown
    stored[5] = QDateTime(QDate(2024, 3, 9), QTime(9, 30, 1, 500));   // another second
    const auto kept = entry::maternityValues(shown, stored);
    EXPECT_EQ(kept[0], QStringLiteral("08/01/2023 08:00:00.250"));
    EXPECT_EQ(kept[3], QStringLiteral("06/20/2023"));
    EXPECT_EQ(kept[10], QStringLiteral("03/27/2024")); // none stored
    EXPECT_EQ(kept[18], QStringLiteral("03/08/2024 14:05:19.125"));
    EXPECT_EQ(kept[28], QStringLiteral("03/09/2024 09:30:00"));
    MaternityForm erased = shown;
    erased.dtpDeliveryDate = QDate();
    EXPECT_TRUE(entry::maternityValues(erased, stored)[18].isEmpty()) << "a date erased stores none";

    const struct {
        bool list;
        int key, becomes;
    } keys[] = {{false, 'a', 'A'}, {true, 'a', 'A'}, {true, ';', 0}, {false, ';', ';'}, {true, 13, 13}, {true, '\'', '\''}};
    for (const auto &k : keys)
        EXPECT_EQ(entry::maternityTypedKey(k.list, k.key), k.becomes) << k.list << " " << k.key;
}

class Maternity : public Form1Test {};

TEST_P(Maternity, ASaveReadsBackIntoEveryControl)
{
    const MaternityForm saved = filled();
    RecordMark mark = entry::maternityMark(db(), QStringLiteral("1001 "));
    entry::saveMaternity(db(), QStringLiteral("1001 "), saved, mark);
    MaternityForm read = entry::newMaternityForm(on(2020, 1, 1));
    ASSERT_TRUE(entry::loadMaternity(db(), QStringLiteral(" 1001"), read));
    EXPECT_EQ(read, saved);
    // Saved again, it is still one record: the save knows its own.
    entry::saveMaternity(db(), QStringLiteral("1001"), read, mark);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedMaternity")), 1);
    MaternityForm none;
    EXPECT_FALSE(entry::loadMaternity(db(), QStringLiteral("1002"), none));
    EXPECT_EQ(none, MaternityForm());
}

TEST_P(Maternity, AStoredRecordLoadsAsFarAsItGoes)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMaternity (IDNum, PrenatalDate, PrenatalVitalSigns, "
                                "ObstetricHist, ObstetricRisk, BenefitsAvailment, VisitDate, AOG, PostpartumCare, "
                                "PospartumRemarks, MenarcheAge) VALUES ('1001', '2023-08-01 00:00:00', '2', '3;2', '11', "
                                "NULL, ';08/15/23', 'A;B;C;D;E;F;G;H;I;J;K;L', NULL, NULL, ' 12 ')"));
    MaternityForm f = entry::newMaternityForm(on(2024, 3, 9, 14, 5));
    ASSERT_TRUE(entry::loadMaternity(db(), QStringLiteral("1001"), f));
    EXPECT_EQ(f.dtpPrenatalDate, QDate(2023, 8, 1));
    EXPECT_EQ(f.dtpLMPDate, QDate()); // a Null date shows none
    EXPECT_EQ(f.dtpDeliveryDate, QDate());
    EXPECT_EQ(f.dtpDeliveryTime, QTime()); // and no time
    EXPECT_EQ(f.chkVitalSigns, 1);
    EXPECT_EQ(f.txtMenarcheAge, QStringLiteral("12"));
    EXPECT_EQ(f.txtObstetricHist[0], QStringLiteral("3"));
    EXPECT_EQ(f.txtObstetricHist[1], QStringLiteral("2"));
    EXPECT_EQ(f.txtObstetricHist[2], QString());
    EXPECT_EQ(f.chkObstetric[1], 1);
    EXPECT_EQ(f.chkObstetric[2], 0);
    EXPECT_EQ(f.optYesNo, -1); // a Null choice shows none
    EXPECT_EQ(f.txtVisitDate[0], entry::kEmptyVisitDate);
    EXPECT_EQ(f.txtVisitDate[1], QStringLiteral("08/15/23"));
    EXPECT_EQ(f.txtVisitDate[2], entry::kEmptyVisitDate);
    EXPECT_EQ(f.txtAOG[9], QStringLiteral("J"));
    EXPECT_EQ(f.txtAOG[10], QStringLiteral("K, L")); // the last box takes the rest, without the separator
    EXPECT_EQ(f.listsNote, QStringLiteral("AOG in weeks holds 12 values on record for its 11 boxes: its last box "
                                          "shows the values from the 11th on, separated by commas."));
    EXPECT_EQ(f.chkPostPartum[0], 0);
    EXPECT_EQ(f.txtPostPartumRemarks[0], QString());
    // The check boxes the record holds no value for.
    EXPECT_EQ(f.nullAsLoaded, (MaternityForm::NullColumns{false, true, false, true, true}));
}

const QVariant kNull;

// The flag columns as the window saves filled(): PrenatalVitalSigns,
// PrenatalAscertain, ObstetricRisk, MedSurgRisk, PostpartumCare.
const std::array<QVariant, 5> kSavedFlags{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100000001"),
                                          QStringLiteral("00000000001"), QStringLiteral("1000001")};

// A stored record's dates, choice and flags, each Null or a value: the
// record otherwise as the window saved it.
struct StoredRecord {
    const char *what;
    std::array<QVariant, 7> values; // the six dates, then the choice
    std::array<QVariant, 5> flags = kSavedFlags;
};

const StoredRecord kStoredRecords[] = {
    {"no date and no choice", {kNull, kNull, kNull, kNull, kNull, kNull, kNull}},
    {"some dates Null, No",
     {QDateTime(QDate(2023, 8, 1), QTime(0, 0)), kNull, QDateTime(QDate(2024, 3, 27), QTime(0, 0)), kNull,
      QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QDateTime(QDate(2024, 3, 9), QTime(9, 30, 0)), QStringLiteral("0")}},
    {"a delivery at midnight, a discharge with its seconds, Yes",
     {kNull, QDateTime(QDate(2023, 6, 20), QTime(0, 0)), kNull, QDateTime(QDate(2024, 3, 8), QTime(0, 0)), kNull,
      QDateTime(QDate(2024, 3, 9), QTime(10, 15, 42)), QStringLiteral("1")}},
    {"no date, no choice, no check box and no row of them",
     {kNull, kNull, kNull, kNull, kNull, kNull, kNull},
     {kNull, kNull, kNull, kNull, kNull}},
    {"some check boxes and rows Null, the others ticked and clear",
     {QDateTime(QDate(2023, 8, 1), QTime(0, 0)), kNull, kNull, kNull, kNull, kNull, QStringLiteral("1")},
     {kNull, QStringLiteral("0"), kNull, QStringLiteral("01000000000"), kNull}},
    {"times with milliseconds, dates with a time of day",
     {QDateTime(QDate(2023, 8, 1), QTime(8, 0, 0, 250)), QDateTime(QDate(2023, 6, 20), QTime(0, 0, 0, 5)),
      QDateTime(QDate(2024, 3, 27), QTime(16, 20)), QDateTime(QDate(2024, 3, 8), QTime(6, 56, 19, 125)),
      QDateTime(QDate(2024, 3, 15), QTime(9, 0)), QDateTime(QDate(2024, 3, 9), QTime(10, 15, 42, 500)),
      QStringLiteral("1")}},
};

class MaternityWindow : public Form1Test {
protected:
    void store(const StoredRecord &c)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMaternity"));
        RecordMark mark = entry::maternityMark(db(), QStringLiteral("1001"));
        entry::saveMaternity(db(), QStringLiteral("1001"), filled(), mark);
        db::Params values(c.values.begin(), c.values.end());
        values.insert(values.end(), c.flags.begin(), c.flags.end());
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMaternity SET PrenatalDate = ?, MenstrualHistLMP = ?, "
                                    "ExpectedDeliveryDate = ?, DeliveryDate = ?, PostpartumDate = ?, DCRDate = ?, "
                                    "BenefitsAvailment = ?, PrenatalVitalSigns = ?, PrenatalAscertain = ?, "
                                    "ObstetricRisk = ?, MedSurgRisk = ?, PostpartumCare = ?"),
                     values);
    }
    frmMaternity &opened()
    {
        auto &w = ui::instance<frmMaternity>();
        w.IdNum = QStringLiteral("1001");
        w.load();
        return w;
    }
    void save(frmMaternity &w)
    {
        ui.expectMessage(entry::kMaternitySaved);
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(navigator.take(), QStringList{"frmView2(WhatReport=4, IdNum=1001)"});
    }
};

TEST_P(MaternityWindow, APlainSaveWritesBackWhatIsStored)
{
    {
        SCOPED_TRACE("the comparison sees a millisecond");
        store(kStoredRecords[5]);
        const StoredRows stored = storedRows(db());
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMaternity SET DCRDate = ?"),
                     {QDateTime(QDate(2024, 3, 9), QTime(10, 15, 42))});
        EXPECT_EQ(storedChanges(stored, storedRows(db())).size(), 2);
    }
    for (const StoredRecord &c : kStoredRecords) {
        SCOPED_TRACE(c.what);
        store(c);
        const StoredRows stored = storedRows(db());
        frmMaternity &w = opened();
        // What the record holds shows: a Null as an empty picker, no choice.
        const ui::DatePicker *dates[] = {w.dtpPrenatalDate,  w.dtpLMPDate,        w.dtpExpectedDeliveryDate,
                                         w.dtpDeliveryDate,  w.dtpPostpartumDate, w.dtpDcrDate};
        for (size_t i = 0; i < std::size(dates); ++i) {
            EXPECT_EQ(dates[i]->hasDate(), !c.values[i].isNull()) << dates[i]->objectName().toStdString();
            EXPECT_EQ(dates[i]->text().trimmed().isEmpty(), c.values[i].isNull()) << dates[i]->objectName().toStdString();
        }
        EXPECT_EQ(w.dtpDeliveryTime->text().trimmed().isEmpty(), c.values[3].isNull());
        EXPECT_EQ(w.dtpDcrTime->text().trimmed().isEmpty(), c.values[5].isNull());
        EXPECT_EQ(w.optYesNo[0]->isChecked(), c.values[6] == QStringLiteral("1"));
        EXPECT_EQ(w.optYesNo[1]->isChecked(), c.values[6] == QStringLiteral("0"));
        // A Null check box or row of them shows clear.
        const std::vector<const QCheckBox *> boxes[] = {{w.chkVitalSigns},
                                                        {w.chkAscertain},
                                                        {w.chkObstetric.begin(), w.chkObstetric.end()},
                                                        {w.chkMedSurg.begin(), w.chkMedSurg.end()},
                                                        {w.chkPostPartum.begin(), w.chkPostPartum.end()}};
        for (size_t i = 0; i < std::size(boxes); ++i) {
            QString shown;
            for (const QCheckBox *box : boxes[i])
                shown += box->isChecked() ? u'1' : u'0';
            EXPECT_EQ(shown, c.flags[i].isNull() ? QString(shown.size(), u'0') : c.flags[i].toString())
                << boxes[i].front()->objectName().toStdString();
        }

        save(w);
        EXPECT_EQ(storedChanges(stored, storedRows(db())), QStringList());
        w.cmdExit_Click();
    }
}

// A maternity window left open while another workstation saved the claim's
// record, or made one where there was none: its Save is refused with a
// word, writes nothing and keeps the window with what the clerk typed; one
// opened after that save has seen it, saves, and saves again.
TEST_P(MaternityWindow, ASaveOfTheRecordSinceTheOpeningIsRefused)
{
    OtherWorkstation other(fresh());
    const QDateTime theirs(QDate(2024, 1, 15), QTime(0, 0));
    const QString prenatal = QStringLiteral("SELECT PrenatalDate FROM Medicare.tbMedMaternity");
    const QString menarche = QStringLiteral("SELECT MenarcheAge FROM Medicare.tbMedMaternity");
    const struct {
        const char *what;
        bool stored;
        const char *saved;
    } records[] = {
        {"a stored record, its prenatal date saved", true,
         "UPDATE Medicare.tbMedMaternity SET PrenatalDate = ?"},
        {"no record yet, one made", false,
         "INSERT INTO Medicare.tbMedMaternity (IDNum, PrenatalDate, MenarcheAge) VALUES ('1001', ?, '12')"},
    };
    for (const auto &r : records) {
        for (const bool clerkTyped : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(QLatin1String(r.what), clerkTyped ? QStringLiteral("the clerk changed another")
                                                                    : QStringLiteral("unchanged"))
                             .toStdString());
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMaternity"));
            if (r.stored)
                store(kStoredRecords[1]);
            frmMaternity &w = opened();
            const QString shown = w.txtMenarcheAge->text();
            other.save(QString::fromLatin1(r.saved), {theirs});
            const QString kept = value(menarche).toString();
            if (clerkTyped)
                w.txtMenarcheAge->setText(QStringLiteral("9"));
            expectRefusedAsChangedElsewhere(ui);
            w.cmdSave_Click();
            ui.verify();
            EXPECT_TRUE(navigator.take().empty()) << "no form asked for";
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(w.txtMenarcheAge->text(), clerkTyped ? QStringLiteral("9") : shown);
            EXPECT_EQ(value(prenatal).toDateTime(), theirs);
            EXPECT_EQ(value(menarche).toString(), kept);
            EXPECT_EQ(count(QStringLiteral("Medicare.tbMedMaternity")), 1);
            w.cmdExit_Click();

            frmMaternity &later = opened();
            later.txtMenarcheAge->setText(QStringLiteral("14"));
            save(later);
            EXPECT_EQ(value(prenatal).toDateTime(), theirs);
            EXPECT_EQ(value(menarche).toString(), QStringLiteral("14"));
            later.txtMenarcheAge->setText(QStringLiteral("15"));
            save(later);
            EXPECT_EQ(value(menarche).toString(), QStringLiteral("15"));
            later.cmdExit_Click();
        }
    }
}

// A value pasted into a box of a list, separator and all, stays in its box:
// saved, the record reopened shows each value in its own box, and the form
// prints each in its own place.
TEST_P(MaternityWindow, AValuePastedIntoAListBoxStaysInItsBox)
{
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMaternity"));
    const auto boxesOf = [](frmMaternity &w, const QString &column) -> std::vector<QLineEdit *> {
        const std::pair<const char *, std::vector<QLineEdit *>> rows[] = {
            {"ObstetricHist", {w.txtObstetricHist.begin(), w.txtObstetricHist.end()}},
            {"VisitDate", {w.txtVisitDate.begin(), w.txtVisitDate.end()}},
            {"AOG", {w.txtAOG.begin(), w.txtAOG.end()}},
            {"Weight", {w.txtWeight.begin(), w.txtWeight.end()}},
            {"CR", {w.txtCR.begin(), w.txtCR.end()}},
            {"RR", {w.txtRR.begin(), w.txtRR.end()}},
            {"BP", {w.txtBP.begin(), w.txtBP.end()}},
            {"Temperature", {w.txtTemperature.begin(), w.txtTemperature.end()}},
            {"PospartumRemarks", {w.txtPostPartumRemarks.begin(), w.txtPostPartumRemarks.end()}},
        };
        for (const auto &[name, boxes] : rows)
            if (column == QLatin1String(name))
                return boxes;
        return {};
    };
    const struct {
        const char *column;
        const char *pasted;
        const char *shown; // in the first box, as the same keys typed would leave it
        const char *other; // the other boxes' values, %1 their place
    } cases[] = {
        {"ObstetricHist", "2;1", "21", "%1"},
        {"VisitDate", "05/01/24;05/08/24", "05/01/24", "01/1%1/23"},
        {"AOG", "12;16", "1216", "%1"},
        {"Weight", "60;5", "605", "W%1"},
        {"CR", "80; 82", "80 82", "C%1"},
        {"RR", "18;", "18", "R%1"},
        {"BP", "110/70;120/80", "110/70120/80", "%1"},
        {"Temperature", ";36.5", "36.5", "T%1"},
        {"PospartumRemarks", "breastfed; rooming-in", "BREASTFED ROOMING-IN", "R%1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QLatin1String(c.column);
        frmMaternity &w = opened();
        const std::vector<QLineEdit *> boxes = boxesOf(w, column);
        ASSERT_FALSE(boxes.empty());
        QStringList others;
        for (size_t i = 1; i < boxes.size(); ++i) {
            others << QString::fromLatin1(c.other).arg(i % 10);
            boxes[i]->setText(others.back());
        }
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        boxes[0]->setFocus();
        boxes[0]->selectAll();
        boxes[0]->paste();
        EXPECT_EQ(boxes[0]->text(), QString::fromUtf8(c.shown));
        save(w);
        const QString stored = value(QStringLiteral("SELECT %1 FROM Medicare.tbMedMaternity").arg(column)).toString();
        EXPECT_EQ(stored, (QStringList{QString::fromUtf8(c.shown)} + others).join(u';'));
        w.cmdExit_Click();

        frmMaternity &again = opened();
        const std::vector<QLineEdit *> reopened = boxesOf(again, column);
        EXPECT_EQ(reopened[0]->text(), QString::fromUtf8(c.shown));
        for (size_t i = 1; i < reopened.size(); ++i)
            EXPECT_EQ(reopened[i]->text(), others.at(static_cast<qsizetype>(i - 1))) << i;
        again.cmdExit_Click();
        const db::Recordset form =
            db().call(QStringLiteral("Medicare..MedicRep_MaternityCarePackage"), {QStringLiteral("1001")});
        ASSERT_EQ(form.recordCount(), 1);
        EXPECT_EQ(form.text(column + u'1'), QString::fromUtf8(c.shown));
        EXPECT_EQ(form.text(column + QString::number(boxes.size())), others.back());
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMaternity"));
    }
}

// A record stored with more values in a list than its boxes (a value that
// held the separator) opens with every value shown, the rest in the last
// box, and a word; the form prints them so, and a save keeps them all. Visit
// dates beyond their boxes are named, as a save leaves them out.
TEST_P(MaternityWindow, AStoredListLongerThanItsBoxesLosesNoValueUnsaid)
{
    store(kStoredRecords[0]);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMaternity SET PospartumRemarks = ?, Weight = ?, CR = ?, "
                                "VisitDate = ?"),
                 {QStringLiteral("BREASTFED; ROOMING-IN;R2;R3;R4;R5;R6;R7"), QStringLiteral("60;5;;;;;;;;;;"),
                  QStringLiteral("80;;;;;;;;;;;82"), QStringLiteral("01/02/24;;;;;;;;;;11/02/24;12/02/24")});
    const db::Recordset printed =
        db().call(QStringLiteral("Medicare..MedicRep_MaternityCarePackage"), {QStringLiteral("1001")});
    EXPECT_EQ(printed.text(QStringLiteral("PospartumRemarks2")), QStringLiteral("ROOMING-IN"));
    EXPECT_EQ(printed.text(QStringLiteral("PospartumRemarks7")), QStringLiteral("R6, R7"));
    EXPECT_EQ(printed.text(QStringLiteral("Weight11")), QString()); // empty values after the last hold nothing
    EXPECT_EQ(printed.text(QStringLiteral("CR11")), QStringLiteral("82")); // the value beyond, not the empty one
    EXPECT_EQ(printed.text(QStringLiteral("VisitDate11")), QStringLiteral("11/02/24, 12/02/24"));

    ui.expectMessage(QStringLiteral("Date of visit holds 12 dates on record for its 11 boxes: 12/02/24 is not shown, "
                                    "and a save leaves it out.\n"
                                    "Cardiac Rate holds 12 values on record for its 11 boxes: its last box shows "
                                    "the values from the 11th on, separated by commas.\n"
                                    "Postpartum Care Remarks holds 8 values on record for its 7 boxes: its last box "
                                    "shows the values from the 7th on, separated by commas."));
    frmMaternity &w = opened();
    ui.verify();
    EXPECT_EQ(w.txtPostPartumRemarks[0]->text(), QStringLiteral("BREASTFED"));
    EXPECT_EQ(w.txtPostPartumRemarks[6]->text(), QStringLiteral("R6, R7"));
    EXPECT_EQ(w.txtWeight[1]->text(), QStringLiteral("5"));
    EXPECT_EQ(w.txtCR[10]->text(), QStringLiteral("82"));
    EXPECT_EQ(w.txtVisitDate[10]->text(), QStringLiteral("11/02/24"));
    save(w);
    EXPECT_EQ(value(QStringLiteral("SELECT PospartumRemarks FROM Medicare.tbMedMaternity")).toString(),
              QStringLiteral("BREASTFED;ROOMING-IN;R2;R3;R4;R5;R6, R7"));
    EXPECT_EQ(value(QStringLiteral("SELECT Weight FROM Medicare.tbMedMaternity")).toString(),
              QStringLiteral("60;5;;;;;;;;;"));
    EXPECT_EQ(value(QStringLiteral("SELECT CR FROM Medicare.tbMedMaternity")).toString(),
              QStringLiteral("80;;;;;;;;;;82"));
    w.cmdExit_Click();
}

TEST_P(MaternityWindow, WhatTheClerkSetsOnARecordWithoutValuesIsSaved)
{
    store(kStoredRecords[3]);
    frmMaternity &w = opened();
    w.dtpLMPDate->setDate(QDate(2023, 6, 20));
    w.dtpDeliveryDate->setDate(QDate(2024, 3, 8));
    w.dtpDeliveryTime->setTime(QTime(14, 5));
    w.dtpDcrDate->setDate(QDate(2024, 3, 9)); // its time left empty
    w.optYesNo[1]->setChecked(true);
    w.chkVitalSigns->setChecked(true);
    w.chkObstetric[2]->setChecked(true);
    w.chkPostPartum[0]->setChecked(true); // ticked and cleared again: as it was
    w.chkPostPartum[0]->setChecked(false);
    save(w);
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Medicare.tbMedMaternity"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.dateTime(QStringLiteral("MenstrualHistLMP")), QDateTime(QDate(2023, 6, 20), QTime(0, 0)));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DeliveryDate")), QDateTime(QDate(2024, 3, 8), QTime(14, 5)));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DCRDate")), QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
    EXPECT_EQ(rs.text(QStringLiteral("BenefitsAvailment")), QStringLiteral("0"));
    EXPECT_EQ(rs.text(QStringLiteral("PrenatalVitalSigns")), QStringLiteral("1"));
    EXPECT_EQ(rs.text(QStringLiteral("ObstetricRisk")), QStringLiteral("001000000")); // the row whole
    for (const char *none : {"PrenatalDate", "ExpectedDeliveryDate", "PostpartumDate", "PrenatalAscertain", "MedSurgRisk",
                             "PostpartumCare"})
        EXPECT_TRUE(rs.isNull(QLatin1String(none))) << none;
}

// A visit date the clerk types is read by the rule of every typed date, its
// two-digit year as the program reads one: a text that is no date and a year
// no claim holds are refused naming the box, nothing written and the typing
// kept; a day a claim can hold is saved. The dates shown as stored refuse
// nothing.
TEST_P(MaternityWindow, AVisitDateTypedIsOneAClaimCanHoldOrRefusedNamingItsBox)
{
    store(kStoredRecords[0]);
    const StoredRows stored = storedRows(db());
    const std::pair<const char *, const char *> cases[] = {
        {"13/45/24", "Date of visit of the 5th consultation: \"13/45/24\" is not a date. Type the date as mm/dd/yy."},
        {"01/05/94", "Date of visit of the 5th consultation cannot be before 01/01/1995."},
        {"09/  /  ", "Date of visit of the 5th consultation: \"09/  /\" is not a date. Type the date as mm/dd/yy."},
    };
    for (const auto &[typed, refusal] : cases) {
        SCOPED_TRACE(typed);
        frmMaternity &w = opened();
        w.txtVisitDate[3]->setText(QString::fromLatin1(typed));
        ui.expectMessage(QString::fromLatin1(refusal)).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(storedChanges(stored, storedRows(db())), QStringList()) << "nothing written";
        EXPECT_EQ(w.txtVisitDate[3]->text(), QString::fromLatin1(typed)) << "the typing kept";
        w.cmdExit_Click();
    }
    frmMaternity &w = opened();
    w.txtVisitDate[3]->setText(QStringLiteral("01/05/24"));
    save(w);
    EXPECT_EQ(value(QStringLiteral("SELECT VisitDate FROM Medicare.tbMedMaternity")).toString(),
              QStringLiteral("07/15/23;08/15/23;09/15/23;01/05/24;;;;;;;"));
    w.cmdExit_Click();
}

// The printed form of a record with its dates, and of one without: the
// dates it prints, and none where the record holds none.
TEST_P(MaternityWindow, TheFormPrintsARecordWithoutDates)
{
    auto printedDates = [this] {
        auto report = report::Report::open(QStringLiteral("\\Reports\\ClaimMaternity.rpt"));
        report->setParameter(QStringLiteral("@IDNUM"), QStringLiteral("1001"));
        report->logOn(db(), QStringLiteral("Medicare"));
        const report::Document doc = report->render();
        QStringList dates;
        static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
        for (const report::Page &page : doc.pages)
            for (const report::Item &item : page.items)
                if (date.match(item.text).hasMatch())
                    dates << item.text;
        dates.sort();
        return dates;
    };
    store(kStoredRecords[1]);
    EXPECT_EQ(printedDates(), (QStringList{"03/09/2024 09:30 AM", "03/15/2024", "03/27/2024", "08/01/2023"}));
    store(kStoredRecords[0]);
    EXPECT_EQ(printedDates(), QStringList());
}

// The printed form marks the "Yes"/"No" choice the record holds, and
// neither when it holds none, as the window shows it.
TEST_P(MaternityWindow, TheFormMarksTheChoiceOnRecord)
{
    const struct {
        size_t stored;
        const char *yes, *no;
    } cases[] = {{0, "", ""}, {1, "", "X"}, {2, "X", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(kStoredRecords[c.stored].what);
        store(kStoredRecords[c.stored]);
        const db::Recordset form =
            db().call(QStringLiteral("Medicare..MedicRep_MaternityCarePackage"), {QStringLiteral("1001")});
        ASSERT_EQ(form.recordCount(), 1);
        EXPECT_EQ(form.text(QStringLiteral("OrientationYes")), QLatin1String(c.yes));
        EXPECT_EQ(form.text(QStringLiteral("OrientationNo")), QLatin1String(c.no));
    }
}

TEST_P(Maternity, ThePatientBanner)
{
    Globals &g = globals();
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-05 10:00:00'"));
    auto banner = entry::maternityBanner(db(), *g.gPatient, QStringLiteral("1001"));
    EXPECT_EQ(banner[0], QStringLiteral(" DIAZ, ROSA LIM"));
    EXPECT_EQ(banner[1], QStringLiteral(" 3/1/2024 8:00:00 AM"));
    EXPECT_FALSE(banner[2].trimmed().isEmpty());
    EXPECT_TRUE(banner[2].startsWith(u' '));
    EXPECT_EQ(banner[3], QStringLiteral(" 1001"));
    banner = entry::maternityBanner(db(), *g.gPatient, QStringLiteral("5001B"));
    EXPECT_EQ(banner[0], QStringLiteral(" DIAZ, ROSA LIM"));
    EXPECT_EQ(banner[3], QStringLiteral("5001B"));
    EXPECT_EQ(banner[1], QStringLiteral("2/1/2024 9:00:00 AM"));
    EXPECT_EQ(banner[2], banner[1]);
    for (const char *missing : {"9999", "7001D"})
        EXPECT_EQ(entry::maternityBanner(db(), *g.gPatient, QString::fromLatin1(missing)), (std::array<QString, 4>{}))
            << missing;
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Maternity);
CLAIMSDESK_ON_BOTH_ENGINES(MaternityWindow);
