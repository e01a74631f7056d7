// What the administration windows keep: the rest of the hospital's
// identity, the signatories, the build files' chargeable items with their
// classification and its change log, the doctors' accreditation log, claims
// tagged for purging, and members and employers that no claim names.
#include "demo/BulkWriter.h"
#include "demo/Values.h"
#include "demo/Writer.h"

namespace cd::demo {

namespace {

using namespace value;

// Changes the existing identity instead of adding one. The statement has no WHERE, so it applies
// to every row of the table, and it writes nothing if the table is still empty: the row must be
// there first. The 1 returned is a fixed count, not the database's answer.
int writeIdentity(db::Database &db)
{
    // The eight values are bound by position, so they must follow the order of the columns in SET.
    db.execute(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET AccreditationNo = ?, Beds = ?, Category = ?, "
                              "Street = ?, AddressLine2 = ?, Municipality = ?, Province = ?, ZipCode = ?"),
               {QStringLiteral("H04012345"), QStringLiteral("100"), QStringLiteral("2"),
                QStringLiteral("National Highway"), QStringLiteral("Brgy. Maunlad"), QStringLiteral("Calauan"),
                QStringLiteral("Laguna"), QStringLiteral("4012")});
    return 1;
}

// Adds the four signatories in one batch and answers how many rows the batch holds.
int writeSignatories(db::Database &db)
{
    BulkWriter rows(db, QStringLiteral("Medicare.tbMedSignatory"),
                    {QStringLiteral("SignatoryName"), QStringLiteral("OfficialCapacity"), QStringLiteral("isActive")});
    // The last value is isActive. Only this first row has 1; the others are on file but inactive.
    rows.add({QStringLiteral("JOSE MARI R. VILLANUEVA, MD, MHA"), QStringLiteral("Medical Director"), number(1)});
    rows.add({QStringLiteral("MA. TERESA L. BAUTISTA, CPA"), QStringLiteral("Chief Accountant"), number(0)});
    rows.add({QStringLiteral("RAMON P. AGUILAR"), QStringLiteral("Billing Supervisor"), number(0)});
    rows.add({QStringLiteral("CORAZON D. SANTOS, RN"), QStringLiteral("Chief Nurse"), number(0)});
    // Rows are handed over with add and the batch is completed here, before the count is read.
    rows.flush();
    return rows.rows();
}

// One chargeable item of a build-file list.
struct Item {
    // The value of ListName, such as "Drugs" or "Laboratory"; supplies are kept under "Drugs" too.
    QString list;
    // A two-letter prefix and a number of four digits, such as "CT0007", or a revenue centre's own
    // id without digits.
    QString id;
    QString description;
    QString type;     // Medicare type, "1" to "4"
    QString category; // "A" to "D", or empty
    // True only for the items numbered with SU; written as 1 or 0 into isSupply.
    bool supply = false;
    QString generic;  // a medicine's generic name
};

// Most items are classified: one in ten is not yet, one in five of the rest
// is Non-Medicare.
void classify(int index, QVariant &classification, QVariant &type, QVariant &category, const Item &item)
{
    // Leaves all three values as null variants, so an unclassified item has no type or category on
    // record either, even though its Item carries them.
    if (index % 10 == 9)
        return;
    // Out of ten consecutive indexes, 3 and 8 give "N", 9 has already returned and the other seven
    // give "M". The result depends on the index alone, so it is the same at every run.
    classification = index % 5 == 3 ? QStringLiteral("N") : QStringLiteral("M");
    // Type and category are filled for Non-Medicare items as well, not just for those marked "M".
    type = item.type;
    category = optional(item.category);
}

// Builds the catalogue in a fixed order that other code rests on. An item's place decides its id
// here and its classification in writeItems, and writeLogs names some ids literally. Inserting an
// entry in the middle shifts the ids after it within its list and the classification of all that
// follow.
std::vector<Item> items()
{
    std::vector<Item> out;
    // The defaults suit most lists: only the supplies pass true for supply, and only the medicines
    // pass a generic name.
    const auto add = [&out](const char *list, const QString &prefix, int number, const QString &description,
                            const char *type, const char *category, bool supply = false, const char *generic = "") {
        // The number is padded with zeros to four places, so 7 under "CT" gives "CT0007". The
        // width is a minimum: a number above 9999 would make the id longer, not cut it.
        out.push_back({QLatin1String(list), prefix + QStringLiteral("%1").arg(number, 4, 10, QChar(u'0')),
                       description, QLatin1String(type), QLatin1String(category), supply, QLatin1String(generic)});
    };
    int n = 0;
    // Ten parts in two kinds give CT0001 to CT0020, with the plain scan of a part just before the
    // one with contrast.
    for (const char *part : {"HEAD/BRAIN", "CHEST", "ABDOMEN", "PELVIS", "WHOLE ABDOMEN", "NECK", "PARANASAL SINUSES",
                             "CERVICAL SPINE", "LUMBOSACRAL SPINE", "EXTREMITIES"})
        for (const char *kind : {"PLAIN", "WITH CONTRAST"})
            add("CTScan", QStringLiteral("CT"), ++n,
                QStringLiteral("CT SCAN %1 %2").arg(QLatin1String(part), QLatin1String(kind)), "3", "A");

    // The pharmacy's drugs by strength and form, and the supplies.
    const char *const generics[] = {
        "AMOXICILLIN", "AMPICILLIN", "AZITHROMYCIN", "CEFALEXIN", "CEFUROXIME", "CEFTRIAXONE", "CIPROFLOXACIN",
        "CLARITHROMYCIN", "CLINDAMYCIN", "CO-AMOXICLAV", "COTRIMOXAZOLE", "DOXYCYCLINE", "METRONIDAZOLE", "GENTAMICIN",
        "PARACETAMOL", "IBUPROFEN", "MEFENAMIC ACID", "KETOROLAC", "TRAMADOL", "CELECOXIB", "AMLODIPINE", "LOSARTAN",
        "METOPROLOL", "CAPTOPRIL", "HYDRALAZINE", "FUROSEMIDE", "SPIRONOLACTONE", "ATORVASTATIN", "SIMVASTATIN",
        "ASPIRIN", "CLOPIDOGREL", "METFORMIN", "GLICLAZIDE", "INSULIN REGULAR", "INSULIN NPH", "OMEPRAZOLE",
        "PANTOPRAZOLE", "RANITIDINE", "METOCLOPRAMIDE", "LOPERAMIDE", "ORAL REHYDRATION SALTS", "SALBUTAMOL",
        "IPRATROPIUM", "BUDESONIDE", "MONTELUKAST", "CETIRIZINE", "LORATADINE", "DIPHENHYDRAMINE", "PREDNISONE",
        "DEXAMETHASONE", "HYDROCORTISONE", "FERROUS SULFATE", "FOLIC ACID", "VITAMIN B COMPLEX", "ASCORBIC ACID",
        "CALCIUM CARBONATE", "POTASSIUM CHLORIDE", "SODIUM BICARBONATE", "OXYTOCIN", "METHYLERGOMETRINE",
        "MAGNESIUM SULFATE", "DIAZEPAM", "PHENOBARBITAL", "PHENYTOIN", "HALOPERIDOL", "LIDOCAINE", "BUPIVACAINE",
        "PROPOFOL", "KETAMINE", "TRAMADOL HCL", "MORPHINE", "NALBUPHINE", "HEPARIN", "ENOXAPARIN", "TRANEXAMIC ACID",
        "VITAMIN K", "ISONIAZID", "RIFAMPICIN", "PYRAZINAMIDE", "ETHAMBUTOL"};
    const char *const strengths[] = {"5 MG", "10 MG", "250 MG", "500 MG"};
    const char *const forms[] = {"TABLET", "CAPSULE"};
    // One counter runs through the medicines and the supplies, so their numbers never overlap
    // although the prefixes differ.
    int drug = 0;
    // 80 generics in 4 strengths and 2 forms make 640 items, DR0001 to DR0640. Each generic takes
    // eight numbers in a row, so DR0009 is the first item of the second generic.
    for (const char *g : generics)
        for (const char *s : strengths)
            for (const char *f : forms)
                add("Drugs", QStringLiteral("DR"), ++drug,
                    QStringLiteral("%1 %2 %3").arg(QLatin1String(g), QLatin1String(s), QLatin1String(f)), "2", "",
                    false, g);
    const char *const supplies[] = {"DISPOSABLE SYRINGE", "IV CANNULA", "MACROSET IV INFUSION SET", "MICROSET",
                                    "SURGICAL GLOVES", "EXAMINATION GLOVES", "FOLEY CATHETER", "URINE BAG",
                                    "NASOGASTRIC TUBE", "SUTURE SILK", "SUTURE CHROMIC", "GAUZE PAD", "COTTON ROLL",
                                    "MICROPORE TAPE", "ELASTIC BANDAGE"};
    const char *const sizes[] = {"SMALL", "MEDIUM", "LARGE", "NO. 18", "NO. 20"};
    // The count goes on from 640, so the first supply is SU0641, the id that writeLogs uses. 15
    // supplies in 5 sizes end at SU0715.
    for (const char *s : supplies)
        for (const char *z : sizes)
            add("Drugs", QStringLiteral("SU"), ++drug, QStringLiteral("%1 %2").arg(QLatin1String(s), QLatin1String(z)),
                "3", "B", true);
    // The liquid, injectable and other forms of the same medicines: the
    // pharmacy keeps a few thousand.
    for (const char *g : generics)
        for (const char *s : strengths)
            for (const char *f : {"SYRUP", "SUSPENSION", "DROPS", "INJECTION", "AMPULE", "SUPPOSITORY"})
                add("Drugs", QStringLiteral("DR"), ++drug,
                    QStringLiteral("%1 %2 %3").arg(QLatin1String(g), QLatin1String(s), QLatin1String(f)), "2", "",
                    false, g);

    // The counter restarts for each list, and the prefix keeps the ids apart. Without the reset
    // this list would begin at HS0021, after the twenty CT scans.
    n = 0;
    for (const char *exam : {"12-LEAD ECG", "2D ECHOCARDIOGRAPHY", "2D ECHO WITH DOPPLER", "HOLTER MONITORING 24 HRS",
                             "TREADMILL STRESS TEST", "AMBULATORY BP MONITORING", "CARDIAC MONITORING PER DAY",
                             "TILT TABLE TEST"})
        add("HeartStation", QStringLiteral("HS"), ++n, QLatin1String(exam), "3", "A");
    n = 0;
    for (const char *exam : {"COMPLETE BLOOD COUNT", "PLATELET COUNT", "URINALYSIS", "FECALYSIS", "BLOOD TYPING",
                             "FASTING BLOOD SUGAR", "RANDOM BLOOD SUGAR", "HBA1C", "CREATININE", "BLOOD UREA NITROGEN",
                             "URIC ACID", "LIPID PROFILE", "SGPT/ALT", "SGOT/AST", "SODIUM", "POTASSIUM", "CHLORIDE",
                             "CALCIUM", "PROTHROMBIN TIME", "APTT", "BLOOD CULTURE", "URINE CULTURE", "SPUTUM AFB",
                             "GRAM STAIN", "DENGUE NS1", "DENGUE IGG/IGM", "HBSAG", "PREGNANCY TEST", "TSH", "FT4",
                             "ARTERIAL BLOOD GAS", "TROPONIN I", "CK-MB", "ALBUMIN", "TOTAL PROTEIN", "BILIRUBIN",
                             "AMYLASE", "LIPASE", "ESR", "CRP"})
        add("Laboratory", QStringLiteral("LB"), ++n, QLatin1String(exam), "3", "A");
    n = 0;
    for (const char *exam : {"THYROID SCAN", "BONE SCAN", "RENAL SCAN", "HIDA SCAN", "THYROID UPTAKE",
                             "MUGA SCAN", "LUNG PERFUSION SCAN", "RADIOACTIVE IODINE THERAPY"})
        add("NuclearMed", QStringLiteral("NU"), ++n, QLatin1String(exam), "3", "A");
    n = 0;
    for (const char *session : {"ULTRASOUND THERAPY", "HOT MOIST PACK", "ELECTRICAL STIMULATION", "TRACTION CERVICAL",
                                "TRACTION LUMBAR", "THERAPEUTIC EXERCISE", "GAIT TRAINING", "CHEST PHYSIOTHERAPY",
                                "PARAFFIN BATH", "INFRARED THERAPY"})
        add("PhysicalTherapy", QStringLiteral("PT"), ++n, QLatin1String(session), "3", "C");
    n = 0;
    for (const char *therapy : {"NEBULIZATION", "OXYGEN PER HOUR", "MECHANICAL VENTILATOR PER DAY", "CPAP PER DAY",
                                "INCENTIVE SPIROMETRY", "SPIROMETRY", "CHEST TAPPING ASSIST", "ENDOTRACHEAL SUCTIONING",
                                "PEAK FLOW MEASUREMENT", "OXYGEN TANK RENTAL"})
        add("Respiratory", QStringLiteral("RS"), ++n, QLatin1String(therapy), "3", "C");
    n = 0;
    // Each of the 15 parts takes two consecutive numbers, one a view, so this list ends at XR0030.
    for (const char *part : {"CHEST", "SKULL", "CERVICAL SPINE", "THORACIC SPINE", "LUMBOSACRAL SPINE", "PELVIS",
                             "SHOULDER", "ELBOW", "WRIST", "HAND", "HIP", "KNEE", "ANKLE", "FOOT", "ABDOMEN"})
        for (const char *view : {"PA/AP", "AP/LATERAL"})
            add("Xray", QStringLiteral("XR"), ++n, QStringLiteral("X-RAY %1 %2").arg(QLatin1String(part), QLatin1String(view)),
                "3", "A");
    n = 0;
    for (const char *part : {"WHOLE ABDOMEN", "UPPER ABDOMEN", "KUB", "PELVIC", "TRANSVAGINAL", "OBSTETRIC",
                             "BIOPHYSICAL PROFILE", "THYROID", "BREAST", "SCROTAL", "PROSTATE", "HEPATOBILIARY TREE",
                             "CRANIAL", "SOFT TISSUE", "DOPPLER LOWER EXTREMITIES"})
        add("Ultrasound", QStringLiteral("US"), ++n, QStringLiteral("ULTRASOUND %1").arg(QLatin1String(part)), "3", "A");
    return out;
}

// Other-revenue items: (section, other section, description, type,
// category); the operating room's are of section "OR", rented equipment
// of the other section "EQ".
struct OtherItem {
    // Written to SectionID of the other-revenue table.
    const char *section;
    // Written to OtherSectionID; writeItems also decides NM_Compensable by whether it is empty.
    const char *otherSection;
    const char *description;
    const char *type;
    const char *category;
};

// Built once and returned by reference to a static that lives until the program ends, so callers
// can loop over it without a copy.
const std::vector<OtherItem> &otherItems()
{
    // The position gives the id: the first entry becomes OT0001, the ninth OT0009, the nineteenth
    // OT0019. writeLogs names these three, so new entries belong at the end.
    static const std::vector<OtherItem> list{
        {"OR", "", "OPERATING ROOM FEE MAJOR", "4", ""},
        {"OR", "", "OPERATING ROOM FEE MINOR", "4", ""},
        {"OR", "", "DELIVERY ROOM FEE", "4", ""},
        {"OR", "", "RECOVERY ROOM FEE", "4", ""},
        {"OR", "", "ANESTHESIA MACHINE USE", "4", ""},
        {"OR", "", "CAUTERY MACHINE USE", "4", ""},
        {"OR", "", "OR LINEN PACK", "4", "B"},
        {"OR", "", "OR INSTRUMENT STERILIZATION", "4", "C"},
        {"MS", "EQ", "CARDIAC MONITOR RENTAL", "3", "C"},
        {"MS", "EQ", "INFUSION PUMP RENTAL", "3", "C"},
        {"MS", "EQ", "SUCTION MACHINE RENTAL", "3", "C"},
        {"MS", "EQ", "PULSE OXIMETER RENTAL", "3", "C"},
        {"MS", "", "NEBULIZER KIT", "3", "B"},
        {"MS", "", "MEDICAL CERTIFICATE", "3", "C"},
        {"MS", "", "AMBULANCE SERVICE", "3", "C"},
        {"MS", "", "BLOOD PROCESSING FEE", "3", "A"},
        {"MS", "", "DRESSING CHANGE", "3", "C"},
        {"MS", "", "EMERGENCY ROOM FEE", "3", "C"},
        {"MS", "", "NURSING CARE PER DAY", "1", ""},
        {"MS", "", "ISOLATION ROOM SURCHARGE", "1", ""},
    };
    return list;
}

// Writes the catalogue, the other-revenue items and the revenue centres into the one table of
// chargeable items. The other-revenue items get a second row, under the same id, in their own
// table. The answer counts the rows of both tables.
int writeItems(db::Database &db)
{
    BulkWriter rows(db, QStringLiteral("Build_File.tbcoChargeItem"),
                    {QStringLiteral("ListName"), QStringLiteral("ItemID"), QStringLiteral("Description"),
                     QStringLiteral("Classification"), QStringLiteral("MedType"), QStringLiteral("Category"),
                     QStringLiteral("isSupply"), QStringLiteral("GenericName")});
    const auto add = [&rows](int index, const Item &item) {
        // New null variants for each item, because classify leaves them alone for an unclassified
        // one and a value from the item before would otherwise remain.
        QVariant classification, type, category;
        classify(index, classification, type, category, item);
        rows.add({item.list, item.id, item.description, classification, type, category, number(item.supply ? 1 : 0),
                  optional(item.generic)});
    };
    // The index runs on through all three sources and does not restart with a list, so the pattern
    // of classify continues across them. The catalogue has 2776 items, so OT0001 has index 2776
    // and OT0004, with 2779, stays unclassified.
    int index = 0;
    for (const Item &item : items())
        add(index++, item);

    BulkWriter others(db, QStringLiteral("Build_File.tbcoOtherRevenue"),
                      {QStringLiteral("OtherRevenueID"), QStringLiteral("OtherSectionID"), QStringLiteral("SectionID"),
                       QStringLiteral("NM_Compensable")});
    int n = 0;
    for (const OtherItem &o : otherItems()) {
        // The id is made once and used for both rows, which is what ties an item's description and
        // type to its section.
        const Item item{QStringLiteral("Others"), QStringLiteral("OT%1").arg(++n, 4, 10, QChar(u'0')),
                        QLatin1String(o.description), QLatin1String(o.type), QLatin1String(o.category), false, QString()};
        add(index++, item);
        // Items with another section, here the four equipment rentals OT0009 to OT0012, get "N" in
        // NM_Compensable; for the rest the column stays null.
        others.add({item.id, optional(QLatin1String(o.otherSection)), QLatin1String(o.section),
                    QLatin1String(o.otherSection).isEmpty() ? QVariant() : QVariant(QStringLiteral("N"))});
    }
    for (const RevenueCentre &r : revenueCentres()) {
        // A centre's category number is used as the Medicare type, with 0 turned into "3". The
        // category letter below tests the original number, so a centre with 0 gets type "3" but no
        // "C".
        const QString type = r.category == 0 ? QStringLiteral("3") : QString::number(r.category);
        add(index++, {QStringLiteral("RevenueCenters"), QLatin1String(r.id), QLatin1String(r.name), type,
                      r.category == 3 ? QStringLiteral("C") : QString(), false, QString()});
    }
    // Both batches are completed before their counts are added up.
    rows.flush();
    others.flush();
    return rows.rows() + others.rows();
}

// Writes two kinds of log entries with dates counted back from the hospital's today, so the data
// keep their age relative to that day. No random values are used: the same hospital gives the same
// entries.
int writeLogs(db::Database &db, const Hospital &h)
{
    // A month of classification changes by the supervisor and the clerks.
    BulkWriter logs(db, QStringLiteral("Medicare.tbMedBuildFileLogs"),
                    {QStringLiteral("ItemID"), QStringLiteral("SectionCode"), QStringLiteral("ListCode"),
                     QStringLiteral("UserID"), QStringLiteral("Remarks"), QStringLiteral("TransDate")});
    struct Change {
        const char *item, *section, *list, *remark;
    };
    // The ids must match those that items, otherItems and the revenue centres give out. "RA" and
    // the last "LB" are ids of revenue centres, while "LB0001" is an item of the laboratory.
    static const Change changes[] = {
        {"DR0001", "INV", "INV", "Medicare Type was changed under Drugs"},
        {"DR0009", "INV", "INV", "Medicare Type was changed under Drugs"},
        {"SU0641", "INV", "INV", "Medicare Category was changed under Supplies"},
        {"LB0001", "LB", "LB", "Medicare Category was changed under Xray/Lab"},
        {"LB0004", "LB", "LB", "Non-Medicare Type was changed under Others"},
        {"XR0001", "XR", "XR", "Medicare Category was changed under Xray/Lab"},
        {"US0006", "US", "US", "Medicare Type was changed under Others"},
        {"CT0001", "CT", "CT", "Medicare Category was changed under Xray/Lab"},
        {"HS0002", "HS", "HS", "Medicare Type was changed under Others"},
        {"OT0001", "OR", "OR", "Medicare Type was changed under OR"},
        {"OT0009", "MS", "OT", "Non-Medicare Category was changed under Miscellaneous"},
        {"OT0019", "MS", "OT", "Medicare Type was changed under Room and Board"},
        {"RA", "RA", "RC", "Medicare Type was changed under Room and Board"},
        {"LB", "LB", "RC", "Medicare Category was changed under Xray/Lab"},
    };
    // The entries go to these three users in turn, by the remainder of the counter.
    const QList<QString> users{QStringLiteral("0801"), QStringLiteral("0803"), QStringLiteral("0806")};
    int k = 0;
    for (const Change &c : changes) {
        // Entries are two days apart, from 30 days before today to 4 days before it for the
        // fourteenth. Hours run from 9 to 15, and 5 * k is taken modulo 60 to stay a valid minute:
        // k = 13 gives 15:05.
        const QDateTime at(h.today.addDays(-30 + 2 * k), QTime(9 + k % 7, 5 * k % 60));
        logs.add({QLatin1String(c.item), QLatin1String(c.section), QLatin1String(c.list), users[k % users.size()],
                  QLatin1String(c.remark), at});
        ++k;
    }
    logs.flush();

    // The accreditation data the office keyed in, one row a doctor.
    BulkWriter doctors(db, QStringLiteral("Medicare.tbmedLogs_BuildfileDoctors"),
                       {QStringLiteral("UserID"), QStringLiteral("Remarks"), QStringLiteral("TransDate")});
    // The counter starts again for the doctors, so their first entry belongs to the first user and
    // is 60 days old.
    k = 0;
    for (const Doctor &d : h.doctors) {
        // Skipped doctors do not advance the counter, so neither the days nor the order of users
        // shows a gap.
        if (d.accreditation.isEmpty())
            continue;
        // arg with four strings fills all the places in one pass, so a percent sign and digit
        // inside a value would not be taken for a place of its own.
        doctors.add({users[k % users.size()],
                     QStringLiteral("Dr. %1; Validation Date %2 - %3; AccrNo. %4")
                         .arg(d.id, d.validFrom, d.expires, d.accreditation),
                     QDateTime(h.today.addDays(-60 + k), QTime(10, 30))});
        // Stops after twelve written entries, the last of them 49 days before today. With fewer
        // accredited doctors the loop simply ends earlier.
        if (++k == 12)
            break;
    }
    doctors.flush();
    return logs.rows() + doctors.rows();
}

// Works on claims that are already in the database, so it must run after they are written. The
// count returned is the number of claims chosen, not of rows the updates changed.
int writePurgeTags(db::Database &db, const Hospital &h)
{
    // The oldest claims that are settled (paid or denied) are tagged for
    // purging by the supervisor.
    QStringList tagged;
    // Takes the first matches in the list's own order, so the choice of the oldest rests on
    // confinements being sorted by age.
    for (const Confinement &c : h.confinements) {
        // A confinement must be a claim and have one of the two final outcomes; an open claim must
        // not be marked for purging.
        if (!c.isClaim() || (c.outcome != Outcome::Paid && c.outcome != Outcome::Denied))
            continue;
        tagged << c.idNum;
        // Eight tags at most; with fewer settled claims all of them are tagged, and with none the
        // loop below does nothing.
        if (tagged.size() == 8)
            break;
    }
    // One update for each claim, with the key bound as a parameter and the supervisor's user id
    // recorded as the one who made the change.
    for (const QString &key : tagged)
        db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET ForPurging = '1', UpdateUserID = '0801' WHERE IDNum = ?"),
                   {key});
    return int(tagged.size());
}

