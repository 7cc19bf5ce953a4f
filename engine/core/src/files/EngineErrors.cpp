/*
 * Reports engine errors through the application's callback and ends the process on fatal ones. A
 * fatal message on the main thread is shown at once; a thread begun with StartThread stores it and
 * unwinds, and the process ends when the main thread calls ShowPendingFatalMessage. The pending
 * message is shared by threads and is read and written under gPendingLock.
 */
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "ThreadUnwind.h"
#include "core/Application.h"
#include "core/FatalError.h"
#include "core/Files.h"
#include "core/ResourceRepository.h"
#include "core/SystemWindow.h"
#include "files/FileSupport.h"
#include "platform/System.h"

namespace ZOR {

namespace files {

void RaiseOnError()
{
    InvokeCallback(gAppCallbacks.OnError, nullptr);
}

void ReportEngineError(const std::string& text)
{
    // Set before the callback runs, so that the handler can read the text.
    gEngineErrorText = text;
    RaiseOnError();
}

} // namespace files

namespace {

struct FatalMessage
{
    std::string caption;
    std::string text;
    int exitCode = 0;
};

std::mutex gPendingLock;
std::optional<FatalMessage> gPending;

[[noreturn]] void ShowAndEnd(const FatalMessage& message)
{
    if (gSystemWindow != nullptr)
        gSystemWindow->ShowMessageBox(message.caption, message.text);
    else
        platform::ShowMessageBox(message.caption, message.text);
    // End at once, without running static destructors under the other
    // threads' feet (a loading thread may still be on its way out).
    std::fflush(nullptr);
    // _Exit does not flush C streams, hence the fflush before it.
    std::_Exit(ToProcessExitStatus(message.exitCode));
}

} // namespace

void EndWithFatalMessage(const std::string& caption, const std::string& text, int exitCode)
{
    const FatalMessage message{caption, text, exitCode};
    if (platform::IsMainThread())
        ShowAndEnd(message);
    // A ThreadUnwind thrown on such a thread would find no RunThread to catch it and would
    // terminate the process without a message.
    if (!detail::OnStartedThread()) {
        // Nobody could show it or unwind this thread: say it and end here.
        platform::ShowMessageBox(caption, text);
        std::fflush(nullptr);
        std::_Exit(ToProcessExitStatus(exitCode));
    }
    {
        const std::lock_guard<std::mutex> guard(gPendingLock);
        // The first message wins; later ones, often consequences of it, are dropped, though their
        // threads unwind too.
        if (!gPending)
            gPending = message;
    }
    throw detail::ThreadUnwind{exitCode};
}

void ShowPendingFatalMessage()
{
    if (!platform::IsMainThread())
        return;
    std::optional<FatalMessage> pending;
    {
        const std::lock_guard<std::mutex> guard(gPendingLock);
        // Copied so that the lock is free while the message box is open; a thread failing
        // meanwhile would otherwise block on it.
        pending = gPending;
    }
    if (pending)
        ShowAndEnd(*pending);
}

bool HasPendingFatalMessage()
{
    const std::lock_guard<std::mutex> guard(gPendingLock);
    return gPending.has_value();
}

// Returns only if there is a document. On a started thread the failure leaves as a ThreadUnwind
// exception, so callers there must hold resources in owning objects.
void CheckXmlLoaded(const pugi::xml_document* document, const char* fileName)
{
    if (document)
        return;
    const std::string name = fileName ? fileName : "";
    EndWithFatalMessage(name,
                        "Ошибка загрузки \"" + name +
                            "\".\nФайл не найден или ошибка синтаксиса. Например: не закрыт "
                            "какой-либо узел",
                        kExitDataMissing);
}

} // namespace ZOR
