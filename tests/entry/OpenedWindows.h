#pragma once
// The mark an entry window notes as it opens on a claim, for tests that save
// as the window does without a screen: the claim's rows it notes
// (entry::openingMark) and the member and employer its boxes show, noted as
// its look-up notes them. A save given the mark measures what it writes, as
// the window's does; a row another workstation changed since refuses it.
#include "common/Globals.h"
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "entry/ClaimSave.h"
#include "entry/DirectFiling.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace cd::test {

class OpenedWindows {
public:
    // The window opened on the key now; `shown`, where given, is what its
    // boxes show once the clerk typed and looked up a member or employer.
    // The mark lives as long as this, so a context may point at it.
    const RecordMark &open(const entry::SaveContext &x, const QString &key, const entry::ClaimFields *shown = nullptr)
    {
        RecordMark &mark = marks_.emplace_back(entry::openingMark(x, key));
        if (shown) {
            const entry::MemberNotes notes = entry::memberNotes(mark, x.db, x.rules);
            notes.member(shown->txtMemNumber);
            notes.employer(shown->txtEmplrNumber);
            // Looked up: the member of the number the boxes show is the
            // one shown.
            notes.shown(shown->txtMemNumber, shown->txtEmplrNumber);
        }
        return mark;
    }
    // A mark the window holds from now on (one read again as its save
    // commits).
    const RecordMark &keep(RecordMark mark) { return marks_.emplace_back(std::move(mark)); }
    // `x` as the context of that window's save: with its mark.
    entry::SaveContext opened(entry::SaveContext x, const QString &key, const entry::ClaimFields *shown = nullptr)
    {
        x.mark = &open(x, key, shown);
        return x;
    }

private:
    std::deque<RecordMark> marks_;
};

// Runs `write`, savers of the window's save that a test calls by themselves,
// in a unit of work that first measures what the window notes as it opens on
// the claim of `x` (entry::openingMark), as the window's save measures it
// before its savers write: they are reached only through that save.
inline void asTheWindowSaves(const entry::SaveContext &x, const std::function<void()> &write)
{
    const RecordMark mark = entry::openingMark(x, x.idNum);
    db::Transaction unit(x.db);
    mark.ensureUnchanged(x.db);
    write();
    unit.commit();
}

// The same for the claim record's save (the transfer of the boxes and
// ClaimRecord::SaveClaim, which the window reaches through saveClaimRecord):
// besides what the window notes, what that save writes of its own as it
// finds it (entry::savesOwnParts). `shown`: the boxes, whose member and
// employer the window's look-up noted.
inline void asTheClaimRecordSaves(const entry::SaveContext &x, const std::function<void()> &write,
                                  const entry::ClaimFields *shown = nullptr)
{
    OpenedWindows window;
    RecordMark mark = window.open(x, x.idNum, shown);
    for (RecordPart &part : entry::savesOwnParts(x.idNum))
        mark.note(x.db, std::move(part));
    db::Transaction unit(x.db);
    mark.ensureUnchanged(x.db);
    write();
    unit.commit();
}

// Another workstation's entry window of `kind` (on its connection `db`, its
// clerk `employee`), opened on the claim of `key` showing `opened` and
// saved showing `saved`, as that window saves: the mark it notes as it
// opens, its claim record holding the claim as it loaded it, one unit of
// work, committed.
inline void savedAtAnotherWindow(db::Database &db, entry::EntryWindow kind, const QString &key,
                                 const entry::EntryForm &opened, entry::EntryForm saved, const QString &employee)
{
    const ConnectionSource source = [&db]() -> db::Database & { return db; };
    ClaimRecord claim;
    DoctorComponent doctor;
    ASSERT_TRUE(claim.InitConnection(source));
    ASSERT_TRUE(doctor.InitConnection(source));
    const Globals &g = globals();
    entry::SaveContext x{db,
                         entry::entryRules(kind),
                         claim,
                         doctor,
                         key,
                         g.gSiteCode,
                         employee,
                         QString(),
                         g.settings.isAllowCashMeds,
                         g.settings.IsAllowEditPatientDays,
                         g.settings.IsPBEFImplementationdate,
                         claimFormSaves(db, key).saves};
    const RecordMark mark = entry::openingMark(x, key);
    x.opened = entry::OpenedParts{entry::computedParts(opened), computationSaves(db, key), false,
                                  opened.claim.txtMemNumber};
    x.mark = &mark;
    claim.LoadClaim(key);
    db::Transaction unit(db);
    if (kind == entry::EntryWindow::DirectFiling)
        entry::SaveDirectFiling(x, saved, entry::DirectSave::Save);
    else
        entry::SaveEntries(x, saved);
    unit.commit();
}

} // namespace cd::test
