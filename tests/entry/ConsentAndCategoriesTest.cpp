// The consent tab, the admitting membership type, the transmittal category
// and the computation's case type: codes both ways on small claims.
#include "entry/ClaimCategories.h"
#include "entry/Consent.h"
#include "entry/EntryError.h"
#include "common/Sites.h"
#include "entry/MemberTab.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

// Two helpers stand between the tests and the writes: each takes the measure or mark a window
// would hold before it runs the write, while the loads are called bare. The tests share the
// database, header and admission helpers of the base fixture.
class ConsentAndCategories : public test::EntryTest {
protected:
    // Written as the All Case Rates window's save writes them (at KSV, the
    // site that keeps the category), measured first.
    void asSaved(const QString &key, const std::function<void()> &write)
    {
        // The key goes in exactly as given, so a test passing "1001 " sends the trailing blank
        // through the measure as well as through the write.
        test::asTheWindowSaves(SaveContext{db(), entryRules(EntryWindow::AllCaseRates), claim, doctor, key,
                                           QString::fromLatin1(site::KSV)},
                               write);
    }
    // The admitting membership type's Update, measured as the window's is.
    void updated(const QString &key, const QString &code)
    {
        // The mark is read anew on every call and before the write, so a second update of the same
        // claim starts from the row the first one left.
        RecordMark mark = admittingTypeMark(db(), key);
        // The code is handed on unchanged, so any trimming or capitals a test finds in the row
        // came from the write and not from this helper.
        mark.save(db(), [&] { UpdateMedicareType(db(), key, code); });
    }
};

// Every case saves to the same header row and loads it back into fresh fields, so a letter left
// over from the case before would show up as a wrong option.
TEST_P(ConsentAndCategories, ConsentCodesBothWays)
{
    header(QStringLiteral("1001"));
    const QDateTime today = on(2024, 3, 20);
    // The first four numbers are option indexes, with -1 for no option chosen. The codes are
    // joined with single blanks, and an option without a letter adds nothing between them: {3, -1,
    // -1, 0} gives "I", "", "", "P", which reads "I   P" with three blanks.
    const struct {
        int rel, reason, thumb, signedBy;
        const char *codes; // relationship, reason, thumbmark, signed by
    } cases[] = {
        {0, 0, 0, 0, "S I P P"}, {1, 1, 1, 1, "C O R R"}, {2, 2, 2, -1, "P   "},
        {3, -1, -1, 0, "I   P"}, {4, 1, 0, 1, "O O P R"}, {5, 2, 2, -1, "   "},
    };
    for (const auto &c : cases) {
        ConsentFields saved;
        saved.dtpConsentDateSigned = on(2024, 3, 18);
        saved.optRepresentativeRel = c.rel;
        saved.optResonForSigning = c.reason;
        saved.optThumbMark = c.thumb;
        saved.OptConsentSB = c.signedBy;
        saved.txtRelationshipDescription = QStringLiteral("Guardian's aunt");
        saved.txtReasonforSigning = test::kNasty;
        saved.txtConsentARName = QStringLiteral("Ana O'Hara");
        // Saved under a key with a trailing blank and loaded below without it; both must reach the
        // same row.
        asSaved(QStringLiteral("1001 "), [&] { SaveConsentInfo(db(), QStringLiteral("1001 "), saved); });
        // These letters are worked out from the fields in memory, not read from the row. What was
        // really stored is checked by the load that follows.
        const QStringList codes = {representativeRelCode(saved), reasonCode(saved), thumbmarkCode(saved),
                                   signedByCode(saved)};
        // Trimming both sides drops only the separators at the ends, so an empty code between two
        // letters still has to stand in its place.
        EXPECT_EQ(codes.join(u' ').trimmed(), QString::fromLatin1(c.codes).trimmed()) << c.rel;

        ConsentFields loaded;
        LoadConsentInfo(db(), QStringLiteral("1001"), loaded, today);
        SCOPED_TRACE(c.rel);
        EXPECT_EQ(loaded.dtpConsentDateSigned, on(2024, 3, 18));
        // "N/A" and no option both come back as "N/A"; no signer stays none.
        EXPECT_EQ(loaded.optRepresentativeRel, c.rel < 0 ? 5 : c.rel);
        EXPECT_EQ(loaded.optResonForSigning, c.reason < 0 ? 2 : c.reason);
        EXPECT_EQ(loaded.optThumbMark, c.thumb < 0 ? 2 : c.thumb);
        EXPECT_EQ(loaded.OptConsentSB, c.signedBy);
        EXPECT_EQ(loaded.txtConsentARName, QStringLiteral("Ana O'Hara"));
        // The descriptions are written whatever is chosen, shown only for "Others".
        EXPECT_EQ(loaded.txtRelationshipDescriptionEnabled, c.rel == 4);
        EXPECT_EQ(loaded.txtRelationshipDescription, c.rel == 4 ? QStringLiteral("Guardian's aunt") : QString());
        EXPECT_EQ(loaded.txtReasonforSigningEnabled, c.reason == 1);
        EXPECT_EQ(loaded.txtReasonforSigning, c.reason == 1 ? test::kNasty : QString());
    }
    // The last case chose relationship 5, for which the load showed no description, yet the column
    // still holds the text.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AprRelDesc FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toString(),
              QStringLiteral("Guardian's aunt"));
}

