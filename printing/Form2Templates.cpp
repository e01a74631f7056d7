/*
 * Picks the template name for a claim, a print dialog or a blank form, and works out how many
 * pages the claim's diagnoses need. The choices by date rest on the tests in FormDates, and the
 * printed forms of types 3 and 5 and of the dialog share one decision. The name is plain text that
 * the cardiologist check later compares whole, so both sides build it with the same helper. Only
 * the page count reads the database.
 */
#include "printing/Form2Templates.h"

#include "platform/components/ClaimRecord.h"

namespace cd::printing {

namespace {

QString rpt(const char *file)
{
    return QStringLiteral("\\Reports\\") + QLatin1String(file);
}

// Types 3 and 5: the printed form of the period, the old form while the
// server's date is before the New-schedule forms.
QString printedForm(const FormDates &d, const char *oldForm)
{
    // This test comes first: while the server is before the New-schedule start, even a claim with
    // a later admission gets the old form.
    if (!d.serverFromForms())
        return rpt(oldForm);
    // Tested before the New-schedule date because an admission that meets both dates must get the
    // All Case Rates form.
    if (d.admittedFromAcr())
        return rpt("NewClaimForm2ACR.rpt");
    if (d.admittedFromForms())
        return rpt("NewClaimForm2.rpt");
    return rpt(oldForm);
}

} // namespace

QString form2Template(int formType, const FormDates &d)
{
    // The server is compared with its time of day, the admission by date alone. With a start at
    // 08:00, a server at 07:59 that day still gives the old forms.
    const bool newForms = d.serverFromForms() && d.admittedFromForms();
    switch (formType) {
    case 1: return rpt("NewClaim.rpt");
    case 2: return rpt("NewClaimForm2ACR.rpt");
    case 3: return printedForm(d, "NewClaimWithICD.rpt");
    case 4: return newForms ? rpt("HOVEK\\NewClaimForm2ACR_PrePrinted.rpt") : rpt("NewClaimWithICD_PrePrinted.rpt");
    case 5: return printedForm(d, "NewClaimMaternity.rpt");
    case 6: return newForms ? rpt("NewClaimForm2_Preprinted.rpt") : rpt("NewClaimMaternity_Preprinted.rpt");
    case 7: return rpt("NewClaimTBDots.rpt");
    case 8: return rpt("NewClaimTBDotsPreprinted.rpt");
    case 9: return rpt("HOVEK\\NewClaimForm2_Preprinted.rpt");
    case 10: return rpt("NewClaimForm2_2.rpt");
    case 11: return rpt("NewClaimForm2_Preprinted_3.rpt");
    case 12: return rpt("NewClaimForm2_3.rpt");
    default: return {};
    }
}

QString form2DialogTemplate(bool preprinted, const FormDates &d)
{
    if (preprinted)
        return d.serverFromForms() && d.admittedFromForms() ? rpt("NewClaimForm2_Preprinted.rpt")
                                                            : rpt("NewClaimWithICD_PrePrinted.rpt");
    return printedForm(d, "NewClaimWithICD.rpt");
}

bool hasCardiologistPlace(const QString &templateName)
{
    // The match is exact, case and folder included. A template missing here counts as having no
    // cardiologist's block.
    static const char *const withPlace[] = {"NewClaimForm2ACR.rpt",         "HOVEK\\NewClaimForm2ACR_PrePrinted.rpt",
                                            "NewClaimForm2.rpt",            "NewClaimForm2_Preprinted.rpt",
                                            "HOVEK\\NewClaimForm2_Preprinted.rpt", "NewClaimTBDots.rpt",
                                            "NewClaimTBDotsPreprinted.rpt", "NewClaimForm2_2.rpt",
                                            "NewClaimForm2_Preprinted_3.rpt", "NewClaimForm2_3.rpt"};
    for (const char *name : withPlace)
        if (templateName == rpt(name))
            return true;
    return false;
}

QString blankFormTemplate(int formType)
{
    switch (formType) {
    case 1: return rpt("BlankForm2.rpt");
    case 2: return rpt("NewClaimWithICDBlank.rpt");
    case 3: return rpt("BlankForm4.rpt");
    case 4: return rpt("Part4And5.rpt");
    case 5: return rpt("ClaimNewPart4.rpt");
    default: return {};
    }
}

bool blankFormHasSignatory(int formType)
{
    return formType == 4 || formType == 5;
}

int diagnosisPages(qint64 diagnoses)
{
    if (diagnoses < 5)
        return 1;
    // Adding 3 rounds the division up: 9 diagnoses give 12 / 4 = 3 pages. Zero would give no page
    // here, hence the test above.
    return static_cast<int>((diagnoses + 3) / 4);
}

QString GetDiagnosisPageCount(db::Database &db, const QString &idNum)
{
    // The diagnoses in the order the form prints them, which holds empty
    // rows too: the pages run to the last one that holds a text or a code.
    const std::vector<ClaimRecord::DiagnosisRow> rows = ClaimRecord::DiagnosisList::read(db, idNum);
    qint64 total = 0;
    // Keeps the position of the last filled row, not the number of filled rows: with only rows 1
    // and 6 filled, the total is 6 and the form takes 2 pages.
    for (size_t k = 0; k < rows.size(); ++k)
        if (!rows[k].Diagnosis.trimmed().isEmpty() || !rows[k].ICDCode.trimmed().isEmpty())
            total = static_cast<qint64>(k) + 1;
    return QString::number(diagnosisPages(total));
}

} // namespace cd::printing
