#include "console/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vantobel::console {

namespace {

std::string digitsOf(std::int64_t n) {
  // Through unsigned arithmetic so that the most negative value has digits too.
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return std::to_string(magnitude);
}

std::string groupDigits(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The stored years 0 to 9, which stand for 2000 to 2009.
bool isLeadingZeroYear(std::int64_t year) { return year >= 0 && year <= 9; }

bool isSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::string listNumber(std::int64_t n) { return (n < 0 ? "-" : " ") + digitsOf(n) + " "; }

std::string formatPicture(std::string_view picture, std::int64_t n) {
  const bool grouped = !picture.empty() && picture.back() == ',';
  const std::size_t places = picture.size();
  std::string body = grouped ? groupDigits(digitsOf(n)) : digitsOf(n);
  if (n < 0) body = "-" + body;
  if (body.size() > places) return "%" + body;
  return std::string(places - body.size(), ' ') + body;
}

std::string formatPicture(std::string_view /*picture*/, std::string_view text) {
  return text.empty() ? std::string(" ") : std::string(1, text.front());
}

std::string yearDigits(std::int64_t year) { return (isLeadingZeroYear(year) ? "0" : "") + std::to_string(year); }

std::string formatYear(std::int64_t year) {
  return isLeadingZeroYear(year) ? yearDigits(year) : formatPicture("##", year);
}

std::string listYear(std::int64_t year) {
  return isLeadingZeroYear(year) ? " " + yearDigits(year) + " " : listNumber(year);
}

double numericValue(std::string_view text) {
  std::string number;
  std::size_t i = 0;
  const auto next = [&]() -> int {
    while (i < text.size() && isSkippedBlank(text[i])) ++i;
    return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
  };
  int c = next();
  if (c == '+' || c == '-') {
    number += static_cast<char>(c);
    ++i;
    c = next();
  }
  bool digits = false;
  bool point = false;
  while (c != -1 && (std::isdigit(c) || (c == '.' && !point))) {
    if (c == '.')
      point = true;
    else
      digits = true;
    number += static_cast<char>(c);
    ++i;
    c = next();
  }
  if (!digits) return 0.0;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    std::string exponent = "e";
    ++i;
    c = next();
    if (c == '+' || c == '-') {
      exponent += static_cast<char>(c);
      ++i;
      c = next();
    }
    // Every exponent digit is read. Leading zeros are dropped, and six digits
    // already make any value overflow or vanish, so further ones are not kept.
    bool exponentDigits = false;
    std::size_t significant = 0;
    while (c != -1 && std::isdigit(c)) {
      exponentDigits = true;
      if ((c != '0' || significant > 0) && significant < 6) {
        exponent += static_cast<char>(c);
        ++significant;
      }
      ++i;
      c = next();
    }
    if (significant == 0) exponent += '0';
    if (exponentDigits) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

std::int64_t roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace vantobel::console
