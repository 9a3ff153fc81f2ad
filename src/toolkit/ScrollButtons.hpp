// The scroll state of a container: one bounded counter per axis holding the
// position the container shows, and up to four arrow buttons along the
// edges toward which it can scroll. The arrow buttons' scroll callbacks step
// the counters; the container applies them when it next rebuilds.
#pragma once

#include "shell/Object.hpp"
#include "toolkit/Limiter.hpp"
#include "toolkit/ScrollButton.hpp"

#include <array>
#include <memory>

class Frame;

class ScrollButtons : public Object {
public:
    // Limiter indices and button directions.
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kUp = 2;
    static constexpr int kDown = 3;

    // No arrow buttons yet, current button 0; both limiters at maximum 0,
    // step 32, value 0.
    explicit ScrollButtons(ObjectInfo info);
    // Deletes the limiters; the container deletes the arrow buttons first.
    ~ScrollButtons() override;

    void CreateLimiters();
    void DeleteLimiters();
    // A new arrow button under the parent, stored at the current button
    // index (one already there is deleted first).
    void ReCreateObject(Frame* parent, int x, int y, int zorder, int width, int height, int direction);
    // Deletes the arrow buttons that exist.
    void DeleteButtons();
    // When the current button exists and is shown: hides it, result 1; else 0.
    int HideCurrentButton(int unused = 0);

    // The arrow buttons' callbacks; the argument is the ScrollButtons object
    // (null does nothing). Each steps its axis's limiter and flags its button.
    static void ScrollLeft(void* argument);
    static void ScrollRight(void* argument);
    static void ScrollUp(void* argument);
    static void ScrollDown(void* argument);

    void SetCurrentLimiter(int index) { currentLimiter_ = index; }
    int GetCurrentLimiter() const { return currentLimiter_; }
    void SetCurrentButton(int index) { currentButton_ = index; }
    int GetCurrentButton() const { return currentButton_; }
    // The current limiter's step.
    void SetCurrentStep(int step);
    int GetCurrentStep() const;

    // Null outside 0..1 (limiters) and 0..3 (buttons), and for a button that
    // does not exist.
    Limiter* GetLimiter(int index) const;
    ScrollButton* GetButton(int index) const;
    ScrollButton* GetCurrentButtonFrame() const { return GetButton(currentButton_); }
    Limiter* GetCurrentLimiterObject() const { return GetLimiter(currentLimiter_); }

private:
    void Scroll(int limiter, int button, bool up);

    std::array<std::unique_ptr<Limiter>, 2> scrolllimiters_;
    std::array<std::unique_ptr<ScrollButton>, 4> scrollbuttons_;
    int currentLimiter_ = 0;
    int currentButton_ = 0;
};
