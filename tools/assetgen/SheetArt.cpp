// The nine glyph sheets: "Default" 40 (DejaVu Sans Bold, every label and
// menu), "Verdana" 20 (DejaVu Sans, the settings titles and radio captions)
// and "DigitalDream" 40 (DSEG7 digits and colon for the level clock, DejaVu
// Sans Mono Bold for the rest).
#include "ArtKit.hpp"
#include "Folders.hpp"
#include "FontSheets.hpp"

#include <memory>

void MakeFontSheets(ArtKit& kit)
{
    const SheetFace faces[] = {
        {"Default", 40, &kit.bold, 29, 30, 1, nullptr, 0, 0},
        {"Verdana", 20, &kit.sans, 15, 15, 1, nullptr, 0, 0},
        {"DigitalDream", 40, &kit.monoBold, 28, 30, 1, &kit.dseg, 30, 32},
    };
    for (const SheetFace& face : faces)
        for (const char style : {'u', 'a', 'd'}) {
            const std::string path = folders::kFonts + SheetFileName(face, style);
            kit.Keep(path, BuildSheet(face, style), PixelRule::Exact);
            if (style == 'u')
                kit.sheetFonts[face.face] = std::make_unique<SheetFont>(kit.Get(path), face.size);
        }
}
