#include "core/CommandHistory.h"

namespace ZOR {

bool ZCCommandHistory::Execute(std::unique_ptr<ZICommandBase> command)
{
    if (!command)
        return false;
    if (!command->Execute())
        return false; // the command is deleted here; nobody is told
    ZICommandBase* kept = command.get();
    m_commands.push_back(std::move(command));
    ++m_count;
    if (m_delegate != nullptr)
        m_delegate->OnCommandExecuted(kept);
    return true;
}

bool ZCCommandHistory::Undo()
{
    for (auto it = m_commands.end(); it != m_commands.begin();) {
        --it;
        if (!(*it)->CanUndo())
            continue;
        // Unlinked before it is undone, so that the command's undo or the
        // delegate may execute, undo or clear without invalidating it.
        std::unique_ptr<ZICommandBase> command = std::move(*it);
        m_commands.erase(it);
        --m_count;
        command->Undo();
        if (m_delegate != nullptr)
            m_delegate->OnCommandUndone(command.get());
        return true;
    }
    return false;
}

void ZCCommandHistory::Clear()
{
    // Moved out first: a command's destructor then sees a consistent history.
    std::list<std::unique_ptr<ZICommandBase>> commands;
    commands.swap(m_commands);
    m_count = 0;
}

} // namespace ZOR
