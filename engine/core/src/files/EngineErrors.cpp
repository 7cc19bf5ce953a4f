#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Files.h"
#include "core/ResourceRepository.h"
#include "files/FileSupport.h"
#include "platform/System.h"

namespace ZOR {

namespace {

// Until the application's callback slots are in, errors are only recorded.
void RaiseErrorSlot() {}

// The exit status the program's -1 maps to.
constexpr int kDataXmlExitStatus = 2;

} // namespace

namespace files {

void RaiseOnError()
{
    RaiseErrorSlot();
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
    std::_Exit(kDataXmlExitStatus);
}

} // namespace ZOR
