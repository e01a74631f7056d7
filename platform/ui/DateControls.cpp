#include "platform/ui/DateControls.h"

#include "platform/fmt/DateText.h"

namespace cd::ui {

QString qtInputMask(const QString &originalMask)
{
    if (originalMask.isEmpty())
        return {};
    QString out;
    for (qsizetype i = 0; i < originalMask.size(); ++i) {
        const QChar c = originalMask[i];
        switch (c.unicode()) {
        case '#':
        case '9': out += u'0'; break;
        case '?': out += u'a'; break;
        case 'A': out += u'n'; break;
        case '&':
        case 'C': out += u'x'; break;
        case '>':
        case '<': out += c; break;
        case '\\':
            if (i + 1 < originalMask.size()) {
                out += u'\\';
                out += originalMask[++i];
            }
            break;
        default:
            // Letters and signs that Qt reads as mask characters stand for
            // themselves here.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}").contains(c))
                out += u'\\';
            out += c;
            break;
        }
    }
    return out + QStringLiteral("; ");
}

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent) : QLineEdit(parent)
{
    setMask(mask);
}

void MaskedEdit::setMask(const QString &mask)
{
    mask_ = mask;
    setInputMask(qtInputMask(mask));
}

QString MaskedEdit::text() const
{
    return mask_.isEmpty() ? QLineEdit::text() : QLineEdit::displayText();
}

void MaskedEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
}

QString MaskedEdit::emptyText() const
{
    if (mask_.isEmpty())
        return {};
    QString out;
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        const QChar c = mask_[i];
        switch (c.unicode()) {
        case '#':
        case '9':
        case '?':
        case 'A':
        case '&':
        case 'C': out += u' '; break;
        case '>':
        case '<': break;
        case '\\':
            if (i + 1 < mask_.size())
                out += mask_[++i];
            break;
        default: out += c; break;
        }
    }
    return out;
}

DatePicker::DatePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    // The original's pickers reach back to 1601, past its zero date of
    // 12/30/1899 and the 01/01/1900 that stands for no date.
    setMinimumDate(QDate(1601, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setTimeSpec(Qt::LocalTime);
}

QString DatePicker::valueText() const
{
    return fmt::generalDate(dateTime());
}

} // namespace cd::ui
