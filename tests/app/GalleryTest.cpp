/*
 * Runs the gallery command in-process, once on the demo, whose three sheets must appear in a
 * temporary folder, and once on a pack without pictures, which must give status 1.
 */
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Commands.h"

namespace qm::app {
namespace {

TEST(GalleryCommand, RendersTheThreeSheetsOfTheDemo) {
    namespace fs = std::filesystem;
    // Only named here; creating the folder is left to Gallery.
    fs::path dir = fs::temp_directory_path() / ("qm-gallery-" + std::to_string(::getpid()));
    std::ostringstream out;
    ASSERT_EQ(Gallery(std::string(QM_SOURCE_DIR) + "/games/demo", dir.string(), out), 0);
    for (const char* sheet : {"gallery_background.png", "gallery_cards.png", "gallery_icons.png"}) {
        // Must stop the test on failure, because file_size throws for a missing file.
        ASSERT_TRUE(fs::exists(dir / sheet)) << sheet;
        // A sheet of real pictures compresses far less than an empty backdrop would.
        EXPECT_GT(fs::file_size(dir / sheet), 100000u) << sheet;
    }
    fs::remove_all(dir);
}

TEST(GalleryCommand, PackWithoutPicturesFails) {
    std::ostringstream out;
    EXPECT_EQ(Gallery(std::string(QM_FIXTURES_DIR) + "/packs/minimal", "/tmp/qm-gallery-none", out), 1);
}

}  // namespace
}  // namespace qm::app
