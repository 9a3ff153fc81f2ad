// Labels: building and rebuilding the caption, the two looks, the item
// sound, the pointer events and the property text.
#include "toolkit/Label.hpp"

#include "shell/DirectMedia.hpp"
#include "shell/Mouse.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/WidgetHint.hpp"

#include <new>

// Keeps a caption object in step with the label's text and selection, and passes its surface to
// the frame. Pointer events lead to SetSelected, which recolours the caption; changes then reach
// the screen through Update, which rebuilds if needed, hands over the surface, recalculates the
// position and marks the notify frame. While an update is open the setters store their values and
// leave Update for later.
Label::Label(ObjectInfo info, Frame* parent, int x, int y, int zorder, std::string caption)
    : Frame(std::move(info))
    , caption_(std::move(caption))
{
    SetUpWidget(parent, x, y, zorder);
    updateLock_ = UpdateLock{};
    // The frame joins the tree before the first Update, because Recalculate climbs through its
    // parents.
    InsertFrame(this, parent);
    Update();
    // Sets the normal look, as the pointer state is not yet known. The caption must exist by now,
    // since SetSelected uses it unchecked.
    OnMouseLeave();
}

Label::~Label()
{
    // Runs while the caption and the tree node still exist; the frame leaves the tree last.
    OnDestroy();
    captionObject_.reset();
    RemoveCurrentHint(this);
    DeleteFrame(this);
}

void Label::ReCreateObject()
{
    FontInfo* font = GetFont();
    if (!font)
        ThrowError("\\Label::font", "\\FontInfo*", "\\void Label::ReCreateObject()", "Ptr is null!!!");
    captionObject_.reset();
    const ObjectInfo own = GetInfo();
    try {
        captionObject_ = std::make_unique<Caption>(ObjectInfo(own.Name() + "\\Label::text", own.Type() + "\\Caption*",
                                                              own.Function() + "\\void Label::ReCreateObject()",
                                                              "Caption"),
                                                   font, 0, 0, 0, caption_);
    } catch (const std::bad_alloc&) {
        ThrowError("\\Label::text", "\\Caption*", "\\void Label::ReCreateObject()", "Ptr is null!!!");
    }
    // The frame takes the new caption's size before Update recalculates extent and clipping from
    // it.
    FollowSize(captionObject_->GetWidth(), captionObject_->GetHeight());
    ApplyLookColors();
    updateLock_.ClearRecreate();
}

void Label::ApplyLookColors()
{
    // Exactly 1 counts as selected; any other value gives the normal look.
    const bool active = selected_ == 1;
    captionObject_->SetBackgroundColor(active ? activeBackgroundColor_ : backgroundColor_);
    captionObject_->SetCaptionColor(active ? activeCaptionColor_ : captionColor_);
}

void Label::Update()
{
    if (updateLock_.Recreate() == 1)
        ReCreateObject();
    CopyDCToParent();
    // Comes after the rebuild and the surface hand-over, so position and clip are worked out from
    // the final size.
    Recalculate(0, this);
    if (Frame* notify = GetNotifyFrame())
        notify->SetChanged(1);
}

void Label::CopyDCToParent()
{
    SetOnlyDC(captionObject_ ? captionObject_->GetSurface() : nullptr);
}

void Label::SetCaption(std::string text)
{
    if (text == caption_)
        return;
    caption_ = std::move(text);
    captionObject_->SetCaption(caption_);
    FollowSize(captionObject_->GetWidth(), captionObject_->GetHeight());
    // An open update delays only the redraw; OnChange below is raised at once either way.
    if (updateLock_.IsUpdating() != 1)
        Update();
    OnChange();
}

