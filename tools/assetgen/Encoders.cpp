// BMP, JPEG and WAV writers.
#include "Encoders.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Low byte first, as BMP and WAV both require, whatever the byte order of the machine.
void Put16(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

unsigned char Channel(float v)
{
    // Clamping comes before the narrowing, because 256 would otherwise wrap round to 0.
    return static_cast<unsigned char>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

} // namespace

Color Visible(Color c)
{
    return Color{std::max(c.r, 16.0f), std::max(c.g, 16.0f), std::max(c.b, 16.0f)};
}

std::string EncodeBmp(const Image& img, PixelRule rule)
{
    const unsigned w = static_cast<unsigned>(img.Width());
    const unsigned h = static_cast<unsigned>(img.Height());
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, giving a stride of
    // 16.
    const unsigned stride = (w * 3 + 3) & ~3u;
    const unsigned dataSize = stride * h;
    std::string out;
    out.reserve(54 + dataSize);
    out += "BM";
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // The positive height written above means the bottom row is stored first, so the rows run
    // backwards.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        for (unsigned x = 0; x < w; ++x) {
            Color c{};
            if (img.IsSet(static_cast<int>(x), y)) {
                c = img.At(static_cast<int>(x), y);
                if (rule == PixelRule::Keyed)
                    c = Visible(c);
            }
            // BMP stores blue first.
            out.push_back(static_cast<char>(Channel(c.b)));
            out.push_back(static_cast<char>(Channel(c.g)));
            out.push_back(static_cast<char>(Channel(c.r)));
        }
        for (unsigned p = w * 3; p < stride; ++p)
            out.push_back('\0');
    }
    return out;
}

std::string EncodeJpeg(const Image& img, int quality)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, img.Width(), img.Height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!surface)
        throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    for (int y = 0; y < img.Height(); ++y) {
        auto* row = static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < img.Width(); ++x) {
            const Color c = Visible(img.At(x, y));
            row[x * 3 + 0] = Channel(c.r);
            row[x * 3 + 1] = Channel(c.g);
            row[x * 3 + 2] = Channel(c.b);
        }
    }
    // The memory stream cannot grow, so the buffer is sized up front: the raw picture plus 64 KiB,
    // which leaves small pictures room for the JPEG headers.
    std::vector<char> buffer(static_cast<std::size_t>(img.Width()) * img.Height() * 3 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int result = IMG_SaveJPG_RW(surface, rw, 0, quality);
    // The write position is the length of the JPEG, and must be read before the stream is closed.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    // Checked only after stream and surface are released, so the throw leaks neither.
    if (result != 0 || size <= 0)
        throw std::runtime_error(std::string("IMG_SaveJPG_RW: ") + SDL_GetError());
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

std::string EncodeWav(const std::vector<float>& samples, int rate)
{
    const unsigned dataSize = static_cast<unsigned>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, a size of
    // 236 and a file of 244.
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<unsigned>(rate));
    // Bytes per second, at two bytes for each mono sample.
    Put32(out, static_cast<unsigned>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataSize);
    for (const float s : samples) {
        // Full scale maps to 32767 or -32767; louder samples are clipped instead of wrapping to
        // the opposite sign.
        const int v = std::clamp(static_cast<int>(std::lround(s * 32767.0f)), -32768, 32767);
        // The conversion keeps the two's complement bits, so -1 is written as 0xFFFF.
        Put16(out, static_cast<unsigned>(v) & 0xFFFF);
    }
    return out;
}
