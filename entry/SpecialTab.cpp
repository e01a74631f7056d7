#include "entry/SpecialTab.h"

#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "platform/db/Database.h"

namespace cd::entry {

bool newbornScreeningOpen(SpecialConsiderations &s)
{
    if (!s.chkNewbornCP[1])
        s.txtFilterCardNo.clear();
    return s.chkNewbornCP[1];
}

bool hearingScreeningOpen(SpecialConsiderations &s)
{
    if (s.chkNewbornCP[2])
        return true;
    s.txtNHSRegCardNo.clear();
    s.chkNHSTRightEarP = s.chkNHSTRightEarR = s.chkNHSTLeftEarP = s.chkNHSTLeftEarR = false;
    s.chkNHSTRightEarNP = s.chkNHSTLeftEarNP = false;
    return false;
}

void essentialCareFollows(SpecialConsiderations &s, bool savedClaim)
{
    if (savedClaim)
        return;
    s.chkEssentialNBCare.fill(s.chkNewbornCP[0]);
}

bool referringInstitutionOpen(SpecialConsiderations &s)
{
    if (s.optDisposition == 5)
        return true;
    s.txtReferringHCI.clear();
    s.txtReferringHCIAddress.clear();
    s.txtReferralReason.clear();
    return false;
}

bool referredByOpen(SpecialConsiderations &s)
{
    if (s.optReferred == 0)
        return true;
    s.txtReferredIHCPAccreCode.clear();
    s.txtReferredHCIName.clear();
    return false;
}

bool ntpCardOpen(SpecialConsiderations &s)
{
    if (s.optTBDots == 0 || s.optTBDots == 1)
        return true;
    s.txtNTPCardNo.clear();
    return false;
}

void tbDotsTakenBack(SpecialConsiderations &s, int index)
{
    if (s.optTBDots == index)
        s.optTBDots = -1;
    s.txtNTPCardNo.clear();
}

bool isSavedClaim(db::Database &db, const QString &idNum)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()})
               .toInt() > 0;
}

void writeFiledFlag(db::Database &db, const QString &idNum, bool filed)
{
    const QString key = idNum.trimmed();
    ClaimUnit write(db, idNum);
    // The mark as stored now, in the claim's turn: the box showed the other
    // one before its click. Where the claim holds the mark clicked already
    // (another workstation ticked or cleared it meanwhile) there is nothing
    // to write; else it still holds the one the box showed, which the
    // write changes.
    RecordMark stored = RecordMark::ofClaim(key);
    stored.hold(db, {QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("isFiled")}, QStringLiteral("IDNum = ?"),
                     {key}});
    const QVariant held = stored.noted(0, QStringLiteral("isFiled"));
    if (!held.isNull() && held.toBool() == filed)
        return;
    db.call(QStringLiteral("Medicare..Medic_UpdatePatientFiledStatus"), {idNum, filed ? 1 : 0});
    write.commit();
}

} // namespace cd::entry
