// The text field: building the caption and the caret, typing and editing
// keys, the caret placed by a click, and the two looks.
#include "toolkit/Edit.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/FontCache.hpp"
#include "toolkit/WidgetHint.hpp"

#include <new>

namespace {

constexpr int kLeftShift = 42;
constexpr int kRightShift = 54;
constexpr int kBackspace = 14;
constexpr int kDelete = 211;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kHome = 199;
constexpr int kEnd = 207;
// Keypad keys that edit while Num Lock is off.
constexpr int kPadDelete = 83;
// NumPad maps these same four codes to digits, so Num Lock decides their meaning: 75 types '4'
// while it is on and moves the caret back while it is off.
constexpr int kPadLeft = 75;
constexpr int kPadRight = 77;
constexpr int kPadHome = 71;
constexpr int kPadEnd = 79;

// The character a key types with Shift held, by the character it types
// without; any other character is unchanged.
int Shifted(int c)
{
    switch (c) {
    case ',': return '<';
    case '.': return '>';
    case '/': return '?';
    case ';': return ':';
    case '\'': return '"';
    case '1': return '!';
    case '2': return '@';
    case '3': return '#';
    case '4': return '$';
    case '5': return '%';
    case '6': return '^';
    case '7': return '&';
    case '8': return '*';
    case '9': return '(';
    case '0': return ')';
    case '-': return '_';
    case '=': return '+';
    case '\\': return '|';
    case '`': return '~';
    case '[': return '{';
    case ']': return '}';
    default: return c;
    }
}

// The character of a keypad key while Num Lock is on; -1 for other keys.
int NumPad(int key)
{
    switch (key) {
    case 82: return '0';
    case 79: return '1';
    case 80: return '2';
    case 81: return '3';
    case 75: return '4';
    case 76: return '5';
    case 77: return '6';
    case 71: return '7';
    case 72: return '8';
    case 73: return '9';
    case 83: return '.';
    case 181: return '/';
    case 55: return '*';
    case 74: return '-';
    case 78: return '+';
    default: return -1;
    }
}

// The lowest key struck in this pass but the Shift keys, which type nothing
// and, let go together with a letter, must not hide it; -1 for none.
int StrokeKey()
{
    // The scan goes upwards and stops at the first hit, so one pass handles one key: with 30 and
    // 203 struck together it returns 30, and 203 is not acted on in that pass.
    for (int key = 0; key <= 255; ++key)
        if (key != kLeftShift && key != kRightShift && Keyboard::IsKeyStroke(key) == 1)
            return key;
    return -1;
}

} // namespace

// Adds the final blank that the editing code relies on, so "abc" is stored as "abc " and the
// cursor can stand on index 3 behind the last letter. ReCreateObject has to run before
// CopyDCToParent, which copies the caption's surface. The closing OnMouseLeave switches the edit
// from the active state set here to its inactive look.
Edit::Edit(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string text)
    : Frame(std::move(info))
    , text_(std::move(text) + " ")
{
    cursorIndex_ = 0;
    SetUpWidget(parent, x, y, zorder);
    Frame::cursor_ = 10;
    updateLock_ = UpdateLock{};
    active_ = 1;
    InsertFrame(this, parent);
    ReCreateObject();
    CopyDCToParent();
    Recalculate(0, this);
    MarkNotifyChanged();
    OnMouseLeave();
}

Edit::~Edit()
{
    // Runs while the caption, the caret and the place in the tree still exist; DeleteFrame comes
    // last.
    OnDestroy();
    textObject_.reset();
    cursorImage_.reset();
    RemoveCurrentHint(this);
    DeleteFrame(this);
}

void Edit::RequireFont(const char* function) const
{
    if (!GetFont())
        ThrowError("\\Edit::font", "\\FontInfo*", function, "Ptr is null!!!");
}

void Edit::MarkNotifyChanged()
{
    if (Frame* notify = GetNotifyFrame())
        notify->SetChanged(1);
}

std::string Edit::GetTextWithoutLastChar() const
{
    return text_.empty() ? std::string() : text_.substr(0, text_.size() - 1);
}

// ---------------------------------------------------------------- building

void Edit::ReCreateObject()
{
    const char* const function = "\\void Edit::ReCreateObject()";
    textObject_.reset();
    cursorImage_.reset();
    RequireFont(function);
    const ObjectInfo own = GetInfo();
    try {
        cursorImage_ = std::make_unique<Image>(ObjectInfo(own.Name() + "\\Edit::cursor", own.Type() + "\\Image*",
                                                          own.Function() + function, "Image"),
                                               0, 0, zOrder_ + 1,
                                               XMLFile::ExpandPath("$CurrentDir\\$Edit") + kCursorPicture);
    } catch (const std::bad_alloc&) {
        ThrowError("\\Edit::cursor", "\\Image*", function, "Ptr is null!!!");
    }
    try {
        textObject_ = std::make_unique<Caption>(ObjectInfo(own.Name() + "\\\\Edit::text", own.Type() + "\\\\Caption*",
                                                           own.Function() + "\\\\void Edit::ReCreateObject(...)",
                                                           "Caption"),
                                                GetFont(), 0, 0, 0, text_);
    } catch (const std::bad_alloc&) {
        ThrowError("\\Edit::text", "\\Caption*", function, "Ptr is null!!!");
    }
    FollowSize(textObject_->GetWidth(), textObject_->GetHeight());
    const bool selected = selected_ == 1;
    textObject_->SetBackgroundColor(selected ? activeBackgroundColor_ : backgroundColor_);
    textObject_->SetCaptionColor(selected ? activeCaptionColor_ : captionColor_);
    // caretX_ outlives the picture, so a rebuilt caret returns to where it stood.
    cursorImage_->SetLeft(caretX_);
    // Only the frame's own copy of the caret is seen.
    cursorImage_->SetVisible(0);
    // Cleared only once everything is built: an exception on the way leaves the flag set, and the
    // next Update tries the rebuild again.
    updateLock_.ClearRecreate();
}

