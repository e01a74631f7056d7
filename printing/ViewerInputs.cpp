/*
 * Keeps the values that windows hand to the three report viewers before a report opens. Each
 * viewer has a list of declared inputs, and set() and apply() turn an incoming value into its
 * declared kind before storing it, so bad input is refused on the way in and not when the report
 * reads it. The typed readers all go through stored(), which decides what an unset input means.
 * Each viewer's state is one static object, so a value stays until it is set again; apply() does
 * not clear what an earlier call left.
 */
#include "printing/ViewerInputs.h"

#include "platform/db/Recordset.h"
#include "platform/fmt/Format.h"
#include "platform/num/NumError.h"
#include "platform/num/Rounding.h"

#include <stdexcept>

namespace cd::printing {

namespace {

// Throws with the input's name, the expected kind and the value as text. Being noreturn, it lets
// convert() use the number right after its check.
[[noreturn]] void refuse(const QString &name, const QVariant &value, const char *kind)
{
    throw std::invalid_argument(QStringLiteral("The report viewer's %1 takes %2, not \"%3\".")
                                    .arg(name, QLatin1String(kind), db::Recordset::toText(value))
                                    .toStdString());
}

// Reads a value as a number, or gives nothing when it has none. Blank text counts as 0, other text
// is left to fmt::readNumber, and the remaining types go through QVariant's own conversion.
std::optional<double> numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0; // True is -1, as the callers' flags were
    case QMetaType::QString:
        if (value.toString().trimmed().isEmpty())
            return 0.0;
        return fmt::readNumber(value.toString());
    default:
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
}

// Gives the one form in which each kind is stored: QString, qint16, double or bool. Anything that
// does not fit is refused by exception.
QVariant convert(const QString &name, InputKind kind, const QVariant &value)
{
    // A null stays null whatever the kind. Once stored it still counts as set, so it does not trip
    // the failsUnset check in stored().
    if (value.isNull())
        return {};
    switch (kind) {
    case InputKind::Text:
        return db::Recordset::toText(value);
    case InputKind::Integer: {
        const auto d = numberOf(value);
        if (!d)
            refuse(name, value, "a whole number");
        try {
            // The number must fit 16 bits: 40000 is refused with the range in the message. A Bool
            // arrives as -1 or 0, so True given to a whole-number input is stored as -1.
            return QVariant::fromValue<qint16>(num::toInt16(*d));
        } catch (const num::OverflowError &) {
            refuse(name, value, "a whole number from -32768 to 32767");
        }
    }
    case InputKind::Number: {
        const auto d = numberOf(value);
        if (!d)
            refuse(name, value, "a number");
        return *d;
    }
    case InputKind::Flag: {
        // A Bool is taken as it is, and the words True and False in any letter case, or blank
        // text, are settled before numbers are tried. What remains must be a number, where 0 is
        // false and anything else, such as -1 or 2, is true.
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.isEmpty())
                return false;
        }
        const auto d = numberOf(value);
        if (!d)
            refuse(name, value, "True or False");
        return *d != 0.0;
    }
    }
    // Each case above returns or throws, so only a kind without a case gets here.
    return {};
}

} // namespace

ViewerInputState::ViewerInputState(std::vector<InputDef> defs) : defs_(std::move(defs)) {}

// Names match exactly, letter case included. An unknown name throws, so a misspelt input shows up
// at once instead of reading as blank.
const InputDef &ViewerInputState::def(const QString &name) const
{
    for (const InputDef &s : defs_)
        if (s.name == name)
            return s;
    throw std::invalid_argument(QStringLiteral("The report viewer has no input %1.").arg(name).toStdString());
}

// Tells whether the name is declared, not whether it has a value; unlike def() it does not throw.
bool ViewerInputState::hasInput(const QString &name) const
{
    for (const InputDef &s : defs_)
        if (s.name == name)
            return true;
    return false;
}

// The name is checked and the value converted before the insert, so a refused value leaves the
// earlier one in place.
void ViewerInputState::set(const QString &name, const QVariant &value)
{
    const InputDef &s = def(name);
    values_.insert(s.name, convert(s.name, s.kind, value));
}

// Stores the inputs in the order given, so the last of a repeated name wins. The dialog's values
// are no declared input: they are handed back instead of stored, or null when none came. If one
// input is refused, those before it stay set.
const ReportDialogValues *ViewerInputState::apply(const nav::ViewerInputs &inputs)
{
    const ReportDialogValues *dialog = nullptr;
    for (const nav::Input &i : inputs.inputs()) {
        if (i.name == ReportDialogValues::inputName())
            dialog = ReportDialogValues::from(i.value);
        else
            set(i.name, i.value);
    }
    return dialog;
}

