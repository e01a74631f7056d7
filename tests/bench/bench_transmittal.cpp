// Benchmark: generating a transmittal of 1,000 claims of the demo hospital
// through the generation's core (draw, registration, stamps, index number,
// case-rate type, records and logs in one transaction), against the same
// statements run bare.
//
//   bench_transmittal [runs] --sqlite DATA_FOLDER
//   bench_transmittal [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/transmittal-generation.sh
// makes it and runs this).
//   generate  a new batch of the 1,000 claims with the lowest keys, each run
//             on a transmittal date of its own, with the index number on;
//   bare      the statements one generation ran, recorded as it ran them,
//             through the driver alone in one transaction.
// One warm-up run, then the median of the runs (default 5).
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"
#include "tests/bench/BenchSupport.h"
#include "transmittal/Generation.h"

#include <cstdio>

using namespace cd;
using namespace cd::transmittal;

namespace {

constexpr int kClaims = 1000;

void bench(db::Database &d, const char *engine, int runs)
{
    ClaimRecord claim;
    const ConnectionSource source = [&d]() -> db::Database & { return d; };
    if (!claim.InitConnection(source))
        throw std::runtime_error("the claim record did not connect");
    const db::Recordset keys =
        d.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient ORDER BY IDNum") + d.sql().limit(kClaims));
    if (keys.recordCount() < kClaims)
        throw std::runtime_error("fewer claims than a transmittal of 1,000: create a larger demo hospital");
    GenerationInput in;
    in.choices.site = QStringLiteral("DEMO");
    in.choices.pbefDate = QDate(2000, 1, 1);
    in.choices.typeIndex = 0;
    in.choices.caseTypeOption = 0;
    in.plan.site = in.choices.site;
    in.plan.newBatch = true;
    in.source = NumberSource::Drawn;
    in.employeeCode = QStringLiteral("0801");
    in.allowIndexNumber = true;
    for (const db::Row &row : keys.rows())
        in.claims.push_back(db::Recordset::toText(row[0]));

    QDate day(2030, 1, 1);
    auto generateOnce = [&] {
        in.choices.transDate = day;
        in.indexNumber.clear();
        day = day.addDays(1);
        generate(d, claim, in);
    };
    const std::vector<benchmark::Traced> statements = benchmark::traced(d, generateOnce);

    std::printf("transmittal of %d claims on %s: median of %d runs after one warm-up\n", kClaims, engine, runs);
    const benchmark::Medians m = benchmark::timeAgainstBare(
        runs, [&] { benchmark::runBare(d, statements, true); }, generateOnce);
    std::printf("  %10s %10s %10s %8s\n", "statements", "bare ms", "core ms", "core/bare");
    std::printf("  %10zu %10.2f %10.2f %8.2f\n", statements.size(), m.bare, m.core, m.ratio());
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_transmittal",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(*d, demo.engine(), demo.runs);
                                });
}
