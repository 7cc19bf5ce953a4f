#pragma once

// The widget tree of a window, panel or page item: a root widget (id 0) that
// owns the widgets added to it, and the draw layers, one flat list per depth,
// precomputed by RebuildLayers so a frame draws in a single pass. Roots of
// other trees attached with AttachWidget are shown and walked, not owned.
// Used by one thread at a time.

#include "presentation/GuiObject.h"

#include <memory>
#include <vector>

namespace ZOR
{

class ZCGuiTree
{
public:
    using Layer = std::vector<ZC_GUI_OBJECT*>;

    ZCGuiTree();
    ~ZCGuiTree();
    ZCGuiTree(const ZCGuiTree&) = delete;
    ZCGuiTree& operator=(const ZCGuiTree&) = delete;

    ZC_GUI_OBJECT* AddWidget(std::unique_ptr<ZC_GUI_OBJECT> widget);
    // Not owned: the widget must outlive its place in this tree or be
    // deleted first (it then leaves the tree by itself).
    void AttachWidget(ZC_GUI_OBJECT& widget);
    // Deletes the owned widgets, detaches the attached ones and empties the
    // layers (they would point at deleted widgets).
    void RemoveAll();
    ZC_GUI_OBJECT* FindById(std::int32_t id) const;

    // The root's walks; each answer is also kept as the last event record.
    ZS_GUI_EVENT* OnMouseDown();
    ZS_GUI_EVENT* OnMouseUp();
    ZS_GUI_EVENT* OnMouseMove();
    ZS_GUI_EVENT* Update();

    // Every layer in order, each widget's own Draw in layer order.
    void Draw();
    void RebuildLayers();
    void SetAlpha(float alpha);
    void SetEnabled(bool enabled);
    void LoadResources();
    void ReleaseResources();

    ZC_GUI_OBJECT& GetRoot() { return *m_root; }
    const std::vector<Layer>& GetLayers() const { return m_layers; }
    ZS_GUI_EVENT* GetLastEvent() const { return m_lastEvent; }

private:
    void CollectLayers(const ZC_GUI_OBJECT& node, std::size_t depth);

    ZS_GUI_EVENT* m_lastEvent = nullptr;
    std::unique_ptr<ZC_GUI_OBJECT> m_root;
    std::vector<Layer> m_layers;
};

} // namespace ZOR
