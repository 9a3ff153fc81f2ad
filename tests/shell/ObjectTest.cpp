// Creation records, error raising and the error report.
#include "app/ProcessReset.hpp"
#include "shell/Object.hpp"
#include "support/TestMain.hpp"

#include <gtest/gtest.h>

namespace {

// The creation record most tests build their object from: name, type, function and class. When the
// object throws, its fields come first and the arguments of ThrowError are appended to them. The
// finished record waits in the Exception queue until an ErrorReport shows it or is destroyed.
const ObjectInfo kDesktop("\\\\WinMain::desktop", "\\\\Container*", "\\\\int WinMain(...)", "Container");

// Throws through the object and returns the newest queued record as "info|function". It reads the
// queue, not the caught exception, because the queue is what the report shows. Nothing is removed,
// so repeated calls pile up records.
std::string Raise(const Object& object, std::string name, std::string type, std::string function, std::string text)
{
    try {
        object.ThrowError(std::move(name), std::move(type), std::move(function), std::move(text));
    } catch (const Exception&) {
        return Exception::QueuedErrors().back().info + "|" + Exception::QueuedErrors().back().function;
    }
    return "not thrown";
}

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcess();
        // The recorded boxes outlive a test and are cleared separately from the process state.
        testsupport::Boxes().boxes.clear();
    }
    void TearDown() override { ResetProcess(); }
};

TEST_F(ObjectTest, GetReadsOnlyExactKeys)
{
    struct Case {
        const char* key;
        const char* expected;
    };
    // Keys are case sensitive, and an unknown or empty key gives an empty string.
    const Case cases[] = {
        {"Name", "\\\\WinMain::desktop"}, {"Type", "\\\\Container*"}, {"Function", "\\\\int WinMain(...)"},
        {"Class", "Container"},           {"name", ""},              {"", ""},
        {"NAME", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kDesktop.Get(c.key), c.expected) << "key " << c.key;
}

TEST_F(ObjectTest, ThrowErrorQueuesTheDocumentedRecord)
{
    Object desktop(kDesktop);
    // Name, type and function are each the object's field followed by the argument. The error text
    // has no field before it and gets two backslashes in front instead.
    EXPECT_EQ(Raise(desktop, "\\Frame::dc", "\\DirectDrawSurface*", "\\void Frame::CreateDC()", "Not CreateSurface(...)"),
              "[Name]:\\\\WinMain::desktop\\Frame::dc\n"
              "[Type]:\\\\Container*\\DirectDrawSurface*\n"
              "[Error]:\\\\Not CreateSurface(...)|"
              "\\\\int WinMain(...)\\void Frame::CreateDC()");
    EXPECT_EQ(Exception::QueuedErrors().size(), 1u);
    EXPECT_EQ(Exception::QueuedErrors().front().level, 0);
}

TEST_F(ObjectTest, EmptySuffixesLeaveTheFieldsAsTheyAre)
{
    Object desktop(kDesktop);
    EXPECT_EQ(Raise(desktop, "", "", "", "Ptr is null!!!"),
              "[Name]:\\\\WinMain::desktop\n[Type]:\\\\Container*\n[Error]:\\\\Ptr is null!!!|\\\\int WinMain(...)");
}

TEST_F(ObjectTest, ReportShowsEveryQueuedRecordOnceInOrder)
{
    Object a(ObjectInfo("A", "TA", "FA", "Frame"));
    Raise(a, "1", "", "", "first");
    Raise(a, "2", "", "", "second");
    Raise(a, "3", "", "", "third");
    ErrorReport report;
    report.ShowErrors();
    ASSERT_EQ(testsupport::Boxes().boxes.size(), 1u);
    const platform::BoxRecord& box = testsupport::Boxes().boxes.front();
    EXPECT_EQ(box.caption, "Message");
    // Three records share one box and are joined without a separator, so the "FA" ending one runs
    // straight into the next "Error level:0".
    EXPECT_EQ(box.text, "Error level:0\nError info:\n[Name]:A1\n[Type]:TA\n[Error]:\\\\first\nFunction(s):\nFA"
                        "Error level:0\nError info:\n[Name]:A2\n[Type]:TA\n[Error]:\\\\second\nFunction(s):\nFA"
                        "Error level:0\nError info:\n[Name]:A3\n[Type]:TA\n[Error]:\\\\third\nFunction(s):\nFA");
    EXPECT_TRUE(Exception::QueuedErrors().empty());
    // An empty queue shows nothing.
    report.ShowErrors();
    EXPECT_EQ(testsupport::Boxes().boxes.size(), 1u);
}

TEST_F(ObjectTest, DeletingTheReporterDropsQueuedRecords)
{
    Object a(ObjectInfo("A", "", "", ""));
    Raise(a, "", "", "", "x");
    { ErrorReport report; }
    // Nothing was shown here: destroying the reporter is enough to empty the queue.
    EXPECT_TRUE(Exception::QueuedErrors().empty());
}

} // namespace
