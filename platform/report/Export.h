#pragma once
// A laid-out report written to a file.
//
// PDF: every page as it shows (Qt's PDF writer). Spreadsheet (.xlsx): the
// report's lines as rows, its fields in columns by their position, numbers,
// amounts and dates as values of their kind with the field's mask; the
// first page header once, no page footers. Rich text (.rtf): the report's
// lines as paragraphs with tab stops at the fields' positions, rich text
// with its formatting, pictures and barcodes as pictures, a page break
// between pages.
#include "platform/report/Document.h"

#include <QString>

namespace cd::report {

enum class ExportFormat { Pdf, Spreadsheet, RichText };

// "pdf", "xlsx", "rtf".
QString exportSuffix(ExportFormat format);
// The save dialog's filter in the original's form: "PDF document (*.pdf)|*.pdf".
QString exportFilter(ExportFormat format);

// Writes the file, replacing one of the same name; throws ReportError when
// it cannot be written.
void exportDocument(const Document &doc, ExportFormat format, const QString &path);

} // namespace cd::report
