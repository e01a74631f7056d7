// The doctors grid: its layout, where the computation's doctors go, the
// fill of a slot, the cardiologists' rows, and the slots saved apart from
// the claim record.
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);

std::vector<int> place(const PlacementTable &table, const QStringList &tags, const EntryRules &rules = acr)
{
    DoctorPlacement placement(table, rules);
    std::vector<int> rows;
    for (const QString &tag : tags) {
        rows.push_back(placement.next(tag));
        if (rows.back() > 0)
            placement.take(rows.back());
    }
    return rows;
}

TEST(DoctorPlacementTables, EachDoctorInARowOfItsOwn)
{
    const struct {
        const PlacementTable &table;
        QStringList tags;
        std::vector<int> rows;
    } cases[] = {
        {acr.admissionPlacement, {"S", "S2", "S3", "S"}, {2, 6, 10, 14}},
        {acr.admissionPlacement, {"C", "C2", "C3", "C"}, {3, 7, 11, 15}},
        {acr.admissionPlacement, {"A", "A2", "A3", "A4"}, {4, 8, 12, 16}},
        {acr.admissionPlacement, {"P", "P", "P", "P"}, {1, 5, 9, 13}},
        {acr.admissionPlacement, {"P", "P2", "P3", "P4"}, {1, 5, 9, 13}},
        {acr.admissionPlacement, {"P", "S", "A", "C"}, {1, 2, 4, 3}},
        {acr.admissionPlacement, {"S", "P", "S", "S2"}, {2, 1, 6, 10}}, // S2 as the third surgeon
        {acr.admissionPlacement, {"S4", "S4"}, {2, 6}},   // no line for these counts: the next free row
        {acr.admissionPlacement, {"A2"}, {4}},            // never row 0
        {acr.admissionPlacement, {"XYZ", "P9"}, {1, 5}},  // other tags are physicians
        {acr.admissionPlacement, {"P", "P", "P", "P", "P"}, {1, 5, 9, 13, 0}}, // a fifth is left out
        {acr.admissionPlacement, {"C", "C", "C", "C", "C"}, {3, 7, 11, 15, 0}},
        {acr.admissionPlacement, {"P", "P4", "P"}, {1, 5, 9}}, // P4 as the second: the first free row
        {acr.visitPlacement, {"P", "S", "A", "C"}, {1, 2, 4, 3}},
        {acr.visitPlacement, {"S2", "A3"}, {1, 5}}, // only S, A, C count with their role
        {acr.visitPlacement, {"S", "S", "S", "S", "S"}, {2, 6, 10, 14, 0}},
        {acr.visitPlacement, {"P", "P", "P", "P", "P"}, {1, 5, 9, 13, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(place(c.table, c.tags), c.rows) << c.tags.join(u',').toStdString();

    // The New schedule's tables over the same lists: a new admission's "A4",
    // "C4" and "P4" at the role's third count take the fourth row; Update
    // Order's "P4" is any physician, as the computation's cardiologists'
    // table is the All Case Rates one.
    const EntryRules &newer = entryRules(EntryWindow::NewSchedule);
    const struct {
        QStringList tags;
        std::vector<int> acrAdmission, newAdmission, newUpdateOrder;
    } lists[] = {
        {{"P", "S", "A", "C", "P2"}, {1, 2, 4, 3, 5}, {1, 2, 4, 3, 5}, {1, 2, 4, 3, 5}},
        {{"P", "P", "P4"}, {1, 5, 9}, {1, 5, 13}, {1, 5, 9}},
        {{"A", "A2", "A4", "A"}, {4, 8, 12, 16}, {4, 8, 16, 12}, {4, 8, 12, 16}},
        {{"C", "C2", "C4", "C"}, {3, 7, 11, 15}, {3, 7, 15, 11}, {3, 7, 11, 15}},
        {{"C", "C2", "C3", "C"}, {3, 7, 11, 15}, {3, 7, 11, 15}, {3, 7, 11, 15}},
        {{"S2", "S"}, {2, 6}, {2, 6}, {2, 6}}, // a first surgeon "S2": the first free row
        {{"P", "P", "P", "P", "P"}, {1, 5, 9, 13, 0}, {1, 5, 9, 13, 0}, {1, 5, 9, 13, 0}},
    };
    for (const auto &l : lists) {
        const std::string tags = l.tags.join(u',').toStdString();
        EXPECT_EQ(place(acr.admissionPlacement, l.tags), l.acrAdmission) << tags;
        EXPECT_EQ(place(newer.admissionPlacement, l.tags), l.newAdmission) << tags;
        EXPECT_EQ(place(newer.updateOrderPlacement, l.tags), l.newUpdateOrder) << tags;
        EXPECT_EQ(place(newer.visitPlacement, l.tags), place(acr.visitPlacement, l.tags)) << tags;
    }
    // Update Order after a physician not found: "P4" as the second physician
    // takes row 5 in the New schedule (any physician), the first free row in
    // the All Case Rates window (no line for it).
    for (const auto &[rules, row] : {std::pair{&newer, 5}, std::pair{&acr, 1}}) {
        DoctorPlacement order(rules->updateOrderPlacement, *rules);
        EXPECT_EQ(order.next(QStringLiteral("P")), 1);
        EXPECT_EQ(order.next(QStringLiteral("P4")), row) << rules->window.toStdString();
    }

    // A row chosen but not written (its doctor was not found) stays free.
    DoctorPlacement placement(acr.admissionPlacement, acr);
    EXPECT_EQ(placement.next(QStringLiteral("A")), 4);
    EXPECT_EQ(placement.next(QStringLiteral("A")), 4); // count 2 has no line; row 4 is still free
}

// The old schedule's grid: doctors in threes, no cardiologists (their tags
// count as physicians'), a fifth of each role in rows 13 to 15.
TEST(DoctorPlacementTables, TheOldSchedulesFiveDoctorsARole)
{
    const EntryRules &old = entryRules(EntryWindow::OldSchedule);
    const struct {
        const PlacementTable &table;
        QStringList tags;
        std::vector<int> rows;
    } cases[] = {
        {old.admissionPlacement, {"P", "S", "A", "P2", "S2", "A2"}, {1, 2, 3, 4, 5, 6}},
        {old.admissionPlacement, {"A", "A2", "A3", "A4", "A5"}, {3, 6, 9, 12, 15}},
        {old.admissionPlacement, {"P", "P2", "P3", "P4", "P5"}, {1, 4, 7, 10, 13}},
        {old.admissionPlacement, {"S", "S2", "S3", "S4", "S5"}, {2, 5, 8, 11, 14}},
        {old.admissionPlacement, {"P", "P", "P", "P", "P", "P"}, {1, 4, 7, 10, 13, 0}}, // a sixth is left out
        {old.admissionPlacement, {"C", "P", "C2"}, {1, 4, 7}},
        {old.visitPlacement, {"S", "S", "S", "S", "S"}, {2, 5, 8, 11, 14}},
        {old.visitPlacement, {"S2", "A2", "S"}, {1, 4, 2}}, // only the bare letters count with their role
        {old.visitPlacement, {"P", "P", "P", "P", "P"}, {1, 4, 7, 10, 13}},
        {old.updateOrderPlacement, {"P", "S", "A", "P2", "S2", "A2"}, {1, 2, 3, 4, 5, 6}},
        {old.updateOrderPlacement, {"C", "P", "P", "P", "P"}, {1, 4, 7, 10, 13}},
        {old.updateOrderPlacement, {"P", "P4"}, {1, 4}}, // "P4" is any physician
    };
    for (const auto &c : cases)
        EXPECT_EQ(place(c.table, c.tags, old), c.rows) << c.tags.join(u',').toStdString();

    const DoctorsGridLayout l = DoctorsGrid_Init(10000, true, old);
    EXPECT_EQ(l.rows, 16);
    ASSERT_EQ(l.rowCaptions.size(), 15);
    EXPECT_EQ(l.rowCaptions.mid(0, 4), QStringList({"Physician 1", "Surgeon 1 ", "Anesthesiologist 1", "Physician 2"}));
    EXPECT_EQ(l.rowCaptions[11], QStringLiteral("Anesthesiologist 4"));
    EXPECT_EQ(l.rowCaptions.mid(12), QStringList({"", "", ""}));
    EXPECT_EQ(DoctorsGrid_Init(10000, true, acr).rows, 17);
}

TEST(DoctorsGridLayoutOfTheWindow, WidthsLocksAndCaptions)
{
    const DoctorsGridLayout off = DoctorsGrid_Init(10000, false, acr);
    EXPECT_EQ(off.formatString, QStringLiteral("<Category |<Code |<Doctor's Name |>Actual |>Medicare |>Patient "
                                               "|<Services Performed |<Date Performed"));
    EXPECT_EQ(off.colWidths, (std::vector<int>{2000, 1000, 3725, 1000, 1000, 1000, 6000, 0}));
    EXPECT_EQ(off.colMaxLength, (std::vector<int>{0, 10, 0, 10, 10, 10, 500, 10}));
    EXPECT_EQ(off.colInputType, (std::vector<int>{0, 1, 0, 2, 2, 2, 1, 0}));
    EXPECT_EQ(off.colLocked, (std::vector<bool>{false, false, true, false, false, false, false, true}));
    ASSERT_EQ(off.rowCaptions.size(), 16);
    EXPECT_EQ(off.rowCaptions[1], QStringLiteral("Surgeon 1 "));
    EXPECT_EQ(off.rowCaptions[15], QStringLiteral("Anesthesiologist 4"));
    const DoctorsGridLayout on = DoctorsGrid_Init(10005, true, acr);
    EXPECT_EQ(on.colWidths[1], 1000); // 1000.5 to the even whole number
    EXPECT_EQ(on.colWidths[6], 6005);
    EXPECT_EQ(on.colWidths[7], 2000);
    EXPECT_FALSE(on.colLocked[7]);
    // The direct-filing window's codes take ten characters, as the other
    // windows' do; its fees eight and its services ninety.
    EXPECT_EQ(DoctorsGrid_Init(10000, false, entryRules(EntryWindow::DirectFiling)).colMaxLength,
              (std::vector<int>{0, 10, 0, 8, 8, 8, 90, 10}));
}

class DoctorSlots : public test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        for (const char *id : {"D01", "D02", "D03", "D04", "D05", "D06", "D07"})
            doctorMaster(QLatin1String(id), QStringLiteral("DOC-") + QLatin1String(id));
    }
    QStringList row(const Grid &g, int r)
    {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << g.textMatrix(r, c);
        return cells;
    }
    const Stay stay{QDate(2024, 3, 1), QDate(2024, 3, 5)};
    // Saved as the window's save writes the slots, measured first.
    void savePhysician(const QString &key, const Grid &g, const EntryRules &rules)
    {
        test::asTheWindowSaves(SaveContext{db(), rules, claim, doctor, key},
                               [&] { SavePhysician(db(), key, g, rules); });
    }
    void saveCardiologist(const QString &key, const Grid &g, const EntryRules &rules)
    {
        test::asTheWindowSaves(SaveContext{db(), rules, claim, doctor, key},
                               [&] { SaveCardiologist(db(), key, g, rules); });
    }
};

TEST_P(DoctorSlots, TheComputationsDoctorsFillTheirRows)
{
    const QString key = QStringLiteral("1001");
    computedDoctor(key, QStringLiteral("D01"), QStringLiteral("P"), 1, 2000, 1500);
    computedDoctor(key, QStringLiteral("D02"), QStringLiteral("S"), 2, 5000, 3000);
    computedDoctor(key, QStringLiteral("D03"), QStringLiteral("P2"), 3, 800, 0);
    computedDoctor(key, QStringLiteral("ZZZ"), QStringLiteral("A"), 4, 900, 400); // no such doctor
    computedDoctor(key, QStringLiteral("D05"), QStringLiteral("A"), 5, 1200, 700);
    Grid g(17, 8);
    g.setTextMatrix(5, 4, QStringLiteral("250.00")); // a share already there is kept
    g.setTextMatrix(13, 1, QStringLiteral("untouched"));
    LoadDoctorInfo(db(), key, g, doctor, stay, acr);
    EXPECT_EQ(row(g, 1), QStringList({"D01", "DOC-D01, JOSE", "2000.00", "1500.00", "500.00",
                                      "DAILY VISIT 03/01/2024-03/05/2024", ""}));
    EXPECT_EQ(row(g, 2), QStringList({"D02", "DOC-D02, JOSE", "5000.00", "3000.00", "2000.00", "", ""}));
    EXPECT_EQ(row(g, 5), QStringList({"D03", "DOC-D03, JOSE", "800.00", "250.00", "550.00",
                                      "03/01/2024-03/05/2024", ""}));
    // The unknown doctor wrote nothing; the second anesthesiologist takes
    // the free first row rather than none.
    EXPECT_EQ(row(g, 4).first(), QStringLiteral("D05"));
    EXPECT_EQ(row(g, 13).first(), QStringLiteral("untouched"));
    // A physician's services already typed stay; no computed doctors, no change.
    Grid typed(17, 8);
    typed.setTextMatrix(1, 6, QStringLiteral("CONSULT"));
    LoadDoctorInfo(db(), key, typed, doctor, stay, acr);
    EXPECT_EQ(typed.textMatrix(1, 6), QStringLiteral("CONSULT"));
    Grid none(17, 8);
    LoadDoctorInfo(db(), QStringLiteral("2002"), none, doctor, stay, acr);
    EXPECT_EQ(none, Grid(17, 8));
}

// Update Order: the roles and the order the order dialog saved on the
// claim's doctors are those the grid comes back in, in both windows.
TEST_P(DoctorSlots, UpdateOrderShowsTheRolesTheOrderDialogSaved)
{
    const QString key = QStringLiteral("1001");
    computedDoctor(key, QStringLiteral("D01"), QStringLiteral("P"), 1, 1000, 400);
    computedDoctor(key, QStringLiteral("D02"), QStringLiteral("P2"), 2, 800, 300);
    computedDoctor(key, QStringLiteral("D03"), QStringLiteral("S"), 3, 5000, 2000);
    // The clerk makes D02 the first physician, D01 the second, D03 the
    // first anesthesiologist.
    // The order dialog's saves, the scene the grid loads.
    const test::FixtureWrites ordered(db());
    for (const auto &[code, role, order] :
         {std::tuple{"D02", "P", "1"}, {"D01", "P2", "4"}, {"D03", "A", "3"}})
        db().call(QStringLiteral("Medicare..Medic_UpdateDoctorType"),
                  {key, QLatin1String(code), QLatin1String(role), QLatin1String(order)});
    const Stay stay{QDate(2024, 3, 1), QDate(2024, 3, 4)};
    for (const EntryRules *rules : {&acr, &entryRules(EntryWindow::NewSchedule)}) {
        Grid g(17, 8);
        LoadDoctorInfo(db(), key, g, doctor, stay, *rules);
        SCOPED_TRACE(rules->window.toStdString());
        EXPECT_EQ(g.textMatrix(1, doc::Code), QStringLiteral("D02"));
        EXPECT_EQ(g.textMatrix(5, doc::Code), QStringLiteral("D01"));
        EXPECT_EQ(g.textMatrix(2, doc::Code), QString());
        EXPECT_EQ(g.textMatrix(4, doc::Code), QStringLiteral("D03"));
    }
    // The list runs in the claim's doctor order, by the roles the dialog
    // stored; a row without an order keeps its place by its role.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocOrder = NULL WHERE DocCode = 'D03'"));
    const db::Recordset listed = db().call(QStringLiteral("Medic_ListActualDoctor"), {key});
    QStringList tags;
    for (const db::Row &r : listed.rows())
        tags << db::Recordset::toText(r.value(1)) + u'=' + db::Recordset::toText(r.value(0));
    EXPECT_EQ(tags, QStringList({"D02=P", "D03=A", "D01=P2"}));
    EXPECT_TRUE(db().call(QStringLiteral("Medic_ListActualDoctor"), {QStringLiteral("2002")}).isEmpty());
}

// Update Order with a doctor in several rows of the computation: each row
// comes back in the slot of its own role with its own fees, whichever row
// the clerk typed an order on; a doctor in two roles fills both.
TEST_P(DoctorSlots, UpdateOrderGivesEachOfADoctorsRowsItsOwnSlotAndFees)
{
    const QString key = QStringLiteral("1001");
    // code, number, role, fees: D05 three anesthesiologist's rows beside
    // D06, the second; D01 physician and surgeon; D02's code stored with a
    // blank.
    const struct {
        const char *code, *count, *role;
        double actual, insurer;
    } rows[] = {
        {"D05", "1", "A", 3000, 1920},  {"D06", "2", "A2", 1500, 900}, {"D05", "3", "A3", 700, 500},
        {"D05", "4", "A4", 2400, 600},  {"D01", "5", "P", 2000, 1200}, {"D01", "6", "S", 8000, 5600},
        {"D02 ", "7", "S2", 4000, 1000},
    };
    {
        const test::FixtureWrites stored(db());
        int order = 0;
        for (const auto &r : rows) {
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) "
                                        "VALUES (?, ?, ?, ?)"),
                         {key, QString::fromLatin1(r.code).trimmed(), QLatin1String(r.role), ++order});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                        "MedicarePF) VALUES (?, ?, ?, ?, ?, ?)"),
                         {key, QLatin1String(r.code), QLatin1String(r.count), QLatin1String(r.role), r.actual, r.insurer});
        }
        // The order dialog: an order typed on D05's third row only.
        db().call(QStringLiteral("Medicare..Medic_UpdateDoctorType"),
                  {key, QStringLiteral("D05"), QStringLiteral("A3"), QStringLiteral("9"), QStringLiteral("3"),
                   QStringLiteral("A3")});
    }
    for (const EntryRules *rules : {&acr, &entryRules(EntryWindow::NewSchedule)}) {
        SCOPED_TRACE(rules->window.toStdString());
        Grid g(17, 8);
        LoadDoctorInfo(db(), key, g, doctor, stay, *rules);
        const struct {
            int row;
            const char *code, *actual, *insurer;
        } places[] = {
            {1, "D01", "2000.00", "1200.00"},  {2, "D01", "8000.00", "5600.00"}, {6, "D02", "4000.00", "1000.00"},
            {4, "D05", "3000.00", "1920.00"},  {8, "D06", "1500.00", "900.00"},  {12, "D05", "700.00", "500.00"},
            {16, "D05", "2400.00", "600.00"},
        };
        for (const auto &slot : places) {
            SCOPED_TRACE(slot.row);
            EXPECT_EQ(g.textMatrix(slot.row, doc::Code), QLatin1String(slot.code));
            EXPECT_EQ(g.textMatrix(slot.row, doc::Actual), QLatin1String(slot.actual));
            EXPECT_EQ(g.textMatrix(slot.row, doc::Medicare), QLatin1String(slot.insurer));
        }
    }
}

