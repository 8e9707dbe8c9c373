#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Assets.h"
#include "Log.h"
#include "PlainJson.h"
#include "TempFolder.h"
#include "TextTable.h"

namespace {

using Strings = platform::PlainJson::Strings;

// What the asset database's full JSON reader makes of a text table.
std::optional<Strings> TableFullyRead(const std::string& json) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Texts");
  std::ofstream(folder.Path() / "Texts" / "English.json", std::ios::binary) << json;
  platform::MemoryLog log;
  const platform::AssetDatabase assets(folder.Path(), &log);
  const auto table = assets.Load<platform::TextTable>("Texts/English");
  return table ? std::optional<Strings>(table->All()) : std::nullopt;
}

Strings ParsedInFull(const std::string& json) {
  Strings strings;
  const nlohmann::json parsed = nlohmann::json::parse(json);
  for (const auto& [key, value] : parsed.items()) {
    strings.emplace(key, value.get<std::string>());
  }
  return strings;
}

// Objects of strings, written as the page's store and the text tables write them: read in one
// pass exactly as a full reader reads them, alone and as a table's texts.
TEST(PlainJsonTest, ReadsAPlainObjectAsAFullReaderDoes) {
  const std::vector<std::string> objects = {
      R"({})",
      R"({"menu.play": "Play", "menu.level": "Level {number}"})",
      "{\n\t\"a\" :\r\n\"\" , \"b\" : \"x\"\n}\n",
      R"({"menu.play": "Играть", "win.title": "Победа! ✓ 😀"})",
      R"({"e": "\" \\ \/ \b \f \n \r \t", "u": "\u0416\u00e9\u20ac\u0041\u0000"})",
  };
  for (const std::string& json : objects) {
    SCOPED_TRACE(json);
    const std::optional<Strings> read = platform::PlainJson::Object(json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, ParsedInFull(json));
    const std::string table = "{\"texts\": " + json + "}";
    EXPECT_EQ(platform::PlainJson::ObjectIn(table, "texts"), TableFullyRead(table));
  }
}

// Anything else is left to the full reader, which says what is wrong or reads what it can.
TEST(PlainJsonTest, LeavesEveryOtherTextToTheFullReader) {
  const std::vector<std::string> objects = {
      R"({"a": 1})",
      R"({"a": {"b": "c"}})",
      R"({"a": "b", "a": "c"})",
      R"({"smile": "\ud83d\ude00"})",
      R"({"half": "\ud83d"})",
      R"({"bad": "\x"})",
      "{\"a\": \"\xC0\xAF\"}",
      "{\"a\": \"\xED\xA0\x80\"}",
      "{\"a\": \"\x80\"}",
      "{\"a\": \"\xD0\"}",
      "{\"a\": \"\xF4\x90\x80\x80\"}",
      "{\"a\": \"line\x01\"}",
      "\xEF\xBB\xBF{\"a\": \"b\"}",
      R"({"a": "b"} x)",
      R"({"a": "b" "c": "d"})",
      R"({"a" "b"})",
      R"({"a": "b",})",
      R"({"a": "b")",
      R"("Browser storage is turned off")",
      R"(["a"])",
      "",
  };
  for (const std::string& json : objects) {
    SCOPED_TRACE(json);
    EXPECT_EQ(platform::PlainJson::Object(json), std::nullopt);
    EXPECT_EQ(platform::PlainJson::ObjectIn("{\"texts\": " + json + "}", "texts"), std::nullopt);
  }
  for (const std::string json : {R"({"texts": {"a": "b"}, "language": "English"})",
                                 R"({"language": "English", "texts": {"a": "b"}})"}) {
    EXPECT_EQ(platform::PlainJson::ObjectIn(json, "texts"), std::nullopt);
  }
}

// The game's own tables take the quick way.
TEST(PlainJsonTest, ReadsTheShippedTables) {
  for (const char* language : {"English", "Russian"}) {
    SCOPED_TRACE(language);
    std::ifstream in(std::filesystem::path(CRYPTOPHRASE_CONTENT_DIR) / "Texts" /
                         (std::string(language) + ".json"),
                     std::ios::binary);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Strings> read = platform::PlainJson::ObjectIn(json, "texts");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read, TableFullyRead(json));
    EXPECT_GT(read->size(), 50u);
  }
}

}  // namespace
