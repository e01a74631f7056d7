#pragma once
// What the in-house list components hand the program's picker: the list's
// title, a statement in which "##" marks where the search text goes (every
// mark becomes a bound value), and the search text. The picker lists the
// rows (description first, code second) and answers the code chosen, or
// nothing when it was closed without a choice. The program sets the picker
// of each component at start-up; without one nothing is picked.
#include <QString>
#include <functional>
#include <optional>

namespace cd {

struct PickRequest {
    QString caption;
    QString query;
    QString criteria;
};

using ListPicker = std::function<std::optional<QString>(const PickRequest &)>;

// The code the picker chose, "" when there is no picker or nothing was chosen.
inline QString pickedCode(const ListPicker &picker, const PickRequest &request)
{
    if (!picker)
        return {};
    const std::optional<QString> chosen = picker(request);
    return chosen ? chosen->trimmed() : QString();
}

} // namespace cd