TEST_P(DoctorSlots, SavedCardiologistsComeFirstByTheirSlots)
{
    const QString key = QStringLiteral("1001");
    const QDate day(2024, 3, 9);
    // The claim's slots as an earlier save stored them, the scene the grid loads.
    auto save = [&](const char *code, int gridRow, double actual, double medicare, QDate performed) {
        const test::FixtureWrites earlier(db());
        db().call(QStringLiteral("Medicare..Medic_SaveCardiologistInfo"),
                  {key, QLatin1String(code), QStringLiteral("2D ECHO"), performed, actual, medicare, actual - medicare,
                   gridRow});
    };
    save("D04", 3, 1000, 0, day);
    save("", 7, 0, 0, day);
    // Saved without a date performed: the save's date of no date.
    save("D06", 11, 1500.5, 500, QDate(1900, 1, 1));
    save("", 15, 0, 0, day);
    computedDoctor(key, QStringLiteral("D07"), QStringLiteral("C"), 1, 999, 99); // not used: saved ones exist
    Grid g(17, 8);
    g.setTextMatrix(3, 4, QStringLiteral("777.00"));
    g.setTextMatrix(7, 1, QStringLiteral("OLD"));
    g.setTextMatrix(7, 2, QStringLiteral("old name"));
    LoadCardiologistInfo(db(), key, g, doctor, acr);
    // A zero fee leaves its cell; amounts as plain numbers.
    EXPECT_EQ(row(g, 3), QStringList({"D04", "DOC-D04, JOSE", "1000", "777.00", "1000", "2D ECHO", "03/09/2024"}));
    // An empty slot between two: only its code cell is cleared.
    EXPECT_EQ(row(g, 7), QStringList({"", "old name", "", "", "", "", ""}));
    EXPECT_EQ(row(g, 11), QStringList({"D06", "DOC-D06, JOSE", "1500.5", "500", "1000.5", "2D ECHO", ""}));
    EXPECT_EQ(row(g, 15), QStringList({"", "", "", "", "", "", ""}));

    // A fifth cardiologist has no row of the grid and is not shown.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode) "
                                "VALUES ('1001', 19, 'C', 'D07')"));
    save("D05", 15, 100, 0, day);
    Grid five(17, 8);
    LoadCardiologistInfo(db(), key, five, doctor, acr);
    EXPECT_EQ(five.textMatrix(15, 1), QStringLiteral("D05"));
    for (int r = 1; r <= 16; ++r)
        EXPECT_NE(five.textMatrix(r, 1), QStringLiteral("D07")) << r;
}

