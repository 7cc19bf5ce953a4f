#pragma once

// ZCProperty is one setting held in every form at once (int, unsigned, float, text and
// two-float vector), so readers ask for the form they need whatever form it was written in.
// ZCPropertyMap is the engine's small settings record: text keys to properties, filled by typed
// setters or from XML children with "key" and "value" attributes. The map owns its properties
// and points each one's change callback at itself, so a property set again is reported with its
// key through the map's own change callback. Copies and moves re-point the callbacks at the new
// map. ZCStoreItem derives from ZCPropertyMap.

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/Closure.h"
#include "core/Vector.h"

namespace ZOR
{

class ZCProperty
{
public:
    using ChangeCallback = Closure<void(ZCProperty* property)>;

    ZCProperty() = default;
    explicit ZCProperty(ZS_VECTOR2f value) { Write(value); }
    explicit ZCProperty(unsigned value) { Write(value); }
    explicit ZCProperty(const char* text) { Write(text); }
    explicit ZCProperty(std::string_view text) { Write(text); }
    explicit ZCProperty(bool value) { SetBool(value); }

    // Each setter rewrites all five forms; all but SetBool then report the change.
    void SetVector(ZS_VECTOR2f value);
    void SetUInt(unsigned value);
    void SetText(const char* text);
    void SetText(std::string_view text);
    void SetBool(bool value);

    int GetInt() const { return m_int; }
    unsigned GetUInt() const { return m_uint; }
    float GetFloat() const { return m_float; }
    bool GetBool() const { return m_int != 0; }
    const std::string& GetString() const { return m_text; }
    const ZS_VECTOR2f& GetVector() const { return m_vector; }

    void SetChangeCallback(void* context, ChangeCallback::Function function) { m_changed = {context, function}; }
    const ChangeCallback& GetChangeCallback() const { return m_changed; }

private:
    void Write(ZS_VECTOR2f value);
    void Write(unsigned value);
    void Write(const char* text) { Write(std::string_view(text != nullptr ? text : "")); }
    void Write(std::string_view text);

    int m_int = 0;
    unsigned m_uint = 0;
    float m_float = 0.0f;
    std::string m_text;
    ZS_VECTOR2f m_vector;
    ChangeCallback m_changed;
};

class ZCPropertyMap
{
public:
    using ChangeCallback = Closure<void(const char* key, ZCProperty* property)>;
    using Entries = std::map<std::string, ZCProperty, std::less<>>;

    ZCPropertyMap() = default;
    ZCPropertyMap(const ZCPropertyMap& other);
    ZCPropertyMap(ZCPropertyMap&& other) noexcept;
    ZCPropertyMap& operator=(const ZCPropertyMap& other);
    ZCPropertyMap& operator=(ZCPropertyMap&& other) noexcept;
    virtual ~ZCPropertyMap();

    // The property under key, or a shared empty one (numbers 0, empty text) when there is none;
    // nothing is inserted.
    const ZCProperty& Get(std::string_view key) const;
    bool Has(std::string_view key) const;

    // A new key is stored silently; an existing key is set again, which reports the change
    // (except SetBool). A value of another kind replaces every form.
    void SetUInt(std::string_view key, unsigned value);
    void SetText(std::string_view key, const char* value);
    void SetText(std::string_view key, std::string_view value);
    void SetVector(std::string_view key, ZS_VECTOR2f value);
    void SetBool(std::string_view key, bool value);

    // Removes every entry; the change callback stays.
    void Clear() { m_entries.clear(); }

    // Each child element's "key" and "value" attributes: "true" and "false" (exactly) are
    // stored as bools, anything else as text.
    void LoadXml(pugi::xml_node node);

    void SetChangeCallback(void* context, ChangeCallback::Function function) { m_changed = {context, function}; }
    void NotifyChange(ZCProperty* property);
    static void OnPropertyChanged(void* context, ZCProperty* property);

    const Entries& GetEntries() const { return m_entries; }

private:
    template <typename Value> void Store(std::string_view key, Value value);
    void AdoptEntries();

    Entries m_entries;
    ChangeCallback m_changed;
};

// A process-wide property whose text is "_EMPTY_" and whose numbers are 0; it lives until exit.
const ZCProperty& GetEmptyMarkerProperty();

void PrintTo(const ZCProperty& property, std::ostream* os);

} // namespace ZOR
