/*
 * Groups, which are folders or zip archives, are mounted in a ZCResourceRepository, and their
 * files are then acquired by name as bytes, XML, textures or sounds. An acquire loads the entry on
 * first use and adds a reference, a release only lowers the count, and CollectUnused does the
 * unloading. The fixture gives each test its own folder, repository and fake loaders that record
 * what is made and given back. Groups must be mounted before their names resolve, so files are
 * written first. The error text, error slot and installed loaders are globals, so tests that use
 * them clear or restore them.
 */
#include "core/ResourceRepository.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "core/Application.h"
#include "core/Files.h"
#include "engine/core/files/FileFixtures.h"

namespace ZOR {
namespace {

using test::Bytes;
using test::TempFolder;

// Stands in for the renderer and the sound system: hands out distinct
// addresses as textures and sounds (never dereferenced), and records what the
// repository gives back. Bytes beginning "bad" are refused.
class FakeLoaders : public ZIResourceLoaders {
public:
    // The text is copied because the repository frees a texture's bytes once the texture is made.
    // The key is the handed-out address, so a release can be matched to its creation.
    ZS_TEXTURE* LoadTextureFromMemory(const unsigned char* bytes, std::size_t count) override
    {
        const std::string text = test::ToText(bytes, count);
        if (text.rfind("bad", 0) == 0)
            return nullptr;
        ZS_TEXTURE* texture = Handle<ZS_TEXTURE>(++made);
        textures[texture] = text;
        return texture;
    }
    void ReleaseTexture(ZS_TEXTURE* texture) override
    {
        // Erasing exactly one record proves that the address came from this loader and was not
        // released before.
        EXPECT_EQ(textures.erase(texture), 1u);
        ++releasedTextures;
    }
    // Slot 0 is kept for the default texture: made objects are numbered from 1, so they differ
    // from it while fewer than 64 have been made.
    ZS_TEXTURE* GetDefaultTexture() override { return Handle<ZS_TEXTURE>(0); }
    ZCSound* LoadSound(const unsigned char* bytes, std::size_t count, int buffers,
                       int whole) override
    {
        lastBuffers = buffers;
        lastWhole = whole;
        if (test::ToText(bytes, count).rfind("bad", 0) == 0)
            return nullptr;
        ZCSound* sound = Handle<ZCSound>(++made);
        // Both the caller's pointer and a copy of the bytes are kept, so that ReleaseSound can
        // compare the two and notice bytes that were freed or changed too early.
        sounds[sound] = {bytes, test::ToText(bytes, count)};
        return sound;
    }
    void ReleaseSound(ZCSound* sound) override
    {
        auto it = sounds.find(sound);
        ASSERT_NE(it, sounds.end());
        // The bytes a sound decodes from are still there when it goes.
        EXPECT_EQ(test::ToText(it->second.first, it->second.second.size()), it->second.second);
        sounds.erase(it);
    }

    template <typename T> T* Handle(std::size_t index)
    {
        // The index wraps at 64, so addresses stay distinct only for fewer than 64 objects.
        // Textures and sounds draw on the same counter and therefore never share a slot within
        // that range.
        return reinterpret_cast<T*>(&storage[index % storage.size()]);
    }

    std::array<unsigned char, 64> storage{};
    std::size_t made = 0;
    std::map<ZS_TEXTURE*, std::string> textures;
    std::map<ZCSound*, std::pair<const unsigned char*, std::string>> sounds;
    int releasedTextures = 0;
    int lastBuffers = 0;
    int lastWhole = 0;
};

class ResourceRepositoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The error text is global and would otherwise carry over from an earlier test.
        gEngineErrorText.clear();
        repo.SetLoaders(&loaders);
    }

    // Where a name resolves: "container/name", or "none".
    std::string Where(const std::string& name)
    {
        const ZCResourceEntry* entry = repo.FindEntry(name);
        return entry ? entry->GetContainer() + "/" + entry->GetName() : "none";
    }
    std::string Text(const unsigned char* data, const std::string& name)
    {
        const ZCResourceEntry* entry = repo.FindEntry(name);
        // The text is as long as the entry's size, so data from a folder includes its trailing NUL
        // and data from a zip does not.
        return data && entry ? test::ToText(data, entry->GetSize()) : "null";
    }

