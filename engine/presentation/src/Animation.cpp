/*
 * Animates a sprite by moving its texture rectangle over a grid of equal cells, one cell per
 * frame. SetGrid works out the cell size, SetFrame turns a frame number into a rectangle, and
 * Update decides when to call SetFrame and which frame follows. Play has to be called before
 * Update does anything. After SetFrame, m_current is the frame on show; after a step in Update it
 * is the one to show next.
 */
#include "presentation/Sprite.h"

#include "core/Application.h"
#include "core/Text.h"
#include "core/Vector.h"

#include <pugixml.hpp>

#include <utility>

namespace ZOR
{

namespace
{

// Layout booleans: true when the text begins with 1, t, T, y or Y.
bool TextIsTrue(const char* text)
{
    const char c = text != nullptr ? text[0] : '\0';
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

} // namespace

G_ANIMATION::G_ANIMATION()
{
    state &= ~RenderState::kAddressMask;
    SetFrame(0);
}

// The delegated constructor sets the defaults first, so attributes missing from the element keep
// them.
G_ANIMATION::G_ANIMATION(const pugi::xml_node& element) : G_ANIMATION() { G_ANIMATION::Load(element); }

void G_ANIMATION::SetGrid(int columns, int rows)
{
    m_columns = columns > 0 ? columns : 1;
    m_rows = rows > 0 ? rows : 1;
    m_cellWidth = 1.0f / static_cast<float>(m_columns);
    m_cellHeight = 1.0f / static_cast<float>(m_rows);
    // A 1 x 1 grid leaves the sprite's size alone. Otherwise the size becomes one cell in whole
    // pixels: a 256 x 128 texture on a 4 x 2 grid gives 64 x 64.
    if ((m_columns != 1 || m_rows != 1) && texture != nullptr)
    {
        SetSize(static_cast<float>(texture->width / static_cast<std::uint32_t>(m_columns)),
                static_cast<float>(texture->height / static_cast<std::uint32_t>(m_rows)));
    }
}

void G_ANIMATION::AcquireTexture()
{
    G_SPRITE::AcquireTexture();
    // The pixel size of a cell needs the texture, which may have been absent when the grid was
    // set, so the same grid is applied again.
    SetGrid(m_columns, m_rows);
}

void G_ANIMATION::SetFrame(int index)
{
    // Wraps numbers past the end, so 9 with 8 frames shows frame 1. m_frameCount must not be zero
    // here.
    index %= m_frameCount;
    m_accumulator = 0.0f;
    m_current = index;
    // Frames run left to right, then down: with 4 columns, frame 6 is column 2, row 1.
    const int column = index % m_columns;
    const int row = index / m_columns;
    float left = static_cast<float>(column) * m_cellWidth;
    float right = left + m_cellWidth;
    const float top = static_cast<float>(row) * m_cellHeight;
    if (flip)
    {
        // Swapped left and right edges mirror the picture without touching its size or position.
        std::swap(left, right);
    }
    SetTexelRect(left, top, right, top + m_cellHeight);
}

void G_ANIMATION::Play(float startDelay)
{
    m_playing = true;
    m_step = 1;
    m_delay = startDelay;
    m_current = reverese ? 0 : m_frameCount - 1;
    SetFrame(m_current);
}

int G_ANIMATION::Update() { return Update(gFrameTime.load()); }

int G_ANIMATION::Update(float dt)
{
    if (!m_playing || dt == 0.0f)
    {
        return 0;
    }
    if (m_delay > 0.0f)
    {
        // The call in which the delay runs out goes on to count its whole dt towards the next
        // frame.
        m_delay -= dt;
        if (m_delay > 0.0f)
        {
            return 0;
        }
    }
    m_accumulator += m_speed * dt;
    // A step needs strictly more than one frame's worth of time. At speed 8 and dt 0.0625 the sum
    // goes 0.5, 1.0, 1.5, so the third call steps. SetFrame then zeroes the sum, so one call shows
    // at most one frame.
    if (!(m_accumulator > 1.0f))
    {
        return 0;
    }
    SetFrame(m_current);
    m_current += m_step;

    const int last = m_frameCount - 1;
    // Turns round at an end without showing the end frame twice: with 4 frames, stepping up to 4
    // flips the step to -1 and lands on 2.
    auto bounce = [this] {
        m_step = -m_step;
        m_current += 2 * m_step;
    };
    if (m_current * m_current > last * last)
    {
        if (loop && ping_pong)
        {
            bounce();
        }
        else if (loop)
        {
            if (reverese)
            {
                m_current = 0;
            }
        }
        else if (ping_pong)
        {
            if (reverese)
            {
                bounce();
            }
            else
            {
                m_playing = false;
            }
        }
        else if (reverese)
        {
            m_playing = false;
        }
    }
    if (m_current < 0)
    {
        if (loop && ping_pong)
        {
            m_step = -m_step;
            m_current = 1;
        }
        else if (loop)
        {
            if (!reverese)
            {
                m_current = last;
            }
        }
        else if (ping_pong)
        {
            if (reverese)
            {
                if (m_step == -1)
                {
                    // Coming down past frame 0 ends the there-and-back run; frame 0 stays on show
                    // because SetFrame ran before the step.
                    m_playing = false;
                }
            }
            else
            {
                bounce();
            }
        }
        else if (!reverese)
        {
            m_playing = false;
        }
    }
    return 1;
}

bool G_ANIMATION::Load(const pugi::xml_node& element)
{
    if (!G_SPRITE::Load(element))
    {
        return false;
    }
    const pugi::xml_node animation = element.child("ANIMATION");
    if (!animation)
    {
        return false;
    }
    if (pugi::xml_attribute a = animation.attribute("loop"))
    {
        loop = TextIsTrue(a.value());
    }
    if (pugi::xml_attribute a = animation.attribute("flip"))
    {
        flip = TextIsTrue(a.value());
    }
    if (pugi::xml_attribute a = animation.attribute("ping_pong"))
    {
        ping_pong = TextIsTrue(a.value());
    }
    if (pugi::xml_attribute a = animation.attribute("reverese"))
    {
        reverese = TextIsTrue(a.value());
    }
    if (pugi::xml_attribute a = animation.attribute("grid"))
    {
        ZS_VECTOR2i grid(m_columns, m_rows);
        grid.Parse(a.value());
        SetGrid(grid.x, grid.y);
    }
    if (pugi::xml_attribute a = animation.attribute("frames"))
    {
        SetFrameCount(ParseInt(a.value()));
    }
    if (pugi::xml_attribute a = animation.attribute("fps"))
    {
        m_speed = ParseFloat(a.value());
    }
    // Comes last because the rectangle depends on the flip, grid and frame count read above.
    SetFrame(m_current);
    return true;
}

} // namespace ZOR
