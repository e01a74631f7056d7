#pragma once
// The hospital's server procedures, written in C++ and registered by name,
// so that windows call them as they always have: db.call("Medic_X", {...}).
//
// A procedure file defines each one with CLAIMSDESK_PROCEDURE(Name) { ... };
// the body gets the call's arguments and the database and returns its rows
// (an empty Recordset when it returns none). It runs in a transaction of its
// own, or inside the caller's when a save already holds one.
//
// A procedure that writes nothing, itself or through anything it calls, is
// registered with CLAIMSDESK_READING_PROCEDURE(Name): on its own it reads in
// a transaction that takes no write lock, so another instance's save does
// not wait for it (nor it for the save). Every other one is a writer. A
// reader that writes is a fault: in the Check build its transaction refuses
// the write.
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
enum class ProcedureAccess { Writes, Reads };
bool registerProcedure(const QString &name, Procedure body, ProcedureAccess access = ProcedureAccess::Writes);
// The body of a name, or null; *access, when asked, says whether it writes.
const Procedure *findProcedure(const QString &name, ProcedureAccess *access = nullptr);
QStringList procedureNames();
// Names registered more than once (the later body would silently win);
// a test keeps this empty.
QStringList duplicateProcedureNames();

} // namespace cd::db

#define CLAIMSDESK_PROCEDURE(NAME) CLAIMSDESK_PROCEDURE_AS(NAME, Writes)
#define CLAIMSDESK_READING_PROCEDURE(NAME) CLAIMSDESK_PROCEDURE_AS(NAME, Reads)
#define CLAIMSDESK_PROCEDURE_AS(NAME, ACCESS)                                                      \
    static ::cd::db::Recordset NAME##_procedure(::cd::db::ProcedureCall &call);                    \
    [[maybe_unused]] static const bool NAME##_registered = ::cd::db::registerProcedure(            \
        QStringLiteral(#NAME), &NAME##_procedure, ::cd::db::ProcedureAccess::ACCESS);              \
    static ::cd::db::Recordset NAME##_procedure([[maybe_unused]] ::cd::db::ProcedureCall &call)
