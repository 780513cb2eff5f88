/*
 * Runs stored saves through the whole loading path: a reader supplies bytes, the packer decrypts
 * them or falls back to text, and the converter and parser turn the document into a model.
 * Failures are not thrown to the caller; they come back as a result with HasErrors set, plus a
 * logged error naming the reader's type. The helpers build the stored bytes, and the large table
 * pairs each kind of file with its result, record count and log output. The remaining tests cover
 * newer documents, unreadable files, Base64 input and the JSON text form.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/EncryptionHelper.h>
#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Brisendo.Saves/StringSaveReader.h>
#include <Crypto/Aes.h>
#include <Serialization/Bson.h>

#include <bson/bson.h>

#include <filesystem>

namespace SavesTests {
namespace {

// Empty means there was nothing to load and is not an error. Corrupted also yields no model, but
// sets HasErrors and logs one error. Loaded means a model exists, even if it holds no records.
enum class Outcome { Empty, Corrupted, Loaded };

const std::string ErrorPrefix = "Error while processing save by Brisendo::Saves::LocalSaveWorker: ";

Bytes Packed(const std::string& jsonText) { return ShippedPacker()->Pack(Json::parse(jsonText)); }

// Writes the repeated member with the BSON library directly, because a parsed Json object, as used
// by Packed, cannot hold the same key twice.
Bytes PackedTwoHeaders() {
    bson_t* document = bson_new();
    for (int i = 0; i < 2; ++i) {
        bson_t header;
        bson_append_document_begin(document, "header", -1, &header);
        bson_append_int32(&header, "serializationVersion", -1, 8);
        bson_append_document_end(document, &header);
    }
    const Bytes plain(bson_get_data(document), bson_get_data(document) + document->len);
    bson_destroy(document);
    // Uses the real key so that decryption succeeds and the load gets as far as the header check.
    const Bytes key = EncryptionHelper::GenerateKey(ShippedSettings().KeyData, ShippedSettings().Sgs, 16);
    Bytes file(16, 1);
    const Bytes cipher = Crypto::AesCbcEncrypt(key, Bytes(16, 1), plain);
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

// Packs three bytes into a 24-bit group and emits it as four 6-bit letters. For example, the bytes
// of ABC form 414243 in hex, which splits into 16, 20, 9 and 3 and gives QUJD.
std::string Base64(const Bytes& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        // Bytes absent from the last group count as zero bits, and the letters they alone would
        // fill become '='. AB gives QUI=, and a single byte ends in two signs.
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

SavePipeline MakePipeline() { return SavePipeline(ShippedPacker(), std::make_shared<SaveConverter>(), std::make_shared<SaveParser>()); }

const char* const GoodDocument = R"({"header": {"saveDate": "2024-05-01T10:00:00Z", "serializationVersion": 8}, "Coins": {"Coins": 5}})";

TEST(SavePipeline, EveryKindOfStoredFileTakesItsPath) {
    const Bytes good = Packed(GoodDocument);
    // The versions differ in effect: 7 loads a model but drops its Coins record, while 9 keeps
    // Coins and ignores the unknown Later member. A header without a version is an error. The
    // truncated file keeps 40 bytes, the vector plus one and a half blocks, so it fails in
    // decryption, whereas the wrong shape decrypts well and fails afterwards without the warning.
    const struct Case {
        const char* name;
        std::optional<Bytes> file;  // nothing: no file at all
        Outcome outcome;
        std::size_t records;
        std::string message;  // the end of the logged error, when one is expected
        bool warning;         // the fall-back to text
    } cases[] = {
        {"no file", std::nullopt, Outcome::Empty, 0, "", false},
        {"packed document", good, Outcome::Loaded, 1, "", false},
        {"not a save", Bytes{'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3}, Outcome::Corrupted, 0, "", true},
        {"truncated", Bytes(good.begin(), good.begin() + 40), Outcome::Corrupted, 0, "", true},
        {"empty file", Bytes{}, Outcome::Corrupted, 0, "", true},
        {"UTF-16 text", Utf16Le(u"{\"Coins\": {\"Coins\": 2}, \"header\": {\"serializationVersion\": 8}}"), Outcome::Loaded, 1, "", true},
        {"wrong shape", Packed(R"({"Coins": 5})"), Outcome::Corrupted, 0, "", false},
        {"version 7", Packed(R"({"header": {"serializationVersion": 7}, "Coins": {"Coins": 5}})"), Outcome::Loaded, 0, "", false},
        {"version 9", Packed(R"({"header": {"serializationVersion": 9}, "Coins": {"Coins": 5}, "Later": {}})"), Outcome::Loaded, 1, "",
         false},
        {"header without version", Packed(R"({"header": {"saveDate": "2024-05-01T10:00:00Z"}, "Coins": {}})"), Outcome::Corrupted, 0, "",
         false},
        {"duplicate header", PackedTwoHeaders(), Outcome::Corrupted, 0, "Duplicate header in save file", false},
        {"unknown members", Packed(R"({"header": {"serializationVersion": 8}, "Unknown": [1], "Flag": {"ShouldDisable": true}})"),
         Outcome::Loaded, 1, "", false},
        {"not a record", Packed(R"({"NotARecord": {}})"), Outcome::Corrupted, 0, "Type SavesTests::NotARecord is not ISaveComponent!",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir directory;
        // With no file to write, the directory stays empty, which is how a first start looks to
        // the worker.
        if (c.file) WriteBytes(directory.path() / "save.dat", *c.file);
        TestSupport::LogCapture log;
        const SaveParsingResult result =
            MakePipeline().GetSaveModelAsync(std::make_shared<LocalSaveWorker>(directory.path()), std::nullopt).GetResult();

        // IsEmpty is true both for an absent file and for a corrupted one, so only HasErrors on
        // the next line separates them.
        EXPECT_EQ(result.IsEmpty(), c.outcome != Outcome::Loaded);
        EXPECT_EQ(result.HasErrors, c.outcome == Outcome::Corrupted);
        // Empty and corrupted results carry no model to count; a loaded one may still have zero
        // records, as with version 7.
        if (result.SaveModel) {
            EXPECT_EQ(result.SaveModel->Components.size(), c.records);
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.outcome == Outcome::Corrupted ? 1u : 0u);
        if (c.outcome == Outcome::Corrupted) {
            EXPECT_TRUE(log.ContainsPart(ErrorPrefix));
            if (!c.message.empty()) {
                EXPECT_TRUE(log.Contains(ErrorPrefix + c.message)) << log.texts().back();
            }
        }
        EXPECT_EQ(log.Contains("Can not decrypt save. May be, raw data is a text string"), c.warning);
    }
}

TEST(SavePipeline, ANewerDocumentLoadsUnchanged) {
    TestSupport::TempDir directory;
    WriteBytes(directory.path() / "save.dat", Packed(R"({"header": {"serializationVersion": 9}, "Coins": {"Coins": 5}})"));
    const auto result = MakePipeline().GetSaveModelAsync(std::make_shared<LocalSaveWorker>(directory.path()), std::nullopt).GetResult();
    ASSERT_TRUE(result.SaveModel);
    // The version stays 9 and is not lowered to the current 8, since CameFromNewBuild must still
    // be able to tell.
    EXPECT_EQ(result.SaveModel->Header.Version, 9);
    EXPECT_TRUE(result.SaveModel->CameFromNewBuild());
    EXPECT_EQ(result.SaveModel->Get<CoinsSaveData>()->Coins, 5);
}

TEST(SavePipeline, AnUnreadableFileIsCorrupted) {
    TestSupport::TempDir directory;
    // A directory under the save's name exists but cannot be read as a file. That must count as an
    // error and not as an absent save.
    std::filesystem::create_directory(directory.path() / "save.dat");
    TestSupport::LogCapture log;
    const auto result = MakePipeline().GetSaveModelAsync(std::make_shared<LocalSaveWorker>(directory.path()), std::nullopt).GetResult();
    EXPECT_TRUE(result.HasErrors);
    EXPECT_TRUE(log.ContainsPart(ErrorPrefix));
}

TEST(SavePipeline, APackedSaveCanBeHandedOverAsBase64Text) {
    auto pipeline = MakePipeline();
    auto reader = std::make_shared<StringSaveReader>();
    // For this reader the key argument is the save itself in Base64 form, not the name of a place
    // to read from.
    const auto loaded = pipeline.GetSaveModelAsync(reader, Base64(Packed(GoodDocument))).GetResult();
    ASSERT_TRUE(loaded.SaveModel);
    EXPECT_EQ(loaded.SaveModel->Get<CoinsSaveData>()->Coins, 5);

    // Three bad keys: none at all, a character outside the alphabet, and a complete group of four
    // letters followed by a stray padding sign.
    for (const std::optional<std::string>& key : {std::optional<std::string>(), std::optional<std::string>("not*base64"),
                                                  std::optional<std::string>("QUJD=")}) {
        TestSupport::LogCapture log;
        EXPECT_TRUE(pipeline.GetSaveModelAsync(reader, key).GetResult().HasErrors);
        EXPECT_TRUE(log.ContainsPart("Error while processing save by Brisendo::Saves::StringSaveReader: "));
    }
    EXPECT_EQ(reader->Read(std::string("QUJD")).GetResult(), (Bytes{'A', 'B', 'C'}));
    // A line break after the padding is tolerated, as pasted text often ends with one.
    EXPECT_EQ(reader->Read(std::string("QUI=\n")).GetResult(), (Bytes{'A', 'B'}));
}

TEST(SavePipeline, ToJsonIsIndentedTextWithIsoDates) {
    const auto pipeline = MakePipeline();
    const std::string text = pipeline.ToJson(*MakeModel(At(0), {Coins(1)}));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It fixes the two-space indent, the header coming first and the milliseconds being
    // written even when zero.
    EXPECT_EQ(text.rfind("{\n  \"header\": {\n    \"saveDate\": \"1970-01-01T00:00:00.000Z\",\n    \"serializationVersion\": 8", 0), 0u)
        << text;
}

}  // namespace
}  // namespace SavesTests
