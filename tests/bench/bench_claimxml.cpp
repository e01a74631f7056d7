// Benchmark: writing the claim XML file of a transmittal of 1,000 claims of
// the demo hospital (its number drawn, its rows read through the procedures,
// every line written to a file in a temporary folder and the file put in
// place), against reading the same rows bare: the same procedure calls,
// their rows read and nothing written.
//
//   bench_claimxml [runs] --sqlite DATA_FOLDER
//   bench_claimxml [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/claim-xml.sh makes
// it and runs this); the 1,000 computed claims with the lowest keys are
// put in one transmittal first. One warm-up run, then the median of the runs
// (default 5).
#include "platform/db/Database.h"
#include "tests/bench/BenchSupport.h"
#include "transmittal/ClaimXml.h"
#include "transmittal/ClaimXmlFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <cstdio>

using namespace cd;
using namespace cd::transmittal;

namespace {

constexpr int kClaims = 1000;
const QString kTransmittal = QStringLiteral("BENCH-XML-1000");

void bench(db::Database &d, const char *engine, int runs)
{
    const db::Recordset keys = d.query(QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p "
                                                      "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum ORDER BY p.IDNum") +
                                       d.sql().limit(kClaims));
    if (keys.recordCount() < kClaims)
        throw std::runtime_error("fewer computed claims than a transmittal of 1,000: create a larger demo hospital");
    {
        db::Transaction t(d);
        for (const db::Row &row : keys.rows())
            d.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ? WHERE IDNum = ?"),
                      {kTransmittal, row[0]});
        t.commit();
    }

    // The procedure calls one writing makes, recorded as it makes them.
    struct Call {
        QString procedure;
        db::Params args;
    };
    std::vector<Call> calls;
    {
        QBuffer ignored;
        ignored.open(QIODevice::WriteOnly);
        xml::writeTransmittalDocument(
            [&](const QString &procedure, const db::Params &args) {
                calls.push_back({procedure, args});
                return d.call(procedure, args);
            },
            ignored, kTransmittal, QStringLiteral("1"));
    }
    QTemporaryDir folder;
    ClaimXmlSettings settings;
    settings.folder = folder.path();
    qint64 bytes = 0;
    auto write = [&] { bytes = QFileInfo(createClaimXmlFile(d, settings, kTransmittal).path).size(); };
    auto readBare = [&] {
        int rows = 0;
        for (const Call &c : calls)
            rows += d.call(c.procedure, c.args).recordCount();
        if (rows < kClaims)
            throw std::runtime_error("the transmittal's claims were not read");
    };

    std::printf("claim XML file of a transmittal of %d claims on %s: median of %d runs after one warm-up\n", kClaims,
                engine, runs);
    const benchmark::Medians m = benchmark::timeAgainstBare(runs, readBare, write);
    std::printf("  %10s %10s %10s %10s %8s\n", "calls", "file KB", "bare ms", "write ms", "write/bare");
    std::printf("  %10zu %10.0f %10.2f %10.2f %8.2f\n", calls.size(), static_cast<double>(bytes) / 1024.0, m.bare,
                m.core, m.ratio());
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_claimxml",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(*d, demo.engine(), demo.runs);
                                });
}
