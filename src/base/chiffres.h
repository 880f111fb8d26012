// Reading digits: a digit character, column k of a number, and the value of a
// text of digits.
#pragma once

#include <cstdint>
#include <string_view>

namespace colonnix {

constexpr bool estchiffre(char c) { return c >= '0' && c <= '9'; }

// Column k of n (0 = units, 1 = tens ... 4 = ten-thousands): (n div 10^k) mod 10.
constexpr int chiffrecolonne(std::int64_t n, int k) {
    for (; k > 0; --k) n /= 10;
    return static_cast<int>(n % 10);
}

// The value of the digits of t, held at `limite` once it gets there: a text of
// any length reads without overflow, and leading zeros cost nothing. Other
// characters are skipped.
constexpr std::int64_t valeurchiffres(std::string_view t, std::int64_t limite) {
    std::int64_t v = 0;
    for (char c : t) {
        if (!estchiffre(c)) continue;
        v = v * 10 + (c - '0');
        if (v > limite) v = limite;
    }
    return v;
}

}  // namespace colonnix
