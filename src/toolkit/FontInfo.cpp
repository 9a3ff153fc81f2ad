// Font descriptions and the names derived from them.
#include "toolkit/FontInfo.hpp"

// Composes resource names from the stored face, size, style and language at each call, so a setter
// takes effect with the next call and nothing has to be refreshed. Both names resolve the language
// through GetLanguage, which leaves the word "default" stored and replaces it only in the result.
FontInfo::FontInfo(std::string text, std::string face, int style, int captionColor, int backgroundColor, int size,
                   std::string language)
    : text_(std::move(text))
    , face_(std::move(face))
    , style_(style)
    , captionColor_(captionColor)
    , backgroundColor_(backgroundColor)
    , size_(size)
    , language_(std::move(language))
{
}

const std::string& FontInfo::DefaultLanguage()
{
    static const std::string language = "eng";
    return language;
}

std::string FontInfo::GetLanguage() const
{
    return language_ == "default" ? DefaultLanguage() : language_;
}

std::string FontInfo::GetKey() const
{
    return face_ + "_" + std::to_string(size_) + "." + GetLanguage();
}

// With face Default, size 40, style 1 and language eng this gives Default_40a.eng, where GetKey
// gives Default_40.eng.
std::string FontInfo::GetFileName() const
{
    std::string letter;
    switch (style_) {
    case 0:
        letter = "u";
        break;
    case 1:
        letter = "a";
        break;
    case 2:
        letter = "d";
        break;
    default:
        break;
    }
    return face_ + "_" + std::to_string(size_) + letter + "." + GetLanguage();
}
