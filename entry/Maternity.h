#pragma once
// The maternity care package entry (frmMaternity) without its widgets: the
// values of the window's controls, the patient banner, and the record's
// 31 values both ways: the texts the save sends (dates "MM/dd/yyyy", dates
// with their time "MM/dd/yyyy hh:mm:ss", check boxes as state digits in
// flag strings, the boxes of a row as a list joined by ";") and the
// controls a stored record fills. A date or time not valid is none, and a
// record's Null date or choice shows none, its Null check boxes clear, so
// that a save keeps it Null; a stored date still shown as stored goes whole.
#include "common/RecordMark.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace cd {
class PatientComponent;
namespace db {
class Database;
class Recordset;
} // namespace db
} // namespace cd

namespace cd::entry {

// The empty text of a visit-date box (mask "##/##/##").
inline const QString kEmptyVisitDate = QStringLiteral("  /  /  ");

struct MaternityForm {
    // Prenatal consultation.
    QDate dtpPrenatalDate;
    int chkVitalSigns = 0; // check boxes: 0 clear, 1 ticked, 2 greyed
    int chkAscertain = 0;
    QDate dtpLMPDate;
    QString txtMenarcheAge;
    std::array<QString, 6> txtObstetricHist;
    std::array<int, 9> chkObstetric{};
    std::array<int, 11> chkMedSurg{};
    QString txtAdmDiagnosis;
    int optYesNo = -1; // 0 "Yes", 1 "No", -1 none
    QDate dtpExpectedDeliveryDate;
    // Follow-up consultations, the 2nd to the 12th.
    std::array<QString, 11> txtVisitDate;
    std::array<QString, 11> txtAOG;
    std::array<QString, 11> txtWeight;
    std::array<QString, 11> txtCR;
    std::array<QString, 11> txtRR;
    std::array<QString, 11> txtBP;
    std::array<QString, 11> txtTemperature;
    // Delivery outcome.
    QDate dtpDeliveryDate;
    QTime dtpDeliveryTime;
    QString txtObstetricIndex;
    QString txtAOGbyLMP;
    QString txtDeliveryManner;
    QString txtPresentation;
    QString txtfetalOutcome;
    QString txtSex;
    QString txtBirthWeight;
    QString txtAPGARScore;
    QDate dtpPostpartumDate;
    QDate dtpDcrDate;
    QTime dtpDcrTime;
    // Postpartum care.
    std::array<int, 7> chkPostPartum{};
    std::array<QString, 7> txtPostPartumRemarks;

    // The check boxes whose column the stored record holds no value in
    // (Null): they show clear, and while they stay clear a save keeps the
    // column Null. A form without a stored record has none.
    struct NullColumns {
        bool chkVitalSigns = false;
        bool chkAscertain = false;
        bool chkObstetric = false;
        bool chkMedSurg = false;
        bool chkPostPartum = false;
        bool operator==(const NullColumns &) const = default;
    } nullAsLoaded;

    // Where a stored list holds more values than its boxes: the words that
    // say how they show (empty where every list fits).
    QString listsNote;

    bool operator==(const MaternityForm &) const = default;
};

// A form without a stored record: its boxes empty, no choice made, the
// six dates today and the two times now (hours and minutes).
MaternityForm newMaternityForm(const QDateTime &now);

// The record's six dates as stored: PrenatalDate, MenstrualHistLMP,
// ExpectedDeliveryDate, DeliveryDate, PostpartumDate, DCRDate (none where
// Null, or without a record).
using MaternityDates = std::array<QDateTime, 6>;
MaternityDates storedMaternityDates(db::Database &db, const QString &idNum);

// The 31 texts the save sends, in the record's order: no date, no
// "Yes"/"No" choice, and a check box or row of them Null as loaded and
// still clear, as a null text, which stores none. A date (and time) still
// shown as stored goes as the stored value whole, its time of day and
// milliseconds with it ("MM/dd/yyyy HH:mm:ss.zzz"), which the pickers do
// not show.
std::array<QString, 31> maternityValues(const MaternityForm &form, const MaternityDates &stored = {});
// Fills the form from a stored record's row: dates and times from the
// columns, texts trimmed, a Null as empty (a Null date as no date and no
// time, a Null choice as none, a Null flag as clear boxes, remembered in
// nullAsLoaded); a flag string or a list shorter
// than its boxes fills as many boxes as it has values and leaves the rest
// as they were. A list longer than its boxes shows the rest in its last
// box, separated by commas (visit dates beyond their boxes not at all), and
// says so in listsNote.
void showMaternityRecord(const db::Recordset &row, MaternityForm &form);

// The claim's stored record into the form: false (the form unchanged) when
// the claim has none.
bool loadMaternity(db::Database &db, const QString &idNum, MaternityForm &form);
// The claim's record as the window is about to read it, the whole row the
// save replaces: noted before the window loads it.
RecordMark maternityMark(db::Database &db, const QString &idNum);

// The first visit date the clerk typed (one that differs from the form as
// shown) that the rule of typed dates refuses: a text that is no date, or a
// year no claim holds, the two digits of a year read as fmt::readDate reads
// them. Its words name the box by its consultation ("Date of visit of the
// 3rd consultation"); none where every typed one passes.
std::optional<QString> refusedVisitDate(const MaternityForm &shown, const MaternityForm &typed);
// Writes the claim's record whole (the key as given), in the claim's turn,
// measured against the record as the window read it (`mark`): a save of it
// since, or a record made since where there was none, refuses this one
// (RecordChanged) with nothing written. Once written, the mark holds the
// record as saved.
void saveMaternity(db::Database &db, const QString &idNum, const MaternityForm &form, RecordMark &mark);

// A character typed into a box: upper case, except ";" in a box of a list
// (the obstetric history, the follow-up rows, the postpartum remarks),
// where it would split the list: dropped (0). The window holds pasted text
// to it too, and the save sends a list's values without ";" whatever put it
// there.
int maternityTypedKey(bool listBox, int keyAscii);

// The patient banner: name, admission date, discharge date, key
// (lblPatInfo(0) to (3)). An admission (a key that reads as a number)
// shows its values after a blank; a visit shows its name, its key and its
// date as both dates, without the blank; a stay not found shows nothing.
std::array<QString, 4> maternityBanner(db::Database &db, PatientComponent &patients, const QString &idNum);

inline const QString kMaternitySaved = QStringLiteral("Saved successfully!");
inline const QString kMaternityApproval = QStringLiteral("Maternity Data Entry- Save");

} // namespace cd::entry
