#pragma once

// Undoable commands and the history that executes and undoes them. The history
// owns every command that executed successfully, oldest first, until it is
// undone, cleared or the history is destroyed; a command whose execution fails
// is deleted at once. One optional delegate (not owned) hears each execution
// and each undo. Main thread only.

#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace ZOR {

class ZICommandBase {
public:
    explicit ZICommandBase(const char* name) : m_name(name ? name : "") {}
    virtual ~ZICommandBase() = default;
    ZICommandBase(const ZICommandBase&) = delete;
    ZICommandBase& operator=(const ZICommandBase&) = delete;

    // Performs the command; false means it did nothing.
    virtual bool Execute() = 0;
    virtual void Undo() = 0;
    // Whether an undo may take this command.
    virtual bool CanUndo() = 0;

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

class ZICommandDelegate {
public:
    virtual ~ZICommandDelegate() = default;
    // The two "will" hooks are empty and the history never calls them.
    virtual void OnCommandWillExecute(ZICommandBase*) {}
    virtual void OnCommandExecuted(ZICommandBase* command) = 0;
    virtual void OnCommandWillUndo(ZICommandBase*) {}
    virtual void OnCommandUndone(ZICommandBase* command) = 0;
};

class ZCCommandHistory {
public:
    ZCCommandHistory() = default;
    ~ZCCommandHistory() = default;
    ZCCommandHistory(const ZCCommandHistory&) = delete;
    ZCCommandHistory& operator=(const ZCCommandHistory&) = delete;

    // Runs the command. Kept at the newest end and the delegate told when it
    // succeeds; deleted silently when it fails. A null command gives false.
    bool Execute(std::unique_ptr<ZICommandBase> command);

    // Undoes and deletes the newest command that can be undone; newer ones
    // that cannot stay in place. False when there is none.
    bool Undo();

    void Clear();

    void SetDelegate(ZICommandDelegate* delegate) { m_delegate = delegate; }
    ZICommandDelegate* GetDelegate() const { return m_delegate; }

    std::size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // The command at the newest end, or null.
    ZICommandBase* GetNewest() const { return m_commands.empty() ? nullptr : m_commands.back().get(); }

private:
    std::list<std::unique_ptr<ZICommandBase>> m_commands; // oldest first
    std::size_t m_count = 0;
    ZICommandDelegate* m_delegate = nullptr;
};

} // namespace ZOR