    // The order matters: the repository needs the folder's root when it is built, and since
    // members are destroyed in reverse, it goes while the loaders and the folder still exist.
    TempFolder temp;
    FakeLoaders loaders;
    ZCResourceRepository repo{temp.Root()};
};

TEST_F(ResourceRepositoryTest, NamesResolveInTheResourceFolderThenInMountOrder)
{
    temp.Write("a.xml", "main a");
    temp.Write("grp c.xml", "main file named like a group entry");
    temp.Write("zzz d.xml", "main file with a blank");
    temp.Write("data/other/a.xml", "folder a");
    temp.Write("data/other/b.xml", "folder b");
    temp.Write("grp/e.xml", "grp e");
    test::WriteZip(temp.Path("pack.zip"), {{"b.xml", "zip b"}, {"c.xml", "zip c"},
                                           {"dir/f.xml", "zip f"}});
    // The empty name mounts the resource folder itself. The order of the other calls is the search
    // order: b.xml is in both data/other and pack.zip, and the folder wins because it was added
    // first.
    ASSERT_EQ(repo.AddGroup(""), 1);
    ASSERT_EQ(repo.AddGroup("data/other"), 1);
    ASSERT_EQ(repo.AddGroup("pack.zip"), 1);
    ASSERT_EQ(repo.AddGroup("grp"), 1);

    // One blank splits a name into group and file, but only if such a group is mounted. "grp
    // c.xml" names the mounted group grp, which has no c.xml, so the search ends there. "zzz
    // d.xml" names no group, so the whole text is looked up as a file name.
    const std::pair<const char*, const char*> cases[] = {
        {"a.xml", "/a.xml"},                       // the resource folder first
        {"b.xml", "data/other/b.xml"},             // then the first group that has it
        {"c.xml", "pack.zip/c.xml"},
        {"dir/f.xml", "pack.zip/dir/f.xml"},       // zip names are full stored names
        {"data/other a.xml", "data/other/a.xml"},  // a group and a name: that group only
        {"pack.zip b.xml", "pack.zip/b.xml"},
        {"data/other c.xml", "none"},              // the group lacks it: no further search
        {"grp c.xml", "none"},                     // ... even when the main folder has the text
        {"zzz d.xml", "/zzz d.xml"},               // no such group: the whole text, bare
        {"a.xml  x", "none"},                      // two blanks
        {"data/other  a.xml", "none"},
        {"a b c", "none"},                         // three pieces
        {" a.xml", "none"},
        {"", "none"},
        {"A.xml", "none"},                         // names are case-sensitive
        {"missing.xml", "none"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Where(name), expected) << "'" << name << "'";

    // Both kinds of group give their bytes.
    EXPECT_EQ(Text(repo.AcquireData("b.xml"), "b.xml"), std::string("folder b") + '\0');
    // No NUL is expected here, because the size of a zip entry leaves it out.
    EXPECT_EQ(Text(repo.AcquireData("c.xml"), "c.xml"), "zip c");
}

TEST_F(ResourceRepositoryTest, AddingGroups)
{
    temp.Write("main.txt", "m");
    temp.Write("data/one.txt", "1");
    temp.MakeFolder("empty");
    temp.Write("text.zip", "no archive");
    test::WriteZip(temp.Path("none.zip"), {});

    EXPECT_EQ(repo.AddGroup(nullptr), -1);
    EXPECT_EQ(repo.AddGroup("missing"), -1);
    EXPECT_EQ(repo.AddGroup("empty"), -1);
    EXPECT_EQ(repo.AddGroup("text.zip"), -1);
    EXPECT_EQ(repo.AddGroup("none.zip"), -1);
    // A null visitor just counts the groups; 0 shows that none of the refused calls left a group
    // behind.
    EXPECT_EQ(repo.WalkGroups(nullptr), 0u);

    EXPECT_EQ(repo.AddGroup("data"), 1);
    // The folder lists the same files as before, so the call reports -110 and the group stays as
    // it was.
    EXPECT_EQ(repo.AddGroup("data"), -110); // unchanged
    temp.Write("data/two.txt", "2");
    EXPECT_EQ(repo.AddGroup("data"), 1); // grown: listed again
    EXPECT_EQ(Where("two.txt"), "data/two.txt");

    std::vector<std::string> mounted;
    // Adding the folder a second time extended the existing group, so it is visited once and not
    // twice.
    EXPECT_EQ(repo.WalkGroups([&](const ZCResourceGroup& g) { mounted.push_back(g.GetName()); }), 1u);
    EXPECT_EQ(mounted, std::vector<std::string>{"data"});

    EXPECT_EQ(repo.AddGroup(""), 1);
    EXPECT_EQ(Where("main.txt"), "/main.txt");
    // Refused groups return a code but do not set the error text.
    EXPECT_TRUE(gEngineErrorText.empty());
}

TEST_F(ResourceRepositoryTest, AnEmptyResourceFolderIsReported)
{
    // A subfolder is not a file, so the resource folder still counts as empty. The call succeeds
    // all the same and the finding is told only through the error text.
    temp.MakeFolder("only-a-folder");
    EXPECT_EQ(repo.AddGroup(""), 1);
    EXPECT_EQ(gEngineErrorText, "Main repository is empty");
}

TEST_F(ResourceRepositoryTest, AcquireAndReleaseCountReferences)
{
    temp.Write("data/doc.xml", "<root><item/></root>");
    ASSERT_EQ(repo.AddGroup("data"), 1);

    pugi::xml_document* first = repo.AcquireXml("doc.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->child("root").child("item"));
    // The second acquire returns the same document and raises the count to 2, so two releases are
    // needed before it can be collected.
    EXPECT_EQ(repo.AcquireXml("doc.xml"), first); // parsed once
    const ZCResourceEntry* entry = repo.FindEntry("doc.xml");
    EXPECT_EQ(entry->GetReferences(), 2);
    EXPECT_EQ(entry->GetKind(), kResourceXml);

    // A release by name and one by object lower the same count: 2 to 1 here, then 1 to 0 through
    // ReleaseObject below.
    repo.Release("doc.xml");
    EXPECT_EQ(repo.CollectUnused(), 0u); // still held
    EXPECT_TRUE(entry->IsLoaded());
    // True is returned only when the count reaches 0.
    EXPECT_TRUE(repo.ReleaseObject(first)); // the last reference
    EXPECT_EQ(repo.GetUnusedCount(), 1u);
    EXPECT_TRUE(entry->IsLoaded()); // nothing is unloaded by a release...
    EXPECT_EQ(entry->GetReferences(), 0);
    EXPECT_EQ(repo.CollectUnused(), 1u); // ...only by a collection
    EXPECT_FALSE(entry->IsLoaded());
    EXPECT_EQ(entry->GetKind(), kResourceNone);

    // Counts never go below 0: releases of nothing held change nothing.
    repo.Release("doc.xml");
    // The document is gone, so its old address matches no entry and the call returns false.
    EXPECT_FALSE(repo.ReleaseObject(first));
    // The unused count takes in entries without references whether or not they are loaded, so it
    // is still 1 after the unloading.
    EXPECT_EQ(repo.GetUnusedCount(), 1u);
    EXPECT_EQ(entry->GetReferences(), 0);

    // The new pointer is not compared with the first one, since freed memory may be handed out
    // again at the same address.
    pugi::xml_document* again = repo.AcquireXml("doc.xml"); // parsed afresh
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(entry->GetReferences(), 1);
    EXPECT_TRUE(again->child("root"));
}

TEST_F(ResourceRepositoryTest, ReleaseAloneNeverUnloads)
{
    temp.Write("data/raw.bin", "raw bytes");
    ASSERT_EQ(repo.AddGroup("data"), 1);
    const unsigned char* raw = repo.AcquireData("raw.bin");
    ASSERT_NE(raw, nullptr);
    repo.Release("raw.bin");
    const ZCResourceEntry* entry = repo.FindEntry("raw.bin");
    EXPECT_TRUE(entry->IsLoaded());
    EXPECT_EQ(entry->GetData(), raw);
    // An entry with no references is still loaded until a collection, so this acquire gets the
    // same bytes back without reading the file again.
    EXPECT_EQ(repo.AcquireData("raw.bin"), raw); // reused while not collected
    repo.Release("raw.bin");
    EXPECT_EQ(repo.CollectUnused(), 1u);
    EXPECT_FALSE(entry->IsLoaded());
    EXPECT_EQ(entry->GetData(), nullptr);
}

// The number returned by CollectUnused is that of entries without references, not of entries it
// unloaded: here it is 2 though only b had anything to unload.
TEST_F(ResourceRepositoryTest, CollectCountsEveryUnreferencedEntry)
{
    temp.Write("data/a.txt", "a");
    temp.Write("data/b.txt", "b");
    temp.Write("data/c.txt", "c");
    ASSERT_EQ(repo.AddGroup("data"), 1);
    ASSERT_NE(repo.AcquireData("a.txt"), nullptr);
    ASSERT_NE(repo.AcquireData("b.txt"), nullptr);
    repo.Release("b.txt");
    // b (loaded, unreferenced) and c (never loaded) count; a is held.
    EXPECT_EQ(repo.CollectUnused(), 2u);
    EXPECT_TRUE(repo.FindEntry("a.txt")->IsLoaded());
    EXPECT_FALSE(repo.FindEntry("b.txt")->IsLoaded());
}

TEST_F(ResourceRepositoryTest, TexturesComeFromTheRendererOrAreTheDefault)
{
    temp.Write("img/card.png", "png bytes");
    temp.Write("img/broken.png", "bad image");
    ASSERT_EQ(repo.AddGroup("img"), 1);
    // The default texture shows that no real one could be had, so the checks below compare against
    // it and not against null.
    ZS_TEXTURE* const fallback = loaders.GetDefaultTexture();

    ZS_TEXTURE* card = repo.AcquireTexture("card.png");
    ASSERT_NE(card, fallback);
    // The loader is given the folder file's full size, trailing NUL included.
    EXPECT_EQ(loaders.textures[card], std::string("png bytes") + '\0');
    EXPECT_EQ(repo.AcquireTexture("card.png"), card);
    EXPECT_EQ(repo.FindEntry("card.png")->GetData(), nullptr); // bytes freed once made

    EXPECT_EQ(repo.AcquireTexture("missing.png"), fallback);
    EXPECT_EQ(repo.AcquireTexture("broken.png"), fallback);
    // The loader refuses bytes that begin with "bad". The caller gets the default texture, but the
    // entry itself must not count as loaded.
    EXPECT_FALSE(repo.FindEntry("broken.png")->IsLoaded());
    EXPECT_FALSE(repo.ReleaseTexture(fallback)); // never counted

    // Two acquires returned the card, so the first release reports that it is still held and the
    // second that it was the last. The renderer hears of neither until the collection.
    EXPECT_FALSE(repo.ReleaseTexture(card));
    EXPECT_TRUE(repo.ReleaseTexture(card));
    EXPECT_EQ(loaders.releasedTextures, 0);
    repo.CollectUnused();
    EXPECT_EQ(loaders.releasedTextures, 1);
    EXPECT_TRUE(loaders.textures.empty());
}

TEST_F(ResourceRepositoryTest, SoundsKeepTheirBytesUntilUnloaded)
{
    temp.Write("snd/click.ogg", "ogg bytes");
    temp.Write("snd/broken.ogg", "bad sound");
    ASSERT_EQ(repo.AddGroup("snd"), 1);

    // The last two arguments reach the loader unchanged. They differ from each other, so swapped
    // arguments would show.
    ZCSound* click = repo.AcquireSound("click.ogg", 2, 1);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(loaders.lastBuffers, 2);
    EXPECT_EQ(loaders.lastWhole, 1);
    EXPECT_EQ(repo.AcquireSound("click.ogg", 2, 1), click);
    // Sounds have no default: a refused or unknown sound gives null, and the bytes read for a
    // refused one are freed.
    EXPECT_EQ(repo.AcquireSound("broken.ogg", 2, 0), nullptr);
    EXPECT_EQ(repo.FindEntry("broken.ogg")->GetData(), nullptr);
    EXPECT_EQ(repo.AcquireSound("missing.ogg", 2, 0), nullptr);

    EXPECT_FALSE(repo.ReleaseObject(click));
    EXPECT_TRUE(repo.ReleaseObject(click));
    repo.CollectUnused(); // the fake checks the bytes are intact as the sound goes
    EXPECT_TRUE(loaders.sounds.empty());
}

TEST_F(ResourceRepositoryTest, WithoutLoadersNoTextureOrSoundIsMade)
{
    temp.Write("data/card.png", "png");
    ASSERT_EQ(repo.AddGroup("data"), 1);
    // With no loaders of its own the repository turns to the installed ones, so those have to be
    // cleared as well to reach the state without loaders.
    repo.SetLoaders(nullptr);
    // The installed loaders are kept so that they can be put back at the end; other tests in the
    // process share them.
    ZIResourceLoaders* installed = GetResourceLoaders();
    SetResourceLoaders(nullptr);
    // The default texture comes from the loaders too, so without them the result is null.
    EXPECT_EQ(repo.AcquireTexture("card.png"), nullptr);
    EXPECT_EQ(repo.AcquireSound("card.png", 1, 1), nullptr);
    EXPECT_FALSE(repo.FindEntry("card.png")->IsLoaded());

    // The installed hooks serve every repository without its own.
    SetResourceLoaders(&loaders);
    // The failed attempts above did not spoil the entry: it loads now that loaders are installed.
    EXPECT_NE(repo.AcquireTexture("card.png"), loaders.GetDefaultTexture());
    SetResourceLoaders(installed);
}

TEST_F(ResourceRepositoryTest, ANameKeepsTheKindItWasFirstAcquiredAs)
{
    temp.Write("data/doc.xml", "<doc/>");
    ASSERT_EQ(repo.AddGroup("data"), 1);
    pugi::xml_document* doc = repo.AcquireXml("doc.xml");
    ASSERT_NE(doc, nullptr);
    // The entry already holds a document, so acquiring it as another kind fails in the way of that
    // kind: null for bytes and sounds, the default for textures. None of these attempts adds a
    // reference, and the document stays usable.
    EXPECT_EQ(repo.AcquireData("doc.xml"), nullptr);
    EXPECT_EQ(repo.AcquireTexture("doc.xml"), loaders.GetDefaultTexture());
    EXPECT_EQ(repo.AcquireSound("doc.xml", 1, 1), nullptr);
    EXPECT_EQ(repo.FindEntry("doc.xml")->GetReferences(), 1);
    EXPECT_TRUE(doc->child("doc"));
}

TEST_F(ResourceRepositoryTest, UnreadableResourcesGiveNothing)
{
    temp.Write("data/gone.txt", "here at mount time");
    temp.Write("data/broken.xml", "<open><never-closed></open>");
    temp.Write("data/packed.bin", test::Pack(test::ToBytes("text"), 0xFFFFFFFFu));
    ASSERT_EQ(repo.AddGroup("data"), 1);
    // The group listed the file when it was mounted, so the name still resolves and the failure
    // comes only when the bytes are read.
    std::filesystem::remove(temp.Path("data/gone.txt"));

    EXPECT_EQ(repo.AcquireData("gone.txt"), nullptr);
    EXPECT_EQ(gEngineErrorText, "Cant load res ");
    EXPECT_EQ(repo.AcquireData("packed.bin"), nullptr);
    EXPECT_EQ(repo.AcquireXml("broken.xml"), nullptr);
    EXPECT_EQ(repo.AcquireXml("missing.xml"), nullptr);
    // A failed acquire must leave no data and no reference, or the entry would seem held with
    // nobody to release it. missing.xml is left out since FindEntry gives null for it.
    for (const char* name : {"gone.txt", "broken.xml", "packed.bin"}) {
        const ZCResourceEntry* entry = repo.FindEntry(name);
        EXPECT_FALSE(entry->IsLoaded()) << name;
        EXPECT_EQ(entry->GetData(), nullptr) << name;
        EXPECT_EQ(entry->GetReferences(), 0) << name;
    }
}

// Failures are told through the application's OnError slot after the text
// is stored.
TEST_F(ResourceRepositoryTest, FailuresRaiseTheErrorSlot)
{
    // The callback is a lambda without captures, so it can reach the list only because that is
    // static. It outlives the test, hence the clearing before use.
    static std::vector<std::string> seen;
    seen.clear();
    gAppCallbacks.OnError = CreateCallback(
        [](void*) {
            seen.push_back(gEngineErrorText);
            return 1;
        },
        "test");
    temp.Write("data/gone.txt", "x");
    ASSERT_EQ(repo.AddGroup("data"), 1);
    std::filesystem::remove(temp.Path("data/gone.txt"));
    EXPECT_EQ(repo.AcquireData("gone.txt"), nullptr);
    // A name that was never listed returns null quietly; only the failed read and the empty
    // resource folder call the slot.
    EXPECT_EQ(repo.AcquireData("never-listed.txt"), nullptr); // unknown: no error
    EXPECT_EQ(repo.AddGroup(""), 1);
    // The slot is global and would go on filling the list during later tests.
    gAppCallbacks.OnError.reset();
    EXPECT_EQ(seen, (std::vector<std::string>{"Cant load res ", "Main repository is empty"}));
}

TEST_F(ResourceRepositoryTest, XmlLoadsFromFoldersZipsAndPackedFiles)
{
    // The attribute holds non-ASCII text, so the comparison also shows that the UTF-8 bytes come
    // through unchanged.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b=\"тест\"/>";
    temp.Write("data/plain.xml", xml);
    temp.Write("data/packed.xml", test::Pack(test::ToBytes(xml)));
    test::WriteZip(temp.Path("z.zip"), {{"zipped.xml", xml}});
    ASSERT_EQ(repo.AddGroup("data"), 1);
    ASSERT_EQ(repo.AddGroup("z.zip"), 1);
    // Folder files count the trailing NUL in their size and zip entries do not, so the parser has
    // to accept both forms.
    for (const char* name : {"plain.xml", "packed.xml", "zipped.xml"}) {
        pugi::xml_document* doc = repo.AcquireXml(name);
        ASSERT_NE(doc, nullptr) << name;
        EXPECT_STREQ(doc->child("a").attribute("b").value(), "тест") << name;
    }
}

TEST_F(ResourceRepositoryTest, ArchivesOpenWithThePasswordSetWhenTheyWereAdded)
{
    const std::string password = "AnArchivePassword";
    test::WriteZip(temp.Path("locked.zip"), {{"secret.xml", "<s/>", true, password},
                                             {"open.xml", "<o/>"}});
    test::WriteZip(temp.Path("early.zip"), {{"early.xml", "<e/>", true, password}});
    // Entries keep the password that was current when their archive was added. This archive gets
    // none, and setting one afterwards does not help it, so early.xml fails below.
    ASSERT_EQ(repo.AddGroup("early.zip"), 1); // before the password was set
    repo.SetPassword(password.c_str());
    ASSERT_EQ(repo.AddGroup("locked.zip"), 1);

    EXPECT_NE(repo.AcquireXml("secret.xml"), nullptr);
    // A password on the archive does not hinder entries that are not encrypted.
    EXPECT_NE(repo.AcquireXml("open.xml"), nullptr);
    EXPECT_EQ(repo.AcquireXml("early.xml"), nullptr);
}

TEST_F(ResourceRepositoryTest, RemovedGroupsGoOnceNothingOfThemIsUsed)
{
    temp.Write("one/x.txt", "one x");
    temp.Write("one/y.txt", "one y");
    temp.Write("two/x.txt", "two x");
    ASSERT_EQ(repo.AddGroup("one"), 1);
    ASSERT_EQ(repo.AddGroup("two"), 1);
    ASSERT_EQ(Where("x.txt"), "one/x.txt");

    // Unused: deleted at once, and the next group answers.
    EXPECT_TRUE(repo.RemoveGroup("one"));
    EXPECT_EQ(Where("x.txt"), "two/x.txt");
    // With the group gone, "one y.txt" is no longer a group and a name, and no file has that whole
    // text as its name.
    EXPECT_EQ(Where("one y.txt"), "none");
    EXPECT_EQ(repo.WalkGroups(nullptr), 1u);

    // In use: kept until released and collected.
    ASSERT_NE(repo.AcquireData("x.txt"), nullptr);
    // The result is true although the group is only marked: x.txt is still held, so the group
    // stays mounted and its bytes must survive the collection below.
    EXPECT_TRUE(repo.RemoveGroup("two"));
    EXPECT_EQ(repo.WalkGroups(nullptr), 1u);
    EXPECT_TRUE(repo.FindEntry("x.txt")->IsMarkedForRemoval());
    repo.CollectUnused();
    EXPECT_EQ(repo.WalkGroups(nullptr), 1u);
    EXPECT_EQ(Text(repo.FindEntry("x.txt")->GetData(), "x.txt"), std::string("two x") + '\0');
    repo.Release("x.txt");
    repo.CollectUnused();
    EXPECT_EQ(repo.WalkGroups(nullptr), 0u);
    EXPECT_EQ(Where("x.txt"), "none");

    // Removing nothing counts as success, for a null name as for an unknown one.
    EXPECT_TRUE(repo.RemoveGroup(nullptr));
    EXPECT_TRUE(repo.RemoveGroup("never-added"));
}

TEST_F(ResourceRepositoryTest, RemovingTheResourceFolder)
{
    temp.Write("a.txt", "a");
    temp.Write("b.txt", "b");
    ASSERT_EQ(repo.AddGroup(""), 1);
    ASSERT_NE(repo.AcquireData("a.txt"), nullptr);
    // Unlike a named group, the resource folder reports false while something of it is in use.
    // Unused entries such as b.txt go at once, and a.txt resolves until it is released and
    // collected.
    EXPECT_FALSE(repo.RemoveGroup("")); // a is loaded and stays for now
    EXPECT_EQ(Where("b.txt"), "none");
    EXPECT_EQ(Where("a.txt"), "/a.txt");
    repo.Release("a.txt");
    repo.CollectUnused();
    EXPECT_EQ(Where("a.txt"), "none");
    EXPECT_TRUE(repo.RemoveGroup(""));
}

TEST_F(ResourceRepositoryTest, ReaddingAGroupKeepsWhatIsInUse)
{
    temp.Write("data/held.txt", "held");
    ASSERT_EQ(repo.AddGroup("data"), 1);
    const unsigned char* held = repo.AcquireData("held.txt");
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(repo.RemoveGroup("data"));
    temp.Write("data/new.txt", "new");
    // Adding the group again clears the removal marks and lists the folder anew, but keeps the
    // held entry with the same bytes, so the pointer handed out earlier stays valid.
    EXPECT_EQ(repo.AddGroup("data"), 1);
    const ZCResourceEntry* entry = repo.FindEntry("held.txt");
    EXPECT_EQ(entry->GetData(), held);
    EXPECT_FALSE(entry->IsMarkedForRemoval());
    // The walk has to visit at least one group, or the check inside the visitor would pass without
    // having run.
    EXPECT_FALSE(repo.WalkGroups([](const ZCResourceGroup& g) {
        EXPECT_FALSE(g.IsMarkedForRemoval());
    }) == 0);
    repo.Release("held.txt");
    repo.CollectUnused();
    EXPECT_EQ(repo.WalkGroups(nullptr), 1u); // re-added: it stays mounted
    EXPECT_EQ(Where("new.txt"), "data/new.txt");
}

} // namespace
} // namespace ZOR
