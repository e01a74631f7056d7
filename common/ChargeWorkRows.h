#pragma once
// The user's charges of a claim by category (Medicare.Medic_ChargesByCategory):
// work rows built from the claim's bill, which the claim form's charge
// pages, the entry window's charges and the computation's actual charges
// are read from, each by the claim and a user.
#include <QString>

namespace cd {

namespace db {
class Database;
}

// The bill the rows are built from: an admission's, or a visit's (the
// out-patient bill).
enum class ChargesBill { Admission, Visit };

// Empties the user's rows of the claim and builds them again from the bill
// as it is now (Medic_CreateTempTable, then Medic_AutoComputeCharges for an
// admission's bill, Medic_AutoComputeChargesOP for a visit's), in one unit
// of work that takes the claim's turn (a part of the caller's unit where
// there is one). Two workstations that read one user's rows (a print and
// the entry window's opening, say) would each empty them and build them at
// once, twice over; in the claim's turn they build them one after the
// other.
void buildChargesByCategory(db::Database &db, const QString &claim, const QString &user, ChargesBill bill);
// The same from the bill of the claim's key: an admission's for an
// admission's number, a visit's for any other key.
void buildChargesByCategory(db::Database &db, const QString &claim, const QString &user);

} // namespace cd