TEST_P(ConsentAndCategories, ConsentNeverSavedAndCodesOfNoOption)
{
    header(QStringLiteral("1001"));
    const QDateTime today = on(2024, 3, 20);
    ConsentFields c;
    // Chosen beforehand so that the load has something to overwrite; with the initial value alone,
    // an untouched signer could not be told from a reset one.
    c.OptConsentSB = 1;
    LoadConsentInfo(db(), QStringLiteral("1001"), c, today);
    // The server's date; "N/A" for the three groups; the signer as it was.
    EXPECT_EQ(c.dtpConsentDateSigned.date(), db().serverNow().date());
    EXPECT_EQ(c.optRepresentativeRel, 5);
    EXPECT_EQ(c.optResonForSigning, 2);
    EXPECT_EQ(c.optThumbMark, 2);
    EXPECT_EQ(c.OptConsentSB, 1);
    EXPECT_EQ(c.txtConsentARName, QString());

    // Letters that match no option differ from empty ones: empty codes select "N/A" in the three
    // groups, while these leave each group as it stood.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET AprRelCode = 'Z', AprReasonCode = 'x', "
                                "AprThumbmarkedBy = 'Q', APRSignedBy = 'PR' WHERE IDNum = '1001'"));
    ConsentFields kept;
    // None of these presets is the "N/A" index of its group (5, 2 and 2), so a load that fell back
    // to "N/A" would be noticed.
    kept.optRepresentativeRel = 1;
    kept.optResonForSigning = 0;
    kept.optThumbMark = 1;
    kept.OptConsentSB = 0;
    LoadConsentInfo(db(), QStringLiteral("1001"), kept, today);
    EXPECT_EQ(kept.optRepresentativeRel, 1);
    EXPECT_EQ(kept.optResonForSigning, 0);
    EXPECT_EQ(kept.optThumbMark, 1);
    EXPECT_EQ(kept.OptConsentSB, 0);

    // A claim without a header: today's date, the rest as it was.
    ConsentFields none;
    none.optThumbMark = 0;
    LoadConsentInfo(db(), QStringLiteral("2002"), none, today);
    EXPECT_EQ(none.dtpConsentDateSigned, today);
    EXPECT_EQ(none.optThumbMark, 0);

    // A failing save is an error the save it belongs to stops at.
    db::Transaction broken(db());
    // The consent's columns as the save measures them, read before the
    // table loses one.
    static_cast<db::Database &>(db()).noteMeasured(
        {QStringLiteral("Medicare.tbMedPatient"), consentColumns(), QStringLiteral("IDNum = ?"), {QStringLiteral("1001")}});
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedPatient DROP COLUMN APRAuthRep"));
    // The columns were noted before the drop, so the error has to come from the write meeting the
    // missing column.
    EXPECT_THROW(SaveConsentInfo(db(), QStringLiteral("1001"), c), EntryError);
}

TEST_P(ConsentAndCategories, AdmittingMembershipType)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('NH', 'NHTS'), ('SSS', 'SSS MEMBER')"));
    // Puts the row into a known state without a type; a null loads as an empty code.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = NULL"));
    EXPECT_EQ(LoadAdmMedicareType(db(), QStringLiteral("1001")).txtMedCode, QString());
    // The Update button passes the code trimmed and upper-cased.
    updated(QStringLiteral("1001"), QStringLiteral(" nh ").trimmed().toUpper());
    // The load accepts a key with blanks around it, and takes the description from the row of the
    // type table that carries the stored code.
    const AdmittingType t = LoadAdmMedicareType(db(), QStringLiteral(" 1001 "));
    EXPECT_EQ(t.txtMedCode, QStringLiteral("NH"));
    EXPECT_EQ(t.txtMedDescription, QStringLiteral("NHTS"));
    // A code handed as typed is stored trimmed and in capitals all the same.
    updated(QStringLiteral("1001"), QStringLiteral(" sss "));
    EXPECT_EQ(LoadAdmMedicareType(db(), QStringLiteral("1001")).txtMedCode, QStringLiteral("SSS"));
}

