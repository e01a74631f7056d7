#include "entry/Maternity.h"

#include "common/ConfinementDates.h"
#include "common/StoredMoments.h"
#include "platform/components/PatientComponent.h"
#include "platform/db/Database.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"

#include <QChar>
#include <QStringList>

namespace cd::entry {

namespace {

// No date goes as no text, which stores none.
QString dayText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// A moment as the procedure reads it back: "MM/dd/yyyy HH:mm:ss", with
// its milliseconds where it has some; a date alone at the day's start
// unless the column always takes its time.
QString momentText(const QDateTime &v, bool withTime)
{
    if (!v.isValid())
        return {};
    const QTime t = v.time();
    if (!withTime && t == QTime(0, 0))
        return dayText(v.date());
    return dayText(v.date()) + u' ' + t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

// A date picker's day; the stored value whole while it shows the stored day.
QString dayValue(const QDateTime &stored, const QDate &d)
{
    return momentText(keptDay(stored, d), false);
}

// A date and its time picker, a date without its time the day's start; the
// stored value whole while they show it to the second.
QString dayAndTimeValue(const QDateTime &stored, const QDate &d, const QTime &t)
{
    const QDateTime shown =
        d.isValid() ? QDateTime(d, t.isValid() ? QTime(t.hour(), t.minute(), t.second()) : QTime(0, 0)) : QDateTime();
    return momentText(keptMoment(stored, shown, ShownTo::Second), true);
}

template <size_t N>
QString flags(const std::array<int, N> &boxes)
{
    QString out;
    for (int state : boxes)
        out += QString::number(state);
    return out;
}

// A value goes without the separator, however it came into its box.
template <size_t N>
QString list(const std::array<QString, N> &boxes)
{
    QStringList values;
    for (const QString &b : boxes)
        values << QString(b).remove(u';').trimmed();
    return values.join(u';');
}

// A check box or row of them whose column was Null as loaded goes as none
// while every box is still clear; a tick makes it digits again.
QString flagsOrNone(bool nullAsLoaded, const QString &digits)
{
    return nullAsLoaded && digits.count(u'0') == digits.size() ? QString() : digits;
}

// The visit dates go as typed; an empty box goes as no date.
QString visitDates(const std::array<QString, 11> &boxes)
{
    QStringList values;
    for (const QString &b : boxes)
        values << (b == kEmptyVisitDate ? QString() : QString(b).remove(u';'));
    return values.join(u';');
}

// A flag string into its boxes: box k takes the digit at k; a string
// shorter than the boxes fills as many as it has characters.
template <size_t N>
void showFlags(const QString &text, std::array<int, N> &boxes)
{
    for (size_t k = 0; k < N && k < static_cast<size_t>(text.size()); ++k) {
        const QChar c = text.at(static_cast<qsizetype>(k));
        boxes[k] = c.isDigit() ? c.digitValue() : 0;
    }
}

// The values of a list that hold something, trimmed.
QStringList valuesIn(const QStringList &values)
{
    QStringList out;
    for (const QString &v : values)
        if (!v.trimmed().isEmpty())
            out << v.trimmed();
    return out;
}

// A list into its boxes: box k takes the k-th value; a list of fewer values
// fills as many boxes as it has. A list of more values than boxes (one
// stored with a value that held the separator) shows in the last box the
// rest, separated by commas, and says so in `note`.
template <size_t N>
void showList(const QString &text, std::array<QString, N> &boxes, const char *caption, QStringList &note)
{
    const QStringList values = text.split(u';');
    for (size_t k = 0; k < N && k < static_cast<size_t>(values.size()); ++k)
        boxes[k] = values.at(static_cast<qsizetype>(k));
    // Empty values after the last box hold nothing.
    constexpr auto last = static_cast<qsizetype>(N - 1);
    if (valuesIn(values.mid(last + 1)).isEmpty())
        return;
    boxes[N - 1] = valuesIn(values.mid(last)).join(QStringLiteral(", "));
    note << QStringLiteral("%1 holds %2 values on record for its %3 boxes: its last box shows the values from the "
                           "%3th on, separated by commas.")
                .arg(QLatin1String(caption))
                .arg(values.size())
                .arg(N);
}

// The visit dates into their boxes, an empty one as the empty mask. A
// date box holds one date: dates beyond its boxes are not shown, and said.
void showVisitDates(const QString &text, std::array<QString, 11> &boxes, QStringList &note)
{
    const QStringList values = text.split(u';');
    for (size_t k = 0; k < boxes.size() && k < static_cast<size_t>(values.size()); ++k)
        boxes[k] = values.at(static_cast<qsizetype>(k));
    for (QString &v : boxes)
        if (v.isEmpty())
            v = kEmptyVisitDate;
    const QStringList beyond = valuesIn(values.mid(static_cast<qsizetype>(boxes.size())));
    if (beyond.isEmpty())
        return;
    note << QStringLiteral("Date of visit holds %1 dates on record for its %2 boxes: %3 %4 not shown, and a save "
                           "leaves %5 out.")
                .arg(values.size())
                .arg(boxes.size())
                .arg(beyond.join(QStringLiteral(", ")),
                     beyond.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                     beyond.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

bool ticked(const db::Recordset &rs, const char *column)
{
    const QString v = rs.text(QLatin1String(column)).trimmed();
    if (v.isEmpty())
        return false;
    return fmt::readNumber(v).value_or(0.0) != 0.0;
}

} // namespace

MaternityForm newMaternityForm(const QDateTime &now)
{
    MaternityForm f;
    const QDate today = now.date();
    const QTime time(now.time().hour(), now.time().minute());
    f.dtpPrenatalDate = f.dtpLMPDate = f.dtpExpectedDeliveryDate = today;
    f.dtpDeliveryDate = f.dtpPostpartumDate = f.dtpDcrDate = today;
    f.dtpDeliveryTime = f.dtpDcrTime = time;
    f.txtVisitDate.fill(kEmptyVisitDate);
    return f;
}

std::array<QString, 31> maternityValues(const MaternityForm &f, const MaternityDates &stored)
{
    const MaternityForm::NullColumns &null = f.nullAsLoaded;
    return {dayValue(stored[0], f.dtpPrenatalDate),
            flagsOrNone(null.chkVitalSigns, QString::number(f.chkVitalSigns)),
            flagsOrNone(null.chkAscertain, QString::number(f.chkAscertain)),
            dayValue(stored[1], f.dtpLMPDate),
            f.txtMenarcheAge.trimmed(),
            list(f.txtObstetricHist),
            flagsOrNone(null.chkObstetric, flags(f.chkObstetric)),
            flagsOrNone(null.chkMedSurg, flags(f.chkMedSurg)),
            f.txtAdmDiagnosis.trimmed(),
            f.optYesNo == 0   ? QStringLiteral("1")
            : f.optYesNo == 1 ? QStringLiteral("0")
                              : QString(),
            dayValue(stored[2], f.dtpExpectedDeliveryDate),
            visitDates(f.txtVisitDate),
            list(f.txtAOG),
            list(f.txtWeight),
            list(f.txtCR),
            list(f.txtRR),
            list(f.txtBP),
            list(f.txtTemperature),
            dayAndTimeValue(stored[3], f.dtpDeliveryDate, f.dtpDeliveryTime),
            f.txtObstetricIndex.trimmed(),
            f.txtAOGbyLMP.trimmed(),
            f.txtDeliveryManner.trimmed(),
            f.txtPresentation.trimmed(),
            f.txtfetalOutcome.trimmed(),
            f.txtSex.trimmed(),
            f.txtBirthWeight.trimmed(),
            f.txtAPGARScore.trimmed(),
            dayValue(stored[4], f.dtpPostpartumDate),
            dayAndTimeValue(stored[5], f.dtpDcrDate, f.dtpDcrTime),
            flagsOrNone(null.chkPostPartum, flags(f.chkPostPartum)),
            list(f.txtPostPartumRemarks)};
}

void showMaternityRecord(const db::Recordset &rs, MaternityForm &f)
{
    // A Null date shows none, and its time none.
    auto date = [&rs](const char *column, QDate &to) { to = rs.dateTime(QLatin1String(column)).date(); };
    auto dateAndTime = [&rs](const char *column, QDate &day, QTime &time) {
        const QDateTime v = rs.dateTime(QLatin1String(column));
        day = v.date();
        time = v.isValid() ? QTime(v.time().hour(), v.time().minute(), v.time().second()) : QTime();
    };
    auto text = [&rs](const char *column) { return rs.text(QLatin1String(column)).trimmed(); };
    auto raw = [&rs](const char *column) { return rs.text(QLatin1String(column)); };
    auto isNull = [&rs](const char *column) { return rs.isNull(QLatin1String(column)); };
    f.nullAsLoaded = {isNull("PrenatalVitalSigns"), isNull("PrenatalAscertain"), isNull("ObstetricRisk"),
                      isNull("MedSurgRisk"), isNull("PostpartumCare")};

    date("PrenatalDate", f.dtpPrenatalDate);
    f.chkVitalSigns = ticked(rs, "PrenatalVitalSigns") ? 1 : 0;
    f.chkAscertain = ticked(rs, "PrenatalAscertain") ? 1 : 0;
    date("MenstrualHistLMP", f.dtpLMPDate);
    f.txtMenarcheAge = text("MenarcheAge");
    f.txtAdmDiagnosis = text("AdmDiagnosis");
    f.optYesNo = rs.isNull(QStringLiteral("BenefitsAvailment")) ? -1 : ticked(rs, "BenefitsAvailment") ? 0 : 1;
    date("ExpectedDeliveryDate", f.dtpExpectedDeliveryDate);
    dateAndTime("DeliveryDate", f.dtpDeliveryDate, f.dtpDeliveryTime);
    f.txtObstetricIndex = text("ObstetricIndex");
    f.txtAOGbyLMP = text("AOGbyLMP");
    f.txtDeliveryManner = text("DeliveryManner");
    f.txtPresentation = text("Presentation");
    f.txtfetalOutcome = text("FetalOutcome");
    f.txtSex = text("Sex");
    f.txtBirthWeight = text("BirthWeight");
    f.txtAPGARScore = text("APGARScore");
    date("PostpartumDate", f.dtpPostpartumDate);
    dateAndTime("DCRDate", f.dtpDcrDate, f.dtpDcrTime);

    QStringList note;
    showList(raw("ObstetricHist"), f.txtObstetricHist, "Obstetric History", note);
    showFlags(raw("ObstetricRisk"), f.chkObstetric);
    showFlags(raw("MedSurgRisk"), f.chkMedSurg);
    showVisitDates(raw("VisitDate"), f.txtVisitDate, note);
    showList(raw("AOG"), f.txtAOG, "AOG in weeks", note);
    showList(raw("Weight"), f.txtWeight, "Weight", note);
    showList(raw("CR"), f.txtCR, "Cardiac Rate", note);
    showList(raw("RR"), f.txtRR, "Respiratory Rate", note);
    showList(raw("BP"), f.txtBP, "Blood Pressure", note);
    showList(raw("Temperature"), f.txtTemperature, "Temperature", note);
    showFlags(raw("PostpartumCare"), f.chkPostPartum);
    showList(raw("PospartumRemarks"), f.txtPostPartumRemarks, "Postpartum Care Remarks", note);
    f.listsNote = note.join(u'\n');
}

bool loadMaternity(db::Database &db, const QString &idNum, MaternityForm &form)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetMaternityInfo"), {idNum.trimmed()});
    if (rs.isEmpty())
        return false;
    showMaternityRecord(rs, form);
    return true;
}

MaternityDates storedMaternityDates(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT PrenatalDate, MenstrualHistLMP, ExpectedDeliveryDate, "
                                                     "DeliveryDate, PostpartumDate, DCRDate FROM Medicare.tbMedMaternity "
                                                     "WHERE IDNum = ?"),
                                      {idNum.trimmed()});
    MaternityDates dates;
    if (rs.isEmpty())
        return dates;
    for (size_t i = 0; i < dates.size(); ++i)
        dates[i] = rs.dateTime(rs.fieldName(static_cast<int>(i)));
    return dates;
}

std::optional<QString> refusedVisitDate(const MaternityForm &shown, const MaternityForm &typed)
{
    static const char *const consultations[] = {"2nd", "3rd", "4th", "5th", "6th", "7th",
                                                "8th", "9th", "10th", "11th", "12th"};
    for (size_t i = 0; i < typed.txtVisitDate.size(); ++i) {
        const QString &text = typed.txtVisitDate[i];
        if (text == shown.txtVisitDate[i])
            continue;
        const fmt::TypedDay day = fmt::typedDay(
            text, QStringLiteral("Date of visit of the %1 consultation").arg(QLatin1String(consultations[i])),
            QStringLiteral("mm/dd/yy"));
        if (day.refused())
            return day.refusal;
    }
    return std::nullopt;
}

RecordMark maternityMark(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    // The whole row: the save replaces it, deleting the one stored.
    mark.note(db, {QStringLiteral("Medicare.tbMedMaternity"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {key}});
    return mark;
}

void saveMaternity(db::Database &db, const QString &idNum, const MaternityForm &form, RecordMark &mark)
{
    mark.save(db, [&] {
        db::Params args{idNum};
        for (const QString &v : maternityValues(form, storedMaternityDates(db, idNum)))
            args.push_back(v);
        db.call(QStringLiteral("Medicare..Medic_SaveMaternity"), args);
    });
}

int maternityTypedKey(bool listBox, int keyAscii)
{
    if (listBox && keyAscii == ';')
        return 0;
    const QChar c(keyAscii);
    return keyAscii > 0 && c.isLower() ? c.toUpper().unicode() : keyAscii;
}

std::array<QString, 4> maternityBanner(db::Database &db, PatientComponent &patients, const QString &idNum)
{
    std::array<QString, 4> banner;
    auto name = [](const PatientStay &s) {
        return s.LastName.trimmed() + QStringLiteral(", ") + s.FirstName.trimmed() + u' ' + s.MiddleName.trimmed();
    };
    if (fmt::readNumber(idNum.trimmed())) {
        if (!patients.clsAdmission.OpenAdmission(idNum))
            return banner;
        const PatientStay &s = patients.clsAdmission.record();
        banner[0] = u' ' + name(s);
        if (s.AdmissionDate.isValid() && s.AdmissionDate.date() > fmt::zeroDate())
            banner[1] = u' ' + fmt::generalDate(s.AdmissionDate);
        if (const QString discharged = mdlMembers::GetValidDischargeDate(db, idNum); !discharged.isEmpty())
            banner[2] = u' ' + discharged;
        banner[3] = u' ' + s.IDNumber;
        return banner;
    }
    if (!patients.clsOutPatient.OpenOutPatient(idNum))
        return banner;
    const PatientStay &s = patients.clsOutPatient.record();
    banner[0] = u' ' + name(s);
    banner[3] = s.IDNumber;
    banner[1] = banner[2] = fmt::generalDate(s.AdmissionDate);
    return banner;
}

} // namespace cd::entry
