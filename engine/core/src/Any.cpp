/*
 * Turns type-erased values into text, once for program use and once for diagnostic output. Each
 * converter asks boost::any for one exact type through the pointer form of any_cast, which gives
 * null on a mismatch instead of throwing, so a wrong or empty value becomes an empty text. A gAny
 * carries a pointer to such a converter, and ToString only forwards to it. PrintTo works
 * separately from the held type and adds the converter's text at the end, so the two can be
 * compared.
 */
#include "core/Any.h"

#include <array>
#include <charconv>
#include <ostream>
#include <system_error>

namespace ZOR {

namespace {

template <typename T>
std::string IntegerText(T value)
{
    // The longest 32-bit result, "-2147483648", takes 11 characters. to_chars writes no NUL, so
    // the text is built from the returned end pointer.
    std::array<char, 24> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

// std::to_chars in general form with a precision behaves as printf's "%.6g"
// in the C locale: trailing zeros dropped, exponent form (e+06) for large and
// small magnitudes. It never looks at the process locale.
std::string RealText(double value)
{
    std::array<char, 64> buffer{};
    // Six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06". Digits beyond the
    // sixth are lost, so the text need not read back as the same number.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, 6);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

} // namespace

// Writes "1" or "0", whereas PrintTo writes the same value as true or false.
std::string AnyBoolToText(const boost::any& value)
{
    const bool* held = boost::any_cast<bool>(&value);
    return held ? (*held ? "1" : "0") : std::string();
}

// No widening takes place: a held std::int16_t is another type and gives an empty text.
std::string AnyIntToText(const boost::any& value)
{
    const std::int32_t* held = boost::any_cast<std::int32_t>(&value);
    return held ? IntegerText(*held) : std::string();
}

std::string AnyUIntToText(const boost::any& value)
{
    const std::uint32_t* held = boost::any_cast<std::uint32_t>(&value);
    return held ? IntegerText(*held) : std::string();
}

std::string AnyFloatToText(const boost::any& value)
{
    const float* held = boost::any_cast<float>(&value);
    // Widening to double is exact, and rounding to six digits hides the float's error: 0.1f is
    // about 0.100000001 and still gives "0.1".
    return held ? RealText(static_cast<double>(*held)) : std::string();
}

std::string AnyDoubleToText(const boost::any& value)
{
    const double* held = boost::any_cast<double>(&value);
    return held ? RealText(*held) : std::string();
}

std::string AnyStringToText(const boost::any& value)
{
    const std::string* held = boost::any_cast<std::string>(&value);
    return held ? *held : std::string();
}

// Without a converter the result is empty even when a value is held.
std::string gAny::ToString() const
{
    return m_textFunction ? m_textFunction(*this) : std::string();
}

const char* AnyKindName(const gAny& value)
{
    if (value.empty())
        return "empty";
    if (value.Is<bool>())
        return "bool";
    if (value.Is<std::int16_t>())
        return "short";
    if (value.Is<std::int32_t>())
        return "int";
    if (value.Is<std::uint32_t>())
        return "unsigned";
    // PlistLong is a type of its own, so it is told apart from a plain std::int64_t.
    if (value.Is<PlistLong>())
        return "long";
    if (value.Is<std::int64_t>())
        return "int64";
    if (value.Is<float>())
        return "float";
    if (value.Is<double>())
        return "double";
    if (value.Is<std::string>())
        return "text";
    if (value.Is<gAnyDictionary>())
        return "dictionary";
    if (value.Is<gAnyBytes>())
        return "bytes";
    if (value.Is<gAnyArray>())
        return "array";
    if (value.Is<PlistDate>())
        return "date";
    return "unknown";
}

void PrintTo(const gAny& value, std::ostream* out)
{
    *out << AnyKindName(value);
    // Containers show only their element count, such as "array of 3"; an empty or unknown value
    // shows its kind name alone.
    if (const auto* v = value.GetIf<bool>())
        *out << ' ' << (*v ? "true" : "false");
    else if (const auto* s = value.GetIf<std::int16_t>())
        *out << ' ' << *s;
    else if (const auto* i = value.GetIf<std::int32_t>())
        *out << ' ' << *i;
    else if (const auto* u = value.GetIf<std::uint32_t>())
        *out << ' ' << *u;
    else if (const auto* l = value.GetIf<PlistLong>())
        *out << ' ' << l->value;
    else if (const auto* w = value.GetIf<std::int64_t>())
        *out << ' ' << *w;
    else if (const auto* f = value.GetIf<float>())
        *out << ' ' << RealText(static_cast<double>(*f));
    else if (const auto* d = value.GetIf<double>())
        *out << ' ' << RealText(*d);
    else if (const auto* t = value.GetIf<std::string>())
        *out << " \"" << *t << '"';
    else if (const auto* m = value.GetIf<gAnyDictionary>())
        *out << " of " << m->size();
    else if (const auto* b = value.GetIf<gAnyBytes>())
        *out << " of " << b->size();
    else if (const auto* a = value.GetIf<gAnyArray>())
        *out << " of " << a->size();
    else if (const auto* date = value.GetIf<PlistDate>())
        *out << ' ' << RealText(date->seconds);
    // An int 5 with AnyIntToText as its converter prints as: int 5 (text "5"). A converter that
    // does not match the held type shows up here as empty quotes.
    if (value.GetTextFunction() != nullptr)
        *out << " (text \"" << value.ToString() << "\")";
}

} // namespace ZOR
