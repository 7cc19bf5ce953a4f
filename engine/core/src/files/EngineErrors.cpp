#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Application.h"
#include "core/Files.h"
#include "core/ResourceRepository.h"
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
    gEngineErrorText = text;
    RaiseOnError();
}

} // namespace files

void CheckXmlLoaded(const pugi::xml_document* document, const char* fileName)
{
    if (document)
        return;
    const std::string name = fileName ? fileName : "";
    platform::ShowMessageBox(name, "Ошибка загрузки \"" + name +
                          "\".\nФайл не найден или ошибка синтаксиса. Например: не закрыт "
                          "какой-либо узел");
    // Reached from the loading thread as well: end the process at once,
    // without running static destructors under the other threads' feet.
    std::fflush(nullptr);
    std::_Exit(ToProcessExitStatus(kExitDataMissing));
}

} // namespace ZOR
