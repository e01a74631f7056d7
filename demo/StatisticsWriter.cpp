// What the hospital statistics read of the demo hospital: the diagnoses
// medical records coded for each confinement, how each admission ended
// (some patients die of what they came with), the newborns of each month,
// and last month's mandatory report as the clerk generated and saved it.
#include "demo/BulkWriter.h"
#include "demo/Random.h"
#include "demo/Writer.h"

#include <QHash>
#include <array>
#include <cstring>
#include <map>

namespace cd::demo {

namespace {

// The chance that a patient admitted for the condition dies in hospital.
double deathRate(const Condition &c)
{
    // Probabilities between 0 and 1: 0.12 means about 12 deaths in 100 draws.
    static const std::pair<const char *, double> rates[] = {
        {"CVA", 0.12}, {"PNEU2", 0.10}, {"CHF", 0.08},  {"COPD", 0.04}, {"PTB", 0.03},
        {"MAST", 0.02}, {"DENG2", 0.02}, {"PNEU1", 0.01}, {"DM", 0.01},
    };
    // The keys are C strings, so strcmp compares their text; == would compare addresses.
    for (const auto &[key, rate] : rates)
        if (std::strcmp(key, c.key) == 0)
            return rate;
    // A condition without an entry above is never fatal.
    return 0.0;
}

// The index must not be negative: the cast would turn -1 into a huge position. codedDiagnoses
// skips such values before it calls this.
const Condition &conditionOf(int index) { return conditions()[static_cast<size_t>(index)]; }

// A tally split by whether the case has a claim; the report and the newborn table store both
// halves separately.
struct Counts {
    int nhip = 0, nonNhip = 0;
    // The conditional yields the member itself, not a copy, so the increment lands on the chosen
    // counter.
    void add(bool insured) { ++(insured ? nhip : nonNhip); }
    int total() const { return nhip + nonNhip; }
};

// Runs four steps over the same confinements, each adding to the shared tally rows_. Random
// choices derive from seed_, so the steps don't disturb one another's draws.
class StatisticsWriter {
public:
    StatisticsWriter(db::Database &db, const Hospital &h, quint32 seed) : db_(db), h_(h), seed_(seed) {}

    // lastMonthsReport comes last because it queries the database through stored procedures, and
    // the rows of the earlier steps should be in place by then.
    int run()
    {
        codedDiagnoses();
        dischargeConditions();
        newborns();
        lastMonthsReport();
        return rows_;
    }

private:
    void codedDiagnoses()
    {
        BulkWriter diagnoses(db_, QStringLiteral("Patient_Data.tbPatientDiagnosis"),
                             {QStringLiteral("IDNum"), QStringLiteral("DiagNum"), QStringLiteral("ICDCode"),
                              QStringLiteral("ICDDiagnosis"), QStringLiteral("ICDDescription")});
        for (const Confinement &c : h_.confinements) {
            // Direct filings, confinements without a condition and patients still confined get no
            // coded diagnosis.
            if (c.kind == Confinement::DirectFiling || c.condition < 0 || !c.discharged.isValid())
                continue;
            int number = 0;
            // The main condition comes first and so gets DiagNum 1; a second condition, where
            // there is one, gets 2. A negative index means there is none and uses up no number.
            for (int index : {c.condition, c.second}) {
                if (index < 0)
                    continue;
                const Condition &cond = conditionOf(index);
                const QString diagnosis = QString::fromUtf8(cond.finalDiagnosis);
                // The same text fills both the diagnosis and the description column.
                diagnoses.add({c.idNum, ++number, QString::fromLatin1(cond.icd), diagnosis, diagnosis});
            }
        }
        // Flushed before the count is taken, so that no buffered row is still waiting.
        diagnoses.flush();
        rows_ += diagnoses.rows();
    }

