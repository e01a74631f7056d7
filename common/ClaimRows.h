#pragma once
// The rows a deletion of whole claims removes (the purge, the deletion of a
// direct filing), measured. The window notes the claims' records as it asks
// whether to delete them, with what the database holds then; the deletion,
// in its unit holding the claims' turns, is refused where another save
// changed them while the question was open, and measures the claims' work
// rows, rebuilt by any reading, as it finds them in their turns.
#include "common/RecordMark.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace cd {

class ClaimRowsMark {
public:
    // Notes every record row of each claim (procedures::claimTables() but
    // its work tables), whole.
    static ClaimRowsMark note(db::Database &db, const QStringList &idNums);
    // Inside the deletion's unit, which holds the claims' turns: throws
    // RecordChanged naming the first claim whose records changed since they
    // were noted ("... nothing was deleted."); else the unit has measured
    // them, and the claims' work rows and their hospital claim's bill line,
    // read now.
    void ensureUnchanged(db::Database &db) const;
    // The same for the one claim `idNum`, which must be among those noted.
    void ensureUnchanged(db::Database &db, const QString &idNum) const;
    bool isEmpty() const { return marks_.empty(); }

private:
    static void ensureClaimUnchanged(db::Database &db, const QString &key, const RecordMark &mark);
    std::vector<std::pair<QString, RecordMark>> marks_;
};

} // namespace cd
