// Opening a web or mail link in the application the system associates with
// it.
//
// Offers: one call that hands a URL ("http://...", "mailto:...") to the
// system and returns at once, and a sink slot: by default the system's URL
// handler; tests install a recording sink.
// Does not offer: the result of the opening (the callers ignore it), any
// other verb than open, running programs or documents.
#pragma once

#include <string>
#include <vector>

namespace platform {

class LinkSink {
public:
    virtual ~LinkSink() = default;
    virtual void Open(const std::string& url) = 0;
};

// Keeps every URL it is given, in order.
class RecordingLinkSink final : public LinkSink {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

void OpenLink(const std::string& url);
// Installs a sink (not owned); null restores the system's handler.
void SetLinkSink(LinkSink* sink);
LinkSink* GetLinkSink();

} // namespace platform
