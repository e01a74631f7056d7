/*
 * Turns the simulated hospital into table rows: first the employers, members and patients, then
 * each confinement with its history, bill and claim, and last the insurer's receipts and the stays
 * in other hospitals. writeRecords builds one RecordWriter and calls run(), which walks the
 * hospital, lets each step add rows to a BulkWriter per table, and then flushes the writers and
 * adds up their rows. For a confinement the bill is made first; the review and compensable rows
 * are derived from its lines, and the claim rows follow. Each confinement draws from generators of
 * its own, made from the seed and its place in the list, so a change of draws in one leaves the
 * others as they were. Amounts stay whole centavos until a row is written, apart from the tax
 * arithmetic of doctors' payments.
 */
#include "demo/BulkWriter.h"
#include "demo/CodeTables.h"
#include "demo/Values.h"
#include "demo/Writer.h"
#include "platform/components/CaseRateList.h"
#include "platform/components/ClaimKey.h"
#include "platform/components/DataComponent.h"
#include "platform/components/DoctorPaymentTax.h"
#include "platform/components/DoctorRoles.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace cd::demo {

namespace {

using namespace value;

// Whole years completed on the day: the difference of the years, less one while the birthday is
// still ahead. Born 15 June 1950, a patient is 59 on 14 June 2010 and 60 the day after. Someone
// born on 29 February turns a year older on 1 March of a common year. A birth after the day gives
// a negative age.
int ageOn(const QDate &birth, const QDate &on)
{
    int age = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --age;
    return age;
}

// Gives back at least one part. The number of parts asked for is an upper limit, so callers go by
// the size of the list and not by the number they passed.
std::vector<Centavos> split(Random &rng, Centavos total, int parts)
{
    // Parts of random size that add up to the total exactly.
    std::vector<Centavos> out;
    // Below an average of 100 centavos a part the total stays whole: 250 centavos asked for in
    // three parts come back as one part of 250. No number is drawn in that case.
    if (parts <= 1 || total < parts * 100) {
        out.push_back(total);
        return out;
    }
    std::vector<double> w;
    double sum = 0;
    for (int i = 0; i < parts; ++i) {
        // The weights lie between 0.3 and 1.3, so before rounding no part is more than about four
        // and a third times another, and none comes near zero.
        w.push_back(0.3 + rng.uniform());
        sum += w.back();
    }
    // Each part but the last is rounded down, and the last takes what is left, which keeps the sum
    // exact. A total of 10,000 with weights 0.5, 1.0 and 0.9 gives 2,083, 4,166 and 3,751.
    Centavos given = 0;
    for (int i = 0; i < parts - 1; ++i) {
        const Centavos c = static_cast<Centavos>(std::floor(total * w[static_cast<size_t>(i)] / sum));
        out.push_back(c);
        given += c;
    }
    out.push_back(total - given);
    return out;
}

// One charge. The amount is that of the whole line and is not multiplied by the quantity; it is
// negative for a discount. The revenue code is compared with the ids of revenueCentres() to find
// the line's category.
struct BillLine {
    QString revenue, item;
    double quantity;
    Centavos amount;
};

// The bill of a confinement: lines per revenue centre whose sums by charge
// category are the confinement's actual charges, the doctors' fees ('MD',
// item = the doctor) and the senior citizens' discount ('CF').
std::vector<BillLine> billOf(Random &rng, const Hospital &h, const Confinement &c, const Condition *cond)
{
    // The order of the lines carries meaning: an admission's lines get their slip numbers and
    // posting times from their position, and the reviews find them again by that position. The
    // lines are also drawn in this order, so moving a block changes which numbers it gets.
    std::vector<BillLine> lines;
    if (c.room > 0) {
        // A room class of -1, none set, is read as the first class, so that the index stays inside
        // the list.
        const RoomClass &rc = roomClasses()[static_cast<size_t>(std::max(0, c.roomClass))];
        // When days() gives 0, the days are counted up to the hospital's today: admitted on 28
        // November with today at 1 December makes 3. The outer max keeps the quantity at one or
        // more, so a same-day stay is still charged a day.
        const int days = std::max(1, c.days() ? c.days() : static_cast<int>(c.admitted.date().daysTo(h.today)));
        lines.push_back({QStringLiteral("RA"), QString::fromLatin1(rc.code), double(days), c.room});
    }
    if (c.drugs > 0) {
        // Two to six slips' worth of drugs, or a single line where the charge is too small to
        // split. The items are drawn independently, so one drug can appear more than once by
        // chance.
        const auto parts = split(rng, c.drugs, rng.between(2, 6));
        // Remembers where the drug lines begin, since a room line may stand before them.
        const size_t first = lines.size();
        for (Centavos a : parts)
            lines.push_back({QStringLiteral("PH"), QString::fromLatin1(rng.pick(pharmacyItems())),
                             double(rng.between(1, 30)), a});
        // A longer course is the first drug charged again on a later slip.
        if (parts.size() >= 4)
            lines[first + 1].item = lines[first].item;
    }
    if (c.others > 0) {
        // Laboratory, imaging, heart station, supplies and the emergency or
        // dialysis unit, by what the stay needed.
        const CareKind kind = cond ? cond->kind : CareKind::Medical;
        // An emergency visit is recognised by its reason, and an admission through the emergency
        // room is handled apart, by chance, in the list below.
        const bool er = c.kind == Confinement::Visit && c.visitReason == QLatin1String("ER");
        // Relative weights, one per centre, in the order of the two tables further down; a new
        // centre needs an entry in each of them and in the replacement list for consultations. The
        // chances stand behind their conditions, so a number is drawn where the condition before
        // it holds and not otherwise. The first weight is never zero, which keeps the division by
        // the total valid.
        std::vector<Centavos> weights = {
            45,                                                                 // LB
            kind == CareKind::Medical && rng.chance(0.6) ? 15 : 0,             // XR
            (kind == CareKind::Delivery || kind == CareKind::Surgical) && rng.chance(0.5) ? 12 : 0, // US
            cond && cond->ageMin >= 35 && rng.chance(0.5) ? 6 : 0,             // HS
            c.kind == Confinement::Visit && !cond ? 0 : 25,                    // CS
            er || (c.kind == Confinement::Admission && kind == CareKind::Medical && rng.chance(0.4)) ? 15 : 0, // ER
            kind == CareKind::Hemodialysis ? 120 : 0,                          // HD
        };
        // A plain consultation has a fixed mix instead: of a charge of 900.00, 600.00 is
        // laboratory, 200.00 X-ray and 100.00 heart station. The draws made for the list above
        // stay spent.
        if (c.kind == Confinement::Visit && !cond && !er)
            weights = {60, 20, 0, 10, 0, 0, 0};
        static const char *const centres[] = {"LB", "XR", "US", "HS", "CS", "ER", "HD"};
        // The null entries belong to LB and CS, whose items are drawn at random in the loop below
        // rather than taken from here.
        static const char *const items[] = {nullptr, "XR-CHEST", "US-WHOLE-ABD", "ECG-12L", nullptr, "ER-FEE",
                                            "HD-SESSION"};
        Centavos total = 0;
        for (Centavos w : weights)
            total += w;
        std::vector<Centavos> amounts(weights.size(), 0);
        Centavos given = 0;
        int last = 0;
        // Finds the last centre with a weight. That one takes the remainder, so that rounding
        // leaves no centavo of the charge unbilled.
        for (size_t i = 0; i < weights.size(); ++i)
            if (weights[i] > 0)
                last = static_cast<int>(i);
        // Shares are cut down to whole centavos. A charge of 100,000 over the weights 45, 15 and
        // 25 gives 52,941 and 17,647, and the last centre gets the remaining 29,412.
        for (size_t i = 0; i < weights.size(); ++i) {
            if (static_cast<int>(i) == last)
                amounts[i] = c.others - given;
            else
                amounts[i] = c.others * weights[i] / total;
            given += amounts[i];
        }
        for (size_t i = 0; i < weights.size(); ++i) {
            // Centres without a weight end here, and so does a share that rounding brought down to
            // zero.
            if (amounts[i] <= 0)
                continue;
            const QString centre = QString::fromLatin1(centres[i]);
            if (i == 0) {
                // With blood bags at least two parts are asked for, so that one can be the bag and
                // an ordinary examination remains beside it.
                const int n = c.bloodBags ? rng.between(2, 4) : rng.between(1, 4);
                const auto parts = split(rng, amounts[i], n);
                for (size_t k = 0; k < parts.size(); ++k) {
                    // The last part stands for the bag. If the amount was too small to split there
                    // is one part, and it is billed as a plain examination although the stay had
                    // blood bags.
                    const bool bag = c.bloodBags && k + 1 == parts.size() && parts.size() > 1;
                    lines.push_back({centre,
                                     QString::fromLatin1(bag ? rng.pick(bloodBagExams()) : rng.pick(laboratoryExams())),
                                     double(bag ? rng.between(1, 2) : 1), parts[k]});
                }
            } else if (i == 4) {
                const auto parts = split(rng, amounts[i], rng.between(1, 2));
                for (Centavos a : parts)
                    lines.push_back({centre, QString::fromLatin1(rng.pick(supplyItems())), double(rng.between(1, 10)), a});
            } else {
                lines.push_back({centre, QString::fromLatin1(items[i]), 1.0, amounts[i]});
            }
        }
    }
    if (c.operatingRoom > 0) {
        // A delivery under anesthesia is charged to the operating room; the delivery room is for
        // one without it.
        const bool delivery = cond && cond->kind == CareKind::Delivery && !cond->anesthesia;
        // The test of the first character asks whether the condition has a procedure code at all;
        // without one the units are 0 and the fee is the minor one. The limit is exclusive: 80
        // units are still minor and 81 are major.
        const double units = cond && cond->rvs[0] ? rvsUnits(cond->rvs) : 0;
        lines.push_back({delivery ? QStringLiteral("DR") : QStringLiteral("OR"),
                         delivery ? QStringLiteral("DR-FEE") : units > 80 ? QStringLiteral("OR-MAJOR")
                                                                          : QStringLiteral("OR-MINOR"),
                         1.0, c.operatingRoom});
    }
    for (const DoctorPart &d : c.doctors)
        if (d.actual > 0)
            lines.push_back({QStringLiteral("MD"), h.doctors[static_cast<size_t>(d.doctor)].id, 1.0, d.actual});
    const Patient &p = h.patients[static_cast<size_t>(c.patient)];
    // The discount needs a finished stay, an age of 60 on the day of admission and an admission in
    // 2008 or later. The patient's age at discharge plays no part.
    if (c.discharged.isValid() && ageOn(p.birth, c.admitted.date()) >= 60 && c.admitted.date().year() >= 2008) {
        // The discount is taken on what the insurer leaves of the hospital charges, and the
        // doctors' fees are outside it. Charges of 1,000,000 centavos with an insurer's share of
        // 600,000 leave 400,000, so the line is -80,000. Before the computation the whole charges
        // are the base.
        const Centavos base = c.hospitalCharges() - (c.computed.isValid() ? c.insurerHospital() : 0);
        const Centavos discount = static_cast<Centavos>(std::llround(base * 0.2));
        if (discount > 0)
            lines.push_back({QStringLiteral("CF"), QStringLiteral("SC-20"), 1.0, -discount});
    }
    return lines;
}

// The final diagnoses as the medical records write them: a list separated
// by ";", each with its ICD code in parentheses, or without the codes when
// the records coded the stay apart; a hypertensive patient's hypertension
// after the stay's own, where no second case rate is listed.
QString finalDiagnosis(const Confinement &c, bool withCodes, bool hypertensive)
{
    // The place of hypertension in conditions(), found by its key; it stays at -1 when the patient
    // is not hypertensive or the list has no such key.
    int hypertension = -1;
    if (hypertensive)
        for (size_t k = 0; k < conditions().size(); ++k)
            if (QLatin1String(conditions()[k].key) == QLatin1String("HPN"))
                hypertension = static_cast<int>(k);
    // Dropped when it is the stay's own diagnosis, which would otherwise be listed twice, and when
    // a second case rate takes the place after the first.
    if (hypertension == c.condition || c.second >= 0)
        hypertension = -1;
    QStringList items;
    // The list is written in this order: the stay's own diagnosis, the second case rate, then
    // hypertension; a -1 is passed over. No entries at all give an empty text.
    for (const int k : {c.condition, c.second, hypertension}) {
        if (k < 0)
            continue;
        const Condition &cond = conditions()[static_cast<size_t>(k)];
        items << (withCodes ? QStringLiteral("%1 (%2)").arg(QString::fromUtf8(cond.finalDiagnosis),
                                                             QString::fromLatin1(cond.icd))
                            : QString::fromUtf8(cond.finalDiagnosis));
    }
    return items.join(QStringLiteral("; "));
}

// The role tag of each of the claim's doctors in the computation's grid:
// "P", "P2", ... by role in their order, a reader's own ("RT", "ECG", ...).
QStringList roleTags(const Confinement &c)
{
    // Doctors with the roles P, S, P and an ECG reader get "P", "S", "P2" and "ECG". There is one
    // tag per doctor in the order of c.doctors, and claim and claimFormDoctors rely on that when
    // they look a tag up by the doctor's position.
    QStringList tags;
    std::map<char, int> ofRole;
    for (const DoctorPart &d : c.doctors) {
        const int k = ++ofRole[d.role];
        tags << (d.reader ? QString::fromLatin1(d.reader)
                          : QString(QChar::fromLatin1(d.role)) + (k > 1 ? QString::number(k) : QString()));
    }
    return tags;
}

// Both limits belong to the lower type: 30 units are type 1, 31 and 80 are type 2, and 81 is type
// 3. Zero units, meaning no procedure code, give a null string.
QString operationType(double units)
{
    if (units <= 0)
        return {};
    if (units <= 30)
        return QStringLiteral("1");
    if (units <= 80)
        return QStringLiteral("2");
    return QStringLiteral("3");
}

// The special considerations of a claim as its entry saves them: every
// column, the newborn hearing screening included.
const char *const kSpecialConsiderations[] = {
    "IDNum", "isPatientReferred", "NameOfReferralHCI", "ReferralAddress", "ReferralReason", "PatientDisposition",
    "AccomodationType", "isHemoProcedure", "isPDProcedure", "isRLINACProcedure", "isRCOBALTProcedure",
    "isBTProcedure", "isBrachyProcedure", "isChemoProcedure", "isSDProcedure", "isIMRTProcedure",
    "HemoProcedureDates", "PDProcedureDates", "RLINACProcedureDates", "RCOBALTProcedureDates", "BTProcedureDates",
    "BrachyProcedureDates", "ChemoProcedureDates", "SDProcedureDates", "IMRTProcedureDates", "ZBPCode",
    "ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven", "ABPackageRIG", "ABPackageOthers",
    "MCPPackageFirst", "MCPPackageSecond", "MCPPackageThird", "MCPPackageFourth", "ENewbornCareIDON",
    "ENewbornCareEStSC", "ENewbornCareTCC", "ENewbornCareEP", "ENewbornCareWotN", "ENewbornCareVkA",
    "ENewbornCareBCGV", "ENewbornCareNsoMBfEBFI", "ENewbornCareHepaB", "TBDotsPackge", "NewbornCarePackge",
    "LaboratoryNumber", "LMPPackage", "CataractPreAuth", "LeftEyeIOLStickerNumber", "LeftEyeIOLExpiryDate",
    "RightEyeIOLStickerNumber", "RightEyeIOLExpiryDate", "NCPFilterCardNo", "pReferredIHCPAccreCode", "NTPCardNo",
    "ReferredByHCIName", "NewbornHearingScreeningRegistryCardNo", "NewbornHearingScreeningTestRightEar",
    "NewbornHearingScreeningTestLeftEar", "ReferralIHCPAccreCode", "ZBPPreAuthDate", "ABPackageSpecify"};

// The same array supplies the writer's columns here and the order of the values in
// specialConsiderations, so the two stay in step when a column is added. The names are handed on
// as they are spelled.
QStringList specialConsiderationColumns()
{
    QStringList out;
    for (const char *c : kSpecialConsiderations)
        out << QString::fromLatin1(c);
    return out;
}

// Claim Form 3 of a claim, in the order of its table.
QStringList claimForm3Columns()
{
    // Built once and shared by the writer's column list and by claimXmlParts, which fills a row in
    // this order. The order matters there in a second way: for a delivery, every column from
    // MultiplePregnancy to the end is treated as a risk factor and set to false. A column of
    // another kind has to go before that one.
    static const QStringList columns = {
        QStringLiteral("IDNum"), QStringLiteral("ChiefComplaint"), QStringLiteral("BriefHistory"),
        QStringLiteral("CourseWard"), QStringLiteral("PertinentFindings"), QStringLiteral("BP"), QStringLiteral("CR"),
        QStringLiteral("RR"), QStringLiteral("Temp"), QStringLiteral("HEENT"), QStringLiteral("ChestLungs"),
        QStringLiteral("CVS"), QStringLiteral("Abdomen"), QStringLiteral("GUIE"), QStringLiteral("SkinExtremities"),
        QStringLiteral("NeuroExam"), QStringLiteral("PrenatalConsultation"), QStringLiteral("MCPOrientation"),
        QStringLiteral("ExpectedDeliveryDate"), QStringLiteral("VitalSigns"), QStringLiteral("PregnancyLowRisk"),
        QStringLiteral("LMP"), QStringLiteral("MenarcheAge"), QStringLiteral("ObstetricG"), QStringLiteral("ObstetricP"),
        QStringLiteral("Obstetric_T"), QStringLiteral("Obstetric_P"), QStringLiteral("Obstetric_A"),
        QStringLiteral("Obstetric_L"), QStringLiteral("MultiplePregnancy"), QStringLiteral("OvarianCyst"),
        QStringLiteral("MyomaUteri"), QStringLiteral("PlacentaPrevia"), QStringLiteral("Miscarriages"),
        QStringLiteral("StillBirth"), QStringLiteral("PreEclampsia"), QStringLiteral("Eclampsia"),
        QStringLiteral("PrematureContraction"), QStringLiteral("Hypertension"), QStringLiteral("HeartDisease"),
        QStringLiteral("Diabetes"), QStringLiteral("ThyroidDisaster"), QStringLiteral("Obesity"), QStringLiteral("Asthma"),
        QStringLiteral("Epilepsy"), QStringLiteral("RenalDisease"), QStringLiteral("BleedingDisorders"),
        QStringLiteral("PreviousCS"), QStringLiteral("UterineMyomectomy")};
    return columns;
}

// A member's e-mail address: the names in plain letters.
QString emailOf(const QString &first, const QString &last, const QString &digits)
{
    // Decomposing the name first splits an ñ into an n and a combining mark, and the filter then
    // drops the mark together with spaces, dots and apostrophes. Without that step the whole
    // letter would be lost.
    auto plain = [](const QString &name) {
        QString out;
        for (const QChar c : name.normalized(QString::NormalizationForm_D).toLower())
            if (c >= u'a' && c <= u'z')
                out += c;
        return out;
    };
    return QStringLiteral("%1.%2%3@example.com").arg(plain(first.section(u' ', 0, 0)), plain(last), digits);
}

// Holds references to the database and the hospital, so both must outlive it, and one BulkWriter
// per table that is filled in bulk. It is meant for a single run(): a second one would add every
// row again. The private methods mostly add rows; the exceptions that also return a value are
// noted where they are defined.
class RecordWriter {
public:
    RecordWriter(db::Database &db, const Hospital &h, quint32 seed);
    int run();

private:
    void people();
    void confinement(size_t index, const Confinement &c);
    void claim(Random &rng, size_t index, const Confinement &c, const Condition &cond);
    QVariant attendingDoctor(const Confinement &c) const;
    void paidAtTheCashier(const Confinement &c, bool paid, const QVariant &account, Centavos billed);
    // The number is derived from the stay's key, so the lines of a visit's bill and the cashier's
    // receipt carry the same one without it being passed between them.
    static QString cashierReceipt(const Confinement &c) { return QStringLiteral("OR-P%1").arg(c.idNum); }
    // Counts the consultations without a condition over the whole run, in the order of the
    // hospital's list. The first, the thirteenth and the twenty-fifth become chemotherapy
    // sessions, so the result depends on the order in which confinements are written.
    int consultations_ = 0;
    QVariant medicalRecordsProcedures(const Confinement &c, const Condition *cond);
    void claimFormDoctors(Random &rng, size_t index, const Confinement &c, const Condition &cond,
                          const QStringList &tags);
    void specialConsiderations(Random &rng, Random &xmlDraw, const Confinement &c, const Condition &cond);
    void claimXmlParts(Random &xmlDraw, const Confinement &c, const Condition &cond, Centavos examsOutside);
    void receipts();
    void otherHospitals();
    void maternityRecord(const Confinement &c);

