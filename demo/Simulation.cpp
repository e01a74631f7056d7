// The demo hospital's history, day by day from its first records to its
// "today": who was admitted for what, what the stay cost, what the insurer
// covered, and how far each claim has come (computed, filed, transmitted,
// received, paid, denied or returned). Everything is drawn from one seeded
// generator; nothing depends on the clock or the database.
#include "demo/DemoHospital.h"
#include "demo/Model.h"

#include "platform/components/ClaimKey.h"
#include "platform/db/DbError.h"
#include "platform/num/Spread.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace cd::demo {

int Confinement::days() const
{
    if (kind == Visit)
        return 1;
    if (!discharged.isValid())
        return 0;
    return std::max<qint64>(1, admitted.date().daysTo(discharged.date()));
}

QString hospitalClaimFlag(const Confinement &c)
{
    return c.hospitalClaim ? QStringLiteral("Y") : QStringLiteral("N");
}

std::optional<Centavos> hospitalClaimOf(const Confinement &c)
{
    const std::optional<num::Currency> line =
        hospitalClaimLine(hospitalClaimFlag(c), num::Currency::fromRaw(c.insurerHospital() * 100));
    return line ? std::optional<Centavos>(line->raw() / 100) : std::nullopt;
}

namespace {

// Share of new patients without insurance, by year: fewer as coverage grew.
double uninsuredShare(int year)
{
    if (year >= 2019)
        return 0.04;
    if (year >= 2013)
        return 0.10;
    return 0.25;
}

Centavos pesos(double amount)
{
    return static_cast<Centavos>(std::llround(amount * 100.0));
}

// Splits a total over parts in proportion to the weights, to the centavo;
// the last part with a weight takes what rounding left.
std::vector<Centavos> proportional(Centavos total, const std::vector<Centavos> &weights)
{
    std::vector<Centavos> out(weights.size(), 0);
    Centavos sum = 0;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (weights[i] > 0)
            last = static_cast<int>(i);
    }
    if (sum <= 0 || last < 0)
        return out;
    Centavos given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (static_cast<int>(i) == last)
            break;
        out[i] = static_cast<Centavos>(static_cast<long double>(total) * weights[i] / sum);
        given += out[i];
    }
    out[static_cast<size_t>(last)] = total - given;
    return out;
}

// A payment of the insurer: the total split over the four charge groups in
// proportion to the weights, with the tax withheld on it.
Payment insurerPayment(Centavos total, const std::vector<Centavos> &weights, Centavos tax)
{
    const auto parts = proportional(total, weights);
    Payment p;
    p.roomBoard = parts[0];
    p.drugs = parts[1];
    p.others = parts[2];
    p.operatingRoom = parts[3];
    p.tax = tax;
    return p;
}

// A sent claim taken back before its sending: no transmittal, filing,
// answer of the insurer or payment. Its transmittal keeps its number
// without it, its receipt stays partly applied.
void takeBack(Confinement &c)
{
    for (DoctorPart &d : c.doctors)
        d.paid = 0;
    c.payments.clear();
    c.transmittal = -1;
    c.filed = QDate();
    c.received = QDate();
    c.outcome = Outcome::Pending;
    c.returnedOn = QDate();
    c.returnRemarks.clear();
    c.deniedReason.clear();
    c.letterPrinted = false;
    c.printed = false;
}

QDate fridayOnOrAfter(const QDate &d)
{
    return d.addDays((5 - d.dayOfWeek() + 7) % 7);
}

QDate mondayOf(const QDate &d)
{
    return d.addDays(1 - d.dayOfWeek());
}

int ageOn(const QDate &birth, const QDate &on)
{
    int age = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --age;
    return age;
}

struct Plan {
    enum Force {
        None, InPatient, NearlyElapsed, Returned, Denied, NotComputed, AwaitingEntry, HeavyUse,
        Late,         // discharged more than 60 days ago, not computed
        PaidBefore,   // computed, and the same patient is back within 90 days (AfterPaid)
        AfterPaid,    // discharged lately, not computed
        OwnDaysUsed,  // the heavy user's own stay after the year's 45 days, not computed
        Counted,      // computed at its discharge: a day the patient used, counted at once
    };
    QDateTime admitted;
    int condition = -1;
    int los = 0;
    Force force = None;
    int groupRole = -1; // heavy use: 0 the member, 1 the member's spouse
    int mother = -1;    // newborn: the order of the mother's plan
    int order = 0;
};

class Simulation {
public:
    explicit Simulation(const DemoOptions &options);
    Hospital run();

private:
    // Calendar.
    void buildCalendar();
    QDate drawDay(Random &rng) const;
    int drawCondition(Random &rng, const QDate &day, bool outPatient) const;
    int conditionIndex(const char *key) const;

    // People.
    void makeDoctors(Random &rng);
    int doctorFor(Random &rng, Specialty s, const QDate &on) const;
    int makeEmployer(Random &rng, bool government, const names::Town &where);
    int makeMember(Random &rng, const QDate &on, int age, char sex, const QString &lastName);
    int newPatient(Random &rng, const QDate &on, const Condition &c, bool mustBeInsured);
    int addPatient(Patient p);
    int findReturningPatient(Random &rng, const QDate &on, const Condition &c) const;
    bool fits(const Patient &p, const QDate &on, const Condition &c) const;
    QString memberNumber(Random &rng);

    // Confinements.
    std::vector<Plan> plan(Random &rng);
    void admit(Random &rng, const Plan &plan, std::map<int, int> &byOrder, int &heavyMember);
    void charge(Random &rng, Confinement &c, const Condition &cond, double fraction);
    void assignDoctors(Random &rng, Confinement &c, const Condition &cond);
    void visits(Random &rng, int count);
    void setAdmittingCode(Confinement &c);
    void chargeDirectFiling(Random &rng, Confinement &c, const Condition &cond);
    Confinement &addVisit(Random &rng, int condition, int patient, const QDateTime &when, Plan::Force force);
    int insuredPatient(Random &rng, const QDate &on, const Condition &c);
    // The patients who are members, by number.
    std::vector<int> insuredPatients() const;
    void outPatientsForTheComputation(Random &rng);
    void directFilings(Random &rng, int count);

    // Claims.
    QString clerkOn(Random &rng, const QDate &on) const;
    void computeClaim(Confinement &c);
    void followClaim(Random &rng, Confinement &c, Plan::Force force);
    void forTheSave(Random &rng);
    void forTheNewSchedule(Random &rng);
    void forTheOldSchedule(Random &rng);
    void abandonedOlderClaims();
    void olderClaimsAtTheDesk(Random &rng);
    void directFilingsInEveryState();
    void refileTheDirectFiling();
    void addDoctor(Random &rng, Confinement &c, Specialty s, char role, const char *reader);
    void addPanel(Random &rng, Confinement &c);
    void numberTransmittals();
    void followPayments();
    void numberReceipts();
    void receiptsNotApplied();
    void membersFileTheirOwn();

    DemoOptions options_;
    QDate today_;
    QDateTime now_;
    Random root_;
    Hospital h_;

    std::vector<QDate> days_;
    std::vector<double> cumulative_;
    std::vector<std::vector<double>> conditionWeights_[2]; // [outPatient][schedule*2 + rainy]

    int memberCounter_ = 0;
    std::vector<int> returning_;   // patients likely to come back, newest last
    std::vector<std::pair<int, QDate>> hemodialysis_; // patients on dialysis and their first session
    std::vector<Plan::Force> forces_; // per confinement
    int pairedPatient_ = -1;          // the patient of PaidBefore, back in AfterPaid

    // Transmittal and payment events before numbering.
    struct Sending {
        QDate friday;
        char batch;
        bool refiled;
        int confinement;
    };
    std::vector<Sending> sendings_;
    struct Paying {
        QDate day;
        int confinement;
        size_t payment;
    };
    std::vector<Paying> payings_;
    std::vector<Paying> laterPayings_; // added after the over payments are drawn
    // The direct filing returned and refiled, given its refiled transmittal
    // once the others are numbered.
    struct Refiling {
        int confinement = -1;
        QDate day;
        QString clerk;
    };
    Refiling directRefiling_;
};

Simulation::Simulation(const DemoOptions &options)
    : options_(options), today_(options.today), now_(options.today, QTime(18, 0)), root_(options.seed)
{
    if (!today_.isValid() || today_ < QDate(2012, 1, 1))
        throw db::DbError(QStringLiteral("The demo hospital needs a today after its benefit periods (2012 or later)"));
    h_.today = today_;
}

// ------------------------------------------------------------------ calendar

void Simulation::buildCalendar()
{
    // More admissions every year as the hospital grew; more in the rainy
    // months.
    double total = 0;
    for (QDate d = recordsStart(); d <= today_; d = d.addDays(1)) {
        const double growth = 1.0 + 0.09 * (d.year() - recordsStart().year());
        const bool rainy = d.month() >= 6 && d.month() <= 10;
        total += growth * (rainy ? 1.15 : 0.95);
        days_.push_back(d);
        cumulative_.push_back(total);
    }
    const auto &all = conditions();
    for (int op = 0; op < 2; ++op) {
        conditionWeights_[op].resize(6);
        for (int s = 0; s < 3; ++s)
            for (int rainy = 0; rainy < 2; ++rainy) {
                auto &w = conditionWeights_[op][static_cast<size_t>(s * 2 + rainy)];
                for (const Condition &c : all) {
                    double x = s == 0 ? c.weightOld : s == 1 ? c.weightNew : c.weightCaseRates;
                    if (c.outPatient != (op == 1) || c.kind == CareKind::Newborn)
                        x = 0;
                    if (rainy && (QLatin1String(c.key) == QLatin1String("DENG1") ||
                                  QLatin1String(c.key) == QLatin1String("DENG2")))
                        x *= 2.5;
                    w.push_back(x);
                }
            }
    }
}

QDate Simulation::drawDay(Random &rng) const
{
    const double r = rng.uniform() * cumulative_.back();
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), r);
    return days_[static_cast<size_t>(std::min<ptrdiff_t>(it - cumulative_.begin(), days_.size() - 1))];
}

int Simulation::drawCondition(Random &rng, const QDate &day, bool outPatient) const
{
    const int s = static_cast<int>(scheduleOn(day));
    const bool rainy = day.month() >= 6 && day.month() <= 10;
    return rng.weighted(conditionWeights_[outPatient ? 1 : 0][static_cast<size_t>(s * 2 + (rainy ? 1 : 0))]);
}

int Simulation::conditionIndex(const char *key) const
{
    const auto &all = conditions();
    for (size_t i = 0; i < all.size(); ++i)
        if (QLatin1String(all[i].key) == QLatin1String(key))
            return static_cast<int>(i);
    return 0;
}

// -------------------------------------------------------------------- people