    // Every discharged admission ended 'D', some 'E': a patient dies only on
    // the last confinement the hospital has of him.
    void dischargeConditions()
    {
        // Latest admission time by patient, over confinements of any kind. A later visit of
        // another kind therefore also rules out a death in an earlier admission.
        QHash<int, QDateTime> last;
        // For a patient not yet in the hash, value() gives an invalid QDateTime, which sorts
        // before a valid one, so the first confinement is taken.
        for (const Confinement &c : h_.confinements)
            if (c.patient >= 0 && c.admitted > last.value(c.patient))
                last.insert(c.patient, c.admitted);
        // The blanket 'D' must come before the single 'E' updates below; run afterwards, it would
        // overwrite the deaths.
        db_.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Condition = ? WHERE DcrDate IS NOT NULL"),
                    {QStringLiteral("D")});
        // Prepared once and executed for each death with only the values changing.
        db::Statement admission =
            db_.prepare(QStringLiteral("UPDATE Patient_Data.tbPatient SET Condition = ? WHERE IDNum = ?"));
        db::Statement claim = db_.prepare(QStringLiteral("UPDATE Medicare.tbMedPatient SET Condition = ? WHERE IDNum = ?"));
        db::Statement disposition =
            db_.prepare(QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET PatientDisposition = ? WHERE IDNum = ?"));
        for (size_t i = 0; i < h_.confinements.size(); ++i) {
            const Confinement &c = h_.confinements[i];
            // A confinement without a patient (negative index) never entered the hash, so its
            // lookup gives an invalid time and it drops out here too.
            if (c.kind != Confinement::Admission || !c.discharged.isValid() || last.value(c.patient) != c.admitted)
                continue;
            // Each confinement has its own generator, seeded from its position, so skipping or
            // adding draws for one leaves the others unchanged. Reordering the confinements does
            // change who dies.
            Random rng(seed_ ^ (0xDEADB0D1ULL * (i + 1)));
            if (!rng.chance(deathRate(conditionOf(c.condition))))
                continue;
            // Only the patient's row is added to rows_; the two claim updates below carry the same
            // outcome to the claim's tables and are not counted.
            rows_ += admission.execute({QStringLiteral("E"), c.idNum});
            if (c.isClaim()) {
                claim.execute({QStringLiteral("E"), c.idNum});
                disposition.execute({QStringLiteral("E"), c.idNum});
            }
        }
    }

    // The newborns of every month of the records, with a PhilHealth claim
    // and without: the table the hospital keeps for the report.
    void newborns()
    {
        std::map<QDate, Counts> months;
        // Indexing the map creates an entry with zero counts, so a month without newborns still
        // gets its row.
        for (QDate m(recordsStart().year(), recordsStart().month(), 1); m <= h_.today; m = m.addMonths(1))
            months[m];
        // Counted by month of admission, under the first of the month, the same key the loop above
        // created. lastMonthsReport goes by discharge date instead.
        for (const Confinement &c : h_.confinements)
            if (c.kind == Confinement::Admission && conditionOf(c.condition).kind == CareKind::Newborn)
                months[QDate(c.admitted.date().year(), c.admitted.date().month(), 1)].add(c.isClaim());
        BulkWriter rows(db_, QStringLiteral("Medicare.Medic_NewBornMandatory"),
                        {QStringLiteral("ReportMonth"), QStringLiteral("NHIP"), QStringLiteral("NONNHIP")});
        for (const auto &[month, n] : months)
            rows.add({QDateTime(month, QTime(0, 0)), n.nhip, n.nonNhip});
        rows.flush();
        rows_ += rows.rows();
    }

