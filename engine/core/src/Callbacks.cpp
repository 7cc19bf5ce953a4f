// Callback records, the program entry and the exit codes.

#include "core/Application.h"
#include "core/PropertyMap.h"

#include <cstdio>
#include <cstdlib>

namespace ZOR {

constinit ZS_APP_CALLBACKS gAppCallbacks;
std::unique_ptr<ZCPropertyMap> gCommandLine;

std::unique_ptr<ZS_CALLBACK> CreateCallback(ZS_CALLBACK_FN fn, const char* name, void* arg)
{
    auto record = std::make_unique<ZS_CALLBACK>();
    record->fn = fn;
    record->arg = arg;
    if (name != nullptr)
        record->name = name;
    return record;
}

int InvokeCallback(const ZS_CALLBACK* record, void* sender)
{
    if (record == nullptr)
        return kNoCallback;
    if (record->fn == nullptr)
        return 0;
    return record->fn(sender != nullptr ? sender : record->arg);
}

int CallSlot(const ZS_CALLBACK* record, void* param)
{
    if (record == nullptr || record->fn == nullptr)
        return kNoCallback;
    return record->fn(param);
}

ZCMainRegistrar::ZCMainRegistrar(ZS_CALLBACK_FN entry)
{
    gAppCallbacks.OnMain = CreateCallback(entry, "main");
    gAppCallbacks.OnClose = CreateCallback(&DefaultCloseAction, "close");
}

int DefaultCloseAction(void*)
{
    // "At once": no destructors run while the frame loop and the sound
    // thread are still in the middle of their work.
    std::fflush(nullptr);
    std::_Exit(ToProcessExitStatus(kExitFailed));
}

int RunMain(int argc, char** argv)
{
    gCommandLine = std::make_unique<ZCPropertyMap>();
    FillCommandLine(*gCommandLine, argc, argv);
    return InvokeCallback(gAppCallbacks.OnMain, nullptr);
}

int ToProcessExitStatus(int code)
{
    switch (code) {
    case kExitNormal: return 0;
    case kExitFailed: return 1;
    case kExitDataMissing: return 2;
    default: return code;
    }
}

} // namespace ZOR
