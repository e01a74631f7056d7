#pragma once
// Which Claim Form 2 template a print opens: by the form type the caller
// asks for, the claim's admission date, the server's date and the
// implementation dates of the New-schedule (FID) and All Case Rates (ACR)
// forms; the print dialog's by its pre-printed choice; the blank forms' and
// the Part IV and V pages' by their form type. Names are as the program
// opens them ("\Reports\X.rpt").
#include <QDate>
#include <QDateTime>
#include <QString>

namespace cd::db {
class Database;
}

namespace cd::printing {

struct FormDates {
    QDate admitted;
    QDateTime server;
    QDateTime formsImplementation; // FID
    QDateTime acrImplementation;   // ACR

    bool admittedFromForms() const { return admitted >= formsImplementation.date(); }
    bool admittedFromAcr() const { return admitted >= acrImplementation.date(); }
    bool serverFromForms() const { return server >= formsImplementation; }
};

// The template of form types 1 to 12; an empty text for any other type.
QString form2Template(int formType, const FormDates &dates);
// The print dialog's template: pre-printed or printed, by the dates alone.
QString form2DialogTemplate(bool preprinted, const FormDates &dates);

// Whether a Claim Form 2 template has the cardiologist's block: the
// New-schedule, All Case Rates and TB-DOTS forms; the old forms (plain,
// with ICD, maternity) have none.
bool hasCardiologistPlace(const QString &templateName);

// The blank forms and the Part IV and V pages: form types 1 to 5; an empty
// text for any other type. Types 4 and 5 carry the signatory, the others
// the hospital.
QString blankFormTemplate(int formType);
bool blankFormHasSignatory(int formType);

// Pages of an All Case Rates form by the claim's diagnoses, four to a page:
// 0 to 4 give 1, 5 to 8 give 2, and so on for every diagnosis.
int diagnosisPages(qint64 diagnoses);
// The same from the claim's saved diagnoses, up to the last one that holds
// a text or a code (empty rows count for nothing), as text.
QString GetDiagnosisPageCount(db::Database &db, const QString &idNum);

} // namespace cd::printing