void Simulation::makeDoctors(Random &rng)
{
    struct Roster {
        Specialty specialty;
        int count;
        const char *pmcc;
        const char *group;
    };
    static const Roster roster[] = {
        {Specialty::InternalMedicine, 9, "IM", "SP"}, {Specialty::Pediatrics, 6, "PEDIA", "SP"},
        {Specialty::Obstetrics, 7, "OB-GYN", "SP"},   {Specialty::Surgery, 6, "SURG", "SP"},
        {Specialty::Anesthesiology, 5, "ANES", "SP"}, {Specialty::Ophthalmology, 3, "OPHTHA", "SP"},
        {Specialty::FamilyMedicine, 6, "FM", "GP"},   {Specialty::Cardiology, 3, "CARDIO", "SP"},
        {Specialty::Nephrology, 2, "NEPHRO", "SP"},
    };
    int n = 0;
    for (const Roster &r : roster) {
        for (int k = 0; k < r.count; ++k, ++n) {
            Doctor d;
            d.id = QString::number(1001 + n);
            const char sex = rng.chance(0.45) ? 'F' : 'M';
            d.lastName = names::familyName(rng).toUpper();
            d.firstName = names::givenName(rng, sex).toUpper();
            d.middleName = names::familyName(rng).toUpper();
            d.specialty = r.specialty;
            d.pmcc = QString::fromLatin1(r.pmcc);
            d.claimGroup = QString::fromLatin1(r.group);
            d.fromYear = k < 2 ? 0 : rng.between(2008, today_.year() - 1);
            d.taxRate = rng.chance(0.3) ? 15 : 10;
            d.vat = rng.chance(0.2);
            // Most are accredited for the current year; a few have lapsed or
            // are about to, and a few were never accredited.
            const int roll = n % 13;
            if (roll == 5) {
                d.accreditation.clear();
            } else {
                d.accreditation = QStringLiteral("%1-%2-%3")
                                      .arg(rng.between(1100, 1999))
                                      .arg(rng.between(1000000, 9999999))
                                      .arg(rng.between(0, 9));
                QDate from(today_.year(), 1, 1);
                QDate to(today_.year(), 12, 31);
                if (roll == 3) { // lapsed
                    to = today_.addDays(-rng.between(20, 80));
                    from = to.addYears(-1).addDays(1);
                } else if (roll == 9) { // about to lapse
                    to = today_.addDays(rng.between(5, 25));
                    from = to.addYears(-1).addDays(1);
                }
                d.validFrom = from.toString(QStringLiteral("MM/dd/yyyy"));
                d.expires = to.toString(QStringLiteral("MM/dd/yyyy"));
            }
            h_.doctors.push_back(d);
        }
    }
    // Doctors the clerks choose on Claim Form 1 only (no stay names them):
    // the build file's accreditation data as it is met, a period never set
    // (1/1/1900), the blank mask typed as its start, a number without a
    // period, and a period that begins next month.
    const struct {
        const char *lastName, *firstName;
        const char *accreditation, *validFrom, *expires;
    } cases[] = {
        {"ALCANTARA", "BENITO", "1205-4455667-1", "01/01/1900", "12/31/2099"},
        {"BAUTISTA", "CORAZON", "1205-4455668-2", "  /  /    ", "12/31/2099"},
        {"CASTILLO", "DANILO", "1205-4455669-3", nullptr, nullptr},
        {"DOMINGO", "ESTELA", "1205-4455670-4", "+", "+"},
    };
    for (const auto &c : cases) {
        Doctor d;
        d.id = QString::number(1001 + n++);
        d.lastName = QString::fromLatin1(c.lastName);
        d.firstName = QString::fromLatin1(c.firstName);
        d.pmcc = QStringLiteral("FM");
        d.claimGroup = QStringLiteral("GP");
        d.fromYear = 9999;
        d.accreditation = QString::fromLatin1(c.accreditation);
        if (c.validFrom && c.validFrom[0] == '+') {
            const QDate from = today_.addMonths(1);
            d.validFrom = from.toString(QStringLiteral("MM/dd/yyyy"));
            d.expires = from.addYears(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
        } else {
            d.validFrom = QString::fromLatin1(c.validFrom);
            d.expires = QString::fromLatin1(c.expires);
        }
        h_.doctors.push_back(d);
    }
}

int Simulation::doctorFor(Random &rng, Specialty s, const QDate &on) const
{
    std::vector<int> candidates;
    for (size_t i = 0; i < h_.doctors.size(); ++i)
        if (h_.doctors[i].specialty == s && h_.doctors[i].fromYear <= on.year())
            candidates.push_back(static_cast<int>(i));
    if (candidates.empty())
        return -1;
    return rng.pick(candidates);
}

QString Simulation::memberNumber(Random &rng)
{
    // Twelve digits, kept without dashes as the desk stores them.
    static const char *const prefixes[] = {"01", "02", "03", "08", "12", "19", "21"};
    const int k = memberCounter_++;
    return QStringLiteral("%1%2%3")
        .arg(QLatin1String(rng.pick(prefixes)))
        .arg(100000000 + k * 37 + rng.between(0, 36))
        .arg(rng.between(0, 9));
}

int Simulation::makeEmployer(Random &rng, bool government, const names::Town &where)
{
    // Reuse one of the known employers most of the time.
    std::vector<int> same;
    for (size_t i = 0; i < h_.employers.size(); ++i)
        if (h_.employers[i].government == government)
            same.push_back(static_cast<int>(i));
    const size_t known = government ? 25 : 90;
    if (same.size() >= known || (same.size() >= 5 && rng.chance(0.7)))
        return rng.pick(same);
    Employer e;
    e.government = government;
    const int k = static_cast<int>(h_.employers.size());
    e.number = QStringLiteral("%1-%2-%3")
                   .arg(government ? QStringLiteral("10") : QStringLiteral("20"))
                   .arg(200000000 + k * 53 + rng.between(0, 52))
                   .arg(rng.between(0, 9));
    e.name = (government ? names::governmentEmployer(rng, where) : names::privateEmployer(rng)).toUpper();
    e.address = (names::houseStreet(rng) + QStringLiteral(", ") + names::barangay(rng) + QStringLiteral(", ") +
                 QString::fromUtf8(where.town) + QStringLiteral(", ") + QString::fromUtf8(where.province));
    e.contact = QStringLiteral("049%1").arg(rng.between(5000000, 5999999));
    h_.employers.push_back(e);
    return k;
}

int Simulation::makeMember(Random &rng, const QDate &on, int age, char sex, const QString &lastName)
{
    Member m;
    m.number = memberNumber(rng);
    m.sex = sex;
    m.birth = on.addYears(-age).addDays(-rng.between(0, 364));
    m.lastName = lastName.isEmpty() ? names::familyName(rng).toUpper() : lastName;
    m.firstName = names::givenName(rng, sex).toUpper();
    m.middleName = names::familyName(rng).toUpper();
    m.town = &names::town(rng);
    m.street = names::houseStreet(rng);
    m.barangay = names::barangay(rng);
    // Membership type by age (SSS, GSIS, OWWA, indigent, voluntary,
    // lifetime); the sponsored (indigent) program grew after 2012.
    if (age >= 60)
        m.type = 1 + rng.weighted({0.20, 0.10, 0.0, 0.30, 0.05, 0.35});
    else
        m.type = 1 + rng.weighted({0.36, 0.08, 0.08, on.year() >= 2013 ? 0.30 : 0.20, 0.18, 0.0});
    if (m.type == 1) {
        m.category = age >= 60 ? QChar(u'P') : rng.chance(0.75) ? QChar(u'E') : QChar(u'S');
    } else if (m.type == 2) {
        m.category = age >= 60 ? QChar(u'P') : QChar(u'E');
    }
    if (m.category == u'E')
        m.employer = makeEmployer(rng, m.type == 2, *m.town);
    h_.members.push_back(m);
    return static_cast<int>(h_.members.size()) - 1;
}

int Simulation::addPatient(Patient p)
{
    p.hospNum = QStringLiteral("%1").arg(10001 + static_cast<int>(h_.patients.size()), 7, 10, QChar(u'0'));
    h_.patients.push_back(std::move(p));
    return static_cast<int>(h_.patients.size()) - 1;
}

bool Simulation::fits(const Patient &p, const QDate &on, const Condition &c) const
{
    if (c.sex && p.sex != c.sex)
        return false;
    const int age = ageOn(p.birth, on);
    return age >= c.ageMin && age <= c.ageMax;
}

int Simulation::newPatient(Random &rng, const QDate &on, const Condition &c, bool mustBeInsured)
{
    int age;
    if (c.ageMin == 0 && c.ageMax >= 80 && rng.chance(0.45))
        age = rng.between(0, 10);
    else
        age = rng.between(c.ageMin, c.ageMax);
    const char sex = c.sex ? c.sex : (rng.chance(0.5) ? 'F' : 'M');

    Patient p;
    p.sex = sex;
    p.birth = on.addYears(-age).addDays(-rng.between(0, 364));
    if (p.birth > on)
        p.birth = on;
    p.firstName = names::givenName(rng, sex).toUpper();
    p.returns = c.returns;

    const bool insured = mustBeInsured || !rng.chance(uninsuredShare(on.year()));
    if (!insured) {
        p.lastName = names::familyName(rng).toUpper();
        p.middleName = names::familyName(rng).toUpper();
        p.town = &names::town(rng);
        p.street = names::houseStreet(rng);
        p.barangay = names::barangay(rng);
        return addPatient(std::move(p));
    }

    // Whose dependent is the patient, if anyone's: by age and sex.
    char relation = ' ';
    if (age < 21)
        relation = 'C';
    else if (age >= 60)
        relation = rng.chance(0.5) ? ' ' : 'P';
    else if (sex == 'F')
        relation = rng.chance(0.55) ? ' ' : 'S';
    else
        relation = rng.chance(0.85) ? ' ' : 'S';

    int member = -1;
    if (relation != ' ' && !h_.members.empty() && rng.chance(0.25)) {
        // A family the hospital already knows.
        for (int tries = 0; tries < 10 && member < 0; ++tries) {
            const int k = rng.between(0, static_cast<int>(h_.members.size()) - 1);
            const Member &m = h_.members[static_cast<size_t>(k)];
            const int mAge = ageOn(m.birth, on);
            const bool ok = (relation == 'C' && mAge - age >= 18 && mAge - age <= 45) ||
                            (relation == 'S' && m.sex != sex && !m.hasSpouse && std::abs(mAge - age) <= 8) ||
                            (relation == 'P' && age - mAge >= 20 && age - mAge <= 40 && mAge >= 21);
            if (ok)
                member = k;
        }
    }
    if (member < 0) {
        if (relation == ' ') {
            member = makeMember(rng, on, age, sex, QString());
            Member &m = h_.members[static_cast<size_t>(member)];
            m.firstName = p.firstName;
            m.birth = p.birth;
        } else if (relation == 'C') {
            const char parentSex = rng.chance(0.55) ? 'M' : 'F';
            member = makeMember(rng, on, std::min(90, age + rng.between(20, 40)), parentSex, QString());
        } else if (relation == 'S') {
            const int spouseAge = std::max(21, age + rng.between(-5, 6));
            member = makeMember(rng, on, spouseAge, sex == 'F' ? 'M' : 'F', QString());
        } else {
            member = makeMember(rng, on, std::max(21, age - rng.between(22, 35)), rng.chance(0.5) ? 'M' : 'F',
                                QString());
        }
    }
    Member &m = h_.members[static_cast<size_t>(member)];
    p.member = member;
    p.relation = relation;
    p.town = m.town;
    p.street = m.street;
    p.barangay = m.barangay;
    switch (relation) {
    case ' ':
        p.lastName = m.lastName;
        p.middleName = m.middleName;
        break;
    case 'S':
        m.hasSpouse = true;
        p.lastName = m.lastName; // the couple share the husband's family name
        p.middleName = names::familyName(rng).toUpper();
        break;
    case 'C':
        p.lastName = m.lastName;
        p.middleName = m.sex == 'F' ? m.middleName : names::familyName(rng).toUpper();
        break;
    default:
        p.lastName = rng.chance(0.6) ? m.lastName : names::familyName(rng).toUpper();
        p.middleName = names::familyName(rng).toUpper();
        break;
    }
    return addPatient(std::move(p));
}

int Simulation::findReturningPatient(Random &rng, const QDate &on, const Condition &c) const
{
    if (returning_.empty())
        return -1;
    // Mostly someone seen in the last year or two.
    const int n = static_cast<int>(returning_.size());
    for (int tries = 0; tries < 8; ++tries) {
        const int lo = std::max(0, n - 600);
        const int k = returning_[static_cast<size_t>(rng.between(lo, n - 1))];
        if (fits(h_.patients[static_cast<size_t>(k)], on, c))
            return k;
    }
    return -1;
}

// -------------------------------------------------------------- confinements

std::vector<Plan> Simulation::plan(Random &rng)
{
    std::vector<Plan> plans;
    const int total = std::max(0, options_.admissions);
    auto timeOn = [&](const QDate &d) {
        QDateTime t(d, QTime(rng.between(0, 23), rng.between(0, 59), rng.between(0, 59)));
        if (t >= now_)
            t = now_.addSecs(-rng.between(600, 10 * 3600));
        return t;
    };
    auto lengthOf = [&](int condition) {
        const Condition &c = conditions()[static_cast<size_t>(condition)];
        int los = rng.between(c.losMin, c.losMax);
        if (rng.chance(0.08))
            los += rng.between(1, 3);
        return los;
    };

    // Situations the windows must be able to show, whatever the size: a few
    // patients still admitted, claims close to their filing deadline,
    // returned and denied claims, fresh discharges not yet computed or
    // computed and awaiting their data entry, and a family that has used its
    // 45 days of the year.
    if (total >= 40) {
        static const char *const common[] = {"PNEU1", "AGE", "UTI", "DENG1", "HPN", "BRON"};
        auto forced = [&](Plan::Force f, int count) {
            for (int i = 0; i < count; ++i) {
                Plan p;
                p.force = f;
                p.condition = conditionIndex(rng.pick(common));
                p.los = lengthOf(p.condition);
                QDate discharge;
                switch (f) {
                case Plan::InPatient:
                    p.los = std::max(p.los, 5);
                    p.admitted = timeOn(today_.addDays(-rng.between(0, 3)));
                    break;
                case Plan::NearlyElapsed:
                    discharge = today_.addDays(-rng.between(46, 57));
                    break;
                case Plan::Returned:
                    discharge = today_.addDays(-rng.between(110, 160));
                    break;
                case Plan::Denied:
                    discharge = today_.addDays(-rng.between(250, 400));
                    break;
                case Plan::Late:
                    discharge = today_.addDays(-rng.between(70, 100));
                    break;
                case Plan::PaidBefore:
                    discharge = today_.addDays(-rng.between(30, 60));
                    break;
                default: // NotComputed, AwaitingEntry
                    discharge = today_.addDays(-rng.between(1, 4));
                    break;
                }
                if (discharge.isValid())
                    p.admitted = timeOn(discharge.addDays(-p.los));
                p.order = static_cast<int>(plans.size());
                plans.push_back(p);
            }
        };
        forced(Plan::InPatient, 3);
        forced(Plan::NearlyElapsed, std::max(3, total / 2000));
        forced(Plan::Returned, std::max(3, total / 2000));
        forced(Plan::Denied, 2);
        forced(Plan::NotComputed, std::max(3, total / 4000));
        forced(Plan::AwaitingEntry, std::max(3, total / 4000));
        // For the computation window: claims filed late, and a patient back
        // within 90 days of a computed stay.
        forced(Plan::Late, 2);
        forced(Plan::PaidBefore, 1);
        forced(Plan::AfterPaid, 1);
        // The family: three long stays of the member, 45 days of his own,
        // and one of the spouse in one calendar year; the member is back
        // and not computed yet.
        const int heavy[] = {conditionIndex("CVA"), conditionIndex("CHF"), conditionIndex("PNEU2"),
                             conditionIndex("PNEU1")};
        const int lengths[] = {16, 15, 14, 7};
        const int offsets[] = {3, 22, 40, 55};
        const QDate yearStart(today_.dayOfYear() >= 100 ? today_.year() : today_.year() - 1, 1, 1);
        for (int i = 0; i < 4; ++i) {
            Plan p;
            p.force = Plan::HeavyUse;
            p.groupRole = i < 3 ? 0 : 1;
            p.condition = heavy[i];
            p.los = lengths[i];
            p.admitted = timeOn(yearStart.addDays(offsets[i]));
            p.order = static_cast<int>(plans.size());
            plans.push_back(p);
        }
        Plan back;
        back.force = Plan::OwnDaysUsed;
        back.groupRole = 0;
        back.condition = conditionIndex("PNEU1");
        back.los = 4;
        back.admitted = timeOn(today_.addDays(-rng.between(5, 8)));
        back.order = static_cast<int>(plans.size());
        plans.push_back(back);
    }

    const int newborn = conditionIndex("NB");
    while (static_cast<int>(plans.size()) < total) {
        Plan p;
        const QDate day = drawDay(rng);
        p.condition = drawCondition(rng, day, false);
        p.los = lengthOf(p.condition);
        p.admitted = timeOn(day);
        p.order = static_cast<int>(plans.size());
        plans.push_back(p);
        const Condition &c = conditions()[static_cast<size_t>(p.condition)];
        if (c.kind == CareKind::Delivery && static_cast<int>(plans.size()) < total && rng.chance(0.6)) {
            Plan baby;
            baby.condition = newborn;
            baby.mother = p.order;
            baby.admitted = p.admitted.addSecs(rng.between(1, 8) * 3600);
            baby.los = p.los;
            baby.order = static_cast<int>(plans.size());
            plans.push_back(baby);
        }
    }
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Plan &a, const Plan &b) { return a.admitted < b.admitted; });
    return plans;
}

