/*
 * Typed reads and writes over a keyed table of gAny values. Reads never add a key: a missing one
 * gives a default value, an empty gPlist or a shared empty gAny. The setters pair their value with
 * a text converter and go through Store, which reports the key to the change callback.
 */
#include "core/Plist.h"

namespace ZOR {

namespace {

const gAny& SharedEmptyValue()
{
    static const gAny empty;
    return empty;
}

} // namespace

bool gPlist::Has(const char* key) const
{
    return m_entries.find(key) != m_entries.end();
}

template <AnyKind T>
T gPlist::GetTyped(const char* key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? T{} : it->second.Get<T>();
}

bool gPlist::GetBool(const char* key) const
{
    return GetTyped<bool>(key);
}

int gPlist::GetInt(const char* key) const
{
    return GetTyped<std::int32_t>(key);
}

float gPlist::GetFloat(const char* key) const
{
    return GetTyped<float>(key);
}

std::string gPlist::GetString(const char* key) const
{
    return GetTyped<std::string>(key);
}

// Gives an empty gPlist both for a missing key and when GetIf finds no dictionary under it, so a
// caller cannot tell the two apart.
gPlist gPlist::GetDictionary(const char* key) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return gPlist();
    const gAnyDictionary* nested = it->second.GetIf<gAnyDictionary>();
    return nested ? gPlist(*nested) : gPlist();
}

const gAny& gPlist::ValueAt(const char* key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? SharedEmptyValue() : it->second;
}

// The callback runs after the write, so it can already read the new value; it also runs when the
// value is unchanged.
void gPlist::Store(const char* key, gAny value)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        m_entries.emplace(key, std::move(value));
    else
        it->second = std::move(value);
    m_changeCallback(key, this);
}

void gPlist::SetBool(const char* key, bool value)
{
    Store(key, gAny(value, AnyBoolToText));
}

void gPlist::SetInt(const char* key, int value)
{
    Store(key, gAny(value, AnyIntToText));
}

void gPlist::SetFloat(const char* key, float value)
{
    Store(key, gAny(value, AnyFloatToText));
}

void gPlist::SetString(const char* key, const char* value)
{
    Store(key, gAny(std::string(value ? value : ""), AnyStringToText));
}

} // namespace ZOR
