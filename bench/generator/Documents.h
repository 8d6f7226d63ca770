#pragma once

#include <string>
#include <string_view>

#include "Random.h"

namespace koru::gerador {

// Random digits, leading zeros included.
std::string digits(Random& random, int count);
// A taxpayer number with valid check digits, as "123.456.789-09".
std::string cpf(Random& random);
// A social-integration number with a valid check digit, as "123.45678.90-1".
std::string pisPasep(Random& random);
// A telephone number with area code: "(84) 99876-5432" (mobile) or "(84) 3215-4321".
std::string telephone(Random& random, std::string_view areaCode);
// A postal code in the municipality's range, as "59000-123".
std::string cep(Random& random, std::string_view prefix);

}  // namespace koru::gerador
