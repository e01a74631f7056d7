/*
 * Moves a claim's special considerations between the database and a plain struct of window fields.
 * Loading reads two independent rows, one through Medic_GetConfinementInfo and one from
 * Medicare.tbMedActual. Saving first checks the two outside totals, then reads the stored row,
 * sends the fields as positional arguments to Medic_SaveConfinementInfo and last updates
 * tbMedActual. The paid-by and newborn care boxes travel as letter codes, built by threeLetters
 * and read back by checkByLetters, so the letters given to both must agree.
 */
#include "entry/SpecialConsiderations.h"

#include "entry/ChargesTab.h"
#include "entry/EntryError.h"
#include "common/StoredMoments.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"

namespace cd::entry {

namespace {

// Stands for no date: the constructor gives it to the picker fields, and the load uses it where a
// column holds no valid date.
const QDate kPickerStart(1900, 1, 1);

// The package dates' columns, in the pickers' order.
const char *const kAnimalBiteColumns[] = {"ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven", "ABPackageRIG",
                                          "ABPackageOthers"};
// Load and save both walk these tables by the size of the date arrays, so a table needs a name for
// each element, five above and four here. The save also sends the dates in this order.
const char *const kMcpColumns[] = {"MCPPackageFirst", "MCPPackageSecond", "MCPPackageThird", "MCPPackageFourth"};

// Takes one letter per box, from checked when the box is set and from cleared when it is not:
// {true, false, true} with "MHO" and "ABC" gives "MBO". Both strings need at least three
// characters.
QString threeLetters(const std::array<bool, 3> &boxes, const char *checked, const char *cleared)
{
    QString code;
    for (int i = 0; i < 3; ++i)
        code += QLatin1Char(boxes[static_cast<size_t>(i)] ? checked[i] : cleared[i]);
    return code;
}

// A code of three letters checks box 0, 1, 2 by its first, second and last
// letter; a box whose letter does not match keeps its state.
void checkByLetters(const QString &code, const char *letters, std::array<bool, 3> &boxes)
{
    // These tests only set boxes, they never clear one. For the letters "MHO", the code "MBO" sets
    // 0 and 2, "MH" sets 0 and 1 because its last letter is not O, and a lone "O" sets 2. The size
    // tests keep at() within the code.
    if (code.size() >= 1 && code.at(0) == QLatin1Char(letters[0]))
        boxes[0] = true;
    if (code.size() >= 2 && code.at(1) == QLatin1Char(letters[1]))
        boxes[1] = true;
    if (!code.isEmpty() && code.back() == QLatin1Char(letters[2]))
        boxes[2] = true;
}

// References into one ear's three boxes, so writing a member writes the struct it came from; an
// EarFields must not outlive that struct.
struct EarFields {
    bool &pass, &refer, &notPerformed;
};

EarFields earOf(SpecialConsiderations &s, Ear ear)
{
    return ear == Ear::Right ? EarFields{s.chkNHSTRightEarP, s.chkNHSTRightEarR, s.chkNHSTRightEarNP}
                             : EarFields{s.chkNHSTLeftEarP, s.chkNHSTLeftEarR, s.chkNHSTLeftEarNP};
}

void applyEar(SpecialConsiderations &s, Ear ear, const QString &code)
{
    EarFields f = earOf(s, ear);
    // The whole code must match, so at most one box ends up set, and any other code, an empty one
    // included, clears all three.
    f.pass = code == u"P";
    f.refer = code == u"R";
    f.notPerformed = code == u"X";
}

double outsideTotal(QString &box, OutsidePurchase purchase)
{
    // box is the caller's field, so the filled-in 0 stays there even when a later check stops the
    // save.
    if (box.isEmpty())
        box = QStringLiteral("0");
    if (const std::optional<QString> refusal = outsideRefusal(purchase, box))
        throw EntryError(num::nothingSaved(*refusal));
    // Uses the optional without a test, which relies on outsideRefusal turning down whatever
    // readAmount cannot read.
    return fmt::readAmount(box)->toDouble();
}

} // namespace

SpecialConsiderations::SpecialConsiderations()
{
    dpABPackage.fill(kPickerStart);
    dpMCPPackage.fill(kPickerStart);
    dpLMP = kPickerStart;
    dtpCataractExpiryDate.fill(kPickerStart);
}

QString paidByCode(const std::array<bool, 3> &boxes)
{
    return threeLetters(boxes, "MHO", "ABC");
}

QString newbornCareCode(const std::array<bool, 3> &boxes)
{
    return threeLetters(boxes, "ENH", "ABC");
}

void hearingBoxClicked(SpecialConsiderations &s, Ear ear, HearingBox box)
{
    EarFields f = earOf(s, ear);
    // The order must follow the HearingBox enumerators, whose values serve as indexes below.
    bool *boxes[] = {&f.pass, &f.refer, &f.notPerformed};
    const int clicked = static_cast<int>(box);
    // The box already has its new state here, so a cleared one means it was just unchecked and the
    // other two stay.
    if (!*boxes[clicked])
        return;
    for (int i = 0; i < 3; ++i)
        if (i != clicked)
            *boxes[i] = false;
}

QString hearingResult(const SpecialConsiderations &s, Ear ear)
{
    // earOf needs a non-const struct for its references; the cast serves only that, as the fields
    // are read here and not written.
    EarFields f = earOf(const_cast<SpecialConsiderations &>(s), ear);
    QString code;
    if (f.pass)
        code += u'P';
    if (f.refer)
        code += u'R';
    if (f.notPerformed)
        code += u'X';
    return code;
}

void LoadConfinementInfo(db::Database &db, const QString &idNum, SpecialConsiderations &s)
{
    const QString key = idNum.trimmed();
    const db::Recordset c = db.call(QStringLiteral("Medicare..Medic_GetConfinementInfo"), {key});
    // A claim without this row goes on to the second query, so who paid and the outside totals can
    // still load.
    if (!c.isEmpty()) {
        auto text = [&c](const char *column) { return c.text(QLatin1String(column)); };
        auto flag = [&c](const char *column) { return c.flag(QLatin1String(column)); };
        auto date = [&c](const char *column) {
            const QDateTime at = c.dateTime(QLatin1String(column));
            return at.isValid() ? at.date() : kPickerStart;
        };
        s.optReferred = flag("isPatientReferred") ? 0 : 1;
        static const QString dispositions = QStringLiteral("IRHAE");
        const QString disposition = text("PatientDisposition");
        // The length test is needed because indexOf finds an empty text at 0 and "RH" at 1. "H"
        // gives 2; "T" or an unknown code gives -1 and so option 5.
        const qsizetype d = disposition.size() == 1 ? dispositions.indexOf(disposition) : -1;
        s.optDisposition = d >= 0 ? static_cast<int>(d) : 5;
        s.optAccomodation = text("AccomodationType") == u"P" ? 0 : 1;
        const char *const procedures[] = {"isHemoProcedure", "isPDProcedure",     "isRLINACProcedure",
                                          "isRCOBALTProcedure", "isBTProcedure", "isBrachyProcedure",
                                          "isChemoProcedure", "isSDProcedure"};
        for (int i = 0; i < 8; ++i)
            s.chkProcedure[static_cast<size_t>(i)] = flag(procedures[i]);
        const char *const essential[] = {"ENewbornCareIDON", "ENewbornCareEStSC", "ENewbornCareTCC",
                                         "ENewbornCareEP",   "ENewbornCareWotN",  "ENewbornCareVkA",
                                         "ENewbornCareBCGV", "ENewbornCareNsoMBfEBFI", "ENewbornCareHepaB"};
        // Compared as text: only exactly "1" checks the box, and anything else clears it.
        for (int i = 0; i < 9; ++i)
            s.chkEssentialNBCare[static_cast<size_t>(i)] = text(essential[i]) == u"1";
        const QString phase = text("TBDotsPackge");
        if (phase == u"I")
            s.optTBDots = 0;
        else if (phase == u"M")
            s.optTBDots = 1;
        checkByLetters(text("NewbornCarePackge"), "ENH", s.chkNewbornCP);
        s.chkProcedure[8] = flag("isIMRTProcedure");
        applyEar(s, Ear::Right, text("NewbornHearingScreeningTestRightEar"));
        applyEar(s, Ear::Left, text("NewbornHearingScreeningTestLeftEar"));
        s.txtReferringHCI = text("NameOfReferralHCI");
        s.txtReferringHCIAddress = text("ReferralAddress");
        s.txtReferralReason = text("ReferralReason");
        const char *const dates[] = {"HemoProcedureDates",  "PDProcedureDates",     "RLINACProcedureDates",
                                     "RCOBALTProcedureDates", "BTProcedureDates",   "BrachyProcedureDates",
                                     "ChemoProcedureDates", "SDProcedureDates",     "IMRTProcedureDates"};
        for (int i = 0; i < 9; ++i)
            s.txtProcedures[static_cast<size_t>(i)] = text(dates[i]);
        s.txtZBenefit = text("ZBPCode");
        for (size_t i = 0; i < s.dpABPackage.size(); ++i)
            s.dpABPackage[i] = date(kAnimalBiteColumns[i]);
        for (size_t i = 0; i < s.dpMCPPackage.size(); ++i)
            s.dpMCPPackage[i] = date(kMcpColumns[i]);
        s.dpLMP = date("LMPPackage");
        s.txtLaboratoryNumber = text("LaboratoryNumber");
        s.txtFilterCardNo = text("NCPFilterCardNo");
        s.txtCataract[0] = text("CataractPreAuth");
        s.txtCataract[1] = text("LeftEyeIOLStickerNumber");
        s.dtpCataractExpiryDate[0] = date("LeftEyeIOLExpiryDate");
        s.txtCataract[2] = text("RightEyeIOLStickerNumber");
        s.dtpCataractExpiryDate[1] = date("RightEyeIOLExpiryDate");
        s.txtReferredIHCPAccreCode = text("pReferredIHCPAccreCode");
        s.txtNTPCardNo = text("NTPCardNo");
        s.txtNHSRegCardNo = text("NewbornHearingScreeningRegistryCardNo");
        s.txtReferredHCIName = text("ReferredByHCIName");
    }

    const db::Recordset a = db.query(QStringLiteral("SELECT PaidBy, DocPaidBy, DrugsOutside, LabOutside "
                                                    "FROM Medicare.tbMedActual WHERE IDNum = ?"),
                                     {key});
    if (a.isEmpty())
        return;
    checkByLetters(a.text(QStringLiteral("PaidBy")), "MHO", s.optPaidBy);
    checkByLetters(a.text(QStringLiteral("DocPaidBy")), "MHO", s.optDocPaidBy);
    s.txtTotalDrugs = fmt::numberText(a.money(QStringLiteral("DrugsOutside")));
    s.txtTotalLab = fmt::numberText(a.money(QStringLiteral("LabOutside")));
}

void SaveConfinementInfo(db::Database &db, const QString &admissionNo, SpecialConsiderations &s)
{
    const QString paidBy = paidByCode(s.optPaidBy);
    const QString docPaidBy = paidByCode(s.optDocPaidBy);
    const double drugs = outsideTotal(s.txtTotalDrugs, OutsidePurchase::Drugs);
    const double lab = outsideTotal(s.txtTotalLab, OutsidePurchase::Examinations);
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    static const char dispositions[] = "IRHAE";
    // The reverse of the load's lookup, so the two letter strings must stay alike: option 2 gives
    // "H", while 5 or a value out of range gives "T".
    const QString disposition = s.optDisposition >= 0 && s.optDisposition < 5
                                    ? QString(QLatin1Char(dispositions[s.optDisposition]))
                                    : QStringLiteral("T");
    const QString phase = s.optTBDots == 0 ? QStringLiteral("I") : s.optTBDots == 1 ? QStringLiteral("M") : QString();
    // A picker still showing its stored day sends the stored value whole,
    // with the time of day and milliseconds the picker does not show.
    const db::Recordset stored = db.query(QStringLiteral("SELECT * FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?"),
                                          {admissionNo.trimmed()});
    // Compares with the row as it was read before the save procedure runs. An invalid date is
    // passed on unchanged; when the claim has no row yet, keptDay gets an invalid stored moment
    // beside the shown day.
    auto day = [&stored](const char *column, const QDate &shown) -> QVariant {
        if (!shown.isValid())
            return shown;
        const QDateTime was = stored.isEmpty() ? QDateTime() : stored.dateTime(QLatin1String(column));
        return keptDay(was, shown);
    };

    // The procedure takes its arguments by position, so the order of everything added from here to
    // the call must follow its parameter list.
    db::Params args{admissionNo,
                    flag(s.optReferred == 0),
                    s.txtReferringHCI,
                    s.txtReferringHCIAddress,
                    s.txtReferralReason,
                    disposition,
                    s.optAccomodation == 0 ? QStringLiteral("P") : QStringLiteral("N")};
    // Eight flags, then eight date texts; the ninth of each goes near the end of the list, there
    // with its dates before its flag.
    for (int i = 0; i < 8; ++i)
        args.push_back(flag(s.chkProcedure[static_cast<size_t>(i)]));
    for (int i = 0; i < 8; ++i)
        args.push_back(s.txtProcedures[static_cast<size_t>(i)]);
    args.push_back(s.txtZBenefit);
    for (size_t i = 0; i < s.dpABPackage.size(); ++i)
        args.push_back(day(kAnimalBiteColumns[i], s.dpABPackage[i]));
    for (size_t i = 0; i < s.dpMCPPackage.size(); ++i)
        args.push_back(day(kMcpColumns[i], s.dpMCPPackage[i]));
    for (bool b : s.chkEssentialNBCare)
        args.push_back(flag(b));
    const QVariant lmp = day("LMPPackage", s.dpLMP);
    const QVariant leftExpiry = day("LeftEyeIOLExpiryDate", s.dtpCataractExpiryDate[0]);
    const QVariant rightExpiry = day("RightEyeIOLExpiryDate", s.dtpCataractExpiryDate[1]);
    // txtCataract holds the pre-authorisation, then the left and the right sticker number, so each
    // expiry date goes right after its own eye's number.
    args.insert(args.end(), {phase, newbornCareCode(s.chkNewbornCP), s.txtLaboratoryNumber, lmp,
                             s.txtCataract[0], s.txtCataract[1], leftExpiry, s.txtCataract[2],
                             rightExpiry, s.txtFilterCardNo, s.txtProcedures[8],
                             flag(s.chkProcedure[8]), s.txtReferredIHCPAccreCode, s.txtNTPCardNo,
                             s.txtReferredHCIName});
    db.call(QStringLiteral("Medicare..Medic_SaveConfinementInfo"), args);

    db.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PaidBy = ?, DocPaidBy = ?, DrugsOutside = ?, "
                              "LabOutside = ? WHERE IDNum = ?"),
               {paidBy, docPaidBy, QVariant::fromValue(num::Currency::fromDouble(drugs)),
                QVariant::fromValue(num::Currency::fromDouble(lab)), admissionNo.trimmed()});
}

void LoadPBEFnfo(db::Database &db, const QString &idNum, PbefOptions &pbef)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetPBEFInfo"), {idNum.trimmed()});
    // A missing row and a NULL answer differ: without a row all three options are cleared, with a
    // NULL they stay as they were.
    if (rs.isEmpty()) {
        pbef = {};
        return;
    }
    if (rs.isNull(QStringLiteral("isPBEF")))
        return;
    // Each known value assigns the whole struct, so exactly one option is on afterwards.
    switch (rs.integer(QStringLiteral("isPBEF"), -1)) {
    case 1:
        pbef = {true, false, false};
        break;
    case 0:
        pbef = {false, true, false};
        break;
    case 2:
        pbef = {false, false, true};
        break;
    default:
        break;
    }
}

bool isExistsPHICTable(db::Database &db, const QString &code)
{
    return !db.query(QStringLiteral("SELECT PHICCode FROM Medicare.tbAdmPHICtable WHERE PHICCode = ?"), {code})
                .isEmpty();
}

} // namespace cd::entry