TEST_P(DoctorSlots, WithoutSavedOnesTheComputationsCardiologists)
{
    const QString key = QStringLiteral("1001");
    computedDoctor(key, QStringLiteral("D01"), QStringLiteral("P"), 1, 2000, 1500);
    computedDoctor(key, QStringLiteral("D04"), QStringLiteral("C"), 2, 1000, 600);
    computedDoctor(key, QStringLiteral("D06"), QStringLiteral("C2"), 3, 700, 0);
    computedDoctor(key, QStringLiteral("D02"), QStringLiteral("S"), 4, 5000, 3000);
    computedDoctor(key, QStringLiteral("ZZZ"), QStringLiteral("C3"), 5, 1, 1); // not found, still counts
    computedDoctor(key, QStringLiteral("D07"), QStringLiteral("C4"), 6, 300, 100);
    Grid g(17, 8);
    LoadCardiologistInfo(db(), key, g, doctor, acr);
    EXPECT_EQ(row(g, 3), QStringList({"D04", "DOC-D04, JOSE", "1000.00", "600.00", "400.00", "", ""}));
    EXPECT_EQ(row(g, 7), QStringList({"D06", "DOC-D06, JOSE", "700.00", "0.00", "700.00", "", ""}));
    EXPECT_EQ(row(g, 11).first(), QString());
    EXPECT_EQ(row(g, 15), QStringList({"D07", "DOC-D07, JOSE", "300.00", "100.00", "200.00", "", ""}));
    EXPECT_EQ(row(g, 1).first(), QString()); // only cardiologists
    EXPECT_EQ(row(g, 2).first(), QString());
}