void Simulation::charge(Random &rng, Confinement &c, const Condition &cond, double fraction)
{
    const double index = priceIndex(c.admitted.date().year());
    if (c.roomClass >= 0) {
        const int days = c.discharged.isValid() ? c.days()
                                                : std::max<qint64>(1, c.admitted.date().daysTo(today_));
        c.room = pesos(days * roomClasses()[static_cast<size_t>(c.roomClass)].rate * index);
    }
    auto draw = [&](int lo, int hi) {
        if (hi <= 0)
            return Centavos(0);
        return pesos((lo + rng.uniform() * (hi - lo)) * index * fraction);
    };
    c.drugs = draw(cond.drugsMin, cond.drugsMax);
    c.others = draw(cond.othersMin, cond.othersMax);
    c.operatingRoom = (c.discharged.isValid() || fraction >= 1.0) ? draw(cond.orMin, cond.orMax) : 0;
    if (cond.kind == CareKind::Newborn || cond.kind == CareKind::Delivery || !c.discharged.isValid())
        c.outside = 0;
    else if (rng.chance(0.05))
        c.outside = pesos(rng.between(300, 2500) * index);
}

void Simulation::assignDoctors(Random &rng, Confinement &c, const Condition &cond)
{
    const Patient &p = h_.patients[static_cast<size_t>(c.patient)];
    const QDate on = c.admitted.date();
    const int age = ageOn(p.birth, on);
    const double index = priceIndex(on.year());
    const int days = std::max(1, c.days() ? c.days() : static_cast<int>(c.admitted.date().daysTo(today_)));
    auto add = [&](Specialty s, char role, double fee) {
        const int d = doctorFor(rng, s, on);
        if (d < 0)
            return;
        DoctorPart part;
        part.doctor = d;
        part.role = role;
        part.actual = pesos(std::round(fee * index / 50.0) * 50.0);
        c.doctors.push_back(part);
    };
    const double units = cond.rvs[0] ? rvsUnits(cond.rvs) : 0;
    double surgeonFee = units * rng.between(120, 200);
    if (cond.attending != Specialty::None) {
        Specialty s = cond.attending;
        if (s == Specialty::InternalMedicine && age < 18)
            s = Specialty::Pediatrics;
        double fee;
        switch (cond.kind) {
        case CareKind::Delivery:
            fee = rng.between(5000, 10000);
            break;
        case CareKind::Newborn:
            fee = rng.between(1500, 3000);
            break;
        case CareKind::Hemodialysis:
            fee = rng.between(500, 1000);
            break;
        case CareKind::TBDots:
        case CareKind::AnimalBite:
            fee = rng.between(300, 600);
            break;
        default:
            fee = days * rng.between(500, 1200);
            break;
        }
        add(s, 'P', fee);
    }
    if (cond.surgeon != Specialty::None)
        add(cond.surgeon, 'S', surgeonFee);
    if (cond.anesthesia)
        add(Specialty::Anesthesiology, 'A', surgeonFee * (0.35 + rng.uniform() * 0.1));
    if (cond.cardiology > 0 && rng.chance(cond.cardiology))
        add(Specialty::Cardiology, 'C', rng.between(3000, 6000));
}

