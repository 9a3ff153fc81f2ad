// The one exception type of the program, the process-wide queue of error
// records it feeds, and the reporter that shows them.
#pragma once

#include <string>
#include <vector>

struct ErrorInfo {
    int level = 0;
    std::string info;
    std::string function;
};

class Exception {
public:
    Exception() = default;
    // Appends a copy of the record to the error queue.
    explicit Exception(const ErrorInfo& record);
    Exception(const Exception&) {}
    Exception& operator=(const Exception&) { return *this; }
    virtual ~Exception() = default;

    static void ClearErrors();
    // The queued records, oldest first.
    static const std::vector<ErrorInfo>& QueuedErrors();
};

class ErrorReport : public Exception {
public:
    ErrorReport() = default;
    ~ErrorReport() override;

    // Shows every queued record in one box titled "Message" and empties the
    // queue; nothing when the queue is empty.
    void ShowErrors();

    // The box text that ShowErrors would show now.
    static std::string FormatErrors();
};

// The empty operation: used wherever something must do nothing.
void DoNothing();
