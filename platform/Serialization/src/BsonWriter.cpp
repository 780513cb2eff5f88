/*
 * Turns a Json object into the bytes of a BSON document. ToBson owns the root document;
 * WriteMembers and WriteItems walk an object or an array and pass each entry to WriteValue, which
 * appends it under its key and, for a nested container, opens an OpenChild and calls them again
 * one level deeper. An open child has to be closed before its parent takes the next entry, and the
 * scope of OpenChild in WriteValue ensures that order. Failures leave as BsonError, and no partial
 * output is returned.
 */
#include <Serialization/Bson.h>
#include <Serialization/Int64.h>
#include <Serialization/DateTime.h>
#include <bson/bson.h>

#include <limits>
#include <string_view>

#include "BsonPath.h"
#include "Utf8.h"

namespace Serialization {
namespace {

using Detail::BsonPath;

// A heap document that is destroyed on every way out. (bson_t carries an alignment attribute, which
// std::unique_ptr's template argument would drop.)
class OwnedBson {
public:
    OwnedBson() : document_(bson_new()) {}
    ~OwnedBson() { bson_destroy(document_); }
    // A copy would destroy the same document a second time.
    OwnedBson(const OwnedBson&) = delete;
    OwnedBson& operator=(const OwnedBson&) = delete;
    bson_t* get() const { return document_; }

private:
    bson_t* document_;
};

// Turns libbson's boolean result into an exception, so that a refused append cannot silently leave
// an entry out.
void Check(bool appended, const BsonPath& path) {
    // libbson refuses an append only when the document would outgrow BSON's size limit.
    if (!appended) throw BsonError("document too large for BSON at " + path.ToString());
}

// libbson takes key lengths as int. Passing the length explicitly matters because a string_view
// does not promise a terminator.
int KeyLength(std::string_view key) { return static_cast<int>(key.size()); }

// An embedded document or array being written. It is closed on every way out, also when writing its
// contents throws, so that the parent stays consistent until it is destroyed.
class OpenChild {
public:
    OpenChild(bson_t* parent, std::string_view key, bool array, const BsonPath& path)
        : parent_(parent), array_(array) {
        // If libbson refuses to begin the child, this throws out of the constructor. The
        // destructor then does not run, so a child that was never begun is not ended.
        Check(array ? bson_append_array_begin(parent, key.data(), KeyLength(key), &child_)
                    : bson_append_document_begin(parent, key.data(), KeyLength(key), &child_),
              path);
    }
    ~OpenChild() {
        // Reached while an exception passes through. The result of End is dropped, as a destructor
        // must not throw.
        if (!closed_) End();
    }
    OpenChild(const OpenChild&) = delete;
    OpenChild& operator=(const OpenChild&) = delete;

    bson_t* get() { return &child_; }
    void Close(const BsonPath& path) { Check(End(), path); }

private:
    bool End() {
        // Set before the call, so that when Close throws because of a failed end, the destructor
        // does not end the child again.
        closed_ = true;
        return array_ ? bson_append_array_end(parent_, &child_) : bson_append_document_end(parent_, &child_);
    }

