#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantobel::console {

// A number written without a picture: a sign place (blank or "-"), the
// digits and one trailing blank.
std::string listNumber(std::int64_t n);

// A number written through a picture of "#" places, optionally ending in ","
// for digit groups; a number too wide is written whole behind a "%".
std::string formatPicture(std::string_view picture, std::int64_t n);
// The picture "!" applied to a text: its first character.
std::string formatPicture(std::string_view picture, std::string_view text);

// A stored two-digit year as the program writes it: 0 to 99 as two digits,
// so that 2000 to 2009 keep their leading zero ("05"); any other (damaged)
// value as the plain number would be. yearDigits gives the bare digits,
// formatYear the "##" picture, listYear the listNumber form (" 05 ").
std::string yearDigits(std::int64_t year);
std::string formatYear(std::int64_t year);
std::string listYear(std::int64_t year);

// The number at the start of a text, the way the keyboard readers take it:
// blanks, tabs and line feeds are skipped anywhere, then a sign, digits with
// one point and an exponent (E or D); 0 when no digit is read.
double numericValue(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour; clamped to
// the range of a 64-bit integer.
std::int64_t roundHalfEven(double value);

}  // namespace vantobel::console
