/*
 * Checks the sounds built into the program and the manifest that lists them.
 * ManifestResources::init must build a default library whose assets match the built-in sound table
 * and the checked-in WAV files. Sounds must be cached, plays must be logged with a running count,
 * and the mixer's gains and voice caps must keep a busy mix audible but under full scale. The
 * fixture calls init and clears the play log before each test, so every test starts from a newly
 * initialised manifest with a play count of one. The EmbeddedResources tests read the generated
 * resource table directly, and through Resources once it is registered.
 */
#include "app/ManifestResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "app/EmbeddedResources.h"
#include "app/SoundAssets.h"
#include "framework/media/Mixer.h"
#include "framework/media/Sound.h"
#include "framework/utils/Assets.h"
#include "framework/utils/Resources.h"
#include "support/Wav.h"

namespace {

using framework::utils::Assets;

// One row per built-in sound: its id, the size of its WAV file and its sample frames. In every row
// fileBytes is 44 + 2 × frames, e.g. shot gives 44 + 2 × 2416 = 4876, the 44 being the header the
// last test compares.
struct SoundRow {
  const char* id;
  size_t fileBytes;
  size_t frames;
};

const SoundRow SOUNDS[] = {
    {"assets/snd/shot.wav", 4876, 2416},        {"assets/snd/hit.wav", 15836, 7896},
    {"assets/snd/coin.wav", 6354, 3155},        {"assets/snd/rocket.wav", 62602, 31279},
    {"assets/snd/explosion.wav", 31262, 15609},
};

// The whole file as bytes. A path that cannot be opened yields an empty vector, which then fails
// the comparison it feeds.
vyx::ByteVector readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return vyx::ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ManifestResourcesTest : public ::testing::Test {
 protected:
  // The play log is cleared after init, so the counts in the play-log test start at 1.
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
    // A second lookup returns the cached object, while passing false bypasses the cache and gives
    // a new one.
    EXPECT_EQ(Assets::getSound(row.id), sound) << "cached";
    EXPECT_NE(Assets::getSound(row.id, false), sound) << "past the cache";
  }
}

TEST_F(ManifestResourcesTest, PlaysAreLoggedInOrderAndOverlap) {
  Assets::getSound("assets/snd/coin.wav")->play();
  Assets::getSound("assets/snd/coin.wav")->play();
  Assets::getSound("assets/snd/shot.wav")->play();
  using framework::media::SoundPlay;
  // Each entry pairs the id with a running count over all plays, not a count per sound: the second
  // coin is 2 and the shot is 3.
  EXPECT_EQ(
      framework::media::Sound::playLog(),
      (std::vector<SoundPlay>{{"assets/snd/coin.wav", 1}, {"assets/snd/coin.wav", 2}, {"assets/snd/shot.wav", 3}}));
  framework::media::Sound::clearPlayLog();
  EXPECT_TRUE(framework::media::Sound::playLog().empty());
  // After clearPlayLog the count restarts, so the next play is 1.
  Assets::getSound("assets/snd/hit.wav")->play();
  EXPECT_EQ(framework::media::Sound::playLog(), (std::vector<SoundPlay>{{"assets/snd/hit.wav", 1}}));
}

TEST_F(ManifestResourcesTest, RootPathAndPreloadLists) {
  EXPECT_EQ(ManifestResources::rootPath, "./");
  auto library = Assets::getLibrary("default");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->rootPath(), "./");
  EXPECT_EQ(ManifestResources::preloadLibraries,
            (std::vector<std::shared_ptr<framework::utils::AssetLibrary>>{library}));
  EXPECT_TRUE(ManifestResources::preloadLibraryNames.empty());

  // A config with rootPath changes both the static root and the default library's root. A config
  // without it falls back to "./", and the preload list holds one library again instead of
  // growing.
  ManifestResources::init(ManifestResources::Config{{"rootPath", "lib/"}});
  EXPECT_EQ(ManifestResources::rootPath, "lib/");
  EXPECT_EQ(Assets::getLibrary("default")->rootPath(), "lib/");
  ManifestResources::init(ManifestResources::Config{{"other", "x"}});
  EXPECT_EQ(ManifestResources::rootPath, "./");
  EXPECT_EQ(ManifestResources::preloadLibraries.size(), 1u) << "the lists start anew on every init";
}

