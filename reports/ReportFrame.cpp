/*
 * Carries out one report run and keeps what the dialogs need between openings. A dialog fills a
 * ReportRun, and runReport takes it through its preparation calls, its viewer and its clean-up
 * calls, with runThenClean holding back a failure until the clean-up has had its turn. The inputs
 * live in one process-wide table keyed by dialog name, so they survive the windows. The remaining
 * helpers turn a list position, a date or a stored description into what the dialogs send or show.
 */
#include "reports/ReportFrame.h"

#include "common/ClaimLookups.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fmt/Format.h"

#include <exception>

namespace cd::reports {

namespace {

QHash<QString, KeptInputs> &allInputs()
{
    static QHash<QString, KeptInputs> inputs;
    return inputs;
}

} // namespace

int KeptInputs::integer(const QString &name) const
{
    const QVariant v = value(name);
    // Text is trimmed and read as a number, so " 16 " gives 16 and "12a" gives 0.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toInt();
    return v.toInt();
}

QString KeptInputs::text(const QString &name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

bool KeptInputs::flag(const QString &name) const
{
    return value(name).toBool();
}

KeptInputs &keptInputs(const QString &dialog)
{
    // A name asked for the first time gets an empty set. The reference points into the hash, so
    // don't hold it while another dialog's inputs are first asked for: an insertion may move the
    // entries.
    return allInputs()[dialog];
}

void clearKeptInputs()
{
    allInputs().clear();
}

DescriptionPanel describePanel(const std::optional<modTemp::ReportDescription> &stored)
{
    if (!stored)
        return {kDescriptionCaption, {}};
    return {stored->name, stored->description};
}

QStringList membershipTypes(db::Database &db)
{
    return mdlMembers::MembershipTypeNames(db);
}

std::optional<MemberTypeChoice> memberTypeAt(const QStringList &types, int listIndex)
{
    if (listIndex < 0 || listIndex >= types.size())
        return std::nullopt;
    // The third entry has index 2 and gives the code "3".
    return MemberTypeChoice{QString::number(listIndex + 1), types.at(listIndex)};
}

QString periodText(const QDate &date)
{
    return fmt::formatDate(date, QStringLiteral("mm/dd/yyyy"));
}

QString noMemberTypeMessage()
{
    return QStringLiteral("There is no membership type to choose. Add the membership types first.");
}

void runThenClean(const std::function<void()> &work, const std::function<void()> &cleanup)
{
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    if (cleanup) {
        try {
            cleanup();
        } catch (...) {
            // A clean-up failure counts only when the work itself succeeded; otherwise the work's
            // own failure is the one thrown on.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

nav::ViewerInputs viewerInputs(const ReportRun &run, const QVariant &dialog)
{
    nav::ViewerInputs inputs;
    for (const nav::Input &i : run.inputs.inputs()) {
        // Tests for null, not empty: a text that is already empty goes through unchanged.
        const bool open = i.value.typeId() == QMetaType::QString && i.value.toString().isNull();
        inputs.set(i.name, open ? QVariant(QString::fromLatin1("")) : i.value);
    }
    if (dialog.isValid())
        inputs.set(QStringLiteral("ReportDialog"), dialog);
    return inputs;
}

void runReport(db::Database &db, const ReportRun &run, const QVariant &dialog)
{
    auto execute = [&db](const ProcedureCall &call) { db.call(call.name, db::Params(call.args.begin(), call.args.end())); };
    runThenClean(
        [&] {
            for (const ProcedureCall &call : run.prepare)
                execute(call);
            // Leaves only the work step, so the clean-up calls still run for a report type without
            // a viewer.
            if (!run.viewer)
                return;
            nav::navigator().showViewer(*run.viewer, viewerInputs(run, dialog), true);
        },
        [&] {
            for (const ProcedureCall &call : run.cleanup)
                execute(call);
        });
}

} // namespace cd::reports
