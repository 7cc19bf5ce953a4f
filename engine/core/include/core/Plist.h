#pragma once

// ZOR::gPlist: a dictionary from narrow-text keys to gAny values, used for
// settings, configuration, player counters and the level's values. Typed
// getters fall back to defaults (absent key, or a value of another kind);
// typed setters tell the one change callback on every call, changed value or
// not. Copies and assignments carry the entries only: the change callback
// belongs to the object it was set on. Main thread only.

#include "core/Any.h"
#include "core/Closure.h"

#include <string>

namespace ZOR {

class gPlist;

// Called as function(context, key, dictionary) after every typed set.
using PlistChangeCallback = Closure<void(const char* key, gPlist* dictionary)>;

class gPlist {
public:
    gPlist() = default;
    explicit gPlist(gAnyDictionary entries) : m_entries(std::move(entries)) {}
    gPlist(const gPlist& other) : m_entries(other.m_entries) {}
    gPlist& operator=(const gPlist& other)
    {
        m_entries = other.m_entries;
        return *this;
    }
    ~gPlist() = default;

    void SetChangeCallback(void* context, PlistChangeCallback::Function function)
    {
        m_changeCallback = PlistChangeCallback(context, function);
    }
    void SetChangeCallback(PlistChangeCallback callback) { m_changeCallback = callback; }

    bool Has(const char* key) const;

    bool GetBool(const char* key) const;
    int GetInt(const char* key) const;
    float GetFloat(const char* key) const;
    std::string GetString(const char* key) const;
    // A copy of the nested dictionary without a change callback; empty when
    // the key is absent or holds another kind.
    gPlist GetDictionary(const char* key) const;

    // The stored value; a shared empty value when the key is absent.
    const gAny& ValueAt(const char* key) const;

    void SetBool(const char* key, bool value);
    void SetInt(const char* key, int value);
    void SetFloat(const char* key, float value);
    void SetString(const char* key, const char* value);
    void SetString(const char* key, const std::string& value) { SetString(key, value.c_str()); }

    // Direct access for the property-list reader and writers; changes made
    // here call no change callback.
    const gAnyDictionary& Entries() const { return m_entries; }
    gAnyDictionary& Entries() { return m_entries; }

private:
    template <AnyKind T>
    T GetTyped(const char* key) const;
    void Store(const char* key, gAny value);

    gAnyDictionary m_entries;
    PlistChangeCallback m_changeCallback;
};

} // namespace ZOR
