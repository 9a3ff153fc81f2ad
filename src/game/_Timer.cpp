// The level clock.
#include "game/_Timer.hpp"

#include "shell/NumberText.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/TimerInfo.hpp"

#include <cstdint>
#include <new>

namespace {

std::string Decimal(unsigned value)
{
    return IntToStr(static_cast<std::int32_t>(value));
}

std::string TwoDigits(unsigned value)
{
    // Pads values below ten, so 5 gives "05" and 12 stays "12". Format uses it for the parts that
    // follow a colon.
    return value < 10 ? "0" + Decimal(value) : Decimal(value);
}

// Each part when in range.
void SetMoment(unsigned (&moment)[3], unsigned hours, unsigned minutes, unsigned seconds)
{
    // The parts are checked one by one: a call with 0, 75, 30 sets the hours and seconds and
    // leaves the minutes as they were.
    if (hours <= _Timer::kMaxHour)
        moment[0] = hours;
    if (minutes <= _Timer::kMaxMinute)
        moment[1] = minutes;
    if (seconds <= _Timer::kMaxSecond)
        moment[2] = seconds;
}

} // namespace

_Timer::_Timer(ObjectInfo info, Frame* parent, int left, int top, int zorder, unsigned hours, unsigned minutes,
               unsigned seconds)
    : Object(std::move(info))
    , hours_(hours)
    , minutes_(minutes)
    , seconds_(seconds)
{
    // The label takes the caption in its constructor, so the text has to be formatted before the
    // label is made.
    Format();
    const ObjectInfo own = GetInfo();
    try {
        text_ = std::make_unique<Label>(ObjectInfo(own.Name() + "\\_Timer::text", own.Type() + "\\Label*",
                                                   own.Function() + "\\_Timer::_Timer(...) - constructor", "Label"),
                                        parent, left, top, zorder, textValue_);
    } catch (const std::bad_alloc&) {
        ThrowError("\\_Timer::text", "\\Label*", "\\_Timer::_Timer(...) - constructor", "Ptr is null!!!");
    }
    // The handler gets this clock back as an untyped pointer, so the clock must stay at its
    // address for as long as the label can tick.
    text_->SetEvent(kEventTimer, EventInfo(&_Timer::OnTick, this));

    Label& label = *text_;
    label.BeginUpdate(0);
    label.SetCursor(0);
    label.SetEnabled(1);
    label.SetLeft(left);
    label.SetTop(top);
    label.SetNotifyFrame(parent);
    label.SetTransparent(0);
    label.SetVisible(1);
    label.SetZOrder(zorder);
    SetFill("green_fill.bmp");
    label.EndUpdate();

    lock_ = UpdateLock{};
    ReCreateObject();
}

_Timer::~_Timer()
{
    // The timer is removed while the label it belongs to still exists.
    Stop();
    text_.reset();
}

// ---------------------------------------------------------------- time

void _Timer::SetHour(unsigned hours)
{
    if (hours > kMaxHour)
        return;
    hours_ = hours;
    // Update rebuilds only when a rebuild is marked, so the mark has to come first. The minute and
    // second setters take the same path.
    lock_.MarkRecreate();
    Update();
}

void _Timer::SetMinute(unsigned minutes)
{
    if (minutes > kMaxMinute)
        return;
    minutes_ = minutes;
    lock_.MarkRecreate();
    Update();
}

void _Timer::SetSecond(unsigned seconds)
{
    if (seconds > kMaxSecond)
        return;
    seconds_ = seconds;
    lock_.MarkRecreate();
    Update();
}

void _Timer::SetYellowTime(unsigned hours, unsigned minutes, unsigned seconds)
{
    SetMoment(yellow_, hours, minutes, seconds);
}

void _Timer::SetRedTime(unsigned hours, unsigned minutes, unsigned seconds)
{
    SetMoment(red_, hours, minutes, seconds);
}

int _Timer::IsZero()
{
    zero_ = hours_ == 0 && minutes_ == 0 && seconds_ == 0 ? 1 : 0;
    return zero_;
}

// ---------------------------------------------------------------- running

void _Timer::Start()
{
    text_->SetFixedStepTimers(0);
    text_->InsertTimer(text_.get(), kTickMs, 1, TimerInfo::kPeriodic, 0);
}

void _Timer::Stop()
{
    Frame::RemoveTimer(text_.get());
}

void _Timer::OnTick(void* clock)
{
    if (clock)
        static_cast<_Timer*>(clock)->Tick();
}

void _Timer::Tick()
{
    // The moments compare the time shown before this tick; the new fill
    // shows with the caption the countdown below rebuilds.
    if (hours_ == yellow_[0] && minutes_ == yellow_[1] && seconds_ == yellow_[2])
        SetFill("yellow_fill.bmp");
    // Tested after yellow, so red wins when both moments are the same. Both tests need an exact
    // match: a moment the clock has already passed changes nothing.
    if (hours_ == red_[0] && minutes_ == red_[1] && seconds_ == red_[2])
        SetFill("red_fill.bmp");
    // At zero the time stays at zero; the periodic timer itself goes on until Stop.
    if (IsZero() == 1)
        return;
    if (seconds_ > 0) {
        SetSecond(seconds_ - 1);
        return;
    }
    // Borrows from the next part up. From 1:00:00 the seconds become 59, the minutes 59 and the
    // hours 0, and as each setter renews the caption the label is given 1:00:59 and 1:59:59 before
    // 59:59.
    SetSecond(kMaxSecond);
    if (minutes_ > 0) {
        SetMinute(minutes_ - 1);
    } else {
        SetMinute(kMaxMinute);
        // Minutes and seconds were both zero and the all-zero time has already returned, so the
        // hours are at least 1 and cannot wrap.
        SetHour(hours_ - 1);
    }
}

void _Timer::SetFill(const char* picture)
{
    if (FontInfo* font = text_ ? text_->GetFont() : nullptr)
        font->SetFillPicture(XMLFile::ExpandPath("$CurrentDir\\$Picture") + picture);
}

// ---------------------------------------------------------------- update

void _Timer::Update()
{
    if (lock_.Recreate() == 1)
        ReCreateObject();
}

void _Timer::ReCreateObject()
{
    Format();
    if (text_)
        text_->SetCaption(textValue_);
    lock_.ClearRecreate();
}

void _Timer::Format()
{
    // 1, 2, 3 gives "1:02:03"; without hours, 0, 2, 3 gives "2:03" and 0, 0, 7 gives "0:07".
    if (hours_ > 0)
        textValue_ = Decimal(hours_) + ":" + TwoDigits(minutes_) + ":" + TwoDigits(seconds_);
    else
        textValue_ = Decimal(minutes_) + ":" + TwoDigits(seconds_);
}
