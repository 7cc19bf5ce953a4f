#pragma once

#include "core/PropertyMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace ZOR
{

// One article of the shop as "shop_items.xml" describes it: its properties
// ("name", "price", "annotation", "image", "value", "endless"), kept as a
// property map, and the nested items it owns (for example the levels of one
// upgrade, each with its own "value").
class ZCStoreItem : public ZCPropertyMap
{
public:
    using Children = std::vector<std::unique_ptr<ZCStoreItem>>;

    // Items nested deeper than this (in a damaged file) are left out.
    static constexpr int kMaxDepth = 32;

    // Reads an "item" element and its nested "item" elements; depth is the
    // element's own nesting level (0 for a top-level item).
    void Load(const pugi::xml_node& item, int depth = 0);

    // This item or the first descendant (depth first, children in order)
    // with that name that is endless or whose value is greater than count.
    ZCStoreItem* Find(std::string_view name, int count);

    const std::string& GetName() const { return Get("name").GetString(); }
    const std::string& GetAnnotation() const { return Get("annotation").GetString(); }
    const std::string& GetImage() const { return Get("image").GetString(); }
    int GetPrice() const { return Get("price").GetInt(); }
    int GetValue() const { return Get("value").GetInt(); }
    bool IsEndless() const { return Get("endless").GetBool(); }
    const Children& GetChildren() const { return mChildren; }

private:
    Children mChildren;
};

// The shop's catalogue: the top-level items in file order, owned.
class ZCStoreCatalogue
{
public:
    // Every "item" element under the node (the first "item" child and every
    // element after it) becomes a top-level item. False for an empty node.
    bool Load(const pugi::xml_node& node);

    // The first match of ZCStoreItem::Find over the top-level items in order.
    ZCStoreItem* Find(std::string_view name, int count) const;
    // The property `key` of the first item of that name with a value of 0 or
    // more; the shared empty property when the item lacks the key, null when
    // there is no such item.
    const ZCProperty* GetProperty(std::string_view itemName, std::string_view key) const;

    void Free() { mItems.clear(); }
    const ZCStoreItem::Children& GetItems() const { return mItems; }

private:
    ZCStoreItem::Children mItems;
};

} // namespace ZOR
