#pragma once
// A key filter's rule over a whole text: what the same keys typed one at a
// time would leave in a box. Without widgets, so that a core reading a
// box's text for a save or a computation can hold it to the rule its box's
// keys keep, whatever put the text there (a paste, a drop).
#include <QString>

#include <functional>

namespace cd::fmt {

// What a character typed into a box becomes (the original's key codes, as
// ui::keyAscii gives them): itself, another character, or 0 (dropped),
// given the text the box holds and where the cursor stands in it.
using KeyRule = std::function<int(const QString &text, int cursor, int keyAscii)>;
// The same for a rule that looks only at the key.
KeyRule keyRule(std::function<int(int keyAscii)> rule);

// `inserted` as the keys would leave it, typed after `before` and ahead of
// `after` (the text around it in the box): each character goes through the
// rule in turn, with the text the box would hold by then. A character no
// key types (a line break or tab pasted from elsewhere) goes in as a blank,
// through the rule too; where `keepLineBreaks`, a line break stays as it is.
QString typedThrough(const KeyRule &rule, const QString &inserted, const QString &before = {},
                     const QString &after = {}, bool keepLineBreaks = false);

// A letter typed goes in as a capital; any other key as it is.
int capital(int keyAscii);
// A search box's keys: a letter as its capital, an apostrophe as a blank.
int capitalQuoteAsBlank(int keyAscii);
// An amount's keys: digits, and a decimal point where the text has none
// yet; Enter and Backspace pass; any other key is dropped.
int amountKey(const QString &text, int cursor, int keyAscii);

} // namespace cd::fmt
