#pragma once
// A report viewer's catalogue: what each report number opens, as data. An
// entry chooses a variant by its selectors (report type, member type, site,
// dates, ...); the variant names the caption, the template, whether the
// hospital's name and address head it, the parameters with where their
// values come from, the subreports, the database its tables log on to and
// whether the group tree shows. Code is left only for what a number prepares
// before its template (statements on the server, a row it reads).
//
// A load runs one entry against the viewer's inputs (ViewerLoad) and leaves
// the opened report, its subreports, the caption and the log-on database for
// the window; it touches no widget, so every number is tested without a
// screen.
//
// The parameter walk: every parameter field of the template, in its order,
// by its name trimmed and upper-cased, is compared exactly with the names
// the variant lists ("@" included); each listed name it equals (whose
// condition holds) gives it its value. A field no name matches gets no value
// from the viewer, and a name the template lacks is simply never matched.
#include "platform/report/ReportError.h"
#include "printing/ReportDialogValues.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cd::db {
class Database;
}
namespace cd::report {
class Report;
}

namespace cd::printing {

class ViewerInputState;

// A print that cannot be made for a reason the clerk can mend (no claim
// chosen, a claim form never saved): the viewer tells that reason alone and
// shows no empty page.
class NothingToPrint : public report::ReportError {
public:
    using report::ReportError::ReportError;
};

// One value a load handed to a parameter: the report (template or
// subreport name), the parameter as the template names it, the value as
// given (its kind is the kind the entry gives: text, Boolean, 16-bit
// integer, double or date).
struct GivenValue {
    QString report;
    QString parameter;
    QVariant value;
};

// One load of a viewer: its inputs and what it has done so far. A load that
// fails leaves what it did before the failure (the caption it set, the
// statements it ran).
class ViewerLoad {
public:
    ViewerLoad(ViewerInputState &inputs, db::Database &db);
    ~ViewerLoad();
    ViewerLoad(const ViewerLoad &) = delete;
    ViewerLoad &operator=(const ViewerLoad &) = delete;

    ViewerInputState &inputs;
    db::Database &db;
    // The report dialog behind the viewer, or nullptr.
    const ReportDialogValues *dialog = nullptr;
    // Shows the statement-of-account footer dialog for a claim and answers
    // the footer it leaves (the window's: a core shows no dialog).
    std::function<QString(const QString &idNum)> askFooter;
    // Opens a template by the name the catalogue gives; Report::open unless
    // a test gives fixtures.
    std::function<std::unique_ptr<report::Report>(const QString &name)> openTemplate;

    // What a preparation read, by name (the columns of a row, the four
    // texts of the claim form parts).
    QHash<QString, QVariant> prepared;

    // ---- results
    std::optional<QString> caption;
    QString templateName; // as the catalogue names it ("\Reports\Charges.rpt")
    std::unique_ptr<report::Report> report;
    std::vector<report::Report *> subreports; // in the order opened
    QString logOnDatabase = QStringLiteral("Medicare");
    bool groupTreeVisible = true;
    std::vector<GivenValue> given;

    const ReportDialogValues &dialogValues() const;
    // Shorthands of the inputs.
    QString text(const QString &input) const;
    qint16 integer(const QString &input) const;
    // A prepared value as text (empty when none was prepared).
    QString preparedText(const QString &name) const;
};

using ValueFn = std::function<QVariant(ViewerLoad &)>;
using CondFn = std::function<bool(ViewerLoad &)>;

struct Param {
    QString name;   // upper case, as compared
    ValueFn value;
    CondFn when = {}; // empty: always
};
using Params = std::vector<Param>;

struct SubreportSpec {
    QString name;
    Params params;
};

struct Variant {
    CondFn when = {};                    // empty: always
    ValueFn caption = {};                // empty: the caption stays as it was
    std::function<void(ViewerLoad &)> prepare = {}; // after the caption, before the template
    QString templateName = {};           // empty: nothing opens and the load fails
    bool siteFolder = false;             // the name follows the site's own report folder
    bool header = false;                 // the hospital's name and address head it
    bool nameOnly = false;               // with header: the name alone heads it
    std::function<QDate(ViewerLoad &)> printDate = {};
    Params params = {};
    std::vector<SubreportSpec> subreports = {};
    QString logOn = {};                  // empty: the load's log-on database
    bool hideGroupTree = false;
};

struct Entry {
    int number = 0;
    std::function<void(ViewerLoad &)> prepare = {}; // before a variant is chosen
    std::vector<Variant> variants = {};              // the first whose selector holds
};

class Catalogue {
public:
    void add(Entry entry);
    const Entry *find(int number) const;
    std::vector<int> numbers() const;

private:
    std::map<int, Entry> entries_;
};

// Runs an entry: its preparation, the variant its selectors choose, the
// caption, the template, the header, the parameters and the subreports.
// Throws (report::ReportError, db::DbError) at the first failure.
void runEntry(const Entry &entry, ViewerLoad &load);
// The parameter walk of one report or subreport.
void walkParameters(ViewerLoad &load, report::Report &report, const Params &params);
// Logs the report and every subreport opened on to the load's database: each
// table's location keeps what follows its first "." after the database's
// name; a location without one fails. No credentials pass: the report reads
// on the program's own connection.
void logOnTables(ViewerLoad &load);

// The site's own report folder, "\REPORTS\<site>", when the site code is a
// plain folder name (letters, digits, "_" and "-"); otherwise a ReportError:
// a site code is never a path.
QString siteReportFolder();

// ---- where values come from
namespace from {
ValueFn input(const QString &name);          // text as given
ValueFn trimmed(const QString &name);        // text without blanks around it
ValueFn integer(const QString &name);        // 16-bit integer
ValueFn number(const QString &name);         // double input
ValueFn flag(const QString &name);           // truth value input
ValueFn leading(const QString &name, double minus = 0); // the number a text begins with (0 for none), less minus
ValueFn amount(const QString &name);         // a formatted amount read whole ("2,500.75"); empty is 0
ValueFn date(const QString &name);           // a date text as a date; not a date fails
ValueFn decimalText(const QString &name);    // a whole-number input as text ("3", "-1")
ValueFn fixed(const QVariant &value);
ValueFn prepared(const QString &name);       // text of a prepared value
ValueFn companyName();
ValueFn companyAddress();
ValueFn employeeCode();
ValueFn employeeName();
ValueFn employeeNameTrimmed();
ValueFn today(const QString &pattern);      // the workstation's date as text ("mm/dd/yyyy")
} // namespace from

// ---- selectors
namespace when {
CondFn site(std::initializer_list<const char *> codes);
CondFn notSite(std::initializer_list<const char *> codes);
CondFn type(std::initializer_list<int> reportTypes); // ReportType is one of them
CondFn typeNot(std::initializer_list<int> reportTypes);
CondFn textIs(const QString &input, const QString &value); // exact comparison
CondFn all(std::initializer_list<CondFn> conditions);
} // namespace when

} // namespace cd::printing
