#include <thread>

#include <gtest/gtest.h>

#include "core/ResourceRepository.h"

namespace ZOR {
namespace {

TEST(CheckXmlLoaded, ALoadedDocumentPasses)
{
    pugi::xml_document document;
    CheckXmlLoaded(&document, "fonts.xml");
    SUCCEED();
}

// A missing data XML ends the program with status 2 after naming the file,
// also when the loading thread finds it.
TEST(CheckXmlLoadedDeathTest, AMissingDocumentEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckXmlLoaded(nullptr, "screen_title.xml"), testing::ExitedWithCode(2),
                "screen_title.xml: Ошибка загрузки \"screen_title.xml\"\\.");
    EXPECT_EXIT(
        {
            std::thread loader([] { CheckXmlLoaded(nullptr, "fonts.xml"); });
            loader.join();
        },
        testing::ExitedWithCode(2), "Файл не найден или ошибка синтаксиса");
}

} // namespace
} // namespace ZOR
