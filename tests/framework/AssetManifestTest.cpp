/*
 * Checks that AssetManifest::parse turns a JSON manifest into its named members and decodes the
 * compact asset list held in its "assets" text into AssetInfo records. manifestWith builds a
 * manifest around a given asset text, and TWO_SOUNDS is one such text. The first two tests pin the
 * values parsed from well-formed input. The table test pins the exact message for each malformed
 * input. The last test feeds every prefix of a valid manifest and needs each one to fail with the
 * common message prefix.
 */
#include "framework/utils/AssetManifest.h"

#include <gtest/gtest.h>

#include "support/Errors.h"

namespace {

using framework::utils::AssetInfo;
using framework::utils::AssetManifest;
using testing_support::errorOf;

// The asset text is spliced in as it stands, with no JSON escaping, so it must hold no quote or
// backslash; the slashes in ids are carried as %2F for that reason. The other members are fixed: a
// null name, rootPath and libraryType, version 2 and empty libraryArgs.
std::string manifestWith(const std::string& assets) {
  return R"({"name":null,"assets":")" + assets +
         R"(","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})";
}

const std::string TWO_SOUNDS =
    "aoy4:sizei4876y4:typey5:SOUNDy9:classNamey28:__ASSET__assets_snd_shot_wavy2:idy23:assets%2Fsnd%2Fshot.wavg"
    "oR0i15836R1R2R3y27:__ASSET__assets_snd_hit_wavR5y22:assets%2Fsnd%2Fhit.wavgh";

TEST(AssetManifest, ParsesMembersAndTheCompactAssetList) {
  // The manifest's rootPath is null, so the "./" passed here is the root path the result carries.
  AssetManifest m = AssetManifest::parse(manifestWith(TWO_SOUNDS), std::string("./"));
  EXPECT_EQ(m.name, std::nullopt);
  EXPECT_EQ(m.rootPath, "./");
  EXPECT_EQ(m.version, 2);
  EXPECT_TRUE(m.libraryArgs.empty());
  EXPECT_EQ(m.libraryType, std::nullopt);
  EXPECT_EQ(m.assets, (std::vector<AssetInfo>{
                          {"assets/snd/shot.wav", "SOUND", "__ASSET__assets_snd_shot_wav", 4876},
                          {"assets/snd/hit.wav", "SOUND", "__ASSET__assets_snd_hit_wav", 15836},
                      }));
}

TEST(AssetManifest, ReadsJsonEscapesSpacingAndTheManifestsOwnRootPath) {
  AssetManifest m = AssetManifest::parse(
      " {\n \"name\" : \"sn\\u00e4ps \\\"x\\\"\", \"rootPath\": \"lib\\/\", \"version\": -3,"
      " \"libraryArgs\": [\"a\", \"\\ud83d\\ude00\"], \"libraryType\": \"t\","
      " \"extra\": {\"deep\": [1.5e3, true, false, null]}, \"assets\": "
      "\"aoy2:idy8:a%25b%3Ay4:typey1:Ty9:classNamey1:Cy4:sizei0gh\" } ");
  EXPECT_EQ(m.name, "sn\xc3\xa4ps \"x\"");
  EXPECT_EQ(m.rootPath, "lib/");
  EXPECT_EQ(m.version, -3);
  EXPECT_EQ(m.libraryArgs, (std::vector<std::string>{"a", "\xf0\x9f\x98\x80"}));
  EXPECT_EQ(m.libraryType, "t");
  EXPECT_EQ(m.assets, (std::vector<AssetInfo>{{"a%b:", "T", "C", 0}}));
  // The single-argument call is also covered, and an asset list with no entries gives an empty
  // vector rather than an error.
  EXPECT_EQ(AssetManifest::parse(manifestWith("ah")).assets.size(), 0u);
}

