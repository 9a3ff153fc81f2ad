// Picture decoding.
//
// Offers: decoding a BMP or JPEG picture held in memory into a pixel buffer
// of a given format, at the picture's own pixel size. The kind of picture is
// told by its content, whatever its file is called.
// Does not offer: other picture formats, encoding, alpha channels.
#pragma once

#include "platform/PixelBuffer.hpp"

#include <string_view>

namespace platform {

// False (and out left empty) when the bytes are not a picture that decodes.
bool DecodeImage(std::string_view bytes, PixelFormat format, PixelBuffer& out);

} // namespace platform
