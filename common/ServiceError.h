#pragma once
// A database error passed on by a service class with the place it failed
// ("LateSubmission.LateSubmission"), so that the caller's message tells
// where; the database's own text is kept unchanged.
#include "platform/db/DbError.h"

namespace cd {

class ServiceError : public db::DbError {
public:
    ServiceError(const QString &source, const db::DbError &cause)
        : db::DbError(cause.message(), cause.statement()), source_(source)
    {
    }
    const QString &source() const { return source_; }

private:
    QString source_;
};

} // namespace cd
