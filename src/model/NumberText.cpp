// Numbers as a user writes them in the tool's language, and a typed value read for a field's range.
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace dorv {

namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The length of a separator that groups digits or marks decimals in some language at `at`
// (a blank, an apostrophe, a point, a comma, a no-break or a narrow no-break space in UTF-8);
// 0 when there is none.
std::size_t SeparatorLength(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("\xC2\xA0"))
        return 2;
    if (rest.starts_with("\xE2\x80\xAF"))
        return 3;
    return std::string_view(" '.,").find(rest.front()) != std::string_view::npos ? 1 : 0;
}

} // namespace

long long RoundToStep(double v, const EditorRange& range) {
    const double step = range.Step > 0 ? range.Step : 1;
    const double low = double(range.Min) - step;
    const double high = double(range.Max) + step;
    const double bounded = std::isnan(v) ? high : std::clamp(v, low, high);
    return static_cast<long long>(std::llround(bounded / step)) * static_cast<long long>(step);
}

double DecimalValue(std::string_view plain) {
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large, or too small to tell from zero: only digits before the point make it large.
        const std::string_view whole = plain.substr(0, plain.find('.'));
        const bool large = whole.find_first_not_of('0') != std::string_view::npos;
        return large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return error == std::errc() ? value : 0.0;
}

NumberReading ReadWrittenNumber(std::string_view text, DecimalMark mark) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {NumberFault::Empty, 0};
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string plain;
    bool decimal = false;
    bool separated = false;
    for (std::size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (IsDigit(ch)) {
            plain += ch;
            ++i;
        } else if (ch == static_cast<char>(mark) && !decimal) {
            decimal = true;
            plain += '.';
            ++i;
        } else if (const std::size_t length = SeparatorLength(text, i); length > 0) {
            separated = true;
            i += length;
        } else {
            return {NumberFault::NotNumber, 0};
        }
    }
    if (std::none_of(plain.begin(), plain.end(), IsDigit))
        return {NumberFault::NotNumber, 0};
    if (separated)
        return {NumberFault::Separator, 0};
    const double value = DecimalValue(plain);
    return {NumberFault::None, negative ? -value : value};
}

std::string WrittenNumber(double value, DecimalMark mark) {
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, error == std::errc() ? end : digits);
    std::replace(text.begin(), text.end(), '.', static_cast<char>(mark));
    return text;
}

FieldReading ReadFieldValue(std::string_view text, DecimalMark mark, const EditorRange& range) {
    const NumberReading number = ReadWrittenNumber(text, mark);
    if (number.Fault != NumberFault::None)
        return {number.Fault, 0, false};
    const long long rounded = RoundToStep(number.Value, range);
    if (rounded < range.Min || rounded > range.Max)
        return {NumberFault::OutOfRange, 0, false};
    return {NumberFault::None, static_cast<int>(rounded), double(rounded) != number.Value};
}

} // namespace dorv
