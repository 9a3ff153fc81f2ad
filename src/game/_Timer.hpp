// The level clock: a label showing the time left, counting down once a
// second in real time while started, its digits filled green, then yellow
// and red from two set moments on, and a zero test for the game step's time
// limit. It knows nothing of levels or lives.
#pragma once

#include "shell/Object.hpp"
#include "toolkit/UpdateLock.hpp"

#include <memory>
#include <string>

class Frame;
class Label;

class _Timer : public Object {
public:
    // No time equals it: the colour moments start unset.
    static constexpr unsigned kNoTime = 0xFFFFFFFF;
    static constexpr int kTickMs = 1000;
    static constexpr unsigned kMaxHour = 23;
    static constexpr unsigned kMaxMinute = 59;
    static constexpr unsigned kMaxSecond = 59;

    // Stopped, showing the time (taken unchecked) in a label under the parent
    // at (left, top), green.
    _Timer(ObjectInfo info, Frame* parent, int left, int top, int zorder, unsigned hours, unsigned minutes,
           unsigned seconds);
    // Stops the clock and deletes the label.
    ~_Timer() override;

    // One part of the time left; a value above 23 hours or 59 minutes or
    // seconds is ignored. The label shows the change at once, whatever the
    // update lock.
    void SetHour(unsigned hours);
    void SetMinute(unsigned minutes);
    void SetSecond(unsigned seconds);
    unsigned GetHour() const { return hours_; }
    unsigned GetMinute() const { return minutes_; }
    unsigned GetSecond() const { return seconds_; }

    // A periodic 1000 ms real-time timer on the label; twice without Stop
    // gives two.
    void Start();
    // Removes the label's first timer.
    void Stop();

    // The moments at which the digits turn yellow or red; each part only
    // when in range, else it keeps its value.
    void SetYellowTime(unsigned hours, unsigned minutes, unsigned seconds);
    void SetRedTime(unsigned hours, unsigned minutes, unsigned seconds);

    // While 1 the game step reports no time-over.
    void SetInactive(int inactive) { inactive_ = inactive; }
    int IsInactive() const { return inactive_; }
    // 1 when the time left is 0:00:00, else 0 (also kept as the zero flag).
    int IsZero();

    // The update lock: begin with 1 also asks for a rebuild; end runs the
    // update when locked, clears both and returns 1.
    int BeginUpdate(int recreate) { return lock_.Begin(recreate); }
    int EndUpdate() { return lock_.End([this] { Update(); }); }
    // ReCreateObject when a rebuild was asked for.
    void Update() override;
    // The text formatted and set as the label's caption.
    void ReCreateObject();

    Label* GetTextLabel() const { return text_.get(); }
    // "h:mm:ss" with hours, else "m:ss".
    const std::string& GetText() const { return textValue_; }

    // Event 18 of the label: the colour moments, then one second down.
    static void OnTick(void* clock);

private:
    void Format();
    void SetFill(const char* picture);
    void Tick();

    std::unique_ptr<Label> text_;
    unsigned hours_;
    unsigned minutes_;
    unsigned seconds_;
    unsigned yellow_[3] = {kNoTime, kNoTime, kNoTime};
    unsigned red_[3] = {kNoTime, kNoTime, kNoTime};
    int zero_ = 0;
    std::string textValue_;
    int inactive_ = 0;
    UpdateLock lock_;
};
