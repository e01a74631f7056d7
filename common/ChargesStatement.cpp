#include "common/ChargesStatement.h"

#include "common/Navigator.h"
#include "platform/fmt/Format.h"

namespace cd::statement {

void clearChargesRows(db::Database &db, const QString &claim, const QString &user)
{
    db.call(QStringLiteral("Medic_ChargesClearTable"), {claim, user});
}

void fillChargesRows(db::Database &db, const QString &claim, const QString &user)
{
    clearChargesRows(db, claim, user);
    const bool admission = fmt::readNumber(claim.trimmed()).has_value();
    db.call(admission ? QStringLiteral("Medic_ChargesPatient") : QStringLiteral("Medic_ChargesPatientOP"),
            {claim, user});
}

void showChargesStatement(db::Database &db, const QString &claim, const QString &user,
                          const std::function<void(const QString &)> &say)
{
    const auto status = [&say](const QString &text) {
        if (say)
            say(text);
    };
    // The work rows are the user's own for the claim; they go when the
    // statement closes, and a failure to clear them is told like any other.
    const auto clearRows = [&] {
        status(QString());
        clearChargesRows(db, claim, user);
    };
    try {
        status(QStringLiteral("Gathering Data..."));
        fillChargesRows(db, claim, user);
        status(QStringLiteral("Generating Report"));
        nav::ViewerInputs in;
        in.set(QStringLiteral("WhatReport"), 1).set(QStringLiteral("IdNum"), claim).set(QStringLiteral("UserID"), user);
        nav::navigator().showViewer(nav::Viewer::frmView, in, true);
    } catch (...) {
        // The statement's own failure is the one told. Rows its clearing
        // leaves behind are the user's own, emptied by the next fill.
        try {
            clearRows();
        } catch (const std::exception &) {
        }
        throw;
    }
    clearRows();
}

} // namespace cd::statement