// Adds three employers and four members. Only the first member has an employer, so the two tables
// show both a linked pair and entries that stand alone.
int writeUnusedMembers(db::Database &db)
{
    // Members and employers entered once and named by no claim.
    BulkWriter employers(db, QStringLiteral("Medicare.tbMedEmployer"),
                         {QStringLiteral("EmployerNum"), QStringLiteral("ContactNum"), QStringLiteral("EmployerName"),
                          QStringLiteral("EmployerAddress")});
    employers.add({QStringLiteral("30-300000001-1"), QStringLiteral("0495551001"), QStringLiteral("SAN ISIDRO RICE MILL"),
                   QStringLiteral("Purok 3, Brgy. San Isidro, Calauan, Laguna")});
    employers.add({QStringLiteral("30-300000002-7"), QStringLiteral("0495551002"), QStringLiteral("LAGUNA LAKESIDE RESORT"),
                   QStringLiteral("Lakeshore Road, Brgy. Dayap, Calauan, Laguna")});
    employers.add({QStringLiteral("30-300000003-4"), QStringLiteral("0495551003"), QStringLiteral("MAUNLAD HARDWARE"),
                   QStringLiteral("National Highway, Brgy. Maunlad, Calauan, Laguna")});
    // The employers are completed before any member is added, so the number that the first member
    // refers to is already on file.
    employers.flush();
    BulkWriter members(db, QStringLiteral("Medicare.tbMedMember"),
                       {QStringLiteral("MemberNumber"), QStringLiteral("MemberType"), QStringLiteral("LastName"),
                        QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("BirthDate"),
                        QStringLiteral("MemberSex"), QStringLiteral("EmployerNum")});
    // The last value repeats the first employer's number exactly and is the only link between the
    // two; changing one means changing the other.
    members.add({QStringLiteral("990000000011"), QStringLiteral("1"), QStringLiteral("ALCANTARA"), QStringLiteral("ROMEO"),
                 QStringLiteral("DIZON"), day(QDate(1979, 4, 2)), QStringLiteral("M"), QStringLiteral("30-300000001-1")});
    // An empty QVariant is bound as NULL, so this member has no employer, as have the two after
    // it.
    members.add({QStringLiteral("990000000029"), QStringLiteral("1"), QStringLiteral("BALAGTAS"), QStringLiteral("LIGAYA"),
                 QStringLiteral("CRUZ"), day(QDate(1985, 9, 17)), QStringLiteral("F"), QVariant()});
    members.add({QStringLiteral("990000000037"), QStringLiteral("2"), QStringLiteral("CASTILLO"), QStringLiteral("EDGARDO"),
                 QStringLiteral("PANGANIBAN"), day(QDate(1961, 1, 30)), QStringLiteral("M"), QVariant()});
    members.add({QStringLiteral("990000000045"), QStringLiteral("3"), QStringLiteral("DIMAANO"), QStringLiteral("ROSALIE"),
                 QStringLiteral("TOLENTINO"), day(QDate(1992, 12, 8)), QStringLiteral("F"), QVariant()});
    members.flush();
    return employers.rows() + members.rows();
}

} // namespace

// Runs the six writers and answers the sum of their counts. The hospital's identity row and the
// claims must already be in the database, since writeIdentity and writePurgeTags only update rows.
int writeAdministration(db::Database &db, const Hospital &hospital)
{
    // C++ does not fix the order in which the operands of + are evaluated, so no writer here may
    // depend on another having run. One that does needs a statement of its own.
    return writeIdentity(db) + writeSignatories(db) + writeItems(db) + writeLogs(db, hospital) +
           writePurgeTags(db, hospital) + writeUnusedMembers(db);
}

} // namespace cd::demo
