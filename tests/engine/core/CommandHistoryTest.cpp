/*
 * Exercises the undo history with fake commands whose results are chosen at construction. Commands
 * and the delegate write into one shared log, so a single comparison checks what happened and in
 * which order, including deletions. The history takes ownership of each command through a
 * unique_ptr, and the global count of live commands shows whether it keeps or frees them at the
 * right moment. The fixture resets that count before each test and expects it to be zero after
 * clearing the history.
 */
#include "core/CommandHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ZOR;

namespace {

using Log = std::vector<std::string>;

int gLiveCommands = 0;

// A command whose results are fixed at construction; it writes what happens
// to it into the log and counts live instances so leaks and early deletes show.
class FakeCommand : public ZICommandBase {
public:
    FakeCommand(const char* name, Log& log, bool executes = true, bool undoable = true)
        : ZICommandBase(name), m_log(log), m_executes(executes), m_undoable(undoable)
    {
        ++gLiveCommands;
    }
    // Runs inside the history's own cleanup and writes to the log, so the log has to outlive every
    // command.
    ~FakeCommand() override
    {
        --gLiveCommands;
        m_log.push_back("delete " + GetName());
    }
    bool Execute() override
    {
        m_log.push_back("execute " + GetName());
        return m_executes;
    }
    void Undo() override { m_log.push_back("undo " + GetName()); }
    bool CanUndo() override { return m_undoable; }

private:
    Log& m_log;
    bool m_executes;
    bool m_undoable;
};

class RecordingDelegate : public ZICommandDelegate {
public:
    explicit RecordingDelegate(Log& log) : m_log(log) {}
    void OnCommandExecuted(ZICommandBase* command) override { m_log.push_back("told executed " + command->GetName()); }
    void OnCommandUndone(ZICommandBase* command) override { m_log.push_back("told undone " + command->GetName()); }

private:
    Log& m_log;
};

// Members are destroyed in reverse order, so the history goes first while the log and the delegate
// it refers to still exist.
struct CommandHistoryTest : ::testing::Test {
    void SetUp() override
    {
        gLiveCommands = 0;
        history.SetDelegate(&delegate);
    }
    void TearDown() override
    {
        // Clearing before the check turns any command that remains alive into a leak rather than
        // one the history still holds.
        history.Clear();
        EXPECT_EQ(gLiveCommands, 0);
    }
    std::unique_ptr<FakeCommand> Make(const char* name, bool executes = true, bool undoable = true)
    {
        return std::make_unique<FakeCommand>(name, log, executes, undoable);
    }

    Log log;
    RecordingDelegate delegate{log};
    ZCCommandHistory history;
};

TEST_F(CommandHistoryTest, ExecuteKeepsASuccessAndTellsTheDelegate)
{
    EXPECT_TRUE(history.Execute(Make("remove_pair")));
    EXPECT_EQ(log, (Log{"execute remove_pair", "told executed remove_pair"}));
    EXPECT_EQ(history.GetCount(), 1u);
    EXPECT_EQ(gLiveCommands, 1);
}

TEST_F(CommandHistoryTest, FailedOrNullCommandIsDroppedSilently)
{
    EXPECT_TRUE(history.Execute(Make("kept")));
    log.clear();
    // A refused command has already run when it is dropped, so the log shows its execution and
    // deletion but no report to the delegate.
    EXPECT_FALSE(history.Execute(Make("refused", false)));
    EXPECT_FALSE(history.Execute(nullptr));
    EXPECT_EQ(log, (Log{"execute refused", "delete refused"}));
    EXPECT_EQ(history.GetCount(), 1u);
    EXPECT_EQ(history.GetNewest()->GetName(), "kept");
    EXPECT_EQ(gLiveCommands, 1);
}

TEST_F(CommandHistoryTest, UndoTakesNewestFirstUntilEmpty)
{
    history.Execute(Make("first"));
    history.Execute(Make("second"));
    log.clear();

    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Undo());
    EXPECT_FALSE(history.Undo());
    // Each undo runs in three steps: undo the command, tell the delegate, then delete it. The
    // delegate can therefore still read the command it is told about.
    EXPECT_EQ(log, (Log{"undo second", "told undone second", "delete second", "undo first", "told undone first",
                        "delete first"}));
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(gLiveCommands, 0);
}

TEST_F(CommandHistoryTest, UndoSkipsNewerCommandsThatCannotBeUndone)
{
    history.Execute(Make("pair"));
    history.Execute(Make("stock", true, false));
    log.clear();

    // The newest command, stock, cannot be undone, so the search passes over it and takes pair.
    // Stock stays in the history, which is why the count drops from 2 to 1 and not to 0.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(log, (Log{"undo pair", "told undone pair", "delete pair"}));
    EXPECT_EQ(history.GetCount(), 1u);
    EXPECT_EQ(history.GetNewest()->GetName(), "stock");

    log.clear();
    EXPECT_FALSE(history.Undo()); // only a command that cannot be undone is left
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(history.GetCount(), 1u);
}

TEST_F(CommandHistoryTest, NoDelegateIsFine)
{
    history.SetDelegate(nullptr);
    EXPECT_TRUE(history.Execute(Make("a")));
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(log, (Log{"execute a", "undo a", "delete a"}));
}

TEST_F(CommandHistoryTest, ClearAndDestructionDeleteEveryCommand)
{
    history.Execute(Make("a"));
    history.Execute(Make("b", true, false));
    history.Clear();
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(gLiveCommands, 0);
    EXPECT_FALSE(history.Undo());
    {
        // Leaving the block without calling Clear shows that the destructor frees the commands as
        // well.
        ZCCommandHistory scoped;
        scoped.Execute(Make("c"));
        scoped.Execute(Make("d"));
        EXPECT_EQ(gLiveCommands, 2);
    }
    EXPECT_EQ(gLiveCommands, 0);
}

// A delegate that clears the history while hearing of an undo: the command
// being reported stays alive until the report is over.
TEST_F(CommandHistoryTest, DelegateMayClearDuringAnUndo)
{
    struct ClearingDelegate : ZICommandDelegate {
        ZCCommandHistory* history = nullptr;
        std::string heard;
        void OnCommandExecuted(ZICommandBase*) override {}
        void OnCommandUndone(ZICommandBase* command) override
        {
            // The name is read only after clearing, so the history must already have taken "new"
            // out of its list and be holding it elsewhere while it reports. The clear then frees
            // just "old".
            history->Clear();
            heard = command->GetName();
        }
    } clearing;
    clearing.history = &history;
    history.SetDelegate(&clearing);
    history.Execute(Make("old"));
    history.Execute(Make("new"));

    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(clearing.heard, "new");
    EXPECT_TRUE(history.IsEmpty());
}

} // namespace
