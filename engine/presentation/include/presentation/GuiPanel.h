#pragma once

// Backgrounds that can be dragged.
//
// ZC_GUI_PANEL is one texture at its own size (a size set later stretches
// it). ZC_GUI_PANEL9 is a nine-piece frame: four corners at their texture's
// size, four edges and a centre that repeat their textures at pixel scale to
// fill the frame, never smaller than its corners.
//
// Both report hover (3, 4), a left press (7) and a left release over them
// (8). A movable one follows the cursor from a left press to a left release
// over it (9 on every step, with the grab record invoked), keeping the
// grabbed point under the cursor in its parent's frame. A release elsewhere
// does not end the drag.
//
// The quads and the hit area are made by the first LoadResources and owned
// by the panel; before that a panel ignores the mouse and draws nothing.

#include "presentation/GuiTextured.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZCQuad;

// What both panels share: the hover and drag state and the mouse handling
// on the hit area the kind makes when it loads.
class ZC_GUI_PANEL_BASE : public ZC_GUI_TEXTURED
{
public:
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;

    void SetMovable(bool movable) { m_movable = movable; }
    bool IsMovable() const { return m_movable; }
    // Invoked with the panel as sender on every drag step; null for none.
    void SetGrabRecord(std::unique_ptr<ZS_CALLBACK> record) { m_grab = std::move(record); }
    const ZS_CALLBACK* GetGrabRecord() const { return m_grab.get(); }
    bool IsHovered() const { return m_hovered; }
    bool IsDragging() const { return m_dragging; }

protected:
    ZC_GUI_PANEL_BASE(std::int32_t id, bool movable) : ZC_GUI_TEXTURED(id), m_movable(movable) {}

    // Null until the kind's first load makes it.
    std::unique_ptr<ZCHitArea> m_hitArea;

private:
    bool m_movable;
    std::unique_ptr<ZS_CALLBACK> m_grab;
    bool m_hovered = false;
    bool m_dragging = false;
    // Cursor minus the panel's own position at the press.
    std::int32_t m_grabX = 0;
    std::int32_t m_grabY = 0;
};

class ZC_GUI_PANEL : public ZC_GUI_PANEL_BASE
{
public:
    ZC_GUI_PANEL(std::int32_t id, std::string textureName);
    ~ZC_GUI_PANEL() override;

    void Draw() override;
    // Stored before loading (the load then takes the texture's size);
    // a negative size counts as 0.
    void SetSize(std::int32_t width, std::int32_t height) override;

    float GetPanelWidth() const { return m_width; }
    float GetPanelHeight() const { return m_height; }
    const ZCQuad* GetQuad() const { return m_quad.get(); }

private:
    bool Build() override;

    std::string m_textureName;
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::unique_ptr<ZCQuad> m_quad;
};

class ZC_GUI_PANEL9 : public ZC_GUI_PANEL_BASE
{
public:
    // Pieces row by row from the top, each row from the left: 1_1 ... 3_3.
    static constexpr std::size_t kPieces = 9;
    using TextureNames = std::array<std::string, kPieces>;

    ZC_GUI_PANEL9(std::int32_t id, TextureNames textureNames);
    ~ZC_GUI_PANEL9() override;

    // Once loaded, whatever the visible flag.
    void Draw() override;
    // Never below the corners once loaded (nor below 0 before).
    void SetSize(std::int32_t width, std::int32_t height) override;

    float GetFrameWidth() const { return m_width; }
    float GetFrameHeight() const { return m_height; }
    float GetMinimumWidth() const { return m_minWidth; }
    float GetMinimumHeight() const { return m_minHeight; }
    // Null until loaded; index 0 is 1_1, 4 the centre, 8 is 3_3.
    const ZCQuad* GetPiece(std::size_t index) const { return m_pieces[index].get(); }

private:
    bool Build() override;
    void Layout();

    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_minWidth = 0.0f;
    float m_minHeight = 0.0f;
    std::array<std::unique_ptr<ZCQuad>, kPieces> m_pieces;
    TextureNames m_textureNames;
    // The hit area's frame: on the widget's, pivot in the middle.
    ZS_TRANSFORM m_hitTransform;
};

// "PANEL" (ID, TEXTURE; MOVABLE, SCRIPTS) and "PANEL9" (ID; TX_1_1 ...
// TX_3_3, MOVABLE).
std::unique_ptr<ZC_GUI_OBJECT> BuildPanel(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> BuildPanel9(const pugi::xml_node& element);

} // namespace ZOR