// The manifest is the system's own text; the table of built-in assets names the same sounds in the
// same order, and every class name it gives the library resolves to that sound's bytes.
TEST_F(ManifestResourcesTest, LibraryListsTheSoundsOfTheAssetTable) {
  auto library = Assets::getLibrary("default");
  // Library assets, the built-in sound table and SOUNDS must share both length and order, which is
  // checked index by index.
  ASSERT_EQ(library->assets().size(), std::size(SOUNDS));
  ASSERT_EQ(app::BUILTIN_SOUNDS.size(), std::size(SOUNDS));
  for (size_t i = 0; i < std::size(SOUNDS); ++i) {
    const auto& asset = library->assets()[i];
    SCOPED_TRACE(SOUNDS[i].id);
    EXPECT_EQ(asset.id, SOUNDS[i].id);
    EXPECT_EQ(app::BUILTIN_SOUNDS[i].id, SOUNDS[i].id);
    EXPECT_EQ(asset.type, "SOUND");
    EXPECT_EQ(asset.className, app::assetClassName(asset.id));
    EXPECT_EQ(size_t(asset.size), SOUNDS[i].fileBytes);
    // The library's bytes for an id are exactly the checked-in file under the source directory.
    EXPECT_EQ(*library->getBytes(asset.id), readFile(std::string(VYX_SOURCE_DIR) + "/" + SOUNDS[i].id));
  }
}

TEST(SoundAssets, ClassAndResourceNames) {
  // Slashes and dots of the asset path become underscores after the __ASSET__ prefix, and
  // resourceNameOf puts "__ASSET__:file_" before a class name.
  EXPECT_EQ(app::assetClassName("assets/snd/explosion.wav"), "__ASSET__assets_snd_explosion_wav");
  EXPECT_EQ(app::assetClassName(app::MANIFEST_ASSET), "__ASSET__manifest_default_json");
  EXPECT_EQ(app::resourceNameOf("__ASSET__assets_snd_hit_wav"), "__ASSET__:file___ASSET__assets_snd_hit_wav");
}

// The gains bring the sounds to the loudness the table means: each one's RMS after its gain, and
// the coin, which comes twenty at a time, under the shot.
TEST_F(ManifestResourcesTest, GainsAndVoiceCapsReachTheMixer) {
  // Expected loudness in dB relative to full scale after the gain, and the voice cap the mixer's
  // policy must hold for that sound.
  struct Row {
    const char* id;
    double rmsDb;  // after the gain
    size_t maxVoices;
  };
  const Row rows[] = {
      {"assets/snd/shot.wav", -22.5, 3},   {"assets/snd/hit.wav", -21.5, 3},       {"assets/snd/coin.wav", -25.5, 4},
      {"assets/snd/rocket.wav", -23.5, 3}, {"assets/snd/explosion.wav", -18.7, 3},
  };
  std::map<std::string, double> heard;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    framework::media::VoicePolicy policy = framework::media::Mixer::shared().policy(row.id);
    EXPECT_EQ(policy.maxVoices, row.maxVoices);
    EXPECT_LE(policy.gain, 1.0);
    const auto& samples = *Assets::getSound(row.id)->samples();
    // Mean square of the samples after the gain, normalised to full scale, in decibels. A signal
    // steady at a tenth of full scale gives 10 × log10(0.01) = -20 dB; each sound must land within
    // 0.1 dB of its row.
    double power = 0;
    for (int16_t s : samples) power += (s * policy.gain / 32768.0) * (s * policy.gain / 32768.0);
    heard[row.id] = 10 * std::log10(power / double(samples.size()));
    EXPECT_NEAR(heard[row.id], row.rmsDb, 0.1);
  }
  // The coin must sit below the shot: -25.5 against -22.5 dB in the table.
  EXPECT_LT(heard["assets/snd/coin.wav"], heard["assets/snd/shot.wav"]);
}

