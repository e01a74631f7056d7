/*
 * Puts case-rate rows straight into the tables and stands in for the window that a pick is written
 * to. The insert helpers keep IDs and codes exactly as given, blanks included, so callers can
 * store IDs that differ only in padding. The recorder keeps its state in public fields: a caller
 * sets them before the lookup runs, then compares the values and the list of calls afterwards.
 */
#pragma once
// Fixtures of the coding tests: packages and their codes put in with bound
// values, and a computation window that records what the case-rate lookup
// writes into it.
#include "coding/CaseRateTarget.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <optional>

namespace cd::test {

// An aggregate, so a caller lists values in this order and stops where the defaults suit. A
// percentage left out is stored as NULL, not as 0.
struct PackageRow {
    const char *id;
    const char *name;
    double amount = 0, pf = 0, hci = 0;       // Amount, PF, MedRoomBoard
    std::optional<double> hciPct{}, pfPct{};    // HCIPercentage, PFPercentage
    bool active = true, acr = true, second = false, multiple = false;
    const char *caseType = "1";
    int crPct = 0;
};

inline void package(db::Database &db, const PackageRow &p)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, "
                              "HCIPercentage, PFPercentage, CaseRatePercentage, Status, isACR, isAllowSecondCR, "
                              "canMultiple, CaseType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::fromUtf8(p.id), QString::fromUtf8(p.name), p.amount, p.pf, p.hci,
                p.hciPct ? QVariant(*p.hciPct) : QVariant(), p.pfPct ? QVariant(*p.pfPct) : QVariant(), p.crPct,
                p.active, p.acr, p.second, p.multiple, QString::fromUtf8(p.caseType)});
}

// No check is made that the package exists; the link is the ID text alone.
inline void icdCode(db::Database &db, const char *code, const char *description, const char *packageId,
                    const char *caseType = "")
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID, CaseType) "
                              "VALUES (?, ?, ?, ?)"),
               {QString::fromUtf8(code), QString::fromUtf8(description), QString::fromUtf8(packageId),
                QString::fromUtf8(caseType)});
}

inline void rvsCode(db::Database &db, const char *code, const char *description, const char *packageId)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES (?, ?, ?)"),
               {QString::fromUtf8(code), QString::fromUtf8(description), QString::fromUtf8(packageId)});
}

// The statement must give a single number, read from the first column of its first row.
inline qint64 count(db::Database &db, const QString &statement, const db::Params &params = {})
{
    return db.scalar(statement, params).toLongLong();
}

// The computation window as the lookup sees it: its case-rate controls, and
// every call in order as text ("ComputePackage(0, 42)").
class RecordingCaseRateTarget : public coding::CaseRateTarget {
public:
    QStringList calls;
    // The defaults describe a window with nothing chosen: caption "NONE" with package "1" on both
    // sides, and empty fees.
    QString caption[2] = {QStringLiteral("NONE"), QStringLiteral("NONE")};
    QString packageId[2] = {QStringLiteral("1"), QStringLiteral("1")};
    QString pf[2];
    QString pfTotal = QStringLiteral("0.00");
    bool secondLookupEnabled = false;
    qint16 multiplier[2] = {1, 1};

    void setFirstProcMultiplier(qint16 count) override
    {
        multiplier[0] = count;
        calls << QStringLiteral("setFirstProcMultiplier(%1)").arg(count);
    }
    void setSecondProcMultiplier(qint16 count) override
    {
        multiplier[1] = count;
        calls << QStringLiteral("setSecondProcMultiplier(%1)").arg(count);
    }
    // The stored package lets casePackageID answer as it would after a real computation: an
    // argument of 39 leaves "40".
    void ComputePackage(int index, const QString &package) override
    {
        // As the windows do: the package is the argument plus one.
        packageId[index] = QString::number(package.toLongLong() + 1);
        calls << QStringLiteral("ComputePackage(%1, %2)").arg(index).arg(package);
    }
    // Reads are not recorded, here or in the other getters, so expected call lists hold writes
    // alone and do not depend on how often the lookup looks.
    QString caseRateCaption(int index) const override { return caption[index]; }
    void setCaseRateCaption(int index, const QString &text) override
    {
        caption[index] = text;
        calls << QStringLiteral("lblCaseRates(%1)=%2").arg(index).arg(text);
    }
    QString casePackageID(int index) const override { return packageId[index]; }
    QString pfText(int index) const override { return pf[index]; }
    void setPFText(int index, const QString &text) override
    {
        pf[index] = text;
        calls << QStringLiteral("txtPF(%1)=%2").arg(index).arg(text);
    }
    void setPFTotal(const QString &caption) override
    {
        pfTotal = caption;
        calls << QStringLiteral("lblPF=%1").arg(caption);
    }
    void setSecondLookupEnabled(bool enabled) override
    {
        secondLookupEnabled = enabled;
        calls << QStringLiteral("cmdLookPackage(1).Enabled=%1").arg(enabled ? "True" : "False");
    }
};

} // namespace cd::test
