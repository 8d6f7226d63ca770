#pragma once

#include <cstdint>

#include "Servant.h"

namespace koru::gerador {

// Builds the servants of the fictional institution. Servant number i depends only on the
// seed and on i, so a small data set is the beginning of a large one with the same seed.
// The first few servants are fixed showcases of what the reports must handle (names with
// apostrophes, two addresses, blank complements, many telephones and dependants, deleted
// rows); the rest are drawn at random in realistic proportions.
class ServantFactory {
public:
    explicit ServantFactory(std::uint64_t seed) : seed_(seed) {}

    Servant make(int index) const;

    // Registration numbers: seven digits, unique for up to this many servants.
    static constexpr int maxServants = 9'000'000;

private:
    std::string matricula(int index) const;
    void applyShowcase(Servant& servant, int index) const;

    std::uint64_t seed_;
};

}  // namespace koru::gerador
