#pragma once

// Value widgets drawn from a two-half texture: the left half is the empty
// bar, the right half the filled one.
//
// ZC_GUI_PROGRESS_BAR shows a fraction the program sets and calls its full
// record once each time it rises to full. ZC_GUI_SIMPLE_SLIDER is a
// horizontal bar with a runner the player drags; its value runs from 0 to 1
// and owners read it when the move walk reports a drag (9) or the release a
// click (8). The runner's track is the bar's width less the runner's; a
// slider whose track is 0 or less keeps its value and refuses drags.

#include "presentation/GuiObject.h"
#include "presentation/GuiTextured.h"
#include "presentation/Sprite.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZCQuad;

// The progress arithmetic: a fraction in [0, 1] and the value it gives
// between a minimum and a maximum.
class ZC_BASEPROGRESS : public ZC_GUI_OBJECT
{
public:
    explicit ZC_BASEPROGRESS(std::int32_t id) : ZC_GUI_OBJECT(id) {}

    // p in percent, held to 0..100 (not a number counts as 0).
    void SetPercent(float p);
    float GetPercent() const { return m_fraction * 100.0f; }
    float GetFraction() const { return m_fraction; }
    float GetValue() const { return m_value; }
    bool IsFull() const { return m_full; }

protected:
    // After every change of the fraction.
    virtual void OnProgressChanged() = 0;

private:
    bool m_full = false;
    float m_minimum = 0.0f;
    float m_maximum = 100.0f;
    float m_value = 0.0f;
    float m_fraction = 0.0f;
};

class ZC_GUI_PROGRESS_BAR : public ZC_BASEPROGRESS
{
public:
    ZC_GUI_PROGRESS_BAR();
    ~ZC_GUI_PROGRESS_BAR() override;

    // The id and both sprites from one element; false without "ID".
    bool Load(const pugi::xml_node& element);

    // Background, then fill, whatever the visible flag.
    void Draw() override;
    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // Called with the bar as the sender each time it becomes full; not
    // owned, null for none.
    void SetFullRecord(const ZS_CALLBACK* record) { m_fullRecord = record; }
    // Width and height of the bar; (-1, -1) until loaded unless set.
    ZS_VECTOR2f GetSize() const { return m_size; }
    const G_SPRITE& GetBackground() const { return m_background; }
    const G_SPRITE& GetFill() const { return m_fill; }

protected:
    void OnProgressChanged() override;

private:
    const ZS_CALLBACK* m_fullRecord = nullptr;
    bool m_armed = false;
    ZS_VECTOR2f m_size{-1.0f, -1.0f};
    G_SPRITE m_background;
    G_SPRITE m_fill;
};

class ZC_GUI_SIMPLE_SLIDER : public ZC_GUI_TEXTURED
{
public:
    // Resource names of the two-half bar texture and the runner texture.
    ZC_GUI_SIMPLE_SLIDER(std::int32_t id, std::string barTextureName, std::string runnerTextureName);
    // Gives the textures back.
    ~ZC_GUI_SIMPLE_SLIDER() override;

    // A press on the runner starts a drag (7).
    ZS_GUI_EVENT* OnMouseDown() override;
    // While dragging, the runner follows the cursor (9).
    ZS_GUI_EVENT* OnMouseMove() override;
    // Any release ends a drag (8).
    ZS_GUI_EVENT* OnMouseUp() override;
    // Once loaded, whatever the visible flag.
    void Draw() override;

    // Held to [0, 1] (not a number is ignored); before loading it is kept
    // and applied by the load.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // Places the runner's centre at x (world units) held to the track, and
    // sets the value from it; answers the x used.
    std::int32_t SetRunnerX(std::int32_t x);

    bool IsDragging() const { return m_dragging; }
    float GetTrack() const { return m_track; }
    ZS_VECTOR2f GetBarSize() const { return m_barSize; }
    ZS_VECTOR2f GetRunnerSize() const { return m_runnerSize; }
    const ZCQuad* GetBar() const { return m_bar.get(); }
    const ZCQuad* GetRunner() const { return m_runner.get(); }

private:
    bool Build() override;
    float TrackLeft() const;

    std::string m_barTextureName;
    std::string m_runnerTextureName;
    ZS_VECTOR2f m_runnerSize{0.0f, 0.0f};
    ZS_VECTOR2f m_barSize{0.0f, 0.0f};
    std::unique_ptr<ZCQuad> m_bar;
    std::unique_ptr<ZCQuad> m_runner;
    std::unique_ptr<ZCHitArea> m_hitArea;
    float m_track = 0.0f;
    float m_value = 0.0f;
    bool m_dragging = false;
};

std::unique_ptr<ZC_GUI_OBJECT> BuildProgressBar(const pugi::xml_node& element);
std::unique_ptr<ZC_GUI_OBJECT> BuildSimpleSlider(const pugi::xml_node& element);

} // namespace ZOR
