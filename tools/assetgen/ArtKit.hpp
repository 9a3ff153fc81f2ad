// What the picture generators share: the fonts, the glyph sheets and every
// picture drawn so far (the help pages reuse the sprites and fills).
#pragma once

#include "DataTree.hpp"
#include "Encoders.hpp"
#include "FontFace.hpp"
#include "Image.hpp"
#include "SheetFont.hpp"

#include <map>
#include <memory>
#include <string>

struct ArtKit {
    const FontFace& sans;
    const FontFace& bold;
    const FontFace& monoBold;
    const FontFace& dseg;
    DataTree& tree;

    // Every picture made so far, by its path in the tree.
    std::map<std::string, Image> made;
    // The plain (style 0) sheets read as the game reads them, by face name.
    std::map<std::string, std::unique_ptr<SheetFont>> sheetFonts;

    const Image& Get(const std::string& path) const;
    const SheetFont& Sheet(const std::string& face) const;
    // Encodes the picture by its extension (.jpg: JPEG, else BMP), adds it
    // to the tree and keeps it for later pictures.
    void Keep(const std::string& path, Image img, PixelRule rule = PixelRule::Keyed);
};

void MakeFontSheets(ArtKit& kit);
void MakeFills(ArtKit& kit);
void MakeBlocks(ArtKit& kit);
void MakeAnimations(ArtKit& kit);
void MakePlayScreen(ArtKit& kit);
void MakeMenus(ArtKit& kit);
void MakeTextures(ArtKit& kit);
void MakeWidgets(ArtKit& kit);
void MakeHelpPages(ArtKit& kit);
