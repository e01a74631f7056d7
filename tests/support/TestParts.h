#pragma once

// CTest runs each test program as several parts. Cut by GoogleTest's own
// sharding (case i to part i mod n) one part could hold several of the
// longest cases while another held none; here the cases are dealt by the
// seconds they took when last measured (tests/case-seconds.tsv), the longest
// first, each to the part that has the least so far, so that every part
// takes about as long. Every part of one program deals the same way, so the
// parts together run each case once.
//
// Read from the environment (set by tests/CMakeLists.txt):
//   CLAIMSDESK_TEST_ENGINE  SQLite or PostgreSQL: the cases of that engine
//                           (the SQLite part also takes cases of no engine)
//   CLAIMSDESK_TEST_PARTS   how many parts, CLAIMSDESK_TEST_PART which (1..n)
//   CLAIMSDESK_TEST_COSTS   the measured seconds, "program<TAB>case<TAB>seconds"
//   CLAIMSDESK_TEST_TIMES   a folder: each case's seconds are written there
//                           (scripts/test-costs.sh gathers them)
// Without CLAIMSDESK_TEST_PARTS the program runs as GoogleTest's flags say.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace cd::test {

struct CaseCost {
    QString name; // suite.case, as GoogleTest names it
    double seconds = 0;
};

// The cases of part `part` (1..parts) when `cases` are dealt over `parts`.
QStringList casesOfPart(std::vector<CaseCost> cases, int parts, int part);

// Reads "program<TAB>case<TAB>seconds" lines of one program.
std::map<QString, double> measuredSeconds(const QString &file, const QString &program);

// Narrows the program's run to its part and records times as the
// environment asks; call after InitGoogleTest.
void takeOwnPart(const char *argv0);

} // namespace cd::test
