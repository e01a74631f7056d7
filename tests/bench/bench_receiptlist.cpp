// Benchmark: the receipt and voucher list's reload at each keystroke of its
// search box over the demo hospital's receipts, against the statements of
// that reload run bare on the same engine.
//
//   bench_receiptlist [runs] --sqlite DATA_FOLDER
//   bench_receiptlist [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (claimsdesk --create-demo;
// tests/bench/receipt-list.sh makes both and runs this). For each search,
// typed letter by letter in the window's mode (receipts or vouchers, of the
// first type or of every type):
//   bare    the statements the keystroke's reload runs (the list, and the
//           claims of its first row), recorded once and run through the
//           driver, every value of every row read;
//   window  the keystroke in the window: the list procedure, the list
//           bound and made current, the claims of its first row loaded.
// One warm-up run, then the median over the runs of the search's
// keystrokes' total.
#include "common/Globals.h"
#include "followup/ui/ORList.h"
#include "platform/db/Database.h"
#include "platform/ui/ListGrid.h"
#include "tests/bench/ComputationProgram.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;

namespace {

struct Search {
    const char *what;
    bool vouchers;
    bool all;
    QString typed;
};

void bench(db::Database &d, const char *engine, int runs)
{
    const QString voucher =
        db::Recordset::toText(d.scalar(QStringLiteral("SELECT MAX(APVNum) FROM Medicare.tbMedPayment")));
    const int receipts =
        d.scalar(QStringLiteral("SELECT COUNT(DISTINCT ORNumber) FROM Medicare.tbMedPayment")).toInt();
    const Search searches[] = {
        {"receipts of the first type", false, false, QStringLiteral("OR01501")},
        {"receipts of every type", false, true, QStringLiteral("01502")},
        {"vouchers of the first type", true, false, voucher.left(8)},
        {"vouchers of every type", true, true, voucher.left(6)},
    };
    std::printf("receipt list per keystroke on %s, %d receipts: median of %d runs after one warm-up\n", engine, receipts,
                runs);
    std::printf("  %-28s %-9s %5s %6s %10s %10s %8s\n", "search", "typed", "keys", "rows", "bare ms", "window ms",
                "win/bare");
    for (const Search &s : searches) {
        std::vector<double> bare, window;
        int lastRows = 0;
        for (int run = 0; run <= runs; ++run) {
            auto &w = ui::instance<frmORList>();
            w.ReportType = 2;
            w.DescriptionType = 29;
            ui::loaded<frmORList>();
            if (s.vouchers)
                w.optByAPV->setChecked(true);
            w.chkAll->setChecked(s.all);
            double bareMs = 0, windowMs = 0;
            for (int n = 1; n <= s.typed.size(); ++n) {
                const QString typed = s.typed.left(n);
                // What this keystroke's reload runs, recorded on a run of it.
                const auto statements = benchmark::traced(d, [&] { w.txtSearch->setText(typed); });
                w.txtSearch->setText(s.typed.left(n - 1));
                QElapsedTimer t;
                t.start();
                benchmark::runBare(d, statements);
                bareMs += msSince(t);
                t.restart();
                w.txtSearch->setText(typed);
                windowMs += msSince(t);
            }
            lastRows = w.flexMSHORList->rows() - 1;
            w.unload();
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            window.push_back(windowMs);
        }
        const double b = median(bare), win = median(window);
        std::printf("  %-28s %-9s %5d %6d %10.1f %10.1f %8.2f\n", s.what, qPrintable(s.typed), int(s.typed.size()), lastRows,
                    b, win, b > 0 ? win / b : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runAsDemoUser(argc, argv, "bench_receiptlist", QStringLiteral("0801"), QStringLiteral("DEMO"), bench);
}