void Simulation::admit(Random &rng, const Plan &plan, std::map<int, int> &byOrder, int &heavyMember)
{
    const Condition &cond = conditions()[static_cast<size_t>(plan.condition)];
    const QDate on = plan.admitted.date();
    Confinement c;
    c.kind = Confinement::Admission;
    c.idNum = QString::number(100001 + h_.admissions);
    c.condition = plan.condition;
    c.admitted = plan.admitted;

    // The patient.
    if (plan.mother >= 0) {
        const Confinement &mother = h_.confinements[static_cast<size_t>(byOrder.at(plan.mother))];
        const Patient &mom = h_.patients[static_cast<size_t>(mother.patient)];
        Patient baby;
        baby.sex = rng.chance(0.5) ? 'F' : 'M';
        baby.birth = on;
        baby.firstName = names::givenName(rng, baby.sex).toUpper();
        baby.lastName = mom.lastName;
        baby.middleName = mom.middleName;
        baby.town = mom.town;
        baby.street = mom.street;
        baby.barangay = mom.barangay;
        // The member's child when the mother is the member or the member's
        // spouse; a dependent's own child is nobody's dependent here.
        if (mom.member >= 0 && (mom.relation == ' ' || mom.relation == 'S')) {
            baby.member = mom.member;
            baby.relation = 'C';
        }
        c.patient = addPatient(std::move(baby));
        c.discharged = mother.discharged;
        c.roomClass = mother.roomClass;
        c.roomId = mother.roomId;
    } else if (plan.force == Plan::AfterPaid && pairedPatient_ >= 0) {
        c.patient = pairedPatient_;
    } else if (plan.force == Plan::HeavyUse || plan.force == Plan::OwnDaysUsed) {
        if (plan.groupRole == 0 && heavyMember >= 0) {
            c.patient = heavyMember;
        } else if (plan.groupRole == 0) {
            Patient p;
            p.sex = 'M';
            p.birth = on.addYears(-rng.between(66, 74)).addDays(-rng.between(0, 364));
            p.firstName = names::givenName(rng, 'M').toUpper();
            p.returns = 0.3;
            const int m = makeMember(rng, on, ageOn(p.birth, on), 'M', QString());
            Member &mm = h_.members[static_cast<size_t>(m)];
            mm.type = 6; // lifetime member
            mm.category = QChar();
            mm.employer = -1;
            mm.firstName = p.firstName;
            mm.birth = p.birth;
            p.member = m;
            p.relation = ' ';
            p.lastName = mm.lastName;
            p.middleName = mm.middleName;
            p.town = mm.town;
            p.street = mm.street;
            p.barangay = mm.barangay;
            heavyMember = c.patient = addPatient(std::move(p));
        } else {
            const Patient &husband = h_.patients[static_cast<size_t>(heavyMember)];
            Patient p;
            p.sex = 'F';
            p.birth = husband.birth.addYears(2).addDays(rng.between(0, 300));
            p.firstName = names::givenName(rng, 'F').toUpper();
            p.lastName = husband.lastName;
            p.middleName = names::familyName(rng).toUpper();
            p.town = husband.town;
            p.street = husband.street;
            p.barangay = husband.barangay;
            p.member = husband.member;
            p.relation = 'S';
            h_.members[static_cast<size_t>(husband.member)].hasSpouse = true;
            c.patient = addPatient(std::move(p));
        }
    } else {
        const bool mustInsure = plan.force != Plan::None;
        int patient = -1;
        if (!mustInsure && rng.chance(0.08 + 0.6 * cond.returns))
            patient = findReturningPatient(rng, on, cond);
        if (patient >= 0 && mustInsure && h_.patients[static_cast<size_t>(patient)].member < 0)
            patient = -1;
        c.patient = patient >= 0 ? patient : newPatient(rng, on, cond, mustInsure);
        if (plan.force == Plan::PaidBefore)
            pairedPatient_ = c.patient;
    }
    Patient &p = h_.patients[static_cast<size_t>(c.patient)];
    if (p.returns > 0 || cond.returns > 0) {
        p.returns = std::max(p.returns, cond.returns);
        returning_.push_back(c.patient);
    }

    // Insurance at admission.
    c.insured = p.member >= 0;
    if (c.insured) {
        const MembershipType &t = membershipTypes()[static_cast<size_t>(h_.members[static_cast<size_t>(p.member)].type - 1)];
        c.admittingCode = QString::fromLatin1(p.relation == ' ' ? t.memberCode : t.dependentCode);
    }

    // Room and stay.
    if (plan.mother < 0) {
        const bool indigent = c.insured && h_.members[static_cast<size_t>(p.member)].type == 4;
        c.roomClass = indigent ? (rng.chance(0.85) ? 0 : 1) : rng.weighted({0.5, 0.3, 0.2});
        switch (c.roomClass) {
        case 0:
            c.roomId = QStringLiteral("W%1-%2").arg(rng.between(1, 4)).arg(rng.between(1, 12), 2, 10, QChar(u'0'));
            break;
        case 1:
            c.roomId = QStringLiteral("2%1-%2").arg(rng.between(1, 20), 2, 10, QChar(u'0')).arg(rng.chance(0.5) ? u'A' : u'B');
            break;
        default:
            c.roomId = QStringLiteral("3%1").arg(rng.between(1, 18), 2, 10, QChar(u'0'));
            break;
        }
        QDateTime out(on.addDays(plan.los), QTime(rng.between(9, 17), rng.between(0, 59), rng.between(0, 59)));
        if (out <= c.admitted)
            out = c.admitted.addSecs(6 * 3600);
        c.discharged = out <= now_ ? out : QDateTime();
    }
    double fraction = 1.0;
    if (!c.discharged.isValid()) {
        const double sofar = std::max<qint64>(1, on.daysTo(today_));
        fraction = std::min(1.0, sofar / std::max(1, plan.los));
    }
    charge(rng, c, cond, fraction);
    assignDoctors(rng, c, cond);
    c.bloodBags = (cond.kind == CareKind::Surgical || QLatin1String(cond.key) == QLatin1String("DENG2") ||
                   QLatin1String(cond.key) == QLatin1String("CS")) &&
                  rng.chance(0.2);

    // A second case rate now and then.
    if (c.insured && scheduleOn(on) == Schedule::CaseRates && cond.kind == CareKind::Medical && rng.chance(0.07)) {
        const int s = rng.pick(secondaryConditions());
        if (s != c.condition && fits(p, on, conditions()[static_cast<size_t>(s)]))
            c.second = s;
    }

    byOrder[plan.order] = static_cast<int>(h_.confinements.size());
    h_.confinements.push_back(std::move(c));
    forces_.push_back(plan.force);
    ++h_.admissions;
}

void Simulation::visits(Random &rng, int count)
{
    struct Draft {
        QDateTime when;
        int condition; // -1: consultation or emergency room visit
        bool er;
    };
    std::vector<Draft> drafts;
    for (int i = 0; i < count; ++i) {
        const QDate day = drawDay(rng);
        Draft d;
        d.when = QDateTime(day, QTime(rng.between(7, 16), rng.between(0, 59), rng.between(0, 59)));
        if (d.when >= now_)
            d.when = now_.addSecs(-rng.between(3600, 8 * 3600));
        // Consultations and emergency room visits without a claim, or one of
        // the out-patient benefits.
        const int s = static_cast<int>(scheduleOn(day));
        const double claimWeight = s == 2 ? 14 : 9;
        const int kind = rng.weighted({10.0, 5.0, claimWeight});
        d.er = kind == 1;
        d.condition = kind == 2 ? drawCondition(rng, day, true) : -1;
        drafts.push_back(d);
    }
    std::stable_sort(drafts.begin(), drafts.end(), [](const Draft &a, const Draft &b) { return a.when < b.when; });

    static const char *const complaints[] = {"PNEU1", "AGE", "UTI", "BRON", "HPN", "ASTH", "DM"};
    for (const Draft &d : drafts) {
        Confinement c;
        c.kind = Confinement::Visit;
        c.idNum = QStringLiteral("%1B").arg(500001 + h_.visits);
        c.admitted = d.when;
        const QDate on = d.when.date();
        if (d.condition >= 0) {
            const Condition &cond = conditions()[static_cast<size_t>(d.condition)];
            c.condition = d.condition;
            int patient = -1;
            if (cond.kind == CareKind::Hemodialysis) {
                // A few patients on dialysis at any time, each for some years,
                // coming back session after session.
                std::vector<int> active;
                for (const auto &[k, first] : hemodialysis_)
                    if (first.daysTo(on) < 3 * 365 && fits(h_.patients[static_cast<size_t>(k)], on, cond))
                        active.push_back(k);
                const size_t wanted = std::max<size_t>(2, static_cast<size_t>(count) / 1500);
                if (active.size() >= wanted && !rng.chance(0.02))
                    patient = rng.pick(active);
                if (patient < 0) {
                    patient = newPatient(rng, on, cond, true);
                    hemodialysis_.emplace_back(patient, on);
                }
                c.hemoNum = QStringLiteral("HD-%1").arg(patient + 1, 5, 10, QChar(u'0'));
                c.discharged = d.when.addSecs(4 * 3600 + rng.between(0, 1800));
            } else {
                if (rng.chance(0.3))
                    patient = findReturningPatient(rng, on, cond);
                if (patient < 0)
                    patient = newPatient(rng, on, cond, false);
                c.discharged = d.when.addSecs(rng.between(1, 5) * 3600);
            }
            c.patient = patient;
            const Patient &p = h_.patients[static_cast<size_t>(patient)];
            c.insured = p.member >= 0;
            charge(rng, c, cond, 1.0);
            assignDoctors(rng, c, cond);
        } else {
            const Condition &cond = conditions()[static_cast<size_t>(conditionIndex(rng.pick(complaints)))];
            int patient = rng.chance(0.3) ? findReturningPatient(rng, on, cond) : -1;
            if (patient < 0)
                patient = newPatient(rng, on, cond, false);
            c.patient = patient;
            c.visitReason = d.er ? QStringLiteral("ER") : QStringLiteral("CONSULT");
            if (d.er)
                c.erNum = QStringLiteral("ER-%1").arg(100001 + h_.visits);
            c.discharged = d.when.addSecs(rng.between(1, 4) * 3600);
            const double index = priceIndex(on.year());
            c.others = pesos((d.er ? rng.between(500, 2500) : rng.between(300, 1500)) * index);
            c.drugs = rng.chance(0.6) ? pesos(rng.between(150, 1200) * index) : 0;
        }
        if (c.discharged > now_)
            c.discharged = QDateTime();
        setAdmittingCode(c);
        h_.confinements.push_back(std::move(c));
        forces_.push_back(Plan::None);
        ++h_.visits;
    }
}

void Simulation::setAdmittingCode(Confinement &c)
{
    if (!c.isClaim())
        return;
    const Patient &p = h_.patients[static_cast<size_t>(c.patient)];
    const MembershipType &t = membershipTypes()[static_cast<size_t>(h_.members[static_cast<size_t>(p.member)].type - 1)];
    c.admittingCode = QString::fromLatin1(p.relation == ' ' ? t.memberCode : t.dependentCode);
}

// A direct filing is an insured ward stay charged in full; its draws come in
// the same order wherever one is made.
void Simulation::chargeDirectFiling(Random &rng, Confinement &c, const Condition &cond)
{
    c.insured = true;
    c.roomClass = 0;
    charge(rng, c, cond, 1.0);
    assignDoctors(rng, c, cond);
    setAdmittingCode(c);
}

// One out-patient visit with its claim, at the time given.
Confinement &Simulation::addVisit(Random &rng, int condition, int patient, const QDateTime &when, Plan::Force force)
{
    const Condition &cond = conditions()[static_cast<size_t>(condition)];
    Confinement c;
    c.kind = Confinement::Visit;
    c.idNum = QStringLiteral("%1B").arg(500001 + h_.visits);
    c.admitted = when;
    c.condition = condition;
    c.patient = patient;
    const bool dialysis = cond.kind == CareKind::Hemodialysis;
    if (dialysis)
        c.hemoNum = QStringLiteral("HD-%1").arg(patient + 1, 5, 10, QChar(u'0'));
    c.discharged = when.addSecs(dialysis ? 4 * 3600 : 2 * 3600);
    c.insured = h_.patients[static_cast<size_t>(patient)].member >= 0;
    charge(rng, c, cond, 1.0);
    assignDoctors(rng, c, cond);
    setAdmittingCode(c);
    h_.confinements.push_back(std::move(c));
    forces_.push_back(force);
    ++h_.visits;
    return h_.confinements.back();
}

// A new insured patient for the condition whose claims count as PhilHealth
// days (not OWWA's).
int Simulation::insuredPatient(Random &rng, const QDate &on, const Condition &c)
{
    int patient = newPatient(rng, on, c, true);
    for (int tries = 0; tries < 20; ++tries) {
        const Member &m = h_.members[static_cast<size_t>(h_.patients[static_cast<size_t>(patient)].member)];
        if (QLatin1String(membershipTypes()[static_cast<size_t>(m.type - 1)].name) != QLatin1String("OWWA"))
            break;
        patient = newPatient(rng, on, c, true);
    }
    return patient;
}

