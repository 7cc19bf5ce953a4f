#pragma once

// The localised texts of the program, looked up by key.
//
// Filled from an XML spreadsheet ("strings.xml"): Workbook / Worksheet /
// Table / Row, one row per text, the key and the text in two of its cells
// (counted from 1). Texts are UTF-8 as stored in the file. Loaded once on the
// loading thread, read only afterwards. Lookups are linear in the rows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ZOR {

class ZCStringTable {
public:
    // What a key or text holds when its row has no cell in that column.
    static constexpr const char* kNotLoaded = "Value not loaded";

    ZCStringTable() = default;
    ZCStringTable(const ZCStringTable&) = delete;
    ZCStringTable& operator=(const ZCStringTable&) = delete;

    // Appends the rows of the spreadsheet; a column of 0 means the default
    // (key 1, value 2). A document without the spreadsheet's elements adds
    // nothing.
    void Load(const pugi::xml_node& document, unsigned keyColumn = 0, unsigned valueColumn = 0);

    // The text of the first row whose key matches exactly, or the key itself
    // (the same pointer) when none does.
    const char* Find(const char* key) const;
    // A copy of Find's answer; empty for a null key.
    std::string Get(const char* key) const { return key ? Find(key) : ""; }
    std::string Get(const std::string& key) const { return Find(key.c_str()); }

    unsigned GetCount() const { return mCount; }

private:
    struct Entry {
        std::int32_t row;
        std::string key;
        std::string value;
    };

    std::vector<std::unique_ptr<Entry>> mEntries;
    unsigned mCount = 0;
    unsigned mKeyColumn = 1;
    unsigned mValueColumn = 2;
};

} // namespace ZOR
