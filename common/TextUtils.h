#pragma once
// Small text routines of the shared modules.
#include <QString>

namespace cd::modUtils {

// Trims the name and splits a suffix off it: the first of " JR", " SR",
// " III", " II" (looked for in that order, exact case) cuts the name at its
// blank; the suffix is returned without the blank ("JR"), "" when none.
QString SplitNameSuffix(QString &name);

// Replaces every occurrence of find, without regard to case, by the
// replacement, looking again from the start after each replacement so that
// occurrences the removal joins are replaced too. When the replacement
// itself holds find (or find is empty), one left-to-right pass is made
// instead, which always ends.
void ReplaceText(QString &text, const QString &find, const QString &replacement);

} // namespace cd::modUtils
