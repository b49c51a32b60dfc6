/*
 * Turns JSON text into a document tree and reads typed values out of it, with each fault worded as
 * text that names the source. Parsing feeds a handler that builds the tree and stops at the first
 * fault, whose byte offset is then turned into a line and column. Reading works on the finished
 * tree: a lookup finds the node, a converter accepts or refuses it, and a refusal adds an error
 * line and yields the fallback. Readers derived from one another share one error list and point
 * into the document rather than copying it.
 */
#include "engine/core/json_file.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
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
    // Byte 0 is handled apart because subtracting 1 from an unsigned zero would wrap around. The
    // upper clamp covers an offset beyond the last character.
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
std::string WhatWentWrong(const std::string& text) {
    // The first ": " is the one after the column number, so any later colon inside the reason is
    // kept.
    const std::size_t colon = text.find(": ");
    if (colon != std::string::npos) return text.substr(colon + 2);
    // "[json.exception.out_of_range.406] number overflow parsing '1e400'"
    const std::size_t bracket = text.find("] ");
    // Here the example above becomes "number overflow parsing '1e400'". A text with neither mark
    // is passed on whole.
    return bracket == std::string::npos ? text : text.substr(bracket + 2);
}

// Documents nest this deep at most: loaders walk them recursively, and a file of ten thousand '['
// must not take the stack with it.
constexpr int kMaxDepth = 256;

// Builds the document as nlohmann's own parser does, but keeps where and why parsing stopped
// instead of throwing: a number too large for a double (an out_of_range error, not a parse_error)
// is reported with its position like any syntax error.
class CheckedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    explicit CheckedDomParser(json& root) : Base(root, /*allow_exceptions=*/false) {}

    // These methods hide the base ones instead of overriding them. That suffices because sax_parse
    // is a template on the handler's type and so calls the versions declared here. Past the depth
    // limit the base is not called, so no node is added, and the false result ends the parse.
    bool start_object(std::size_t elements) { return Deeper() && Base::start_object(elements); }
    bool end_object() {
        // Closing a container gives its level back, so the limit applies to nesting and not to the
        // number of containers: "[[],[]]" reaches depth 2, not 3.
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t elements) { return Deeper() && Base::start_array(elements); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

    // Receives each error the parser meets, whatever its exception type, and stores its position
    // and reason for Parse to read afterwards. Returning false tells the parser to stop.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // The first fault wins; a later report must not overwrite its position and reason.
        if (failed_) return false;
        failed_ = true;
        // Parse errors point at the character that stopped the parser; others at their token's start.
        const bool isSyntax = std::is_same_v<Exception, json::parse_error>;
        // For a non-syntax error the position marks the token's last character, so this steps back
        // to its first. In "[1e400]" the number ends at byte 6 and is 5 long: 6 - 5 + 1 = 2, the
        // "1". The size test keeps the unsigned subtraction from wrapping.
        position_ = isSyntax || position < token.size() ? position : position - token.size() + 1;
        what_ = WhatWentWrong(e.what());
        return false;
    }

    bool failed() const { return failed_; }
    bool tooDeep() const { return tooDeep_; }
    std::size_t position() const { return position_; }
    const std::string& what() const { return what_; }

private:
    // Counts one more open container and refuses the 257th level. It records no position, so
    // position_ is still 0 after this kind of failure.
    bool Deeper() {
        if (++depth_ <= kMaxDepth) return true;
        failed_ = tooDeep_ = true;
        return false;
    }

    int depth_ = 0;
    bool failed_ = false;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string what_;
};

std::string AtPosition(std::string_view text, std::string_view source, std::size_t byte,
                       const std::string& what) {
    const LineColumn at = PositionOf(text, byte);
    return std::string(source) + ": line " + std::to_string(at.line) + ", column " +
           std::to_string(at.column) + ": " + what;
}

}  // namespace

