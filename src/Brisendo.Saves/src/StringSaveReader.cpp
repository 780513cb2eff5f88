/*
 * Serves a save from text: the key passed to Read is itself the Base64 document, not the name of
 * one. The decoded bytes come back in an already completed task, ready for SavePipeline to unpack.
 */
#include <Brisendo.Saves/StringSaveReader.h>

#include <stdexcept>

namespace Brisendo::Saves {
namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Also the answer for '=', so padding anywhere but at the very end is refused by the caller's
    // check.
    return -1;
}

// Standard Base64 with padding; white space is skipped.
Bytes DecodeBase64(const std::string& text) {
    std::string symbols;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        symbols += c;
    }
    const auto invalid = [] { return std::invalid_argument("The save text is not valid Base64"); };
    // Counted after white space is dropped, so wrapped lines do no harm. Empty text passes and
    // gives an empty byte list, not an absent one.
    if (symbols.size() % 4 != 0) throw invalid();
    std::size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    Bytes bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        std::uint32_t group = 0;
        const bool last = i + 4 == symbols.size();
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = symbols[i + j];
            int value = 0;
            if (c == '=' && last && j >= 4 - padding) {
                value = 0;
            } else {
                value = Sextet(c);
                if (value < 0) throw invalid();
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        // Each '=' takes one byte off the last group: "TQ==" has padding 2 and gives the group
        // 0x4D0000, of which only 0x4D is stored.
        if (!last || padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (!last || padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace

AsyncTools::Task<std::optional<Bytes>> StringSaveReader::Read(const std::optional<std::string>& key) {
    // Read is not a coroutine, so this and decoding errors are thrown from the call itself, not
    // through the task.
    if (!key) throw std::invalid_argument("key");
    return AsyncTools::FromResult(std::optional<Bytes>(DecodeBase64(*key)));
}

}  // namespace Brisendo::Saves
