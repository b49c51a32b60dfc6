#include "engine/core/json_file.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace ks {

using nlohmann::json;

namespace JsonFile {
namespace {

struct LineColumn {
    int line = 1;
    int column = 1;
};

// `byte` is nlohmann's 1-based offset of the character where parsing stopped.
LineColumn PositionOf(std::string_view text, std::size_t byte) {
    LineColumn at;
    const std::size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 5: <what>";
// keep <what>, since the position is given our way.
std::string WhatWentWrong(const char* what) {
    const std::string text(what);
    const std::size_t colon = text.find(": ");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

}  // namespace

Result<json> Parse(std::string_view text, std::string_view source) {
    try {
        return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        const LineColumn at = PositionOf(text, e.byte);
        return Failure{std::string(source) + ": line " + std::to_string(at.line) + ", column " +
                       std::to_string(at.column) + ": " + WhatWentWrong(e.what())};
    }
}

Result<json> Load(std::string_view name) {
    Result<std::string> text = Resources::ReadText(name);
    if (!text) return Failure{text.error()};
    return Parse(*text, name);
}

}  // namespace JsonFile

namespace {

const json& NullNode() {
    static const json null;
    return null;
}

std::string Article(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_float:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "the number " + v.dump();
        default:
            return v.type_name();
    }
}

}  // namespace

JsonReader::JsonReader(const json& root, std::string file)
    : shared_(std::make_shared<Shared>(Shared{std::move(file), {}})), node_(&root) {}

JsonReader::JsonReader(std::shared_ptr<Shared> shared, const json* node, std::string path, bool silent)
    : shared_(std::move(shared)), node_(node), path_(std::move(path)), silent_(silent) {}

std::string JsonReader::ChildPath(std::string_view key) const {
    if (key.empty()) return path_;
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonReader::Error(const std::string& path, std::string_view message) const {
    if (silent_) return;
    std::string line = shared_->file + ": ";
    if (!path.empty()) line += path + ": ";
    line += message;
    // The same fault met again (every field of a non-object, say) is reported once.
    for (const std::string& e : shared_->errors)
        if (e == line) return;
    shared_->errors.push_back(std::move(line));
}

void JsonReader::AddError(std::string_view key, std::string_view message) const {
    Error(ChildPath(key), message);
}

void JsonReader::Missing(std::string_view key, std::string_view expected) const {
    Error(ChildPath(key), "missing (expected " + std::string(expected) + ")");
}

void JsonReader::WrongType(const std::string& path, std::string_view expected, const json& got) const {
    Error(path, "expected " + std::string(expected) + ", got " + Article(got));
}

const json* JsonReader::Member(std::string_view key) const {
    if (!node_->is_object()) {
        WrongType(path_, "an object", *node_);
        return nullptr;
    }
    const auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
}

bool JsonReader::Has(std::string_view key) const {
    return node_->is_object() && node_->contains(key);
}

namespace {

// The conversions behind both the member reads and the As* reads: nullopt for a wrong kind of value.
std::optional<float> ToNumber(const json& v) {
    if (v.is_number()) return v.get<float>();
    return std::nullopt;
}

std::optional<int> ToInt(const json& v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (std::floor(d) != d || d < lo || d > hi) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<bool> ToBool(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}

std::optional<std::string> ToString(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

template <class T>
T JsonReader::Read(std::string_view key, T fallback, bool required, Converter<T> convert,
                   std::string_view expected) const {
    const json* v = Member(key);
    if (v == nullptr) {
        if (required && node_->is_object()) Missing(key, expected);
        return fallback;
    }
    std::optional<T> value = convert(*v);
    if (!value) {
        WrongType(ChildPath(key), expected, *v);
        return fallback;
    }
    return *std::move(value);
}

template <class T>
T JsonReader::ReadSelf(T fallback, Converter<T> convert, std::string_view expected) const {
    std::optional<T> value = convert(*node_);
    if (!value) {
        WrongType(path_, expected, *node_);
        return fallback;
    }
    return *std::move(value);
}

float JsonReader::Number(std::string_view key, float fallback) const {
    return Read(key, fallback, false, ToNumber, "a number");
}
float JsonReader::Number(std::string_view key) const {
    return Read(key, 0.0f, true, ToNumber, "a number");
}
int JsonReader::Int(std::string_view key, int fallback) const {
    return Read(key, fallback, false, ToInt, "a whole number");
}
int JsonReader::Int(std::string_view key) const {
    return Read(key, 0, true, ToInt, "a whole number");
}
bool JsonReader::Bool(std::string_view key, bool fallback) const {
    return Read(key, fallback, false, ToBool, "true or false");
}
bool JsonReader::Bool(std::string_view key) const {
    return Read(key, false, true, ToBool, "true or false");
}
std::string JsonReader::String(std::string_view key, std::string fallback) const {
    return Read(key, std::move(fallback), false, ToString, "a string");
}
std::string JsonReader::String(std::string_view key) const {
    return Read(key, std::string(), true, ToString, "a string");
}

float JsonReader::AsNumber(float fallback) const {
    return ReadSelf(fallback, ToNumber, "a number");
}
int JsonReader::AsInt(int fallback) const {
    return ReadSelf(fallback, ToInt, "a whole number");
}
bool JsonReader::AsBool(bool fallback) const {
    return ReadSelf(fallback, ToBool, "true or false");
}
std::string JsonReader::AsString(std::string fallback) const {
    return ReadSelf(std::move(fallback), ToString, "a string");
}

JsonReader JsonReader::Object(std::string_view key) const {
    std::optional<JsonReader> found = FindObject(key);
    if (found) return *std::move(found);
    // Absent or mistyped: reported once here, then read as defaults.
    if (!Has(key) && node_->is_object()) Missing(key, "an object");
    return JsonReader(shared_, &NullNode(), ChildPath(key), true);
}

std::optional<JsonReader> JsonReader::FindObject(std::string_view key) const {
    const json* v = Member(key);
    if (v == nullptr) return std::nullopt;
    if (!v->is_object()) {
        WrongType(ChildPath(key), "an object", *v);
        return std::nullopt;
    }
    return JsonReader(shared_, v, ChildPath(key), silent_);
}

std::vector<JsonReader> JsonReader::ElementsOf(const json& array, const std::string& path) const {
    std::vector<JsonReader> out;
    out.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        out.push_back(JsonReader(shared_, &array[i], path + "[" + std::to_string(i) + "]", silent_));
    }
    return out;
}

std::vector<JsonReader> JsonReader::MemberElements(std::string_view key, bool required) const {
    const json* v = Member(key);
    if (v == nullptr) {
        if (required && node_->is_object()) Missing(key, "an array");
        return {};
    }
    if (!v->is_array()) {
        WrongType(ChildPath(key), "an array", *v);
        return {};
    }
    return ElementsOf(*v, ChildPath(key));
}

std::vector<JsonReader> JsonReader::Elements() const {
    if (!node_->is_array()) {
        WrongType(path_, "an array", *node_);
        return {};
    }
    return ElementsOf(*node_, path_);
}

std::vector<JsonReader> JsonReader::Array(std::string_view key) const {
    return MemberElements(key, true);
}
std::vector<JsonReader> JsonReader::ArrayOrEmpty(std::string_view key) const {
    return MemberElements(key, false);
}

int JsonReader::LogErrors() const {
    for (const std::string& e : shared_->errors) Log::Error(e);
    return static_cast<int>(shared_->errors.size());
}

}  // namespace ks
