/*
 * Builds the generator's identity strings digit by digit from Random, computing the check digits
 * of taxpayer and social-integration numbers so that they pass validation.
 */
#include "Documents.h"

#include <array>

namespace koru::gerador {

namespace {

int digitAt(const std::string& text, std::size_t i) { return text[i] - '0'; }

// Check digit of the taxpayer number: weights from first+1 down to 2, modulus 11.
int cpfCheck(const std::string& base) {
    // For base 123456789, weights 10 down to 2 give a sum of 210, rest 1, so the first digit is 0;
    // with that 0 appended, weights 11 down to 2 give 255, rest 2, so the second is 9:
    // 123.456.789-09.
    int sum = 0;
    const int first = static_cast<int>(base.size()) + 1;
    for (std::size_t i = 0; i < base.size(); ++i)
        sum += digitAt(base, i) * (first - static_cast<int>(i));
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

}  // namespace

std::string digits(Random& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random.between(0, 9));
    return out;
}

std::string cpf(Random& random) {
    std::string base = digits(random, 9);
    base += static_cast<char>('0' + cpfCheck(base));
    base += static_cast<char>('0' + cpfCheck(base));
    return base.substr(0, 3) + '.' + base.substr(3, 3) + '.' + base.substr(6, 3) + '-' +
           base.substr(9, 2);
}

std::string pisPasep(Random& random) {
    static constexpr std::array weights{3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::string base = digits(random, 10);
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += digitAt(base, i) * weights[i];
    // A rest of 10 or 11 becomes 0: for base 1234567890 the sum is 231, 231 % 11 is 0, the rest is
    // 11, so the check digit is 0.
    const int rest = 11 - sum % 11;
    const char check = static_cast<char>('0' + (rest >= 10 ? 0 : rest));
    return base.substr(0, 3) + '.' + base.substr(3, 5) + '.' + base.substr(8, 2) + '-' + check;
}

std::string telephone(Random& random, std::string_view areaCode) {
    // One draw per statement: the evaluation order of an expression's operands is not fixed.
    std::string out = "(" + std::string(areaCode) + ") ";
    if (random.chance(650)) {
        out += '9';
        out += digits(random, 4);
    } else {
        out += static_cast<char>('0' + random.between(2, 3));
        out += digits(random, 3);
    }
    out += '-';
    out += digits(random, 4);
    return out;
}

// Only three random digits follow the prefix, so the prefix must carry the first five.
std::string cep(Random& random, std::string_view prefix) {
    return std::string(prefix) + "-" + digits(random, 3);
}

}  // namespace koru::gerador
