#pragma once
// Runs a catalogue viewer's report numbers without a screen, on fixture
// templates that declare every parameter the catalogue names (in lower case
// between blanks: the walk compares trimmed, upper-cased names) and one
// that none names, and compares what a load did with a table of cases: the
// caption, the template, the hospital header, every value given (with its
// kind), the subreports, the log-on database and the group tree.
#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "printing/ViewerRules.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace cd::test {

using namespace cd::printing;

using Inputs = std::vector<std::pair<const char *, QVariant>>;

// Every parameter name and subreport (with its parameters) a catalogue can
// give, gathered from the catalogue itself.
struct Names {
    std::set<QString> main;
    std::map<QString, std::set<QString>> subreports;
};

inline Names namesOf(const Catalogue &catalogue)
{
    Names n;
    for (int number : catalogue.numbers())
        for (const Variant &v : catalogue.find(number)->variants) {
            for (const Param &p : v.params)
                n.main.insert(p.name);
            for (const SubreportSpec &s : v.subreports)
                for (const Param &p : s.params)
                    n.subreports[s.name].insert(p.name);
        }
    return n;
}

inline QString quoted(const QString &name)
{
    return QStringLiteral("\" ") + name.toLower() + QStringLiteral(" \"");
}

// A template that declares every name in lower case between blanks, the
// parameter UNLISTED, the subreports (unless left out) and a table that
// follows the log-on.
inline QString fixtureTemplate(const Names &names, bool withSubreports = true)
{
    QString t;
    for (const QString &name : names.main)
        t += QStringLiteral("parameter %1 text\n").arg(quoted(name));
    t += QStringLiteral("parameter \"UNLISTED\" text\n");
    t += QStringLiteral("table Claim = Medicare.dbo.tbMedPatient\n");
    if (withSubreports)
        for (const auto &[sub, params] : names.subreports) {
            t += QStringLiteral("subreport \"%1\"\n").arg(sub);
            for (const QString &name : params)
                t += QStringLiteral("  parameter %1 text\n").arg(quoted(name));
            t += QStringLiteral("  table Lines = Medicare.dbo.tbMedDoctors\n");
            t += QStringLiteral("  band detail height=10\n  end\nend\n");
        }
    t += QStringLiteral("band detail height=10\nend\n");
    return t;
}

// "NAME=value" with the kind of a value that is not text.
inline QString describe(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("(null)");
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True (Boolean)") : QStringLiteral("False (Boolean)");
    case QMetaType::Short: return QString::number(v.value<qint16>()) + QStringLiteral(" (integer)");
    case QMetaType::Double: return fmt::numberText(v.toDouble()) + QStringLiteral(" (number)");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" (date)");
    default: return v.toString() + QStringLiteral(" (") + QString::fromLatin1(v.typeName()) + u')';
    }
}

inline QStringList given(const ViewerLoad &load)
{
    QStringList out;
    for (const GivenValue &g : load.given) {
        const QString name = report::parameterKey(g.parameter);
        const QString where = g.report == QLatin1String("Fixture.rpt") ? QString() : g.report + u':';
        out << where + name + u'=' + describe(g.value);
    }
    out.sort();
    return out;
}

// The expected values; "NAME=*" stands for whatever was given to NAME (the
// server's clock).
inline QStringList expected(const char *list, const QStringList &actual = {})
{
    QStringList out = QString::fromUtf8(list).split(QStringLiteral("; "), Qt::SkipEmptyParts);
    for (QString &e : out)
        if (e.endsWith(QLatin1String("=*")))
            for (const QString &a : actual)
                if (a.startsWith(e.chopped(1)))
                    e = a;
    out.sort();
    return out;
}

struct Case {
    const char *what;
    const char *site;
    Inputs inputs;
    const char *caption;  // nullptr: the caption stays as it was
    const char *templ;    // nullptr: nothing opens and the load fails
    const char *values;   // every value given, "NAME=value; ..." ("Sub.rpt:NAME=value" for a subreport's)
    bool header = true;
    const char *logOn = "Medicare";
    bool groupTree = true;
};

// A caller's inputs: the ones given first, then those that replace them.
inline Inputs with(Inputs in, const Inputs &more)
{
    for (const auto &m : more) {
        std::erase_if(in, [&](const auto &i) { return QLatin1String(i.first) == QLatin1String(m.first); });
        in.push_back(m);
    }
    return in;
}

// The inputs of a report number and type over the ones a test shares.
inline Inputs numbered(const Inputs &base, int what, int type, const Inputs &more = {})
{
    return with(with(base, {{"WhatReport", what}, {"ReportType", type}}), more);
}

// The petty-cash window behind the viewer, with the voucher it has just saved.
struct PettyCashWindow : ReportDialogValues {
    QString Patient() const override { return QStringLiteral("CRUZ, JUAN"); }
    QString PayFor() const override { return QStringLiteral("Refund of excess payment"); }
    QString DateNow() const override { return QStringLiteral("03/05/2024"); }
    double Amount() const override { return 1500.50; }
    QString Entry() const override { return QStringLiteral("Cash in bank"); }
    QString ORandDate() const override { return QStringLiteral("OR 5521 03/01/2024"); }
    QString DatePrint() const override { return QStringLiteral("03/06/2024"); }
};

