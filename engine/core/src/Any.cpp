#include "core/Any.h"

#include <array>
#include <charconv>
#include <system_error>

namespace ZOR {

namespace {

template <typename T>
std::string IntegerText(T value)
{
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
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, 6);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

} // namespace

std::string AnyBoolToText(const boost::any& value)
{
    const bool* held = boost::any_cast<bool>(&value);
    return held ? (*held ? "1" : "0") : std::string();
}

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

std::string gAny::ToString() const
{
    return m_textFunction ? m_textFunction(*this) : std::string();
}

} // namespace ZOR
