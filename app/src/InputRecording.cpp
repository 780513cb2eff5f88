/*
 * Turns input recordings into text and back, one JSON object per line: a header, the inputs in
 * frame order, and a closing line with the frame count. The line builders only return text, which
 * InputRecorder puts in the file. ReadInputRecording is strict: the first broken rule throws an
 * InputRecordingError, so a caller gets a complete, consistent recording or none. Builders and
 * reader share key names, input names and the version, and must change together.
 */
#include <App/InputRecording.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

namespace App {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kFormatName = "jetfall input";

// Made anew for each line, to put the file and line number into every message about its contents.
class LineReader {
public:
    LineReader(const std::filesystem::path& file, int line) : file_(file), line_(line) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw InputRecordingError(file_.string() + ": line " + std::to_string(line_) + ": " + what);
    }
    json Parse(const std::string& text) const {
        try {
            json value = json::parse(text);
            // Valid JSON such as [1] or 5 is refused here. This error is not a json::parse_error,
            // so the handler below lets it through.
            if (!value.is_object()) Fail("expected a JSON object");
            return value;
        } catch (const json::parse_error&) {
            Fail("not valid JSON");
        }
    }
    // The result points into object, which must outlive it.
    const json& Member(const json& object, const char* name) const {
        const auto found = object.find(name);
        if (found == object.end()) Fail(std::string("\"") + name + "\" is missing");
        return *found;
    }
    // A whole number in [min, max].
    std::int64_t Whole(const json& object, const char* name, std::int64_t min, std::int64_t max) const {
        const json& value = Member(object, name);
        if (!value.is_number_integer()) Fail(std::string("\"") + name + "\" must be a whole number");
        // Compared as unsigned first, because the conversion below would wrap:
        // 18446744073709551615 would turn into -1. The cast needs a max that is not negative.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            Fail(std::string("\"") + name + "\" is out of range");
        }
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max) Fail(std::string("\"") + name + "\" is out of range");
        return number;
    }
    float Coordinate(const json& object, const char* name) const {
        const json& value = Member(object, name);
        if (!value.is_number()) Fail(std::string("\"") + name + "\" must be a number");
        const double number = value.get<double>();
        // Negative and off-screen positions pass; only the magnitude is limited.
        if (!std::isfinite(number) || std::fabs(number) > 1e7) Fail(std::string("\"") + name + "\" is not a position on a screen");
        return static_cast<float>(number);
    }

private:
    // A reference, so a reader must not outlive the path it was given.
    const std::filesystem::path& file_;
    int line_;
};

// The inverse of InputKindName: a new kind needs its name in both.
std::optional<RecordedInput::Kind> KindFromName(const std::string& name) {
    if (name == "press") return RecordedInput::Kind::Press;
    if (name == "hold") return RecordedInput::Kind::Hold;
    if (name == "release") return RecordedInput::Kind::Release;
    return std::nullopt;
}

// Positions are written with every digit of the float, so they read back exactly.
json Position(float value) { return static_cast<double>(value); }

}  // namespace

const char* InputKindName(RecordedInput::Kind kind) {
    switch (kind) {
        case RecordedInput::Kind::Press:
            return "press";
        case RecordedInput::Kind::Hold:
            return "hold";
        case RecordedInput::Kind::Release:
            return "release";
    }
    // Reached only by a value outside the enum.
    return "press";
}

// ordered_json keeps the keys in the order they are set here. dump() without an indent stays on
// one line, which the reader relies on.
std::string RecordingHeaderLine(std::uint64_t seed, Serialization::DateTime start, int screenWidth, int screenHeight) {
    json header = json::object();
    header["recording"] = kFormatName;
    header["version"] = InputRecording::kVersion;
    header["seed"] = seed;
    header["start"] = Serialization::ToIsoString(start);
    header["screen"] = json::array({screenWidth, screenHeight});
    return header.dump();
}

std::string RecordingInputLine(const RecordedInput& input) {
    json line = json::object();
    line["frame"] = input.frame;
    line["input"] = InputKindName(input.kind);
    line["x"] = Position(input.position.x);
    line["y"] = Position(input.position.y);
    return line.dump();
}

// The inner braces form a key and value pair, so 120 frames give {"frames":120}.
std::string RecordingEndLine(long frames) { return json{{"frames", frames}}.dump(); }