TEST_P(DoctorSlots, SlotsSavedApartWithTheirRows)
{
    const QString key = QStringLiteral("1001");
    Grid g(17, 8);
    auto fill = [&g](int r, const char *code, const char *services, const char *date, const char *fees) {
        g.setTextMatrix(r, 1, QLatin1String(code));
        g.setTextMatrix(r, 6, QLatin1String(services));
        g.setTextMatrix(r, 7, QLatin1String(date));
        const QStringList f = QString::fromLatin1(fees).split(u'|');
        for (int i = 0; i < 3; ++i)
            g.setTextMatrix(r, 3 + i, f.value(i));
    };
    fill(9, "D03", "FOLLOW UP 'PM'", "", "2,000.00|1500|500");
    fill(13, "", "", "", "||");
    fill(3, "D04", "2D ECHO", "3/5/2024", "1000.50|600|400.5");
    savePhysician(key, g, acr);
    saveCardiologist(key, g, acr);
    EXPECT_EQ(rows("Medicare.tbMedClaimDoctor", key), 6); // every slot, filled or not
    db::Recordset rs = db().query(QStringLiteral("SELECT GridRow, DocType, DocCode, DoctorName, ServicePerformed, "
                                                 "DatePerformed, ActualPF, MedicarePF, PatientPF, DoctorNumber1 "
                                                 "FROM Medicare.tbMedClaimDoctor WHERE IDNum = '1001' ORDER BY GridRow"));
    QStringList stored;
    for (; !rs.eof(); rs.moveNext())
        stored << QStringLiteral("%1 %2 %3 [%4] %5 %6 %7/%8/%9 %10")
                      .arg(rs.integer(QStringLiteral("GridRow")))
                      .arg(rs.text(QStringLiteral("DocType")), rs.text(QStringLiteral("DocCode")),
                           rs.text(QStringLiteral("DoctorName")), rs.text(QStringLiteral("ServicePerformed")),
                           rs.dateTime(QStringLiteral("DatePerformed")).toString(QStringLiteral("MM/dd/yyyy")))
                      .arg(rs.money(QStringLiteral("ActualPF")).toDouble())
                      .arg(rs.money(QStringLiteral("MedicarePF")).toDouble())
                      .arg(rs.money(QStringLiteral("PatientPF")).toDouble())
                      .arg(rs.text(QStringLiteral("DoctorNumber1")));
    EXPECT_EQ(stored, QStringList({"3 C D04 [DOC-D04, JOSE] 2D ECHO 03/05/2024 1000.5/600/400.5 1100-D04",
                                   "7 C  []  01/01/1900 0/0/0 ",
                                   "9 P D03 [DOC-D03, JOSE] FOLLOW UP 'PM' 01/01/1900 2000/1500/500 1100-D03",
                                   "11 C  []  01/01/1900 0/0/0 ",
                                   "13 P  []  01/01/1900 0/0/0 ",
                                   "15 C  []  01/01/1900 0/0/0 "}));
    // A second save replaces each slot.
    g.setTextMatrix(9, 1, QStringLiteral("D05"));
    savePhysician(key, g, acr);
    EXPECT_EQ(rows("Medicare.tbMedClaimDoctor", key), 6);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DocCode FROM Medicare.tbMedClaimDoctor WHERE IDNum = '1001' "
                                         "AND GridRow = 9"))
                  .toString(),
              QStringLiteral("D05"));
    // A date cell that is no date stops the save, naming the row.
    g.setTextMatrix(7, 7, QStringLiteral("31/31/2024"));
    try {
        saveCardiologist(key, g, acr);
        FAIL();
    } catch (const EntryError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Cardiologist 2"))) << e.text().toStdString();
    }
}

