#pragma once
// One replaceable service of the program (the prompts, the navigator): the
// one installed last, else the default set at start-up. Tests install their
// own over the program's for a scope and put the previous one back.
#include <stdexcept>

namespace cd {

template <class T>
class Installed {
public:
    // `missing` is what current() throws when there is neither.
    explicit constexpr Installed(const char *missing) : missing_(missing) {}

    T &current() const
    {
        if (installed_)
            return *installed_;
        if (fallback_)
            return *fallback_;
        throw std::logic_error(missing_);
    }
    // Installs one (not owned) and returns the one it replaces; nullptr goes
    // back to the default.
    T *install(T *service)
    {
        T *previous = installed_;
        installed_ = service;
        return previous;
    }
    void setDefault(T *service) { fallback_ = service; }

private:
    const char *missing_;
    T *installed_ = nullptr;
    T *fallback_ = nullptr;
};

} // namespace cd
