// A one-line message in the middle of its parent frame with two answer
// labels, "Yes" and "No", or one, "OK". It is no window and returns no
// result: it builds, places, shows and hides its labels; the owner hides
// what must not be used meanwhile, binds its own handlers to events 3 and 20
// of the answer labels after every SetMessage, and hides the box again.
#pragma once

#include "shell/Object.hpp"

#include <string>

class Frame;
class Label;

class _MessageBox : public Object {
public:
    static constexpr int kYesNo = 0;
    static constexpr int kOk = 1;
    // How far the labels lie above their parent's z-order.
    static constexpr int kZOffset = 100000;
    // The answers' gap to the message's centre, and to the message below.
    static constexpr int kAnswerGap = 25;
    static constexpr int kAnswerTop = 20;

    // Builds the labels at once, hidden. A null parent builds none, ever.
    _MessageBox(ObjectInfo info, Frame* parent, std::string message, int mode);
    ~_MessageBox() override;

    // Create.
    void Update() override;
    // Rebuilds every label from the parent, the message and the mode; in the
    // Yes-and-No mode "Yes" ends selected and holding the focus.
    void Create();
    // The new labels are hidden, and handlers bound to the old ones are gone
    // with them.
    void SetMessage(std::string text);
    // Takes effect at the next SetMessage.
    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    const std::string& GetMessage() const { return message_; }
    // Shows or hides the message and the answers; shown answers are tab
    // stops, hidden ones are not. The parent is recomposed.
    void Show(int show);
    // Null while the label is not built.
    Label* GetMessageLabel() const { return message_label_; }
    Label* GetYes() const { return yes_; }
    Label* GetNo() const { return no_; }
    Label* GetOk() const { return ok_; }
    void DestroyControls();

private:
    // A label of the box under the parent; "Ptr is null!!!" when none.
    Label* MakeLabel(const char* member, const char* caption, int zorder);
    ObjectInfo Record(const char* member) const;

    Frame* parent_;
    int mode_;
    std::string message_;
    Label* message_label_ = nullptr;
    Label* yes_ = nullptr;
    Label* no_ = nullptr;
    Label* ok_ = nullptr;
};
