/*
 * Turns a catalogue entry into an opened report with its parameters filled, then logs its tables
 * on to a database. runEntry leaves the database name, report and subreports in the ViewerLoad,
 * and logOnTables reads them there, so it has to run second. The functions in from and when return
 * closures for entries to store; these read inputs, globals and the clock only when a load calls
 * them, which lets one catalogue serve many loads. Unreadable amounts or dates, unusable site
 * codes and unknown databases end the load with a ReportError.
 */
#include "printing/ReportCatalogue.h"

#include "common/Globals.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Recordset.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "printing/ViewerInputs.h"

#include <QRegularExpression>
#include <algorithm>

namespace cd::printing {

ViewerLoad::ViewerLoad(ViewerInputState &inputs, db::Database &db) : inputs(inputs), db(db) {}
ViewerLoad::~ViewerLoad() = default;

const ReportDialogValues &ViewerLoad::dialogValues() const
{
    return dialog ? *dialog : ReportDialogValues::none();
}

QString ViewerLoad::text(const QString &input) const
{
    return inputs.text(input);
}

qint16 ViewerLoad::integer(const QString &input) const
{
    return inputs.integer(input);
}

QString ViewerLoad::preparedText(const QString &name) const
{
    return db::Recordset::toText(prepared.value(name));
}

// ---------------------------------------------------------------- catalogue

void Catalogue::add(Entry entry)
{
    const int number = entry.number;
    // A second entry under the same number replaces the first without notice.
    entries_[number] = std::move(entry);
}

// The pointer refers into the catalogue, which keeps ownership; an unknown number gives null.
const Entry *Catalogue::find(int number) const
{
    const auto it = entries_.find(number);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<int> Catalogue::numbers() const
{
    std::vector<int> out;
    for (const auto &[number, entry] : entries_)
        out.push_back(number);
    return out;
}

// The template's own fields drive the walk: a param that no field matches is skipped, and a field
// without a param is left untouched. If two params fit one field, both values are set in list
// order and both are recorded in load.given.
void walkParameters(ViewerLoad &load, report::Report &report, const Params &params)
{
    for (report::ParameterField *field : report.parameterFields()) {
        const QString key = report::parameterKey(field->name());
        for (const Param &p : params) {
            // A condition is tested for every field visited, before its name.
            if (p.when && !p.when(load))
                continue;
            if (p.name != key)
                continue;
            const QVariant value = p.value(load);
            field->setCurrentValue(value);
            load.given.push_back({report.name(), field->name(), value});
        }
    }
}

void runEntry(const Entry &entry, ViewerLoad &load)
{
    // Runs before a variant is chosen, so the variants' conditions can depend on what it prepares.
    if (entry.prepare)
        entry.prepare(load);
    // The first variant that holds wins. One without a condition always holds, so any variant
    // listed after it is never reached.
    const auto chosen = std::find_if(entry.variants.begin(), entry.variants.end(),
                                     [&](const Variant &v) { return !v.when || v.when(load); });
    if (chosen == entry.variants.end())
        return;
    const Variant &v = *chosen;
    // An empty name keeps the database already set in the load.
    if (!v.logOn.isEmpty())
        load.logOnDatabase = v.logOn;
    if (v.caption)
        load.caption = db::Recordset::toText(v.caption(load));
    if (v.prepare)
        v.prepare(load);
    // A variant may have no template: its database, caption and preparation still take effect, but
    // no report is opened here.
    if (v.templateName.isEmpty())
        return;
    // The site folder comes without a closing separator, so the template name has to begin with
    // one.
    const QString name = v.siteFolder ? siteReportFolder() + v.templateName : v.templateName;
    load.templateName = name;
    // A load can bring its own opener; otherwise the report is opened by name.
    load.report = load.openTemplate ? load.openTemplate(name) : report::Report::open(name);
    if (v.header) {
        load.report->setHeading(1, globals().gCompanyName);
        if (!v.nameOnly)
            load.report->setHeading(2, globals().gCompanyAddress);
    }
    if (v.printDate)
        load.report->setPrintDate(v.printDate(load));
    walkParameters(load, *load.report, v.params);
    for (const SubreportSpec &s : v.subreports) {
        report::Report &sub = load.report->openSubreport(s.name);
        // Kept so that logOnTables can reach the subreports; the pointers do not own them.
        load.subreports.push_back(&sub);
        walkParameters(load, sub, s.params);
    }
    if (v.hideGroupTree)
        load.groupTreeVisible = false;
}

void logOnTables(ViewerLoad &load)
{
    if (!load.report)
        return;
    // Checked before the first log-on, ignoring case, so an unknown name stops the load with no
    // table logged on.
    if (!db::hospitalDatabases().contains(load.logOnDatabase, Qt::CaseInsensitive))
        throw report::ReportError(QStringLiteral("The report logs on to the database \"%1\", which the hospital does not have.")
                                      .arg(load.logOnDatabase));
    load.report->logOn(load.db, load.logOnDatabase);
    for (report::Report *sub : load.subreports)
        sub->logOn(load.db, load.logOnDatabase);
}

QString siteReportFolder()
{
    // The code becomes part of a path, so an empty code or one with a dot or separator is refused.
    // A code ABC gives \REPORTS\ABC.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString code = globals().gSiteCode;
    if (!plain.match(code).hasMatch())
        throw report::ReportError(
            QStringLiteral("The site code \"%1\" names no folder of site report templates.").arg(code));
    return QStringLiteral("\\REPORTS\\") + code;
}

// ---------------------------------------------------------------- values

namespace from {

ValueFn input(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant { return l.text(name); };
}

ValueFn trimmed(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant { return l.text(name).trimmed(); };
}

ValueFn integer(const QString &name)
{
    // The variant holds a 16-bit integer, not text; decimalText is the counterpart that passes the
    // same number as text.
    return [name](ViewerLoad &l) { return QVariant::fromValue<qint16>(l.integer(name)); };
}

ValueFn number(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant { return l.inputs.number(name); };
}

ValueFn flag(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant { return l.inputs.flag(name); };
}

// Takes the number at the start of the text and subtracts minus: a leading 12 with minus 1 gives
// 11.
ValueFn leading(const QString &name, double minus)
{
    return [name, minus](ViewerLoad &l) -> QVariant { return fmt::leadingNumber(l.text(name)) - minus; };
}

ValueFn amount(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant {
        const QString t = l.text(name);
        // Blank input counts as zero, while text that cannot be read as an amount throws.
        if (t.trimmed().isEmpty())
            return 0.0;
        const auto a = fmt::readAmount(t);
        if (!a)
            throw report::ReportError(QStringLiteral("\"%1\" is not an amount.").arg(t));
        return a->toDouble();
    };
}

ValueFn date(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant {
        const QString t = l.text(name);
        const auto d = fmt::readDate(t);
        // Unlike amount, there is no default for blank input here: whatever readDate cannot read
        // throws.
        if (!d)
            throw report::ReportError(QStringLiteral("\"%1\" is not a date.").arg(t));
        return d->date();
    };
}

ValueFn decimalText(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant { return QString::number(l.integer(name)); };
}

ValueFn fixed(const QVariant &value)
{
    return [value](ViewerLoad &) { return value; };
}

// Looks the name up when the parameter is filled, so a prepare step of the entry or variant has to
// store it before then.
ValueFn prepared(const QString &name)
{
    return [name](ViewerLoad &l) -> QVariant { return l.preparedText(name); };
}

ValueFn companyName()
{
    return [](ViewerLoad &) -> QVariant { return globals().gCompanyName; };
}

ValueFn companyAddress()
{
    return [](ViewerLoad &) -> QVariant { return globals().gCompanyAddress; };
}

ValueFn employeeCode()
{
    // With no user set, the code is empty text.
    return [](ViewerLoad &) -> QVariant { return globals().gUser ? globals().gUser->employeecode : QString(); };
}

ValueFn employeeName()
{
    return [](ViewerLoad &) -> QVariant { return globals().gUser ? globals().gUser->EmployeeName : QString(); };
}

ValueFn employeeNameTrimmed()
{
    return [](ViewerLoad &l) -> QVariant { return employeeName()(l).toString().trimmed(); };
}

ValueFn today(const QString &pattern)
{
    // The date is taken at each call; only the pattern is fixed when the catalogue is built.
    return [pattern](ViewerLoad &) -> QVariant { return fmt::formatDate(QDate::currentDate(), pattern); };
}

} // namespace from

// ---------------------------------------------------------------- selectors

namespace when {

namespace {
// Copies the codes into a list the closure can own, since the array behind an initializer_list
// does not outlive the call that passed it.
QStringList codes(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *c : list)
        out << QString::fromLatin1(c);
    return out;
}
} // namespace

CondFn site(std::initializer_list<const char *> list)
{
    // The codes are compared exactly, including case, with the site code at the time of the load.
    return [sites = codes(list)](ViewerLoad &) { return sites.contains(globals().gSiteCode); };
}

CondFn notSite(std::initializer_list<const char *> list)
{
    return [sites = codes(list)](ViewerLoad &) { return !sites.contains(globals().gSiteCode); };
}

CondFn type(std::initializer_list<int> types)
{
    return [types = std::vector<int>(types)](ViewerLoad &l) {
        return std::find(types.begin(), types.end(), l.integer(QStringLiteral("ReportType"))) != types.end();
    };
}

CondFn typeNot(std::initializer_list<int> types)
{
    // Negates type itself, so both read the ReportType input in the same way.
    return [in = type(types)](ViewerLoad &l) { return !in(l); };
}

CondFn textIs(const QString &input, const QString &value)
{
    // An exact comparison: case counts and nothing is trimmed here.
    return [input, value](ViewerLoad &l) { return l.text(input) == value; };
}

CondFn all(std::initializer_list<CondFn> conditions)
{
    return [list = std::vector<CondFn>(conditions)](ViewerLoad &l) {
        // Stops at the first condition that fails, so later ones are not called; an empty list
        // holds.
        for (const CondFn &c : list)
            if (!c(l))
                return false;
        return true;
    };
}

} // namespace when

// ---------------------------------------------------------------- dialog values

QVariant ReportDialogValues::input(const ReportDialogValues *dialog)
{
    // Only the pointer travels in the variant, so the dialog values must outlive its use.
    return QVariant::fromValue(dialog);
}

const ReportDialogValues *ReportDialogValues::from(const QVariant &input)
{
    // A variant holding something other than this pointer type gives null.
    return input.value<const ReportDialogValues *>();
}

const ReportDialogValues &ReportDialogValues::none()
{
    static const ReportDialogValues standIn;
    return standIn;
}

} // namespace cd::printing
