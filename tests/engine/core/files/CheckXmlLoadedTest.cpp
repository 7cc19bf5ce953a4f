#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "core/Application.h"
#include "core/FatalError.h"
#include "core/ResourceRepository.h"
#include "core/Thread.h"

namespace ZOR {
namespace {

TEST(CheckXmlLoaded, ALoadedDocumentPasses)
{
    pugi::xml_document document;
    CheckXmlLoaded(&document, "fonts.xml");
    SUCCEED();
}

// A missing data XML ends the program with status 2 after naming the file.
TEST(CheckXmlLoadedDeathTest, AMissingDocumentEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckXmlLoaded(nullptr, "screen_title.xml"), testing::ExitedWithCode(2),
                "screen_title.xml: Ошибка загрузки \"screen_title.xml\"\\.");
}

int LoadWithoutFonts(void*)
{
    CheckXmlLoaded(nullptr, "fonts.xml");
    std::_Exit(4); // never reached: the check does not return
}

// Found by the loading thread, the message is left for the main thread, which
// owns the window and its message boxes: the loading thread stops with the
// program's code as its exit code and the process goes on until the main
// thread shows the message.
TEST(CheckXmlLoadedDeathTest, TheLoadingThreadLeavesItsMessageToTheMainThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loadOnAThread = [] {
        ZS_THREAD* loader = StartThread(&LoadWithoutFonts, nullptr);
        WaitForThread(loader);
        return GetThreadExitCode(loader);
    };
    EXPECT_EXIT(
        {
            const int exitCode = loadOnAThread();
            std::_Exit(exitCode == kExitDataMissing && HasPendingFatalMessage() ? 7 : 5);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EXIT(
        {
            loadOnAThread();
            ShowPendingFatalMessage();
            std::_Exit(6);
        },
        testing::ExitedWithCode(2), "fonts.xml: Ошибка загрузки \"fonts.xml\"\\.\nФайл не найден");
}

} // namespace
} // namespace ZOR
