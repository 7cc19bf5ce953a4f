#include "core/StringTable.h"

#include <cstring>

namespace ZOR {

namespace {

// A cell's text: the character data of its first child element (the "Data"
// element of a spreadsheet cell), empty without one.
std::string CellText(const pugi::xml_node& cell)
{
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            return child.child_value();
    }
    return {};
}

} // namespace

void ZCStringTable::Load(const pugi::xml_node& document, unsigned keyColumn, unsigned valueColumn)
{
    mKeyColumn = keyColumn ? keyColumn : 1;
    mValueColumn = valueColumn ? valueColumn : 2;

    // Rows are the first "Row" and every sibling after it, whatever its name.
    pugi::xml_node row = document.child("Workbook").child("Worksheet").child("Table").child("Row");
    std::int32_t number = 0;
    for (; row; row = row.next_sibling()) {
        auto entry = std::make_unique<Entry>(Entry{++number, kNotLoaded, kNotLoaded});
        unsigned column = 0;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            ++column;
            if (column == mKeyColumn)
                entry->key = CellText(cell);
            if (column == mValueColumn)
                entry->value = CellText(cell);
        }
        mEntries.push_back(std::move(entry));
    }
    mCount = static_cast<unsigned>(mEntries.size());
}

const char* ZCStringTable::Find(const char* key) const
{
    if (!key)
        return key;
    const std::size_t length = std::strlen(key);
    for (const auto& entry : mEntries) {
        if (entry->key.size() == length && std::memcmp(entry->key.data(), key, length) == 0)
            return entry->value.c_str();
    }
    return key;
}

} // namespace ZOR
