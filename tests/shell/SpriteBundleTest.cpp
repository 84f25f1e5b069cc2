// The bundle reader: what an archive must be to be taken, pictures decoded on demand, and the
// download's check (digest, then the archive) before a bundle enters the cache.
#include <gtest/gtest.h>

#include "engine/Headless.h"
#include "game/shell/BundleCache.h"
#include "game/shell/BundleDigest.h"
#include "game/shell/SpriteBundle.h"
#include "tests/shell/BundleZip.h"

namespace qm::test {
namespace {

// 1 MiB, the limit for what an archive unpacks to.
constexpr std::uint64_t kCap = 1 << 20;

TEST(SpriteBundle, FindsPicturesByNameAndDecodesThemWhenAsked) {
    MemoryImageLoader images;
    std::string error;
    // The second extension is in capitals: it is accepted, and both names are listed without their
    // extension.
    auto bundle =
        SpriteBundle::FromBytes(MakeZip({{"Card_stub.png", "png bytes"}, {"Fon_3_en_US.JPG", "jpeg bytes", false}}), kCap, &images, error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"Card_stub", "Fon_3_en_US"}));
    EXPECT_TRUE(images.requests.empty());  // nothing is decoded on opening
    ASSERT_TRUE(bundle->Find("Fon_3_en_US"));
    EXPECT_EQ(images.requests, std::vector<std::string>{"memory:Fon_3_en_US"});
    // Names must match whole; the beginning of one finds nothing.
    EXPECT_EQ(bundle->Find("Fon_3"), nullptr);
    std::string bytes;
    // Gives the picture file's own bytes, not a decoded image.
    ASSERT_TRUE(bundle->ReadEntry("Fon_3_en_US", bytes, error));
    EXPECT_EQ(bytes, "jpeg bytes");
}