// The old schedule's doctors: a new admission's computation fills five a
// role, the first four physicians with the stay; the cardiologists' rows
// are none of its.
TEST_P(DoctorSlots, TheOldSchedulesComputedDoctors)
{
    const EntryRules &old = entryRules(EntryWindow::OldSchedule);
    const QString key = QStringLiteral("1001");
    const char *tags[] = {"P", "P2", "P3", "P4", "P5", "A5"};
    for (int i = 0; i < 6; ++i)
        computedDoctor(key, QStringLiteral("D0%1").arg(i + 1), QLatin1String(tags[i]), i + 1, 1000, 400);
    Grid g(16, 8);
    LoadDoctorInfo(db(), key, g, doctor, old.admissionPlacement, &stay, old);
    EXPECT_EQ(g.textMatrix(1, doc::Services), QStringLiteral("DAILY VISIT 03/01/2024-03/05/2024"));
    EXPECT_EQ(g.textMatrix(10, doc::Services), QStringLiteral("03/01/2024-03/05/2024"));
    EXPECT_EQ(row(g, 13), QStringList({"D05", "DOC-D05, JOSE", "1000.00", "400.00", "600.00", "", ""}));
    EXPECT_EQ(g.textMatrix(3, doc::Code), QStringLiteral("D06")); // "A5" as the first: the first free row
    computedDoctor(key, QStringLiteral("D07"), QStringLiteral("C"), 7, 500, 100);
    Grid cardiologists(16, 8);
    LoadCardiologistInfo(db(), key, cardiologists, doctor, old);
    EXPECT_EQ(cardiologists, Grid(16, 8));
}

