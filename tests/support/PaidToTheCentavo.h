#pragma once
// Claims paid to the centavo, and a centavo or a fraction of one off, with
// amounts whose floating sums do not come out exact: a claim of 2,554.18 +
// 2,194.46 + 851.36 paid 5,488.00 and 112.00 tax (SQLite sums the claim to
// 5,599.999999999999), and a claim of 5,488.00 + 112.00 paid in three
// payments of those parts; besides, payments a fraction of a centavo off,
// which the server's exact sums keep, and half a centavo off, which is a
// centavo as an amount shows it, though SQLite's floating difference
// (15,288.005 + 312.00 - 15,600.00 is 0.00499999999919964) falls short of
// it. Each claim is discharged in March 2024, paid under one receipt,
// billed to a company of its own ("C" and its key) and computed with a
// package.
#include "tests/followup/PaymentFixtures.h"

#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace cd::test {

enum class PaidState { Under, Full, Over };

struct CentavoClaim {
    const char *what;
    const char *idNum;
    std::array<const char *, 3> claim; // the hospital claim: room and board, drugs, others
    std::vector<std::pair<const char *, const char *>> payments; // amount and tax
    PaidState state;                   // the payments against the claim, to the centavo
    bool paidAtAll = true;             // the payments come to a centavo at least
};

inline const std::vector<CentavoClaim> &centavoClaims()
{
    static const std::array<const char *, 3> parts{"2554.18", "2194.46", "851.36"};
    static const std::vector<std::pair<const char *, const char *>> inParts{
        {"2554.18", "0"}, {"2194.46", "0"}, {"851.36", "0"}};
    static const std::vector<CentavoClaim> claims{
        {"paid exactly", "119400", parts, {{"5488.00", "112.00"}}, PaidState::Full},
        {"paid exactly in three payments", "119401", {"5488.00", "112.00", "0"}, inParts, PaidState::Full},
        {"a centavo over", "119402", parts, {{"5488.01", "112.00"}}, PaidState::Over},
        {"a centavo over in three payments", "119403", {"5487.99", "112.00", "0"}, inParts, PaidState::Over},
        {"a centavo under", "119404", parts, {{"5487.99", "112.00"}}, PaidState::Under},
        {"a centavo under in three payments", "119405", {"5488.00", "112.01", "0"}, inParts, PaidState::Under},
        {"a fraction of a centavo over", "119406", parts, {{"5488.004", "112.00"}}, PaidState::Full},
        {"a fraction of a centavo under", "119407", parts, {{"5487.996", "112.00"}}, PaidState::Full},
        {"paid, then taken back but for a fraction of a centavo", "119408", parts,
         {{"0.10", "0"}, {"0.20", "0"}, {"-0.296", "0"}}, PaidState::Under, false},
        {"half a centavo over", "119409", {"15600.00", "0", "0"}, {{"15288.005", "312.00"}}, PaidState::Over},
        {"half a centavo under", "119410", {"11400.00", "0", "0"}, {{"11399.995", "0"}}, PaidState::Under},
    };
    return claims;
}

inline void putCentavoClaims(db::Database &db)
{
    for (const CentavoClaim &c : centavoClaims()) {
        const QString id = QString::fromLatin1(c.idNum);
        claim(db, id, QStringLiteral("P") + id);
        chargesTable(db, id, c.claim[0], c.claim[1], c.claim[2], "0");
        computation(db, id, c.claim[0], c.claim[1], c.claim[2], "0", QStringLiteral("12"));
        int order = 0;
        for (const auto &[net, tax] : c.payments)
            payment(db, id, QStringLiteral("OR1"), ++order, net, tax, march(20));
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {id, QStringLiteral("H-") + id, QStringLiteral("C") + id, QDateTime(march(1), QTime(8, 0)),
                    QDateTime(march(5), QTime(10, 0))});
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES (?, ?)"),
                   {QStringLiteral("C") + id, QStringLiteral("COMPANY ") + id});
    }
}

// The keys of the claims that `fits`, in the table's order.
inline QStringList centavoClaimsWhere(const std::function<bool(const CentavoClaim &)> &fits)
{
    QStringList out;
    for (const CentavoClaim &c : centavoClaims())
        if (fits(c))
            out << QString::fromLatin1(c.idNum);
    return out;
}

} // namespace cd::test