InputRecording ReadInputRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputRecordingError(file.string() + ": cannot be opened");
    InputRecording recording;
    std::string text;
    int lineNumber = 0;
    bool haveHeader = false;
    bool ended = false;
    bool held = false;
    // Input frames count from 1, so 0 lets the first input be on any frame.
    long lastFrame = 0;
    // Fits in a long even where long has 32 bits.
    constexpr std::int64_t kMaxFrames = std::numeric_limits<std::int32_t>::max();
    while (std::getline(in, text)) {
        ++lineNumber;
        const LineReader line(file, lineNumber);
        // The file is opened as binary, so a line ending of CR LF leaves the CR here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) line.Fail("empty line");
        if (ended) line.Fail("more after the closing \"frames\" line");
        const json value = line.Parse(text);
        if (!haveHeader) {
            const json& format = line.Member(value, "recording");
            if (!format.is_string() || format.get<std::string>() != kFormatName) line.Fail("not a jetfall input recording");
            // Checked before the other fields, so a recording in another version is reported as
            // that and not as a missing member.
            const std::int64_t version = line.Whole(value, "version", 0, kMaxFrames);
            if (version != InputRecording::kVersion) {
                line.Fail("version " + std::to_string(version) + " is not the one this program reads (" +
                          std::to_string(InputRecording::kVersion) + ")");
            }
            const json& seed = line.Member(value, "seed");
            // Whole cannot be used: its limit is a signed 64-bit number, and a seed may take the
            // full unsigned range.
            if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0)) {
                line.Fail("\"seed\" must be a whole number of at least 0");
            }
            recording.seed = seed.get<std::uint64_t>();
            const json& start = line.Member(value, "start");
            const auto moment = start.is_string() ? Serialization::ParseIsoString(start.get<std::string>()) : std::nullopt;
            if (!moment) line.Fail("\"start\" must be an ISO 8601 UTC time");
            recording.start = *moment;
            const json& screen = line.Member(value, "screen");
            // The order counts: the array's size and types are settled before its elements are
            // read as numbers.
            if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer() ||
                screen[0].get<std::int64_t>() < 1 || screen[1].get<std::int64_t>() < 1 || screen[0].get<std::int64_t>() > 65536 ||
                screen[1].get<std::int64_t>() > 65536) {
                line.Fail("\"screen\" must be [width, height] in pixels");
            }
            recording.screenWidth = screen[0].get<int>();
            recording.screenHeight = screen[1].get<int>();
            haveHeader = true;
            continue;
        }
        // The key alone marks the closing line; input lines carry "frame" instead.
        if (value.contains("frames")) {
            recording.frames = static_cast<long>(line.Whole(value, "frames", 0, kMaxFrames));
            // Equal is allowed: the last input may fall on the last frame.
            if (recording.frames < lastFrame) line.Fail("the run ends before its last input");
            ended = true;
            continue;
        }
        RecordedInput input;
        input.frame = static_cast<long>(line.Whole(value, "frame", 1, kMaxFrames));
        // Equal frames are refused too, so a frame has at most one input, as InputRecorder writes
        // them.
        if (input.frame <= lastFrame) line.Fail("frame " + std::to_string(input.frame) + " does not come after frame " + std::to_string(lastFrame));
        const json& kind = line.Member(value, "input");
        const auto parsed = kind.is_string() ? KindFromName(kind.get<std::string>()) : std::nullopt;
        if (!parsed) line.Fail("\"input\" must be press, hold or release");
        input.kind = *parsed;
        input.position = {line.Coordinate(value, "x"), line.Coordinate(value, "y")};
        // The pointer is either up or down: a press comes while it is up, the rest while it is down.
        if ((input.kind == RecordedInput::Kind::Press) == held) {
            line.Fail(std::string("a ") + InputKindName(input.kind) + " while the pointer is " + (held ? "down" : "up"));
        }
        // After a press held is true, so another press is refused while a hold or release passes.
        // After a release only a press passes.
        held = input.kind != RecordedInput::Kind::Release;
        lastFrame = input.frame;
        recording.inputs.push_back(input);
    }
    // getline ends the loop on a read error as well as at the end of the file. This test comes
    // first, so a failed read is not reported as a recording cut short.
    if (in.bad()) throw InputRecordingError(file.string() + ": cannot be read");
    if (!haveHeader) throw InputRecordingError(file.string() + ": empty, not an input recording");
    if (!ended) throw InputRecordingError(file.string() + ": cut short: the closing \"frames\" line is missing");
    return recording;
}

}  // namespace App
