/*
 * A progress bar and a simple horizontal slider, both drawn from a texture whose left half is the
 * empty bar and whose right half is the filled one. The bar turns a percentage into a fraction,
 * from which OnProgressChanged cuts the fill. The slider keeps a value from 0 to 1 and moves a
 * runner along a track as long as the bar less the runner; SetRunnerX is where both the value and
 * the mouse end up. Values set before loading are kept and applied on load.
 */
#include "presentation/GuiProgress.h"

#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"

#include <algorithm>
#include <cmath>

namespace ZOR
{

void ZC_BASEPROGRESS::SetPercent(float p)
{
    const float fraction = p / 100.0f;
    // Not a number counts as 0, since clamp would let it through. 150 percent becomes 1 and counts
    // as full; 25 percent between 0 and 200 gives the value 50.
    m_fraction = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    m_full = m_fraction >= 1.0f;
    m_value = m_minimum + (m_maximum - m_minimum) * m_fraction;
    // Comes last because the handler reads the fraction and the full flag.
    OnProgressChanged();
}

ZC_GUI_PROGRESS_BAR::ZC_GUI_PROGRESS_BAR() : ZC_BASEPROGRESS(-1)
{
    SetType(kGuiTypeProgressBar);
    m_background.SetTransform(&GetTransform());
    m_fill.SetTransform(&GetTransform());
}

ZC_GUI_PROGRESS_BAR::~ZC_GUI_PROGRESS_BAR() = default;

bool ZC_GUI_PROGRESS_BAR::Load(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    if (!id)
        return false;
    SetId(GuiInt(id.value()));
    m_background.Load(element);
    m_fill.Load(element);
    return true;
}

void ZC_GUI_PROGRESS_BAR::OnProgressChanged()
{
    const float f = GetFraction();
    const float w = m_size.x;
    const float h = m_size.y;
    // With f = 0.25 and a width of 200 the fill is 50 wide and shows texels 0.5 to 0.625, a
    // quarter of the right half, so the picture is cut and not squeezed.
    m_fill.SetSize(w * f, h);
    m_fill.SetTexelRect(0.5f, 0.0f, 0.5f + 0.5f * f, 1.0f);
    // Both sprites share the widget's transform: shifted by half the width,
    // the fill's left middle lies on the left edge of the centred background.
    m_fill.SetHotSpot(HS_ML, w / 2.0f, 0.0f);
    // Falling below full arms the callback and reaching full uses it up, so setting 100 percent
    // again does not call it twice.
    if (!IsFull())
    {
        m_armed = true;
    }
    else if (m_armed)
    {
        InvokeCallback(m_fullRecord, this);
        m_armed = false;
    }
}

void ZC_GUI_PROGRESS_BAR::Draw()
{
    m_background.Draw();
    m_fill.Draw();
}

void ZC_GUI_PROGRESS_BAR::LoadResources()
{
    m_background.AcquireTexture();
    m_fill.AcquireTexture();
    // A width of -1 means that no size was given. The texture holds two bars side by side, hence
    // half its width.
    if (m_size.x == -1.0f)
        m_size = ZS_VECTOR2f(m_background.GetWidth() / 2.0f, m_background.GetHeight());
    m_background.SetSize(m_size);
    m_background.SetGridFrame(2, 1, 0);
    // Cuts the fill anew, now that the size is known, for a percentage set before loading.
    OnProgressChanged();
}

void ZC_GUI_PROGRESS_BAR::ReleaseResources()
{
    m_background.ReleaseTexture();
    m_fill.ReleaseTexture();
}

void ZC_GUI_PROGRESS_BAR::SetAlpha(float alpha)
{
    m_background.SetAlpha(alpha);
    m_fill.SetAlpha(alpha);
}

ZC_GUI_SIMPLE_SLIDER::ZC_GUI_SIMPLE_SLIDER(std::int32_t id, std::string barTextureName, std::string runnerTextureName)
    : ZC_GUI_TEXTURED(id), m_barTextureName(std::move(barTextureName)),
      m_runnerTextureName(std::move(runnerTextureName))
{
}

ZC_GUI_SIMPLE_SLIDER::~ZC_GUI_SIMPLE_SLIDER()
{
    ReleaseResources();
}

// Leftmost place of the runner's centre on the screen: a bar 200 wide at 300 with a runner of 20
// has a track of 180 and starts at 210. Needs m_bar.
float ZC_GUI_SIMPLE_SLIDER::TrackLeft() const
{
    return m_bar->transform->GetWorld().position.x - m_track / 2.0f;
}

// Takes a screen position and returns the one the runner was held to, or x itself when nothing is
// built or the track has no length.
std::int32_t ZC_GUI_SIMPLE_SLIDER::SetRunnerX(std::int32_t x)
{
    if (m_bar == nullptr || m_runner == nullptr)
        return x;
    if (!(m_track > 0.0f))
    {
        // No room to move: the runner stays in the middle and the value as
        // it is (dividing by the track would make it not a number).
        m_runner->transform->SetPosition(0.0f, 0.0f, 0.0f);
        return x;
    }
    const float left = TrackLeft();
    const float held = std::trunc(std::min(std::max(static_cast<float>(x), left), left + m_track));
    // The truncation can fall just outside a track whose ends are not whole
    // points; the value stays in [0, 1].
    m_value = std::clamp((held - left) / m_track, 0.0f, 1.0f);
    // Relative to the bar's middle: on the track of 180 starting at 210, x = 255 gives the value
    // 0.25 and puts the runner at -45.
    m_runner->transform->SetPosition(m_value * m_track - m_track / 2.0f, 0.0f, 0.0f);
    return static_cast<std::int32_t>(held);
}

void ZC_GUI_SIMPLE_SLIDER::SetValue(float value)
{
    if (std::isnan(value))
        return;
    m_value = std::clamp(value, 0.0f, 1.0f);
    // Going through SetRunnerX rounds the value to whole points: 0.333 on that track lands on 269
    // and is kept as 59 / 180, about 0.328. Without a bar the value just waits for Build.
    if (m_bar != nullptr && m_track > 0.0f)
        SetRunnerX(static_cast<std::int32_t>(std::trunc(TrackLeft() + m_track * m_value)));
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::OnMouseDown()
{
    SetEventCode(kGuiEventNone);
    // Only the runner can be grabbed; a press on the rest of the bar gives no press event.
    if (m_hitArea != nullptr && m_track > 0.0f && m_hitArea->HitTest(GetCursorX(), GetCursorY()))
    {
        m_dragging = true;
        SetEventCode(kGuiEventPress);
    }
    return Report();
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::OnMouseMove()
{
    SetEventCode(kGuiEventNone);
    // No hit test while dragging, so the cursor may leave the runner; SetRunnerX holds it to the
    // track.
    if (m_dragging)
    {
        SetRunnerX(static_cast<std::int32_t>(std::trunc(GetCursorX())));
        SetEventCode(kGuiEventDrag);
    }
    return Report();
}

ZS_GUI_EVENT* ZC_GUI_SIMPLE_SLIDER::OnMouseUp()
{
    SetEventCode(kGuiEventNone);
    if (m_dragging)
    {
        m_dragging = false;
        SetEventCode(kGuiEventClick);
    }
    return Report();
}

// Draws the one bar quad twice, first the empty half at full width and then the filled half over
// it up to the runner.
void ZC_GUI_SIMPLE_SLIDER::Draw()
{
    if (m_bar == nullptr)
        return;
    const float width = m_barSize.x;
    m_bar->SetTexelRect(0.0f, 0.0f, 0.5f, 1.0f);
    m_bar->SetWidth(width);
    m_bar->DrawWorld();
    if (width > 0.0f && m_runner != nullptr)
    {
        // The filled half reaches the runner's centre; the bar's pivot stays
        // in its middle, so its left edge does not move.
        const float barX = m_bar->transform->GetWorld().position.x;
        const float runnerX = m_runner->transform->GetWorld().position.x;
        // With the bar's middle at 300, a width of 200 and the runner at 255, f is 0.275 and the
        // filled part is 55 wide.
        const float f = std::clamp((runnerX - (barX - width / 2.0f)) / width, 0.0f, 1.0f);
        m_bar->SetTexelRect(0.5f, 0.0f, 0.5f + 0.5f * f, 1.0f);
        m_bar->SetWidth(width * f);
        m_bar->DrawWorld();
        // The quad is used again, so it gets its full width back.
        m_bar->SetWidth(width);
    }
    if (m_runner != nullptr)
        m_runner->DrawWorld();
}

bool ZC_GUI_SIMPLE_SLIDER::Build()
{
    if (GetPresentationRepository() == nullptr)
        return false;
    ZS_TEXTURE* const runnerTexture = Take(m_runnerTextureName);
    ZS_TEXTURE* const barTexture = Take(m_barTextureName);
    if (runnerTexture == nullptr || barTexture == nullptr)
        return false; // no renderer: nothing to draw with
    m_bar = std::make_unique<ZCQuad>(barTexture, nullptr);
    Bind(*m_bar, m_barTextureName);
    m_bar->transform->parent = &GetTransform();
    m_barSize = ZS_VECTOR2f(static_cast<float>(barTexture->width) / 2.0f, static_cast<float>(barTexture->height));
    m_bar->SetSize(m_barSize);
    m_bar->SetHotSpot(HS_MID);

    m_runner = std::make_unique<ZCQuad>(runnerTexture, nullptr);
    Bind(*m_runner, m_runnerTextureName);
    // With the bar as parent, the runner's position counts from the bar's middle, as SetRunnerX
    // writes it.
    m_runner->transform->parent = m_bar->transform;
    m_runner->SetHotSpot(HS_MID);
    m_runnerSize = ZS_VECTOR2f(m_runner->GetWidth(), m_runner->GetHeight());

    m_track = m_barSize.x - m_runnerSize.x;
    // Tied to the runner's transform, so the grab area moves along with it.
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, m_runner->transform, m_runnerSize.x,
                                            m_runnerSize.y);
    // Puts the runner where a value set before loading belongs. Without a track, any argument
    // leads to the branch that centres it.
    if (m_track > 0.0f)
        SetRunnerX(static_cast<std::int32_t>(std::trunc(TrackLeft() + m_track * m_value)));
    else
        SetRunnerX(0);
    return true;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildProgressBar(const pugi::xml_node& element)
{
    auto bar = std::make_unique<ZC_GUI_PROGRESS_BAR>();
    // The bar carries the id -1 until Load reads one; without an ID the element makes no widget.
    if (!bar->Load(element))
        return nullptr;
    ApplyCommonKeys(*bar, element);
    return bar;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildSimpleSlider(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute bar = element.attribute("PROGRESS");
    const pugi::xml_attribute runner = element.attribute("RUNNER");
    if (!id || !bar || !runner)
        return nullptr;
    auto slider = std::make_unique<ZC_GUI_SIMPLE_SLIDER>(GuiInt(id.value()), bar.value(), runner.value());
    ApplyCommonKeys(*slider, element);
    return slider;
}

} // namespace ZOR
