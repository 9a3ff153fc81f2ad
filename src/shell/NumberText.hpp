// Decimal text of the numbers in the game's files. Every number is 32-bit.
#pragma once

#include <cstdint>
#include <string>

// "-" for negative numbers, no "+", no leading zeros; 0 gives "0".
std::string IntToStr(std::int32_t value);
std::string LongToStr(std::int32_t value);

// Skips leading white space (blank, \t, \n, \v, \f, \r), takes one optional
// "+" or "-" and the digits up to the first other byte. Accumulates in
// 32-bit two's complement and wraps on overflow ("2147483648" reads as
// -2147483648). Text without digits reads as 0.
std::int32_t StrToInt(std::string text);
std::int32_t StrToLong(std::string text);
