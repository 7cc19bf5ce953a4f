/*
 * Checks how program arguments become stored keys, how callback records are called, and how the
 * main entry's result becomes a process exit status. RunMain finds its entry through the global
 * gAppCallbacks, which a registrar object fills, so the fixture empties those slots after each
 * test. A code travels from the entry through RunMain unchanged, and ToProcessExitStatus then
 * turns it into the number the system sees.
 */
#include "core/Application.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ZOR {
namespace {

// Records what FillCommandLine stores, in the form a property map keeps it.
struct RecordingMap
{
    std::map<std::string, std::string> values;
    void SetBool(const char* key, bool value) { values[key] = value ? "<true>" : "<false>"; }
    void SetText(const char* key, const char* value) { values[key] = value; }
};

TEST(CommandLine, KeysTakeTheNextValueOrTrue)
{
    struct Case
    {
        std::vector<const char*> args;
        std::map<std::string, std::string> expected;
    };
    // A key takes the next argument unless that one also starts with a dash; with nothing to take
    // it stores true. Values that follow no key are dropped, so "stray -k v1 v2" leaves only k=v1.
    // The first argument is not skipped by position: "-first" there is read as a key.
    const Case cases[] = {
        {{"./solitaire"}, {}},
        {{"./solitaire", "-level", "12"}, {{"level", "12"}}},
        {{"./solitaire", "-level"}, {{"level", "<true>"}}},
        {{"./solitaire", "-windowed", "-level", "3"}, {{"windowed", "<true>"}, {"level", "3"}}},
        {{"./solitaire", "-a", "-b"}, {{"a", "<true>"}, {"b", "<true>"}}},
        {{"./solitaire", "stray", "-k", "v1", "v2"}, {{"k", "v1"}}},
        {{"-first", "./solitaire"}, {{"first", "./solitaire"}}},
        {{"./solitaire", "-", "x"}, {{"", "x"}}},
        {{"./solitaire", "-level", "1", "-level", "2"}, {{"level", "2"}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        RecordingMap map;
        FillCommandLine(map, static_cast<int>(c.args.size()), c.args.data());
        std::string joined;
        for (const char* a : c.args)
            joined += std::string(a) + " ";
        EXPECT_EQ(map.values, c.expected) << "arguments: " << joined;
    }
}

int Echo(void* p)
{
    return *static_cast<int*>(p);
}

TEST(InvokeCallback, CallsWithTheSenderOrTheRecordsArgument)
{
    int arg = 7;
    int sender = 9;
    const auto withFn = CreateCallback(&Echo, "echo", &arg);
    const auto withoutFn = CreateCallback(nullptr, nullptr, &arg);
    struct Case
    {
        const ZS_CALLBACK* record;
        void* sender;
        int expected;
    };
    // A null record answers kNoCallback whatever the sender is, and a record without a function
    // answers 0. The record's own argument (7) is used only when the sender is null; otherwise the
    // sender (9) is passed.
    const Case cases[] = {
        {nullptr, nullptr, kNoCallback},
        {nullptr, &sender, kNoCallback},
        {withoutFn.get(), &sender, 0},
        {withFn.get(), nullptr, 7},
        {withFn.get(), &sender, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvokeCallback(c.record, c.sender), c.expected);
    EXPECT_EQ(withFn->name, "echo");
    EXPECT_EQ(withoutFn->name, "");
}

TEST(InvokeCallback, SlotCallsPassCodesThrough)
{
    // The code travels inside the pointer value itself and is never dereferenced: 65 goes in, 65
    // comes out, and doubling gives 130.
    const auto record = CreateCallback([](void* p) { return CodeFromParam(p) * 2; });
    EXPECT_EQ(CallSlot(record.get(), CodeParam(65)), 130);
    EXPECT_EQ(CallSlot(nullptr, CodeParam(65)), kNoCallback);
}

TEST(ExitStatus, EngineCodesMapToPosixStatuses)
{
    const std::pair<int, int> cases[] = {
        {kExitNormal, 0}, {kExitFailed, 1}, {kExitDataMissing, 2}, {0, 0}, {3, 3}, {kNoCallback, kNoCallback}};
    for (auto [code, status] : cases)
        EXPECT_EQ(ToProcessExitStatus(code), status) << "code " << code;
    EXPECT_EQ(kExitNormal, 100500);
    EXPECT_EQ(kExitFailed, -100500);
    EXPECT_EQ(kExitDataMissing, -1);
}

class RunMainTest : public ::testing::Test
{
protected:
    // The slots are global, so an entry left here would be run by a later test that expects none.
    void TearDown() override { gAppCallbacks.OnMain.reset(); gAppCallbacks.OnClose.reset(); }
};

TEST_F(RunMainTest, AnswersTheEntrysResult)
{
    char program[] = "./solitaire";
    char* argv[] = {program, nullptr};
    // Must run before the registrar exists, while OnMain is still empty.
    EXPECT_EQ(RunMain(1, argv), kNoCallback);

    const ZCMainRegistrar registrar([](void*) { return kExitFailed; });
    ASSERT_NE(gAppCallbacks.OnClose, nullptr);
    EXPECT_EQ(gAppCallbacks.OnClose->fn, &DefaultCloseAction);
    const int code = RunMain(1, argv);
    EXPECT_EQ(code, kExitFailed);
    EXPECT_EQ(ToProcessExitStatus(code), 1);
}

TEST(DefaultCloseActionDeathTest, EndsTheProcessWithTheFailureStatus)
{
    // The call ends the process, so the macro runs it in a child process and checks the status
    // there.
    EXPECT_EXIT(DefaultCloseAction(nullptr), ::testing::ExitedWithCode(1), "");
}

} // namespace
} // namespace ZOR