    bson_t* parent_;
    bson_t child_;
    bool array_;
    bool closed_ = false;
};

void WriteValue(bson_t* target, std::string_view key, const Json& value, int depth, const BsonPath& path);

// `depth` is the level of `object` itself and is passed on unchanged; WriteValue adds one when it
// opens a container.
void WriteMembers(bson_t* target, const Json& object, int depth, const BsonPath& path) {
    for (const auto& [key, value] : object.items()) {
        // BSON keys are NUL-terminated: a key with a NUL inside cannot be written faithfully.
        if (key.find('\0') != std::string::npos) {
            throw BsonError("a key in " + path.ToString() +
                            " contains a NUL character, which BSON keys cannot hold");
        }
        // The last argument makes this call refuse NULs too, so the check above has to come first
        // to give such a key its own message.
        if (!bson_utf8_validate(key.data(), key.size(), false)) {
            throw BsonError("a key in " + path.ToString() + " is not valid UTF-8");
        }
        WriteValue(target, key, value, depth, BsonPath{&path, key});
    }
}

void WriteItems(bson_t* target, const Json& array, int depth, const BsonPath& path) {
    std::uint32_t index = 0;
    for (const Json& item : array) {
        char buffer[16];
        const char* key = nullptr;
        // A BSON array is a document with the keys "0", "1", "2" and so on. `key` may point into
        // `buffer` or at a string of libbson's own, so it is used only while the buffer lives.
        // Sixteen bytes are enough for the ten digits of the largest index and a NUL.
        const std::size_t length = bson_uint32_to_string(index++, &key, buffer, sizeof buffer);
        const std::string_view name(key, length);
        WriteValue(target, name, item, depth, BsonPath{&path, name});
    }
}

void WriteInteger(bson_t* target, std::string_view key, std::int64_t number, const BsonPath& path) {
    // Plain integers take the smallest width that holds them: 2147483647 is written with 32 bits,
    // 2147483648 with 64.
    if (number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        Check(bson_append_int32(target, key.data(), KeyLength(key), static_cast<std::int32_t>(number)), path);
    } else {
        Check(bson_append_int64(target, key.data(), KeyLength(key), number), path);
    }
}

void WriteValue(bson_t* target, std::string_view key, const Json& value, int depth, const BsonPath& path) {
    const char* k = key.data();
    const int kl = KeyLength(key);
    switch (value.type()) {
        case Json::value_t::null:
            Check(bson_append_null(target, k, kl), path);
            return;
        case Json::value_t::boolean:
            Check(bson_append_bool(target, k, kl, value.get<bool>()), path);
            return;
        case Json::value_t::number_integer:
            WriteInteger(target, key, value.get<std::int64_t>(), path);
            return;
        case Json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // Compared before the cast below, which would turn larger numbers negative:
            // 9223372036854775807 still passes, 9223372036854775808 is refused.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                throw BsonError("integer " + std::to_string(number) + " at " + path.ToString() +
                                " does not fit BSON's signed 64-bit integers");
            }
            WriteInteger(target, key, static_cast<std::int64_t>(number), path);
            return;
        }
        case Json::value_t::number_float:
            Check(bson_append_double(target, k, kl, value.get<double>()), path);
            return;
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (!Detail::IsValidUtf8(text)) {
                throw BsonError("string at " + path.ToString() + " is not valid UTF-8");
            }
            // libbson takes the length as int, and the length stored in BSON also counts the
            // closing NUL, so a text of exactly INT_MAX bytes is already too long.
            if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
                throw BsonError("document too large for BSON at " + path.ToString());
            }
            Check(bson_append_utf8(target, k, kl, text.data(), static_cast<int>(text.size())), path);
            return;
        }
        case Json::value_t::binary: {
            // A declared 64-bit integer keeps its width even when it is small: a tagged 5 becomes
            // an int64, while a plain 5 goes through WriteInteger and becomes an int32.
            if (const auto wide = ReadInt64(value)) {
                Check(bson_append_int64(target, k, kl, *wide), path);
                return;
            }
            const std::optional<DateTime> moment = IsDateTime(value) ? ReadDateTime(value) : std::nullopt;
            if (!moment) {
                throw BsonError("binary value at " + path.ToString() +
                                " is not a date-time and has no BSON form");
            }
            Check(bson_append_date_time(target, k, kl, moment->time_since_epoch().count()), path);
            return;
        }
        case Json::value_t::object:
        case Json::value_t::array: {
            // The same limit and counting as in FromBson, with the root at 1, so nesting accepted
            // here is not too deep to be read back.
            if (depth >= MaxBsonDepth) {
                throw BsonError("nesting deeper than " + std::to_string(MaxBsonDepth) + " levels at " +
                                path.ToString());
            }
            OpenChild child(target, key, value.is_array(), path);
            if (value.is_array()) {
                WriteItems(child.get(), value, depth + 1, path);
            } else {
                WriteMembers(child.get(), value, depth + 1, path);
            }
            // Closed explicitly, as only Close reports a failed end; the destructor would ignore
            // it.
            child.Close(path);
            return;
        }
        case Json::value_t::discarded:
            break;
    }
    throw BsonError("value at " + path.ToString() + " has no BSON form");
}

}  // namespace

std::vector<std::uint8_t> ToBson(const Json& object) {
    if (!object.is_object()) {
        throw BsonError(std::string("a BSON document needs an object at the root, not ") +
                        object.type_name());
    }
    OwnedBson document;
    WriteMembers(document.get(), object, 1, BsonPath{});
    // The pointer refers to memory owned by `document`, so the bytes are copied out before it is
    // destroyed on return.
    const std::uint8_t* data = bson_get_data(document.get());
    return std::vector<std::uint8_t>(data, data + document.get()->len);
}

}  // namespace Serialization
