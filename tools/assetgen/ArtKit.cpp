// The shared state of the picture generators.
#include "ArtKit.hpp"

#include <stdexcept>

// Finds a picture that Keep stored under exactly this path and throws if there is none, so the
// generator that draws it has to run first.
const Image& ArtKit::Get(const std::string& path) const
{
    const auto it = made.find(path);
    if (it == made.end())
        throw std::runtime_error("picture not made yet: " + path);
    return it->second;
}

const SheetFont& ArtKit::Sheet(const std::string& face) const
{
    const auto it = sheetFonts.find(face);
    if (it == sheetFonts.end())
        throw std::runtime_error("sheet not made yet: " + face);
    return *it->second;
}

void ArtKit::Keep(const std::string& path, Image img, PixelRule rule)
{
    // A bare ".jpg" is too short to count and becomes a BMP.
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    tree.Add(path, jpeg ? EncodeJpeg(img, 92) : EncodeBmp(img, rule));
    // Moving empties img, so encoding comes first.
    made.insert_or_assign(path, std::move(img));
}
