/*
 * Keeps a page of a claim's form from being printed a second time without approval. checkPrint
 * reads the claim's stored record through printedPages and either adds the page to it or answers
 * Reprint, the case approveReprint settles with the user. approveReprint touches no record itself,
 * so an approved copy leaves no trace there.
 */
#include "printing/ClaimFormViewer.h"

#include "common/PrintRecord.h"
#include "common/SaveTurns.h"
#include "common/Navigator.h"
#include "platform/db/Database.h"
#include "platform/prompt/Prompt.h"

namespace cd::printing {

// One object lives for the whole run and is handed out by reference, so a value one caller sets
// stays until another overwrites it.
ClaimFormViewerInputs &claimFormViewerInputs()
{
    static ClaimFormViewerInputs inputs;
    return inputs;
}

QString claimFormCaption(int form2Type)
{
    switch (form2Type) {
    case 1: return QStringLiteral("PHIC Form 2 ( Old )");
    case 2: return QStringLiteral("Blank PHIC Form 2 ( Old )");
    case 3: return QStringLiteral("PHIC Form 2 ( New )");
    case 4: return QStringLiteral("Blank PHIC Form 2 ( New )");
    default: return QStringLiteral("Form II Printing");
    }
}

QVector<int> printedPages(const QString &record)
{
    QVector<int> pages;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QChar c = record.at(i);
        if (!c.isDigit())
            continue;
        // Looks one character ahead, so "1210" gives 1, 2 and 10; the extra step past the "0"
        // keeps it from counting as page 0 too.
        if (c == u'1' && i + 1 < record.size() && record.at(i + 1) == u'0') {
            pages << 10;
            ++i;
        } else {
            pages << c.digitValue();
        }
    }
    return pages;
}

PrintCheck checkPrint(db::Database &db, const ClaimFormViewerInputs &inputs, bool lockedFormsPrinting)
{
    if (inputs.WhatReport != 1 || !lockedFormsPrinting)
        return PrintCheck::PrintAtOnce;
    bool number = false;
    // An index that is no number leaves the flag false, which rules out Reprint below; its text is
    // still appended to the record.
    const int page = inputs.Index.trimmed().toInt(&number);
    // A claim key passes as the viewer holds it; the record is the claim's,
    // read and written in the claim's turn, so no page recorded meanwhile
    // at another workstation is lost.
    ClaimUnit unit(db, inputs.IdNum);
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(Form2Printed, '') AS Form2Printed, COALESCE(isForm2Printed, 0) AS isForm2Printed "
                       "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {inputs.IdNum});
    if (rs.isEmpty())
        return PrintCheck::Recorded; // no claim row: nothing to record
    const QString record = rs.text(QStringLiteral("Form2Printed"));
    // With isForm2Printed at 0 a page already in the record counts as a first print and is
    // appended again.
    if (rs.integer(QStringLiteral("isForm2Printed")) != 0 && number && printedPages(record).contains(page))
        return PrintCheck::Reprint;
    holdPrintRecord(db, QStringLiteral("Medicare.tbMedPatient"),
                    {QStringLiteral("isForm2Printed"), QStringLiteral("Form2Printed")}, inputs.IdNum);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1, Form2Printed = ? WHERE IDNum = ?"),
               {record + inputs.Index, inputs.IdNum});
    unit.commit();
    return PrintCheck::Recorded;
}

bool approveReprint()
{
    if (ui::msgBox(kAlreadyPrinted, ui::Buttons::YesNo, QStringLiteral("MESSAGES")) != ui::Answer::Yes)
        return false;
    ui::msgBox(kAskBillingHead, ui::Buttons::OK, QStringLiteral("MESSAGES"));
    if (nav::navigator().askPassword())
        return true;
    ui::msgBox(QStringLiteral("Access Denied"), ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
    return false;
}

} // namespace cd::printing
