/*
 * Splits suffixes off names and replaces text, both changing the caller's string in place.
 */
#include "common/TextUtils.h"

namespace cd::modUtils {

QString SplitNameSuffix(QString &name)
{
    name = name.trimmed();
    // " III" must come before " II", which would also match inside it: "CRUZ III" gives "III" and
    // leaves "CRUZ".
    for (const char *suffix : {" JR", " SR", " III", " II"}) {
        const qsizetype at = name.indexOf(QLatin1String(suffix));
        if (at >= 0) {
            name.truncate(at);
            return QLatin1String(suffix + 1);
        }
    }
    return {};
}

void ReplaceText(QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return;
    if (replacement.contains(find, Qt::CaseInsensitive)) {
        text.replace(find, replacement, Qt::CaseInsensitive);
        return;
    }
    // Removing "ab" from "aabb" first leaves "ab", which the next search from the start removes
    // too.
    for (qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(find, 0, Qt::CaseInsensitive))
        text.replace(at, find.size(), replacement);
}

} // namespace cd::modUtils
