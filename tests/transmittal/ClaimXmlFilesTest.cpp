// The claim XML files on disk: their numbers drawn from the counter, the
// folder of the settings, files written whole or not at all, and the claim
// XML window and single-patient writer that the clerk uses.
#include "tests/support/XmlClaims.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ClaimXmlFiles.h"
#include "transmittal/Staging.h"
#include "transmittal/ui/ClaimXmlWindow.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <set>

using namespace cd;
using namespace cd::transmittal;

namespace {

const QDate kDay(2024, 3, 14);

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The values of one attribute through the file, as an XML reader reads them;
// "error" when the file is no XML.
QStringList attributes(const QByteArray &file, const QString &element, const QString &attribute)
{
    QStringList out;
    QXmlStreamReader reader(file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == element)
            out << reader.attributes().value(attribute).toString();
    }
    return reader.hasError() ? QStringList{QStringLiteral("error: ") + reader.errorString()} : out;
}

// A table of Medicare out of reach while it lives (a list's procedure then
// fails), back in its place afterwards.
class Unreadable {
public:
    Unreadable(db::Database &db, const QString &table) : db_(db), table_(table)
    {
        db_.execute(QStringLiteral("ALTER TABLE Medicare.%1 RENAME TO %1Away").arg(table_));
    }
    ~Unreadable() { db_.execute(QStringLiteral("ALTER TABLE Medicare.%1Away RENAME TO %1").arg(table_)); }

private:
    db::Database &db_;
    QString table_;
};

