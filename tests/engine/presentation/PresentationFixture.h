/*
 * Gives a test its own folder on disk and, once AddFiles has run, a repository listing what the
 * test put there. References goes through that repository, so it must come after AddFiles.
 * TearDown undoes the setup in reverse: the presentation lets go of the repository, then the
 * repository goes, then the folder.
 */
#pragma once

#include "engine/presentation/ImageFixtures.h"
#include "engine/presentation/RendererTestSupport.h"

#include "core/ResourceRepository.h"
#include "presentation/Presentation.h"
#include "presentation/TextureLoaders.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace ZOR::testing
{

// A renderer on a recording device plus a resource repository over a
// temporary folder, installed as the presentation's repository. Files are
// written with WriteFile/WriteImage before AddFiles() lists them.
class PresentationFixture : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // The object's address and the test's name make the folder distinct, and a leftover folder
        // of the same name is emptied before use.
        folder = std::filesystem::temp_directory_path() /
                 ("zor_presentation_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        SetPresentationRepository(nullptr);
        repository.reset();
        std::filesystem::remove_all(folder);
    }

    void WriteFile(const std::string& name, const std::string& bytes)
    {
        // A name may hold subfolders, such as "a/b.png", and ofstream does not create them.
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
    }

    // A w x h PNG filled with one colour.
    void WriteImage(const std::string& name, int w, int h, std::uint32_t argb = 0xFFFFFFFFu)
    {
        const auto bytes = EncodeImage(ImageFormat::Png, w, h,
                                       std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), argb));
        // Built from iterators, so zero bytes inside the PNG are kept.
        WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    void AddFiles()
    {
        repository = std::make_unique<ZCResourceRepository>(folder.string() + "/");
        repository->SetLoaders(&loaders);
        // A failed ASSERT leaves AddFiles but not the calling test, and the repository is then not
        // installed.
        ASSERT_EQ(repository->AddGroup(""), 1);
        SetPresentationRepository(repository.get());
    }

    // Gives -1 for an unlisted name, so that 0 can mean listed but unreferenced.
    int References(const std::string& name)
    {
        ZCResourceEntry* entry = repository->FindEntry(name);
        return entry != nullptr ? entry->GetReferences() : -1;
    }

    std::filesystem::path folder;
    ZCTextureResourceLoaders loaders;
    std::unique_ptr<ZCResourceRepository> repository;
};

} // namespace ZOR::testing