// An undeclared name throws even before the look-up. A declared but unset one gives a null value,
// unless it is marked failsUnset, as ReportOption is for the second and third viewers.
QVariant ViewerInputState::stored(const QString &name) const
{
    const InputDef &s = def(name);
    const auto it = values_.constFind(name);
    if (it != values_.constEnd())
        return *it;
    if (s.failsUnset)
        throw std::runtime_error(
            QStringLiteral("The report viewer's %1 has no value: no window has set it.").arg(name).toStdString());
    return {};
}

QString ViewerInputState::text(const QString &name) const
{
    return db::Recordset::toText(stored(name));
}

// An unset input reads as 0, so a caller cannot tell it from a stored 0 unless the input is marked
// failsUnset.
qint16 ViewerInputState::integer(const QString &name) const
{
    return stored(name).value<qint16>();
}

// Meant for inputs of kind Number. A text input such as TotalPF would be converted by QVariant
// here, which gives 0 for "1,200.50" because of the comma.
double ViewerInputState::number(const QString &name) const
{
    return stored(name).toDouble();
}

bool ViewerInputState::flag(const QString &name) const
{
    return stored(name).toBool();
}

const std::vector<InputDef> &mainViewerInputDefs()
{
    using K = InputKind;
    // The kind decides what a reader gets back: DocCount is text while DocCount1 to DocCount3 are
    // whole numbers, and isPBEF is a whole number despite its name, so True is kept there as -1.
    static const std::vector<InputDef> defs = {
        {QStringLiteral("WhatReport"), K::Integer},     {QStringLiteral("ReportType"), K::Integer},
        {QStringLiteral("ReportOption"), K::Integer},   {QStringLiteral("YearNumber"), K::Integer},
        {QStringLiteral("PreviousMonth"), K::Integer},  {QStringLiteral("StartDate"), K::Text},
        {QStringLiteral("EndDate"), K::Text},           {QStringLiteral("ReportDate"), K::Text},
        {QStringLiteral("IdNum"), K::Text},             {QStringLiteral("UserID"), K::Text},
        {QStringLiteral("PatientName"), K::Text},       {QStringLiteral("HospNum"), K::Text},
        {QStringLiteral("RoomID"), K::Text},            {QStringLiteral("TotalDeduction"), K::Text},
        {QStringLiteral("TotalPF"), K::Text},           {QStringLiteral("DocCount"), K::Text},
        {QStringLiteral("SurCount"), K::Text},          {QStringLiteral("Anecount"), K::Text},
        {QStringLiteral("BenefitDrug"), K::Number},     {QStringLiteral("BenefitOthers"), K::Number},
        {QStringLiteral("MedicType"), K::Text},         {QStringLiteral("Title"), K::Text},
        {QStringLiteral("Agency"), K::Text},            {QStringLiteral("Category"), K::Text},
        {QStringLiteral("CompanyID"), K::Text},         {QStringLiteral("Company"), K::Text},
        {QStringLiteral("PrepareBy"), K::Text},         {QStringLiteral("CheckedBy"), K::Text},
        {QStringLiteral("Month"), K::Text},             {QStringLiteral("StartCount"), K::Text},
        {QStringLiteral("PageCount"), K::Text},         {QStringLiteral("RevenueID"), K::Text},
        {QStringLiteral("ORNumber"), K::Text},          {QStringLiteral("DoctorID"), K::Text},
        {QStringLiteral("SignatoryID"), K::Text},       {QStringLiteral("Signatory"), K::Text},
        {QStringLiteral("OffCap"), K::Text},            {QStringLiteral("DateSigned"), K::Text},
        {QStringLiteral("Address1"), K::Text},          {QStringLiteral("Address2"), K::Text},
        {QStringLiteral("CaseTypeName"), K::Text},      {QStringLiteral("PatientType"), K::Text},
        {QStringLiteral("TrackingNumber"), K::Text},    {QStringLiteral("TransmittalNum"), K::Text},
        {QStringLiteral("CaptionName"), K::Text},       {QStringLiteral("isPBEF"), K::Integer},
        {QStringLiteral("Refiled"), K::Flag},           {QStringLiteral("Direct"), K::Flag},
        {QStringLiteral("isHemo"), K::Flag},            {QStringLiteral("isVoluntary"), K::Flag},
        {QStringLiteral("PaymentRegisterByDate"), K::Flag}, {QStringLiteral("PaymentByAPV"), K::Flag},
        {QStringLiteral("APVNumber"), K::Text},         {QStringLiteral("DocCount1"), K::Integer},
        {QStringLiteral("DocCount2"), K::Integer},      {QStringLiteral("DocCount3"), K::Integer},
        {QStringLiteral("isPreprinted"), K::Flag},      {QStringLiteral("ACRPart"), K::Text},
        {QStringLiteral("UserName"), K::Text},          {QStringLiteral("FinanceReport"), K::Text},
        {QStringLiteral("FinancialReportFormat"), K::Text}, {QStringLiteral("Pensioner"), K::Integer},
        {QStringLiteral("SelfEmployed"), K::Integer},   {QStringLiteral("TransmittAll"), K::Integer},
        {QStringLiteral("strtype"), K::Text},
    };
    return defs;
}