// Out-patients in the states the out-patient computation window meets:
// hemodialysis patients at 89 and 90 sessions of the year with a session
// not computed yet; a patient back within 90 days of two computed visits
// whose member was confined in other hospitals; visits within 90 days
// across a new year; a visit of a member with other-hospital stays alone;
// visits computed by case type without a case rate; before the New
// schedule, visits under each case type and a cataract operation.
void Simulation::outPatientsForTheComputation(Random &rng)
{
    if (options_.admissions < 40)
        return;
    const int hemo = conditionIndex("HEMO");
    const int abscess = conditionIndex("ABSC");
    const auto at = [](const QDate &day, int hour) { return QDateTime(day, QTime(hour, 0)); };

    // The sessions of the year, the last ten days left free.
    const QDate yearStart(today_.dayOfYear() >= 110 ? today_.year() : today_.year() - 1, 1, 1);
    const QDate lastCounted = today_.dayOfYear() >= 110 ? today_.addDays(-10) : QDate(yearStart.year(), 12, 21);
    const qint64 span = yearStart.addDays(2).daysTo(lastCounted);
    for (const int sessions : {89, 90}) {
        const int patient = insuredPatient(rng, yearStart, conditions()[static_cast<size_t>(hemo)]);
        for (int k = 0; k < sessions; ++k)
            addVisit(rng, hemo, patient, at(yearStart.addDays(2 + k * span / sessions), 7), Plan::Counted);
        addVisit(rng, hemo, patient, at(today_.addDays(-1), 7), Plan::NotComputed);
    }

    // Back within 90 days of two computed visits, the member confined
    // elsewhere too.
    const Condition &minor = conditions()[static_cast<size_t>(abscess)];
    const int back = insuredPatient(rng, today_.addDays(-70), minor);
    h_.members[static_cast<size_t>(h_.patients[static_cast<size_t>(back)].member)].otherHospitalStays = true;
    addVisit(rng, abscess, back, at(today_.addDays(-70), 9), Plan::Counted);
    addVisit(rng, abscess, back, at(today_.addDays(-35), 9), Plan::Counted);
    addVisit(rng, abscess, back, at(today_.addDays(-2), 9), Plan::NotComputed);

    // Across a new year: December, January and February, each computed.
    const QDate newYear(today_.dayOfYear() > 60 ? today_.year() : today_.year() - 1, 1, 1);
    const int across = insuredPatient(rng, newYear.addDays(-20), minor);
    for (const int offset : {-20, 15, 40})
        addVisit(rng, abscess, across, at(newYear.addDays(offset), 10), Plan::Counted);

    // A member with other-hospital stays, one visit not computed.
    const int elsewhere = insuredPatient(rng, today_.addDays(-3), minor);
    h_.members[static_cast<size_t>(h_.patients[static_cast<size_t>(elsewhere)].member)].otherHospitalStays = true;
    addVisit(rng, abscess, elsewhere, at(today_.addDays(-3), 11), Plan::NotComputed);

    // Computed by case type, ordinary and intensive, without a case rate.
    for (const char caseType : {'O', 'I'}) {
        const int patient = insuredPatient(rng, today_.addDays(-20), minor);
        addVisit(rng, abscess, patient, at(today_.addDays(-20), 13), Plan::Counted).caseType = caseType;
    }

    // Before the New schedule: visits computed under each case type, and a
    // cataract operation.
    const QDate oldDay = newScheduleStart().addDays(-60);
    for (const char caseType : {'O', 'I', 'C', 'D'}) {
        const int patient = insuredPatient(rng, oldDay, minor);
        addVisit(rng, abscess, patient, at(oldDay, 14), Plan::Counted).caseType = caseType;
    }
    const int cataract = conditionIndex("CAT");
    const Condition &lens = conditions()[static_cast<size_t>(cataract)];
    addVisit(rng, cataract, insuredPatient(rng, oldDay, lens), at(oldDay.addDays(1), 8), Plan::Counted);
}

std::vector<int> Simulation::insuredPatients() const
{
    std::vector<int> insured;
    for (size_t i = 0; i < h_.patients.size(); ++i)
        if (h_.patients[i].member >= 0)
            insured.push_back(static_cast<int>(i));
    return insured;
}

void Simulation::directFilings(Random &rng, int count)
{
    // Claims the members file themselves, entered by the desk.
    const std::vector<int> insured = insuredPatients();
    if (insured.empty())
        return;
    static const char *const kinds[] = {"PNEU1", "AGE", "DENG1", "UTI", "ASTH", "TYPH"};
    struct Draft {
        QDateTime when;
        int condition;
        int patient;
    };
    std::vector<Draft> drafts;
    for (int i = 0; i < count; ++i) {
        QDate day = drawDay(rng);
        if (day < caseRatesStart())
            day = caseRatesStart().addDays(rng.between(0, 365));
        const int cond = conditionIndex(rng.pick(kinds));
        int patient = -1;
        for (int tries = 0; tries < 12 && patient < 0; ++tries) {
            const int k = rng.pick(insured);
            if (fits(h_.patients[static_cast<size_t>(k)], day, conditions()[static_cast<size_t>(cond)]))
                patient = k;
        }
        if (patient < 0)
            continue;
        drafts.push_back({QDateTime(day, QTime(rng.between(6, 22), rng.between(0, 59))), cond, patient});
    }
    std::stable_sort(drafts.begin(), drafts.end(), [](const Draft &a, const Draft &b) { return a.when < b.when; });
    int n = 0;
    for (const Draft &d : drafts) {
        const Condition &cond = conditions()[static_cast<size_t>(d.condition)];
        Confinement c;
        c.kind = Confinement::DirectFiling;
        c.idNum = QStringLiteral("%1D").arg(900001 + n++);
        c.patient = d.patient;
        c.condition = d.condition;
        c.admitted = d.when;
        c.discharged = QDateTime(d.when.date().addDays(rng.between(cond.losMin, cond.losMax)), QTime(10, 0));
        if (c.discharged > now_.addDays(-20))
            continue;
        chargeDirectFiling(rng, c, cond);
        h_.confinements.push_back(std::move(c));
        forces_.push_back(Plan::None);
    }
}

// -------------------------------------------------------------------- claims

QString Simulation::clerkOn(Random &rng, const QDate &on) const
{
    std::vector<const StaffMember *> clerks;
    for (const StaffMember &s : staff())
        if (!s.supervisor && s.fromYear <= on.year() && on.year() <= s.toYear)
            clerks.push_back(&s);
    if (clerks.empty() || rng.chance(0.12))
        return staff().front().employeeId;
    return rng.pick(clerks)->employeeId;
}

void Simulation::computeClaim(Confinement &c)
{
    const Condition &cond = conditions()[static_cast<size_t>(c.condition)];
    const QDate on = c.admitted.date();
    const Schedule schedule = scheduleOn(on);
    const int days = c.days();
    const std::vector<Centavos> actual = {c.room, c.drugs, c.others, c.operatingRoom};
    Centavos professional = 0; // the case rate's professional-fee part, when there is one

    // A case rate's hospital share split over the charges as the
    // computation windows split it.
    auto splitHospitalShare = [&](Centavos share) {
        std::vector<num::Currency> charges;
        for (const Centavos a : actual)
            charges.push_back(num::Currency::fromRaw(a * 100));
        const auto parts = num::splitShare(num::Currency::fromRaw(share * 100), charges);
        c.insRoom = parts[0].raw() / 100;
        c.insDrugs = parts[1].raw() / 100;
        c.insOthers = parts[2].raw() / 100;
        c.insOR = parts[3].raw() / 100;
    };

    const Package *package = nullptr;
    if (schedule == Schedule::CaseRates && !c.caseType)
        package = findPackage(cond.caseRate);
    else if (schedule == Schedule::New)
        package = findPackage(cond.newPackage);

    if (package) {
        c.packageId = QString::fromLatin1(package->id);
        c.firstShare = Centavos(package->amount - package->pf) * 100;
        professional = Centavos(package->pf) * 100;
        if (c.second >= 0) {
            const Package *second = findPackage(conditions()[static_cast<size_t>(c.second)].caseRate);
            c.secondPackageId = QString::fromLatin1(second->id);
            c.secondShare = Centavos(second->amount - second->pf) * 100 / 2;
            professional += Centavos(second->pf) * 100 / 2;
        }
        splitHospitalShare(c.firstShare + c.secondShare);
    } else {
        // Ceilings of the case type, each at most the actual charge.
        Ceilings ceil;
        int orFee = 0;
        const double units = cond.rvs[0] ? rvsUnits(cond.rvs) : 0;
        const int band = units > 0 ? ruvBand(units) : -1;
        if (schedule == Schedule::Old) {
            const char caseType = c.caseType ? c.caseType : cond.caseType;
            ceil = oldCeilings(caseType);
            orFee = band >= 0 ? oldOperatingRoomFee(caseType, band) : 0;
        } else {
            const NewScheduleSet &set = newScheduleOn(on);
            ceil = set.byCase[caseIndex(c.caseType ? c.caseType : cond.caseType)];
            orFee = band >= 0 ? set.operatingRoom[band] : 0;
        }
        c.insRoom = std::min(c.room, Centavos(ceil.roomAndBoard) * 100 * days);
        c.insDrugs = std::min(c.drugs, Centavos(ceil.drugs) * 100);
        c.insOthers = std::min(c.others, Centavos(ceil.others) * 100);
        c.insOR = std::min(c.operatingRoom, Centavos(orFee) * 100);
    }

    // Doctors' shares: the case rate's professional fee by role, or the
    // schedule's rates by claim group; never more than the doctor charged.
    if (package) {
        std::vector<Centavos> weights;
        for (const DoctorPart &d : c.doctors) {
            switch (d.role) {
            case 'S':
                weights.push_back(60);
                break;
            case 'A':
                weights.push_back(40);
                break;
            case 'C':
                weights.push_back(30);
                break;
            default:
                weights.push_back(70);
                break;
            }
        }
        const auto parts = proportional(professional, weights);
        for (size_t i = 0; i < c.doctors.size(); ++i)
            c.doctors[i].insurer = std::min(c.doctors[i].actual, parts[i]);
    } else {
        const double units = cond.rvs[0] ? rvsUnits(cond.rvs) : 0;
        for (DoctorPart &d : c.doctors) {
            const Doctor &doc = h_.doctors[static_cast<size_t>(d.doctor)];
            const DoctorRate *rate = findDoctorRate(doc.claimGroup, cond.caseType);
            if (!rate)
                continue;
            double fee = 0;
            switch (d.role) {
            case 'S':
                fee = units * (units <= 500 ? rate->surgeonBelow500 : rate->surgeonUp500);
                break;
            case 'A':
                fee = units * (units <= 500 ? rate->anesBelow500 : rate->anesUp500);
                break;
            default:
                fee = days > 4 ? rate->maxDailyVisit : days * rate->dailyVisit;
                break;
            }
            d.insurer = std::min(d.actual, pesos(fee));
        }
    }
}