// A busy moment through the shared mixer with the table's policies: twenty coins 15 ms apart over
// shots, hits, rockets and explosions. Nothing reaches full scale.
TEST_F(ManifestResourcesTest, ABusyFightNeverClips) {
  // reset clears whatever earlier tests left in the shared mixer, and the second reset at the end
  // leaves nothing behind for later tests.
  auto& mixer = framework::media::Mixer::shared();
  mixer.reset();
  std::vector<int16_t> heard;
  // 80 mixes of 661 samples each make 52880 samples, and every one of them is kept for the checks.
  std::vector<int16_t> buffer(661);
  for (int i = 0; i < 80; ++i) {
    // Coins start on each of the first 20 mixes, shots on every third (27 times), hits on every
    // fourth (20), rockets on every tenth (8) and explosions on every sixteenth (5). All of them
    // start together at i = 0.
    if (i < 20) mixer.add(Assets::getSound("assets/snd/coin.wav")->samples(), "assets/snd/coin.wav");
    if (i % 3 == 0) mixer.add(Assets::getSound("assets/snd/shot.wav")->samples(), "assets/snd/shot.wav");
    if (i % 4 == 0) mixer.add(Assets::getSound("assets/snd/hit.wav")->samples(), "assets/snd/hit.wav");
    if (i % 10 == 0) mixer.add(Assets::getSound("assets/snd/rocket.wav")->samples(), "assets/snd/rocket.wav");
    if (i % 16 == 0) mixer.add(Assets::getSound("assets/snd/explosion.wav")->samples(), "assets/snd/explosion.wav");
    mixer.mix(buffer);
    heard.insert(heard.end(), buffer.begin(), buffer.end());
  }
  mixer.reset();
  // A sample counts as clipped at 32767, or at -32767 and below, so the most negative value is
  // caught too.
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }), 0);
  // Requiring a peak above 8000 keeps a mixer that silences everything from passing.
  EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 8000) << "and yet it is heard";
}

// The table ends with an entry whose name is null, as Resources.h requires. The sizes are those of
// SOUNDS plus the 515-byte manifest, but in another order: hit, shot, coin, explosion, rocket.
TEST(EmbeddedResources, TableHoldsSixBlocksInOrderThenTheEnd) {
  const char* const names[] = {
      "__ASSET__:file___ASSET__assets_snd_hit_wav",    "__ASSET__:file___ASSET__assets_snd_shot_wav",
      "__ASSET__:file___ASSET__assets_snd_coin_wav",   "__ASSET__:file___ASSET__assets_snd_explosion_wav",
      "__ASSET__:file___ASSET__assets_snd_rocket_wav", "__ASSET__:file___ASSET__manifest_default_json"};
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
  // The name goes through the same two steps as the sounds' names: asset to class name, then class
  // name to resource name.
  const std::string resourceName = app::resourceNameOf(app::assetClassName(app::MANIFEST_ASSET));
  app::EmbeddedAsset json(resourceName);
  EXPECT_EQ(std::string(json.begin(), json.end()), ManifestResources::manifest);
  // The table is registered before Resources::get looks the name up, since lookups find only
  // registered blocks.
  app::registerEmbeddedResources();
  auto block = framework::utils::Resources::get(resourceName);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(block->begin(), block->end()), ManifestResources::manifest);
}

// Each sound's resource holds exactly its checked-in file, whose header is the canonical one.
TEST(EmbeddedResources, SoundResourcesHoldTheCheckedInFilesWithCanonicalHeaders) {
  for (const SoundRow& row : SOUNDS) {
    SCOPED_TRACE(row.id);
    app::EmbeddedAsset bytes(app::resourceNameOf(app::assetClassName(row.id)));
    ASSERT_EQ(bytes.size(), row.fileBytes);
    // The first 44 bytes, the header, must equal the canonical header built for that frame count.
    vyx::ByteVector header(bytes.begin(), bytes.begin() + 44);
    EXPECT_EQ(header, testing_support::canonicalWavHeader(row.frames));
    EXPECT_EQ(bytes, readFile(std::string(VYX_SOURCE_DIR) + "/" + row.id));
  }
}

}  // namespace
