#include "app/ManifestResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/EmbeddedResources.h"
#include "app/SoundAssets.h"
#include "framework/media/Sound.h"
#include "framework/utils/Assets.h"
#include "framework/utils/Resources.h"
#include "support/Wav.h"

namespace {

using framework::utils::Assets;

struct SoundRow {
  const char* id;
  const char* file;
  size_t fileBytes;
  size_t frames;
};

const SoundRow SOUNDS[] = {
    {"assets/snd/shot.wav", "shot.wav", 4876, 2416},
    {"assets/snd/hit.wav", "hit.wav", 15836, 7896},
    {"assets/snd/coin.wav", "coin.wav", 6354, 3155},
    {"assets/snd/rocket.wav", "rocket.wav", 62602, 31279},
    {"assets/snd/explosion.wav", "explosion.wav", 31262, 15609},
};

vyx::ByteVector readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return vyx::ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ManifestResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ManifestResources::init();
    framework::media::Sound::clearPlayLog();
  }
};

TEST_F(ManifestResourcesTest, EachIdGivesItsSoundWithTheTablesLength) {
  for (const SoundRow& row : SOUNDS) {
    SCOPED_TRACE(row.id);
    auto sound = Assets::getSound(row.id);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sampleFrames(), row.frames);
    EXPECT_EQ(sound->id(), row.id);
    EXPECT_EQ(Assets::getSound(row.id), sound) << "cached";
    EXPECT_NE(Assets::getSound(row.id, false), sound) << "past the cache";
  }
}

TEST_F(ManifestResourcesTest, PlaysAreLoggedInOrderAndOverlap) {
  Assets::getSound("assets/snd/coin.wav")->play();
  Assets::getSound("assets/snd/coin.wav")->play();
  Assets::getSound("assets/snd/shot.wav")->play();
  using framework::media::SoundPlay;
  EXPECT_EQ(framework::media::Sound::playLog(),
            (std::vector<SoundPlay>{{"assets/snd/coin.wav", 1}, {"assets/snd/coin.wav", 2}, {"assets/snd/shot.wav", 3}}));
  framework::media::Sound::clearPlayLog();
  EXPECT_TRUE(framework::media::Sound::playLog().empty());
  Assets::getSound("assets/snd/hit.wav")->play();
  EXPECT_EQ(framework::media::Sound::playLog(), (std::vector<SoundPlay>{{"assets/snd/hit.wav", 1}}));
}

TEST_F(ManifestResourcesTest, RootPathAndPreloadLists) {
  EXPECT_EQ(ManifestResources::rootPath, "./");
  auto library = Assets::getLibrary("default");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->rootPath(), "./");
  EXPECT_EQ(ManifestResources::preloadLibraries, (std::vector<std::shared_ptr<framework::utils::AssetLibrary>>{library}));
  EXPECT_TRUE(ManifestResources::preloadLibraryNames.empty());

  ManifestResources::init(ManifestResources::Config{{"rootPath", "lib/"}});
  EXPECT_EQ(ManifestResources::rootPath, "lib/");
  EXPECT_EQ(Assets::getLibrary("default")->rootPath(), "lib/");
  ManifestResources::init(ManifestResources::Config{{"other", "x"}});
  EXPECT_EQ(ManifestResources::rootPath, "./");
  EXPECT_EQ(ManifestResources::preloadLibraries.size(), 1u) << "the lists start anew on every init";
}

TEST_F(ManifestResourcesTest, LibraryListsTheSoundsFromTheParsedManifest) {
  auto library = Assets::getLibrary("default");
  ASSERT_EQ(library->assets().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const auto& asset = library->assets()[i];
    EXPECT_EQ(asset.id, SOUNDS[i].id);
    EXPECT_EQ(asset.type, "SOUND");
    EXPECT_EQ(asset.className, "__ASSET__assets_snd_" + std::string(SOUNDS[i].file).substr(0, std::strlen(SOUNDS[i].file) - 4) + "_wav");
    EXPECT_EQ(size_t(asset.size), SOUNDS[i].fileBytes);
  }
}

TEST(EmbeddedResources, TableHoldsSixBlocksInOrderThenTheEnd) {
  const char* const names[] = {
      "__ASSET__:file___ASSET__assets_snd_hit_wav",       "__ASSET__:file___ASSET__assets_snd_shot_wav",
      "__ASSET__:file___ASSET__assets_snd_coin_wav",      "__ASSET__:file___ASSET__assets_snd_explosion_wav",
      "__ASSET__:file___ASSET__assets_snd_rocket_wav",    "__ASSET__:file___ASSET__manifest_default_json"};
  const size_t sizes[] = {15836, 4876, 6354, 31262, 62602, 515};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(app::EMBEDDED_RESOURCES[i].name, nullptr);
    EXPECT_STREQ(app::EMBEDDED_RESOURCES[i].name, names[i]);
    EXPECT_EQ(app::EMBEDDED_RESOURCES[i].size, sizes[i]) << names[i];
  }
  EXPECT_EQ(app::EMBEDDED_RESOURCES[6].name, nullptr);
}

TEST(EmbeddedResources, ManifestResourceIsTheManifestConstant) {
  EXPECT_EQ(ManifestResources::manifest.size(), 515u);
  __ASSET__manifest_default_json json;
  EXPECT_EQ(std::string(json.begin(), json.end()), ManifestResources::manifest);
  app::registerEmbeddedResources();
  auto block = framework::utils::Resources::get(__ASSET__manifest_default_json::resourceName);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(block->begin(), block->end()), ManifestResources::manifest);
}

// Each asset class holds exactly its checked-in file, whose header is the canonical one.
TEST(EmbeddedResources, SoundClassesHoldTheCheckedInFilesWithCanonicalHeaders) {
  struct Row {
    const char* file;
    vyx::ByteVector bytes;
    std::string resourceName;
  };
  const Row rows[] = {
      {"shot.wav", __ASSET__assets_snd_shot_wav(), __ASSET__assets_snd_shot_wav::resourceName},
      {"hit.wav", __ASSET__assets_snd_hit_wav(), __ASSET__assets_snd_hit_wav::resourceName},
      {"coin.wav", __ASSET__assets_snd_coin_wav(), __ASSET__assets_snd_coin_wav::resourceName},
      {"rocket.wav", __ASSET__assets_snd_rocket_wav(), __ASSET__assets_snd_rocket_wav::resourceName},
      {"explosion.wav", __ASSET__assets_snd_explosion_wav(), __ASSET__assets_snd_explosion_wav::resourceName},
  };
  for (size_t i = 0; i < 5; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.file);
    std::string stem = std::string(row.file).substr(0, std::strlen(row.file) - 4);
    EXPECT_EQ(row.resourceName, "__ASSET__:file___ASSET__assets_snd_" + stem + "_wav");
    ASSERT_EQ(row.bytes.size(), SOUNDS[i].fileBytes);
    vyx::ByteVector header(row.bytes.begin(), row.bytes.begin() + 44);
    EXPECT_EQ(header, testing_support::canonicalWavHeader(SOUNDS[i].frames));
    EXPECT_EQ(row.bytes, readFile(std::string(VYX_SOURCE_DIR) + "/assets/snd/" + row.file));
  }
}

}  // namespace