void Simulation::followClaim(Random &rng, Confinement &c, Plan::Force force)
{
    const Condition &cond = conditions()[static_cast<size_t>(c.condition)];
    const Schedule schedule = scheduleOn(c.admitted.date());
    const bool visit = c.kind == Confinement::Visit;

    // Claim Form 1: taken during the stay.
    c.form1 = c.discharged.isValid() || rng.chance(0.6);
    if (!c.discharged.isValid())
        return; // still admitted: nothing more yet

    // Computation: at discharge, some days later for a few.
    if (force == Plan::NotComputed || force == Plan::Late || force == Plan::AfterPaid || force == Plan::OwnDaysUsed)
        return;
    QDateTime computed = c.discharged.addSecs(-rng.between(600, 3 * 3600));
    if (computed < c.admitted)
        computed = c.admitted.addSecs(300);
    if (rng.chance(0.08) && force == Plan::None)
        computed = c.discharged.addDays(rng.between(1, 10));
    if (computed > now_)
        return;
    c.computed = computed;
    c.clerk = clerkOn(rng, computed.date());
    // Now and then the member files his claim himself. The claims the
    // windows must find returned, denied or near their deadline are the
    // hospital's, which it sends.
    c.hospitalClaim = !rng.chance(0.03) || force == Plan::Returned || force == Plan::Denied ||
                      force == Plan::NearlyElapsed;
    computeClaim(c);
    if (force == Plan::AwaitingEntry || force == Plan::PaidBefore)
        return; // computed at discharge; its data entry comes next

    // Filing: the claim is complete some days later; the desk transmits on
    // Fridays. Claims must reach the insurer within 60 days of discharge.
    const QDate discharge = c.discharged.date();
    int delay;
    const double roll = rng.uniform();
    if (roll < 0.86)
        delay = rng.between(2, 30);
    else if (roll < 0.97)
        delay = rng.between(31, 50);
    else
        delay = rng.between(61, 95);
    QDate ready = computed.date().addDays(delay);
    if (force == Plan::NearlyElapsed) {
        if (rng.chance(0.5))
            c.filed = today_.addDays(-rng.between(0, 5));
        return;
    }
    if (force == Plan::Returned || force == Plan::Denied)
        ready = std::min(ready, discharge.addDays(35));
    if (ready > today_)
        return;
    c.filed = ready;
    const QDate friday = fridayOnOrAfter(ready);
    if (friday > today_)
        return;
    const char batch = c.kind == Confinement::DirectFiling ? 'D'
                       : cond.kind == CareKind::Hemodialysis ? 'H'
                       : cond.kind == CareKind::TBDots      ? 'T'
                                                             : 'O';
    sendings_.push_back({friday, batch, false, static_cast<int>(&c - h_.confinements.data())});
    c.invoice = QStringLiteral("SI-%1").arg(c.idNum.left(c.idNum.size() - (visit ? 1 : 0)));
    const QDate received = friday.addDays(rng.between(3, 12));
    if (received > today_)
        return;
    c.received = received;

    // What the insurer did with it.
    const bool late = discharge.daysTo(friday) > 60;
    Outcome outcome;
    if (force == Plan::Returned)
        outcome = Outcome::Returned;
    else if (force == Plan::Denied)
        outcome = Outcome::Denied;
    else if (late && rng.chance(0.6))
        outcome = Outcome::Denied;
    else
        outcome = static_cast<Outcome>(1 + rng.weighted({0.895, 0.015, 0.06, 0.03}));

    auto pay = [&](const QDate &from) {
        int lo = 30, hi = 100;
        if (schedule == Schedule::New) {
            lo = 45;
            hi = 150;
        } else if (schedule == Schedule::Old) {
            lo = 60;
            hi = 180;
        }
        const QDate day = from.addDays(rng.between(lo, hi));
        if (day > today_) {
            c.outcome = Outcome::Pending;
            return;
        }
        c.outcome = Outcome::Paid;
        // Now and then the insurer pays less than the claim.
        const double factor = rng.chance(0.06) ? 0.75 + rng.uniform() * 0.2 : 1.0;
        const Centavos total = pesos(c.insurerHospital() / 100.0 * factor);
        c.payments.push_back(
            insurerPayment(total, {c.insRoom, c.insDrugs, c.insOthers, c.insOR}, pesos(total / 100.0 * 0.02)));
        for (DoctorPart &d : c.doctors)
            d.paid = pesos(d.insurer / 100.0 * factor);
        payings_.push_back({day, static_cast<int>(&c - h_.confinements.data()), c.payments.size() - 1});
    };

    static const char *const lateFiling = "LATE FILING";
    static const char *const deniedReasons[] = {
        "MEMBER NOT ELIGIBLE: INSUFFICIENT CONTRIBUTIONS", "EXCEEDED 45 DAYS ALLOWANCE FOR THE YEAR",
        "CONFINEMENT NOT MEDICALLY NECESSARY", "DOUBLE CLAIM", "INCOMPLETE REQUIREMENTS NOT COMPLIED WITH"};
    static const char *const returnRemarks[] = {
        "Lacking operative record", "No signature of the attending physician on CF2",
        "Member's PIN on CF1 does not match the MDR", "Discrepancy in the date of discharge",
        "Lacking official receipts of drugs bought outside", "Incomplete CF1: employer's certification"};

    switch (outcome) {
    case Outcome::Paid:
        pay(received);
        break;
    case Outcome::Denied: {
        const QDate day = received.addDays(rng.between(30, 90));
        if (day <= today_ || force == Plan::Denied) {
            c.outcome = Outcome::Denied;
            c.deniedOn = std::min(day, today_);
            c.deniedReason = QString::fromLatin1(late ? lateFiling : rng.pick(deniedReasons));
            c.letterPrinted = rng.chance(0.5);
        }
        break;
    }
    case Outcome::Returned: {
        QDate day = received.addDays(rng.between(20, 60));
        if (force == Plan::Returned)
            day = today_.addDays(-rng.between(3, 35));
        if (day > today_)
            break;
        c.outcome = Outcome::Returned;
        c.returnedOn = day;
        c.returnRemarks = QString::fromLatin1(rng.pick(returnRemarks));
        c.letterPrinted = rng.chance(0.6);
        if (force == Plan::Returned || !rng.chance(0.75))
            break;
        // Completed and sent again.
        const QDate again = fridayOnOrAfter(day.addDays(rng.between(5, 30)));
        if (again > today_)
            break;
        sendings_.push_back({again, batch, true, static_cast<int>(&c - h_.confinements.data())});
        const QDate got = again.addDays(rng.between(3, 10));
        if (got > today_)
            break;
        c.refiledReceived = got;
        const Outcome before = c.outcome;
        pay(got);
        if (c.outcome == Outcome::Pending)
            c.outcome = before;
        break;
    }
    case Outcome::Unpaid:
        c.outcome = Outcome::Unpaid;
        break;
    default:
        break;
    }
}

void Simulation::numberTransmittals()
{
    // One transmittal per Friday and batch type; ordinary and refiled
    // transmittals are numbered apart, each from 1 upwards.
    std::stable_sort(sendings_.begin(), sendings_.end(), [](const Sending &a, const Sending &b) {
        if (a.friday != b.friday)
            return a.friday < b.friday;
        if (a.refiled != b.refiled)
            return !a.refiled;
        return a.batch < b.batch;
    });
    // On the last three Fridays the desk sent its ordinary claims in two
    // batches, and the last claim of the latest one is still without its
    // number (the batch window allocates it).
    std::map<QDate, int> ordinaryOn;
    for (const Sending &s : sendings_)
        if (!s.refiled && s.batch == 'O')
            ++ordinaryOn[s.friday];
    std::map<QDate, int> split;
    for (auto it = ordinaryOn.rbegin(); it != ordinaryOn.rend() && split.size() < 3; ++it)
        if (it->second >= 3)
            split.insert(*it);
    const QDate latest = split.empty() ? QDate() : split.rbegin()->first;
    Random rng = root_.fork(7);
    int ordinary = 0, refiled = 0;
    QDate lastDay;
    int onDay = 0;
    int inBatch = 0;
    for (size_t i = 0; i < sendings_.size(); ++i) {
        const Sending &s = sendings_[i];
        const bool sameGroup = i > 0 && s.friday == sendings_[i - 1].friday && s.batch == sendings_[i - 1].batch &&
                               s.refiled == sendings_[i - 1].refiled;
        inBatch = sameGroup ? inBatch + 1 : 0;
        const bool splitGroup = !s.refiled && s.batch == 'O' && split.count(s.friday);
        const int size = splitGroup ? split.at(s.friday) : 0;
        const bool unnumbered = splitGroup && s.friday == latest && inBatch == size - 1;
        const bool opens = !sameGroup || (splitGroup && inBatch == size / 2) || unnumbered;
        if (opens) {
            onDay = s.friday == lastDay ? onDay + 1 : 0;
            lastDay = s.friday;
            Transmittal t;
            t.refiled = s.refiled;
            if (!unnumbered)
                t.number = QString::number(s.refiled ? ++refiled : ++ordinary);
            t.when = QDateTime(s.friday, QTime(15, 0).addSecs(onDay * 900 + rng.between(0, 600)));
            t.clerk = clerkOn(rng, s.friday);
            h_.transmittals.push_back(t);
        }
        Confinement &c = h_.confinements[static_cast<size_t>(s.confinement)];
        (s.refiled ? c.refiling : c.transmittal) = static_cast<int>(h_.transmittals.size()) - 1;
    }
}

void Simulation::followPayments()
{
    // What the payment windows meet now and then, drawn apart so that the
    // rest of the history stays what the seed gives: a payment recorded as
    // two of one amount under one receipt, and an insurer that paid more
    // than the claim, half of them refunded since (what was paid beyond the
    // claim; an extra payment that left the claim under paid is not).
    Random rng = root_.fork(9);
    const std::vector<Paying> paid = payings_;
    for (const Paying &p : paid) {
        Confinement &c = h_.confinements[static_cast<size_t>(p.confinement)];
        if (c.payments.size() != 1)
            continue;
        const Payment whole = c.payments.front();
        const Centavos net = whole.total() - whole.tax;
        const double roll = rng.uniform();
        if (roll < 0.03 && net % 2 == 0) {
            const Payment first = insurerPayment(net / 2 + whole.tax / 2,
                                                 {whole.roomBoard, whole.drugs, whole.others, whole.operatingRoom},
                                                 whole.tax / 2);
            Payment second;
            second.tax = whole.tax - first.tax;
            second.roomBoard = whole.roomBoard - first.roomBoard;
            second.drugs = whole.drugs - first.drugs;
            second.others = whole.others - first.others;
            second.operatingRoom = whole.operatingRoom - first.operatingRoom;
            c.payments = {first, second};
            payings_.push_back({p.day, p.confinement, 1});
        } else if (roll < 0.05) {
            const QDate day = p.day.addDays(rng.between(7, 30));
            if (day > today_)
                continue;
            const Centavos extra = pesos(c.insurerHospital() / 100.0 * 0.1);
            if (extra <= 0)
                continue;
            c.payments.push_back(
                insurerPayment(extra, {c.insRoom, c.insDrugs, c.insOthers, c.insOR}, pesos(extra / 100.0 * 0.02)));
            payings_.push_back({day, p.confinement, 1});
            const QDate refunded = day.addDays(rng.between(10, 40));
            if (rng.chance(0.5) && refunded <= today_) {
                // What the payment list shows to refund: the payments beyond
                // the claim, none when they do not go beyond it.
                Centavos paidToClaim = 0;
                for (const Payment &pay : c.payments)
                    paidToClaim += pay.total();
                const std::optional<num::Currency> due =
                    refundDue(num::Currency::fromRaw(hospitalClaimOf(c).value_or(0) * 100),
                              num::Currency::fromRaw(paidToClaim * 100), num::Currency());
                if (due) {
                    c.refundedOn = refunded;
                    c.refunded = due->raw() / 100;
                    c.refundVoucher = QStringLiteral("PCV-%1").arg(p.confinement, 6, 10, QChar(u'0'));
                }
            }
        }
    }
}

