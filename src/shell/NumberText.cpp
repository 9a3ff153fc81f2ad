// Decimal text of numbers.
#include "shell/NumberText.hpp"

namespace {

bool IsSpace(char c)
{
    // Spelled out byte by byte, the test does not depend on the locale and also takes negative
    // char values, which std::isspace does not allow.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::int32_t ParseDecimal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    // One sign at most is taken: in "--5" the second "-" is no digit, so the result is 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour.
    std::uint32_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Each digit shifts the value one decimal place; "4294967297" wraps and leaves 1.
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    // Negating while still unsigned also covers the lowest number: for "-2147483648" the value
    // 2147483648 stays the same bits, which the cast then reads as negative.
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::string FormatDecimal(std::int32_t value)
{
    return std::to_string(value);
}

} // namespace

std::string IntToStr(std::int32_t value)
{
    return FormatDecimal(value);
}

std::string LongToStr(std::int32_t value)
{
    return FormatDecimal(value);
}

std::int32_t StrToInt(std::string text)
{
    return ParseDecimal(text);
}

std::int32_t StrToLong(std::string text)
{
    return ParseDecimal(text);
}
