/*
 * Edits a single line of text inside a background picture. Three transforms hang in a chain,
 * widget, input area and text, so margins and alignment move the text without touching the
 * background. OnMouseDown serves clicks and keys alike: a left click decides the focus, and any
 * other key goes to HandleKey, which edits the text at the caret. Update blinks the caret and Draw
 * lays the text out glyph by glyph. Text and alignment can be set only after LoadResources has
 * built the font, the background and the hit area.
 */
#include "presentation/GuiLineBox.h"

#include "TextureReferences.h"

#include "core/Color.h"
#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "presentation/Font.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"

#include <cmath>
#include <string_view>

namespace ZOR
{
namespace
{

constexpr int kLeftButton = 1;
constexpr int kBackspace = 8;
constexpr int kLeftArrow = 37;
constexpr int kRightArrow = 39;
constexpr int kDelete = 46;
constexpr wchar_t kTab = 9;
constexpr wchar_t kCaretGlyph = L'|';
// Half of the simple font's reserved field: the text's distance from the
// input area's side.
constexpr float kTextInset = 10.0f;

// A wchar_t that is no Unicode scalar value cannot be kept as a character.
bool IsScalarValue(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    return code <= 0x10FFFFu && (code < 0xD800u || code > 0xDFFFu);
}

} // namespace

ZC_GUI_LINEBOX::ZC_GUI_LINEBOX(std::int32_t id, std::string textureName, std::string fontTextureName,
                               std::string fontName)
    : ZC_GUI_OBJECT(id), m_textureName(std::move(textureName)), m_fontTextureName(std::move(fontTextureName)),
      m_fontName(std::move(fontName))
{
    SetType(kGuiTypeLinebox);
}

ZC_GUI_LINEBOX::~ZC_GUI_LINEBOX() = default;

void ZC_GUI_LINEBOX::SetMaxLen(std::uint32_t characters)
{
    // Zero means no limit here, and likewise in SetMaxLenPix.
    m_maxLength = characters != 0 ? characters : kNoMaxLength;
}

void ZC_GUI_LINEBOX::SetMaxLenPix(std::int32_t points)
{
    m_maxWidth = points != 0 ? points : kNoMaxWidth;
}

void ZC_GUI_LINEBOX::SetBlinkTime(float seconds)
{
    // Starts a full blink period with the caret showing.
    m_blinkTime = seconds;
    m_blinkTimer = seconds;
    m_caretShown = true;
}

void ZC_GUI_LINEBOX::SetTextColor(std::uint32_t argb)
{
    m_textColor = argb;
    if (m_font != nullptr)
        m_font->SetColor(argb);
}

// Takes the whole text or none of it: on false the old text and caret stay. It needs the loaded
// font to measure the width, so it fails before loading. A text exactly as wide as the input area
// still fits, and on success the caret goes to the start.
bool ZC_GUI_LINEBOX::SetText(const std::wstring& text)
{
    if (!m_loaded || m_font == nullptr || text.size() > m_maxLength)
        return false;
    const std::int32_t width = m_font->MeasureLine(text);
    if (static_cast<float>(width) > m_inputWidth || width > m_maxWidth)
        return false;
    m_text = text;
    m_caret = 0;
    return true;
}

// Only the column of the hot spot counts: 0, 3 and 6 are left, 1, 4 and 7 centre, 2, 5 and 8
// right. The stored alignment is the middle-row hot spot of that column. With an input width of
// 200, the text origin lies at -90, 0 or 90.
void ZC_GUI_LINEBOX::SetAlignment(int hotSpot)
{
    if (!m_loaded || hotSpot < 0 || hotSpot > 8)
        return;
    const float half = m_inputWidth / 2.0f;
    switch (hotSpot % 3)
    {
    case 0:
        m_textTransform.position.x = kTextInset - half;
        m_alignment = HS_ML;
        break;
    case 1:
        m_textTransform.position.x = 0.0f;
        m_alignment = HS_MID;
        break;
    default:
        // Mirrors the left inset, so right-aligned text ends inside the area.
        m_textTransform.position.x = half - kTextInset;
        m_alignment = HS_MR;
        break;
    }
}

void ZC_GUI_LINEBOX::SetInputArea(float left, float top, float right, float bottom)
{
    // Kept even before loading, because LoadResources passes these margins in again once the
    // background exists.
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
    if (!m_loaded || m_background == nullptr || m_hitArea == nullptr)
        return;
    m_inputWidth = m_background->GetWidth() - left - right;
    m_inputHeight = m_background->GetHeight() - top - bottom;
    m_hitArea->SetWidth(m_inputWidth);
    m_hitArea->SetHeight(m_inputHeight);
    // The area is centred on its transform: the position is the centre of
    // the background less the margins, relative to the widget's position
    // (the background's centre).
    m_inputTransform.SetPosition((left - right) / 2.0f, (top - bottom) / 2.0f, 0.0f);
    m_inputTransform.SetOrigin(m_inputWidth / 2.0f, m_inputHeight / 2.0f, 0.0f);
    // The text origin depends on the input width, so it is worked out again for the new area.
    SetAlignment(m_alignment);
}

// Without focus the caret is hidden and the timer stands still. With focus the timer runs down,
// and the first update that finds it at zero or below flips the caret and starts a new period.
ZS_GUI_EVENT* ZC_GUI_LINEBOX::Update()
{
    if (!HasFocus())
    {
        m_caretShown = false;
        return nullptr;
    }
    if (m_blinkTimer > 0.0f)
    {
        m_blinkTimer -= gFrameTime.load(std::memory_order_relaxed);
    }
    else
    {
        m_blinkTimer = m_blinkTime;
        m_caretShown = !m_caretShown;
    }
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::OnMouseMove()
{
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::OnMouseDown()
{
    // Cleared first, so a code left by an earlier press is not reported again.
    SetEventCode(kGuiEventNone);
    if (gInput == nullptr)
        return nullptr;
    const int key = gInput->GetLastKey();
    // Only a walk run for the left button itself moves the focus: a key typed
    // in the same frame as a click still reaches the text.
    if (key == kLeftButton && gInput->IsPressed(kLeftButton) && !m_keepFocus)
    {
        const bool inside = m_hitArea != nullptr && m_hitArea->HitTest(GetCursorX(), GetCursorY());
        // A click outside takes the focus away. While m_keepFocus is set, clicks do not reach this
        // point and the focus stays as it is.
        SetFocus(inside);
        if (inside)
            SetEventCode(kGuiEventPress);
        return Report();
    }
    if (!HasFocus())
        return nullptr;
    if (key != 0)
    {
        // Each key restarts the blink, so the caret stays visible while the user types.
        m_blinkTimer = m_blinkTime;
        m_caretShown = true;
    }
    HandleKey(key);
    return Report();
}

// The caret is an index from 0 to the text length and stands before the character at that index.
// In "abc" with the caret at 2, Backspace leaves "ac" with the caret at 1, while Delete leaves
// "ab" with the caret at 2. The caller must have checked gInput. Of all the edits, only an
// inserted character sets kGuiEventChanged.
void ZC_GUI_LINEBOX::HandleKey(int key)
{
    switch (key)
    {
    case kBackspace:
        if (m_caret > 0)
        {
            --m_caret;
            m_text.erase(m_caret, 1);
        }
        return;
    case kLeftArrow:
        if (m_caret > 0)
            --m_caret;
        return;
    case kRightArrow:
        if (m_caret < m_text.size())
            ++m_caret;
        return;
    case kDelete:
        if (m_caret < m_text.size())
            m_text.erase(m_caret, 1);
        return;
    default:
        break;
    }
    if (IsEditKey(key))
        return;
    // The character this key-down typed: the input keeps it only until the
    // next key or button goes down.
    const wchar_t c = gInput->GetTypedChar();
    // A refused character leaves text, caret and event code untouched.
    if (!Accepts(c))
        return;
    m_text.insert(m_caret, 1, c);
    ++m_caret;
    SetEventCode(kGuiEventChanged);
}

// Decides whether a typed character may go in. The font is needed for measuring, so without it
// everything is refused.
bool ZC_GUI_LINEBOX::Accepts(wchar_t c) const
{
    if (c == 0 || c == kTab || !IsScalarValue(c) || m_font == nullptr)
        return false;
    if (m_text.size() >= m_maxLength)
        return false;
    // The limit is held against the text before the new character, so typing stops once the text
    // has reached m_maxWidth.
    const std::int32_t width = m_font->MeasureLine(m_text);
    if (width >= m_maxWidth)
        return false;
    if (m_refused.find(c) != std::wstring::npos)
        return false;
    // The step counts twice, so space for a second character of this width must remain. With a
    // text 100 wide, an advance of 9 and a spacing of 1, the input width must be more than 120.
    const std::int32_t step = m_font->GetAdvance(static_cast<std::int32_t>(c)) + m_letterSpacing;
    return static_cast<float>(width + 2 * step) < m_inputWidth;
}

std::int32_t ZC_GUI_LINEBOX::DrawGlyph(float x, float y, wchar_t c)
{
    // One character laid out by the font on its own: with the left middle
    // hot spot it starts at x and its line is centred on y.
    m_font->DrawString(x, y, std::wstring_view(&c, 1));
    return m_font->GetAdvance(static_cast<std::int32_t>(c));
}

void ZC_GUI_LINEBOX::Draw()
{
    if (!m_loaded)
        return;
    if (m_background != nullptr)
        m_background->DrawWorld();
    if (m_font == nullptr || !m_font->IsLoaded())
        return;
    ZCQuad& page = m_font->GetQuad();
    if (page.transform == nullptr)
        return;
    // The page quad hangs under the text transform for this draw only.
    const ZS_TRANSFORM* const previousParent = page.transform->parent;
    page.transform->parent = &m_textTransform;
    m_font->SetHotSpot(HS_ML);

    const std::int32_t width = m_font->MeasureLine(m_text);
    // The glyphs are drawn from their left edge, so alignment comes from the starting x. A text
    // 101 wide starts at -50 when centred, the half being cut to a whole number, and at -101 when
    // right-aligned.
    float x0 = 0.0f;
    if (m_alignment == HS_MID)
        x0 = static_cast<float>(-(width / 2));
    else if (m_alignment == HS_MR)
        x0 = static_cast<float>(-width);
    const float y = std::trunc(-m_marginBottom);
    const bool caret = m_caretShown;
    if (m_text.empty())
    {
        if (m_caret == 0 && caret)
            DrawGlyph(x0 - 2.0f, y, kCaretGlyph);
    }
    else
    {
        float pen = 0.0f;
        for (std::size_t i = 0; i < m_text.size(); ++i)
        {
            // The caret sits 2 points left of the pen and does not move it, so the text stays
            // still while the caret blinks.
            if (i == m_caret && caret)
                DrawGlyph(x0 - 2.0f + pen, y, kCaretGlyph);
            const std::int32_t advance = DrawGlyph(x0 + pen, y, m_text[i]);
            pen += static_cast<float>(advance + m_letterSpacing);
        }
        // The loop stops before this index, so a caret behind the last character needs its own
        // test.
        if (m_caret == m_text.size() && caret)
            DrawGlyph(x0 + pen - 2.0f, y, kCaretGlyph);
    }
    page.transform->parent = previousParent;
}

// Skips textures that are not real ones, so the failed load below can pass in whatever it got.
void ZC_GUI_LINEBOX::GiveBack(ZS_TEXTURE* texture)
{
    if (!textures::IsReal(texture))
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(texture);
}

void ZC_GUI_LINEBOX::LoadResources()
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return;
    if (m_loaded)
    {
        // Later loads bind the textures again, and only where they were
        // given back, so no reference is taken twice.
        if (m_background != nullptr && !textures::IsReal(m_background->texture))
        {
            if (ZS_TEXTURE* texture = repository->AcquireTexture(m_textureName))
                m_background->ZC_MESH::SetTexture(texture);
        }
        if (m_font != nullptr && !textures::IsReal(m_font->GetQuad().texture))
        {
            if (ZS_TEXTURE* page = repository->AcquireTexture(m_fontTextureName))
                m_font->GetQuad().ZC_MESH::SetTexture(page);
        }
        SetAlpha(GetAlpha());
        return;
    }
    ZS_TEXTURE* const background = repository->AcquireTexture(m_textureName);
    ZS_TEXTURE* const page = repository->AcquireTexture(m_fontTextureName);
    pugi::xml_document* const document = repository->AcquireXml(m_fontName);
    // All three are needed. As m_loaded stays false, the next LoadResources tries again from the
    // start.
    if (background == nullptr || page == nullptr || document == nullptr)
    {
        // Without its font the box stays unloaded and holds nothing.
        GiveBack(background);
        GiveBack(page);
        if (document != nullptr)
            repository->ReleaseObject(document);
        return;
    }
    // Set before the calls below, since SetAlignment and SetInputArea do nothing on an unloaded
    // box.
    m_loaded = true;
    m_font = std::make_unique<ZCSimpleFont>(document->child("font"), page, kFontCapacity);
    m_font->SetColor(m_textColor);
    m_font->SetLetterSpacing(m_letterSpacing);
    // Released only now, because the font was built from a node inside the document.
    repository->ReleaseObject(document);

    m_background = std::make_unique<ZCQuad>(background, &GetTransform());
    // Centres the background on the widget's position, which the input area's arithmetic relies
    // on.
    m_background->SetHotSpot(HS_MID);

    m_inputTransform = ZS_TRANSFORM();
    m_inputTransform.parent = &GetTransform();
    // Starts at the size of the whole background; SetInputArea then cuts it down by the margins.
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, &m_inputTransform, m_background->GetWidth(),
                                            m_background->GetHeight());
    m_textTransform.parent = &m_inputTransform;
    // A first load begins left-aligned. The position set here is provisional, as SetInputArea
    // repeats the alignment with the final width.
    SetAlignment(HS_ML);
    SetInputArea(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
    SetAlpha(GetAlpha());
}

// Gives back the textures and nothing else: the font, the quad and the text remain and the box
// still counts as loaded. The default texture left in each place tells the next LoadResources what
// to bind again.
void ZC_GUI_LINEBOX::ReleaseResources()
{
    ZS_TEXTURE* const fallback = textures::Default();
    if (m_background != nullptr && textures::IsReal(m_background->texture))
    {
        GiveBack(m_background->texture);
        m_background->ZC_MESH::SetTexture(fallback);
    }
    if (m_font != nullptr && textures::IsReal(m_font->GetQuad().texture))
    {
        GiveBack(m_font->GetQuad().texture);
        m_font->GetQuad().ZC_MESH::SetTexture(fallback);
    }
}

void ZC_GUI_LINEBOX::SetAlpha(float alpha)
{
    if (m_background != nullptr)
        m_background->SetAlpha(alpha);
    if (m_font != nullptr)
        m_font->SetAlpha(alpha);
}

int LineBoxAlignment(std::string_view name)
{
    // Any name other than these two, a misspelt one included, means left.
    return name == "RIGHT" ? HS_MR : name == "CENTER" ? HS_MID : HS_ML;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildLinebox(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute texture = element.attribute("TEXTURE");
    const pugi::xml_attribute font = element.attribute("FONT");
    const pugi::xml_attribute fontTexture = element.attribute("FONT_TEXTURE");
    if (!id || !texture || !font || !fontTexture)
        return nullptr;
    auto box = std::make_unique<ZC_GUI_LINEBOX>(GuiInt(id.value()), texture.value(), fontTexture.value(),
                                                font.value());
    ApplyCommonKeys(*box, element);
    if (const pugi::xml_attribute maxLength = element.attribute("MAXLEN"))
        box->SetMaxLen(static_cast<std::uint32_t>(GuiInt(maxLength.value())));
    if (const pugi::xml_attribute maxWidth = element.attribute("MAXLENPIX"))
        box->SetMaxLenPix(GuiInt(maxWidth.value()));
    // Both of these do nothing before loading; owners set them afterwards.
    if (const pugi::xml_attribute text = element.attribute("TEXT"))
        box->SetText(Utf8ToWide(text.value()));
    if (const pugi::xml_attribute blink = element.attribute("CARRY_BLINK_TIME"))
        box->SetBlinkTime(GuiFloat(blink.value()));
    if (const pugi::xml_attribute colour = element.attribute("FONT_COLOR"))
    {
        // Starts from the present colour, which also stays in force when parsing fails.
        ZS_COLOR parsed(box->GetTextColor());
        if (parsed.Parse(colour.value()))
            box->SetTextColor(parsed.ToARGB());
    }
    if (const pugi::xml_attribute alignment = element.attribute("ALIGNMENT"))
        box->SetAlignment(LineBoxAlignment(alignment.value()));
    if (const pugi::xml_node area = element.child("INPUT_AREA"))
    {
        const auto pieces = Split(area.child_value(), ' ', true);
        // The order is left, top, right, bottom. With fewer than four numbers the margins stay as
        // they were, and numbers after the fourth are ignored.
        if (pieces != nullptr && pieces->size() >= 4)
            box->SetInputArea(ParseFloat((*pieces)[0]), ParseFloat((*pieces)[1]), ParseFloat((*pieces)[2]),
                              ParseFloat((*pieces)[3]));
    }
    return box;
}

} // namespace ZOR