void Simulation::receiptsNotApplied()
{
    // Receipts the clerk has still to apply: now and then a week's receipt
    // holds more than its payments took so far, and the cashier issued two
    // today.
    Random rng = root_.fork(10);
    for (size_t i = 3; i < h_.receipts.size(); i += 7)
        h_.receipts[i].amount += pesos(rng.between(5, 60) * 100.0);
    for (int k = 0; k < 2; ++k) {
        Receipt r;
        r.date = today_;
        r.number = QStringLiteral("OR%1").arg(150001 + static_cast<int>(h_.receipts.size()), 7, 10, QChar(u'0'));
        r.voucher = QStringLiteral("%1-%2-%3")
                        .arg(today_.year())
                        .arg(today_.month(), 2, 10, QChar(u'0'))
                        .arg(90000 + k, 5, 10, QChar(u'0'));
        r.amount = pesos(rng.between(20, 90) * 1000.0);
        h_.receipts.push_back(r);
    }
}

// A claim the member files himself is one the hospital neither sends nor
// is paid for: its computation stays, with its claim form entered for the
// member, and what the history drew for its road after the computation is
// taken back, once the transmittals and receipts are numbered, so that no
// other claim's rows move. Its transmittal keeps its number without it; its
// receipt holds only the other claims' payments.
void Simulation::membersFileTheirOwn()
{
    for (Confinement &c : h_.confinements) {
        if (!c.computed.isValid() || c.hospitalClaim)
            continue;
        for (size_t k = 0; k < c.payments.size(); ++k) {
            const Payment &pay = c.payments[k];
            Centavos taken = pay.total() - pay.tax;
            if (k == 0)
                for (const DoctorPart &d : c.doctors)
                    taken += d.paid;
            Receipt &r = h_.receipts[static_cast<size_t>(pay.receipt)];
            // A receipt of this payment alone keeps its amount, which the
            // clerk has still to apply.
            if (r.amount > taken)
                r.amount -= taken;
        }
        takeBack(c);
        c.refiling = -1;
        c.refiledReceived = QDate();
        c.deniedOn = QDate();
        c.refundedOn = QDate();
        c.refunded = 0;
        c.refundVoucher.clear();
    }
}

void Simulation::numberReceipts()
{
    // The insurer pays by check; the cashier issues one receipt per week.
    std::stable_sort(payings_.begin(), payings_.end(), [](const Paying &a, const Paying &b) { return a.day < b.day; });
    Random rng = root_.fork(8);
    QDate week;
    int perYear = 0, year = 0;
    for (const Paying &p : payings_) {
        const QDate monday = mondayOf(p.day);
        if (monday != week) {
            week = monday;
            if (monday.year() != year) {
                year = monday.year();
                perYear = 0;
            }
            Receipt r;
            r.date = monday;
            r.number = QStringLiteral("OR%1").arg(150001 + static_cast<int>(h_.receipts.size()), 7, 10, QChar(u'0'));
            r.voucher = QStringLiteral("%1-%2-%3")
                            .arg(year)
                            .arg(monday.month(), 2, 10, QChar(u'0'))
                            .arg(++perYear * 7 + rng.between(0, 6), 5, 10, QChar(u'0'));
            h_.receipts.push_back(r);
        }
        Confinement &c = h_.confinements[static_cast<size_t>(p.confinement)];
        Payment &pay = c.payments[p.payment];
        pay.receipt = static_cast<int>(h_.receipts.size()) - 1;
        Receipt &r = h_.receipts.back();
        r.amount += pay.total() - pay.tax;
        if (p.payment == 0) // the doctors are paid with the claim's first payment
            for (const DoctorPart &d : c.doctors)
                r.amount += d.paid;
    }
}

// What the computation's save meets: doctors of every role on computed
// claims of the All Case Rates period (on the last one awaiting its entry a
// second and third of each role, a cardiologist and the six readers; a
// second physician on about one in twelve not filed yet), the bills of the claims the
// members file themselves paid at the cashier but for two, and two endorsed
// accounts awaiting their entry, one of which billing allows to adjust.
void Simulation::forTheSave(Random &rng)
{
    std::vector<Confinement *> awaiting, endorsable;
    int unpaid = 2;
    for (size_t i = 0; i < h_.confinements.size(); ++i) {
        Confinement &c = h_.confinements[i];
        if (!c.computed.isValid())
            continue;
        if (!c.hospitalClaim)
            c.billPaid = unpaid-- <= 0;
        if (c.kind != Confinement::Admission)
            continue;
        if (forces_[i] == Plan::AwaitingEntry && c.invoice.isEmpty())
            endorsable.push_back(&c);
        if (c.packageId == QLatin1String("1"))
            continue;
        if (forces_[i] == Plan::AwaitingEntry && c.creditMemo.isEmpty() && c.payments.empty())
            awaiting.push_back(&c);
        else if (!c.filed.isValid() && c.payments.empty() && rng.chance(1.0 / 12))
            addDoctor(rng, c, Specialty::InternalMedicine, 'P', nullptr);
    }
    Confinement *panel = awaiting.empty() ? nullptr : awaiting.back();
    if (panel) {
        addPanel(rng, *panel);
        for (const char *reader : {"RT", "PR", "ECG", "RR", "ROD", "2D"})
            addDoctor(rng, *panel, Specialty::FamilyMedicine, 'R', reader);
    }
    int endorsed = 0;
    for (Confinement *c : endorsable) {
        if (c == panel)
            continue;
        c->invoice = QStringLiteral("SI-%1").arg(c->idNum);
        c->adjustAllowed = endorsed == 1;
        if (++endorsed == 2)
            break;
    }
}

// What the New schedule's computation windows meet on saved claims of its
// period: an admission computed under case type D, a credit memo on an
// admission and on a visit, and an admission under a package with ten
// doctors or more, two or three of each role.
void Simulation::forTheNewSchedule(Random &rng)
{
    Confinement *caseTypeD = nullptr, *memo = nullptr, *visitMemo = nullptr, *panel = nullptr;
    for (Confinement &c : h_.confinements) {
        if (!c.computed.isValid() || scheduleOn(c.admitted.date()) != Schedule::New)
            continue;
        if (c.kind == Confinement::Visit) {
            if (!visitMemo && c.creditMemo.isEmpty())
                visitMemo = &c;
            continue;
        }
        if (c.kind != Confinement::Admission || !c.creditMemo.isEmpty())
            continue;
        if (c.packageId != QLatin1String("1"))
            panel = &c;
        else if (!caseTypeD)
            caseTypeD = &c;
        else if (!memo)
            memo = &c;
    }
    if (caseTypeD) {
        caseTypeD->caseType = 'D';
        computeClaim(*caseTypeD);
    }
    for (Confinement *c : {memo, visitMemo})
        if (c)
            c->creditMemo = QStringLiteral("CM-%1").arg(c->idNum);
    // Two of each role and a third physician and surgeon: ten doctors or
    // more, within the window's five physicians and surgeons.
    if (panel) {
        addPanel(rng, *panel);
        addDoctor(rng, *panel, Specialty::InternalMedicine, 'P', nullptr);
        addDoctor(rng, *panel, Specialty::Surgery, 'S', nullptr);
    }
}

// What the old schedule's computation windows meet on admissions of its
// period, besides those of case type A: admissions computed under case
// types B, C and D, and an operation with ten doctors or more, three or
// four of each of the roles the old windows know (no cardiologists).
void Simulation::forTheOldSchedule(Random &rng)
{
    Confinement *panel = nullptr;
    std::vector<Confinement *> byCase;
    for (Confinement &c : h_.confinements) {
        if (c.kind != Confinement::Admission || !c.computed.isValid() ||
            scheduleOn(c.admitted.date()) != Schedule::Old || !c.creditMemo.isEmpty())
            continue;
        const bool operation =
            std::any_of(c.doctors.begin(), c.doctors.end(), [](const DoctorPart &d) { return d.role == 'S'; });
        if (operation && !panel)
            panel = &c;
        else if (!operation && byCase.size() < 3)
            byCase.push_back(&c);
    }
    const char cases[] = {'I', 'C', 'D'};
    for (size_t k = 0; k < byCase.size(); ++k) {
        byCase[k]->caseType = cases[k];
        computeClaim(*byCase[k]);
    }
    if (panel)
        for (int k = 0; k < 3; ++k)
            for (const auto &[role, specialty] : {std::pair{'P', Specialty::InternalMedicine},
                                                  std::pair{'S', Specialty::Surgery},
                                                  std::pair{'A', Specialty::Anesthesiology}})
                addDoctor(rng, *panel, specialty, role, nullptr);
}

// What the entry windows of the older schedules meet besides saved claims:
// claims of their periods computed and never entered nor filed, the
// member's papers never completed. One in ten of the admissions of each
// period that could be, by their order, so that nothing is drawn and every
// other claim stays as it was. Their transmittal and receipt stay too: the
// transmittal's number is one without this claim, the receipt's amount
// partly applied.
void Simulation::abandonedOlderClaims()
{
    std::map<Schedule, int> candidates;
    for (Confinement &c : h_.confinements) {
        const Schedule schedule = scheduleOn(c.admitted.date());
        if (c.kind != Confinement::Admission || !c.computed.isValid() || schedule == Schedule::CaseRates ||
            c.transmittal < 0 || c.refiling >= 0 || c.refundedOn.isValid() || !c.creditMemo.isEmpty() || c.caseType ||
            !c.hospitalClaim)
            continue;
        if (candidates[schedule]++ % 10 != 0)
            continue;
        takeBack(c);
        c.abandoned = true;
    }
}

// What a clerk works on in the older schedules' periods, as in the All
// Case Rates one, of the admissions and of the visits of each period: one
// discharged and not computed yet, one computed and awaiting its entry,
// one entered and not filed, each with its account still open, and one
// awaiting its entry whose account was endorsed and billing allows to
// adjust. The admissions are the period's latest that went their road
// plainly (sent once, nothing refiled, refunded or left, no credit memo,
// case type or package of their own), taken back before their sending,
// chosen by their order after the claims left unfinished. The periods had
// few visits, so the visits are added, last of all and from a generator
// of their own. Every other claim stays as it was.
void Simulation::olderClaimsAtTheDesk(Random &rng)
{
    enum State { NotComputed, AwaitingEntry, Entered, EndorsedAdjustable, States };
    const auto put = [](Confinement &c, int state) {
        switch (state) {
        case NotComputed:
            c.computed = QDateTime();
            break;
        case AwaitingEntry:
            c.abandoned = true;
            break;
        case EndorsedAdjustable:
            c.abandoned = true;
            c.invoice = QStringLiteral("SI-%1").arg(c.idNum);
            c.adjustAllowed = true;
            break;
        default:
            break;
        }
    };
    std::map<Schedule, int> taken;
    for (auto it = h_.confinements.rbegin(); it != h_.confinements.rend(); ++it) {
        Confinement &c = *it;
        if (c.kind != Confinement::Admission || !c.isClaim() || !c.computed.isValid())
            continue;
        const Schedule schedule = scheduleOn(c.admitted.date());
        if (schedule == Schedule::CaseRates || c.transmittal < 0 || c.refiling >= 0 || c.refundedOn.isValid() ||
            !c.creditMemo.isEmpty() || c.caseType || c.packageId != QLatin1String("1") || c.abandoned ||
            !c.hospitalClaim)
            continue;
        int &state = taken[schedule];
        if (state == States)
            continue;
        takeBack(c);
        c.invoice.clear();
        put(c, state++);
    }

    if (options_.admissions < 40)
        return;
    const int abscess = conditionIndex("ABSC");
    const Condition &minor = conditions()[static_cast<size_t>(abscess)];
    for (const QDate &periodEnd : {newScheduleStart(), caseRatesStart()}) {
        for (int state = NotComputed; state < States; ++state) {
            const QDateTime when(periodEnd.addDays(-40 + 7 * state), QTime(9, 0));
            Confinement &c = addVisit(rng, abscess, insuredPatient(rng, when.date(), minor), when, Plan::None);
            c.form1 = true;
            c.computed = c.discharged.addSecs(-600);
            c.clerk = clerkOn(rng, c.computed.date());
            computeClaim(c);
            put(c, state);
        }
    }
}

