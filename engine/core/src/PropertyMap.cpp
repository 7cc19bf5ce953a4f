/*
 * Keeps settings by key, each held at once as int, unsigned, float, text and vector. Write fills
 * all five views from one value, and the number, text and vector setters then call the property's
 * change callback. The map points that callback at itself, with its own address as context, and
 * passes the key and property on to its own callback. Because that address is stored in the
 * entries, every copy or move has to register them again.
 */
#include "core/PropertyMap.h"

#include <ostream>
#include <type_traits>
#include <utility>

#include "core/Text.h"

namespace ZOR
{

// --- ZCProperty -------------------------------------------------------------------------------

void ZCProperty::Write(ZS_VECTOR2f value)
{
    m_vector = value;
    m_text = value.ToString();
    // Zeroed so that no numeric view keeps a number from the previous value.
    m_int = 0;
    m_uint = 0;
    m_float = 0.0f;
}

void ZCProperty::Write(unsigned value)
{
    // The text is the same 32 bits read as signed: 4294967295 is written "-1".
    m_int = static_cast<int>(value);
    m_uint = value;
    // A float has 24 significant bits, so large values round: 4294967295 becomes 4294967296.0.
    m_float = static_cast<float>(value);
    m_text = ToString(m_int);
    m_vector = ZS_VECTOR2f();
}

// Each view reads the same text by its own rules: "2.5" gives int 2 and float 2.5, "-1" gives int
// -1 and unsigned 4294967295, and "abc" gives 0 for all three numbers.
void ZCProperty::Write(std::string_view text)
{
    m_text.assign(text);
    m_vector = ZS_VECTOR2f();
    m_vector.Parse(m_text);
    m_int = ParseInt(m_text);
    m_uint = ParseUInt(m_text);
    m_float = ParseFloat(m_text);
}

void ZCProperty::SetVector(ZS_VECTOR2f value)
{
    Write(value);
    m_changed(this);
}

void ZCProperty::SetUInt(unsigned value)
{
    Write(value);
    m_changed(this);
}

// The text must not be null, because it is converted to a string_view; the map's own SetText
// replaces null before it gets this far.
void ZCProperty::SetText(const char* text)
{
    Write(text);
    m_changed(this);
}

void ZCProperty::SetText(std::string_view text)
{
    Write(text);
    m_changed(this);
}

// The text is "1" or "0" rather than "true" or "false", so parsing it gives back the same numbers.
void ZCProperty::SetBool(bool value)
{
    m_int = value ? 1 : 0;
    m_uint = value ? 1u : 0u;
    m_float = value ? 1.0f : 0.0f;
    m_text = BoolToString(value);
    m_vector = ZS_VECTOR2f();
}

// --- ZCPropertyMap ----------------------------------------------------------------------------

ZCPropertyMap::ZCPropertyMap(const ZCPropertyMap& other) : m_entries(other.m_entries), m_changed(other.m_changed)
{
    AdoptEntries();
}

ZCPropertyMap::ZCPropertyMap(ZCPropertyMap&& other) noexcept
    : m_entries(std::move(other.m_entries)), m_changed(other.m_changed)
{
    // A moved-from container is only promised to be valid, not empty, so the source is cleared
    // explicitly.
    other.m_entries.clear();
    AdoptEntries();
}

ZCPropertyMap& ZCPropertyMap::operator=(const ZCPropertyMap& other)
{
    if (this != &other)
    {
        m_entries = other.m_entries;
        m_changed = other.m_changed;
        AdoptEntries();
    }
    return *this;
}

ZCPropertyMap& ZCPropertyMap::operator=(ZCPropertyMap&& other) noexcept
{
    // Without this check, moving a map onto itself would clear its own entries below.
    if (this != &other)
    {
        m_entries = std::move(other.m_entries);
        other.m_entries.clear();
        m_changed = other.m_changed;
        AdoptEntries();
    }
    return *this;
}

ZCPropertyMap::~ZCPropertyMap() = default;

// Copied properties still name the map they came from; a change must reach this one instead.
void ZCPropertyMap::AdoptEntries()
{
    for (auto& [key, property] : m_entries)
        property.SetChangeCallback(this, &ZCPropertyMap::OnPropertyChanged);
}

// A missing key gives one shared empty property and adds nothing to the map.
const ZCProperty& ZCPropertyMap::Get(std::string_view key) const
{
    static const ZCProperty empty;
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? found->second : empty;
}

bool ZCPropertyMap::Has(std::string_view key) const
{
    return m_entries.find(key) != m_entries.end();
}

// try_emplace leaves an existing entry untouched, so that case goes on to the setter matching the
// value's type. A new entry is already built from the value: it only gets its callback attached,
// and adding a key sends no change notice.
template <typename Value> void ZCPropertyMap::Store(std::string_view key, Value value)
{
    const auto [entry, inserted] = m_entries.try_emplace(std::string(key), value);
    ZCProperty& property = entry->second;
    if (inserted)
    {
        property.SetChangeCallback(this, &ZCPropertyMap::OnPropertyChanged);
        return;
    }
    if constexpr (std::is_same_v<Value, unsigned>)
        property.SetUInt(value);
    else if constexpr (std::is_same_v<Value, bool>)
        property.SetBool(value);
    else if constexpr (std::is_same_v<Value, ZS_VECTOR2f>)
        property.SetVector(value);
    else
        property.SetText(value);
}

void ZCPropertyMap::SetUInt(std::string_view key, unsigned value)
{
    Store(key, value);
}

void ZCPropertyMap::SetText(std::string_view key, const char* value)
{
    // Null becomes empty text here, since a string_view cannot be built from a null pointer.
    Store(key, std::string_view(value != nullptr ? value : ""));
}

void ZCPropertyMap::SetText(std::string_view key, std::string_view value)
{
    Store(key, value);
}

void ZCPropertyMap::SetVector(std::string_view key, ZS_VECTOR2f value)
{
    Store(key, value);
}

void ZCPropertyMap::SetBool(std::string_view key, bool value)
{
    Store(key, value);
}

// Merges into the map without clearing it: keys absent from the node keep their values, and of two
// elements with the same key the later one wins.
void ZCPropertyMap::LoadXml(pugi::xml_node node)
{
    // Only elements carry settings: a comment or stray text would otherwise add an empty key.
    for (const pugi::xml_node child : node.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        const char* key = child.attribute("key").as_string();
        const std::string_view value = child.attribute("value").as_string();
        // The match is exact: "true" is stored with the text "1", while "True" stays as text and
        // reads as int 0.
        if (value == "true")
            SetBool(key, true);
        else if (value == "false")
            SetBool(key, false);
        else
            SetText(key, value);
    }
}

// A property does not know its key, so the entry is found by comparing addresses, in time linear
// in the map's size. Without a callback the search is skipped.
void ZCPropertyMap::NotifyChange(ZCProperty* property)
{
    if (!m_changed)
        return;
    for (auto& [key, held] : m_entries)
    {
        if (&held == property)
        {
            // Return at once: the callback may change the map.
            m_changed(key.c_str(), property);
            return;
        }
    }
}

void ZCPropertyMap::OnPropertyChanged(void* context, ZCProperty* property)
{
    static_cast<ZCPropertyMap*>(context)->NotifyChange(property);
}

const ZCProperty& GetEmptyMarkerProperty()
{
    static const ZCProperty marker("_EMPTY_");
    return marker;
}

// Prints all the views because they can differ for one value, as with text "2.5", whose int is 2.
void PrintTo(const ZCProperty& p, std::ostream* os)
{
    *os << "{int " << p.GetInt() << ", uint " << p.GetUInt() << ", float " << p.GetFloat() << ", text \""
        << p.GetString() << "\", vector (" << p.GetVector().x << ", " << p.GetVector().y << ")}";
}

} // namespace ZOR
