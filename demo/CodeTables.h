#pragma once
// The demo hospital's code tables in full: the relative value scale as its
// sections and codes, the case-rate codes that point to the packages (the
// conditions' own codes, their neighbours in the ICD categories and on the
// scale, and the codes of withdrawn rates), and the codes the medical
// records give the operations.
#include <QString>
#include <vector>

namespace cd::demo {

struct RvsSection {
    QString key;    // "_1", "_1A", ...: a section's key begins with "_"
    QString parent; // "_0" for the scale's chapters
    QString name;
    int order = 0;
};

struct RvsEntry {
    QString code;
    QString section;
    QString description;
    double unit = 0;
    double newUnit = 0;
};

const std::vector<RvsSection> &rvsSections();
// Every code of the scale, the catalogue's own codes among them.
const std::vector<RvsEntry> &rvsScale();

struct CaseRateCode {
    QString code;
    bool rvs = false; // a procedure (RVS) code, else an ICD code
    QString description;
    QString packageId;
    QString caseType; // the package's name, written with ICD codes
};
const std::vector<CaseRateCode> &caseRateCodes();

// The procedure code and description the medical records give the
// operation of an RVS code; nullptr for a code they do not code.
struct CodedProcedure {
    const char *rvs;
    const char *code;
    const char *description;
};
const CodedProcedure *codedProcedure(const QString &rvs);

} // namespace cd::demo
