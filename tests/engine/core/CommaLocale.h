#pragma once

// Switches the C and C++ locales to a comma-decimal one for the lifetime of the guard, so tests
// can show that number conversions ignore the locale. Tests skip when no such locale exists.

#include <clocale>
#include <locale>
#include <string>

namespace ZOR::test
{

class CommaLocale
{
public:
    CommaLocale()
    {
        m_previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
        {
            if (std::setlocale(LC_ALL, name) != nullptr)
            {
                m_active = true;
                try
                {
                    m_previousGlobal = std::locale::global(std::locale(name));
                }
                catch (const std::runtime_error&)
                {
                }
                break;
            }
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        std::locale::global(m_previousGlobal);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return m_active; }

private:
    std::string m_previous;
    std::locale m_previousGlobal;
    bool m_active = false;
};

} // namespace ZOR::test

// Use at the top of a test body: skips the test when no comma-decimal locale is installed.
#define ZOR_WITH_COMMA_LOCALE(guard)                                                                          \
    ::ZOR::test::CommaLocale guard;                                                                           \
    if (!guard.Active())                                                                                      \
    GTEST_SKIP() << "no comma-decimal locale installed (Debian package locales-all)"
