// The error queue and its report box.
#include "shell/Exception.hpp"

#include "platform/MessageBox.hpp"

namespace {
// A local static is built on first use, so records can be queued even while other globals are
// still being constructed.
std::vector<ErrorInfo>& Queue()
{
    static std::vector<ErrorInfo> queue;
    return queue;
}
} // namespace

Exception::Exception(const ErrorInfo& record)
{
    // Only this constructor queues. Copying an Exception runs an empty copy constructor, so a copy
    // made by a throw or a catch adds no second record.
    Queue().push_back(record);
}

void Exception::ClearErrors()
{
    Queue().clear();
}

const std::vector<ErrorInfo>& Exception::QueuedErrors()
{
    return Queue();
}

ErrorReport::~ErrorReport()
{
    // The queue is process-wide, so records not shown yet go with any reporter that is destroyed.
    ClearErrors();
}

std::string ErrorReport::FormatErrors()
{
    std::string text;
    for (const ErrorInfo& record : Queue()) {
        text += "Error level:" + std::to_string(record.level) + "\n";
        text += "Error info:\n" + record.info + "\n";
        text += "Function(s):\n" + record.function;
    }
    return text;
}

void ErrorReport::ShowErrors()
{
    if (Queue().empty())
        return;
    platform::ShowMessageBox("Message", FormatErrors(), platform::BoxIcon::None);
    ClearErrors();
}

void DoNothing()
{
}
