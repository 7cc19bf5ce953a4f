#pragma once

// UTF-8 <-> wide text. Wide texts hold one code point per wchar_t (32 bits on our platforms).
// Damaged input never fails: each byte that does not start a valid sequence (overlong forms,
// surrogates, values above U+10FFFF, cut-off sequences) becomes U+FFFD, and so does each wide
// character that is not a Unicode scalar value.

#include <string>
#include <string_view>

namespace ZOR
{

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

} // namespace ZOR
