// Writing a pixel buffer to a picture file.
//
// Offers: a BMP file of any pixel buffer (24-bit colour, what a person opens
// to look at a frame).
// Does not offer: other formats, reading (see ImageDecode.hpp).
#pragma once

#include "platform/PixelBuffer.hpp"

#include <string>

namespace platform {

// False when the buffer is empty or the file cannot be written.
bool SaveBmp(const PixelBuffer& pixels, const std::string& path);

} // namespace platform
