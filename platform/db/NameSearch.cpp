#include "platform/db/NameSearch.h"

#include <array>

namespace cd::db {

namespace {

// ASCII characters that some non-ASCII character lower-cases to (or into):
// a name holding that character matches the typed ASCII one, which the
// index's ASCII folding does not see.
const std::array<bool, 128> &sharedLowerCase()
{
    static const std::array<bool, 128> shared = [] {
        std::array<bool, 128> s{};
        for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString lower = QString(QChar(char16_t(c))).toLower();
            for (const QChar l : lower)
                if (l.unicode() < 128)
                    s[l.unicode()] = true;
        }
        return s;
    }();
    return shared;
}

} // namespace

QString nameIndexPrefix(const QString &typed)
{
    const auto &shared = sharedLowerCase();
    QString prefix;
    for (const QChar c : typed) {
        char16_t u = c.unicode();
        // Printable ASCII only, so that the bound past the last one is one too.
        if (u < 0x20 || u >= 0x7F)
            break;
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        if (shared[u])
            break;
        prefix += QChar(u);
    }
    return prefix;
}

QString nameIndexRange(const Dialect &sql, const QString &column, const QString &typed, Params &params)
{
    const QString low = nameIndexPrefix(typed);
    if (low.isEmpty())
        return {};
    QString high = low;
    high.back() = QChar(char16_t(high.back().unicode() + 1));
    params.push_back(low);
    params.push_back(high);
    if (sql.engine() == Engine::SQLite)
        return QStringLiteral("%1 >= ? COLLATE NOCASE AND %1 < ? COLLATE NOCASE").arg(column);
    return QStringLiteral("(lower(%1) COLLATE \"C\") >= ? AND (lower(%1) COLLATE \"C\") < ?").arg(column);
}

QString nameBeginsWith(const Dialect &sql, const QString &column, const QString &typed, Params &params)
{
    const QString range = nameIndexRange(sql, column, typed, params);
    const QString match = nameMatches(sql, column, typed, params);
    return range.isEmpty() ? match : QStringLiteral("(") + range + QStringLiteral(" AND ") + match + u')';
}

QString nameMatches(const Dialect &sql, const QString &column, const QString &typed, Params &params)
{
    params.push_back(beginsWithPattern(typed));
    return sql.ciLike(column, QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
}

} // namespace cd::db