// The result of sax_parse is not used; the parser's own flags tell how it went. Strict mode makes
// anything but whitespace or comments after the first value an error, so "[1] 2" fails. On failure
// the partly built root is dropped.
Result<json> Parse(std::string_view text, std::string_view source) {
    json root;
    CheckedDomParser parser(root);
    try {
        json::sax_parse(text.begin(), text.end(), &parser, json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // Nothing in the library should throw with exceptions turned off; if it does, it is still bad input.
        return Failure{std::string(source) + ": " + WhatWentWrong(e.what())};
    }
    // Must come before the failed() test: excess depth sets both flags but leaves no position or
    // reason to print.
    if (parser.tooDeep()) {
        return Failure{std::string(source) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels"};
    }
    if (parser.failed()) return Failure{AtPosition(text, source, parser.position(), parser.what())};
    return root;
}

Result<json> Load(std::string_view name) {
    Result<std::string> text = Resources::ReadText(name);
    if (!text) return Failure{text.error()};
    return Parse(*text, name);
}

}  // namespace JsonFile

namespace {

// Stands in for a required object that could not be read. It is static because readers keep a
// pointer to their node, which must stay valid after Object returns.
const json& NullNode() {
    static const json null;
    return null;
}

// "0.5", "200", "1e+06": short, and the same in every locale.
std::string FormatLimit(float v) {
    // %g gives at most six significant digits, so even "-3.40282e+38" fits the buffer with room to
    // spare.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Words the value found for the "got ..." half of a type error. Numbers show their value because
// the kind alone would not explain a refusal: "expected a whole number, got the number 2.5".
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

// Starts a fresh error list. Object, FindObject and ElementsOf use the private constructor
// instead, which hands the existing list on, so errors from nested readers show up in the root's.
JsonReader::JsonReader(const json& root, std::string file)
    : shared_(std::make_shared<Shared>(Shared{std::move(file), {}})), node_(&root) {}

JsonReader::JsonReader(std::shared_ptr<Shared> shared, const json* node, std::string path, bool silent)
    : shared_(std::move(shared)), node_(node), path_(std::move(path)), silent_(silent) {}

// Joins with a dot: "missions[3]" and "gates" give "missions[3].gates". At the root there is no
// dot, and an empty key means the node itself.
std::string JsonReader::ChildPath(std::string_view key) const {
    if (key.empty()) return path_;
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Every reader error passes through here, which makes this the one place where silence and
// duplicates are handled. It can be const because the list lives behind the shared pointer.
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

// Returns nullptr for two reasons: the node is not an object, which is reported here, or the key
// is absent, which is left to the caller. Callers tell them apart with is_object(). A member
// holding null counts as present and so fails later as a wrong type.
const json* JsonReader::Member(std::string_view key) const {
    if (!node_->is_object()) {
        WrongType(path_, "an object", *node_);
        return nullptr;
    }
    const auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
}

// Asks without reporting, even when this node is not an object.
bool JsonReader::Has(std::string_view key) const {
    return node_->is_object() && node_->contains(key);
}

namespace {

// The conversions behind both the member reads and the As* reads: nullopt for a wrong kind of value,
// with `why` set when the kind is right but the value is not usable.
std::optional<float> ToNumber(const json& v, std::string& why) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The range is checked before narrowing because converting a double too large for a float is
    // undefined. 1e39 is a fine double but lies above the float maximum of about 3.4e38, so it is
    // refused with its own reason.
    if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    why = "the number " + v.dump() + " is out of range";
    return std::nullopt;
}

// Leaves the reason unset, so fractions and numbers beyond int are both reported as a wrong type.
// 2.0 gives 2, while 2.5 and 3000000000 are refused. The limits are compared as doubles, before
// the cast, which would be undefined out of range.
std::optional<int> ToInt(const json& v, std::string&) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (std::floor(d) != d || d < lo || d > hi) return std::nullopt;
    return static_cast<int>(d);
}

// Takes only true and false; the numbers 0 and 1 are not converted.
std::optional<bool> ToBool(const json& v, std::string&) {
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}

std::optional<std::string> ToString(const json& v, std::string&) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

// Common path of the typed member reads: find the member, convert it, and on any failure return
// the fallback. `required` matters only when the key is absent.
template <class T>
T JsonReader::Read(std::string_view key, T fallback, bool required, Converter<T> convert,
                   std::string_view expected) const {
    const json* v = Member(key);
    if (v == nullptr) {
        // When the node is not an object, Member has already reported it; a missing-field error on
        // top would blame each key for the same fault.
        if (required && node_->is_object()) Missing(key, expected);
        return fallback;
    }
    std::string why;
    std::optional<T> value = convert(*v, why);
    if (!value) {
        // An empty reason means the converter refused the kind of value, so the message is built
        // from the expected and actual types.
        if (why.empty()) {
            WrongType(ChildPath(key), expected, *v);
        } else {
            Error(ChildPath(key), why);
        }
        return fallback;
    }
    return *std::move(value);
}

// Like Read, but for the node itself. There is no absent case, since every constructor sets node_
// to an existing value.
template <class T>
T JsonReader::ReadSelf(T fallback, Converter<T> convert, std::string_view expected) const {
    std::string why;
    std::optional<T> value = convert(*node_, why);
    if (!value) {
        if (why.empty()) {
            WrongType(path_, expected, *node_);
        } else {
            Error(path_, why);
        }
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
float JsonReader::NumberIn(std::string_view key, float fallback, float low, float high) const {
    // Number returns just a float, so a list that grew during the read is the sign that it failed
    // and that v is the fallback.
    const std::size_t reported = shared_->errors.size();
    const float v = Number(key, fallback);
    // Absent, or not a usable number (already reported): the fallback stands unchecked.
    if (!Has(key) || shared_->errors.size() != reported || (v >= low && v <= high)) return v;
    AddError(key, "must lie in " + FormatLimit(low) + " to " + FormatLimit(high) + ", got " + FormatLimit(v));
    return fallback;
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
float JsonReader::AsNumberIn(float low, float high, float fallback) const {
    // Works as in NumberIn, without the presence test, since the node itself always exists.
    const std::size_t reported = shared_->errors.size();
    const float v = AsNumber(fallback);
    if (shared_->errors.size() != reported || (v >= low && v <= high)) return v;
    AddError("", "must lie in " + FormatLimit(low) + " to " + FormatLimit(high) + ", got " + FormatLimit(v));
    return fallback;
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

// Always returns a usable reader, so a loader can read nested fields without checking first.
JsonReader JsonReader::Object(std::string_view key) const {
    std::optional<JsonReader> found = FindObject(key);
    if (found) return *std::move(found);
    // Absent or mistyped: reported once here, then read as defaults.
    if (!Has(key) && node_->is_object()) Missing(key, "an object");
    // The silent reader sits on a null node: its member reads find nothing and give their
    // fallbacks, and readers made from it are silent too.
    return JsonReader(shared_, &NullNode(), ChildPath(key), true);
}

// Both an absent and a mistyped member give nullopt, but only the second adds an error; Has tells
// them apart.
std::optional<JsonReader> JsonReader::FindObject(std::string_view key) const {
    const json* v = Member(key);
    if (v == nullptr) return std::nullopt;
    if (!v->is_object()) {
        WrongType(ChildPath(key), "an object", *v);
        return std::nullopt;
    }
    return JsonReader(shared_, v, ChildPath(key), silent_);
}

// Makes one reader per element, with zero-based indexes, so "missions[3]" is the fourth. Each
// points at its element in the document and inherits this reader's silence.
std::vector<JsonReader> JsonReader::ElementsOf(const json& array, const std::string& path) const {
    std::vector<JsonReader> out;
    out.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        out.push_back(JsonReader(shared_, &array[i], path + "[" + std::to_string(i) + "]", silent_));
    }
    return out;
}

// A present value that is not an array is an error even when the member is optional. An empty
// array gives no readers and no error.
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

// Indexes add up for nested arrays: the first element under "grid[1]" has the path "grid[1][0]".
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

// Covers the whole shared list, whichever reader it is called on. The list is not cleared, so a
// second call logs the same lines again.
int JsonReader::LogErrors() const {
    for (const std::string& e : shared_->errors) Log::Error(e);
    return static_cast<int>(shared_->errors.size());
}

}  // namespace ks