TEST(ClaimXmlNumber, TheHospitalCodeTheServersDayAndFourDigits)
{
    const struct {
        std::optional<qint64> xmlNum;
        const char *number;
    } cases[] = {
        {7, "482317202403140007"}, {1234, "482317202403141234"}, {0, "482317202403140000"},
        {9999, "482317202403149999"}, {12345, "482317202403142345"}, {-1, "482317202403149999"}, {std::nullopt, "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(claimXmlNumber(QStringLiteral("482317"), kDay, c.xmlNum), QLatin1String(c.number))
            << c.xmlNum.value_or(-99);
    EXPECT_EQ(claimXmlNumber(QStringLiteral("H0401"), QDate(2025, 1, 2), 5), QStringLiteral("H0401202501020005"));
    // The number names a file: a code of other characters is refused.
    for (const char *code : {"48/23", "../..", "", "48 23", "4823\xC3\x91"})
        EXPECT_THROW(claimXmlNumber(QString::fromUtf8(code), kDay, 7), ClaimXmlError) << code;
}

TEST(ClaimXmlSettingsTest, TheFolderOfTheSettings)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    ClaimXmlSettings s = ClaimXmlSettings::load(store);
    EXPECT_EQ(s.folder, ClaimXmlSettings::defaultFolder());
    EXPECT_TRUE(s.folder.endsWith(QStringLiteral("/Claim XML")));
    store.setValue(QStringLiteral("ClaimXml/Folder"), dir.filePath(QStringLiteral("out")));
    s = ClaimXmlSettings::load(store);
    EXPECT_EQ(s.folder, dir.filePath(QStringLiteral("out")));
}

class ClaimXmlFilesTest : public test::TransmittalTest {
protected:
    void SetUp() override
    {
        TransmittalTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir_.isValid());
        settings_.folder = dir_.filePath(QStringLiteral("claims/xml"));
        // The window reads the program's settings: a store of this test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
        QSettings().setValue(QStringLiteral("ClaimXml/Folder"), settings_.folder);
    }

    void xmlCounter(const QVariant &value)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum, XMLNum) VALUES (1, '1', ?)"),
                     {value});
    }
    QVariant xmlNum() { return db().scalar(QStringLiteral("SELECT XMLNum FROM Medicare.tbMedIndexNumber")); }
    QString today() { return db().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }
    QStringList files() { return QDir(settings_.folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir_;
    ClaimXmlSettings settings_;
};

// Each draw takes the counter's number and leaves the next (after 9999 comes
// 0); without a number, or without the counter row, the file is number "1".
TEST_P(ClaimXmlFilesTest, EachDrawAdvancesTheCounter)
{
    const struct {
        QVariant stored;
        const char *end; // of the number; "" for the number "1"
        int next;
    } cases[] = {{7, "0007", 8}, {9999, "9999", 0}, {0, "0000", 1}, {QVariant(), "", 1}};
    for (const auto &c : cases) {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedIndexNumber"));
        xmlCounter(c.stored);
        const QString number = drawClaimXmlNumber(db(), QStringLiteral("482317"));
        EXPECT_EQ(number, *c.end ? QStringLiteral("482317") + today() + QLatin1String(c.end) : QStringLiteral("1"));
        EXPECT_EQ(xmlNum().toInt(), c.next);
    }
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedIndexNumber"));
    EXPECT_EQ(drawClaimXmlNumber(db(), QStringLiteral("482317")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedIndexNumber")), 0) << "no counter row is made";
    EXPECT_THROW(drawClaimXmlNumber(db(), QStringLiteral("../")), ClaimXmlError);
}

TEST_P(ClaimXmlFilesTest, WorkstationsDrawingAtOnceNeverShareANumber)
{
    xmlCounter(100);
    constexpr int kWorkstations = 4;
    constexpr int kDraws = 5;
    std::vector<QString> drawn[kWorkstations];
    QString errors[kWorkstations];
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < kWorkstations; ++w)
        threads.emplace_back(QThread::create([&, w] {
            try {
                // The program's draw at a workstation of its own: watched.
                std::unique_ptr<db::Database> own = fresh().openProgram();
                for (int i = 0; i < kDraws; ++i)
                    drawn[w].push_back(drawClaimXmlNumber(*own, QStringLiteral("482317")));
            } catch (const std::exception &e) {
                errors[w] = QString::fromUtf8(e.what());
            }
        }));
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();
    std::set<QString> numbers;
    for (int w = 0; w < kWorkstations; ++w) {
        EXPECT_EQ(errors[w], QString());
        numbers.insert(drawn[w].begin(), drawn[w].end());
    }
    EXPECT_EQ(static_cast<int>(numbers.size()), kWorkstations * kDraws);
    EXPECT_EQ(xmlNum().toInt(), 100 + kWorkstations * kDraws);
}

// The transmittal's file in the settings' folder (made when missing), under
// its number, readable by its owner only; the next generation of the day
// gets the next number and a file of its own.
TEST_P(ClaimXmlFilesTest, GeneratingWritesANumberedFileOfTheTransmittal)
{
    test::addXmlClaims(db());
    xmlCounter(41);
    const WrittenFile first = createClaimXmlFile(db(), settings_, QStringLiteral("T-1"));
    // The hospital code of the hospital's settings, the one the file carries.
    EXPECT_EQ(first.number, QStringLiteral("H04012345") + today() + QStringLiteral("0041"));
    EXPECT_EQ(first.path, QDir(settings_.folder).filePath(QStringLiteral("XML%1.xml").arg(first.number)));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(first.path) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(first.path) & QFile::ReadOwner);
    const QByteArray file = contents(first.path);
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\"?> \r\n<data>\r\n"));
    EXPECT_EQ(attributes(file, QStringLiteral("eTransmittal"), QStringLiteral("pHospitalTransmittalNo")),
              QStringList(2, first.number));
    EXPECT_EQ(attributes(file, QStringLiteral("CLAIM"), QStringLiteral("pClaimNumber")),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002B")}));
    EXPECT_EQ(attributes(file, QStringLiteral("eClaims"), QStringLiteral("pHospitalCode")),
              QStringList(2, QStringLiteral("H04012345")));
    EXPECT_EQ(attributes(file, QStringLiteral("eClaims"), QStringLiteral("pUserPassword")).value(0),
              QString::fromLatin1(test::kXmlPassword));
    EXPECT_EQ(attributes(file, QStringLiteral("CF1"), QStringLiteral("pMemberLastName")).value(0),
              QStringLiteral("DELA PEÑA"));

    const WrittenFile second = createClaimXmlFile(db(), settings_, QStringLiteral("T-1"));
    EXPECT_EQ(second.number, QStringLiteral("H04012345") + today() + QStringLiteral("0042"));
    EXPECT_EQ(files(), (QStringList{QFileInfo(first.path).fileName(), QFileInfo(second.path).fileName()}))
        << "no temporary file is left";
    EXPECT_EQ(contents(first.path), file);
}

