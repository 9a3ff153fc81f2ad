// One event callback: a plain function taking one untyped pointer, and the
// pointer to pass to it.
#pragma once

class EventInfo {
public:
    using Function = void (*)(void*);

    EventInfo() = default;
    EventInfo(Function function, void* argument);
    EventInfo(const EventInfo&) = default;
    EventInfo& operator=(const EventInfo&) = default;
    virtual ~EventInfo() = default;

    Function GetFunction() const { return function_; }
    void* GetArgument() const { return argument_; }

private:
    Function function_ = nullptr;
    void* argument_ = nullptr;
};
