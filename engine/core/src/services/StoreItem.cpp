/*
 * Loads a tree of store items from XML and searches it by name, depth first and in loading order.
 * The catalogue owns the top items and each item owns its nested ones through unique_ptr, so
 * pointers from Find stay valid while the lists grow and must not be deleted by the caller.
 */
#include "core/StoreItem.h"

#include "core/Text.h"

#include <cstring>

namespace ZOR
{
namespace
{

// "endless" is written as "true"/"false" or as a number.
bool ReadEndless(const pugi::xml_attribute& attribute)
{
    const char* text = attribute.as_string();
    if (std::strcmp(text, "true") == 0)
    {
        return true;
    }
    if (std::strcmp(text, "false") == 0)
    {
        return false;
    }
    return ParseInt(text) != 0;
}

} // namespace

void ZCStoreItem::Load(const pugi::xml_node& item, int depth)
{
    for (const char* key : {"name", "price", "annotation", "image", "value"})
    {
        SetText(key, item.attribute(key).as_string());
    }
    SetBool("endless", ReadEndless(item.attribute("endless")));
    // An item at the limit keeps its own attributes but not its nested items, which bounds the
    // recursion on deep input.
    if (depth >= kMaxDepth)
    {
        return;
    }
    for (pugi::xml_node child : item.children("item"))
    {
        auto nested = std::make_unique<ZCStoreItem>();
        nested->Load(child, depth + 1);
        mChildren.push_back(std::move(nested));
    }
}

ZCStoreItem* ZCStoreItem::Find(std::string_view name, int count)
{
    // Unless endless, an item needs a value strictly above count, so items of one name can act as
    // steps: with values 1, 3 and 5 in that order and count 3, the one with 5 is returned. The
    // children of a refused item are still searched.
    if (GetName() == name && (IsEndless() || GetValue() > count))
    {
        return this;
    }
    for (const std::unique_ptr<ZCStoreItem>& child : mChildren)
    {
        if (ZCStoreItem* found = child->Find(name, count))
        {
            return found;
        }
    }
    return nullptr;
}

bool ZCStoreCatalogue::Load(const pugi::xml_node& node)
{
    // Only a null node gives false; one without items gives true and adds nothing.
    if (node.empty())
    {
        return false;
    }
    for (pugi::xml_node item = node.child("item"); item; item = item.next_sibling())
    {
        if (item.type() != pugi::node_element)
        {
            continue;
        }
        auto loaded = std::make_unique<ZCStoreItem>();
        loaded->Load(item);
        mItems.push_back(std::move(loaded));
    }
    return true;
}

ZCStoreItem* ZCStoreCatalogue::Find(std::string_view name, int count) const
{
    for (const std::unique_ptr<ZCStoreItem>& item : mItems)
    {
        if (ZCStoreItem* found = item->Find(name, count))
        {
            return found;
        }
    }
    return nullptr;
}

const ZCProperty* ZCStoreCatalogue::GetProperty(std::string_view itemName, std::string_view key) const
{
    // With -1 as the count, a value of 0 or more passes, so for such items the name alone decides.
    const ZCStoreItem* item = Find(itemName, -1);
    return item == nullptr ? nullptr : &item->Get(key);
}

} // namespace ZOR