// JSON errors give a byte offset into the whole text, and asset errors give one into the decoded
// assets text. For example, in {"assets":"ah"} x the closing brace is at offset 14 and the 'x' at
// 16, which is where the error points. In "version":01 the '0' at offset 25 ends the number, so
// the '1' at 26 is met where a ',' or '}' is expected.
TEST(AssetManifest, MalformedTextsFailClearly) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Placed after the 10-character {"assets": prefix, the bracket at offset 73 is the 64th '['.
  // That is where the depth error is reported.
  const std::string nested(100, '[');
  const Case cases[] = {
      {"", "Invalid asset manifest: unexpected end at JSON offset 0"},
      {"[]", "Invalid asset manifest: not a JSON object"},
      {R"({"assets":"ah"} x)", "Invalid asset manifest: text after the value at JSON offset 16"},
      {R"({"assets":"ah)", "Invalid asset manifest: unexpected end at JSON offset 13"},
      {R"({"assets":"a\q"})", "Invalid asset manifest: bad escape at JSON offset 14"},
      {R"({"assets":"\ud800"})", "Invalid asset manifest: lone high surrogate at JSON offset 17"},
      {R"({"assets":"\u12"})", "Invalid asset manifest: bad \\u escape at JSON offset 16"},
      {R"({"assets":"ah","version":01})", "Invalid asset manifest: expected '}' at JSON offset 26"},
      {R"({"assets":"ah","version":2.5})", "Invalid asset manifest: version is not a 32-bit integer"},
      {R"({"assets":"ah","version":1e999})", "Invalid asset manifest: number out of range at JSON offset 30"},
      {R"({"assets":"ah","name":3})", "Invalid asset manifest: name is not a text"},
      {R"({"assets":"ah","libraryArgs":[1]})", "Invalid asset manifest: libraryArgs holds a value that is not a text"},
      {R"({"name":null})", "Invalid asset manifest: no text member assets"},
      {"{\"assets\":" + nested, "Invalid asset manifest: nested too deeply at JSON offset 73"},
      {manifestWith("oy2:idy1:xg"), "Invalid asset manifest: assets is not a list"},
      {manifestWith("aoy2:idy1:xg"), "Invalid asset manifest: unexpected end at assets offset 12"},
      {manifestWith("ay9:short"), "Invalid asset manifest: text runs past the end at assets offset 4"},
      {manifestWith("ay99999999999:x"), "Invalid asset manifest: number too large at assets offset 12"},
      {manifestWith("aR0h"), "Invalid asset manifest: reference to text 0 of 0 at assets offset 3"},
      {manifestWith("ay1:aR1h"), "Invalid asset manifest: reference to text 1 of 1 at assets offset 7"},
      {manifestWith("ai3000000000h"), "Invalid asset manifest: integer out of range at assets offset 12"},
      {manifestWith("ai-h"), "Invalid asset manifest: expected a digit at assets offset 3"},
      {manifestWith("ay3:%2h"), "Invalid asset manifest: bad %-escape in a text at assets offset 7"},
      {manifestWith("aoi1i2gh"), "Invalid asset manifest: record member name is not a text at assets offset 4"},
      {manifestWith("axh"), "Invalid asset manifest: unknown token 'x' at assets offset 2"},
      {manifestWith("ahh"), "Invalid asset manifest: text after the value at assets offset 2"},
      {manifestWith("ai1h"), "Invalid asset manifest: asset 0 is not a record"},
      {manifestWith("aoy2:idy1:xy4:typey1:Ty9:classNamey1:Cgh"), "Invalid asset manifest: asset 0 has no integer size"},
      {manifestWith("aoy2:idy1:xy4:typey1:Ty4:sizei1gh"), "Invalid asset manifest: asset 0 has no text className"},
      {manifestWith("aoy2:idi1y4:typey1:Ty9:classNamey1:Cy4:sizei1gh"),
       "Invalid asset manifest: asset 0 has no text id"},
      {manifestWith("aoy2:idy1:xy4:typey1:Ty9:classNamey1:Cy4:sizei-1gh"),
       "Invalid asset manifest: asset 0 size is negative"},
  };
  // Each failure is matched by the full message that errorOf captures, and the input is printed
  // with any mismatch.
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { AssetManifest::parse(c.text); }), c.error) << c.text;
  }
}

// Every prefix of a valid manifest is cut short: each fails cleanly, none reads past its end.
TEST(AssetManifest, EveryTruncationFails) {
  // Cuts run from length 0 up to one character short of the full text, so every one of them must
  // fail.
  const std::string full = manifestWith(TWO_SOUNDS);
  for (size_t n = 0; n < full.size(); ++n) {
    std::string cut = full.substr(0, n);
    // rfind with start position 0 can only match at index 0, so this checks that the message
    // begins with the common prefix.
    EXPECT_NE(errorOf([&] { AssetManifest::parse(cut); }).rfind("Invalid asset manifest: ", 0), std::string::npos)
        << cut;
  }
}

}  // namespace