// Callers share this one state, made on first use with its own copy of the definitions.
ViewerInputState &frmViewInputs()
{
    static ViewerInputState state(mainViewerInputDefs());
    return state;
}

namespace {

// Inputs by kind: "TName" text, "IName" whole number, "NName" double,
// "FName" truth value, "UName" whole number that fails unset.
std::vector<InputDef> defsOf(std::initializer_list<const char *> list)
{
    // The first character is the kind and the rest is the name, unchanged: "UReportOption" becomes
    // ReportOption, a whole number that fails unset, and "Tstrtype" becomes strtype.
    std::vector<InputDef> out;
    for (const char *entry : list) {
        const QString name = QString::fromLatin1(entry + 1);
        switch (entry[0]) {
        case 'T': out.push_back({name, InputKind::Text}); break;
        case 'I': out.push_back({name, InputKind::Integer}); break;
        case 'N': out.push_back({name, InputKind::Number}); break;
        case 'F': out.push_back({name, InputKind::Flag}); break;
        case 'U': out.push_back({name, InputKind::Integer, true}); break;
        // A wrong letter surfaces on the first call that needs the list, not at compile time.
        default: throw std::logic_error("an input without its kind");
        }
    }
    return out;
}

} // namespace

const std::vector<InputDef> &secondViewerInputDefs()
{
    static const std::vector<InputDef> defs = defsOf({
        "IWhatReport", "TReportDate",   "TStartDate",     "TEndDate",      "TIdNum",        "TUserID",
        "TAddress1",   "TAddress2",     "TMedicType",     "TTitle",        "TUserName",     "TSignatory",
        "TOffCap",     "TDateSigned",   "TAgency",        "IReportType",   "TStartCount",   "TPatientName",
        "TTotalDeduction", "TTotalPF",  "IYearNumber",    "UReportOption", "TMonth",        "TPrepareBy",
        "TCheckedBy",  "TCompanyID",    "TCompany",       "FDirect",       "TORNumber",     "IPreviousMonth",
        "TCaptionName", "FRefiled",     "TDoctorID",      "THospNum",      "TRoomID",       "TCategory",
        "TPageCount",  "TRevenueID",    "TTransmittalNum", "TPatientType", "NBenefitDrug",  "NBenefitOthers",
        "Tstrtype",
    });
    return defs;
}

const std::vector<InputDef> &thirdViewerInputDefs()
{
    // The inputs that the third catalogue names, such as WaiverType, Session and TotalORAmount,
    // are declared here; a rename has to be made in both places.
    static const std::vector<InputDef> defs = defsOf({
        "IWhatReport", "TReportDate",   "TStartDate",     "TEndDate",      "TIdNum",        "TUserID",
        "TAddress1",   "TWaiverType",   "TTransDate",     "TAddress2",     "TMedicType",    "TCaseTypeName",
        "TTitle",      "TUserName",     "NAmountVariousOR", "NTotalORAmount", "TSignatory", "TOffCap",
        "TDateSigned", "TAgency",       "IReportType",    "TAPVNumber",    "TStartCount",   "TPatientName",
        "TTotalDeduction", "TExamNameVarious", "TRefNum", "TTotalPF",      "IYearNumber",   "UReportOption",
        "TMonth",      "TPrepareBy",    "TCheckedBy",     "TCompanyID",    "TMemberType",   "TORNumber",
        "TCompany",    "FDirect",       "FisSingleOR",    "TAPVNum",       "TAPVType",      "IPreviousMonth",
        "TSession",    "TCaptionName",  "TPatientType",   "FRefiled",      "TDoctorID",     "THospNum",
        "TRoomID",     "TCategory",     "TPageCount",     "TRevenueID",    "TTransmittalNum", "NBenefitDrug",
        "NBenefitOthers",
    });
    return defs;
}

ViewerInputState &frmView2Inputs()
{
    static ViewerInputState state(secondViewerInputDefs());
    return state;
}

// Separate from the other two states: an input set for one viewer is not seen by the others, even
// under the same name.
ViewerInputState &frmView3Inputs()
{
    static ViewerInputState state(thirdViewerInputDefs());
    return state;
}

} // namespace cd::printing
