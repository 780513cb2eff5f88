#pragma once

#include <bson/bson.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace SerializationTests {

using Bytes = std::vector<std::uint8_t>;

// Little-endian helpers for writing BSON by hand.
inline void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); }
inline void AppendInt32(Bytes& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// A document around the given element bytes: length field, elements, terminator.
inline Bytes Document(const Bytes& elements) {
    Bytes out;
    AppendInt32(out, static_cast<std::int32_t>(elements.size() + 5));
    out.insert(out.end(), elements.begin(), elements.end());
    out.push_back(0);
    return out;
}

// `levels` documents nested in one another through a member "a", the root counting as the first.
// Written front to back (each level is 8 bytes longer than the one inside it), so that very deep
// inputs are cheap to make.
inline Bytes NestedDocuments(int levels) {
    Bytes out;
    for (int level = 1; level < levels; ++level) {
        AppendInt32(out, 5 + 8 * (levels - level));
        Append(out, {0x03, 'a', 0});
    }
    Append(out, {5, 0, 0, 0, 0});
    out.insert(out.end(), static_cast<std::size_t>(levels - 1), 0);
    return out;
}

// A heap document written with libbson, destroyed with its owner.
class OwnedBson {
public:
    OwnedBson() : document_(bson_new()) {}
    ~OwnedBson() { bson_destroy(document_); }
    OwnedBson(const OwnedBson&) = delete;
    OwnedBson& operator=(const OwnedBson&) = delete;
    bson_t* get() const { return document_; }

private:
    bson_t* document_;
};

inline Bytes BytesOf(const bson_t* document) {
    const std::uint8_t* data = bson_get_data(document);
    return Bytes(data, data + document->len);
}

}  // namespace SerializationTests
