/*
 * Narrows a test program's run to one part of its cases and, where asked, records how long each
 * case took. takeOwnPart reads the environment, collects the registered cases of the chosen
 * engine, looks up their measured seconds and has casesOfPart deal them out; the result becomes
 * GoogleTest's filter. The parts run as separate processes that do not talk to each other, so the
 * dealing must depend on nothing but the case list, the costs file and the number of parts.
 */
#include "tests/support/TestParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace cd::test {

namespace {

// A case never measured (a new one) counts as a short case.
constexpr double kUnmeasured = 1.0;

// Appends one line per finished case. The process id in the file name keeps parts running side by
// side from writing into one file, and the file is opened at the first case that ends.
class TimesWriter : public ::testing::EmptyTestEventListener {
public:
    TimesWriter(const QString &folder, QString program)
        : file_(QDir(folder).filePath(QStringLiteral("%1-%2.tsv").arg(program).arg(QCoreApplication::applicationPid()))),
          program_(std::move(program))
    {
    }
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        if (!file_.isOpen() && !file_.open(QIODevice::Append | QIODevice::Text))
            return;
        // The stream is flushed as it goes out of scope, so a finished case's line is written
        // before the next case starts. The elapsed time is in milliseconds: 1234 becomes 1.2.
        QTextStream out(&file_);
        out << program_ << '\t' << info.test_suite_name() << '.' << info.name() << '\t'
            << QString::number(double(info.result()->elapsed_time()) / 1000.0, 'f', 1) << '\n';
    }

private:
    QFile file_;
    QString program_;
};

} // namespace

QStringList casesOfPart(std::vector<CaseCost> cases, int parts, int part)
{
    // Equal seconds fall back to the name, so that the order, and with it the dealing, comes out
    // the same in each part's process.
    std::sort(cases.begin(), cases.end(), [](const CaseCost &a, const CaseCost &b) {
        return a.seconds != b.seconds ? a.seconds > b.seconds : a.name < b.name;
    });
    std::vector<double> load(std::max(parts, 1), 0.0);
    QStringList own;
    for (const CaseCost &c : cases) {
        // On a tie min_element gives the first, so the lower part takes the case. Costs 5, 4 and 3
        // over two parts: 5 goes to part 1, 4 to part 2, and 3 to part 2 as well, since 4 is less
        // than 5.
        const auto least = std::min_element(load.begin(), load.end());
        *least += c.seconds;
        if (least - load.begin() == part - 1)
            own << c.name;
    }
    return own;
}

std::map<QString, double> measuredSeconds(const QString &file, const QString &program)
{
    std::map<QString, double> seconds;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return seconds;
    QTextStream in(&f);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        // A line without exactly three fields, or whose seconds are no number, leaves ok false and
        // is passed over. Where a case is listed twice, the later line stands.
        const double s = fields.size() == 3 ? fields[2].toDouble(&ok) : 0.0;
        if (ok && fields[0] == program)
            seconds[fields[1]] = s;
    }
    return seconds;
}

void takeOwnPart(const char *argv0)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    const QString times = qEnvironmentVariable("CLAIMSDESK_TEST_TIMES");
    // GoogleTest's listener list takes ownership of the writer and deletes it.
    if (!times.isEmpty())
        ::testing::UnitTest::GetInstance()->listeners().Append(new TimesWriter(times, program));

    bool ok = false;
    const int parts = qEnvironmentVariableIntValue("CLAIMSDESK_TEST_PARTS", &ok);
    if (!ok || parts < 1)
        return;
    const int part = qEnvironmentVariableIntValue("CLAIMSDESK_TEST_PART");
    const bool postgres = qEnvironmentVariable("CLAIMSDESK_TEST_ENGINE") == QLatin1String("PostgreSQL");
    const std::map<QString, double> measured = measuredSeconds(qEnvironmentVariable("CLAIMSDESK_TEST_COSTS"), program);

    std::vector<CaseCost> cases;
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo &info = *suite.GetTestInfo(j);
            const QString name = QStringLiteral("%1.%2").arg(QLatin1String(info.test_suite_name()),
                                                            QLatin1String(info.name()));
            if (name.endsWith(QLatin1String("/PostgreSQL")) != postgres || name.contains(QLatin1String("DISABLED_")))
                continue;
            const auto m = measured.find(name);
            cases.push_back({name, m == measured.end() ? kUnmeasured : m->second});
        }
    }
    const QStringList own = casesOfPart(std::move(cases), parts, part);
    // A part left without a case runs none rather than all.
    GTEST_FLAG_SET(filter, own.isEmpty() ? std::string("-*") : own.join(u':').toStdString());
}

} // namespace cd::test
