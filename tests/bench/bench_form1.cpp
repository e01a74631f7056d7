// Benchmark: Claim Form 1's member number at each keystroke on the demo
// hospital (its confinements in other hospitals and its accounts, read for
// every character), against the same statements run bare.
//
//   bench_form1 [runs] --sqlite DATA_FOLDER
//   bench_form1 [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/form1-member-number.sh
// makes it and runs this). The window is open on a claim; for members with
// the most claims and with confinements elsewhere, their number is typed
// into the member number box letter by letter:
//   bare    the statements one keystroke ran, recorded as they ran (those
//           of the member account procedure included), through the driver
//           alone, every value of every row read;
//   window  the keystroke in the window: both grids read and shown.
// One warm-up run, then the median over the runs of the number's
// keystrokes' total.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "entry/ui/Form1Entry.h"
#include "platform/ui/Windows.h"
#include "tests/bench/BenchSupport.h"
#include "tests/support/EntryComponents.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;

namespace {

void startProgram(std::unique_ptr<db::Database> connection)
{
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->employeecode = QStringLiteral("E001");
    g.gUser->setConnection(std::move(connection));
    db::Database &d = g.db();
    mdlMembers::LoadHospitalSettings(d);
    mdlMembers::LoadServerDate(d);
    modTemp::LoadHospitalInfo(d);
    if (!test::connectEntryComponents())
        throw std::runtime_error("the components did not connect");
}

void bench(std::unique_ptr<db::Database> connection, const char *engine, int runs)
{
    startProgram(std::move(connection));
    db::Database &d = globals().db();
    QStringList numbers;
    db::Recordset rs = d.query(QStringLiteral(
        "SELECT f.MemberNumber, COUNT(*) AS Claims FROM Medicare.tbMedForm1 f "
        "WHERE EXISTS (SELECT 1 FROM Medicare.tbPHICOtherHospital o WHERE o.MemberNumber = f.MemberNumber) "
        "GROUP BY f.MemberNumber ORDER BY COUNT(*) DESC, f.MemberNumber"));
    for (; !rs.eof() && numbers.size() < 3; rs.moveNext())
        numbers << rs.text(QStringLiteral("MemberNumber"));
    const QString claim = d.scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedForm1")).toString();
    if (numbers.isEmpty() || claim.isEmpty())
        throw std::runtime_error("no member with confinements elsewhere: create the demo hospital first");
    globals().gForm1Key = claim;
    globals().gForm1IdNum = claim;
    auto &w = ui::loaded<frmForm1Entry>();

    std::printf("Claim Form 1 member number per keystroke on %s: median of %d runs after one warm-up\n", engine, runs);
    std::printf("  %-14s %5s %6s %8s %10s %10s %8s\n", "member", "keys", "claims", "others", "bare ms", "window ms",
                "win/bare");
    for (const QString &number : numbers) {
        // The statements of each keystroke, as the window runs them.
        std::vector<std::vector<benchmark::Traced>> perKey;
        for (int n = 1; n <= number.size(); ++n)
            perKey.push_back(benchmark::traced(d, [&] { w.txtMemNumber->setText(number.left(n)); }));
        std::vector<double> bare, window;
        for (int run = 0; run <= runs; ++run) {
            w.txtMemNumber->clear();
            QElapsedTimer t;
            t.start();
            for (const auto &statements : perKey)
                benchmark::runBare(d, statements);
            const double bareMs = msSince(t);
            t.restart();
            for (int n = 1; n <= number.size(); ++n)
                w.txtMemNumber->setText(number.left(n));
            const double windowMs = msSince(t);
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            window.push_back(windowMs);
        }
        const double b = median(bare), win = median(window);
        std::printf("  %-14s %5d %6d %8d %10.2f %10.2f %8.2f\n", number.toUtf8().constData(), int(number.size()),
                    w.core().grdMemberAccountList.rows.recordCount(), w.core().geList.grid.rows() - 1, b, win,
                    b > 0 ? win / b : 0.0);
    }
    ui::unloadAll();
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_form1",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(std::move(d), demo.engine(), demo.runs);
                                    resetGlobals();
                                });
}