void Edit::Update()
{
    if (updateLock_.Recreate() == 1)
        ReCreateObject();
    CopyDCToParent();
    Recalculate(0, this);
    MarkNotifyChanged();
}

void Edit::CopyDCToParent()
{
    // The caption goes in first, because the caret is drawn over it at its own left offset. Moving
    // the caret therefore needs this whole copy again, not only the second step.
    if (!SetOnlyDC(textObject_ ? textObject_->GetSurface() : nullptr))
        return;
    if (active_ == 1 && cursorImage_)
        SetDC(cursorImage_->GetSurface(), cursorImage_->GetLeft(), 0);
}

// ---------------------------------------------------------------- text and caret

void Edit::SetText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    if (textObject_) {
        textObject_->SetCaption(text_);
        FollowSize(textObject_->GetWidth(), textObject_->GetHeight());
    }
    if (updateLock_.IsUpdating() != 1)
        Update();
    // Last on purpose: a handler may delete the edit, so no member may be used after this call.
    OnChange();
}

void Edit::ApplyColors(int active)
{
    if (!textObject_)
        return;
    textObject_->BeginUpdate(0);
    textObject_->SetBackgroundColor(active ? activeBackgroundColor_ : backgroundColor_);
    textObject_->SetCaptionColor(active ? activeCaptionColor_ : captionColor_);
    textObject_->EndUpdate();
}

void Edit::SetActive(int active)
{
    Frame::SetSelected(active);
    // Any value other than 1 counts as inactive.
    active_ = active == 1 ? 1 : 0;
    ApplyColors(active_);
    if (updateLock_.IsUpdating() != 1)
        Update();
}

// Lends the font the part of the text before the cursor, measures it and puts the full text back.
// With "abc " and the cursor at 2 it measures "ab"; at 0 it measures an empty text.
int Edit::XCalculatePosition()
{
    RequireFont("DWORD Edit::XCalculatePosition()");
    FontInfo* font = GetFont();
    font->SetText(text_.substr(0, static_cast<std::size_t>(cursorIndex_)));
    const int width = FontCache::TextWidth(font);
    // The caption was built with this same FontInfo, so it must not be left holding the shortened
    // text.
    font->SetText(text_);
    return width;
}

void Edit::PlaceCaret(int x)
{
    // Stored even when there is no caret picture, so that ReCreateObject can place the next one.
    caretX_ = x;
    if (!cursorImage_)
        return;
    cursorImage_->SetLeft(x);
    CopyDCToParent();
    Recalculate(0, this);
    MarkNotifyChanged();
}

void Edit::UpdateCaret()
{
    const int x = XCalculatePosition();
    PlaceCaret(x);
}

void Edit::MoveCursor(int n, int toEnd)
{
    // The index of the final blank and the highest cursor position: 3 for "abc ". A step that
    // would leave the range 0 to last is dropped whole, not shortened: from 1, a move by -2 stays
    // at 1, and from 3, a move by 1 stays at 3.
    const int last = static_cast<int>(text_.size()) - 1;
    if (n < 0) {
        if (cursorIndex_ >= -n)
            cursorIndex_ += n;
    } else if (n == 0) {
        cursorIndex_ = 0;
        if (toEnd == 1)
            cursorIndex_ = last;
    } else if (cursorIndex_ + n <= last) {
        cursorIndex_ += n;
    }
    UpdateCaret();
}

// ---------------------------------------------------------------- keys

int Edit::TypedChar(int key)
{
    // The Shift that was down as the key went down: at speed Shift is often
    // let go before the key's stroke is handled.
    const bool shift = Keyboard::PressedWithShift(key) == 1;
    int c = Keyboard::KeyToChar(key);
    // Lower-case letters lie 32 above their capitals, so 'a' (97) becomes 'A' (65). This must come
    // before Shifted: done afterwards, it would turn the '{' (123) made from '[' back into '['
    // (91).
    if ((Keyboard::IsCapsLockOn() || shift) && c >= 'a')
        c -= 32;
    if (shift)
        c = Shifted(c);
    if (Keyboard::IsNumLockOn()) {
        // With Num Lock on, the keypad's own character replaces whatever was worked out above, and
        // Shift has no effect on it.
        const int pad = NumPad(key);
        if (pad != -1)
            return pad;
    }
    // Only printable ASCII passes; control codes such as 8 or 13 yield -1 and are not inserted.
    return c >= 32 && c <= 126 ? c : -1;
}

