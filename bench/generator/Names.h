#pragma once

#include <string>
#include <string_view>

#include "Random.h"

namespace koru::gerador {

enum class Sex { male, female };

// Portuguese names in capitals, as the personnel office stores them: accents, particles
// ("DA", "DOS") and surnames with an apostrophe ("D'ÁVILA").
std::string givenName(Random& random, Sex sex);
std::string surname(Random& random);
// Given name, sometimes a middle surname, and the family surname (a new one when empty).
std::string fullName(Random& random, Sex sex, std::string_view familySurname = {});
// The last word of a full name, the family surname that children inherit.
std::string lastSurname(std::string_view fullName);

// Lower-case ASCII for the local part of an e-mail address: accents dropped, apostrophes
// and anything else that is neither a letter nor a digit removed.
std::string emailWord(std::string_view utf8);

}  // namespace koru::gerador
