// The loading screen: read from its layout file, updated and drawn on the main
// thread while the loading thread runs the data load.

#include "app/LoadingScreen.h"

#include "app/Globals.h"
#include "core/Application.h"
#include "core/Color.h"
#include "core/Files.h"
#include "core/ResourceRepository.h"
#include "core/Vector.h"
#include "presentation/Renderer.h"
#include "presentation/Sprite.h"
#include "presentation/WindowManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// The first Update after program start would see the long first frame.
bool gSkipFirstUpdate = true;

// Leading spaces are skipped by hand because from_chars does not accept them. It ignores the
// system's locale, so the decimal sign is always a point, and it stops at the first character that
// does not fit: "2.5s" gives 2.5. Text that does not start with a number gives the fallback.
float ReadFloat(const pugi::xml_attribute& attribute, float fallback)
{
    if (!attribute)
        return fallback;
    const std::string text = attribute.as_string();
    float value = fallback;
    const char* first = text.data();
    while (first < text.data() + text.size() && *first == ' ')
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

} // namespace

// One splash: its sprite owns the texture it was loaded with. Its fade runs
// from its colour to white with alpha 0 over the fade time once started.
struct gcLoadingScreen::Splash {
    ZOR::G_SPRITE sprite;
    // Kept beside the sprite so that the screen's destructor can hand the texture back to the
    // renderer.
    ZOR::ZS_TEXTURE* texture = nullptr;
    std::uint32_t startColor = 0xFFFFFFFFu;
    bool fading = false;
    float fadeElapsed = 0.0f;
};

// Makes the next Update of any loading screen do nothing, since the flag is shared by the whole
// program.
void gcLoadingScreen::ArmFirstUpdateSkip()
{
    gSkipFirstUpdate = true;
}

gcLoadingScreen::gcLoadingScreen(ZOR::ThreadFunction function) : ZOR::ZC_LOADER(function)
{
    ZOR::ZCResourceRepository* repository = ZOR::ZCApplication::GetInstance().GetRepository();
    pugi::xml_document* document = repository != nullptr ? repository->AcquireXml(kLayoutFile) : nullptr;
    ZOR::CheckXmlLoaded(document, kLayoutFile);
    if (document != nullptr) {
        Read(document->document_element());
        // Read copies what it needs into the screen's own objects, so the document is given back
        // at once.
        repository->ReleaseObject(document);
    }
}

gcLoadingScreen::gcLoadingScreen(ZOR::ThreadFunction function, const pugi::xml_node& root)
    : ZOR::ZC_LOADER(function)
{
    Read(root);
}

gcLoadingScreen::~gcLoadingScreen()
{
    // The thread may still be loading when the window was closed: nothing
    // of this screen goes away before it has returned.
    WaitForThread();
    // The layout pictures go back first, then the textures this screen got directly from the
    // renderer. Without a renderer there is nobody to return those to, and they are left alone.
    ReleasePictures();
    ZOR::ZCRenderer* renderer = ZOR::ZCRenderer::Get();
    if (renderer != nullptr) {
        if (m_backdropTexture != nullptr)
            renderer->ReleaseTexture(m_backdropTexture);
        for (auto& splash : m_splashes)
            if (splash->texture != nullptr)
                renderer->ReleaseTexture(splash->texture);
    }
}

