/*
 * Holds widgets under one root and passes input, updates, alpha and resource calls down from it.
 * Drawing does not walk the tree: it runs through flat lists, one per depth, that RebuildLayers
 * makes. After adding or attaching widgets, call RebuildLayers, or Draw will not show them.
 */
#include "presentation/GuiTree.h"

#include <algorithm>

namespace ZOR
{

ZCGuiTree::ZCGuiTree() : m_root(std::make_unique<ZC_GUI_OBJECT>(0)) {}

ZCGuiTree::~ZCGuiTree() = default;

ZC_GUI_OBJECT* ZCGuiTree::AddWidget(std::unique_ptr<ZC_GUI_OBJECT> widget)
{
    return m_root->AddChild(std::move(widget));
}

void ZCGuiTree::AttachWidget(ZC_GUI_OBJECT& widget)
{
    m_root->AddChildUnlinked(widget);
}

void ZCGuiTree::RemoveAll()
{
    // The layers hold plain pointers to the widgets, so they are emptied before the root lets its
    // children go.
    m_layers.clear();
    m_lastEvent = nullptr;
    m_root->RemoveAllChildren();
}

ZC_GUI_OBJECT* ZCGuiTree::FindById(std::int32_t id) const
{
    return m_root->FindById(id);
}

ZS_GUI_EVENT* ZCGuiTree::OnMouseDown()
{
    return m_lastEvent = m_root->DispatchMouseDown();
}
ZS_GUI_EVENT* ZCGuiTree::OnMouseUp()
{
    return m_lastEvent = m_root->DispatchMouseUp();
}
ZS_GUI_EVENT* ZCGuiTree::OnMouseMove()
{
    return m_lastEvent = m_root->DispatchMouseMove();
}
ZS_GUI_EVENT* ZCGuiTree::Update()
{
    return m_lastEvent = m_root->UpdateRecursive();
}

void ZCGuiTree::Draw()
{
    // A whole depth is drawn before the next, so children land over every widget of their parent's
    // level, not just over the parent.
    for (const Layer& layer : m_layers)
    {
        for (ZC_GUI_OBJECT* widget : layer)
            widget->Draw();
    }
}

void ZCGuiTree::CollectLayers(const ZC_GUI_OBJECT& node, std::size_t depth)
{
    // Depth 0 is the root's children; the root itself is in no layer and is not drawn.
    if (m_layers.size() <= depth)
        m_layers.resize(depth + 1);
    for (ZC_GUI_OBJECT* child : node.GetChildren())
    {
        m_layers[depth].push_back(child);
        if (!child->GetChildren().empty())
            CollectLayers(*child, depth + 1);
    }
}

void ZCGuiTree::RebuildLayers()
{
    m_layers.clear();
    if (m_root->GetChildren().empty())
        return;
    CollectLayers(*m_root, 0);
    // Widgets of one texture are made adjacent, groups in the order their
    // texture first appears and each group in tree order, so consecutive
    // draws share the renderer's batch while the tree order among the rest
    // is kept.
    for (Layer& layer : m_layers)
    {
        // Textures A B A C B come out as A A B B C. Widgets without a texture form a group of
        // their own.
        Layer grouped;
        grouped.reserve(layer.size());
        std::vector<bool> taken(layer.size(), false);
        for (std::size_t i = 0; i < layer.size(); ++i)
        {
            if (taken[i])
                continue;
            const ZS_TEXTURE* texture = layer[i]->GetTexture();
            // Starting at i is enough, since an earlier widget with this texture would already
            // have taken this one.
            for (std::size_t j = i; j < layer.size(); ++j)
            {
                if (!taken[j] && layer[j]->GetTexture() == texture)
                {
                    taken[j] = true;
                    grouped.push_back(layer[j]);
                }
            }
        }
        layer.swap(grouped);
    }
}

void ZCGuiTree::SetAlpha(float alpha)
{
    m_root->SetAlphaRecursive(alpha);
}
void ZCGuiTree::SetEnabled(bool enabled)
{
    m_root->SetEnabled(enabled);
}
void ZCGuiTree::LoadResources()
{
    m_root->LoadResourcesRecursive();
}
void ZCGuiTree::ReleaseResources()
{
    m_root->ReleaseResourcesRecursive();
}

} // namespace ZOR
