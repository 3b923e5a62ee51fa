/*
 * Checks where pictures are saved, how file names are chosen and how failed saves are reported.
 * The fixture points the environment at a temporary folder, so the real pictures folder is not
 * touched, and the tests then look at the files on disk as well as at the returned result. Tables
 * cover the choice of the folder and the input that must be refused. Failures are provoked with
 * real file system obstacles: a read-only folder, a folder in place of the file and a file in
 * place of a folder.
 */
#include "platform/gallery/Gallery.h"

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A 2x1 picture: a red pixel and a half-transparent blue one.
Picture TwoPixels() { return {.width = 2, .height = 1, .rgba = {255, 0, 0, 255, 0, 0, 255, 128}}; }

// Opens the file as binary so that no byte is translated. A file that cannot be opened gives an
// empty vector.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GalleryTest : public ::testing::Test {
 protected:
  // Sets both variables before a test body runs; the folder tests then override them for their own
  // case. The folder member is declared before the environment one, so it exists first and is
  // destroyed last.
  GalleryTest() {
    environment.Set("XDG_PICTURES_DIR", (dir / "pictures").string()).Set("HOME", (dir / "home").string());
  }

  testsupport::TempDir dir;
  testsupport::ScopedEnvironment environment;
};

// An absent optional means that the variable or the file does not exist for the case, which
// differs from one that is there with an empty value.
struct FolderCase {
  const char* name;
  std::optional<std::string> picturesVariable;
  std::optional<std::string> userDirsLine;  // written to $HOME/.config/user-dirs.dirs
  bool hasHome;
  std::string expected;  // relative to the test folder; empty for none
};