    db::Database &db_;
    const Hospital &h_;
    // The root of every generator in this class. Each one combines it with a constant of its own
    // and, where it serves one confinement, with that confinement's place in the list.
    quint32 seed_;

    // A new writer has to be added in three places: here, in the constructor with its table and
    // columns, and in the list at the end of run(). Left out of that list, its rows would be
    // neither flushed nor counted there.
    BulkWriter employers_, members_, master_, names_, admissions_, visits_, history_, visitHistory_, bill_, visitBill_;
    BulkWriter notices_, operations_, form1_, relationships_, headers_, diagnoses_, actual_, claims_, actualDoctors_,
        doctors_, soa_, logs_, computedLogs_, transmittalLogs_, transmittals_, payments_, outDischarges_, receipts_, otherHospitals_,
        procedures_, claimDoctors_, confinementInfo_, creditMemos_, claimForms3_, prenatal_, drugPurchases_, examPurchases_,
        claimReceipts_, maternity_, reviewRows_, compensable_;

    // The first line of a stay gets the ending -01, since positions count from zero; from the
    // hundredth on the number simply grows to three digits. The bill and the review rows both call
    // this, which is what lets a review row point at its bill line.
    static QString slip(const Confinement &c, size_t line) { return QStringLiteral("%1-%2").arg(c.idNum).arg(line + 1, 2, 10, QChar(u'0')); }
    // The posting times run parallel to the bill lines: posted[k] belongs to lines[k], and both
    // must have the same length.
    void reviews(size_t index, const Confinement &c, const std::vector<BillLine> &lines, const std::vector<QDateTime> &posted);
    // The computed claim's charge items that are not compensable (isCompensable
    // 0), over which its insurer's amount may be distributed; every ninth
    // claim's are distributed already.
    void compensableItems(const Confinement &c, const std::vector<BillLine> &lines, size_t index);
};

void RecordWriter::compensableItems(const Confinement &c, const std::vector<BillLine> &lines, size_t index)
{
    // An item billed on several lines gets one row. The separator in the key keeps a centre and an
    // item from running together into the key of another pair.
    QSet<QString> seen;
    for (const BillLine &l : lines) {
        // Stays 0 for a revenue code that is not in the list, and the test below then leaves the
        // line out.
        int category = 0;
        for (const RevenueCentre &r : revenueCentres())
            if (l.revenue == QLatin1String(r.id))
                category = r.category;
        if (category < 2 || l.item.isEmpty() || seen.contains(l.revenue + u'|' + l.item))
            continue;
        seen.insert(l.revenue + u'|' + l.item);
        // The flags are isCompensable, false for each row here, and isDistribute, true for the
        // claims at places 0, 9, 18 and so on. The insurer's amount starts at zero in either case.
        compensable_.add({c.idNum, l.item, l.revenue, QString::number(category), flag(false), flag(index % 9 == 0),
                          money(0)});
    }
}

// Turns the plain column names of the constructor into the list the writers take, in the same
// order.
QStringList cols(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromLatin1(n);
    return out;
}

// The column lists fix the order of the values in each add() of this class, and nothing here ties
// a value to its column but its position. A column put into the middle of a list needs its value
// at the same place in the row. The longest is tbMedPatient with 65 columns; claim assembles that
// row from pieces of 15, 8, 18, 17, 6 and 1 values.
RecordWriter::RecordWriter(db::Database &db, const Hospital &h, quint32 seed)
    : db_(db), h_(h), seed_(seed),
      employers_(db, QStringLiteral("Medicare.tbMedEmployer"),
                 cols({"EmployerNum", "ContactNum", "EmployerName", "EmployerAddress"})),
      members_(db, QStringLiteral("Medicare.tbMedMember"),
               cols({"MemberNumber", "MemberType", "LastName", "FirstName", "MiddleName", "BirthDate", "MemberSex",
                     "HouseStreet", "Barangay", "ZipCode", "Province", "EmployerNum", "LandlineNo", "MobileNo",
                     "EmailAddress"})),
      master_(db, QStringLiteral("Patient_Data.tbMaster"),
              cols({"hospnum", "LastName", "FirstName", "MiddleName", "BirthDate", "Own_PHICMemberNumber", "Sex",
                    "HouseStreet", "Barangay", "ZipCode", "Province", "SSSGSIS"})),
      names_(db, QStringLiteral("Medicare.tbMaster"), cols({"HospNum", "LastName", "FirstName", "Middlename"})),
      admissions_(db, QStringLiteral("Patient_Data.tbPatient"),
                  cols({"IDNum", "HospNum", "AdmDate", "DcrDate", "RoomID", "Kelmundo", "Invoicenumber", "isAdjust",
                        "IsHemodialysis", "IsChemo", "IsRadiotherapy", "Used_PHICMemberNumber", "AccountNum",
                        "hospPlan", "AttendingDoctor"})),
      visits_(db, QStringLiteral("Patient_Data.tbOutPatient"),
              cols({"IDNum", "HospNum", "AdmDate", "DcrDate", "ERNum", "HemoNum", "Kelmundo", "Invoicenumber",
                    "isAdjust", "ishemodialysis", "IsChemo", "IsRadiotherapy", "Used_PHICMemberNumber", "AccountNum",
                    "hospPlan"})),
      history_(db, QStringLiteral("Patient_Data.tbPatientHistory"),
               cols({"IDNum", "AdmDiagnosis", "FinalDiagnosis", "Procedures"})),
      visitHistory_(db, QStringLiteral("Patient_Data.tbOutPatientHistory"),
                    cols({"IDNum", "Findings", "DiagnosisID1", "FinalDiagnosis", "Procedures"})),
      bill_(db, QStringLiteral("Billing.tbBillDailyBill"),
            cols({"IDNum", "RevenueID", "ItemID", "RefNum", "TransDate", "Quantity", "Amount"})),
      visitBill_(db, QStringLiteral("Billing.tbBillOPDailyOut"),
                 cols({"IDNum", "RevenueID", "ItemID", "RefNum", "TransDate", "Quantity", "Amount"})),
      notices_(db, QStringLiteral("Station.tbNurseDischargeNotice"), cols({"IDNum", "OperationDate"})),
      operations_(db, QStringLiteral("Station.tbORMasterFile"), cols({"IdNum", "OperationDate", "SectionID"})),
      form1_(db, QStringLiteral("Medicare.tbMedForm1"),
             cols({"IDNum", "MemberNumber", "employernum", "doctorid", "Form1User", "Form1date"})),
      relationships_(db, QStringLiteral("Medicare.tbMedRelationship"), cols({"IDNum", "MemberNumber", "Relationship"})),
      headers_(db, QStringLiteral("Medicare.tbMedPatient"),
               cols({"IDNum", "HospNum", "AdmDate", "dcrdate", "MemberType", "TransMemberType", "PatientDays",
                     "IllnessCode", "RVS", "FirstICDRVS", "SecondICDRVS", "isCashMeds", "isFiled", "isForm2Printed",
                     "isTBDotsPatient", "APRSignedBy", "AprThumbmarkedBy", "APRAuthRep", "AprRelCode", "AprRelDesc",
                     "AprReasonCode", "AprReasonDesc", "AprDateSigned", "TransmittalNum", "TransDate", "transuserid",
                     "TagTransmittal", "BatchType", "CaseRateType", "RefiledNum", "RefiledDate", "TagRefiled",
                     "PHICReceived", "PHICRefiledReceived", "ReasonDenied", "DateDenied", "isLetterPrinted", "isTagRTH",
                     "RTHDate", "RTHRemarks", "isLetterPrintedRTH", "LastName", "FirstName", "MiddleName", "Street",
                     "Barangay", "ZipCode", "Province", "Sex", "Age", "Relationship", "Condition", "CaseType", "PTB",
                     "MemberNumber", "AdmittingDiagnosis", "EncoderID", "FooterRemarks", "isDenied", "isRefunded",
                     "RefundDate", "TotalRefunded", "VoucherNum", "DebitMemo", "TrackingNumber"})),
      diagnoses_(db, QStringLiteral("Medicare.tbMedDiagnosis"),
                 cols({"IDNum", "DiagID", "Laterality", "RVSCode", "RelatedOperation", "DateOfOperation", "Diagnosis",
                       "ICDCode"})),
      actual_(db, QStringLiteral("Medicare.tbMedActual"),
              cols({"IDNum", "UserID", "CaseType", "isPTB", "RVS", "PackageID", "PackageIDSecondary", "FirstICDRVS",
                    "SecondICDRVS", "FirstMultiplier", "SecondMultiplier", "FirstICDRVSAmount", "SecondICDRVSAmount",
                    "MedRoomBoard", "MedDrug", "MedOthers", "MedOR", "DrugsOutside", "LabOutside", "OperationType",
                    "isCataract", "isMaximize", "CountPrinting", "PaidBy", "DocPaidBy"})),
      claims_(db, QStringLiteral("Medicare.tbMedClaim"),
              cols({"IDNum", "ActualRoomBoard", "ActualDrug", "ActualOthers", "ActualOR", "ActualOutside", "MedOR",
                    "MedRoomBoard", "MedDrug", "MedOthers", "MedOutside", "PatientRoomBoard", "PatientDrug",
                    "PatientOthers", "PatientOR", "PatientOutside", "isForm2Charges"})),
      actualDoctors_(db, QStringLiteral("Medicare.tbMedActualDoctor"), cols({"IdNum", "DoctorID", "DocType", "OrderNum"})),
      doctors_(db, QStringLiteral("Medicare.tbMedDoctors"),
               cols({"IDNum", "DocCode", "doccount", "DocType", "actualPF", "MedicarePF", "OrNumber", "DatePaid",
                     "Payment", "WTax", "VAT", "TaxablePF", "Net", "taxrate", "DocOrder"})),
      soa_(db, QStringLiteral("Medicare.tbMedSOA"), cols({"IDNum", "UserID", "Phicamount"})),
      logs_(db, QStringLiteral("Medicare.tbMedLogs"), cols({"userid", "remarks", "loginperiod", "IDNum"})),
      computedLogs_(db, QStringLiteral("Medicare.tbMedComputedLog"), cols({"IDNum", "UserID", "Remarks", "LogDate"})),
      transmittalLogs_(db, QStringLiteral("Medicare.tbMedTransmittalLogs"),
                       cols({"IDNum", "userid", "remarks", "transdate", "Mod_Version"})),
      transmittals_(db, QStringLiteral("Medicare.tbMedTransmittal"),
                    cols({"IDNum", "TransDate", "isTentative", "UserID", "isRefiled", "BatchTrans", "DateRecorded",
                          "TransmittalNum"})),
      payments_(db, QStringLiteral("Medicare.tbMedPayment"),
                cols({"IdNum", "ORNumber", "PaymentOrder", "DatePaid", "APVNum", "Amount", "Tax", "roomboardamt",
                      "drugamt", "othersamt", "oramt"})),
      outDischarges_(db, QStringLiteral("Medicare.tbMedicOutDischarges"),
                     cols({"IDNum", "DocID", "GroupNum", "OrderNum", "DateDischarges"})),
      receipts_(db, QStringLiteral("Billing.tbCashORMaster"),
                cols({"RefNum", "IDNum", "RevenueID", "Amount", "CheckAmount"})),
      otherHospitals_(db, QStringLiteral("Medicare.tbPHICOtherHospital"),
                      cols({"MemberNumber", "OrderNum", "HospitalName", "ConfinementPeriod", "RoomAndBoard", "Drugs",
                            "Others", "ORFee", "PhysicianFee", "SurgeonFee", "AnesFee"})),
      procedures_(db, QStringLiteral("Patient_Data.tbPatientProcedure"),
                  cols({"IDNum", "ProcNum", "ICDCode", "Description"})),
      claimDoctors_(db, QStringLiteral("Medicare.tbMedClaimDoctor"),
                    cols({"IDNum", "GridRow", "DocType", "DocCode", "DoctorName", "ServicePerformed", "DatePerformed",
                          "ActualPF", "MedicarePF", "PatientPF", "DoctorNumber1", "DoctorNumber2"})),
      confinementInfo_(db, QStringLiteral("Medicare.tbMedConfinementInfo"), specialConsiderationColumns()),
      creditMemos_(db, QStringLiteral("Medicare.tbMedCM"),
                   cols({"IdNum", "CMNumber", "RoomBoard", "Drugs", "Others", "ORFee", "UserID"})),
      claimForms3_(db, QStringLiteral("Medicare.tbMedClaimForm3"), claimForm3Columns()),
      prenatal_(db, QStringLiteral("Medicare.tbMedPrenatalConsultation"),
                cols({"IDNum", "VisitNum", "VisitDate", "AOGWeeks", "Weight", "CardiacRate", "RespiratoryRate",
                      "BloodPressure", "Temperature"})),
      drugPurchases_(db, QStringLiteral("Medicare.tbMedClaimDrugPurchase"),
                     cols({"IDNum", "LineNum", "PurchaseDate", "DrugCode", "PNDFCode", "GenericName", "BrandName",
                           "Preparation", "Quantity"})),
      examPurchases_(db, QStringLiteral("Medicare.tbMedClaimExamPurchase"),
                     cols({"IDNum", "LineNum", "DiagnosticDate", "DiagnosticType", "DiagnosticName", "Quantity"})),
      claimReceipts_(db, QStringLiteral("Medicare.tbMedClaimReceipt"),
                     cols({"IDNum", "CompanyName", "CompanyTIN", "BIRPermitNumber", "ReceiptNumber", "ReceiptDate",
                           "VATExemptSale", "VAT", "Total", "ItemQuantity", "ItemUnitPrice", "ItemDescription",
                           "ItemAmount"})),
      maternity_(db, QStringLiteral("Medicare.tbMedMaternity"),
                 cols({"IDNum", "PrenatalDate", "PrenatalVitalSigns", "PrenatalAscertain", "MenstrualHistLMP",
                       "MenarcheAge", "ObstetricHist", "ObstetricRisk", "MedSurgRisk", "AdmDiagnosis",
                       "BenefitsAvailment", "ExpectedDeliveryDate", "VisitDate", "AOG", "Weight", "CR", "RR", "BP",
                       "Temperature", "DeliveryDate", "ObstetricIndex", "AOGbyLMP", "DeliveryManner", "Presentation",
                       "FetalOutcome", "Sex", "BirthWeight", "APGARScore", "PostpartumDate", "DCRDate",
                       "PostpartumCare", "PospartumRemarks"})),
      reviewRows_(db, QStringLiteral("Medicare.Medic_DumpCompensable"),
                  cols({"IDNum", "UserID", "Code", "RevenueID", "RefNum", "LocationID", "Position", "Quantity", "amount",
                        "isCompensable", "QtyAllowed", "AmountAllowed", "SlashedDate", "CaseCode", "MemberType"})),
      compensable_(db, QStringLiteral("Medicare.Medic_Compensable"),
                   cols({"IDNum", "Code", "RevenueID", "Position", "isCompensable", "isDistribute", "PHICAmount"}))
{
}

// Writes the people before any confinement. A patient gets rows in two tables, the registry with
// all particulars and a second one with the name alone, both under the hospital number.
void RecordWriter::people()
{
    for (const Employer &e : h_.employers)
        employers_.add({e.number, e.contact, e.name, e.address});
    int order = 0;
    for (const Member &m : h_.members) {
        // How the insurer reaches the member: a mobile number always, a
        // landline and an e-mail address for some.
        const QString digits = QString(m.number).remove(u'-');
        // Goes by the member's place: the first has both a landline and an e-mail address, the
        // second neither, the third an e-mail address and the fourth a landline.
        const bool landline = order % 3 == 0, email = order % 2 == 0;
        ++order;
        // The telephone numbers are cut from the member's own digits, so nothing is drawn for
        // them. The digits 123456789012 give the landline (049) 578-9012 and the mobile number
        // 0934-567-9012.
        members_.add({m.number, QString::number(m.type), m.lastName, m.firstName, m.middleName, day(m.birth),
                      QString(QChar::fromLatin1(m.sex)), m.street, m.barangay, text(m.town->zipCode),
                      text(m.town->province),
                      m.employer >= 0 ? QVariant(h_.employers[static_cast<size_t>(m.employer)].number) : QVariant(),
                      landline ? QVariant(QStringLiteral("(049) 5%1-%2").arg(digits.mid(6, 2), digits.right(4))) : QVariant(),
                      QStringLiteral("09%1-%2-%3").arg(digits.mid(2, 2), digits.mid(4, 3), digits.right(4)),
                      email ? QVariant(emailOf(m.firstName, m.lastName, digits.right(3))) : QVariant()});
    }
    for (size_t i = 0; i < h_.patients.size(); ++i) {
        const Patient &p = h_.patients[i];
        // A blank relation marks the patient who is the member himself. Only then does he carry
        // the member's number, both as his own insurer's number and in the SSSGSIS column.
        const bool own = p.member >= 0 && p.relation == ' ';
        // A member's SSS or GSIS number is the one the member is insured by.
        const QVariant number = own ? QVariant(h_.members[static_cast<size_t>(p.member)].number) : QVariant();
        // Every third dependent has a PhilHealth number of his own.
        QVariant ownPin = number;
        // A patient without a member behind him is excluded by the second test, so he keeps a null
        // number.
        if (!own && p.member >= 0 && i % 3 == 0) {
            // The number is built from the hospital number: its digits, at most the last ten,
            // filled up with zeros behind "03". The digits 45678 make 030000045678, twelve digits
            // like a member's own number.
            QString digits = p.hospNum;
            digits.remove(QRegularExpression(QStringLiteral("\\D")));
            ownPin = QStringLiteral("03") + digits.right(10).rightJustified(10, u'0');
        }
        master_.add({p.hospNum, p.lastName, p.firstName, p.middleName, day(p.birth), ownPin,
                     QString(QChar::fromLatin1(p.sex)), p.street, p.barangay, text(p.town->zipCode),
                     text(p.town->province), number});
        names_.add({p.hospNum, p.lastName, p.firstName, p.middleName});
    }
}

// The compensable-item reviews of some admissions: every fifth computed
// claim was reviewed by its clerk when computed, nothing tagged, so the
// computation stands; every third claim still awaiting its computation is
// under review by a clerk who tagged its first drug line, the last line
// posted after the review began (a late charge), and every sixth by a
// second clerk too, who tagged nothing.
void RecordWriter::reviews(size_t index, const Confinement &c, const std::vector<BillLine> &lines,
                           const std::vector<QDateTime> &posted)
{
    // One clerk's review. The time decides how much of the bill he saw, as lines posted after it
    // are left out; the last field says whether he tags an item.
    struct Reviewer {
        QString user;
        QDateTime at;
        bool tags;
    };
    // Returns null for a revenue code that is not listed, so each caller tests the pointer before
    // it reads the category.
    const auto centreOf = [](const QString &revenue) -> const RevenueCentre * {
        for (const RevenueCentre &rc : revenueCentres())
            if (revenue == QLatin1String(rc.id))
                return &rc;
        return nullptr;
    };
    // The last hospital charge of the bill (doctors' fees and discounts are none).
    size_t lastCharge = lines.size();
    // The position stays at lines.size() when the bill has no such charge, and the condition for
    // open claims below uses that value as "none".
    for (size_t k = 0; k < lines.size(); ++k)
        if (const RevenueCentre *rc = centreOf(lines[k].revenue); rc && rc->category != 0)
            lastCharge = k;
    std::vector<Reviewer> reviewers;
    if (c.computed.isValid()) {
        if (index % 5 == 0)
            reviewers.push_back({c.clerk, c.computed, false});
    } else if (c.discharged.isValid() && index % 3 == 0 && lastCharge > 0 && lastCharge < lines.size()) {
        // Clerks whose years of service include the year of discharge; supervisors do not review.
        // The condition above also asks for a charge before the last one, because the review
        // starts just ahead of the last charge and would otherwise find nothing.
        std::vector<QString> clerks;
        for (const StaffMember &st : staff())
            if (!st.supervisor && st.fromYear <= c.discharged.date().year() && c.discharged.date().year() <= st.toYear)
                clerks.push_back(st.employeeId);
        if (clerks.empty())
            return;
        // A minute before the last charge was posted, which makes that charge the late one. The
        // second clerk starts 30 seconds after the first and so still misses it.
        const QDateTime began = posted[lastCharge].addSecs(-60);
        // The clerk follows from the claim's place. At place 12 with five clerks, the first
        // reviewer is number 2 and the second number 3; the step of one with the wrap-around keeps
        // them different people as long as there are two.
        reviewers.push_back({clerks[index % clerks.size()], began, true});
        if (index % 6 == 0 && clerks.size() > 1)
            reviewers.push_back({clerks[(index + 1) % clerks.size()], began.addSecs(30), false});
    }
    for (const Reviewer &r : reviewers) {
        bool tagged = false;
        for (size_t k = 0; k < lines.size(); ++k) {
            const BillLine &l = lines[k];
            const RevenueCentre *centre = centreOf(l.revenue);
            // Passes over lines without a category, such as fees and discounts, and what was
            // posted after the review began. The slip number keeps the line's original position,
            // so gaps in the review's numbering are expected.
            if (!centre || centre->category == 0 || posted[k] > r.at)
                continue;
            // Tags at most one line per reviewer, the first of category 2. The flag set in the
            // next statement stops the following ones.
            const bool tag = r.tags && !tagged && centre->category == 2;
            tagged = tagged || tag;
            // A tagged line is written with 1 in isCompensable and with nothing allowed, neither
            // quantity nor amount; an untagged one has 0 there and its full quantity and amount
            // allowed.
            reviewRows_.add({c.idNum, r.user, l.item, l.revenue, slip(c, k), text(centre->location),
                             QString::number(centre->category), decimal(l.quantity), money(l.amount), number(tag ? 1 : 0),
                             tag ? decimal(0) : decimal(l.quantity), money(tag ? 0 : l.amount), when(r.at),
                             QStringLiteral("O"), QStringLiteral("1")});
        }
    }
}

// Writes one entry of the hospital's list. An admission and a visit each have their own tables for
// the stay, the history and the bill; a direct filing has neither branch and goes straight to its
// claim at the end.
void RecordWriter::confinement(size_t index, const Confinement &c)
{
    // Seeded from the place in the list, with one added so that the first entry does not get the
    // bare seed. Inserting a confinement into the middle of the list therefore changes the draws
    // of those after it.
    Random rng(seed_ ^ (0x5DEECE66DULL * (index + 1)));
    const Patient &p = h_.patients[static_cast<size_t>(c.patient)];
    // Null for a visit without a claim. An admission needs a condition, as the admission branch
    // reads it without a test.
    const Condition *cond = c.condition >= 0 ? &conditions()[static_cast<size_t>(c.condition)] : nullptr;
    const bool claimed = c.isClaim();
    // The member's number goes on the stay when Claim Form 1 was handed in; a claim still without
    // the form has none. A claim requires a patient with a member, since the index is used
    // directly.
    const QVariant pin = claimed && c.form1
                             ? QVariant(h_.members[static_cast<size_t>(p.member)].number)
                             : QVariant();
    // A discharged stay without a claim and without an invoice gets one made from its key. A claim
    // keeps what it has, even if that is empty, and so does a patient still in the hospital.
    const QVariant invoice = optional(c.invoice.isEmpty() && !claimed && c.discharged.isValid()
                                          ? QStringLiteral("SI-%1").arg(c.idNum)
                                          : c.invoice);

    // The account the bill is charged to: the patient's own, numbered by the
    // billing office, or now and then a company's (plan 'C'). Drawn apart,
    // so that the bills stay what the seed gives.
    Random accountDraw(seed_ ^ (0xACC0FF1CEULL * (index + 1)));
    const Company *company = accountDraw.chance(0.06) ? &accountDraw.pick(companies()) : nullptr;
    // The place in the list is added to 300001, so the first stay has account 300001 and the
    // eleventh 300011. A company's code takes the place of that number.
    const QVariant account = company ? company->account : QString::number(300001 + index);
    const QVariant plan = company ? QVariant(QStringLiteral("C")) : QVariant();

    if (c.kind == Confinement::Admission) {
        // The attending doctor is the first physician or surgeon.
        admissions_.add({c.idNum, p.hospNum, when(c.admitted), when(c.discharged), c.roomId, optional(c.admittingCode),
                         invoice, invoice.isNull() ? QVariant() : flag(c.adjustAllowed), flag(false), flag(false), flag(false),
                         pin, account, plan, attendingDoctor(c)});
        history_.add({c.idNum, text(cond->admittingDiagnosis),
                      // Every fourth stay's list without its codes; every
                      // third patient of forty or more is hypertensive.
                      c.discharged.isValid()
                          ? QVariant(finalDiagnosis(c, index % 4 != 3, index % 3 == 1 && ageOn(p.birth, c.admitted.date()) >= 40))
                          : QVariant(),
                      medicalRecordsProcedures(c, cond)});
        // Adds up the whole bill as it is written, discounts and the insurer's line included,
        // because the cashier's receipt is made out for the sum.
        Centavos billed = 0;
        const std::vector<BillLine> lines = billOf(rng, h_, c, cond);
        // Each line on a charge slip of its own, posted over the stay and
        // before the computation.
        QDateTime last = c.discharged.isValid() ? c.discharged : QDateTime(h_.today, QTime(8, 0));
        // The bill has to be complete when the claim is computed, so a computation before the
        // discharge moves the end of the posting period forward.
        if (c.computed.isValid() && c.computed < last)
            last = c.computed;
        std::vector<QDateTime> posted;
        for (size_t k = 0; k < lines.size(); ++k) {
            const BillLine &l = lines[k];
            // Spreads the lines evenly inside the period, leaving out both ends: nine lines over
            // 100 hours are posted after 10, 20 and so on up to 90 hours. The period is taken as
            // at least 60 seconds, so that a very short stay does not put all lines at the same
            // moment.
            posted.push_back(c.admitted.addSecs(std::max<qint64>(60, c.admitted.secsTo(last)) * qint64(k + 1) /
                                                qint64(lines.size() + 1)));
            bill_.add({c.idNum, l.revenue, l.item, slip(c, k), when(posted.back()), decimal(l.quantity), money(l.amount)});
            billed += l.amount;
        }
        if (claimed && c.computed.isValid())
            compensableItems(c, lines, index);
        // The insurer's share of the charges, posted on the bill once computed.
        if (const std::optional<Centavos> share = claimed && c.computed.isValid() ? hospitalClaimOf(c) : std::nullopt) {
            // Takes the slip number after the last line of the bill. It is not part of the lines,
            // so neither the reviews nor the compensable items see it. Nothing is posted when
            // hospitalClaimOf gives no amount.
            bill_.add({c.idNum, QStringLiteral("SS"), QVariant(), slip(c, lines.size()), when(c.computed), decimal(1),
                       money(*share)});
            billed += *share;
        }
        if (claimed)
            reviews(index, c, lines, posted);
        // Called after the insurer's line, so that the receipt is for the bill as it stands once
        // that line is on it.
        paidAtTheCashier(c, c.billPaid, account, billed);
        if (cond->rvs[0] && cond->kind != CareKind::Newborn && c.discharged.isValid()) {
            // A delivery under anesthesia counts as an operation as well as a surgical case; other
            // conditions with a procedure code get no operating room record.
            const bool operation = cond->kind == CareKind::Surgical || cond->anesthesia;
            if (operation) {
                // The operation starts 3 to 20 hours after admission. It is capped at the
                // discharge below, so a stay of 5 hours with a draw of 12 has its operation at the
                // moment of discharge and not after it.
                const QDateTime at = c.admitted.addSecs(rng.between(3, 20) * 3600);
                notices_.add({c.idNum, when(std::min(at, c.discharged))});
                // Major surgery in the main room, the rest in the minor one.
                operations_.add({c.idNum, when(std::min(at, c.discharged)),
                                 cond->kind == CareKind::Surgical ? QStringLiteral("OR1") : QStringLiteral("OR2")});
            }
        }
    } else if (c.kind == Confinement::Visit) {
        const bool hemo = cond && cond->kind == CareKind::Hemodialysis;
        // Every twelfth consultation, by their order, is a chemotherapy
        // session; the patient pays it at the cashier, as the members who
        // file their claims themselves pay theirs: every line of the bill
        // under the cashier's receipt, which the waiver of its kind shows.
        const bool chemo = !cond && c.visitReason == QLatin1String("CONSULT") && consultations_++ % 12 == 0;
        const bool paid = c.billPaid || chemo;
        const QVariant receipt = paid ? QVariant(cashierReceipt(c)) : QVariant();
        // As with an admission, the adjustment flag is null while there is no invoice, which is
        // different from false, an invoice that may not be adjusted.
        visits_.add({c.idNum, p.hospNum, when(c.admitted), when(c.discharged), optional(c.erNum), optional(c.hemoNum),
                     optional(c.admittingCode), invoice, invoice.isNull() ? QVariant() : flag(c.adjustAllowed),
                     flag(hemo), flag(chemo), flag(false),
                     pin, account, plan});
        if (cond)
            visitHistory_.add({c.idNum, text(cond->admittingDiagnosis), text(cond->icd),
                               QStringLiteral("%1 (%2)").arg(QString::fromUtf8(cond->finalDiagnosis),
                                                            QString::fromLatin1(cond->icd)),
                               medicalRecordsProcedures(c, cond)});
        else
            visitHistory_.add({c.idNum,
                               chemo                                        ? QStringLiteral("Chemotherapy session")
                               : c.visitReason == QLatin1String("ER") ? QStringLiteral("Seen at the emergency room")
                                                                        : QStringLiteral("Consultation"),
                               QVariant(), QVariant(), QVariant()});
        Centavos billed = 0;
        const std::vector<BillLine> lines = billOf(rng, h_, c, cond);
        // All lines of a visit are posted at the time of admission. The reference column holds the
        // cashier's receipt here, or null if unpaid, and not a slip number as on an admission's
        // bill.
        for (const BillLine &l : lines) {
            visitBill_.add({c.idNum, l.revenue, l.item, receipt, when(c.admitted), decimal(l.quantity),
                            money(l.amount)});
            billed += l.amount;
        }
        if (claimed && c.computed.isValid())
            compensableItems(c, lines, index);
        if (const std::optional<Centavos> share = claimed && c.computed.isValid() ? hospitalClaimOf(c) : std::nullopt) {
            // The insurer's line carries no receipt even on a paid visit, since the cashier's
            // receipt covers what the patient was charged.
            visitBill_.add({c.idNum, QStringLiteral("SS"), QVariant(), QVariant(), when(c.admitted), decimal(1),
                            money(*share)});
            billed += *share;
        }
        paidAtTheCashier(c, paid, account, billed);
        // Out-patient operations get the operating room's record but no discharge notice, unlike
        // those of an admission.
        if (cond && (cond->kind == CareKind::Cataract || cond->kind == CareKind::MinorSurgery))
            operations_.add({c.idNum, when(c.admitted),
                             cond->kind == CareKind::Cataract ? QStringLiteral("OR3") : QStringLiteral("OR2")});
    }
    // Comes last because it continues the same generator: draws added to the bill above change the
    // claim's draws for this confinement. A claim has a condition by the definition of isClaim, so
    // the pointer may be followed here.
    if (claimed)
        claim(rng, index, c, *cond);
}

// The cashier's receipt of a bill the patient paid himself, under the
// account it was charged to.
void RecordWriter::paidAtTheCashier(const Confinement &c, bool paid, const QVariant &account, Centavos billed)
{
    // No receipt is written for a bill that comes to zero or less. The account goes into the IDNum
    // column in place of the stay's key, and the check amount stays null.
    if (paid && billed > 0)
        receipts_.add({cashierReceipt(c), account, QStringLiteral("PY"), money(billed), QVariant()});
}

// The operation of a confinement as the medical records keep it: the
// written text in the history, and its procedure code.
QVariant RecordWriter::medicalRecordsProcedures(const Confinement &c, const Condition *cond)
{
    // Returns the text for the history and adds the coded procedures on the way, so it may be
    // called once per confinement; a second call would write the codes twice. A condition without
    // an operation, or an admission not yet discharged, gives null and no code.
    if (!cond || !cond->operation[0] || (c.kind == Confinement::Admission && !c.discharged.isValid()))
        return {};
    const QString operation = QString::fromUtf8(cond->operation);
    // A procedure without a coded entry keeps its written text and gets no code row. The
    // anesthetic is coded as the second procedure, and therefore only where a first one exists.
    if (const CodedProcedure *p = codedProcedure(QString::fromLatin1(cond->rvs))) {
        procedures_.add({c.idNum, number(1), text(p->code), text(p->description)});
        if (cond->anesthesia)
            procedures_.add({c.idNum, number(2), QStringLiteral("03.91"),
                             QStringLiteral("INJECTION OF ANESTHETIC INTO SPINAL CANAL FOR ANALGESIA")});
    }
    return cond->anesthesia ? QVariant(operation + QStringLiteral(" UNDER ANESTHESIA")) : QVariant(operation);
}

// Goes by the order of the stay's doctors: whichever physician or surgeon is listed first is
// taken. Without either the result is null, and the columns fed from it stay empty.
QVariant RecordWriter::attendingDoctor(const Confinement &c) const
{
    for (const DoctorPart &d : c.doctors)
        if (d.role == 'P' || d.role == 'S')
            return h_.doctors[static_cast<size_t>(d.doctor)].id;
    return {};
}

// Writes a claim as far as it has come. Claim Form 1 and the relationship need the form alone;
// from there on everything needs the computation, and the claim form's own tables also need the
// data entry. The generator handed in is that of the confinement, already advanced by its bill.
void RecordWriter::claim(Random &rng, size_t index, const Confinement &c, const Condition &cond)
{
    // What only the claim XML files carry is drawn apart, so that the rest
    // stays what the seed gives.
    Random xmlDraw(seed_ ^ (0x3C1A1D5EULL * (index + 1)));
    const Patient &p = h_.patients[static_cast<size_t>(c.patient)];
    const Member &m = h_.members[static_cast<size_t>(p.member)];
    const QVariant employer = m.employer >= 0 ? QVariant(h_.employers[static_cast<size_t>(m.employer)].number) : QVariant();
    const QVariant attendingId = attendingDoctor(c);
    const QString relation = p.relation == ' ' ? QString() : QString(QChar::fromLatin1(p.relation));

    if (c.form1) {
        // Received on the stay's first morning by the clerk of its claim (the
        // first clerk while it has none), without drawing on the stay's
        // numbers.
        QString receiver = c.clerk;
        // The first clerk in staff order who served in the year of admission. If there is none the
        // receiver stays empty.
        if (receiver.isEmpty())
            for (const StaffMember &st : staff())
                if (!st.supervisor && st.fromYear <= c.admitted.date().year() && c.admitted.date().year() <= st.toYear) {
                    receiver = st.employeeId;
                    break;
                }
        QDateTime received(c.admitted.date(), QTime(10, 0));
        // Admitted at 08:00, the form is received at 10:00; admitted at 14:00, an hour later at
        // 15:00.
        if (received < c.admitted)
            received = c.admitted.addSecs(3600);
        // The form cannot arrive after the discharge or after the hospital's today. Admitted at
        // 23:30 today, the extra hour would fall on tomorrow, so the time of admission is used
        // instead.
        if ((c.discharged.isValid() && received > c.discharged) || received.date() > h_.today)
            received = c.admitted;
        form1_.add({c.idNum, m.number, employer, attendingId, optional(receiver), received});
        if (cond.kind == CareKind::Delivery && !cond.anesthesia && c.discharged.isValid())
            maternityRecord(c);
        // The member himself gets an empty text, made explicitly because relation is a null string
        // in that case.
        relationships_.add({c.idNum, m.number, relation.isEmpty() ? QStringLiteral("") : relation});
    }
    // Everything below reads the computation's clerk, time and shares, which mean nothing before
    // it.
    if (!c.computed.isValid())
        return;

    const bool caseRates = scheduleOn(c.admitted.date()) == Schedule::CaseRates;
    const Package *first = findPackage(c.packageId.toLatin1().constData());
    // Package "1" stands for no case rate. This flag also guards each later read of first, which
    // is null when the package is not found.
    const bool hasPackage = first && c.packageId != QLatin1String("1");
    // A package of case type "2" is identified by the procedure code, others by the diagnosis
    // code. The diagnosis code also serves when such a package belongs to a condition without a
    // procedure.
    const QString firstCode = hasPackage ? QString::fromLatin1(QLatin1String(first->caseType) == QLatin1String("2") &&
                                                                       cond.rvs[0]
                                                                   ? cond.rvs
                                                                   : cond.icd)
                                         : QString();
    const QString secondCode =
        c.second >= 0 ? QString::fromLatin1(conditions()[static_cast<size_t>(c.second)].icd) : QString();
    // Null for a claim without a transmittal. The tests of sent below therefore also decide
    // whether the sending columns are null or filled.
    const Transmittal *sent = c.transmittal >= 0 ? &h_.transmittals[static_cast<size_t>(c.transmittal)] : nullptr;
    // A claim computed in the last days and not filed yet waits for its data
    // entry: it has its computation and no claim form.
    // One the member never completed stays computed.
    const bool entered =
        !c.abandoned && (sent || c.filed.isValid() || c.computed.date() < h_.today.addDays(-5));
    const Transmittal *again = c.refiling >= 0 ? &h_.transmittals[static_cast<size_t>(c.refiling)] : nullptr;
    // The order of the tests decides: a dialysis claim that the member files himself is batch D
    // and not H.
    const char batch = c.kind == Confinement::DirectFiling    ? 'D'
                       : cond.kind == CareKind::Hemodialysis ? 'H'
                       : cond.kind == CareKind::TBDots       ? 'T'
                                                             : 'O';

    // Consent to access the patient's records: the patient signs, or for a
    // minor the member as the parent.
    const int age = ageOn(p.birth, c.admitted.date());
    const bool minor = age < 18;
    // Eight nulls, which stay for an admission under a schedule without case rates; the row needs
    // its eight values either way.
    QVariantList consent = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    if (caseRates) {
        // In the order of the columns: who signed, the thumbmark, the representative's name, his
        // relation and its description, the reason and its text, and the date signed, which is the
        // day of the computation. For an adult the representative's columns stay null.
        consent = {minor ? QStringLiteral("R") : QStringLiteral("P"), QStringLiteral(""),
                   minor ? QVariant(QStringLiteral("%1 %2").arg(m.firstName, m.lastName)) : QVariant(),
                   minor ? QVariant(QStringLiteral("P")) : QVariant(), QVariant(),
                   minor ? QVariant(QStringLiteral("O")) : QVariant(),
                   minor ? QVariant(QStringLiteral("Patient is a minor")) : QVariant(), day(c.computed.date())};
    }

    // The computation's case: under a case rate the one its window chose,
    // ordinary unless told otherwise; else the claim's. The claim form's
    // case is the computation's, as the entry windows load a new claim.
    const QString caseType = caseRates && hasPackage
                                 ? QStringLiteral("O")
                                 : QString(QChar::fromLatin1(c.caseType ? c.caseType : cond.caseType));

    // The first 15 columns of the row. The pieces appended further down must follow in the order
    // of the constructor's list, as nothing but the position ties them to their columns.
    db::Params header = {
        c.idNum, p.hospNum, when(c.admitted), when(c.discharged), QString::number(m.type),
        m.category.isNull() ? QStringLiteral("") : QString(m.category), number(c.days()), text(cond.icd),
        cond.rvs[0] ? text(cond.rvs) : QVariant(), optional(caseRates ? firstCode : QString()),
        optional(caseRates ? secondCode : QString()), flag(false), flag(c.filed.isValid()), flag(sent != nullptr || c.printed),
        flag(cond.kind == CareKind::TBDots)};
    header.insert(header.end(), consent.begin(), consent.end());
    const bool returned = c.returnedOn.isValid();
    // Now and then the patient paid for diagnostic examinations outside.
    const Centavos examsOutside =
        entered && caseRates && xmlDraw.chance(0.2) ? Centavos(xmlDraw.between(3, 25)) * 5000 : Centavos(0);
    // Sending, refiling, receipt, denial and return, each with nulls where it did not happen. A
    // transmittal that has no number yet leaves the number null but still fills the date, the
    // clerk and the tag.
    const db::Params tail = {
        sent && !sent->number.isEmpty() ? QVariant(sent->number) : QVariant(), sent ? when(sent->when) : QVariant(),
        sent ? QVariant(sent->clerk) : QVariant(), sent ? flag(true) : QVariant(),
        sent ? QVariant(QString(QChar::fromLatin1(batch))) : QVariant(),
        sent && caseRates && hasPackage ? QVariant(QLatin1String(first->caseType) == QLatin1String("1")
                                                       ? QStringLiteral("1")
                                                       : QStringLiteral("2"))
                                        : QVariant(),
        again ? QVariant(again->number) : QVariant(), again ? when(again->when) : QVariant(),
        again ? flag(true) : QVariant(), day(c.received), day(c.refiledReceived),
        c.outcome == Outcome::Denied ? QVariant(c.deniedReason) : QVariant(),
        c.outcome == Outcome::Denied ? day(c.deniedOn) : QVariant(),
        c.outcome == Outcome::Denied ? flag(c.letterPrinted) : QVariant(), returned ? flag(true) : QVariant(),
        day(c.returnedOn), returned ? QVariant(c.returnRemarks) : QVariant(),
        returned ? flag(c.letterPrinted) : QVariant()};
    header.insert(header.end(), tail.begin(), tail.end());
    // The claim form's patient, member and case as the clerk entered them.
    const db::Params form = {p.lastName, p.firstName, p.middleName, p.street, p.barangay, text(p.town->zipCode),
                             text(p.town->province), QString(QChar::fromLatin1(p.sex)),
                             QString::number(std::max(0, age)), relation, QStringLiteral("D"), caseType,
                             flag(!c.hospitalClaim),
                             m.number,
                             text(cond.admittingDiagnosis), c.clerk,
                             rng.chance(0.05) ? QVariant(QStringLiteral("Balance settled by the patient's family"))
                                              : QVariant()};
    header.insert(header.end(), form.begin(), form.end());
    // The follow-up marks: denied, and an over payment refunded.
    const bool refunded = c.refundedOn.isValid();
    // The debit memo reuses the voucher number from its fifth character on behind "DM-", so both
    // carry the same running part. An insurer's refund column is null, not zero, when nothing was
    // returned.
    const db::Params marks = {c.outcome == Outcome::Denied ? flag(true) : QVariant(), refunded ? flag(true) : QVariant(),
                              day(c.refundedOn), refunded ? money(c.refunded) : QVariant(),
                              refunded ? QVariant(c.refundVoucher) : QVariant(),
                              refunded ? QVariant(QStringLiteral("DM-") + c.refundVoucher.mid(4)) : QVariant()};
    header.insert(header.end(), marks.begin(), marks.end());
    // The insurer's tracking number of a claim sent under the case rates.
    header.push_back(sent && caseRates ? QVariant(QStringLiteral("%1%2").arg(c.admitted.date().year()).arg(
                                             xmlDraw.betweenLong(100000000LL, 999999999LL)))
                                       : QVariant());
    // With today at 1 December, an unsent and unfiled claim computed on 25 November has been
    // entered and gets its row; one computed on 26 November still waits. The row was assembled in
    // either case, so its draws are spent for both.
    if (entered)
        headers_.add(header);

    const double units = cond.rvs[0] ? rvsUnits(cond.rvs) : 0;
    QString operationDay;
    // Six hours after admission: a patient admitted at 20:00 has the next day as the date of
    // operation. Dialysis and conditions without a procedure leave it empty.
    if (units > 0 && cond.kind != CareKind::Hemodialysis)
        operationDay = c.admitted.addSecs(6 * 3600).date().toString(QStringLiteral("MM/dd/yyyy"));
    if (entered) {
        // The claim form's diagnoses; the related procedure, date of
        // operation and laterality on the All Case Rates form.
        QString laterality;
        // Taken from the length of the stay's key, odd for left and even for right.
        // specialConsiderations uses the same test for the lens sticker, and the two have to agree
        // on the eye.
        if (cond.kind == CareKind::Cataract)
            laterality = (c.idNum.size() % 2) ? QStringLiteral("L") : QStringLiteral("R");
        // Before the case rates the columns of the procedure are null. Under them they hold texts,
        // which may be empty when the condition has no operation.
        diagnoses_.add({c.idNum, number(1), caseRates ? QVariant(laterality) : QVariant(),
                        caseRates ? QVariant(QString::fromLatin1(cond.rvs)) : QVariant(),
                        caseRates ? QVariant(QString::fromUtf8(cond.operation)) : QVariant(),
                        caseRates ? QVariant(operationDay) : QVariant(), QString::fromUtf8(cond.finalDiagnosis),
                        QString::fromLatin1(cond.icd)});
        if (c.second >= 0) {
            const Condition &s = conditions()[static_cast<size_t>(c.second)];
            // The second diagnosis repeats no procedure: empty texts under the case rates and
            // nulls before them, in line with the first row.
            const QVariant none = caseRates ? QVariant(QStringLiteral("")) : QVariant();
            diagnoses_.add({c.idNum, number(2), none, none, none, none, QString::fromUtf8(s.finalDiagnosis),
                            QString::fromLatin1(s.icd)});
        }
    }

    // The cataract flag: a case-rate window's answer for the place of the
    // first case rate (package) in its list; the old schedule's window asks
    // the clerk, who answers for a cataract operation.
    const Schedule schedule = scheduleOn(c.admitted.date());
    // Under the old schedule and for direct filings the kind of care answers; otherwise the answer
    // depends on the package's place in the list for that schedule, whatever the condition is.
    const bool cataract =
        schedule == Schedule::Old || c.kind == Confinement::DirectFiling
            ? cond.kind == CareKind::Cataract
            : cd::caseRates::cataractAt(firstListPosition(c.packageId, schedule, c.kind == Confinement::Visit));
    // The shares of the case rates are null for a claim the member files himself, and the first
    // also without a package. The draw for the payer is made for entered claims under the case
    // rates alone.
    actual_.add({c.idNum, c.clerk, caseType, hospitalClaimFlag(c), cond.rvs[0] ? text(cond.rvs) : QVariant(),
                 c.packageId, c.secondPackageId, optional(firstCode), optional(secondCode), number(1), number(1),
                 c.hospitalClaim && hasPackage ? money(c.firstShare) : QVariant(),
                 c.hospitalClaim && c.second >= 0 ? money(c.secondShare) : QVariant(), money(c.insRoom),
                 money(c.insDrugs), money(c.insOthers), money(c.insOR), money(c.outside), money(examsOutside),
                 optional(operationType(units)), flag(cataract), flag(false),
                 sent ? number(1) : QVariant(),
                 entered && caseRates ? QVariant(rng.chance(0.3) ? QStringLiteral("MBC") : QStringLiteral("ABC")) : QVariant(),
                 entered && caseRates ? QVariant(QStringLiteral("ABC")) : QVariant()});
    // The hospital's charges; once entered, the claim form's table beside
    // them: the insurer's share and the patient's.
    db::Params charges = {c.idNum, money(c.room), money(c.drugs), money(c.others), money(c.operatingRoom),
                          money(c.outside), money(c.insOR)};
    // The row has 17 columns, of which 7 are filled so far; both branches add the other 10. The
    // patient's part is the charge less the insurer's share: a room of 5,000.00 with 3,000.00
    // covered leaves 2,000.00. What was bought outside falls wholly on him.
    if (entered)
        charges.insert(charges.end(), {money(c.insRoom), money(c.insDrugs), money(c.insOthers), money(Centavos(0)),
                                       money(c.room - c.insRoom), money(c.drugs - c.insDrugs),
                                       money(c.others - c.insOthers), money(c.operatingRoom - c.insOR),
                                       money(c.outside), flag(true)});
    else
        charges.insert(charges.end(), 10, QVariant());
    claims_.add(charges);

    Centavos professional = 0;
    int count = 0;
    // The doctors' rows refer to the receipt of the first payment, even if more payments follow.
    // That payment must name a receipt, because its index is used directly.
    const Payment *paid = c.payments.empty() ? nullptr : &c.payments.front();
    const Receipt *receipt = paid ? &h_.receipts[static_cast<size_t>(paid->receipt)] : nullptr;
    // The order number of the first physician, surgeon and anesthesiologist
    // (1, 2, 3), as the clerk arranges them.
    QString ordered;
    const QStringList tags = roleTags(c);
    for (const DoctorPart &d : c.doctors) {
        const Doctor &doc = h_.doctors[static_cast<size_t>(d.doctor)];
        // The counter still holds the position from zero here and is raised while the row below is
        // built. For the third doctor this reads tags[2], and both tables then get the number 3,
        // so the statements must keep their order.
        const QString &tag = tags[count];
        actualDoctors_.add({c.idNum, doc.id, tag, number(count + 1)});
        professional += d.insurer;
        // The position in "PSA" gives 0, 1 or 2, stored as 1, 2 or 3, for the first doctor of each
        // of these roles. A second physician, a cardiologist and a reader get null.
        const qsizetype rank = QStringLiteral("PSA").indexOf(QChar::fromLatin1(d.role));
        const bool first = rank >= 0 && !ordered.contains(QChar::fromLatin1(d.role));
        if (first)
            ordered += QChar::fromLatin1(d.role);
        db::Params row = {c.idNum, doc.id, QString::number(++count), tag, money(d.actual), money(d.insurer)};
        if (receipt && d.paid > 0) {
            // The doctor's share of the insurer's payment, with the VAT it
            // holds and the tax withheld, as the payments window derives
            // and stores them: each to the centavo.
            const double payment = d.paid / 100.0;
            // The tax helpers work in whole currency units as doubles, hence the division by 100
            // above: a share of 150,000 centavos goes in as 1,500.00. The tax is taken on the
            // taxable part they return, and the net from the full payment.
            const doctors::TaxableFee fee = doctors::taxableFee(payment, doc.vat);
            const double withheld = doctors::taxWithheld(doc.taxRate, fee.taxable);
            row.insert(row.end(), {receipt->number, day(receipt->date), money(d.paid), amount(withheld), amount(fee.vat),
                                   amount(fee.taxable), amount(doctors::netOfTax(payment, withheld)),
                                   number(doc.taxRate)});
        } else {
            // Eight nulls keep an unpaid doctor's row as long as a paid one, so that the order
            // number added next lands in the last column.
            row.insert(row.end(), {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                   QVariant()});
        }
        row.push_back(first ? number(static_cast<int>(rank) + 1) : QVariant());
        doctors_.add(row);
        // The service dates of repeated out-patient treatment: the session
        // of a dialysis, the day of a minor operation.
        if (cond.kind == CareKind::Hemodialysis && d.role == 'P')
            outDischarges_.add({c.idNum, doc.id, number(1), number(1), day(c.admitted.date())});
        if ((cond.kind == CareKind::Cataract || cond.kind == CareKind::MinorSurgery) && d.role == 'S')
            outDischarges_.add({c.idNum, doc.id, number(3), number(1), day(c.admitted.date())});
    }
    // The statement carries the insurer's whole liability: a hospital share of 7,000.00 and
    // doctors' fees of 3,000.00 give 10,000.00.
    soa_.add({c.idNum, c.clerk, money(c.insurerHospital() + professional)});
    if (!c.creditMemo.isEmpty())
        creditMemos_.add({c.idNum, c.creditMemo, money(c.insRoom), money(c.insDrugs), money(c.insOthers), money(c.insOR),
                          c.clerk});
    if (entered) {
        // Must run before specialConsiderations, which goes on with the same generator; a draw
        // added in one shifts the values of the next for this claim.
        claimFormDoctors(rng, index, c, cond, tags);
        if (caseRates) {
            specialConsiderations(rng, xmlDraw, c, cond);
            claimXmlParts(xmlDraw, c, cond, examsOutside);
        }
    }
    logs_.add({c.clerk, QStringLiteral("Adm#: %1 - Click Save Computation").arg(c.idNum), when(c.computed), c.idNum});
    // The computation's history: the save that computed the claim.
    computedLogs_.add({c.idNum, c.clerk, QStringLiteral("Computed!"), when(c.computed)});

    // A transmittal without a number is a batch not yet closed, so it leaves no log here and no
    // sending record below.
    if (sent && !sent->number.isEmpty())
        transmittalLogs_.add({c.idNum, sent->clerk, QStringLiteral("Generated Transmittal Number: %1").arg(sent->number),
                              when(sent->when), QStringLiteral("1.0.0")});
    if (again)
        transmittalLogs_.add({c.idNum, again->clerk,
                              QStringLiteral("Generated Refiled Transmittal Number: %1").arg(again->number),
                              when(again->when), QStringLiteral("1.0.0")});
    // The record of each sending under its number, which tells a claim sent
    // from one that only carries its batch's number (the last claim of the
    // latest split batch waits for it and is not sent yet).
    if (sent && !sent->number.isEmpty())
        transmittals_.add({c.idNum, day(sent->when.date()), flag(false), sent->clerk, flag(false), number(1),
                           when(sent->when), sent->number});
    // A refiling dated on the day of the first sending adds no second record; on any other day, or
    // without a first sending, it does.
    if (again && (!sent || again->when.date() != sent->when.date()))
        transmittals_.add({c.idNum, day(again->when.date()), flag(false), again->clerk, flag(true), number(1),
                           when(again->when), again->number});
    // Payments are numbered from 1 in the order of the claim's list.
    int order = 0;
    for (const Payment &pay : c.payments) {
        const Receipt &r = h_.receipts[static_cast<size_t>(pay.receipt)];
        // The amount is net of tax while the split over the charge groups stays gross: a total of
        // 10,000.00 with 200.00 tax is stored as 9,800.00, and the four groups still add up to
        // 10,000.00.
        payments_.add({c.idNum, r.number, number(++order), day(r.date), r.voucher, money(pay.total() - pay.tax),
                       money(pay.tax), money(pay.roomBoard), money(pay.drugs), money(pay.others),
                       money(pay.operatingRoom)});
    }
}

// Places doctors in the numbered rows of the claim form: first those of the computation, then by
// chance some drawn from the hospital's doctors. It reads the discharge date, and expects the tags
// in the order of the claim's doctors.
void RecordWriter::claimFormDoctors(Random &rng, size_t index, const Confinement &c, const Condition &cond,
                                    const QStringList &tags)
{
    const QString stay = c.admitted.date().toString(QStringLiteral("MM/dd/yyyy")) + u'-' +
                         c.discharged.date().toString(QStringLiteral("MM/dd/yyyy"));
    // The value written where the clerk left the date of a service untouched; it is a real date in
    // the table and not a null.
    const QDate noDate(1900, 1, 1);
    // The rows already filled. The doctors drawn later look here, so that none of them takes a row
    // held by a doctor of the computation.
    std::set<int> rows;
    // Fills one row and marks it as used. What the insurer does not cover becomes the patient's
    // part: a fee of 5,000.00 with 3,000.00 covered leaves him 2,000.00.
    auto slot = [&](int row, char role, int doctor, Centavos actual, Centavos insurer, const QString &services,
                    const QDate &performed) {
        const Doctor &d = h_.doctors[static_cast<size_t>(doctor)];
        rows.insert(row);
        claimDoctors_.add({c.idNum, number(row), QString(QChar::fromLatin1(role)), d.id,
                           listName(d.lastName, d.firstName, d.middleName), services, day(performed), money(actual),
                           money(insurer), money(actual - insurer), optional(d.accreditation),
                           doctorTin(static_cast<size_t>(doctor))});
    };
    // Everyone on the claim, readers included, is barred from being drawn again as an additional
    // doctor.
    std::vector<int> taken;
    int cardiologist = -1, physician = -1;
    // Each doctor of the computation takes the claim form's slot of his
    // role and number, as the entry windows place them: the old schedule's
    // forms up to the fifth of a role, the New and All Case Rates forms up
    // to the fourth. A reader has none. The entry windows fill a slot with
    // the doctor's fees; the clerk types the services and the dates.
    const bool oldForm = scheduleOn(c.admitted.date()) == Schedule::Old;
    for (size_t i = 0; i < c.doctors.size(); ++i) {
        const DoctorPart &d = c.doctors[i];
        taken.push_back(d.doctor);
        // Readers are skipped before their tag is parsed, and a tag that cannot be read leads to
        // no row either.
        const std::optional<doctors::RoleTag> tag = d.reader ? std::nullopt : doctors::readRoleTag(tags[static_cast<int>(i)]);
        if (!tag || tag->number > (oldForm ? 5 : 4))
            continue;
        // The row depends on both the role and the number within the role, so the order of the
        // doctors matters only among those of one role.
        const int row = doctors::claimFormSlot(tag->role, tag->number);
        switch (tag->role) {
        case doctors::Role::Physician:
            if (tag->number == 1)
                physician = d.doctor;
            // Only the first physician has the daily visits as his service; further ones get the
            // bare dates of the stay.
            slot(row, 'P', d.doctor, d.actual, d.insurer,
                 tag->number == 1 ? QStringLiteral("DAILY VISIT ") + stay : stay, noDate);
            break;
        case doctors::Role::Surgeon:
            // Surgeon and anesthesiologist are dated on the day of admission, the others with the
            // untouched date.
            slot(row, 'S', d.doctor, d.actual, d.insurer, QString::fromUtf8(cond.operation), c.admitted.date());
            break;
        case doctors::Role::Cardiologist:
            if (tag->number == 1)
                cardiologist = d.doctor;
            slot(row, 'C', d.doctor, d.actual, d.insurer, QStringLiteral("CARDIO-PULMONARY CLEARANCE"), noDate);
            break;
        case doctors::Role::Anesthesiologist:
            slot(row, 'A', d.doctor, d.actual, d.insurer, QStringLiteral("ANESTHESIA"), c.admitted.date());
            break;
        }
    }
    // Some stays have doctors beside the computation's: physicians 2 to 4
    // who co-managed, a second cardiologist; their fees go to the patient.
    // They are drawn for the rows that the first doctor of each role leaves
    // (every doctor of the computation, on the old schedule's forms), and
    // take those the computation's doctors leave, so that the stay's draws
    // are the same whoever holds the slots.
    std::set<int> drawnFor;
    for (size_t i = 0; i < c.doctors.size(); ++i) {
        const auto tag = c.doctors[i].reader ? std::nullopt : doctors::readRoleTag(tags[static_cast<int>(i)]);
        // On the newer forms only the first of each role is noted. A second physician of the
        // computation can thus hold a row that is still drawn for below; the draw is made, and the
        // result is then dropped.
        if (tag && tag->number <= (oldForm ? 5 : 1))
            drawnFor.insert(doctors::claimFormSlot(tag->role, tag->number));
    }
    // Picks a doctor of one of the specialties by starting at a random place and walking round the
    // list: with 40 doctors and a start of 38 it looks at 38, 39, 0, 1 and on. One number is drawn
    // however long the search is, and -1 says that nobody fits.
    auto another = [&](std::initializer_list<Specialty> specialties) {
        const int n = static_cast<int>(h_.doctors.size());
        const int start = rng.between(0, n - 1);
        for (int i = 0; i < n; ++i) {
            const int k = (start + i) % n;
            const Doctor &d = h_.doctors[static_cast<size_t>(k)];
            // He must have started by the year of admission, have the specialty and not be on the
            // claim yet.
            if (d.fromYear <= c.admitted.date().year() &&
                std::find(specialties.begin(), specialties.end(), d.specialty) != specialties.end() &&
                std::find(taken.begin(), taken.end(), k) == taken.end()) {
                // Marked as taken at once, even if the caller then finds the row occupied and does
                // not use him.
                taken.push_back(k);
                return k;
            }
        }
        return -1;
    };
    // Can run twice for one claim on the old form. Rows filled by the first run are kept, because
    // the test before the slot finds them occupied, though the second run draws for them again.
    const auto coManagement = [&](std::initializer_list<int> physicianRows) {
        for (int row : physicianRows) {
            if (drawnFor.count(row))
                continue;
            const int d = another({Specialty::InternalMedicine, Specialty::FamilyMedicine, Specialty::Nephrology,
                                   Specialty::Pediatrics});
            if (d < 0)
                continue;
            // A fee of 500.00 to 2,000.00 in steps of 500.00, with nothing from the insurer. It is
            // drawn before the row is checked, so that an occupied row uses up the same draws as a
            // free one.
            const Centavos fee = Centavos(rng.between(1, 4)) * 50000;
            if (!rows.count(row))
                slot(row, 'P', d, fee, 0, QStringLiteral("CO-MANAGEMENT ") + stay, noDate);
        }
    };
    // The chance is drawn only for a claim with a physician. Rows 5, 9 and 13 are those of the
    // second to the fourth.
    if (physician >= 0 && rng.chance(0.08))
        coManagement({5, 9, 13});
    // The chance stands before the test of row 7, so it is drawn for any claim with a
    // cardiologist, whether or not that row can be filled.
    if (cardiologist >= 0 && rng.chance(0.3) && !drawnFor.count(7)) {
        const int d = another({Specialty::Cardiology});
        if (d >= 0 && !rows.count(7))
            slot(7, 'C', d, Centavos(150000), 0, QStringLiteral("2D ECHO"), c.discharged.date());
    }
    // On every fifth old-schedule form the physicians fill their five
    // rows, the fifth in the row after the fourth of each role.
    if (oldForm && physician >= 0 && index % 5 == 0)
        coManagement({5, 9, 13, 17});
}

// Starts from the values of an untouched entry window and overwrites what the stay calls for.
// Draws from rng and from xmlDraw are kept apart: values that appear in the claim's XML alone come
// from the second.
void RecordWriter::specialConsiderations(Random &rng, Random &xmlDraw, const Confinement &c, const Condition &cond)
{
    // Every column as the entry window saves it: empty texts, unchecked
    // boxes, pickers at 01/01/1900, then what the stay's care calls for.
    std::map<QString, QVariant> v;
    const QVariant noDate = day(QDate(1900, 1, 1));
    // Chooses the starting value by the column's name, so a new column must fit one of these
    // patterns or get a test of its own. The exact names come first: ABPackageSpecify contains
    // "Package" but holds a text, and would otherwise start as a date.
    for (const char *column : kSpecialConsiderations) {
        const QString name = QString::fromLatin1(column);
        if (name == u"ZBPPreAuthDate")
            v[name] = QVariant();
        else if (name == u"ABPackageSpecify" || name == u"ReferralIHCPAccreCode")
            v[name] = QStringLiteral("");
        else if (name.startsWith(u"is"))
            v[name] = flag(false);
        else if (name.startsWith(u"ENewbornCare"))
            v[name] = QStringLiteral("0");
        else if (name.contains(u"Package") && name != u"TBDotsPackge" && name != u"NewbornCarePackge")
            v[name] = noDate;
        else if (name.endsWith(u"ExpiryDate"))
            v[name] = noDate;
        else
            v[name] = QStringLiteral("");
    }
    const QDate adm = c.admitted.date();
    v[QStringLiteral("IDNum")] = c.idNum;
    // One draw decides the disposition: 70 per cent I, 20 per cent R, 7 per cent H and 3 per cent
    // T.
    const double roll = rng.uniform();
    v[QStringLiteral("PatientDisposition")] = QString(QLatin1Char(roll < 0.7 ? 'I' : roll < 0.9 ? 'R' : roll < 0.97 ? 'H' : 'T'));
    // The same limit as for T above, so that the referral texts go with a transfer; the two have
    // to be changed together.
    if (roll >= 0.97) {
        v[QStringLiteral("NameOfReferralHCI")] = QStringLiteral("Laguna Provincial Hospital");
        v[QStringLiteral("ReferralAddress")] = QStringLiteral("Sta. Cruz, Laguna");
        v[QStringLiteral("ReferralReason")] = QStringLiteral("For further management");
    }
    v[QStringLiteral("AccomodationType")] = QString(QLatin1Char(rng.chance(0.3) ? 'P' : 'N'));
    // The starting value for every claim; the newborn case below replaces it.
    v[QStringLiteral("NewbornCarePackge")] = QStringLiteral("ABC");
    if (rng.chance(0.05)) {
        v[QStringLiteral("isPatientReferred")] = flag(true);
        v[QStringLiteral("ReferredByHCIName")] = QStringLiteral("Rural Health Unit, Calauan");
        v[QStringLiteral("pReferredIHCPAccreCode")] = QStringLiteral("P40312345");
    }
    // Session dates are written as text with dashes, unlike the date columns and the dates with
    // slashes elsewhere in this class.
    auto mmddyyyy = [](const QDate &d) { return d.toString(QStringLiteral("MM-dd-yyyy")); };
    switch (cond.kind) {
    case CareKind::Hemodialysis:
        v[QStringLiteral("isHemoProcedure")] = flag(true);
        v[QStringLiteral("HemoProcedureDates")] = mmddyyyy(adm);
        break;
    case CareKind::TBDots:
        v[QStringLiteral("TBDotsPackge")] = QString(QLatin1Char(rng.chance(0.5) ? 'I' : 'M'));
        v[QStringLiteral("NTPCardNo")] = QStringLiteral("NTP-%1-%2").arg(adm.year()).arg(rng.between(1000, 9999));
        break;
    // Marks all nine items of the care as given and adds the card numbers. Two numbers are drawn
    // for the cards and one for the left ear, which reads R in a tenth of the cases.
    case CareKind::Newborn:
        v[QStringLiteral("NewbornCarePackge")] = QStringLiteral("ENH");
        for (const char *item : {"ENewbornCareIDON", "ENewbornCareEStSC", "ENewbornCareTCC", "ENewbornCareEP",
                                 "ENewbornCareWotN", "ENewbornCareVkA", "ENewbornCareBCGV", "ENewbornCareNsoMBfEBFI",
                                 "ENewbornCareHepaB"})
            v[QString::fromLatin1(item)] = QStringLiteral("1");
        v[QStringLiteral("NCPFilterCardNo")] = QStringLiteral("FC-%1").arg(rng.between(100000, 999999));
        v[QStringLiteral("NewbornHearingScreeningRegistryCardNo")] = QStringLiteral("NHS-%1").arg(rng.between(10000, 99999));
        v[QStringLiteral("NewbornHearingScreeningTestRightEar")] = QStringLiteral("P");
        v[QStringLiteral("NewbornHearingScreeningTestLeftEar")] = rng.chance(0.9) ? QStringLiteral("P") : QStringLiteral("R");
        break;
    case CareKind::AnimalBite:
        // Days 0, 3 and 7 counted from admission: 1, 4 and 8 March for a patient admitted on 1
        // March.
        v[QStringLiteral("ABPackageDayZero")] = day(adm);
        v[QStringLiteral("ABPackageDayThree")] = day(adm.addDays(3));
        v[QStringLiteral("ABPackageDaySeven")] = day(adm.addDays(7));
        break;
    case CareKind::Cataract:
        v[QStringLiteral("CataractPreAuth")] = QStringLiteral("PA-%1").arg(rng.between(100000, 999999));
        // The key's length picks the eye as in claim, so sticker, expiry date and the laterality
        // of the diagnosis belong to the same side.
        v[(c.idNum.size() % 2) ? QStringLiteral("LeftEyeIOLStickerNumber") : QStringLiteral("RightEyeIOLStickerNumber")] =
            QStringLiteral("IOL-%1").arg(rng.between(10000, 99999));
        v[(c.idNum.size() % 2) ? QStringLiteral("LeftEyeIOLExpiryDate") : QStringLiteral("RightEyeIOLExpiryDate")] =
            day(adm.addYears(3));
        break;
    case CareKind::Delivery:
        // The four check-ups lie 200, 150, 100 and 50 days before admission. claimXmlParts writes
        // its prenatal visits on the same days, so both formulas must change together, as must the
        // 280 days of the last period.
        for (int i = 0; i < 4; ++i)
            v[QString::fromLatin1(i == 0 ? "MCPPackageFirst" : i == 1 ? "MCPPackageSecond"
                                   : i == 2 ? "MCPPackageThird" : "MCPPackageFourth")] = day(adm.addDays(-200 + 50 * i));
        v[QStringLiteral("LMPPackage")] = day(adm.addDays(-280));
        break;
    default:
        break;
    }
    // The institution a transferred patient went to, the vaccine of an
    // animal-bite package's "others", blood transfusions and debridements
    // with their session dates, and now and then a surgical case under a
    // Z-benefit pre-authorisation.
    if (v[QStringLiteral("PatientDisposition")].toString() == u"T")
        v[QStringLiteral("ReferralIHCPAccreCode")] = QStringLiteral("H0%1").arg(xmlDraw.between(1000000, 9999999));
    // The remaining dates of the package replace the untouched ones set at the start; the
    // vaccine's name explains the "others" date.
    if (cond.kind == CareKind::AnimalBite) {
        v[QStringLiteral("ABPackageRIG")] = day(adm);
        v[QStringLiteral("ABPackageOthers")] = day(adm);
        v[QStringLiteral("ABPackageSpecify")] = QStringLiteral("Tetanus toxoid");
    }
    if (c.bloodBags) {
        v[QStringLiteral("isBTProcedure")] = flag(true);
        v[QStringLiteral("BTProcedureDates")] = mmddyyyy(adm.addDays(1));
    }
    if (cond.kind == CareKind::MinorSurgery) {
        v[QStringLiteral("isSDProcedure")] = flag(true);
        v[QStringLiteral("SDProcedureDates")] = mmddyyyy(adm);
    }
    // The draw is made for surgical cases only and comes from the XML generator. A draw of 7 makes
    // the code Z007, and the authorisation is dated two weeks before admission.
    if (cond.kind == CareKind::Surgical && xmlDraw.chance(0.05)) {
        v[QStringLiteral("ZBPCode")] = QStringLiteral("Z%1").arg(xmlDraw.between(1, 20), 3, 10, QLatin1Char('0'));
        v[QStringLiteral("ZBPPreAuthDate")] = day(adm.addDays(-14));
    }
    // The map is sorted by name, so the row is read out through the array to get the values into
    // the order of the columns.
    db::Params row;
    for (const char *column : kSpecialConsiderations)
        row.push_back(v[QString::fromLatin1(column)]);
    confinementInfo_.add(row);
}

void RecordWriter::receipts()
{
    // The cashier's receipt of each of the insurer's checks, and its line in
    // the out-patient cash table where the receipt picker finds it.
    for (const Receipt &r : h_.receipts) {
        // Both rows carry the same receipt number and stand under the insurer's account in place
        // of a stay's key. The check amount equals the receipt's amount.
        receipts_.add({r.number, Identity::payerAccount(), QStringLiteral("CP"), money(r.amount), money(r.amount)});
        visitBill_.add({Identity::payerAccount(), QStringLiteral("CP"), QVariant(), r.number,
                        when(QDateTime(r.date, QTime(10, 0))), decimal(1), money(r.amount)});
    }
}

// Builds the one row of a delivery's maternity record. The caller makes sure that the patient has
// been discharged, since the follow-up dates count from there.
void RecordWriter::maternityRecord(const Confinement &c)
{
    // The mother's prenatal visits from the sixth week of her pregnancy, a
    // month apart, until the delivery on the stay's first day; her values
    // follow from the stay's key, so that the record draws on nothing else.
    const uint k = qHash(c.idNum);
    const QDate delivered = c.admitted.date();
    // The pregnancy lasts 273 to 286 days, depending on the key, which gives 39 or 40 completed
    // weeks at delivery.
    const QDate lmp = delivered.addDays(-(273 + static_cast<int>(k % 14)));
    QStringList visits, aog, weight, cr, rr, bp, temperature;
    // Goes through eleven columns of the visit table whatever the length of the pregnancy; each
    // list therefore ends up with eleven entries.
    for (int v = 0; v < 11; ++v) {
        const QDate on = lmp.addDays(70 + 28 * v);
        // A visit counts if it falls more than a week before the delivery. With a pregnancy of 273
        // days the limit is day 266: the visits of days 70 to 238 were held, seven in all, and
        // that of day 266 was not. One day longer and it counts as the eighth.
        const bool held = on < delivered.addDays(-7);
        // Visits not held add an empty entry, so that the same position in every joined list
        // belongs to the same visit.
        visits << (held ? on.toString(QStringLiteral("MM/dd/yy")) : QString());
        aog << (held ? QString::number(lmp.daysTo(on) / 7) : QString());
        weight << (held ? QString::number(52 + v + static_cast<int>(k % 9)) : QString());
        // Shifting the key by the visit's number gives values that vary from visit to visit,
        // between 72 and 83, without a generator.
        cr << (held ? QString::number(72 + static_cast<int>((k >> v) % 12)) : QString());
        rr << (held ? QStringLiteral("18") : QString());
        bp << (held ? QStringLiteral("%1/%2").arg(100 + 10 * static_cast<int>((k >> v) % 3)).arg(70) : QString());
        temperature << (held ? QStringLiteral("36.%1").arg((k >> v) % 8) : QString());
    }
    // One to four pregnancies, this one included.
    const int gravida = 1 + static_cast<int>(k % 4);
    const bool female = (k >> 3) % 2;
    // The history counts the births before this delivery and the index those after it. A third
    // pregnancy is written as 3;2;2;0;0;2 in the first and as G3P3 (3-0-0-3) in the second.
    maternity_.add({c.idNum, day(lmp.addDays(70)), QStringLiteral("1"), QStringLiteral("1"), day(lmp),
                    QString::number(12 + static_cast<int>(k % 3)),
                    QStringLiteral("%1;%2;%2;0;0;%2").arg(gravida).arg(gravida - 1), QStringLiteral("000000000"),
                    QStringLiteral("00000000000"),
                    QStringLiteral("PREGNANCY UTERINE, TERM, IN LABOR"), QStringLiteral("1"), day(lmp.addDays(280)),
                    visits.join(u';'), aog.join(u';'), weight.join(u';'), cr.join(u';'), rr.join(u';'), bp.join(u';'),
                    temperature.join(u';'), c.admitted.addSecs(3 * 3600),
                    QStringLiteral("G%1P%1 (%1-0-0-%1)").arg(gravida),
                    QStringLiteral("%1 WEEKS").arg(lmp.daysTo(delivered) / 7), QStringLiteral("NSD"),
                    QStringLiteral("CEPHALIC"), QStringLiteral("LIVEBIRTH"), female ? QStringLiteral("F") : QStringLiteral("M"),
                    QString::number(2800 + static_cast<int>(k % 700)), QStringLiteral("8,9"),
                    day(c.discharged.date().addDays(7)), c.discharged, QStringLiteral("1111101"),
                    QStringLiteral(";;;;;;%1").arg(c.discharged.date().addDays(42).toString(QStringLiteral("MM/dd/yyyy")))});
}

// Has a generator of its own, derived from the seed alone, so these stays do not depend on what
// was drawn for the confinements.
void RecordWriter::otherHospitals()
{
    // Confinements in other hospitals that members declared on Claim Form 1.
    Random rng(seed_ ^ 0xC0FFEEULL);
    for (const Member &m : h_.members) {
        // The chance stands first so that a number is drawn for each member, including those
        // marked by the simulation, who get their stays whatever it says.
        if (!rng.chance(0.02) && !m.otherHospitalStays)
            continue;
        const int n = rng.between(1, 2);
        for (int k = 1; k <= n; ++k) {
            // The stay began at least 30 days ago and lasted at most 7, so it ended 23 days or
            // more before the hospital's today.
            const QDate from = h_.today.addDays(-rng.between(30, 700));
            const QDate to = from.addDays(rng.between(2, 7));
            const double index = priceIndex(from.year());
            // The prices are scaled to the year of the stay and rounded to whole currency units
            // before they become centavos: 3,000 at an index of 1.234 is 3,702.00. Fees that are
            // not declared are written as zero and not as null.
            otherHospitals_.add({m.number, number(k), names::otherHospital(rng),
                                 QStringLiteral("%1-%2").arg(from.toString(QStringLiteral("MM/dd/yyyy")),
                                                             to.toString(QStringLiteral("MM/dd/yyyy"))),
                                 money(Centavos(std::llround(rng.between(1500, 6000) * index)) * 100),
                                 money(Centavos(std::llround(rng.between(2000, 9000) * index)) * 100),
                                 money(Centavos(std::llround(rng.between(1000, 5000) * index)) * 100), money(Centavos(0)),
                                 money(Centavos(std::llround(rng.between(1000, 3000) * index)) * 100), money(Centavos(0)),
                                 money(Centavos(0))});
        }
    }
}

// Writes Claim Form 3 and what the patient bought outside. It runs for entered claims under the
// case rates and uses the XML generator for its own draws.
void RecordWriter::claimXmlParts(Random &xmlDraw, const Confinement &c, const Condition &cond, Centavos examsOutside)
{
    // Claim Form 3: the clinical record of every claim, the maternity
    // record of a delivery with its prenatal visits (the maternity care
    // package's check-ups).
    const QDate adm = c.admitted.date();
    const bool delivery = cond.kind == CareKind::Delivery;
    // Collects values by column name. Columns that are not set here, such as the obstetric ones of
    // a stay without a delivery, become null when the row is built.
    std::map<QString, QVariant> f3;
    f3[QStringLiteral("IDNum")] = c.idNum;
    f3[QStringLiteral("ChiefComplaint")] = text(cond.admittingDiagnosis);
    f3[QStringLiteral("BriefHistory")] = QStringLiteral("Admitted for %1.").arg(QString::fromUtf8(cond.finalDiagnosis));
    f3[QStringLiteral("CourseWard")] = cond.operation[0]
                                           ? QStringLiteral("%1 done; recovered in the ward.").arg(QString::fromUtf8(cond.operation))
                                           : QStringLiteral("Treated medically; improved.");
    f3[QStringLiteral("PertinentFindings")] = QStringLiteral("See the laboratory results & the discharge summary.");
    // The same normal findings for each claim, whatever the condition; nothing is drawn for them.
    const char *const exam[][2] = {{"BP", "120/80"}, {"CR", "78"}, {"RR", "18"}, {"Temp", "36.8"},
                                  {"HEENT", "Pink palpebral conjunctivae"}, {"ChestLungs", "Clear breath sounds"},
                                  {"CVS", "Normal rate, regular rhythm"}, {"Abdomen", "Soft, non-tender"},
                                  {"GUIE", "Normal"}, {"SkinExtremities", "No edema"}, {"NeuroExam", "Conscious, coherent"}};
    for (const auto &e : exam)
        f3[QString::fromLatin1(e[0])] = QString::fromLatin1(e[1]);
    if (delivery) {
        // A pregnancy of 280 days is assumed here, so the expected date of delivery equals the day
        // of admission.
        const QDate lmp = adm.addDays(-280);
        f3[QStringLiteral("PrenatalConsultation")] = day(adm.addDays(-200));
        f3[QStringLiteral("MCPOrientation")] = flag(true);
        f3[QStringLiteral("ExpectedDeliveryDate")] = day(lmp.addDays(280));
        f3[QStringLiteral("VitalSigns")] = flag(true);
        f3[QStringLiteral("PregnancyLowRisk")] = flag(true);
        f3[QStringLiteral("LMP")] = day(lmp);
        f3[QStringLiteral("MenarcheAge")] = QString::number(xmlDraw.between(11, 15));
        // The number of pregnancies includes this one; the earlier births, all at term and living,
        // are one fewer. A first pregnancy gives 1 and three zeros.
        const int g = xmlDraw.between(1, 4);
        f3[QStringLiteral("ObstetricG")] = QString::number(g);
        f3[QStringLiteral("ObstetricP")] = QString::number(g - 1);
        f3[QStringLiteral("Obstetric_T")] = QString::number(g - 1);
        f3[QStringLiteral("Obstetric_P")] = QStringLiteral("0");
        f3[QStringLiteral("Obstetric_A")] = QStringLiteral("0");
        f3[QStringLiteral("Obstetric_L")] = QString::number(g - 1);
        // Clears every column from MultiplePregnancy to the end of the list. The line for
        // PreviousCS has to come after it, or its value would be wiped out.
        for (const QString &factor : claimForm3Columns().mid(claimForm3Columns().indexOf(QStringLiteral("MultiplePregnancy"))))
            f3[factor] = flag(false);
        // An earlier caesarean needs an earlier birth, so the chance is not drawn for a first
        // pregnancy.
        f3[QStringLiteral("PreviousCS")] = flag(g > 1 && xmlDraw.chance(0.2));
        // With the last period 280 days before admission, the four visits fall on days 80, 130,
        // 180 and 230, which are 11, 18, 25 and 32 completed weeks. The weight rises by 2 a visit,
        // from 54 to 60.
        for (int visit = 1; visit <= 4; ++visit) {
            const QDate on = adm.addDays(-200 + 50 * (visit - 1));
            prenatal_.add({c.idNum, number(visit), day(on), QString::number(lmp.daysTo(on) / 7),
                           QString::number(52 + visit * 2), QString::number(xmlDraw.between(72, 90)),
                           QString::number(xmlDraw.between(16, 20)),
                           QStringLiteral("%1/%2").arg(xmlDraw.between(100, 125)).arg(xmlDraw.between(60, 80)),
                           QStringLiteral("36.%1").arg(xmlDraw.between(4, 9))});
        }
    }
    db::Params form3;
    // Read in the order of the columns; the count is tested first so that looking a column up does
    // not add it to the map.
    for (const QString &column : claimForm3Columns())
        form3.push_back(f3.count(column) ? f3[column] : QVariant());
    claimForms3_.add(form3);

    // What the patient bought outside: the drugs of the stay's purchases,
    // the examinations, and the one receipt of them.
    struct Drug {
        // One drug as the purchase table wants it; the pointers refer to literals, so nothing has
        // to be freed.
        const char *code, *pndf, *generic, *brand, *preparation;
    };
    static const Drug drugs[] = {
        {"DRG-0101", "PARAC0500TAB", "PARACETAMOL", "PYRETOL", "500 mg tablet"},
        {"DRG-0102", "AMOXI0500CAP", "AMOXICILLIN", "AMOXICURE", "500 mg capsule"},
        {"DRG-0103", "CEFUR0750VIA", "CEFUROXIME", "CEFURAL", "750 mg vial"},
        {"DRG-0104", "OMEPR0040VIA", "OMEPRAZOLE", "GASTRIZOLE", "40 mg vial"},
        {"DRG-0105", "SALBU0025NEB", "SALBUTAMOL", "BRONCHOLIN", "2.5 mg/2.5 mL nebule"}};
    // The length of the stay in days, the range for the purchase dates. For a same-day stay it is
    // 0, and between(0, 0) gives 0 without drawing.
    const int stay = std::max(0, static_cast<int>(adm.daysTo(c.discharged.date())));
    if (c.outside > 0) {
        // One or two lines. They carry no amount, so they need not add up to anything; the money
        // stands on the receipt. Both lines may name the same drug.
        const int lines = xmlDraw.between(1, 2);
        for (int k = 1; k <= lines; ++k) {
            const Drug &d = xmlDraw.pick(drugs);
            drugPurchases_.add({c.idNum, number(k), day(adm.addDays(xmlDraw.between(0, stay))), text(d.code),
                                text(d.pndf), text(d.generic), text(d.brand), text(d.preparation),
                                decimal(xmlDraw.between(1, 20))});
        }
    }
    // The amount was drawn once in claim, from 150.00 to 1,250.00 in steps of 50.00, and was also
    // stored with the computation. It is passed in so that both places agree.
    if (examsOutside > 0)
        examPurchases_.add({c.idNum, number(1), day(adm.addDays(xmlDraw.between(0, stay))),
                            QStringLiteral("LABORATORY"),
                            QString::fromLatin1(xmlDraw.chance(0.5) ? "COMPLETE BLOOD COUNT" : "SERUM ELECTROLYTES"),
                            decimal(1)});
    const Centavos total = c.outside + examsOutside;
    if (total > 0) {
        // A single receipt covers both kinds of purchase. With any drugs among them it is the
        // drugstore's and bears the whole total; the diagnostic centre's is written for
        // examinations alone.
        const bool drugstore = c.outside > 0;
        // The total includes the 12 per cent tax, so the tax is 12 parts of 112: a total of
        // 1,120.00 contains 120.00. Integer division drops fractions of a centavo.
        const Centavos vat = total * 12 / 112;
        claimReceipts_.add({c.idNum,
                            drugstore ? QStringLiteral("Bayanihan Botika & Medical Supplies")
                                      : QStringLiteral("Sto. Niño Diagnostic Center"),
                            drugstore ? QStringLiteral("201-334-567-000") : QStringLiteral("305-112-908-000"),
                            QStringLiteral("BIR-ATP-%1").arg(xmlDraw.between(10000, 99999)),
                            QStringLiteral("%1").arg(xmlDraw.between(100000, 999999)), day(adm.addDays(stay)),
                            money(Centavos(0)), money(vat), money(total), decimal(1), money(total),
                            drugstore ? QStringLiteral("Drugs and medicines") : QStringLiteral("Laboratory examinations"),
                            money(total)});
    }
}

// The whole run in order: people, confinements, receipts, other hospitals, then the number
// counters and the flush. The position of a confinement is passed on as its index and decides its
// draws and the choices made by remainders.
int RecordWriter::run()
{
    people();
    for (size_t i = 0; i < h_.confinements.size(); ++i)
        confinement(i, h_.confinements[i]);
    receipts();
    otherHospitals();

    int transmittals = 0, refiled = 0;
    // First sendings and refilings are counted apart, as each kind has its own counter; batches
    // without a number do not count.
    for (const Transmittal &t : h_.transmittals)
        if (!t.number.isEmpty())
            ++(t.refiled ? refiled : transmittals);
    // Stores the next number to give out: after 120 numbered transmittals TransNum is 121. It goes
    // by the count and not by the highest number, so the two agree when the numbers run from 1
    // without gaps.
    db_.execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum, RefiledNum, Sequence, YearNow, XMLNum) "
                               "VALUES (1, ?, ?, ?, ?, ?)"),
                {QString::number(transmittals + 1), QString::number(refiled + 1), QStringLiteral("0"),
                 number(h_.today.year()), number(0)});

    // Starts at one for the counter row just written, which went in without a BulkWriter.
    int rows = 1;
    for (BulkWriter *w : {&employers_, &members_, &master_, &names_, &admissions_, &visits_, &history_, &visitHistory_, &bill_,
                          &visitBill_, &notices_, &operations_, &form1_, &relationships_, &headers_, &diagnoses_,
                          &actual_, &claims_, &actualDoctors_, &doctors_, &soa_, &logs_, &computedLogs_, &transmittalLogs_,
                          &transmittals_, &payments_, &outDischarges_, &receipts_, &otherHospitals_, &procedures_, &claimDoctors_,
                          &confinementInfo_, &creditMemos_, &claimForms3_, &prenatal_, &drugPurchases_,
                          &examPurchases_, &claimReceipts_, &maternity_, &reviewRows_, &compensable_}) {
        // Each writer is flushed before its rows are counted. The tables are completed in the
        // order of the list, and all of them before run() returns, which the later updates of
        // Claim Form 1 depend on.
        w->flush();
        rows += w->rows();
    }
    return rows;
}

} // namespace

// The writer lives for this one expression, so everything has to be flushed inside run(). Returns
// the number of rows written, the counter row included, and leaves the transaction to the caller.
int writeRecords(db::Database &db, const Hospital &hospital, quint32 seed)
{
    return RecordWriter(db, hospital, seed).run();
}

} // namespace cd::demo
