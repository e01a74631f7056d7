/*
 * Builds the demo hospital's code tables in memory, each on first use, and hands out references to
 * static data that stays unchanged afterwards. A fixed list of leaf sections drives the work: it
 * closes the section tree, places the catalogue's codes on the scale and supplies ranges from
 * which further codes are generated. The case-rate codes come last in this chain, since they read
 * the conditions, the packages and the finished scale. The scale must therefore never call back
 * into the case-rate table, or its static initialisation would re-enter itself. Sets of codes
 * already used keep generated entries from repeating earlier ones.
 */
#include "demo/CodeTables.h"

#include "demo/Catalogue.h"

#include <QSet>

namespace cd::demo {

namespace {

// A leaf section of the scale: its code range and the stem of its codes'
// descriptions.
struct Leaf {
    const char *key;
    // Must be the key of a section in rvsSections(), or the leaf hangs outside the tree. It may be
    // a chapter itself, as "_2" is for "_2A".
    const char *parent;
    const char *name;
    // Both ends are inclusive. Ranges must not overlap, because sectionOf takes the first leaf
    // that fits.
    int from, to;
    const char *stem;
    // The lowest unit of the leaf's generated codes; they run from here to 18 above it.
    double baseUnit;
};

const std::vector<Leaf> &leaves()
{
    static const std::vector<Leaf> list = {
        {"_1A1", "_1A", "INCISION AND DRAINAGE", 10040, 10180, "INCISION AND DRAINAGE", 4},
        {"_1A2", "_1A", "EXCISION AND DESTRUCTION", 11000, 11646, "EXCISION, LESION", 6},
        {"_1A3", "_1A", "REPAIR", 12001, 13160, "REPAIR OF WOUND", 5},
        {"_1A4", "_1A", "BREAST", 19000, 19499, "BREAST PROCEDURE", 30},
        {"_1B1", "_1B", "FRACTURES AND DISLOCATIONS", 20000, 27899, "CLOSED TREATMENT OF FRACTURE", 20},
        {"_1B2", "_1B", "ARTHROSCOPY", 29800, 29999, "ARTHROSCOPY", 40},
        {"_1C1", "_1C", "LARYNX AND TRACHEA", 31300, 31899, "LARYNGEAL PROCEDURE", 25},
        {"_1C2", "_1C", "LUNGS AND PLEURA", 32000, 32999, "THORACIC PROCEDURE", 45},
        {"_1D1", "_1D", "HEART AND PERICARDIUM", 33010, 33999, "CARDIAC PROCEDURE", 90},
        {"_1D2", "_1D", "ARTERIES AND VEINS", 34001, 37799, "VASCULAR PROCEDURE", 50},
        {"_1E1", "_1E", "APPENDIX", 44900, 44979, "APPENDICEAL PROCEDURE", 55},
        {"_1E2", "_1E", "LIVER AND BILIARY TRACT", 47000, 47999, "BILIARY PROCEDURE", 80},
        {"_1E3", "_1E", "ABDOMEN, PERITONEUM AND OMENTUM", 49000, 49999, "ABDOMINAL PROCEDURE", 40},
        {"_1F1", "_1F", "KIDNEY AND URETER", 50010, 50980, "RENAL PROCEDURE", 70},
        {"_1F2", "_1F", "BLADDER", 51000, 52700, "BLADDER PROCEDURE", 35},
        {"_1G1", "_1G", "CORPUS UTERI", 58100, 58579, "UTERINE PROCEDURE", 40},
        {"_1G2", "_1G", "OVIDUCT AND OVARY", 58600, 58960, "ADNEXAL PROCEDURE", 45},
        {"_1H1", "_1H", "DELIVERY", 59400, 59622, "DELIVERY SERVICE", 30},
        {"_1H2", "_1H", "ABORTION", 59812, 59857, "TREATMENT OF ABORTION", 20},
        {"_1I1", "_1I", "THYROID AND PARATHYROID", 60000, 60699, "THYROID PROCEDURE", 60},
        {"_1J1", "_1J", "LENS", 66830, 66990, "LENS PROCEDURE", 55},
        {"_1J2", "_1J", "RETINA AND VITREOUS", 67005, 67299, "RETINAL PROCEDURE", 70},
        {"_2A", "_2", "DIAGNOSTIC RADIOLOGY", 70010, 76499, "RADIOLOGIC EXAMINATION", 2},
        {"_2B", "_2", "DIAGNOSTIC ULTRASOUND", 76506, 76999, "ULTRASOUND", 3},
        {"_3A", "_3", "CHEMISTRY", 82000, 84999, "CHEMISTRY PANEL", 1},
        {"_3B", "_3", "HEMATOLOGY AND COAGULATION", 85002, 85999, "BLOOD COUNT", 1},
        {"_4A", "_4", "DIALYSIS", 90935, 90999, "DIALYSIS PROCEDURE", 8},
        {"_4B", "_4", "CARDIOVASCULAR SERVICES", 92950, 93799, "CARDIAC SERVICE", 6},
    };
    return list;
}

const char *const kVariants[] = {"SIMPLE",    "COMPLICATED",  "MULTIPLE", "WITH GRAFT", "REVISION",
                                 "BILATERAL", "LAPAROSCOPIC", "OPEN",     "PARTIAL",    "TOTAL"};
// The empty first entry yields a description without a site. The size must stay in step with the
// modulus 5 in rvsScale, as that of kVariants must with the modulus 10.
const char *const kSites[] = {"", "TRUNK", "ARMS OR LEGS", "FACE, EARS OR EYELIDS", "SCALP, NECK, HANDS OR FEET"};
// An upper limit: codes that the catalogue already holds are skipped and not replaced by others.
constexpr int kCodesPerLeaf = 40;

// Pads with leading zeros to five characters, since codes are compared as text and a shorter form
// would not match.
QString fiveDigits(int code)
{
    return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'));
}

// Where the catalogue's own codes sit on the scale.
QString sectionOf(const QString &code)
{
    // Text that is no number becomes 0, which lies in no leaf.
    const int n = code.toInt();
    for (const Leaf &l : leaves())
        if (n >= l.from && n <= l.to)
            return QString::fromLatin1(l.key);
    // Leaves have gaps between them, so a numeric code such as 19600 also ends here with an empty
    // section.
    return {};
}

} // namespace

const std::vector<RvsSection> &rvsSections()
{
    static const std::vector<RvsSection> list = [] {
        std::vector<RvsSection> out = {
            {"_1", "_0", "SURGERY", 1},
            {"_2", "_0", "RADIOLOGY", 2},
            {"_3", "_0", "PATHOLOGY AND LABORATORY", 3},
            {"_4", "_0", "MEDICINE", 4},
            {"_1A", "_1", "INTEGUMENTARY SYSTEM", 1},
            {"_1B", "_1", "MUSCULOSKELETAL SYSTEM", 2},
            {"_1C", "_1", "RESPIRATORY SYSTEM", 3},
            {"_1D", "_1", "CARDIOVASCULAR SYSTEM", 4},
            {"_1E", "_1", "DIGESTIVE SYSTEM", 5},
            {"_1F", "_1", "URINARY SYSTEM", 6},
            {"_1G", "_1", "FEMALE GENITAL SYSTEM", 7},
            {"_1H", "_1", "MATERNITY CARE AND DELIVERY", 8},
            {"_1I", "_1", "ENDOCRINE SYSTEM", 9},
            {"_1J", "_1", "EYE AND OCULAR ADNEXA", 10},
        };
        // Runs on through all leaves instead of restarting under each parent: "_1B1", the fifth
        // leaf, gets 5 although it is the first under "_1B". Siblings still sort correctly, as the
        // leaves are listed in order.
        int order = 0;
        for (const Leaf &l : leaves())
            out.push_back(
                {QString::fromLatin1(l.key), QString::fromLatin1(l.parent), QString::fromLatin1(l.name), ++order});
        return out;
    }();
    return list;
}

const std::vector<RvsEntry> &rvsScale()
{
    static const std::vector<RvsEntry> list = [] {
        std::vector<RvsEntry> out;
        QSet<QString> taken;
        // The catalogue's codes with the descriptions of the operations they stand for.
        for (const RvsCode &r : rvsCodes()) {
            const QString code = QString::fromLatin1(r.code);
            // Stays empty when no condition uses the code; when several do, the last one's
            // operation is kept.
            QString description;
            for (const Condition &c : conditions())
                if (code == QLatin1String(c.rvs))
                    description = QString::fromUtf8(c.operation);
            out.push_back({code, sectionOf(code), description, r.unit, r.newUnit});
            // Entered before the generated codes, so that the catalogue's units and description
            // win over made-up ones.
            taken.insert(code);
        }
        for (const Leaf &l : leaves()) {
            // Spreads the codes evenly over the range: 10040 to 10180 gives 140 / 40 = 3, hence
            // 10040, 10043 and so on to 10157. The minimum of 1 keeps a range narrower than 40
            // from yielding the same code again and again.
            const int step = std::max(1, (l.to - l.from) / kCodesPerLeaf);
            for (int i = 0; i < kCodesPerLeaf; ++i) {
                const int n = l.from + i * step;
                // Reached only by a range too narrow for 40 codes at step 1.
                if (n > l.to)
                    break;
                const QString code = fiveDigits(n);
                if (taken.contains(code))
                    continue;
                taken.insert(code);
                const QString site = QString::fromLatin1(kSites[i % 5]);
                // The i / 5 shifts the variant by one after every five codes; with i alone each
                // variant would always meet the same site. In "_1A1", i = 13 is code 10079 with
                // variant (2 + 13) % 10 = 5 and site 3: "INCISION AND DRAINAGE, BILATERAL, FACE,
                // EARS OR EYELIDS". The pairs repeat after 25 codes, so a description does not
                // identify a code.
                QString description = QString::fromLatin1(l.stem) + QStringLiteral(", ") +
                                      QString::fromLatin1(kVariants[(i / 5 + i) % 10]);
                if (!site.isEmpty())
                    description += QStringLiteral(", ") + site;
                // Follows i, so a skipped code leaves the others' units unchanged. For i = 13 in
                // "_1A1" the unit is 4 + 3 * 2 = 10 and the new unit 10 + 1 * 0.5 = 10.5.
                const double unit = l.baseUnit + (i % 10) * 2;
                out.push_back({code, QString::fromLatin1(l.key), description, unit, unit + (i % 4) * 0.5});
            }
        }
        return out;
    }();
    return list;
}

const std::vector<CaseRateCode> &caseRateCodes()
{
    static const std::vector<CaseRateCode> list = [] {
        std::vector<CaseRateCode> out;
        // Filled by the first pass without being consulted there, so one code may point to both a
        // case rate and a New-schedule package. The later passes check them before adding.
        QSet<QString> icdTaken, rvsTaken;
        // The conditions' own codes, as their claims carry them.
        for (const Condition &c : conditions()) {
            for (const char *id : {c.caseRate, c.newPackage}) {
                const Package *p = findPackage(id);
                if (!p)
                    continue;
                // A procedure package needs an RVS code to be entered by; without one the
                // condition falls through to its ICD code.
                if (QLatin1String(p->caseType) == QLatin1String("2") && c.rvs[0]) {
                    out.push_back({QString::fromLatin1(c.rvs),
                                   true,
                                   QString::fromUtf8(c.operation),
                                   QString::fromLatin1(p->id),
                                   {}});
                    rvsTaken.insert(QString::fromLatin1(c.rvs));
                } else {
                    out.push_back({QString::fromLatin1(c.icd), false, QString::fromUtf8(c.finalDiagnosis),
                                   QString::fromLatin1(p->id), QString::fromUtf8(p->name)});
                    icdTaken.insert(QString::fromLatin1(c.icd));
                }
            }
        }
        // The other codes of each condition's ICD category point to its case rate.
        static const char *const qualifiers[] = {
            "WITHOUT COMPLICATION", "WITH COMPLICATION", "RECURRENT", "ACUTE", "CHRONIC", "SEVERE", "MILD", "MODERATE",
            "OTHER SPECIFIED",      "UNSPECIFIED"};
        // Lets the first condition with a case rate claim the whole category.
        QSet<QString> categories;
        for (const Condition &c : conditions()) {
            const Package *p = findPackage(c.caseRate);
            if (!p)
                continue;
            const QString icd = QString::fromLatin1(c.icd);
            // The part before the point: "A97.0" gives "A97".
            const QString category = icd.section(u'.', 0, 0);
            if (categories.contains(category))
                continue;
            // Recorded only once a package is found, so a condition without a case rate does not
            // block a later one of the same category.
            categories.insert(category);
            // The digit also picks the qualifier, which is why that list needs ten entries.
            for (int d = 0; d <= 9; ++d) {
                const QString code = category + u'.' + QString::number(d);
                if (icdTaken.contains(code))
                    continue;
                icdTaken.insert(code);
                out.push_back(
                    {code, false,
                     QString::fromUtf8(c.finalDiagnosis) + QStringLiteral(", ") + QString::fromLatin1(qualifiers[d]),
                     QString::fromLatin1(p->id), QString::fromUtf8(p->name)});
            }
        }
        // The neighbours of an operation on the scale are paid by its case rate.
        for (const Condition &c : conditions()) {
            const Package *p = findPackage(c.caseRate);
            if (!p || !c.rvs[0] || QLatin1String(p->caseType) != QLatin1String("2"))
                continue;
            // Keeps neighbours within the operation's own leaf even where the distance of 60
            // reaches into the next one, as from 66984 in "_1J1" to 67005 in "_1J2".
            const QString section = sectionOf(QString::fromLatin1(c.rvs));
            int added = 0;
            // Takes the first four matches in scale order, not the nearest four: catalogue codes
            // come first, then generated ones upwards. Lens codes are generated in steps of 4 from
            // 66830, so for 66984 the first within 60 is 66926.
            for (const RvsEntry &e : rvsScale()) {
                if (added >= 4 || e.section != section || rvsTaken.contains(e.code) ||
                    std::abs(e.code.toInt() - QString::fromLatin1(c.rvs).toInt()) > 60)
                    continue;
                // Keeps a later operation from claiming the same neighbour for another package.
                rvsTaken.insert(e.code);
                out.push_back({e.code, true, e.description, QString::fromLatin1(p->id), {}});
                ++added;
            }
        }
        // Codes of the withdrawn rates.
        out.push_back({QStringLiteral("A97.0"), false, QStringLiteral("DENGUE WITHOUT WARNING SIGNS"),
                       QStringLiteral("46"), QStringLiteral("DENGUE WITHOUT WARNING SIGNS (WITHDRAWN RATE)")});
        out.push_back({QStringLiteral("A97.2"), false, QStringLiteral("SEVERE DENGUE"), QStringLiteral("47"),
                       QStringLiteral("SEVERE DENGUE (WITHDRAWN RATE)")});
        // The package name stays empty here as for the other procedure codes, since it is written
        // only with ICD codes.
        out.push_back({QStringLiteral("66982"),
                       true,
                       QStringLiteral("EXTRACAPSULAR CATARACT REMOVAL, COMPLEX"),
                       QStringLiteral("48"),
                       {}});
        return out;
    }();
    return list;
}

const CodedProcedure *codedProcedure(const QString &rvs)
{
    static const CodedProcedure list[] = {
        {"59400", "73.59", "OTHER MANUALLY ASSISTED DELIVERY"},
        {"59513", "74.1", "LOW CERVICAL CESAREAN SECTION"},
        {"44950", "47.09", "OTHER APPENDECTOMY"},
        {"47600", "51.22", "CHOLECYSTECTOMY"},
        {"49505", "53.00", "UNILATERAL REPAIR OF INGUINAL HERNIA"},
        {"58150", "68.49", "OTHER AND UNSPECIFIED TOTAL ABDOMINAL HYSTERECTOMY"},
        {"58120", "69.09", "OTHER DILATION AND CURETTAGE"},
        {"60240", "06.4", "COMPLETE THYROIDECTOMY"},
        {"19303", "85.41", "UNILATERAL SIMPLE MASTECTOMY"},
        {"66984", "13.59", "OTHER EXTRACAPSULAR EXTRACTION OF LENS"},
        {"90935", "39.95", "HEMODIALYSIS"},
        {"10060", "86.04", "OTHER INCISION WITH DRAINAGE OF SKIN AND SUBCUTANEOUS TISSUE"},
    };
    // Compares the text exactly. The pointer returned leads into the static array and stays valid,
    // so the caller must not free it.
    for (const CodedProcedure &p : list)
        if (rvs == QLatin1String(p.rvs))
            return &p;
    return nullptr;
}

} // namespace cd::demo
