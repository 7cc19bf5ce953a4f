#pragma once

#include <string>

namespace ZOR::platform {

class Window;

enum class MessageBoxMode
{
    Auto,      // a dialog as well when ShowMessageBox may show one
    StderrOnly // never a dialog
};

void SetMessageBoxMode(MessageBoxMode mode);

// Tells the user something. The text always goes to standard error; a modal
// dialog with an OK button is shown as well only on the main thread, with a
// display, in Auto mode and when the environment variable ZOR_MESSAGEBOX is
// not "stderr". Any thread may call it. Texts are UTF-8; owner may be null.
void ShowMessageBox(const std::string& caption, const std::string& text, Window* owner = nullptr);

// True on the thread that runs main.
bool IsMainThread();

// True when a graphical display is reachable (an X11 or Wayland display is
// named in the environment).
bool HasDisplay();

// Opens a file or address with the desktop's default handler (xdg-open), or
// starts it when it is an executable program. The path is handed over as one
// argument, never through a shell, so no character in it can change what
// runs. True when the process was started.
bool OpenWithShell(const std::string& path);

// The folder that holds the running program's executable, with forward
// slashes and no trailing slash (the root folder is "/"); empty when the
// system does not tell.
std::string GetExecutableFolder();

// Hands the memory the program has freed back to the system. The allocator
// keeps freed memory for reuse, most of all in the pool of a thread that has
// ended (a loading thread's decoded pictures, freed once uploaded); a call
// after such a burst lowers the resident size.
void ReturnFreedMemory();

// The user's data folder: $XDG_DATA_HOME when set to an absolute path, else
// $HOME/.local/share; empty when neither is known. No trailing slash.
std::string GetAppDataFolder();

} // namespace ZOR::platform
