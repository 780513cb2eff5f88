#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Serialization {

// A JSON document (or text) that does not fit the type it is read into. `path` names the value that
// failed, from the document's root: "Tasks[2].Id". Readers add path segments while the error travels
// out of nested values, so the message ends up naming the whole way down.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(std::string detail, std::string path = {})
        : std::runtime_error(Compose(detail, path)), detail_(std::move(detail)), path_(std::move(path)) {}

    const std::string& detail() const { return detail_; }
    const std::string& path() const { return path_; }

    // The same error, seen from the object that holds the failed value under `name`.
    JsonReadError InMember(std::string_view name) const {
        std::string path(name);
        if (!path_.empty()) {
            if (path_.front() != '[') path += '.';
            path += path_;
        }
        return JsonReadError(detail_, std::move(path));
    }

    // The same error, seen from the array that holds the failed value at `index`.
    JsonReadError AtIndex(std::size_t index) const {
        std::string path = "[" + std::to_string(index) + "]";
        if (!path_.empty()) {
            if (path_.front() != '[') path += '.';
            path += path_;
        }
        return JsonReadError(detail_, std::move(path));
    }

private:
    static std::string Compose(const std::string& detail, const std::string& path) {
        return path.empty() ? detail : detail + " Path '" + path + "'.";
    }

    std::string detail_;
    std::string path_;
};

}  // namespace Serialization
