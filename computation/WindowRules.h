#pragma once
// What differs between the case-rate computation windows, stated once: each
// window is one column of this table (one WindowRules value), and the core
// (CaseRateComputation) reads its window's column instead of repeating
// itself per window. A twin window adds a column, not a copy of the core.
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::computation {

enum class ComputationWindow {
    InPatientACR, // frmMedComputationACR
};

struct BenefitsLayout {
    QString header;
    std::vector<int> widths; // twips, columns 0 to last
};

struct WindowRules {
    QString window;        // the window's name
    QString caption;       // its title
    QString erCaption;     // its title for an emergency-room visit ("" when it takes none)
    QString patientType;   // strPatType of the case-rate lookup

    // The computation grid: the charge rows from row 1 (captions), the total
    // row after them, the header string and the column count.
    QStringList chargeRows;
    int totalRow;
    QString computeHeader;
    int computeCols;
    int drugsRow;          // the row the package-total adjustment settles on
    int manualFirstRow;    // the first row a manual allocation is split over

    // Which actual charges the claim record loads (1 admission, 2 visit).
    int actualChargesKind;
    int erActualChargesKind;

    // The patient's other confinements: the stays table, the claim's
    // computed categories that make a stay paid, the days-between
    // procedure, and the benefits list with its layout (at site QJ, and
    // elsewhere).
    QString staysTable;
    QStringList paidCategories;
    QString daysDifferProcedure;
    QString benefitsProcedure;
    BenefitsLayout benefitsQJ;
    BenefitsLayout benefits;

    QString billingDatesProcedure;
    // Confined days a patient may use in a year.
    int yearlyDayLimit;
    // Days shown in the days box at most.
    int daysShownAtMost;
};

const WindowRules &rulesOf(ComputationWindow window);

} // namespace cd::computation