// Physicians 3 to 5 of the old grid (rows 7, 10, 13) are stored as the
// claim form's physicians 3 to 5, an empty date as the zero date.
TEST_P(DoctorSlots, TheOldSchedulesPhysiciansAreStoredAsTheirNumber)
{
    const EntryRules &old = entryRules(EntryWindow::OldSchedule);
    const QString key = QStringLiteral("1001");
    Grid g(16, 8);
    g.setTextMatrix(7, doc::Code, QStringLiteral("D03"));
    g.setTextMatrix(7, doc::DatePerformed, QStringLiteral("3/4/2024"));
    g.setTextMatrix(13, doc::Code, QStringLiteral("D05"));
    g.setTextMatrix(13, doc::Actual, QStringLiteral("900"));
    savePhysician(key, g, old);
    saveCardiologist(key, g, old);
    QStringList stored;
    for (db::Recordset rs = db().query(QStringLiteral("SELECT GridRow, DocType, DocCode, DatePerformed FROM "
                                                      "Medicare.tbMedClaimDoctor WHERE IDNum = ? ORDER BY GridRow"),
                                       {key});
         !rs.eof(); rs.moveNext())
        stored << QStringLiteral("%1 %2 %3 %4")
                      .arg(rs.integer(QStringLiteral("GridRow")))
                      .arg(rs.text(QStringLiteral("DocType")), rs.text(QStringLiteral("DocCode")),
                           rs.dateTime(QStringLiteral("DatePerformed")).toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(stored, QStringList({"9 P D03 03/04/2024", "13 P  12/30/1899", "17 P D05 12/30/1899"}));
}

// A date performed is read by the rule of every typed date: a year no claim
// holds, or a text that is no date, stops the save naming the doctor's row,
// and nothing of it is stored.
TEST_P(DoctorSlots, ADatePerformedNoClaimCanHoldStopsTheSave)
{
    const EntryRules &old = entryRules(EntryWindow::OldSchedule);
    const QString key = QStringLiteral("1001");
    const std::pair<const char *, const char *> cases[] = {
        {"01/05/0024", "The Date Performed of Physician 3 cannot be before 01/01/1995."},
        {"12/31/1994", "The Date Performed of Physician 3 cannot be before 01/01/1995."},
        {"13/45/2024", "The Date Performed of Physician 3: \"13/45/2024\" is not a date. Type the date as mm/dd/yyyy."},
        {" /  / ", "The Date Performed of Physician 3 holds no date. Type the date as mm/dd/yyyy."},
    };
    for (const auto &[typed, refusal] : cases) {
        Grid g(16, 8);
        g.setTextMatrix(7, doc::Code, QStringLiteral("D03"));
        g.setTextMatrix(7, doc::DatePerformed, QString::fromLatin1(typed));
        try {
            savePhysician(key, g, old);
            ADD_FAILURE() << typed << " was saved";
        } catch (const EntryError &e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(refusal));
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor WHERE IDNum = ?"), {key})
                      .toLongLong(),
                  0)
            << typed;
    }
}

