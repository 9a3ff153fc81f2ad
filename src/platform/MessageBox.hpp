// Modal message boxes with an OK button.
//
// Offers: one call that shows a box and returns when it is closed, and a sink
// slot: by default a real SDL box when a display can show one, else the text
// on standard error; tests install a recording sink.
// Does not offer: boxes with more than one button, owner windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class BoxIcon { None, Stop, Exclamation, Information };

struct BoxRecord {
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const BoxRecord& box) = 0;
};

// Keeps every box it is shown, in order.
class RecordingSink final : public MessageSink {
public:
    void Show(const BoxRecord& box) override { boxes.push_back(box); }
    std::vector<BoxRecord> boxes;
};

void ShowMessageBox(const std::string& caption, const std::string& text, BoxIcon icon);
// Installs a sink (not owned); null restores the default.
void SetMessageSink(MessageSink* sink);
MessageSink* GetMessageSink();
// Runs before every box reaches the default sink (the display uses it to
// leave full screen so the box is visible).
void SetBeforeMessageBox(std::function<void()> hook);

} // namespace platform
