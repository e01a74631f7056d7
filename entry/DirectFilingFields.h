#pragma once
// What the direct-filing window shows beside the shared claim fields: the
// TB-DOTS flag with its tab, and the waiver tab.
#include <QDate>
#include <QString>
#include <vector>

namespace cd::entry {

// The waiver tab and its option frame.
struct WaiverTab {
    int optWaiver = 0; // 0 "Confinement", 1 "Chemotherapy", 2 "CAPD", 3 "Other OPD w/ operation"
    QString txtORNumber;
    QString txtAmount;
    int optSingle = 0; // 0 "Single", 1 "Various"
    QDate dtTransaction;
    // lstTransDates: the dates in the order added, each with its tick.
    struct TransDate {
        QDate date;
        bool ticked = false;
        bool operator==(const TransDate &) const = default;
    };
    std::vector<TransDate> lstTransDates;
    QString txtExaminations;
    // The kind's fields: the transaction dates (chemotherapy, CAPD, other
    // out-patient) and the examinations (other out-patient).
    bool transactionShown = false;
    bool examinationsShown = false;
};

struct DirectFilingFields {
    bool optTBDotsYes = false;
    bool optTBDotsNo = true;
    // The "&5. TB DOTS" tab: switched off for good once a flag is loaded
    // or chosen.
    bool tbDotsTabEnabled = true;
    WaiverTab waiver;
};

} // namespace cd::entry