void Label::SetActiveBackgroundColor(int color)
{
    if (color == activeBackgroundColor_)
        return;
    activeBackgroundColor_ = color;
    // The caption is touched only if the active look is showing. Otherwise the colour is just
    // stored and appears at the next selection.
    if (selected_ == 1) {
        captionObject_->BeginUpdate(0);
        captionObject_->SetBackgroundColor(activeBackgroundColor_);
        captionObject_->SetCaptionColor(activeCaptionColor_);
        captionObject_->EndUpdate();
    }
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Label::SetCaptionColor(int color)
{
    if (color == captionColor_)
        return;
    captionColor_ = color;
    if (selected_ != 1) {
        captionObject_->BeginUpdate(0);
        captionObject_->SetBackgroundColor(backgroundColor_);
        captionObject_->SetCaptionColor(captionColor_);
        captionObject_->EndUpdate();
    }
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Label::SetActiveFillPicture(std::string file)
{
    // There is no test for an unchanged file, because SetSelected passes the stored name back in
    // to have it applied. The argument is a copy, so assigning it to its own source is harmless.
    activeFillPicture_ = std::move(file);
    if (selected_ == 1) {
        captionObject_->BeginUpdate(0);
        GetFont()->SetFillPicture(activeFillPicture_);
        captionObject_->EndUpdate();
    }
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Label::SetFillPicture(std::string file)
{
    fillPicture_ = std::move(file);
    // The mirror of SetActiveFillPicture: the font gets the picture only while the label is not
    // selected.
    if (selected_ != 1) {
        captionObject_->BeginUpdate(0);
        GetFont()->SetFillPicture(fillPicture_);
        captionObject_->EndUpdate();
    }
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Label::SetSelected(int selected)
{
    // Comes first, because the fill picture setters called below decide by the selected state
    // whether to touch the font.
    Frame::SetSelected(selected);
    if (selected == 1) {
        // Every call with 1 plays the sound, even if the label is already selected; OnMouseFocus
        // guards against repeats.
        if (focusSound_ == 1 && GetSoundStatus() == 1)
            DirectMedia::Play(1, XMLFile::ExpandPath("$CurrentDir\\$Sound") + kFocusSound, 0);
        captionObject_->BeginUpdate(1);
        captionObject_->SetBackgroundColor(activeBackgroundColor_);
        if (activeFillPicture_.empty())
            captionObject_->SetCaptionColor(activeCaptionColor_);
        else
            SetActiveFillPicture(activeFillPicture_);
    } else {
        captionObject_->BeginUpdate(1);
        captionObject_->SetBackgroundColor(backgroundColor_);
        if (fillPicture_.empty())
            captionObject_->SetCaptionColor(captionColor_);
        else
            SetFillPicture(fillPicture_);
    }
    captionObject_->EndUpdate();
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Label::OnMouseFocus()
{
    Mouse::SetCursorShape(activeFillPicture_.empty() ? cursor_ : 2);
    // Selects only when the pointer was not already known to be inside, so repeated focus events
    // do not replay the sound.
    if (!(mouseIn_ && mouseKnown_)) {
        SetSelected(1);
        NoteMouseIn(*this);
    }
    Frame::OnMouseFocus();
}

void Label::OnMouseLeave()
{
    // Also runs while the pointer state is unknown, which is how the constructor gets the normal
    // look.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        Mouse::SetCursorShape(0);
        SetSelected(0);
        NoteMouseOut(*this);
    }
    Frame::OnMouseLeave();
}

void Label::OnHint()
{
    ShowWidgetHint(*this, "Label", HintRecord::ExtendsOwn);
    Frame::OnHint();
}

int Label::SaveProperties()
{
    XMLOpenElement("Label", GetInfo().Name());
    XMLAddAttribute("caption", caption_);
    XMLAddAttribute("activebackgroundcolor", IntToStr(activeBackgroundColor_));
    XMLAddAttribute("activecaptioncolor", IntToStr(activeCaptionColor_));
    XMLAddAttribute("backgroundcolor", IntToStr(backgroundColor_));
    XMLAddAttribute("captioncolor", IntToStr(captionColor_));
    XMLEndAttributes();
    // The frame and the caption write their own elements inside this one, so the label's
    // attributes must be ended first.
    Frame::SaveProperties();
    captionObject_->SaveProperties();
    XMLCloseElement("Label");
    return 1;
}

int Label::LoadProperties()
{
    // Held open so that Update waits until the label's and the frame's values are all read.
    BeginUpdate(0);
    XMLSelectNode(GetInfo().Name());
    caption_ = XMLGetValue("caption");
    activeBackgroundColor_ = StrToInt(XMLGetValue("activebackgroundcolor"));
    activeCaptionColor_ = StrToInt(XMLGetValue("activecaptioncolor"));
    backgroundColor_ = StrToInt(XMLGetValue("backgroundcolor"));
    captionColor_ = StrToInt(XMLGetValue("captioncolor"));
    Frame::LoadProperties();
    XMLEndRead("");
    EndUpdate();
    // Ending the update may rebuild the caption object, so its own properties are loaded
    // afterwards, into the object that stays.
    captionObject_->LoadProperties();
    return 1;
}
