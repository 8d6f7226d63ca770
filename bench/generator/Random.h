#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace koru::gerador {

// A small, fully deterministic pseudo-random source (SplitMix64). The demo data must be
// byte-identical for the same arguments on every machine, so nothing here depends on the
// standard library's distributions, on floating point or on the platform.
class Random {
public:
    explicit constexpr Random(std::uint64_t seed) : state_(seed) {}

    // A source for one item of a stream (a servant, a table row), independent of how many
    // items come before or after it: the first servants are the same whatever the count.
    static constexpr Random forItem(std::uint64_t seed, std::uint64_t stream, std::uint64_t item) {
        Random mixer(seed ^ (stream * 0xD1B54A32D192ED03ull));
        const std::uint64_t base = mixer.next();
        return Random(base ^ (item * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull));
    }

    constexpr std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included.
    constexpr int between(int lo, int hi) {
        if (hi < lo) throw std::invalid_argument("Random::between: empty range");
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
    }

    // True with a probability of perMille thousandths.
    constexpr bool chance(int perMille) { return between(0, 999) < perMille; }

    template <typename T>
    constexpr const T& pick(std::span<const T> items) {
        if (items.empty()) throw std::invalid_argument("Random::pick: no items");
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

    // An index chosen with the given whole-number weights.
    constexpr std::size_t weighted(std::span<const int> weights) {
        int total = 0;
        for (const int w : weights) total += w;
        int draw = between(0, total - 1);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (draw < weights[i]) return i;
            draw -= weights[i];
        }
        throw std::invalid_argument("Random::weighted: no positive weight");
    }

private:
    std::uint64_t state_;
};

}  // namespace koru::gerador