    // Last month's report: the counted sections as the procedures give them,
    // the others as the clerk typed them from the ward's logbooks.
    void lastMonthsReport()
    {
        // Going to the first of the month before stepping back avoids short-month trouble: on any
        // day in March, start is 1 February and end the last day of February, leap year or not.
        const QDate start = QDate(h_.today.year(), h_.today.month(), 1).addMonths(-1);
        const QDate end = start.addMonths(1).addDays(-1);
        // The records don't cover the whole of last month, so no report is saved.
        if (start < recordsStart())
            return;
        Counts deliveries, caesareans;
        for (const Confinement &c : h_.confinements) {
            if (c.kind != Confinement::Admission || !c.discharged.isValid() || c.discharged.date() < start ||
                c.discharged.date() > end)
                continue;
            const Condition &cond = conditionOf(c.condition);
            if (cond.kind != CareKind::Delivery)
                continue;
            // Caesareans are counted among the deliveries as well, so their total can't exceed
            // that of the deliveries.
            deliveries.add(c.isClaim());
            if (std::strcmp(cond.key, "CS") == 0)
                caesareans.add(c.isClaim());
        }
        // One generator serves the ligations, vasectomies, indications and referrals in turn; a
        // draw added or removed changes the figures after it.
        Random rng(seed_ ^ 0x5747ULL);

        // Saves one line of the report, identified by section code and row number, and counts it.
        // The procedure takes the row last, unlike this lambda.
        const auto save = [&](const char *code, int row, const QString &description, int nhip, int nonNhip) {
            db_.call(QStringLiteral("Medic_SaveMandatoryData"),
                     {start, end, QString::fromLatin1(code), description, nhip, nonNhip, row});
            ++rows_;
        };
        // Copies the first rows of a procedure's result into a section. The section gets its full
        // number of lines regardless: with 7 causes found and 10 rows asked for, rows 8 to 10 are
        // saved blank with zero counts.
        const auto counted = [&](const char *procedure, const char *column, const char *code, int rows) {
            db::Recordset rs = db_.call(QString::fromLatin1(procedure), {start, end});
            for (int row = 1; row <= rows; ++row, rs.moveNext()) {
                if (rs.eof()) {
                    save(code, row, QString(), 0, 0);
                    continue;
                }
                // Apostrophes become backquotes, the form that the typed referral text below also
                // uses.
                save(code, row, rs.text(QLatin1String(column)).replace(u'\'', u'`'),
                     static_cast<int>(rs.integer(QStringLiteral("PHIC"))),
                     static_cast<int>(rs.integer(QStringLiteral("NONPHIC"))));
            }
        };
        counted("Medic_GetCausesOfConfinement", "ICDDiagnosis", "A", 10);
        counted("Medic_GetSurgicalOutput", "SurgicalDesc", "B", 10);

        // Never more ligations than caesareans; without a caesarean nothing is drawn.
        const int ligations = caesareans.total() > 0 ? rng.between(0, caesareans.total()) : 0;
        // Integer division gives the odd one to the second count: 5 ligations are saved as 2 and
        // 3.
        save("H", 1, QStringLiteral("BILATERAL TUBAL LIGATION"), ligations / 2, ligations - ligations / 2);
        save("H", 2, QStringLiteral("VASECTOMY"), 0, rng.between(0, 1));
        save("I", 1, QStringLiteral("TOTAL NUMBER OF DELIVERIES"), deliveries.nhip, deliveries.nonNhip);
        save("I", 2, QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES"), caesareans.nhip, caesareans.nonNhip);

        // The caesareans by their indication, most of them for the first.
        static const char *const indications[] = {"CEPHALOPELVIC DISPROPORTION", "PREVIOUS CAESAREAN SECTION",
                                                  "FETAL DISTRESS", "BREECH PRESENTATION", "ARREST OF DILATATION"};
        std::array<Counts, 5> byIndication;
        for (int i = 0; i < caesareans.total(); ++i)
            byIndication[static_cast<size_t>(rng.weighted(std::array<double, 5>{5, 3, 2, 1, 1}))].add(i < caesareans.nhip);
        for (int i = 0; i < 5; ++i) {
            const Counts &n = byIndication[static_cast<size_t>(i)];
            // An indication that drew no case keeps its row number but is saved without its name.
            save("E", i + 1, n.total() ? QString::fromLatin1(indications[i]) : QString(), n.nhip, n.nonNhip);
        }
        counted("Medic_GetMortalityCensus", "ICDDiagnosis", "F", 5);
        static const char *const referrals[] = {"NO ICU BED AVAILABLE", "FOR HEMODIALYSIS", "PATIENT`S REQUEST"};
        // Three reasons fill rows 1 to 3; rows 4 and 5 are saved blank to complete the section.
        for (int i = 0; i < 5; ++i) {
            if (i < 3)
                save("G", i + 1, QString::fromLatin1(referrals[i]), rng.between(0, 3), rng.between(0, 2));
            else
                save("G", i + 1, QString(), 0, 0);
        }
    }

    // Both are held by reference and must outlive the writer, which writeStatistics ensures by
    // using it within a single call.
    db::Database &db_;
    const Hospital &h_;
    quint32 seed_;
    int rows_ = 0;
};

} // namespace

// Builds a writer for this one call, so the row tally starts at zero each time.
int writeStatistics(db::Database &db, const Hospital &hospital, quint32 seed)
{
    return StatisticsWriter(db, hospital, seed).run();
}

} // namespace cd::demo