class PicturesFolder : public GalleryTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PicturesFolder, FollowsTheVariableThenTheUserDirsThenHome) {
  const FolderCase& c = GetParam();
  // XDG_CONFIG_HOME is cleared so that a value from the machine running the tests cannot lead the
  // lookup away from the .config folder under HOME.
  environment.Set("XDG_CONFIG_HOME", std::nullopt)
      .Set("XDG_PICTURES_DIR", c.picturesVariable ? std::optional((dir / *c.picturesVariable).string()) : std::nullopt)
      .Set("HOME", c.hasHome ? std::optional((dir / "home").string()) : std::nullopt);
  if (c.userDirsLine) {
    fs::create_directories(dir / "home" / ".config");
    std::ofstream(dir / "home" / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                                << *c.userDirsLine << "\n";
  }
  // The empty path is compared as it is, because joining the test folder with an empty string
  // would give that folder and not an empty path.
  EXPECT_EQ(Gallery::PicturesFolder(), c.expected.empty() ? fs::path() : dir / c.expected);
}

// The order is the variable, then the line in user-dirs.dirs, then Pictures under HOME. A relative
// value such as Bilder counts as no value and falls through to home/Pictures; without HOME and the
// variable the answer is an empty path.
INSTANTIATE_TEST_SUITE_P(
    Gallery, PicturesFolder,
    ::testing::Values(
        FolderCase{"variable_wins", "shots", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, "shots"},
        FolderCase{"user_dirs_under_home", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, "home/Bilder"},
        FolderCase{"no_user_dirs", std::nullopt, std::nullopt, true, "home/Pictures"},
        FolderCase{"user_dirs_without_the_key", std::nullopt, "XDG_MUSIC_DIR=\"$HOME/Music\"", true, "home/Pictures"},
        FolderCase{"user_dirs_relative_value_ignored", std::nullopt, "XDG_PICTURES_DIR=\"Bilder\"", true,
                   "home/Pictures"},
        FolderCase{"no_home_at_all", std::nullopt, std::nullopt, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryTest, SavesAPngIntoTheAlbumThatDecodesToThePicture) {
  const GallerySaveResult result = Gallery::SaveImageToGallery(TwoPixels(), "FluffyHound", "Woofden_Shot.png");
  ASSERT_TRUE(result.saved()) << result.error;
  EXPECT_EQ(result.permission, GalleryPermission::Granted);
  EXPECT_EQ(result.file, dir / "pictures" / "FluffyHound" / "Woofden_Shot.png");
  // PNG is lossless, so the decoded bytes must equal the source exactly, the half-transparent
  // alpha of 128 included.
  const auto decoded = DecodePicture(Bytes(result.file));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->rgba, TwoPixels().rgba);
  // Lists the whole album folder, so any leftover beside the picture fails the test whatever its
  // name.
  for (const auto& entry : fs::directory_iterator(result.file.parent_path()))
    EXPECT_EQ(entry.path().filename(), "Woofden_Shot.png") << "no temporary file is left behind";
}

TEST_F(GalleryTest, TheNumberMarkerTakesTheFirstFreeNumberSoNoShotReplacesAnother) {
  std::vector<std::string> names;
  // Three saves with the same pattern must give three files; numbering starts at 1 although the
  // marker reads {0}.
  for (int shot = 0; shot < 3; ++shot) {
    const auto result = Gallery::SaveImageToGallery(TwoPixels(), "FluffyHound", "Woofden_Capture{0}_2026.png");
    ASSERT_TRUE(result.saved()) << result.error;
    names.push_back(result.file.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Woofden_Capture1_2026.png", "Woofden_Capture2_2026.png",
                                             "Woofden_Capture3_2026.png"}));
  // Opens a gap between 1 and 3. The next save must fill it with 2, which shows that the number is
  // the first free one and not the highest plus one or a running counter.
  fs::remove(dir / "pictures" / "FluffyHound" / "Woofden_Capture2_2026.png");
  EXPECT_EQ(Gallery::SaveImageToGallery(TwoPixels(), "FluffyHound", "Woofden_Capture{0}_2026.png").file.filename(),
            "Woofden_Capture2_2026.png");
}

TEST_F(GalleryTest, AFolderThatCannotBeWrittenIsDeniedAndLogged) {
  // Root ignores permission bits, so the read-only folder below would not stop the save and the
  // test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  // The album is made beforehand, so the save gets past creating it and fails at writing the file.
  // Mode 0500 allows listing and entering but not adding entries.
  fs::create_directories(dir / "pictures" / "FluffyHound");
  ::chmod((dir / "pictures" / "FluffyHound").c_str(), 0500);
  testsupport::LogCapture log;
  // The mode goes back to 0700 right after this call and before the checks, so that nothing later
  // meets a folder it cannot change.
  const auto result = Gallery::SaveImageToGallery(TwoPixels(), "FluffyHound", "Woofden_Shot.png");
  ::chmod((dir / "pictures" / "FluffyHound").c_str(), 0700);
  EXPECT_FALSE(result.saved());
  EXPECT_EQ(result.permission, GalleryPermission::Denied);
  EXPECT_NE(result.error.find("cannot write"), std::string::npos) << result.error;
  EXPECT_TRUE(log.Contains("Gallery: cannot write"));
}

// Root writes into any folder, but not over a folder.
TEST_F(GalleryTest, AWriteThatFailsEvenForRootIsDeniedAndLogged) {
  // Makes the album and, inside it, a folder with the picture's own name. The album stays
  // writable, so the failure comes from the occupied name alone.
  fs::create_directories(dir / "pictures" / "FluffyHound" / "Woofden_Shot.png");
  testsupport::LogCapture log;
  const auto result = Gallery::SaveImageToGallery(TwoPixels(), "FluffyHound", "Woofden_Shot.png");
  EXPECT_FALSE(result.saved());
  EXPECT_EQ(result.permission, GalleryPermission::Denied);
  EXPECT_TRUE(log.Contains("Gallery: cannot write"));
  EXPECT_TRUE(fs::is_directory(dir / "pictures" / "FluffyHound" / "Woofden_Shot.png")) << "nothing was replaced";
}

TEST_F(GalleryTest, APicturesFolderThatIsAFileIsDeniedToo) {
  // With a plain file where the pictures folder belongs, no album can be created below it. This
  // fails a step earlier than the tests above and so carries a different message.
  testsupport::WriteFile(dir / "pictures", "not a folder");
  const auto result = Gallery::SaveImageToGallery(TwoPixels(), "FluffyHound", "Woofden_Shot.png");
  EXPECT_FALSE(result.saved());
  EXPECT_NE(result.error.find("cannot make the album folder"), std::string::npos) << result.error;
}

struct BadSave {
  const char* name;
  std::string album;
  std::string fileName;
  Picture picture;
};

class GalleryRefuses : public GalleryTest, public ::testing::WithParamInterface<BadSave> {};

// The two paths checked are where a careless join would put the file: an empty album gives
// pictures/x.png, while the album .. and the name ../../x.png both lead to x.png in the test
// folder.
TEST_P(GalleryRefuses, WithoutWritingAnything) {
  const BadSave& c = GetParam();
  const auto result = Gallery::SaveImageToGallery(c.picture, c.album, c.fileName);
  EXPECT_FALSE(result.saved());
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(fs::exists(dir / "pictures" / "x.png"));
  EXPECT_FALSE(fs::exists(dir / "x.png"));
}

// The last case claims 2 x 2 pixels, which takes 16 bytes of RGBA, but supplies 2; encoding it
// would read past the end of the data.
INSTANTIATE_TEST_SUITE_P(
    Gallery, GalleryRefuses,
    ::testing::Values(BadSave{"empty_album", "", "x.png", TwoPixels()},
                      BadSave{"album_climbs_out", "..", "x.png", TwoPixels()},
                      BadSave{"name_with_a_folder", "FluffyHound", "../../x.png", TwoPixels()},
                      BadSave{"empty_name", "FluffyHound", "", TwoPixels()},
                      BadSave{"no_pixels", "FluffyHound", "x.png", Picture{}},
                      BadSave{"too_few_bytes", "FluffyHound", "x.png", Picture{.width = 2, .height = 2, .rgba = {1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
