#pragma once
// The demo hospital's one source of chance: splitmix64, seeded explicitly, so
// that one seed gives the same hospital on every machine and engine. Nothing
// here reads the clock.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace cd::demo {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // A whole number from lo to hi, both included.
    int between(int lo, int hi)
    {
        if (hi <= lo)
            return lo;
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(next() % span);
    }

    long long betweenLong(long long lo, long long hi)
    {
        if (hi <= lo)
            return lo;
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<long long>(next() % span);
    }

    bool chance(double p) { return uniform() < p; }

    // An index of the list, each with its weight; weights need not add to 1.
    template <typename Weights>
    int weighted(const Weights &weights)
    {
        double total = 0;
        for (double w : weights)
            total += w;
        if (total <= 0)
            return 0;
        double r = uniform() * total;
        int i = 0;
        for (double w : weights) {
            if (r < w)
                return i;
            r -= w;
            ++i;
        }
        return i - 1;
    }
    int weighted(std::initializer_list<double> weights) { return weighted<std::initializer_list<double>>(weights); }

    template <typename T>
    const T &pick(const std::vector<T> &items) { return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))]; }
    template <typename T, size_t N>
    const T &pick(const T (&items)[N]) { return items[between(0, static_cast<int>(N) - 1)]; }

    // A child generator for one part of the hospital, so that adding draws to
    // one part leaves the others as they were.
    Random fork(std::uint64_t salt) { return Random(next() ^ (salt * 0xD1B54A32D192ED03ULL)); }

private:
    std::uint64_t state_;
};

} // namespace cd::demo
