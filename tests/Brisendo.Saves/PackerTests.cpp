/*
 * Checks how save documents become encrypted bytes and come back, down to the key settings and the
 * cipher streams. A packed file is a 16-byte vector followed by the AES-CBC cipher text of a BSON
 * document, under a 16-byte key made from KeyData and Sgs. Unpacking tries decryption first; when
 * that fails it logs one warning and reads the bytes as UTF-16 JSON text, so the tests use the
 * warning to tell which route was taken. SampleDocument feeds the round trips, and PackRaw wraps
 * plain bytes that the packer would not produce.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/EncryptionHelper.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Crypto/Aes.h>
#include <Serialization/Bson.h>

#include <bson/bson.h>

namespace SavesTests {
namespace {

const char* const DecryptWarning = "Can not decrypt save. May be, raw data is a text string";

Json SampleDocument() {
    SaveParser parser;
    auto coins = Coins(12.5);
    coins->Note = "gift";
    coins->Level = Tier::Gold;
    auto flag = std::make_shared<FlagSaveData>();
    flag->ShouldDisable = true;
    // The time is fixed at 2024-05-01T10:00:00.123Z, so separate calls give equal documents that
    // can be compared with each other.
    return parser.ToJson(*MakeModel(At(1714557600123), {coins, flag}));
}

// Encrypts `plain` the way the packer does, for documents the packer itself would never write.
Bytes PackRaw(const Bytes& plain) {
    const Bytes key = EncryptionHelper::GenerateKey(ShippedSettings().KeyData, ShippedSettings().Sgs, 16);
    Bytes file(16, 0x5A);
    // The vector passed here must match the 16 bytes already at the front of the file, because
    // unpacking takes the vector from there.
    const Bytes cipher = Crypto::AesCbcEncrypt(key, Bytes(16, 0x5A), plain);
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

TEST(SavePacker, PackedDocumentUnpacksToTheSameDocument) {
    const auto packer = ShippedPacker();
    const Json document = SampleDocument();
    const Bytes packed = packer->Pack(document);
    // Padding fills the cipher text up to whole 16-byte blocks, and the vector adds one more;
    // hence at least 32 bytes for any document.
    EXPECT_EQ(packed.size() % 16, 0u);
    EXPECT_GE(packed.size(), 32u);
    TestSupport::LogCapture log;
    EXPECT_EQ(packer->Unpack(packed), document);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(SavePacker, EveryPackingHasAFreshVectorAndStillUnpacksToTheSameDocument) {
    const auto packer = ShippedPacker();
    const Json document = SampleDocument();
    const Bytes first = packer->Pack(document);
    const Bytes second = packer->Pack(document);
    EXPECT_NE(first, second);
    // The first 16 bytes are the vector itself, so this pins the difference to the vector and not
    // just to the cipher text after it.
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
    EXPECT_EQ(packer->Unpack(first), packer->Unpack(second));
}

// An absent input gives an absent result, unlike an empty byte array, which fails in the next
// test.
TEST(SavePacker, AbsentInputIsNothing) { EXPECT_EQ(ShippedPacker()->Unpack(std::nullopt), std::nullopt); }

TEST(SavePacker, BytesThatAreNeitherASaveNorTextFailAfterTheWarning) {
    const auto packer = ShippedPacker();
    Bytes valid = packer->Pack(SampleDocument());
    Bytes badPadding = valid;
    // One changed bit in the last cipher block scrambles the whole last plain block, which is
    // where the padding sits.
    badPadding.back() ^= 0x01;
    // The length was a multiple of 16, so dropping 5 bytes leaves 11 in the last block.
    Bytes truncated(valid.begin(), valid.end() - 5);
    // KeyData and Sgs have the accepted lengths of 32 and 8 bytes, so the settings are well formed
    // and only the resulting key differs.
    const SavePacker otherKey(SaveEncryptionSettings{Bytes(32, 1), Bytes(8, 2)});
    // Each input must fail twice, first as cipher text and then as text. The plain JSON case shows
    // why UTF-8 is no way in: its four bytes 7B 7D 20 20 read as the two UTF-16 units 7D7B and
    // 2020, which are not JSON.
    const struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"shorter than a vector", Bytes{1, 2, 3, 4, 5}},
        {"vector only", Bytes(16, 7)},
        {"cipher text not whole blocks", truncated},
        {"bad padding", badPadding},
        {"another key", otherKey.Pack(SampleDocument())},
        {"plain UTF-8 JSON", Bytes{'{', '}', ' ', ' '}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        EXPECT_ANY_THROW(packer->Unpack(c.bytes));
        EXPECT_TRUE(log.Contains(DecryptWarning));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    }
}

TEST(SavePacker, Utf16JsonTextOfTheRightShapeLoads) {
    const auto packer = ShippedPacker();
    // The accented letter shows that the text is really converted: it is one UTF-16 unit, stored
    // as E9 00, but two bytes in UTF-8.
    const std::u16string text =
        u"{\"header\": {\"saveDate\": \"2024-05-01T10:00:00Z\", \"serializationVersion\": 8}, \"Coins\": {\"Coins\": 3, \"Note\": \"\u00e9t\u00e9\"}}";
    for (const bool withMark : {false, true}) {
        SCOPED_TRACE(withMark ? "with byte order mark" : "without byte order mark");
        TestSupport::LogCapture log;
        const auto document = packer->Unpack(Utf16Le(withMark ? u"\ufeff" + text : text));
        ASSERT_TRUE(document);
        EXPECT_EQ((*document)["Coins"]["Note"], "\u00e9t\u00e9");
        EXPECT_EQ((*document)["header"]["serializationVersion"], 8);
        EXPECT_TRUE(log.Contains(DecryptWarning));
    }
}

TEST(SavePacker, TextThatIsNotAJsonObjectFails) {
    const auto packer = ShippedPacker();
    // The first, second and last texts are valid JSON whose root is not an object; the third is an
    // object cut short.
    for (const std::u16string text : {u"[1, 2]", u"42", u"{\"a\": ", u"\"header\""}) {
        EXPECT_ANY_THROW(packer->Unpack(Utf16Le(text)));
    }
    // Nesting deeper than the binary form allows is refused rather than loaded and never saved again.
    std::u16string deep(150, u'[');
    // The brackets balance and the root is an object, 151 levels deep in all, so depth is the one
    // reason left to refuse it.
    deep = u"{\"a\": " + deep + std::u16string(150, u']') + u"}";
    EXPECT_ANY_THROW(packer->Unpack(Utf16Le(deep)));
}

TEST(SavePacker, ARepeatedHeaderIsReportedInBothForms) {
    const auto packer = ShippedPacker();
    // Binary: two "header" members at the root, which decoders would fold into one.
    bson_t* document = bson_new();
    for (int i = 0; i < 2; ++i) {
        bson_t header;
        // The child must be closed with bson_append_document_end before the parent is appended to
        // again; -1 lets the library measure the key.
        bson_append_document_begin(document, "header", -1, &header);
        bson_append_int32(&header, "serializationVersion", -1, 8);
        bson_append_document_end(document, &header);
    }
    // Copied before bson_destroy, since bson_get_data points into memory the document owns.
    const Bytes plain(bson_get_data(document), bson_get_data(document) + document->len);
    bson_destroy(document);
    {
        TestSupport::LogCapture log;
        try {
            packer->Unpack(PackRaw(plain));
            ADD_FAILURE() << "a repeated header was accepted";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Duplicate header in save file");
        }
        // Decryption worked here, so the error must reach the caller directly, without a second
        // attempt as text.
        EXPECT_FALSE(log.Contains(DecryptWarning));
    }
    // Text: the same, and a "header" deeper down is no repetition.
    try {
        packer->Unpack(Utf16Le(u"{\"header\": {}, \"x\": {\"header\": 1}, \"header\": {}}"));
        ADD_FAILURE() << "a repeated header was accepted";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Duplicate header in save file");
    }
    EXPECT_NO_THROW(packer->Unpack(Utf16Le(u"{\"header\": {}, \"x\": {\"header\": 1}}")));
}

TEST(SavePacker, ReadsOneDocumentAndIgnoresWhatFollowsIt) {
    const auto packer = ShippedPacker();
    Bytes plain = ::Serialization::ToBson(SampleDocument());
    // A BSON document starts with its own length, which is how the reader knows that these two
    // bytes lie beyond it.
    plain.insert(plain.end(), {0xDE, 0xAD});
    EXPECT_EQ(packer->Unpack(PackRaw(plain)), SampleDocument());
}

TEST(SaveEncryptionSettings, MalformedSettingsAreRefusedNamingTheResource) {
    const std::string key(64, 'a');
    const std::string salt(16, 'b');
    // Accepted settings hold 64 hex digits for KeyData and 16 for Sgs. Besides unusable JSON and
    // absent members, the cases cover a key of 31 bytes, an Sgs of 9 bytes, a non-hex digit in a
    // key of the right length, and a number in place of a string.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        "{\"Sgs\": \"" + salt + "\"}",
        "{\"KeyData\": \"" + key + "\"}",
        "{\"KeyData\": \"" + key.substr(2) + "\", \"Sgs\": \"" + salt + "\"}",
        "{\"KeyData\": \"" + key + "\", \"Sgs\": \"" + salt + "00\"}",
        "{\"KeyData\": \"" + std::string(63, 'a') + "g\", \"Sgs\": \"" + salt + "\"}",
        "{\"KeyData\": 5, \"Sgs\": \"" + salt + "\"}",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        try {
            SaveEncryptionSettings::Parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const SaveSettingsError& error) {
            EXPECT_NE(std::string(error.what()).find("Settings/SaveEncryptionSettings"), std::string::npos) << error.what();
        }
    }
    const auto settings = SaveEncryptionSettings::Parse("{\"KeyData\": \"" + key + "\", \"Sgs\": \"" + salt + "\"}");
    EXPECT_EQ(settings.KeyData, Bytes(32, 0xAA));
    EXPECT_EQ(settings.Sgs, Bytes(8, 0xBB));
}

TEST(SaveEncryptionSettings, ThePackerOfTheGameUsesTheShippedSettings) {
    // The environment has to exist before the packer below, whose default constructor takes its
    // settings from the running engine's resources. ShippedPacker parses the same settings file
    // directly, so unpacking succeeds only if both arrive at the same key.
    SavesEnvironment environment;
    const SavePacker fromResources;
    EXPECT_EQ(ShippedPacker()->Unpack(fromResources.Pack(SampleDocument())), SampleDocument());
}

TEST(SaveEncryptionSettings, WithoutTheResourceThePackerCannotBeMade) {
    TestSupport::TempDir empty;
    // The resource folder is an empty directory, so construction itself must throw, before any
    // save could be packed.
    Engine::Runtime runtime(Engine::RuntimeOptions{{}, empty.path(), Engine::ClockMode::Simulated});
    try {
        SavePacker packer;
        ADD_FAILURE() << "made without its key";
    } catch (const SaveSettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("Settings/SaveEncryptionSettings"), std::string::npos);
    }
}

TEST(EncryptionHelper, TheVectorGoesFirstAndOnlyA128BitKeyIsTaken) {
    const Bytes key(16, 3);
    Bytes stream;
    auto encryptor = EncryptionHelper::Encryptor(key, stream, 128);
    ASSERT_EQ(stream.size(), 16u);
    // Creating the encryptor already wrote the vector. It is copied now because the encryptor
    // keeps appending to the same stream.
    const Bytes iv = stream;
    encryptor.Write(Bytes{1, 2, 3});
    encryptor.FlushFinalBlock();
    EXPECT_EQ(stream.size(), 32u);
    EXPECT_THROW(encryptor.Write(Bytes{4}), std::logic_error);
    EXPECT_EQ(EncryptionHelper::Decryptor(key, stream, 128).ReadToEnd(), (Bytes{1, 2, 3}));
    // Decrypting with the bare cipher function as well proves the layout independently of
    // Decryptor, which could otherwise share a mistake with Encryptor.
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, Bytes(stream.begin() + 16, stream.end())), (Bytes{1, 2, 3}));

    Bytes other;
    // The stated size and the actual key length are both checked, and before the vector is
    // written, so a refused call leaves the output empty.
    EXPECT_THROW(EncryptionHelper::Encryptor(key, other, 256), std::invalid_argument);
    EXPECT_THROW(EncryptionHelper::Encryptor(Bytes(32, 3), other, 128), std::invalid_argument);
    EXPECT_THROW(EncryptionHelper::Decryptor(key, Bytes(15, 0), 128), std::invalid_argument);
    EXPECT_TRUE(other.empty());
}

}  // namespace
}  // namespace SavesTests
