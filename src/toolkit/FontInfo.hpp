// A font description (face, size, style, language, colours, fill picture)
// together with the text to draw with it. Every frame owns one.
#pragma once

#include <string>

class FontInfo {
public:
    FontInfo(std::string text = std::string(), std::string face = "Default", int style = 0, int captionColor = 10000,
             int backgroundColor = 0, int size = 40, std::string language = "eng");

    void SetText(std::string text) { text_ = std::move(text); }
    std::string GetText() const { return text_; }
    void SetFace(std::string face) { face_ = std::move(face); }
    std::string GetFace() const { return face_; }
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }
    void SetCaptionColor(int color) { captionColor_ = color; }
    int GetCaptionColor() const { return captionColor_; }
    void SetBackgroundColor(int color) { backgroundColor_ = color; }
    int GetBackgroundColor() const { return backgroundColor_; }
    void SetFillPicture(std::string file) { fillPicture_ = std::move(file); }
    std::string GetFillPicture() const { return fillPicture_; }
    void SetSize(int size) { size_ = size; }
    int GetSize() const { return size_; }

    // The language, or the default language when it is exactly "default".
    std::string GetLanguage() const;
    int GetLineHeight() const { return size_ + lineSpacing_; }
    // Face, "_", size, ".", language: shared by the three styles.
    std::string GetKey() const;
    // The glyph sheet of the current style: face, "_", size, style letter,
    // ".", language; no letter for a style other than 0, 1 or 2.
    std::string GetFileName() const;

    static const std::string& DefaultLanguage();

private:
    std::string text_;
    std::string face_;
    int style_;
    int captionColor_;
    int backgroundColor_;
    std::string fillPicture_;
    int size_;
    std::string language_;
    int lineSpacing_ = 4;
};
