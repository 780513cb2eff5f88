// What the parts of packing a save cost on their own: AES-128-CBC over buffers of a typical and a
// large document size, the BSON encoding (and decoding) of a small save-like document, and the key
// derivation done once per packer. Run together, they show how much of a pack is encryption.

#include <Crypto/Aes.h>
#include <Crypto/Pbkdf2.h>
#include <Crypto/Random.h>
#include <Serialization/Bson.h>
#include <Serialization/DateTime.h>
#include <benchmark/benchmark.h>

namespace {

using Serialization::Json;

const Crypto::Bytes kKey = Crypto::RandomBytes(Crypto::AesKeySize);
const Crypto::Bytes kIv = Crypto::RandomBytes(Crypto::AesBlockSize);

// A header with a date-time and a version, then four small records.
Json SaveLikeDocument() {
    Json document = Json::object();
    document["header"]["saveDate"] = Serialization::MakeDateTime(Serialization::NowUtc());
    document["header"]["serializationVersion"] = 8;
    document["Wallet"] = {
        {"Accounts", Json::array({{{"Currency", "Coins"}, {"Amount", 12345.5}, {"Spent", 678.0}}})}};
    document["Rewarder"] = Json::object();
    document["Ads"] = {{"ShouldDisable", false}};
    document["PlayerStats"] = {{"Jump", 3}, {"Speed", 2}, {"Helmet", 5}, {"Multiplier", 1}, {"Runs", 42}};
    return document;
}

void AesEncrypt(benchmark::State& state) {
    const Crypto::Bytes plaintext(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(Crypto::AesCbcEncrypt(kKey, kIv, plaintext));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(AesEncrypt)->Arg(1024)->Arg(16 * 1024);

void AesDecrypt(benchmark::State& state) {
    const Crypto::Bytes ciphertext =
        Crypto::AesCbcEncrypt(kKey, kIv, Crypto::Bytes(static_cast<std::size_t>(state.range(0)), 0x5A));
    for (auto _ : state) benchmark::DoNotOptimize(Crypto::AesCbcDecrypt(kKey, kIv, ciphertext));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(AesDecrypt)->Arg(1024)->Arg(16 * 1024);

void BsonEncodeSaveLikeDocument(benchmark::State& state) {
    const Json document = SaveLikeDocument();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = Serialization::ToBson(document);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BsonEncodeSaveLikeDocument);

void BsonDecodeSaveLikeDocument(benchmark::State& state) {
    const auto bytes = Serialization::ToBson(SaveLikeDocument());
    for (auto _ : state) benchmark::DoNotOptimize(Serialization::FromBson(bytes));
}
BENCHMARK(BsonDecodeSaveLikeDocument);

// BSON encoding plus encryption with a fresh vector: the byte side of a pack.
void EncodeAndEncryptSaveLikeDocument(benchmark::State& state) {
    const Json document = SaveLikeDocument();
    for (auto _ : state) {
        const Crypto::Bytes iv = Crypto::RandomBytes(Crypto::AesBlockSize);
        benchmark::DoNotOptimize(Crypto::AesCbcEncrypt(kKey, iv, Serialization::ToBson(document)));
    }
}
BENCHMARK(EncodeAndEncryptSaveLikeDocument);

void DeriveKey1000Iterations(benchmark::State& state) {
    const Crypto::Bytes keyData(32, 0x11);
    const Crypto::Bytes salt(8, 0x22);
    for (auto _ : state) benchmark::DoNotOptimize(Crypto::Pbkdf2HmacSha1(keyData, salt, 1000, 16));
}
BENCHMARK(DeriveKey1000Iterations);

}  // namespace

BENCHMARK_MAIN();
