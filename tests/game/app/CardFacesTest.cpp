// The card-face texture a profile holds: acquired by the profile's "player_faces_id" through the
// card-face list, handed back before another is taken, at release, and never shared by a copy.

#include "ProfileTestSupport.h"

#include "app/PlayerSolitaire.h"
#include "core/ResourceRepository.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

class FakeLoaders : public ZOR::ZIResourceLoaders
{
public:
    ZOR::ZS_TEXTURE* LoadTextureFromMemory(const unsigned char*, std::size_t) override
    {
        return made < 4 ? &textures[made++] : nullptr;
    }
    void ReleaseTexture(ZOR::ZS_TEXTURE* texture) override { released.push_back(texture); }
    ZOR::ZS_TEXTURE* GetDefaultTexture() override { return &fallback; }
    ZOR::ZCSound* LoadSound(const unsigned char*, std::size_t, int, int) override { return nullptr; }
    void ReleaseSound(ZOR::ZCSound*) override {}

    ZOR::ZS_TEXTURE textures[4];
    ZOR::ZS_TEXTURE fallback;
    std::size_t made = 0;
    std::vector<ZOR::ZS_TEXTURE*> released;
};

TEST(PlayerSolitaireCardFaces, HeldWhileCurrentAndHandedBack)
{
    profiletest::TempFolder folder;
    folder.Write("faces_a.png", "a");
    folder.Write("faces_b.png", "b");
    FakeLoaders loaders;
    ZOR::ZCResourceRepository repository(folder.Folder());
    repository.SetLoaders(&loaders);
    ASSERT_EQ(repository.AddGroup(""), 1);
    const std::map<int, std::string> faces = {{0, "faces_a.png"}, {1, "faces_b.png"}};
    const auto lookup = [&](int id)
    {
        const auto found = faces.find(id);
        return found != faces.end() ? found->second : std::string();
    };
    const auto references = [&](const char* name)
    {
        const ZOR::ZCResourceEntry* entry = repository.FindEntry(name);
        return entry != nullptr ? entry->GetReferences() : -1;
    };

    gPlayer_Solitaire profile;
    profile.ApplyCardFaces(repository, lookup);
    EXPECT_EQ(profile.GetCardFaces(), &loaders.textures[0]);
    EXPECT_EQ(references("faces_a.png"), 1);

    // The options screen changes the faces: the old ones go back first.
    profile.SetProperty("player_faces_id", 1);
    profile.ApplyCardFaces(repository, lookup);
    EXPECT_EQ(profile.GetCardFaces(), &loaders.textures[1]);
    EXPECT_EQ(references("faces_a.png"), 0);
    EXPECT_EQ(references("faces_b.png"), 1);

    // A copy holds nothing of its own.
    const gPlayer_Solitaire copy(profile);
    EXPECT_EQ(copy.GetCardFaces(), nullptr);

    // An id the list lacks: the renderer's default texture.
    profile.SetProperty("player_faces_id", 9);
    profile.ApplyCardFaces(repository, lookup);
    EXPECT_EQ(profile.GetCardFaces(), &loaders.fallback);
    EXPECT_EQ(references("faces_b.png"), 0);

    profile.ReleaseCardFaces();
    EXPECT_EQ(profile.GetCardFaces(), nullptr);
    profile.ReleaseCardFaces(); // twice is harmless
    EXPECT_EQ(references("faces_a.png"), 0);
    EXPECT_EQ(references("faces_b.png"), 0);
}

} // namespace