TEST_P(ConsentAndCategories, CaseTypeOfTheComputation)
{
    // An empty or null case type reads as "O", and a null isPTB as "Y". Claim 1004 gets no
    // computation row at all: the case type is still "O", but the caller's flag is not touched.
    const struct {
        const char *key;
        QVariant caseType, isPTB;
        bool computed;
        const char *code, *ptb;
    } cases[] = {
        {"1001", QStringLiteral(""), QStringLiteral("N"), true, "O", "N"},
        {"1002", QStringLiteral("C"), QVariant(), true, "C", "Y"},
        {"1003", QVariant(), QStringLiteral("Y"), true, "O", "Y"},
        {"1004", {}, {}, false, "O", "kept"},
    };
    for (const auto &c : cases) {
        if (c.computed)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType, isPTB) VALUES (?, ?, ?)"),
                         {QLatin1String(c.key), c.caseType, c.isPTB});
        // The flag is an out parameter, so it starts with a text no row holds; finding it again
        // proves that nothing was assigned.
        QString ptb = QStringLiteral("kept");
        EXPECT_EQ(GetCaseType(db(), QLatin1String(c.key), ptb), QLatin1String(c.code)) << c.key;
        EXPECT_EQ(ptb, QLatin1String(c.ptb)) << c.key;
    }
}

TEST_P(ConsentAndCategories, TransmittalCategoryByMembershipType)
{
    header(QStringLiteral("1001"));
    // The last two columns are the option before and after the load. SSS with "P" moves 2 to 1,
    // while GSIS with "X" keeps 1. OWWA hides the frame, but its "S" still selects the third
    // option.
    const struct {
        const char *type, *saved;
        bool visible;
        const char *third;
        int before, selected;
    } loads[] = {
        {"SSS", "E", true, "Self Employed", -1, 0}, {"GSIS", "I", true, "Indigent", -1, 2},
        {"SSS", "P", true, "Self Employed", 2, 1},  {"GSIS", "X", true, "Indigent", 1, 1}, // no option: none cleared
        {"OWWA", "S", false, "Self Employed", -1, 2},
    };
    for (const auto &l : loads) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = ? WHERE IDNum = '1001'"),
                     {QLatin1String(l.saved)});
        TransmittalCategory frame;
        frame.optOptions = l.before;
        Medic_GetTransmittalCategory(db(), QStringLiteral("1001"), QLatin1String(l.type), frame);
        SCOPED_TRACE(std::string(l.type) + "/" + l.saved);
        EXPECT_EQ(frame.fraTransVisible, l.visible);
        // The caption follows the membership type even when the frame is hidden, as for OWWA.
        EXPECT_EQ(frame.fraTransCaption, QLatin1String(l.type) + QStringLiteral(" - Transmittal Category"));
        EXPECT_EQ(frame.optOptions2Caption, QLatin1String(l.third));
        EXPECT_EQ(frame.optOptions, l.selected);
    }
    // With no option chosen the type decides: SSS falls back to "S", OWWA to an empty code. The
    // blanks around " GSIS " do not keep it from giving "I".
    const struct {
        int option;
        const char *type, *code;
    } saves[] = {{0, "GSIS", "E"}, {1, "SSS", "P"}, {-1, "SSS", "S"}, {2, " GSIS ", "I"}, {-1, "OWWA", ""}};
    // All saves go to one row, so the closing OWWA case has to replace the "I" of the case before
    // it with an empty code; a skipped write would fail here.
    for (const auto &s : saves) {
        TransmittalCategory frame;
        frame.optOptions = s.option;
        asSaved(QStringLiteral("1001 "),
                [&] { UpdateTransmittalCategory(db(), QStringLiteral("1001 "), frame, QLatin1String(s.type)); });
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT TransMemberType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"))
                      .toString(),
                  QLatin1String(s.code))
            << s.option << s.type;
    }
    // A claim without a header: the frame prepared, no option chosen.
    TransmittalCategory frame;
    Medic_GetTransmittalCategory(db(), QStringLiteral("2002"), QStringLiteral("SSS"), frame);
    EXPECT_TRUE(frame.fraTransVisible);
    EXPECT_EQ(frame.optOptions, -1);
}

// A TEST_P body runs only through an instantiation of its suite, so a new test needs no
// registration of its own as long as it names this fixture.
CLAIMSDESK_ON_BOTH_ENGINES(ConsentAndCategories);

} // namespace
