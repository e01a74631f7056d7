#pragma once
// The doctors' accreditation window's rules: the doctor list, a doctor's
// accreditation data, the checks before a save, and the save with its log
// row.
//
// The validity dates are stored as the build file keeps them: text in the
// program's short form, month/day/year ("3/1/2024"), whatever the
// machine's own date settings.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cd::accreditation {

inline const QString kInvalidNumber = QStringLiteral("Invalid PHIC Accreditation Number! Please verify.");
inline const QString kInvalidDate = QStringLiteral("Invalid Philhealth Validation Date! Please verify.");
inline const QString kAskUpdate = QStringLiteral("Do you want to update the Doctor's Information?");
inline const QString kUpdated = QStringLiteral("Successfully Updated!");
inline const QString kNote = QStringLiteral("To update other details, please contact IT Personnel.");

// The day a picker shows for no date, which a save refuses.
inline QDate noDate() { return QDate(1900, 1, 1); }

// The doctor list: criterion "Code", "Name" or empty (either).
db::Recordset loadDoctors(db::Database &db, const QString &search, const QString &criterion);

struct Doctor {
    QString code;
    QString name;
    QString specialization;
    QString accreditationNo;
    QDate validFrom; // noDate() when none is stored or it is no date
    QDate validTo;
    QString validFromText; // the days as stored
    QString validToText;
};
std::optional<Doctor> loadDoctor(db::Database &db, const QString &code);

// Why the data cannot be saved: an accreditation number of 12 to 14
// characters (blanks around it do not count), and both days chosen. The
// days may stand in any order.
std::optional<QString> refusal(const QString &accreditationNo, const QDate &from, const QDate &to);

// A day as the build file keeps it.
QString storedDate(const QDate &day);
// "Dr. <code>; Validation Date <from> - <to>; AccrNo. <number>".
QString logRemarks(const QString &code, const QDate &from, const QDate &to, const QString &accreditationNo);

// What a save writes of a doctor: each field the clerk changed from the
// doctor as it loaded, as the build file keeps it (the number without the
// blanks around it). A field left as it loaded is not written, so that its
// stored text stays as it is ("01/01/2026" is not rewritten "1/1/2026").
struct Changes {
    std::optional<QString> accreditationNo;
    std::optional<QString> validFrom;
    std::optional<QString> validTo;
    bool any() const { return accreditationNo || validFrom || validTo; }
};
Changes changes(const Doctor &loaded, const QString &accreditationNo, const QDate &from, const QDate &to);

// The doctor's accreditation data as the window edits it: noted as the
// doctor is chosen, before the window reads it.
RecordPart doctorPart(const QString &code);

// Saves what the clerk changed of the doctor as it loaded, and the log row
// (user, remark, server time), in one transaction; nothing at all when
// nothing changed (false then). The save is measured against the doctor as
// the window read it (`mark`): where another save changed the data since,
// it throws RecordChanged, changed or not here. Throws db::DbError when it
// fails (an unknown doctor among others). Nothing is written when it throws.
bool save(db::Database &db, RecordMark &mark, const Doctor &loaded, const QString &accreditationNo, const QDate &from,
          const QDate &to, const QString &employeeCode);

} // namespace cd::accreditation
