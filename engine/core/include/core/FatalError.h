#pragma once

// Ending the program when something it cannot run without is missing or damaged: a message
// box that says why, then the process ends at once with the given code (a program code such
// as kExitDataMissing; ToProcessExitStatus turns it into the exit status).
//
// Message boxes belong to the main thread. A thread started with StartThread (the loading
// thread) that meets such a failure leaves its message for the main thread and is unwound to
// its start, ending with the code as its exit code; the main thread shows the message at its
// next update tick (ZCApplication::UpdateTick), or wherever it calls ShowPendingFatalMessage
// first, and then ends the process. The first message left wins.

#include <string>

namespace ZOR {

// Main thread: the message box, then the process ends with exitCode. A thread started with
// StartThread: the message is kept for the main thread and the calling thread unwinds to its
// start (its exit code becomes exitCode). Any other thread: the text goes to standard error
// and the process ends at once.
[[noreturn]] void EndWithFatalMessage(const std::string& caption, const std::string& text, int exitCode);

// Main thread: when a started thread left a message, shows it and ends the process with its
// code; otherwise returns at once.
void ShowPendingFatalMessage();

// Whether a started thread left a message the main thread has not shown yet.
bool HasPendingFatalMessage();

} // namespace ZOR
