#pragma once
// The doctors of one role of a claim as the claim form shows them
// (Medic_DoctorInfo), read by doctor number 1 to 5: clsPhysician (role
// "P"), clsAnesthesiologist ("A") and clsCardiologist ("C"), one design with
// its own role and source.
//
// Set IdNum, load, and when the load says True read count and the doctors 1
// to count. A load that finds no doctor stores nothing and keeps count; a
// number that no load filled reads empty, zero and the zero date, and a
// load keeps what an earlier load put above its own doctors. A failure of
// the load reaches the caller as a ServiceError from the class's source
// ("Physician", "Anesthesiologist", "Cardiologist"): a sixth doctor (the
// first five are kept, count holds them all) or a Null value ("Invalid use
// of Null"; what was read before it is kept).
//
// The claim form printing and the entry windows share one instance of each
// class for the whole run (gPhysician(), ...), claim after claim.
#include "platform/db/Database.h"
#include "platform/fmt/DateText.h"
#include "platform/num/Currency.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace cd {

class DoctorInfo {
public:
    static constexpr int kMaxDoctors = 5;

    QString IdNum;
    int count() const { return count_; }
    // Position 0 to 5; another throws std::out_of_range.
    QString DocName(int i) const { return at(i).name; }
    QString DocCode(int i) const { return at(i).code; }
    QString ServicePerformed(int i) const { return at(i).services; }
    QDateTime DatePeformed(int i) const { return at(i).performed; }
    num::Currency ActualPF(int i) const { return at(i).actual; }
    num::Currency MedicarePF(int i) const { return at(i).medicare; }
    num::Currency PatientPF(int i) const { return at(i).patient; }
    QString TinNumber(int i) const { return at(i).tin; }
    QString PHICNumber(int i) const { return at(i).phic; }

protected:
    DoctorInfo(QString role, QString source) : role_(std::move(role)), source_(std::move(source)) {}
    bool load(db::Database &db);

private:
    struct Doctor {
        QString name, code, services;
        QDateTime performed{fmt::zeroDate(), QTime(0, 0)};
        num::Currency actual, medicare, patient;
        QString tin, phic;
    };
    const Doctor &at(int i) const;

    QString role_;
    QString source_;
    std::array<Doctor, kMaxDoctors + 1> doctors_{};
    int count_ = 0;
};

class clsPhysician : public DoctorInfo {
public:
    clsPhysician() : DoctorInfo(QStringLiteral("P"), QStringLiteral("Physician")) {}
    bool LoadPhysicianInfo(db::Database &db) { return load(db); }
    bool LoadPhysicianInfo();
};

class clsAnesthesiologist : public DoctorInfo {
public:
    clsAnesthesiologist() : DoctorInfo(QStringLiteral("A"), QStringLiteral("Anesthesiologist")) {}
    bool LoadAnesInfo(db::Database &db) { return load(db); }
    bool LoadAnesInfo();
};

class clsCardiologist : public DoctorInfo {
public:
    clsCardiologist() : DoctorInfo(QStringLiteral("C"), QStringLiteral("Cardiologist")) {}
    bool LoadCardioInfo(db::Database &db) { return load(db); }
    bool LoadCardioInfo();
};

// The one instance of each for the run, made on first use.
clsPhysician &gPhysician();
clsAnesthesiologist &gAnesthesiologist();
clsCardiologist &gCardiologist();

} // namespace cd
