#pragma once

// Button sliders: a knob dragged along a straight track between two points,
// with an end button at each end that steps the value down or up.
//
// ZC_BASESLIDER keeps the value arithmetic (range, step, snapping), the three
// parts' states and their circular hit areas, and answers the mouse walks
// and the per-frame poll. ZC_GUI_SLIDER13 (element "SLIDER13") draws it from
// one texture of 13 equal cells: minus button, plus button and knob (normal,
// hover, pressed each), start cap, track, end cap and fill. The widget sits
// in the middle of its two points; the parts' transforms are its children.
// The value-changed record is owned by the slider and invoked, without a
// sender, whenever the value is set (not during a drag).

#include "presentation/GuiObject.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZCQuad;

class ZC_BASESLIDER : public ZC_GUI_OBJECT
{
public:
    enum PartState : std::int32_t
    {
        kNormal = 0,
        kHover = 1,
        kPressed = 2,
    };
    enum Part : int
    {
        kMinus = 0,
        kPlus = 1,
        kKnob = 2,
    };

    // Points in the parent's frame. radius: the length an end button takes
    // (whole points); knobRadius: the radius of the three hit circles.
    ZC_BASESLIDER(std::int32_t id, ZS_VECTOR2f start, ZS_VECTOR2f end, float radius, float knobRadius,
                  float buttonDistance, float minimum, float maximum, float step, float value);
    ~ZC_BASESLIDER() override;

    ZS_GUI_EVENT* Update() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;

    // Held to the maximum, then to the minimum; places the knob and invokes
    // the value-changed record.
    virtual void SetValue(float value);
    void SetRange(float minimum, float maximum);
    void SetRadius(float radius);
    // Ends relative to the widget: the end buttons go there, then the range
    // is applied again.
    void SetEnds(ZS_VECTOR2f minusEnd, ZS_VECTOR2f plusEnd);

    void SetValueChangedRecord(std::unique_ptr<ZS_CALLBACK> record) { m_valueChanged = std::move(record); }
    ZS_CALLBACK* GetValueChangedRecord() const { return m_valueChanged.get(); }

    float GetValue() const { return m_value; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    float GetStep() const { return m_step; }
    float GetRadius() const { return m_radius; }
    float GetButtonOffset() const { return m_buttonOffset; }
    std::int32_t GetState(Part part) const { return m_states[part]; }
    bool IsDragging() const { return m_dragging; }
    ZS_VECTOR2f GetDirection() const { return m_direction; }
    // Positions relative to the widget.
    ZS_VECTOR2f GetPartPosition(Part part) const { return m_parts[part].GetPositionVec2(); }
    const ZS_TRANSFORM& GetPartTransform(Part part) const { return m_parts[part]; }
    // The cursor test of the track: within an ellipse around it whose width
    // is 5 % of its length.
    bool IsCursorOnTrack() const;

protected:
    // The ends again from the stored points with the current radius; the
    // widget moves to their middle and the stored points become the ends,
    // relative to the widget.
    void ResetEnds();
    ZS_VECTOR2f GetStart() const { return m_start; }
    ZS_VECTOR2f GetEnd() const { return m_end; }
    ZS_TRANSFORM& PartTransform(Part part) { return m_parts[part]; }
    float GetButtonDistance() const { return m_buttonDistance; }

private:
    // The ends moved inward by half the radius; the widget goes to their
    // middle. Answers them relative to the widget.
    std::pair<ZS_VECTOR2f, ZS_VECTOR2f> PlaceEnds(ZS_VECTOR2f start, ZS_VECTOR2f end);
    bool CursorIn(Part part) const;
    void Hover(Part part);
    void Drag();
    void EndDrag();
    // The per-frame poll of one part; true when the press answered the walk.
    bool Poll(Part part);

    float m_buttonOffset = 0.0f;
    float m_minimum;
    float m_maximum;
    float m_step;
    float m_value;
    ZS_VECTOR2f m_start;
    ZS_VECTOR2f m_end;
    bool m_pointsRelative = false; // the stored points are widget-relative ends
    float m_radius = 0.0f;
    std::array<std::int32_t, 3> m_states{kNormal, kNormal, kNormal};
    bool m_dragging = false;
    float m_pointsPerUnit = 0.0f;
    ZS_VECTOR2f m_trackVector;
    ZS_VECTOR2f m_offsetVector;
    ZS_VECTOR2f m_direction;
    std::array<ZS_TRANSFORM, 3> m_parts;
    std::array<std::unique_ptr<ZCHitArea>, 3> m_hitAreas;
    std::unique_ptr<ZS_CALLBACK> m_valueChanged;
    float m_buttonDistance;
};

class ZC_GUI_SLIDER13 : public ZC_BASESLIDER
{
public:
    // The quads the slider draws, in draw order.
    enum Piece : int
    {
        kStartCap = 0,
        kEndCap,
        kTrack,
        kFill,
        kMinusButton,
        kPlusButton,
        kKnobButton,
        kPieceCount
    };

    ZC_GUI_SLIDER13(std::int32_t id, std::string textureName, ZS_VECTOR2f start, ZS_VECTOR2f end,
                    float radius, float buttonDistance, float minimum, float maximum, float step,
                    float value);
    ~ZC_GUI_SLIDER13() override;

    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;
    // Once loaded, whatever the visible flag.
    void Draw() override;
    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;
    void SetValue(float value) override;

    bool IsLoaded() const { return m_loaded; }
    const ZCQuad* GetPiece(Piece piece) const { return m_quads[piece].get(); }
    float GetCellWidth() const { return m_cellWidth; }
    float GetCellHeight() const { return m_cellHeight; }
    float GetTrackLength() const { return m_trackLength; }
    float GetFillLength() const { return m_fillLength; }

private:
    void UpdateFill();
    void ShowFrames();
    ZS_GUI_EVENT* AfterHandler(ZS_GUI_EVENT* answer);

    std::string m_textureName;
    ZS_TEXTURE* m_texture = nullptr;
    std::array<std::unique_ptr<ZCQuad>, kPieceCount> m_quads;
    std::array<ZS_TRANSFORM, 4> m_pieceTransforms; // caps, track and fill
    float m_cellWidth = 0.0f;
    float m_cellHeight = 0.0f;
    ZS_VECTOR2f m_inset;
    ZS_VECTOR2f m_startCapPosition;
    ZS_VECTOR2f m_middlePosition;
    ZS_VECTOR2f m_endCapPosition;
    ZS_VECTOR2f m_fillPosition;
    float m_fillLength = 0.0f;
    float m_trackLength = 0.0f;
    bool m_loaded = false;
};

std::unique_ptr<ZC_GUI_OBJECT> BuildSlider13(const pugi::xml_node& element);

} // namespace ZOR