// A catalogue test: a user, the hospital's heading, the forms dates and the
// claim record's signatory; each case runs on the viewer's own inputs.
class CatalogueTest : public ProgramTest {
protected:
    explicit CatalogueTest(nav::Viewer viewer) : rules_(viewerRules(viewer)) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E0001");
        g.gUser->EmployeeName = QStringLiteral(" Clara Dizon ");
        g.gCompanyName = QStringLiteral("Bayanihan General Hospital");
        g.gCompanyAddress = QStringLiteral("Calauan, Laguna");
        g.settings.FormsImplementationDate = QDateTime(QDate(2009, 4, 5), QTime(0, 0));
        g.settings.ACRFormsImplementationDate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        g.gClaim = std::make_unique<ClaimRecord>();
        g.gClaim->Signatory.SignatoryName = QStringLiteral("Rosa Manalo");
        g.gClaim->Signatory.OfficialCapacity = QStringLiteral("Chief of Hospital");
        rules_.inputs().clear();
        seed();
    }
    void TearDown() override
    {
        rules_.inputs().clear();
        ProgramTest::TearDown();
    }

    // Claims admitted on the All Case Rates date (1001), the day before it
    // (1002), before the forms date (1003), and an out-patient visit (2001B),
    // with their patient, bill and computation.
    void seed()
    {
        db::Database &d = db();
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate) "
                                 "VALUES ('H1', 'CRUZ', 'JUAN', 'DELA', ?)"),
                  {QDate(1960, 5, 1)});
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) "
                                 "VALUES ('Bayanihan General Hospital', 'Calauan, Laguna', 'DEMO')"));
        const auto admit = [&](const char *id, const QDateTime &in, const QDateTime &out) {
            d.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum) "
                                     "VALUES (?, 'H1', ?, ?, 'W1-02', 'ACC-7')"),
                      {QString::fromLatin1(id), in, out});
            d.execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, isCashMeds) "
                                     "VALUES (?, 'H1', ?, ?, 1)"),
                      {QString::fromLatin1(id), in, out});
        };
        admit("1001", QDateTime(QDate(2024, 3, 1), QTime(8, 5)), QDateTime(QDate(2024, 3, 4), QTime(14, 30)));
        admit("1002", QDateTime(QDate(2024, 2, 29), QTime(21, 0)), QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
        admit("1003", QDateTime(QDate(2009, 4, 4), QTime(10, 0)), QDateTime(QDate(2009, 4, 6), QTime(10, 0)));
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) "
                                 "VALUES ('2001B', 'H1', ?, ?)"),
                  {QDateTime(QDate(2024, 3, 9), QTime(9, 0)), QDateTime(QDate(2024, 3, 9), QTime(11, 0))});
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID, MedDrug) VALUES ('1001', '7', 500)"));
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualOutside) VALUES ('1001', 1234.5)"));
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
                                 "VALUES ('1001', 'D9', '1', 'P', 2000, 1500)"));
        // Claim 1002's HMO share, as a statement of it recorded: a statement
        // of another claim that writes beyond its claim picks it.
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedSOAHMO (IDNum, Position, DocCode, Amount) "
                                 "VALUES ('1002', '1', '', 300)"));
        d.execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                                 "VALUES ('E0001', 'DIZON', 'CLARA', 'MARTIN')"));
    }

    // Runs a number as a caller opens it, with fixture templates.
    std::unique_ptr<ViewerLoad> run(const Case &c, bool withSubreports = true, const ReportDialogValues *dialog = nullptr)
    {
        static std::map<const Catalogue *, Names> names;
        const Catalogue &catalogue = rules_.catalogue();
        if (!names.contains(&catalogue))
            names[&catalogue] = namesOf(catalogue);
        const QString fixture = fixtureTemplate(names[&catalogue], withSubreports);
        globals().gSiteCode = QString::fromLatin1(c.site);
        ViewerInputState &inputs = rules_.inputs();
        inputs.clear();
        for (const auto &[name, value] : c.inputs)
            inputs.set(QString::fromLatin1(name), value);
        auto load = std::make_unique<ViewerLoad>(inputs, db());
        load->openTemplate = [fixture](const QString &) {
            return report::Report::fromText(fixture, QStringLiteral("Fixture.rpt"));
        };
        load->askFooter = [](const QString &idNum) { return QStringLiteral("Footer of ") + idNum; };
        load->dialog = dialog;
        try {
            loadReport(catalogue, *load);
        } catch (...) {
            failure_ = failureDescription(std::current_exception());
        }
        return load;
    }

    void check(const std::vector<Case> &cases)
    {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            failure_.clear();
            const auto load = run(c);
            if (c.caption)
                EXPECT_EQ(load->caption.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.caption));
            else
                EXPECT_FALSE(load->caption.has_value()) << load->caption->toStdString();
            if (!c.templ) {
                EXPECT_FALSE(failure_.isEmpty()) << "the load should fail";
                continue;
            }
            ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString();
            EXPECT_EQ(load->templateName, QString::fromUtf8(c.templ));
            EXPECT_EQ(given(*load), expected(c.values, given(*load)));
            EXPECT_EQ(load->report->heading(1).isEmpty(), !c.header);
            if (c.header) {
                EXPECT_EQ(load->report->heading(2), QStringLiteral("Calauan, Laguna"));
            }
            EXPECT_EQ(load->logOnDatabase, QString::fromLatin1(c.logOn));
            EXPECT_EQ(load->report->tables().front().location(), QString::fromLatin1(c.logOn) + QStringLiteral(".dbo.tbMedPatient"));
            EXPECT_EQ(load->groupTreeVisible, c.groupTree);
        }
    }

    const ViewerRules &rules_;
    QString failure_;
};

} // namespace cd::test
