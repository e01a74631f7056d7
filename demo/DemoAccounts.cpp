#include "demo/DemoAccounts.h"

#include "demo/BulkWriter.h"
#include "platform/components/Encryption.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace cd::demo {

namespace {

QStringList range(int from, int to)
{
    QStringList ids;
    for (int i = from; i <= to; ++i)
        ids << QString::number(i);
    return ids;
}

QStringList list(std::initializer_list<int> numbers)
{
    QStringList ids;
    for (int n : numbers)
        ids << QString::number(n);
    return ids;
}

// The identifiers of the main window's items (rights form: "226" for
// Version 3 - PNF) and of the reports window's.
QStringList mainWindowIds()
{
    return range(1, 37) + list({110, 116, 123, 124, 125, 126, 127, 128, 144, 145, 146, 147, 167, 177, 187, 196, 208,
                                209, 210, 221, 222, 226});
}

QStringList reportsWindowIds()
{
    return range(38, 57) + range(63, 109) + range(111, 115) + range(117, 122) + range(130, 133) + list({135}) +
           range(137, 143) + range(148, 166) + range(168, 172) + list({175}) + range(178, 184) + list({186}) +
           range(188, 195) + range(197, 200) + list({206}) + range(215, 220) + list({224, 225});
}

// The rights a command checks where it runs, beside its menu's: Recompute
// in the computation windows.
QStringList commandIds()
{
    return list({211});
}

// Every right a user may hold: each login gets a row for each, held or not.
QStringList everyRightId()
{
    return mainWindowIds() + reportsWindowIds() + commandIds();
}

QStringList logbookIds()
{
    return list({188, 189, 190, 191, 130, 131, 132, 133, 135, 137, 138, 139, 140, 141, 142, 143});
}

// What each login may do. Everyone may open the Options menu, which holds
// Lock; its guarded items follow each login's own rights.
QStringList rightsOf(const QString &employeeId)
{
    const QStringList options = list({123});
    if (employeeId == u"0801") // supervisor: everything
        return everyRightId();
    if (employeeId == u"0803") // senior clerk: claims, computations, forms, transmittals, reports
        return range(1, 11) + range(14, 18) + range(20, 37) +
               list({110, 116, 144, 145, 146, 147, 177, 187, 196, 208, 209, 221, 222, 226}) + reportsWindowIds() +
               options;
    if (employeeId == u"0804") // payments clerk: receipts, payments, follow-up, reports
        return list({1, 8, 9, 10, 11, 12, 13, 17, 19, 20, 21, 22, 23, 37, 116}) + reportsWindowIds() + options;
    if (employeeId == u"0805") // encoder: claim entry and Claim Form 2, logbooks
        return list({1, 2, 3, 4, 6, 196, 20, 25, 26, 27, 28, 29, 30, 31, 116}) + logbookIds() + options;
    if (employeeId == u"0806") // reports only
        return list({116}) + reportsWindowIds() + options;
    return {};
}

} // namespace

const std::vector<DemoLogin> &demoLogins()
{
    static const std::vector<DemoLogin> logins = {
        {QStringLiteral("0801"), QStringLiteral("santos"),
         QStringLiteral("supervisor of the claims section (departments 8 and 46): every menu and command, approves")},
        {QStringLiteral("0803"), QStringLiteral("delacruz"),
         QStringLiteral("senior clerk: claims, computations, forms, transmittals, reports")},
        {QStringLiteral("0804"), QStringLiteral("bautista"), QStringLiteral("payments clerk: payments, follow-up, reports")},
        {QStringLiteral("0805"), QStringLiteral("garcia"), QStringLiteral("encoder: claim entry, Claim Form 2, logbooks")},
        {QStringLiteral("0806"), QStringLiteral("mendoza"), QStringLiteral("reports: the Reports And Logbooks window")},
    };
    return logins;
}

int writeDemoAccounts(db::Database &db, const std::vector<StaffMember> &people)
{
    BulkWriter accounts(db, QStringLiteral("Password.tbpasswordmain"),
                        {QStringLiteral("EmployeeId"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                         QStringLiteral("MiddleName"), QStringLiteral("departmentid"), QStringLiteral("Password"),
                         QStringLiteral("Right_Code1"), QStringLiteral("Right_Code2")});
    BulkWriter masters(db, QStringLiteral("Password.tbPasswordMaster"),
                       {QStringLiteral("EmployeeID"), QStringLiteral("DepartmentID"), QStringLiteral("Initial")});
    BulkWriter rights(db, QStringLiteral("Medicare.tbMedUserSetting"),
                      {QStringLiteral("EmployeeID"), QStringLiteral("MenuID"), QStringLiteral("Status")});

    for (const StaffMember &person : people) {
        const auto login = std::find_if(demoLogins().begin(), demoLogins().end(),
                                        [&](const DemoLogin &l) { return l.employeeId == person.employeeId; });
        if (login == demoLogins().end()) {
            // Staff who have left keep their account, so that their name
            // stands beside what they did; without an access code and
            // rights nobody logs in with it.
            accounts.add({person.employeeId, person.lastName, person.firstName, person.middleName, person.departmentId,
                          QVariant(), QVariant(), QVariant()});
            masters.add({person.employeeId, person.departmentId, person.initial});
            continue;
        }
        const QString code = modEncryption::scrambleAccessCode(login->accessCode);
        QStringList departments{person.departmentId};
        if (person.supervisor)
            departments << QStringLiteral("46"); // also the billing head's supervisor
        for (const QString &department : departments) {
            accounts.add({person.employeeId, person.lastName, person.firstName, person.middleName, department, code,
                          person.supervisor ? QVariant(QStringLiteral("A")) : QVariant(),
                          person.supervisor ? QVariant(QStringLiteral("S")) : QVariant()});
        }
        masters.add({person.employeeId, person.departmentId, person.initial});

        const QStringList held = rightsOf(person.employeeId);
        const QSet<QString> granted(held.begin(), held.end());
        for (const QString &id : everyRightId())
            rights.add({person.employeeId, id, granted.contains(id) ? 1 : 0});
    }

    // Hospital-wide: every menu shown but Maternity SOA and the exam results,
    // which this hospital does not use.
    BulkWriter menus(db, QStringLiteral("Medicare.tbMedMenu"), {QStringLiteral("MenuID"), QStringLiteral("Status")});
    QStringList shown = mainWindowIds() + reportsWindowIds();
    shown.replaceInStrings(QRegularExpression(QStringLiteral("^226$")), QStringLiteral("266"));
    for (const QString &id : shown)
        menus.add({id, id == u"24" || id == u"210" ? 0 : 1});

    accounts.flush();
    masters.flush();
    rights.flush();
    menus.flush();
    return accounts.rows() + masters.rows() + rights.rows() + menus.rows();
}

} // namespace cd::demo