// Direct filings in every state the desk's lists show, beside those of
// the hospital's history: saved, printed, filed, sent and received, paid,
// denied, returned, and returned and refiled. Drawn apart, after everything
// else. The sent ones go with the latest transmittal of direct filings, and
// the paid one's payment on the day of a payment already made, under its
// receipt, so that no other transmittal or receipt is numbered otherwise;
// the refiled one's refiled transmittal comes after the others.
void Simulation::directFilingsInEveryState()
{
    if (options_.admissions < 40)
        return;
    enum State { Saved, Printed, Filed, Sent, Paid, Denied, Returned, Refiled };
    Random rng(std::uint64_t(options_.seed) * 0x9E3779B97F4A7C15ULL ^ 0xD1EC7F11E5ULL);
    const std::vector<int> insured = insuredPatients();
    if (insured.empty())
        return;
    int number = 900000;
    for (const Confinement &c : h_.confinements)
        if (c.kind == Confinement::DirectFiling)
            number = std::max(number, c.idNum.chopped(1).toInt());
    // The latest transmittal of direct filings old enough for the insurer
    // to have answered, else the latest.
    QDate friday, latest;
    for (const Sending &s : sendings_) {
        if (s.batch != 'D' || s.refiled)
            continue;
        if (!latest.isValid() || s.friday > latest)
            latest = s.friday;
        if (s.friday <= today_.addDays(-60) && (!friday.isValid() || s.friday > friday))
            friday = s.friday;
    }
    if (!friday.isValid())
        friday = latest.isValid() ? latest : fridayOnOrAfter(today_.addDays(-90));
    static const char *const kinds[] = {"PNEU1", "AGE", "DENG1", "UTI", "ASTH", "TYPH"};
    QDate latestRefiling;
    for (const Sending &s : sendings_)
        if (s.refiled && (!latestRefiling.isValid() || s.friday > latestRefiling))
            latestRefiling = s.friday;
    for (const State state : {Saved, Printed, Filed, Sent, Paid, Denied, Returned, Refiled}) {
        const bool sent = state >= Sent;
        const int condition = conditionIndex(rng.pick(kinds));
        const Condition &cond = conditions()[static_cast<size_t>(condition)];
        const QDate day = sent ? friday.addDays(-28 + state) : today_.addDays(-40 + state);
        int patient = -1;
        for (int tries = 0; tries < 30 && patient < 0; ++tries) {
            const int k = rng.pick(insured);
            if (fits(h_.patients[static_cast<size_t>(k)], day, cond))
                patient = k;
        }
        if (patient < 0)
            continue;
        Confinement c;
        c.kind = Confinement::DirectFiling;
        c.idNum = QStringLiteral("%1D").arg(++number);
        c.patient = patient;
        c.condition = condition;
        c.admitted = QDateTime(day, QTime(rng.between(6, 22), rng.between(0, 59)));
        c.discharged = QDateTime(day.addDays(rng.between(cond.losMin, cond.losMax)), QTime(10, 0));
        chargeDirectFiling(rng, c, cond);
        c.form1 = true;
        c.computed = QDateTime(c.discharged.date().addDays(1), QTime(9, 0));
        c.clerk = clerkOn(rng, c.computed.date());
        computeClaim(c);
        c.printed = state == Printed;
        if (state == Filed)
            c.filed = c.computed.date().addDays(3);
        const int index = static_cast<int>(h_.confinements.size());
        if (sent) {
            c.filed = friday.addDays(-3);
            c.invoice = QStringLiteral("SI-%1").arg(c.idNum);
            sendings_.push_back({friday, 'D', false, index});
            const QDate received = friday.addDays(4);
            if (received <= today_)
                c.received = received;
        }
        if (c.received.isValid() && state == Paid) {
            // The insurer's check of the first payment day that can be.
            QDate paid;
            for (const Paying &y : payings_)
                if (y.day >= c.received.addDays(20) && y.day <= today_ && (!paid.isValid() || y.day < paid))
                    paid = y.day;
            if (paid.isValid()) {
                c.outcome = Outcome::Paid;
                const Centavos total = c.insurerHospital();
                c.payments.push_back(
                    insurerPayment(total, {c.insRoom, c.insDrugs, c.insOthers, c.insOR}, pesos(total / 100.0 * 0.02)));
                for (DoctorPart &d : c.doctors)
                    d.paid = d.insurer;
                laterPayings_.push_back({paid, index, 0});
            }
        } else if (c.received.isValid() && state == Denied) {
            c.outcome = Outcome::Denied;
            // Drawn from nothing, so that the rows drawn after stay as they were.
            c.deniedOn = std::min(c.received.addDays(30), today_);
            c.deniedReason = QStringLiteral("INCOMPLETE REQUIREMENTS NOT COMPLIED WITH");
        } else if (c.received.isValid() && (state == Returned || state == Refiled)) {
            c.outcome = Outcome::Returned;
            c.returnedOn = std::min(c.received.addDays(20), today_);
            c.returnRemarks = QStringLiteral("Lacking official receipts of drugs bought outside");
            c.letterPrinted = true;
            if (state == Refiled) {
                // Completed and sent again on a Friday a week on, never
                // before the latest refiling, as the insurer still weighs it.
                QDate again = fridayOnOrAfter(c.returnedOn.addDays(7));
                if (latestRefiling.isValid())
                    again = std::max(again, latestRefiling);
                again = std::min(again, today_);
                if (again.addDays(4) <= today_)
                    c.refiledReceived = again.addDays(4);
                directRefiling_ = {index, again, clerkOn(rng, again)};
            }
        }
        h_.confinements.push_back(std::move(c));
        forces_.push_back(Plan::None);
    }
}

// The refiled direct filing's own refiled transmittal: numbered after the
// highest, and timed after every transmittal of its day, so that no other
// is numbered or timed otherwise.
void Simulation::refileTheDirectFiling()
{
    if (directRefiling_.confinement < 0)
        return;
    int highest = 0;
    QDateTime when(directRefiling_.day, QTime(15, 0));
    for (const Transmittal &t : h_.transmittals) {
        if (t.refiled)
            highest = std::max(highest, t.number.toInt());
        if (t.when.date() == directRefiling_.day && t.when >= when)
            when = t.when.addSecs(900);
    }
    Transmittal t;
    t.refiled = true;
    t.number = QString::number(highest + 1);
    t.when = when;
    t.clerk = directRefiling_.clerk;
    h_.transmittals.push_back(t);
    h_.confinements[static_cast<size_t>(directRefiling_.confinement)].refiling =
        static_cast<int>(h_.transmittals.size()) - 1;
}

// A second physician, surgeon, anesthesiologist and cardiologist beside
// the claim's own doctors, two of each role.
void Simulation::addPanel(Random &rng, Confinement &c)
{
    for (const char role : {'P', 'P', 'S', 'S', 'A', 'A', 'C', 'C'}) {
        const Specialty s = role == 'S'   ? Specialty::Surgery
                            : role == 'A' ? Specialty::Anesthesiology
                            : role == 'C' ? Specialty::Cardiology
                                          : Specialty::InternalMedicine;
        addDoctor(rng, c, s, role, nullptr);
    }
}

void Simulation::addDoctor(Random &rng, Confinement &c, Specialty s, char role, const char *reader)
{
    int d = doctorFor(rng, s, c.admitted.date());
    if (d < 0)
        return;
    // A doctor serves a stay in one role (a reader may read several exams):
    // one drawn again gives way to the next of the specialty the stay has
    // not, so that the draws stay as they were; where the hospital had no
    // other yet, he serves in two.
    const auto onTheStay = [&c](int k) {
        return std::any_of(c.doctors.begin(), c.doctors.end(),
                           [k](const DoctorPart &p) { return p.doctor == k && !p.reader; });
    };
    const int doctors = static_cast<int>(h_.doctors.size());
    for (int k = d, tries = 0; !reader && onTheStay(d) && tries < doctors; ++tries) {
        k = (k + 1) % doctors;
        const Doctor &next = h_.doctors[static_cast<size_t>(k)];
        if (next.specialty == s && next.fromYear <= c.admitted.date().year() && !onTheStay(k))
            d = k;
    }
    DoctorPart part;
    part.doctor = d;
    part.role = role;
    part.reader = reader;
    part.actual = pesos(rng.between(5, 30) * 100.0);
    part.insurer = reader ? 0 : std::min(part.actual, pesos(rng.between(2, 10) * 100.0));
    c.doctors.push_back(part);
}

Hospital Simulation::run()
{
    buildCalendar();
    Random doctors = root_.fork(1);
    Random stays = root_.fork(2);
    Random outPatients = root_.fork(3);
    Random direct = root_.fork(4);
    Random claims = root_.fork(5);

    makeDoctors(doctors);

    const std::vector<Plan> plans = plan(stays);
    std::map<int, int> byOrder;
    int heavyMember = -1;
    for (const Plan &p : plans)
        admit(stays, p, byOrder, heavyMember);

    const int admissions = std::max(0, options_.admissions);
    visits(outPatients, static_cast<int>(std::lround(admissions * 0.35)));
    Random forcedVisits = root_.fork(6);
    outPatientsForTheComputation(forcedVisits);
    if (admissions >= 40)
        directFilings(direct, std::max(1, admissions / 400));

    for (size_t i = 0; i < h_.confinements.size(); ++i) {
        Confinement &c = h_.confinements[i];
        if (c.isClaim())
            followClaim(claims, c, forces_[i]);
    }
    // A credit memo issued on the first computation awaiting its entry.
    for (size_t i = 0; i < h_.confinements.size(); ++i) {
        Confinement &c = h_.confinements[i];
        if (forces_[i] == Plan::AwaitingEntry && c.computed.isValid()) {
            c.creditMemo = QStringLiteral("CM-%1").arg(c.idNum);
            break;
        }
    }
    // Drawn apart, so that the rest of the history stays what the seed gives.
    Random save(std::uint64_t(options_.seed) * 0x9E3779B97F4A7C15ULL ^ 0x5AFEC0DE5AFEULL);
    forTheSave(save);
    Random newSchedule(std::uint64_t(options_.seed) * 0x9E3779B97F4A7C15ULL ^ 0x2009040520110901ULL);
    forTheNewSchedule(newSchedule);
    Random oldSchedule(std::uint64_t(options_.seed) * 0x9E3779B97F4A7C15ULL ^ 0x0701200704042009ULL);
    forTheOldSchedule(oldSchedule);
    directFilingsInEveryState();
    numberTransmittals();
    refileTheDirectFiling();
    followPayments();
    payings_.insert(payings_.end(), laterPayings_.begin(), laterPayings_.end());
    numberReceipts();
    receiptsNotApplied();
    membersFileTheirOwn();
    abandonedOlderClaims();
    Random desk(std::uint64_t(options_.seed) * 0x9E3779B97F4A7C15ULL ^ 0x0DE5C0DE2011ULL);
    olderClaimsAtTheDesk(desk);
    return std::move(h_);
}

} // namespace

Hospital simulate(const DemoOptions &options)
{
    return Simulation(options).run();
}

} // namespace cd::demo
