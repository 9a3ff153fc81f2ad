// The one-line text field: a caption of its text and a caret picture. While
// it has the keyboard focus it turns the lowest key struck in each pass (the
// Shift keys aside) into a character (with the Shift held as the key went
// down, Caps Lock and Num Lock), moves the caret or
// deletes; a click puts the caret at the nearest character boundary. The
// text always ends with one blank that cannot be deleted.
#pragma once

#include "toolkit/Caption.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Image.hpp"

#include <memory>
#include <string>

class Edit : public Frame {
public:
    static constexpr int kActiveCaptionColor = 0xAFC8;
    static constexpr int kCaptionColor = 0xFFFFFF;
    static constexpr const char* kCursorPicture = "cursor.bmp";

    // Enters the tree under the parent (also its notify frame), builds the
    // caption and the caret, and starts inactive.
    Edit(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string text);
    ~Edit() override;

    // Rebuilds when the recreate flag is set, copies the caption (and the
    // caret while active) into the frame surface and marks the notify frame
    // changed.
    void Update() override;

    void OnMouseClick() override;
    void OnMouseFocus() override;
    // Handles the lowest key struck in this pass, then raises event 20.
    void OnKeyboard() override;
    void OnHint() override;
    void OnMouseLeave() override;
    void Select(int selected) override { SetActive(selected); }
    void CopyDCToParent() override;

    int BeginUpdate(int recreate) override { return updateLock_.Begin(recreate); }
    int EndUpdate() override { return updateLock_.End([this] { Update(); }); }
    int CancelUpdate() override { return updateLock_.Cancel(); }
    int IsUpdating() override { return updateLock_.IsUpdating(); }

    // The text with its final blank.
    std::string GetText() const { return text_; }
    std::string GetTextWithoutLastChar() const;
    // A different text is shown, the frame takes its size, and OnChange is
    // raised; the same text does nothing. The text must end with the blank.
    void SetText(std::string text);
    // The most characters typing may produce (the blank not counted); 0: no
    // limit.
    void SetMaxLength(int length) { maxLength_ = length; }
    int GetMaxLength() const { return maxLength_; }
    // Selected flag and active flag, with the colours of the state.
    void SetActive(int active);
    int GetActive() const { return active_; }
    // n < 0 back, n > 0 forward (a move past either end does nothing); n = 0
    // to the start, or to the end (before the blank) with toEnd 1.
    void MoveCursor(int n, int toEnd);
    void CursorToEnd() { MoveCursor(0, 1); }
    int GetCursorPosition() const { return cursorIndex_; }
    int GetCaretX() const { return caretX_; }
    // The width in pixels of the text before the cursor.
    int XCalculatePosition();

    Caption* GetTextObject() const { return textObject_.get(); }
    Image* GetCursorImage() const { return cursorImage_.get(); }
    void ReCreateObject();

private:
    void RequireFont(const char* function) const;
    // The caption takes the active or the normal colours in one batch.
    void ApplyColors(int active);
    // The caret at caret x in the frame surface.
    void PlaceCaret(int x);
    // Caret x from the cursor, then the caret placed.
    void UpdateCaret();
    void MarkNotifyChanged();
    // The character a key gives with the Shift of its press and the current
    // Caps Lock and Num Lock state; -1 when it types nothing.
    static int TypedChar(int key);

    std::unique_ptr<Caption> textObject_;
    std::unique_ptr<Image> cursorImage_;
    int cursorIndex_ = 0;
    std::string text_;
    int activeBackgroundColor_ = 0;
    int activeCaptionColor_ = kActiveCaptionColor;
    int backgroundColor_ = 0;
    int captionColor_ = kCaptionColor;
    int maxLength_ = 0;
    int caretX_ = 0;
    int active_ = 1;
};