TEST(SpriteBundle, RefusesArchivesThatAreNoPlainListOfPictures) {
    struct Case {
        const char* what;
        std::string archive;
        // A part of the expected message, looked up with find, so the rest of the wording is free
        // to change.
        const char* error;
    };
    // 600 KiB fits under the 1024 KiB cap alone, but two make 1200 KiB: the limit holds for the
    // sum, not for one picture.
    const std::string big(600 * 1024, 'x');
    // The optional second list of MakeZip replaces a name with another, of the same length in both
    // cases here.
    const std::vector<Case> cases = {
        {"a parent folder", MakeZip({{"../evil.png", "x"}}), "its name is a path"},
        {"a sub-folder", MakeZip({{"cards/Card_a.png", "x"}}), "its name is a path"},
        {"an absolute path", MakeZip({{"/tmp/Card_a.png", "x"}}), "its name is a path"},
        {"a backslash", MakeZip({{"..\\Card_a.png", "x"}}), "its name is a path"},
        {"a hidden file", MakeZip({{".Card_a.png", "x"}}), "begins with a dot"},
        {"a control character", MakeZip({{"CardX.png", "x"}}, {{"CardX.png", "Card\x01.png"}}), "control character"},
        {"no picture", MakeZip({{"notes.txt", "x"}}), "no .png or .jpg picture"},
        {"only an extension", MakeZip({{".png", "x"}}), "begins with a dot"},
        {"a name twice", MakeZip({{"Card_a.png", "1"}, {"Card_b.png", "2"}}, {{"Card_b.png", "Card_a.png"}}), "already exists"},
        {"one sprite as PNG and JPEG", MakeZip({{"Card_a.png", "1"}, {"Card_a.jpg", "2"}}), "twice"},
        {"more than the cap unpacked", MakeZip({{"Fon_1.png", big, false}, {"Fon_2.png", big, false}}), "unpacks to more than"},
        {"no zip at all", std::string(200, 'z'), "no readable zip archive"},
        {"an archive cut short", MakeZip({{"Card_a.png", "data"}}).substr(0, 40), "no readable zip archive"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The loader can be null, because opening an archive decodes no picture.
        EXPECT_EQ(SpriteBundle::FromBytes(c.archive, kCap, nullptr, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SpriteBundle, ADamagedPictureIsReportedOnceAndLooksMissing) {
    std::string archive = MakeZip({{"Card_a.png", "the picture's bytes"}});
    archive[archive.find("the picture's bytes")] = 'T';  // the stored data no longer matches its checksum
    MemoryImageLoader images;
    std::string error;
    auto bundle = SpriteBundle::FromBytes(archive, kCap, &images, error);
    // Opening succeeds, because the contents of a picture are not checked until it is asked for.
    ASSERT_TRUE(bundle) << error;
    std::vector<std::string> reported;
    bundle->onError = [&](const std::string& m) { reported.push_back(m); };
    EXPECT_EQ(bundle->Find("Card_a"), nullptr);
    // The second request fails like the first but must not report again, or a picture asked for
    // often would repeat its message each time.
    EXPECT_EQ(bundle->Find("Card_a"), nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("Card_a"), std::string::npos);
    // Bytes that fail the checksum do not reach the decoder.
    EXPECT_TRUE(images.requests.empty());
}

TEST(SpriteBundle, TheDownloadCheckComparesTheDigestThenTheArchive) {
    TempFolder dir;
    const auto file = dir.path / "b.zip";
    const std::string good = MakeZip({{"Card_stub.png", "x"}});
    WriteFile(file, good);
    const std::string digest = Sha256Hex(good);
    std::string upper = digest;
    // toupper is undefined for a negative char, hence the step through unsigned char.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(CheckBundleFile(file, "", kCap).failure, WebFailure::None);
    EXPECT_EQ(CheckBundleFile(file, digest, kCap).failure, WebFailure::None);
    // The digest's letters may be in either case.
    EXPECT_EQ(CheckBundleFile(file, upper, kCap).failure, WebFailure::None);
    FileCheck wrong = CheckBundleFile(file, std::string(64, '0'), kCap);
    EXPECT_EQ(wrong.failure, WebFailure::DigestMismatch);
    // The message has to name the digest the file really has.
    EXPECT_NE(wrong.error.find(digest), std::string::npos);
    // The same path now holds an archive that FromBytes refuses for its entry's name.
    WriteFile(file, MakeZip({{"../Card_stub.png", "x"}}));
    EXPECT_EQ(CheckBundleFile(file, "", kCap).failure, WebFailure::BadFile);
}

TEST(SpriteBundle, DigestsAreSha256InHex) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(IsSha256Hex("BA7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // SHA-256 has 32 bytes, so 64 hex digits; this one has 8.
    EXPECT_FALSE(IsSha256Hex("ba7816bf"));
    // The right length, but g is no hex digit.
    EXPECT_FALSE(IsSha256Hex(std::string(64, 'g')));
}

TEST(BundleCache, KeepsOneCopyPerAddressAndVersion) {
    TempFolder dir;
    // Neither of these two folders exists yet; Prepare has to make both.
    BundleCache cache(dir.path / "quillmark" / "game");
    std::string error;
    ASSERT_TRUE(cache.Prepare(error)) << error;
    // Taken as a path, the .. in the second address would lead out of the cache folder.
    const std::string a = "https://example.org/a.zip", b = "ftp://example.org/../b.zip";
    EXPECT_NE(cache.BundleFile(a, 1), cache.BundleFile(a, 2));
    EXPECT_NE(cache.BundleFile(a, 1), cache.BundleFile(b, 1));
    EXPECT_EQ(cache.BundleFile(b, 1).parent_path(), cache.folder());  // an address never becomes a path
    for (auto f : {cache.BundleFile(a, 1), cache.PartFile(a, 1), cache.BundleFile(a, 2), cache.BundleFile(b, 1)}) WriteFile(f, "x");
    EXPECT_TRUE(cache.Has(a, 1));
    // Version 2 is the one to keep: version 1 goes, together with its partial file.
    cache.RemoveOtherVersions(a, 2);
    EXPECT_FALSE(cache.Has(a, 1));
    EXPECT_FALSE(std::filesystem::exists(cache.PartFile(a, 1)));
    EXPECT_TRUE(cache.Has(a, 2));
    EXPECT_TRUE(cache.Has(b, 1));  // another address keeps its copy
}

TEST(BundleCache, AFolderThatCannotBeMadeIsReported) {
    TempFolder dir;
    // A plain file stands where a folder is needed, so nothing can be created below it.
    WriteFile(dir.path / "file", "x");
    std::string error;
    EXPECT_FALSE(BundleCache(dir.path / "file" / "sub").Prepare(error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qm::test
