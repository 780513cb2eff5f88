// The save file checked with independent implementations of its layers: OpenSSL's own PBKDF2 and
// AES-CBC, and libbson's document reader and writer.
#include "SavesTestSupport.h"

#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Game.Proto.Shared/PlayerStatsData.h>

#include <bson/bson.h>
#include <openssl/evp.h>

#include <cstring>

namespace SavesTests {
namespace {

using Game::Proto::Shared::PlayerStatsData;

// Derives the AES-128 key from the settings without the packer: KeyData is the password, Sgs the
// salt, with 1000 rounds and 16 bytes of output. The packer must arrive at the same key, or
// neither format test can read what the other side made.
Bytes StandardKey() {
    const auto& settings = ShippedSettings();
    Bytes key(16);
    const int ok = PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(settings.KeyData.data()), static_cast<int>(settings.KeyData.size()),
                                          settings.Sgs.data(), static_cast<int>(settings.Sgs.size()), 1000, static_cast<int>(key.size()),
                                          key.data());
    // An ASSERT macro returns without a value and so cannot be used in a function that returns
    // one; the same holds for StandardCbc.
    EXPECT_EQ(ok, 1);
    return key;
}

// Runs AES-128-CBC in either direction with OpenSSL's default padding. The initialization vector
// is not part of the input or the output: callers split it off the file or put it in front.
Bytes StandardCbc(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough for both directions. For 32 bytes
    // to encrypt, the update and final steps give 48 in total, and the buffer is cut to that
    // length at the end.
    Bytes output(input.size() + 32);
    int written = 0;
    int last = 0;
    // Each step runs only if the one before it succeeded, and the context is freed before the
    // result is checked, so a failure does not leak it.
    bool ok = EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1;
    ok = ok && EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) == 1;
    ok = ok && EVP_CipherFinal_ex(context, output.data() + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    EXPECT_TRUE(ok);
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::vector<std::string> Keys(const bson_t* document) {
    std::vector<std::string> keys;
    // A fresh iterator stands before the first member, so it must be advanced once before a key
    // can be read. Keys come in stored order.
    bson_iter_t member;
    bson_iter_init(&member, document);
    while (bson_iter_next(&member)) keys.emplace_back(bson_iter_key(&member));
    return keys;
}

// The game's own code writes the file and only OpenSSL and libbson read it, so a mistake made
// alike in the game's writer and reader still shows here.
TEST(SaveFileFormat, AStoredSaveDecryptsAndDecodesWithStandardAesCbcAndBson) {
    // Has to exist before the worker, which is made without a path and takes the directory from
    // the running environment.
    SavesEnvironment environment;
    auto stats = std::make_shared<PlayerStatsData>();
    stats->ParamsLevels = {3, 1, 4, 1};
    stats->BestFloor = 59;
    stats->AttemptsCount = 26;
    const DateTime madeAt = At(1714557600123);
    SaveParser parser;
    LocalSaveWorker worker;
    ASSERT_TRUE(worker.Write(ShippedPacker()->Pack(parser.ToJson(*MakeModel(madeAt, {stats, Coins(2.5)}))), std::nullopt).GetResult());

    const Bytes file = ReadBytes(environment.saveFile());
    // The first 16 bytes are the initialization vector. This check comes first because the
    // subtraction and the iterator ranges below need a file longer than that.
    ASSERT_GT(file.size(), 16u);
    ASSERT_EQ((file.size() - 16) % 16, 0u);
    const Bytes plain = StandardCbc(false, StandardKey(), Bytes(file.begin(), file.begin() + 16), Bytes(file.begin() + 16, file.end()));

    bson_t document;
    // The document reads directly from the memory of plain, which must stay alive and unchanged
    // while the iterators are in use.
    ASSERT_TRUE(bson_init_static(&document, plain.data(), plain.size()));
    // The length stored in the document must account for every decrypted byte, so nothing may
    // trail behind it.
    ASSERT_EQ(document.len, plain.size());
    std::size_t offset = 0;
    ASSERT_TRUE(bson_validate(&document, BSON_VALIDATE_UTF8, &offset));
    EXPECT_EQ(Keys(&document), (std::vector<std::string>{"header", "PlayerStats", "Coins"}));

    bson_iter_t it;
    bson_iter_t inner;
    ASSERT_TRUE(bson_iter_init_find(&it, &document, "header"));
    ASSERT_TRUE(BSON_ITER_HOLDS_DOCUMENT(&it));
    ASSERT_TRUE(bson_iter_recurse(&it, &inner));
    // The header is stepped through with next and not searched by name, which fixes the order of
    // its two members. The last step has to fail, so a third member would be noticed.
    ASSERT_TRUE(bson_iter_next(&inner));
    EXPECT_STREQ(bson_iter_key(&inner), "saveDate");
    ASSERT_TRUE(BSON_ITER_HOLDS_DATE_TIME(&inner));
    EXPECT_EQ(bson_iter_date_time(&inner), 1714557600123);
    ASSERT_TRUE(bson_iter_next(&inner));
    EXPECT_STREQ(bson_iter_key(&inner), "serializationVersion");
    ASSERT_TRUE(BSON_ITER_HOLDS_INT32(&inner));
    EXPECT_EQ(bson_iter_int32(&inner), 8);
    EXPECT_FALSE(bson_iter_next(&inner));

    ASSERT_TRUE(bson_iter_init_find(&it, &document, "PlayerStats"));
    ASSERT_TRUE(BSON_ITER_HOLDS_DOCUMENT(&it));
    bson_iter_t stat;
    ASSERT_TRUE(bson_iter_recurse(&it, &stat));
    ASSERT_TRUE(bson_iter_find(&stat, "ParamsLevels"));
    ASSERT_TRUE(BSON_ITER_HOLDS_ARRAY(&stat));
    bson_iter_t level;
    ASSERT_TRUE(bson_iter_recurse(&stat, &level));
    std::vector<std::int32_t> levels;
    while (bson_iter_next(&level)) {
        // The type is checked for each element: BSON stores a type per element, and reading a
        // 64-bit number as a 32-bit one would not give a sound comparison.
        ASSERT_TRUE(BSON_ITER_HOLDS_INT32(&level));
        levels.push_back(bson_iter_int32(&level));
    }
    EXPECT_EQ(levels, (std::vector<std::int32_t>{3, 1, 4, 1}));
    // bson_iter_find searches only forward from where the iterator stands. Entering the record
    // again before each search keeps the test independent of the order of its fields.
    ASSERT_TRUE(bson_iter_recurse(&it, &stat));
    ASSERT_TRUE(bson_iter_find(&stat, "BestFloor"));
    ASSERT_TRUE(BSON_ITER_HOLDS_INT32(&stat));
    EXPECT_EQ(bson_iter_int32(&stat), 59);

    ASSERT_TRUE(bson_iter_init_find(&it, &document, "Coins"));
    ASSERT_TRUE(bson_iter_recurse(&it, &inner));
    ASSERT_TRUE(bson_iter_find(&inner, "Coins"));
    ASSERT_TRUE(BSON_ITER_HOLDS_DOUBLE(&inner));
    EXPECT_EQ(bson_iter_double(&inner), 2.5);
    ASSERT_TRUE(bson_iter_recurse(&it, &inner));
    ASSERT_TRUE(bson_iter_find(&inner, "Level"));
    ASSERT_TRUE(BSON_ITER_HOLDS_UTF8(&inner));
    EXPECT_STREQ(bson_iter_utf8(&inner, nullptr), "Bronze");
    // Absent optional members are left out, not written as null.
    ASSERT_TRUE(bson_iter_recurse(&it, &inner));
    EXPECT_FALSE(bson_iter_find(&inner, "Note"));
}

// The opposite direction: OpenSSL and libbson make the file, and the whole loading pipeline has to
// read it.
TEST(SaveFileFormat, AFileMadeWithStandardAesCbcAndBsonLoads) {
    SavesEnvironment environment;
    bson_t* document = bson_new();
    bson_t header;
    // A child document is written inside its parent, so the parent takes no other member until the
    // child is ended. A key length of -1 means that the key ends at its null character.
    bson_append_document_begin(document, "header", -1, &header);
    bson_append_date_time(&header, "saveDate", -1, 1700000000000);
    bson_append_int32(&header, "serializationVersion", -1, 8);
    bson_append_document_end(document, &header);
    bson_t stats;
    bson_append_document_begin(document, "PlayerStats", -1, &stats);
    bson_t levels;
    bson_append_array_begin(&stats, "ParamsLevels", -1, &levels);
    // BSON keeps an array as a document whose keys are the indices as text, and libbson leaves it
    // to the caller to supply them.
    bson_append_int32(&levels, "0", -1, 7);
    bson_append_int32(&levels, "1", -1, 8);
    bson_append_array_end(&stats, &levels);
    // The game writes this field with 32 bits, as the test above shows. Here it has 64, so the
    // loader must accept the wider type for the same field.
    bson_append_int64(&stats, "BestFloor", -1, 12);
    bson_append_document_end(document, &stats);
    // The bytes are copied out before the document that owns them is destroyed.
    const Bytes plain(bson_get_data(document), bson_get_data(document) + document->len);
    bson_destroy(document);

    const Bytes iv(16, 0x42);
    // The loader takes the vector from the front of the file, so the file can be made with one
    // chosen here.
    Bytes file = iv;
    const Bytes cipher = StandardCbc(true, StandardKey(), iv, plain);
    file.insert(file.end(), cipher.begin(), cipher.end());
    WriteBytes(environment.saveFile(), file);

    SavePipeline pipeline(ShippedPacker(), std::make_shared<SaveConverter>(), std::make_shared<SaveParser>());
    const SaveParsingResult result = pipeline.GetSaveModelAsync(std::make_shared<LocalSaveWorker>(), std::nullopt).GetResult();
    ASSERT_FALSE(result.HasErrors);
    ASSERT_TRUE(result.SaveModel);
    EXPECT_EQ(result.SaveModel->TimeStamp(), At(1700000000000));
    const auto loaded = result.SaveModel->Get<PlayerStatsData>();
    EXPECT_EQ(loaded->ParamsLevels, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(loaded->BestFloor, 12);
    // The document has no AttemptsCount, so the field keeps its default.
    EXPECT_EQ(loaded->AttemptsCount, 0);
}

}  // namespace
}  // namespace SavesTests