// Without a hospital code in the hospital's settings no number is drawn
// and no file written.
TEST_P(ClaimXmlFilesTest, AHospitalWithoutACodeWritesNoFile)
{
    test::addXmlClaims(db());
    xmlCounter(41);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedHospital SET HospitalCode = '  '"));
    EXPECT_THROW(createClaimXmlFile(db(), settings_, QStringLiteral("T-1")), ClaimXmlError);
    EXPECT_EQ(xmlNum().toInt(), 41);
    EXPECT_TRUE(files().isEmpty());
}

// A file of the drawn number that is there already is left as it was: the
// writing stops, and the number is spent.
TEST_P(ClaimXmlFilesTest, AnExistingFileIsNeverReplaced)
{
    test::addXmlClaims(db());
    xmlCounter(41);
    ASSERT_TRUE(QDir().mkpath(settings_.folder));
    const QString taken = QDir(settings_.folder).filePath(QStringLiteral("XMLH04012345") + today() + QStringLiteral("0041.xml"));
    writeFile(taken, "an earlier file");
    try {
        createClaimXmlFile(db(), settings_, QStringLiteral("T-1"));
        ADD_FAILURE() << "written";
    } catch (const ClaimXmlError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("exists already"))) << e.message().toStdString();
    }
    EXPECT_EQ(contents(taken), QByteArray("an earlier file"));
    EXPECT_EQ(xmlNum().toInt(), 42);
    EXPECT_TRUE(createClaimXmlFile(db(), settings_, QStringLiteral("T-1")).number.endsWith(QStringLiteral("0042")));
}

// A list that fails half way, or a folder that cannot be made, leaves no file
// and no temporary file; an earlier single-patient file stays as it was.
TEST_P(ClaimXmlFilesTest, AFailureLeavesNoFile)
{
    test::addXmlClaims(db());
    xmlCounter(41);
    const WrittenFile patient = writePatientXmlFile(db(), settings_, QStringLiteral("1001"));
    const QByteArray earlier = contents(patient.path);
    ASSERT_FALSE(earlier.isEmpty());

    {
        const Unreadable prenatal(db(), QStringLiteral("tbMedPrenatalConsultation"));
        EXPECT_THROW(writePatientXmlFile(db(), settings_, QStringLiteral("1001")), ClaimXmlError);
    }
    EXPECT_EQ(contents(patient.path), earlier);
    const Unreadable drugs(db(), QStringLiteral("tbMedClaimDrugPurchase"));
    try {
        createClaimXmlFile(db(), settings_, QStringLiteral("T-1"));
        ADD_FAILURE() << "written";
    } catch (const ClaimXmlError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("was not written"))) << e.message().toStdString();
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("TransmitalXML.xml")});

    ClaimXmlSettings onAFile = settings_;
    onAFile.folder = dir_.filePath(QStringLiteral("a-file"));
    writeFile(onAFile.folder, "not a folder");
    EXPECT_THROW(createClaimXmlFile(db(), onAFile, QStringLiteral("T-1")), ClaimXmlError);
    EXPECT_EQ(xmlNum().toInt(), 42) << "no number is drawn for a folder that cannot be made";
}