// A slot whose date cell is empty keeps the no-date it holds, whichever
// (they show alike); a slot that held a date, its cell emptied, takes the
// column's.
TEST_P(DoctorSlots, ASlotLeftWithoutADateKeepsTheNoDateItHolds)
{
    const EntryRules &old = entryRules(EntryWindow::OldSchedule);
    const QString key = QStringLiteral("1001");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, DatePerformed) "
                                "VALUES ('1001', 9, 'P', 'D03', '1900-01-01 00:00:00'), "
                                "('1001', 13, 'P', 'D04', NULL), ('1001', 17, 'P', 'D05', '2024-03-04 00:00:00')"));
    Grid g(16, 8);
    for (int row : {7, 10, 13})
        g.setTextMatrix(row, doc::Code, QStringLiteral("D0%1").arg(row / 3 + 1));
    savePhysician(key, g, old);
    QStringList stored;
    for (db::Recordset rs = db().query(QStringLiteral("SELECT GridRow, DatePerformed FROM Medicare.tbMedClaimDoctor "
                                                      "WHERE IDNum = ? ORDER BY GridRow"),
                                       {key});
         !rs.eof(); rs.moveNext())
        stored << QStringLiteral("%1 %2").arg(rs.integer(QStringLiteral("GridRow"))).arg(
                      rs.isNull(QStringLiteral("DatePerformed"))
                          ? QStringLiteral("none")
                          : rs.dateTime(QStringLiteral("DatePerformed")).toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(stored, QStringList({"9 01/01/1900", "13 none", "17 12/30/1899"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorSlots);

} // namespace
