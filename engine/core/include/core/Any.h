#pragma once

// ZOR::gAny: one value of one of thirteen kinds, held in a boost::any, with an
// optional text function that tells the value's text. The exact stored type is
// the kind: an int is not read as unsigned, a double not as float, and the
// 32-bit "long" kind (PlistLong) is not the 64-bit integer kind. A typed read of
// another kind than the stored one reports no error and gives that kind's
// default value.

#include <boost/any.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace ZOR {

// A date as the binary property list stores it: seconds, no calendar.
struct PlistDate {
    double seconds = 0.0;
    friend bool operator==(const PlistDate&, const PlistDate&) = default;
};

// The "long" kind: 32 bits in the stored forms, distinct from int.
struct PlistLong {
    std::int32_t value = 0;
    friend bool operator==(const PlistLong&, const PlistLong&) = default;
};

class gAny;

using gAnyDictionary = std::map<std::string, gAny, std::less<>>; // byte-wise key order
using gAnyArray = std::vector<gAny>;
using gAnyBytes = std::vector<std::uint8_t>;

// Receives the held value, answers its text.
using AnyTextFunction = std::string (*)(const boost::any& value);

std::string AnyBoolToText(const boost::any& value);
std::string AnyIntToText(const boost::any& value);
std::string AnyUIntToText(const boost::any& value);
// Six significant digits in the manner of "%g", whatever the locale.
std::string AnyFloatToText(const boost::any& value);
std::string AnyDoubleToText(const boost::any& value);
std::string AnyStringToText(const boost::any& value);

template <typename T>
concept AnyKind =
    std::same_as<T, bool> || std::same_as<T, std::int16_t> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, PlistLong> || std::same_as<T, std::int64_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> ||
    std::same_as<T, gAnyDictionary> || std::same_as<T, gAnyBytes> || std::same_as<T, gAnyArray> ||
    std::same_as<T, PlistDate>;

class gAny : public boost::any {
public:
    gAny() = default;
    gAny(const gAny& other) = default;
    gAny(gAny&& other) noexcept = default;
    gAny& operator=(const gAny& other) = default;
    gAny& operator=(gAny&& other) noexcept = default;
    virtual ~gAny() = default;

    template <AnyKind T>
    explicit gAny(T value, AnyTextFunction textFunction = nullptr)
        : boost::any(std::move(value)), m_textFunction(textFunction)
    {
    }
    // Narrow text literals are held as the text kind.
    explicit gAny(const char* text, AnyTextFunction textFunction = nullptr)
        : gAny(std::string(text ? text : ""), textFunction)
    {
    }

    // Replaces the held value and the text function.
    template <AnyKind T>
    void Assign(T value, AnyTextFunction textFunction)
    {
        boost::any::operator=(std::move(value));
        m_textFunction = textFunction;
    }

    // The text function's answer, or empty text when the value has none.
    std::string ToString() const;

    AnyTextFunction GetTextFunction() const { return m_textFunction; }

    template <AnyKind T>
    bool Is() const
    {
        return type() == typeid(T);
    }

    // The held value when it is of the named kind, else null.
    template <AnyKind T>
    const T* GetIf() const
    {
        return boost::any_cast<T>(static_cast<const boost::any*>(this));
    }
    template <AnyKind T>
    T* GetIf()
    {
        return boost::any_cast<T>(static_cast<boost::any*>(this));
    }

    // The held value when it is of the named kind, else the kind's default.
    template <AnyKind T>
    T Get(T fallback = T{}) const
    {
        const T* held = GetIf<T>();
        return held ? *held : fallback;
    }

private:
    AnyTextFunction m_textFunction = nullptr;
};

// The kind's name ("int", "dictionary", ..., "empty"), for messages and tests.
const char* AnyKindName(const gAny& value);

// Lets test failures show the kind and the value.
void PrintTo(const gAny& value, std::ostream* out);

} // namespace ZOR