TEST_P(ClaimXmlFilesTest, TheSinglePatientFileIsReplacedAtEachWriting)
{
    test::addXmlClaims(db());
    writePatientXmlFile(db(), settings_, QStringLiteral("1001"));
    const WrittenFile file = writePatientXmlFile(db(), settings_, QStringLiteral("1002B"));
    EXPECT_EQ(file.path, QDir(settings_.folder).filePath(QStringLiteral("TransmitalXML.xml")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("TransmitalXML.xml")});
    const QByteArray bytes = contents(file.path);
    EXPECT_TRUE(bytes.startsWith("<data>\r\n<eClaims "));
    EXPECT_EQ(attributes(bytes, QStringLiteral("CF1"), QStringLiteral("pPatientFirstName")), QStringList{QStringLiteral("MARIA")});
    EXPECT_EQ(attributes(bytes, QStringLiteral("eTransmittal"), QStringLiteral("pHospitalTransmittalNo")),
              QStringList{QStringLiteral("T-1")});
    EXPECT_EQ(QFile::permissions(file.path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

// The batch list of a date and membership type: each number once, of claims
// stamped from the day's first to its last moment, with a package of a case
// type other than '0'.
class XmlBatchListTest : public ClaimXmlFilesTest {
protected:
    void stamped(const QString &id, const QDateTime &at, const QVariant &number, const QString &memberType = QStringLiteral("1"),
                 const QString &package = QStringLiteral("8"), const QString &caseType = QStringLiteral("1"))
    {
        addClaim({.idNum = id, .memberType = memberType, .packageId = package, .packageCaseType = caseType});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransDate = ?, TransmittalNum = ? WHERE IDNum = ?"),
                     {at, number, id});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) "
                                    "VALUES (?, 'DELA CRUZ', ?, 'MERCADO')"),
                     {QStringLiteral("H") + id, QStringLiteral("JUAN ") + id});
    }
    void fixture()
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (HospitalCode) VALUES ('H04012345')"));
        stamped(QStringLiteral("2001"), QDateTime(kDay, QTime(0, 0)), QStringLiteral("N-1"));
        stamped(QStringLiteral("2002"), QDateTime(kDay, QTime(15, 0)), QStringLiteral("N-1"));
        stamped(QStringLiteral("2003"), QDateTime(kDay, QTime(23, 59, 59)), QStringLiteral("N-2"));
        stamped(QStringLiteral("2004"), QDateTime(kDay.addDays(1), QTime(0, 0)), QStringLiteral("N-3"));
        stamped(QStringLiteral("2005"), QDateTime(kDay, QTime(9, 0)), QStringLiteral("N-4"), QStringLiteral("1"),
                QStringLiteral("77"), QStringLiteral("1"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPackage WHERE PackageID = '77'"));
        stamped(QStringLiteral("2006"), QDateTime(kDay, QTime(9, 0)), QStringLiteral("N-5"), QStringLiteral("1"),
                QStringLiteral("6"), QStringLiteral("0"));
        stamped(QStringLiteral("2007"), QDateTime(kDay, QTime(9, 0)), QStringLiteral("N-6"), QStringLiteral("2"));
        stamped(QStringLiteral("2008"), QDateTime(kDay, QTime(9, 0)), QVariant());
        stamped(QStringLiteral("2009"), QDateTime(kDay, QTime(9, 0)), QString());
        stamped(QStringLiteral("2010"), QDateTime(kDay.addDays(-1), QTime(23, 59, 59)), QStringLiteral("N-7"));
    }
    QStringList numbers(int medicType, const QString &date)
    {
        QStringList out;
        db::Recordset rs = xmlBatchList(shared(), medicType, date);
        EXPECT_EQ(rs.fieldCount(), 2);
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("TransNum"));
        return out;
    }
};

TEST_P(XmlBatchListTest, TheNumbersOfADateAndMembershipType)
{
    fixture();
    EXPECT_EQ(numbers(0, QStringLiteral("3/14/2024")), (QStringList{"N-1", "N-2"}));
    EXPECT_EQ(numbers(0, QStringLiteral("03/14/2024 10:30:00 AM")), (QStringList{"N-1", "N-2"}));
    EXPECT_EQ(numbers(1, QStringLiteral("3/14/2024")), QStringList{"N-6"});
    EXPECT_EQ(numbers(2, QStringLiteral("3/14/2024")), QStringList());
    EXPECT_EQ(numbers(0, QStringLiteral("3/15/2024")), QStringList{"N-3"});
    EXPECT_EQ(numbers(0, QStringLiteral("3/14/2024' OR '1'='1")), QStringList());

    db::Recordset patients = xmlPatientList(shared(), QStringLiteral("N-1"));
    ASSERT_EQ(patients.recordCount(), 2);
    EXPECT_EQ(patients.text(0), QStringLiteral("2001"));
    EXPECT_EQ(patients.text(1), QStringLiteral("DELA CRUZ, JUAN 2001 M"));
    EXPECT_TRUE(xmlPatientList(shared(), QString()).isEmpty()) << "claims whose number is empty are no transmittal";
    EXPECT_TRUE(xmlPatientList(shared(), QStringLiteral("N-1' OR '1'='1")).isEmpty());
}