// The background, logo and animation objects are made even when the layout has no node for them,
// so after this call the other methods use them without a test. The splashes keep the order of the
// layout, which is also the order in which they are shown.
void gcLoadingScreen::Read(const pugi::xml_node& root)
{
    m_background = std::make_unique<ZOR::G_SPRITE>();
    m_logo = std::make_unique<ZOR::G_SPRITE>();
    m_animation = std::make_unique<ZOR::G_ANIMATION>();
    if (pugi::xml_node node = root.child("background"))
        m_background->Load(node);
    if (pugi::xml_node node = root.child("logo"))
        m_logo->Load(node);
    if (pugi::xml_node node = root.child("animation"))
        m_animation->Load(node);

    const pugi::xml_node splashes = root.child("splashes");
    m_timePerSplash = ReadFloat(splashes.attribute("time_per_splash"), kDefaultTimePerSplash);
    m_fadeTime = ReadFloat(splashes.attribute("time_fade"), kDefaultFadeTime);

    ZOR::ZCRenderer* renderer = ZOR::ZCRenderer::Get();
    // The backdrop is made only when the layout names a colour and the renderer yields a texture.
    // Four equal pixels are enough, because the sprite stretches them over the logical screen.
    // Draw takes a missing backdrop as none wanted.
    if (pugi::xml_attribute back = splashes.attribute("back_color")) {
        ZOR::ZS_COLOR colour;
        colour.Parse(back.as_string());
        m_backColor = colour.ToARGB();
        if (renderer != nullptr)
            m_backdropTexture = renderer->CreateTexture(2, 2);
        if (m_backdropTexture != nullptr) {
            const std::uint32_t pixels[4] = {m_backColor, m_backColor, m_backColor, m_backColor};
            renderer->UploadTexture(*m_backdropTexture, pixels);
            const ZOR::ZS_VECTOR2i logical = ZOR::ZCApplication::GetInstance().GetLogicalSize();
            // A logical size that is not yet known falls back to 1024 by 768, so the backdrop
            // never gets an empty area.
            const float width = logical.x > 0 ? static_cast<float>(logical.x) : 1024.0f;
            const float height = logical.y > 0 ? static_cast<float>(logical.y) : 768.0f;
            m_backdrop = std::make_unique<ZOR::G_SPRITE>();
            m_backdrop->BindTexture(m_backdropTexture);
            m_backdrop->SetSize(width, height);
            m_backdrop->SetHotSpot(ZOR::HS_MID);
            m_backdrop->SetPosition(width / 2.0f, height / 2.0f, 0.0f);
        }
    }

    const std::string resourceFolder = ZOR::ZCPaths::Get().GetResourceFolder();
    for (pugi::xml_node entry : splashes.children()) {
        if (entry.type() != pugi::node_element)
            continue;
        const std::string file = entry.child("FILE").text().as_string();
        if (file.empty() || renderer == nullptr)
            continue;
        const std::string path = resourceFolder + file;
        // An entry without a file name, an existing file or a loadable texture is dropped here, so
        // it takes up no time in the sequence.
        if (ZOR::GetPathKind(path) != ZOR::kPathFile)
            continue;
        ZOR::ZS_TEXTURE* texture = renderer->LoadTexture(path);
        if (texture == nullptr)
            continue;
        auto splash = std::make_unique<Splash>();
        splash->texture = texture;
        splash->sprite.BindTexture(texture);
        splash->sprite.SetSize(static_cast<float>(texture->width), static_cast<float>(texture->height));
        // The presence of the element decides; its content is not read.
        if (entry.child("HOT_SPOT"))
            splash->sprite.SetHotSpot(ZOR::HS_MID);
        ZOR::ZS_VECTOR2f position;
        if (position.Parse(entry.child("POS").text().as_string()))
            splash->sprite.SetPosition(position.x, position.y, 0.0f);
        // Taken once, before any fade, because Update overwrites the sprite's colour and must
        // always mix from the original.
        splash->startColor = splash->sprite.GetColor();
        m_splashes.push_back(std::move(splash));
    }
}

// The flag pairs each acquire with one release: repeated calls do nothing, and ReleasePictures can
// run from the destructor whether or not the pictures were loaded.
void gcLoadingScreen::LoadPictures()
{
    if (m_picturesLoaded)
        return;
    m_background->AcquireTexture();
    m_logo->AcquireTexture();
    m_animation->AcquireTexture();
    m_picturesLoaded = true;
}

void gcLoadingScreen::ReleasePictures()
{
    if (!m_picturesLoaded)
        return;
    m_background->ReleaseTexture();
    m_logo->ReleaseTexture();
    m_animation->ReleaseTexture();
    m_picturesLoaded = false;
}

void gcLoadingScreen::Start()
{
    ZOR::ZC_LOADER::Start();
    m_animation->Play();
}

// Once true, the answer stays true. A failed load ends the screen at once, even with splashes
// still to come; a good one also waits until the last splash has begun its fade. Before a thread
// exists, its exit code is not asked for.
bool gcLoadingScreen::IsFinished()
{
    if (m_finished)
        return true;
    // A thread that ended with a negative result is a failed load.
    const bool failed = GetThread() != nullptr && GetThreadExitCode() < 0;
    if (failed || (GetProgress() >= 100 && m_index >= m_splashes.size()))
        m_finished = true;
    return m_finished;
}

