#pragma once

// gcLoadingScreen: the picture shown while the game's data loads on the
// loading thread: a background, a logo, an animation and a stack of splash
// images that fade away one after another (any key or click skips to the
// next). It owns the loading thread through its ZC_LOADER base; the main
// thread touches only this screen while the thread runs, and the load's
// progress is the one value the two threads share.

#include "core/Loader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pugi {
class xml_node;
}

namespace ZOR {
class G_SPRITE;
class G_ANIMATION;
struct ZS_TEXTURE;
} // namespace ZOR

class gcLoadingScreen : public ZOR::ZC_LOADER {
public:
    static constexpr const char* kLayoutFile = "data/share/main/other screen_loading.xml";
    static constexpr float kDefaultFadeTime = 0.2f;
    static constexpr float kDefaultTimePerSplash = 2.0f;

    // Reads the layout file (a missing or damaged one ends the program through
    // the data-file check).
    explicit gcLoadingScreen(ZOR::ThreadFunction function);
    // Reads an already loaded layout (the root's children), for tests.
    gcLoadingScreen(ZOR::ThreadFunction function, const pugi::xml_node& root);
    ~gcLoadingScreen() override;

    void LoadPictures();
    void ReleasePictures();

    void Start() override;
    bool IsFinished() override;
    void Draw() override;
    void Update(float frameTime) override;
    void NextSplash();

    std::size_t GetSplashCount() const { return m_splashes.size(); }
    std::size_t GetSplashIndex() const { return m_index; }
    float GetSplashTime() const { return m_splashTime; }
    float GetTimePerSplash() const { return m_timePerSplash; }
    float GetFadeTime() const { return m_fadeTime; }
    bool HasBackdrop() const { return m_backdropTexture != nullptr; }
    // The current alpha (0..255) of a splash.
    std::uint32_t GetSplashAlpha(std::size_t index) const;

    // The first Update after program start does nothing; tests re-arm it.
    static void ArmFirstUpdateSkip();

private:
    struct Splash;

    void Read(const pugi::xml_node& root);
    void StartFade(std::size_t index);

    std::unique_ptr<ZOR::G_SPRITE> m_background;
    std::unique_ptr<ZOR::G_SPRITE> m_logo;
    std::unique_ptr<ZOR::G_ANIMATION> m_animation;
    float m_fadeTime = kDefaultFadeTime;
    float m_timePerSplash = kDefaultTimePerSplash;
    std::unique_ptr<ZOR::G_SPRITE> m_backdrop;
    ZOR::ZS_TEXTURE* m_backdropTexture = nullptr;
    std::uint32_t m_backColor = 0;
    std::vector<std::unique_ptr<Splash>> m_splashes;
    bool m_finished = false;
    std::size_t m_index = 0;
    float m_splashTime = 0.0f;
    bool m_picturesLoaded = false;
};
