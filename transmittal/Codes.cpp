/*
 * Turns the choices copied from the transmittal windows into the codes that lists, staging and
 * generation use. The functions keep no state and look only at their arguments, so the same
 * choices give the same codes. Site tests and the PBEF date are combined from small shared rules,
 * and an option outside its range falls to a default instead of an error.
 */
#include "transmittal/Codes.h"

#include "common/Sites.h"
#include "platform/fmt/Format.h"

namespace cd::transmittal {

bool Choices::byCaseType() const
{
    return at(site::ZORB) || at(site::YUF);
}

QString memberTypeCode(const Choices &c)
{
    // Position 0 gives "1", and -1, nothing chosen, gives "0".
    return QString::number(c.typeIndex + 1);
}

QString memberSubType(const Choices &c)
{
    if (c.byCaseType())
        return {};
    if (c.typeText != QLatin1String("SSS") && c.typeText != QLatin1String("GSIS"))
        return {};
    switch (c.subTypeOption) {
    case 0: return QStringLiteral("E");
    case 1: return QStringLiteral("P");
    case 2: return c.typeText.trimmed() == QLatin1String("GSIS") ? QStringLiteral("I") : QStringLiteral("S");
    default: return {};
    }
}

QString batchTypeLetter(const Choices &c)
{
    if (c.direct)
        return QStringLiteral("D");
    // By the option's index, not its caption: index 1 is captioned "Radio
    // Therapy" and gives "C", index 2 "Chemo" and gives "R".
    switch (c.cancerOption) {
    case 0: return QStringLiteral("H");
    case 1: return QStringLiteral("C");
    case 2: return QStringLiteral("R");
    case 4: return QStringLiteral("T");
    default: return QStringLiteral("O");
    }
}

QString generationBatchType(const Choices &c)
{
    // Tested before the direct flag, so a direct filing under Case Rate gives "O" and not "D".
    if (c.patientOption < 0 || c.patientOption > 2)
        return QStringLiteral("O");
    return batchTypeLetter(c);
}

int patientClass(const Choices &c)
{
    return c.patientOption >= 0 && c.patientOption <= 3 ? c.patientOption + 1 : 1;
}

QString sortFlag(const Choices &c)
{
    return c.alphabetical ? QStringLiteral("0") : QStringLiteral("1");
}

bool onOrAfterPbef(const QDate &transDate, const QDate &pbefDate)
{
    // An invalid QDate sorts before valid ones, so without the validity tests an unset PBEF date
    // would count as already reached.
    return transDate.isValid() && pbefDate.isValid() && transDate >= pbefDate;
}

bool onOrAfterPbef(const Choices &c)
{
    return onOrAfterPbef(c.transDate, c.pbefDate);
}

namespace {

int chosenPbef(PbefOption option)
{
    switch (option) {
    case PbefOption::Yes: return 1;
    case PbefOption::No: return 0;
    case PbefOption::None: return 2;
    case PbefOption::Nothing: break;
    }
    return 3;
}

} // namespace

bool pbefOffered(const Choices &c)
{
    return (c.at(site::HOVEK) || c.at(site::KSV)) && onOrAfterPbef(c);
}

int listPbefChoice(const Choices &c)
{
    // 0 has two meanings here: the No option where the frame is offered, and no PBEF filter
    // elsewhere.
    return pbefOffered(c) ? chosenPbef(c.pbef) : 0;
}

int generationPbefChoice(const Choices &c)
{
    if (!c.at(site::HOVEK) && !c.at(site::KSV) && !c.byCaseType())
        return 0;
    return onOrAfterPbef(c) ? chosenPbef(c.pbef) : 3;
}

QString caseRateType(const Choices &c)
{
    return c.caseTypeOption == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

bool isAdmissionNumber(const QString &idNum)
{
    return fmt::readNumber(idNum).has_value();
}

} // namespace cd::transmittal
