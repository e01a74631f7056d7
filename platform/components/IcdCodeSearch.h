#pragma once
// The ICD code search component, created at start-up for the whole run; the
// coding dialogs use it.
namespace cd {

class IcdCodeSearch {
public:
    IcdCodeSearch() = default;
    IcdCodeSearch(const IcdCodeSearch &) = delete;
    IcdCodeSearch &operator=(const IcdCodeSearch &) = delete;
};

} // namespace cd
