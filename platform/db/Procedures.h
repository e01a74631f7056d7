#pragma once
// The hospital's server procedures, written in C++ and registered by name,
// so that windows call them as they always have: db.call("Medic_X", {...}).
//
// A procedure file defines each one with CLAIMSDESK_PROCEDURE(Name) { ... };
// the body gets the call's arguments and the database and returns its rows
// (an empty Recordset when it returns none). It runs in a transaction of its
// own, or inside the caller's when a save already holds one.
#include "platform/db/Database.h"

#include <functional>

namespace cd::db {

class ProcedureCall {
public:
    ProcedureCall(Database &db, const Params &args) : db(db), args_(args) {}
    Database &db;

    int argCount() const { return static_cast<int>(args_.size()); }
    // Arguments by position from 0; a missing trailing argument reads as NULL.
    QVariant arg(int i) const;
    QString text(int i, const QString &def = {}) const;
    qint64 integer(int i, qint64 def = 0) const;
    num::Currency money(int i) const;
    bool flag(int i, bool def = false) const;
    QDateTime dateTime(int i) const;
    bool has(int i) const { return i < argCount() && !arg(i).isNull(); }

private:
    const Params &args_;
};

using Procedure = std::function<Recordset(ProcedureCall &)>;

// The registry key of a name as callers write it: the part after the last
// '.', without regard to case ("Medicare..Medic_X" and "medic_x" are one).
QString procedureKey(const QString &name);
bool registerProcedure(const QString &name, Procedure body);
const Procedure *findProcedure(const QString &name);
QStringList procedureNames();
// Names registered more than once (the later body would silently win);
// a test keeps this empty.
QStringList duplicateProcedureNames();

} // namespace cd::db

#define CLAIMSDESK_PROCEDURE(NAME)                                                                 \
    static ::cd::db::Recordset NAME##_procedure(::cd::db::ProcedureCall &call);                    \
    [[maybe_unused]] static const bool NAME##_registered =                                         \
        ::cd::db::registerProcedure(QStringLiteral(#NAME), &NAME##_procedure);                     \
    static ::cd::db::Recordset NAME##_procedure([[maybe_unused]] ::cd::db::ProcedureCall &call)
