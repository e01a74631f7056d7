#pragma once
// A small hospital for the computation windows: a logged-in clerk with the
// components the windows use, revenue codes by category, membership types,
// a run of case-rate packages (the seventh of the first list a cataract
// package), and claims put in with bound values.
#include "common/Globals.h"
#include "computation/CaseRateComputation.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/DoctorList.h"
#include "platform/ui/GridEntry.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace cd::test {

// A doctor's code typed into the first row of a window's doctors grid, and
// Enter pressed there.
inline void enterDoctorCode(ui::GridEntry *grid, const QString &code)
{
    grid->setTextMatrix(1, 0, code);
    grid->setRow(1);
    grid->setCol(0);
    int enter = 13;
    emit grid->keyPress(enter);
}

// A claim's stored computation by category (1 room and board .. 4 O.R.):
// the charge, the insurer's share and the patient's; none when the claim
// has no computation stored.
struct StoredRow {
    num::Currency charge, share, patient;
};
inline std::map<int, StoredRow> storedRows(db::Database &db, const QString &key)
{
    const char *charge[] = {"ActualRoomBoard", "ActualDrug", "ActualOthers", "ActualOR"};
    const char *share[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
    const char *patient[] = {"PatientRoomBoard", "PatientDrug", "PatientOthers", "PatientOR"};
    const db::Recordset a = db.query(QStringLiteral("SELECT * FROM Medicare.tbMedActual WHERE IDNum = ?"), {key});
    const db::Recordset c = db.query(QStringLiteral("SELECT * FROM Medicare.tbMedClaim WHERE IDNum = ?"), {key});
    std::map<int, StoredRow> out;
    if (a.isEmpty() || c.isEmpty())
        return out;
    for (size_t i = 0; i < 4; ++i)
        out[static_cast<int>(i) + 1] = {c.money(QLatin1String(charge[i])), a.money(QLatin1String(share[i])),
                                        a.money(QLatin1String(patient[i]))};
    return out;
}

class ComputationTest : public ProgramTest {
protected:
    // Every row of the tables (name, claim column) for a claim, a line a
    // table, without the table a case made fail: what a failed save must
    // leave as it found.
    static QStringList claimTableRows(std::initializer_list<std::pair<const char *, const char *>> tables,
                                      const char *id, const QString &dropped)
    {
        QStringList out;
        for (const auto &[name, column] : tables) {
            const QString table = QString::fromLatin1(name);
            if (table == dropped)
                continue;
            out << table + QStringLiteral(": ") +
                       rowTexts(globals().db(),
                                QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, QLatin1String(column)),
                                {QString::fromLatin1(id)})
                           .join(u';');
        }
        return out;
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh(), QStringLiteral("E001"));
        grantMenuRights(db(), {QStringLiteral("E001"), QStringLiteral("E002"), QStringLiteral("E009"), QStringLiteral("E9")});
        Globals &g = globals();
        const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
        g.gPatient = std::make_unique<PatientComponent>();
        g.gPatient->OpenConnection(shared);
        g.gClaim = std::make_unique<ClaimRecord>();
        g.gClaim->InitConnection(shared);
        g.gMembershipType = std::make_unique<MembershipTypes>();
        g.gMembershipType->InitConnection(shared);
        g.settings.BenefitsImplementationDate = QDateTime(QDate(2019, 1, 1), QTime(0, 0));
        g.freezeServerDate(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'Employed'), "
                                    "(2, 'Self Employed'), (3, 'OWWA'), (4, 'Indigent')"));
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) VALUES "
                                    "('RB', 'Room', '1'), ('DR', 'Pharmacy', '2'), ('LB', 'Laboratory', '3'), "
                                    "('OR', 'Operating Room', '4'), ('CF', 'Case rate', NULL)"));
        const PackageRow packages[] = {
            {"11", "PNEUMONIA I", 15000, 4500, 10500, 50, 50, true, true, true},
            {"12", "URINARY TRACT INFECTION", 8000, 2400, 5600, 50, 50, true, true, true},
            {"13", "DENGUE FEVER", 10000, 3000, 7000, 50, 50, true, true, false},
            {"14", "ASTHMA", 9000, 2700, 6300, 50, 50, true, true, true},
            {"15", "HEMODIALYSIS", 2600, 350, 2250, 100, 100, true, true, true, true},
            {"16", "APPENDECTOMY", 24000, 8400, 15600, 50, 50, true, true, true},
            {"17", "CATARACT SURGERY", 16000, 6400, 9600, 40, 30, true, true, true},
            {"18", "WITHDRAWN PACKAGE", 12000, 3600, 8400, 50, 50, false, true, true},
        };
        for (const PackageRow &p : packages)
            package(db(), p);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 0, isZBenefit = 0"));
        patient(db(), QStringLiteral("H1"), QStringLiteral("Cruz"), QStringLiteral("Ana"), QStringLiteral("Lim"),
                "1980-05-01 00:00");
        stay("1001", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
        bill("1001", {5000, 3000, 1500, 500});
        visitStay("5001B", "H1", "2024-03-12 09:00", "2024-03-12 11:00");
        visitBill("5001B", {3000, 1500, 500});
    }
    void TearDown() override
    {
        ui_.verify();
        ProgramTest::TearDown();
    }

    void stay(const char *id, const char *hosp, const char *adm, const char *dcr = nullptr, const char *account = "ACC-1")
    {
        admission(db(), QString::fromLatin1(id), QString::fromLatin1(hosp), adm, dcr);
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = ? WHERE IDNum = ?"),
                     {QString::fromLatin1(account), QString::fromLatin1(id)});
    }
    // The bill of a claim: room and board, drugs, laboratory and O.R. lines.
    void bill(const char *id, std::array<double, 4> amounts)
    {
        const char *codes[] = {"RB", "DR", "LB", "OR"};
        for (size_t i = 0; i < 4; ++i)
            if (amounts[i] != 0)
                db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, "
                                            "Amount) VALUES (?, ?, 'X', 1, ?)"),
                             {QString::fromLatin1(id), QString::fromLatin1(codes[i]), amounts[i]});
    }
    // An out-patient visit and its bill: drugs, laboratory and O.R. lines.
    void visitStay(const char *id, const char *hosp, const char *adm, const char *dcr = nullptr,
                   const char *account = "ACC-9")
    {
        visit(db(), QString::fromLatin1(id), QString::fromLatin1(hosp), adm, dcr);
        db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AccountNum = ? WHERE IDNum = ?"),
                     {QString::fromLatin1(account), QString::fromLatin1(id)});
    }
    void visitBill(const char *id, std::array<double, 3> amounts)
    {
        const char *codes[] = {"DR", "LB", "OR"};
        for (size_t i = 0; i < 3; ++i)
            if (amounts[i] != 0)
                db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Quantity, "
                                            "Amount) VALUES (?, ?, 'X', 1, ?)"),
                             {QString::fromLatin1(id), QString::fromLatin1(codes[i]), amounts[i]});
    }
    // A saved computation of a claim.
    struct Saved {
        const char *packageId = "1";
        const char *secondId = "1";
        int first = 1, second = 1;
        const char *caseType = "O";
        const char *isPTB = "Y";
        bool cataract = false, maximize = false;
        std::array<double, 4> medicare{};
        const char *icd = "";
        const char *secondIcd = "";
    };
    void saved(const char *id, const Saved &s)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, PackageID, PackageIDSecondary, "
                                    "FirstMultiplier, SecondMultiplier, CaseType, isPTB, isCataract, isMaximize, "
                                    "MedRoomBoard, MedDrug, MedOthers, MedOR, FirstICDRVS, SecondICDRVS) "
                                    "VALUES (?, 'E009', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(s.packageId), QString::fromLatin1(s.secondId), s.first,
                      s.second, QString::fromLatin1(s.caseType), QString::fromLatin1(s.isPTB), s.cataract, s.maximize,
                      s.medicare[0], s.medicare[1], s.medicare[2], s.medicare[3], QString::fromLatin1(s.icd),
                      QString::fromLatin1(s.secondIcd)});
    }
    void site(const char *code) { globals().gSiteCode = QString::fromLatin1(code); }

    // The doctor components of the doctors grid; the doctor list answers
    // with `pick` ("" for none) and keeps the filters it was shown with.
    void doctorComponents()
    {
        Globals &g = globals();
        const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
        g.gDoctor = std::make_unique<DoctorComponent>();
        g.gDoctor->InitConnection(shared);
        g.gDoctorList = std::make_unique<DoctorList>();
        g.gDoctorList->InitConnection(shared);
        g.gDoctorList->Picker = [this](const PickRequest &r) -> std::optional<QString> {
            lists << r.criteria;
            if (pick.isEmpty())
                return std::nullopt;
            return pick;
        };
    }
    QStringList lists; // the doctor list's filters, as shown
    QString pick;      // the doctor the clerk picks there, "" for none

    std::unique_ptr<computation::CaseRateComputation> open(const char *id = "1001")
    {
        return open(id, computation::ComputationWindow::InPatientACR);
    }
    std::unique_ptr<computation::CaseRateComputation> openVisit(const char *id = "5001B")
    {
        return open(id, computation::ComputationWindow::OutPatientACR);
    }
    std::unique_ptr<computation::CaseRateComputation> open(const char *id, computation::ComputationWindow which)
    {
        auto window = std::make_unique<computation::CaseRateComputation>(globals().db(), which);
        window->IdNum = QString::fromLatin1(id);
        window->Form_Load();
        return window;
    }

    // The text typed into a cell of a doctor row (the code's by default),
    // the cell current.
    static void type(computation::CaseRateComputation &w, int row, const QString &text, int col = 0)
    {
        if (w.geDoctor.rows() <= row)
            w.geDoctor.setRows(row + 1);
        w.geDoctor.row = row;
        w.geDoctor.col = col;
        w.geDoctor.setText(row, col, text);
    }

    // A role chosen from the doctors' menu on a row: refused with the
    // message where one is given ("" for a refusal that says nothing), the
    // row's role then `given` (nullptr: the role it had).
    void chooseRole(computation::CaseRateComputation &w, int row, const char *item, const char *refusal,
                    const char *given)
    {
        w.geDoctor.row = row;
        const QString before = w.geDoctor.text(row, 4);
        if (refusal && *refusal)
            ui_.expectMessage(QString::fromLatin1(refusal)).withProgramTitle().withStyle(ui::Buttons::OK);
        w.mnuDoctors_Click(QString::fromLatin1(item));
        ui_.verify();
        EXPECT_EQ(w.geDoctor.text(row, 4), given ? QString::fromLatin1(given) : before);
    }

    static QStringList column(const computation::CellGrid &g, int col, int from = 1, int to = 5)
    {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << g.text(r, col);
        return out;
    }

    ScriptedUi ui_;
};

} // namespace cd::test