// The window: the first batch of the date chosen and its claims listed as it
// opens, another batch by a click, and "GENERATE XML" writing the chosen
// one's file and saying so, or saying why not.
TEST_P(XmlBatchListTest, TheWindowListsGeneratesAndTells)
{
    fixture();
    xmlCounter(5);
    auto &w = ui::instance<frmXML>();
    w.MedicType = 0;
    w.TransDate = QStringLiteral("3/14/2024");
    w.load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("XML"));
    EXPECT_EQ(w.grdBatch->rows(), 3);
    EXPECT_EQ(w.grdBatch->textMatrix(0, 1), QStringLiteral("Transmittal #"));
    EXPECT_EQ(w.grdBatch->textMatrix(1, 1), QStringLiteral("N-1"));
    EXPECT_EQ(w.TransmittalNum, QStringLiteral("N-1"));
    EXPECT_EQ(w.grdPatient->textMatrix(0, 0), QStringLiteral("Admission # "));
    EXPECT_EQ(w.grdPatient->textMatrix(2, 0), QStringLiteral("2002"));
    w.grdBatch->setRow(2);
    w.grdBatch_Click();
    EXPECT_EQ(w.TransmittalNum, QStringLiteral("N-2"));
    EXPECT_EQ(w.grdPatient->rows(), 2);
    EXPECT_EQ(w.grdPatient->textMatrix(1, 0), QStringLiteral("2003"));

    ui_.expectMessage(QStringLiteral("Record Saved !!!     "))
        .withTitle(QStringLiteral("Transmittal Report"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    w.cmdGenerateXML_Click();
    ui_.verify();
    EXPECT_EQ(w.XMLNum, QStringLiteral("H04012345") + today() + QStringLiteral("0005"));
    const QByteArray file = contents(QDir(settings_.folder).filePath(QStringLiteral("XML%1.xml").arg(w.XMLNum)));
    EXPECT_EQ(attributes(file, QStringLiteral("CLAIM"), QStringLiteral("pClaimNumber")), QStringList{QStringLiteral("2003")});

    // The folder of the settings is a file now: the error is told, nothing saved.
    writeFile(dir_.filePath(QStringLiteral("a-file")), "x");
    QSettings().setValue(QStringLiteral("ClaimXml/Folder"), dir_.filePath(QStringLiteral("a-file")));
    ui_.expectMessage(QStringLiteral("ERROR : The folder for the claim XML files"));
    EXPECT_FALSE(w.CreateClaimXmlFile());
    ui_.verify();
    w.unload();
}

// A date without batches: empty lists, and no file nor number for no
// transmittal; nor for a transmittal without claims.
TEST_P(XmlBatchListTest, NoFileIsWrittenNorNumberDrawnWithoutClaims)
{
    fixture();
    xmlCounter(5);
    auto &w = ui::instance<frmXML>();
    w.MedicType = 0;
    w.TransDate = QStringLiteral("3/20/2024");
    w.load();
    EXPECT_EQ(w.grdBatch->rows(), 2);
    EXPECT_EQ(w.grdBatch->textMatrix(1, 1), QString());
    EXPECT_EQ(w.TransmittalNum, QString());
    EXPECT_EQ(w.grdPatient->rows(), 2);
    ui_.expectMessage(QStringLiteral("ERROR : No transmittal is chosen; no claim XML file was written."));
    EXPECT_FALSE(w.CreateClaimXmlFile());
    ui_.verify();
    EXPECT_EQ(xmlNum().toInt(), 5);
    EXPECT_TRUE(files().isEmpty());
    w.unload();
    try {
        createClaimXmlFile(shared(), settings_, QStringLiteral("N-9"));
        ADD_FAILURE() << "written";
    } catch (const ClaimXmlError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Transmittal N-9 has no claims; no claim XML file was written."));
    }
    EXPECT_EQ(xmlNum().toInt(), 5);
    EXPECT_TRUE(files().isEmpty());
}

// The file is written for the claims the window listed. Another workstation
// takes claims out of the transmittal between the list and GENERATE XML,
// all of them or one: the file is refused in words naming them, no number
// drawn and no file written; the transmittal chosen again lists what is
// left, and its file holds that.
TEST_P(XmlBatchListTest, TheFileIsOfTheClaimsTheWindowListed)
{
    fixture();
    xmlCounter(5);
    stamped(QStringLiteral("2011"), QDateTime(kDay, QTime(10, 0)), QStringLiteral("N-1"));
    auto &w = ui::instance<frmXML>();
    w.MedicType = 0;
    w.TransDate = QStringLiteral("3/14/2024");
    w.load();
    ASSERT_EQ(w.TransmittalNum, QStringLiteral("N-1"));
    ASSERT_EQ(w.grdPatient->rows(), 4);
    const auto takenOut = [this](const QStringList &ids) {
        test::OtherWorkstation other(fresh(), QStringLiteral("0802"));
        other([&] {
            for (const QString &id : ids)
                deleteStaged(other.db(), id, false, QStringLiteral("0802"));
        });
    };

    takenOut({QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2011")});
    ui_.expectMessage(QStringLiteral("Transmittal N-1 was changed at another workstation after the list showed it: "
                                     "claim 2001 was taken out of it; claim 2002 was taken out of it; claim 2011 "
                                     "was taken out of it. No claim XML file was written."))
        .withTitle(QStringLiteral("MESSAGE"));
    EXPECT_FALSE(w.CreateClaimXmlFile());
    ui_.verify();
    EXPECT_EQ(xmlNum().toInt(), 5);
    EXPECT_TRUE(files().isEmpty());

    // Changed in part: one claim of the transmittal shown taken out.
    w.grdBatch->setRow(2);
    w.grdBatch_Click();
    ASSERT_EQ(w.TransmittalNum, QStringLiteral("N-2"));
    ASSERT_EQ(w.grdPatient->textMatrix(1, 0), QStringLiteral("2003"));
    // Two claims of an older record keep the number with a blank after it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'N-2 ', TransDate = ? "
                                "WHERE IDNum IN ('2001', '2002')"),
                 {QDateTime(kDay, QTime(8, 0))});
    EXPECT_EQ(numbers(0, QStringLiteral("3/14/2024")), QStringList{QStringLiteral("N-2")});
    w.grdBatch_Click();
    ASSERT_EQ(w.grdPatient->rows(), 4) << "the number is the transmittal's however stored";
    takenOut({QStringLiteral("2003")});
    ui_.expectMessage(QStringLiteral("Transmittal N-2 was changed at another workstation after the list showed it: "
                                     "claim 2003 was taken out of it."))
        .withTitle(QStringLiteral("MESSAGE"));
    EXPECT_FALSE(w.CreateClaimXmlFile());
    ui_.verify();
    EXPECT_EQ(xmlNum().toInt(), 5);
    EXPECT_TRUE(files().isEmpty());

    w.grdBatch_Click();
    ASSERT_EQ(w.grdPatient->rows(), 3);
    ui_.expectMessage(QStringLiteral("Record Saved !!!     "));
    EXPECT_TRUE(w.CreateClaimXmlFile());
    ui_.verify();
    EXPECT_EQ(xmlNum().toInt(), 6);
    const QByteArray file = contents(QDir(settings_.folder).filePath(QStringLiteral("XML%1.xml").arg(w.XMLNum)));
    EXPECT_EQ(attributes(file, QStringLiteral("CLAIM"), QStringLiteral("pClaimNumber")),
              (QStringList{QStringLiteral("2001"), QStringLiteral("2002")}));
    w.unload();
}

// The main window's single-patient file of its claim.
TEST_P(ClaimXmlFilesTest, TheSinglePatientWriterSaysSo)
{
    test::addXmlClaims(db());
    ui_.expectMessage(QStringLiteral("Record Saved !!!     ")).withTitle(QStringLiteral("Transmittal Report"));
    EXPECT_TRUE(InitializeXML(QStringLiteral("1001")));
    ui_.verify();
    const QByteArray file = contents(QDir(settings_.folder).filePath(QStringLiteral("TransmitalXML.xml")));
    EXPECT_EQ(attributes(file, QStringLiteral("CLAIM"), QStringLiteral("pClaimNumber")), QStringList{QStringLiteral("1001")});
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ClaimXmlFilesTest);
CLAIMSDESK_ON_BOTH_ENGINES(XmlBatchListTest);