// Works on a copy of the text taken at the start and hands it to SetText after a change. After
// each SetText the watch is asked whether the edit still exists, and the method returns without
// touching a member if it does not.
void Edit::OnKeyboard()
{
    const int key = StrokeKey();
    std::string t = text_;
    const int length = static_cast<int>(t.size());
    const bool numLock = Keyboard::IsNumLockOn() == 1;
    // A change of text raises event 16, whose handler may delete the edit.
    const Watch self(this);

    // length counts the final blank, so length - 1 is what was typed: with a limit of 3, "abc "
    // has 3 characters and takes no more.
    if (key != -1 && (maxLength_ == 0 || length - 1 < maxLength_)) {
        const int c = TypedChar(key);
        if (c != -1) {
            t.insert(static_cast<std::size_t>(cursorIndex_), 1, static_cast<char>(c));
            SetText(t);
            if (!self.Alive())
                return;
            // Follows SetText because MoveCursor checks against the stored text. Typing 'c' at
            // index 2 of "ab " makes "abc ", whose last index 3 allows the step; against the old
            // text it would be refused.
            MoveCursor(1, 0);
        }
    }
    if (key == kBackspace) {
        // At index 0 there is nothing in front of the cursor to remove. At index 2 of "abc " the
        // 'b' at index 1 goes, leaving "ac " with the cursor at 1.
        if (!t.empty() && cursorIndex_ > 0 && cursorIndex_ < length) {
            t.erase(static_cast<std::size_t>(cursorIndex_ - 1), 1);
            // The step back can precede SetText because the text before the new position is the
            // same in the old and the new string, so the measured caret x holds for both. The
            // change handler then finds the cursor already in place.
            MoveCursor(-1, 0);
            SetText(t);
            if (!self.Alive())
                return;
        }
    }
    if (key == kDelete || (key == kPadDelete && !numLock)) {
        // Stops short of the final blank: in "abc " index 2 can be deleted, index 3 cannot. The
        // cursor stays, as the following characters move up to it.
        if (!t.empty() && cursorIndex_ < length - 1) {
            t.erase(static_cast<std::size_t>(cursorIndex_), 1);
            SetText(t);
            if (!self.Alive())
                return;
        }
    }
    if (key == kLeft || (key == kPadLeft && !numLock))
        MoveCursor(-1, 0);
    if (key == kRight || (key == kPadRight && !numLock))
        MoveCursor(1, 0);
    if (key == kHome || (key == kPadHome && !numLock))
        MoveCursor(0, 0);
    if (key == kEnd || (key == kPadEnd && !numLock))
        MoveCursor(0, 1);
    // Raised even when no key was struck, unless a change handler deleted the edit.
    RaiseEvent(kEventKeyboard);
}

// ---------------------------------------------------------------- pointer

void Edit::OnMouseClick()
{
    const int pointerX = Mouse::GetCursorX();
    const int x = pointerX > GetAbsX() ? pointerX - GetAbsX() : 0;
    RequireFont("void Edit::OnMouseClick()");
    FontInfo* font = GetFont();
    // Measured without the blank, so a click far to the right lands before it: in "abc " the index
    // is at most 3.
    font->SetText(GetTextWithoutLastChar());
    // Starts from the current cursor because IndexAtX leaves the index untouched when the font is
    // not cached.
    int index = cursorIndex_;
    const int boundary = FontCache::IndexAtX(font, x, index);
    cursorIndex_ = index;
    if (cursorImage_)
        PlaceCaret(boundary);
    font->SetText(text_);
    Frame::OnMouseClick();
}

void Edit::OnMouseFocus()
{
    // Does the switch to the active look on entry only; while the pointer is noted as inside, just
    // the base handler runs.
    if (!(mouseIn_ && mouseKnown_)) {
        if (activeBackgroundColor_ != -1 || activeCaptionColor_ != -1)
            Mouse::SetCursorShape(Frame::cursor_);
        Frame::SetSelected(1);
        active_ = 1;
        ApplyColors(1);
        if (updateLock_.IsUpdating() != 1)
            Update();
        NoteMouseIn(*this);
    }
    Frame::OnMouseFocus();
}

void Edit::OnMouseLeave()
{
    // A pointer state not yet known is treated like being inside, so the first call also applies
    // the inactive look.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        if (activeBackgroundColor_ != -1 || activeCaptionColor_ != -1)
            Mouse::SetCursorShape(0);
        Frame::SetSelected(0);
        active_ = 0;
        ApplyColors(0);
        if (updateLock_.IsUpdating() != 1)
            Update();
        NoteMouseOut(*this);
    }
    Frame::OnMouseLeave();
}

void Edit::OnHint()
{
    ShowWidgetHint(*this, "Edit", HintRecord::ExtendsOwn);
    Frame::OnHint();
}