void gcLoadingScreen::StartFade(std::size_t index)
{
    if (index >= m_splashes.size())
        return;
    m_splashes[index]->fading = true;
    m_splashes[index]->fadeElapsed = 0.0f;
}

// m_index counts the splashes whose fade has begun. The current one starts to fade and the next
// one's time starts at the same moment, so it shows through from below. After the last splash the
// index equals the number of splashes, which Update, Draw and IsFinished take as the end of the
// sequence.
void gcLoadingScreen::NextSplash()
{
    m_splashTime = 0.0f;
    StartFade(m_index);
    ++m_index;
}

std::uint32_t gcLoadingScreen::GetSplashAlpha(std::size_t index) const
{
    if (index >= m_splashes.size())
        return 0;
    return m_splashes[index]->sprite.GetColor() >> 24;
}

void gcLoadingScreen::Update(float frameTime)
{
    if (gSkipFirstUpdate) {
        gSkipFirstUpdate = false;
        return;
    }
    m_animation->Update(frameTime);
    for (auto& splash : m_splashes) {
        if (!splash->fading)
            continue;
        splash->fadeElapsed += frameTime;
        // A fade time of zero or less ends the fade in one step. With a fade time of 0.5 and 0.25
        // elapsed, t is 0.5 and an alpha of 255 becomes 127.5, which rounds to 128. The limit of 1
        // holds a finished splash at alpha 0.
        const float t = m_fadeTime > 0.0f ? std::min(1.0f, splash->fadeElapsed / m_fadeTime) : 1.0f;
        // From the splash's colour to white with alpha 0.
        const auto mix = [t](std::uint32_t from, std::uint32_t to) {
            const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
            // The cast cuts off the fraction, so adding a half first rounds to the nearest value.
            return static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
        };
        const std::uint32_t c = splash->startColor;
        const std::uint32_t a = mix(c >> 24, 0);
        const std::uint32_t r = mix((c >> 16) & 0xFFu, 255);
        const std::uint32_t g = mix((c >> 8) & 0xFFu, 255);
        const std::uint32_t b = mix(c & 0xFFu, 255);
        splash->sprite.SetColor(a << 24 | r << 16 | g << 8 | b);
    }
    if (m_index < m_splashes.size()) {
        // At most one splash is passed in each call, and time beyond the limit is dropped because
        // NextSplash sets the clock back to zero.
        m_splashTime += frameTime;
        if (m_splashTime >= m_timePerSplash)
            NextSplash();
    }
    // The windows wait for progress 100, so they are not run while the load is under way. From
    // then on they are updated beneath the last splash as it fades.
    if (m_index >= m_splashes.size() && GetProgress() >= 100) {
        if (ZOR::ZCWindowManager* windows = gcGlobals::Get().GetWindowManager())
            windows->Update();
    }
}

void gcLoadingScreen::Draw()
{
    // What lies beneath is drawn first: the windows once the load is complete, then the ears. The
    // loading pictures and splashes follow on top, so a fading splash uncovers them.
    if (m_index >= m_splashes.size()) {
        if (GetProgress() >= 100) {
            if (ZOR::ZCWindowManager* windows = gcGlobals::Get().GetWindowManager())
                windows->Draw();
        }
        gcGlobals::Get().DrawLetterboxEars();
    }
    m_background->Draw();
    m_logo->Draw();
    m_animation->Draw();
    // Runs from the last splash to the first, so the earliest one ends up on top and hides those
    // still to come. Testing before the decrement keeps the unsigned index right and skips the
    // loop when there are no splashes.
    for (std::size_t i = m_splashes.size(); i-- > 0;) {
        Splash& splash = *m_splashes[i];
        if (m_backdrop != nullptr) {
            // The backdrop takes the alpha of the splash it is drawn behind, so both fade
            // together. One sprite serves all splashes because its colour is set again before each
            // draw.
            const std::uint32_t alpha = splash.sprite.GetColor() & 0xFF000000u;
            m_backdrop->SetColor(alpha | (m_backColor & 0x00FFFFFFu));
            m_backdrop->Draw();
        }
        splash.sprite.Draw();
    }
}
