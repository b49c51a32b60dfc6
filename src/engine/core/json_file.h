#pragma once
// JSON data files: parsing with errors that name the file and position, and JsonReader, which reads
// fields with defaults and collects an error naming the file and field path for each bad one.
//
// Why collect rather than throw: a loader sees every problem of a file in one pass, keeps a safe
// default for each bad field and decides itself whether the file is usable:
//
//     Result<nlohmann::json> doc = JsonFile::Load("missions.json");
//     if (!doc) { Log::Error(doc.error()); return DefaultMissions(); }
//     JsonReader r(*doc, "missions.json");
//     for (const JsonReader& m : r.Array("missions")) {
//         mission.timeToBeat = m.Number("timeToBeat", 60.0f);   // optional, with its default
//         mission.name = m.String("name");                      // required
//     }
//     r.LogErrors();   // "missions.json: missions[3].timeToBeat: expected a number, got string"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"

namespace ks {

namespace JsonFile {

/// Reads and parses a resource (see Resources). Comments (// and /* */) are allowed in data files.
/// Errors name the file, and for syntax errors the line and column.
Result<nlohmann::json> Load(std::string_view name);

/// Parses text; `source` names it in errors ("missions.json: line 3, column 7: ..."), numbers too
/// large for a double and documents nested too deep included. Never throws. A UTF-8 byte-order mark
/// at the start is skipped.
Result<nlohmann::json> Parse(std::string_view text, std::string_view source);

}  // namespace JsonFile

/// A view of one node of a parsed document, with its path from the root ("missions[3]"). Readers
/// made from one root share its error list; they point into the document, which must outlive them.
///
/// Field reads come in two forms: with a fallback the field is optional (absent: the fallback, no
/// error); without one it is required (absent: an error and zero/empty). A present field of the
/// wrong type is always an error and reads as the fallback. A reader for a required object or
/// array that was missing reads everything as defaults without adding more errors.
class JsonReader {
public:
    /// A reader over a document's root; `file` names it in every error.
    JsonReader(const nlohmann::json& root, std::string file);

    bool Has(std::string_view key) const;

    float Number(std::string_view key, float fallback) const;
    float Number(std::string_view key) const;
    /// An optional number that must lie in [low, high]; one outside is an error and reads as the fallback.
    float NumberIn(std::string_view key, float fallback, float low, float high) const;
    /// A whole number (2 and 2.0 are accepted, 2.5 is not).
    int Int(std::string_view key, int fallback) const;
    int Int(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    std::string String(std::string_view key) const;

    /// A required member object.
    JsonReader Object(std::string_view key) const;
    /// An optional member object: absent gives nullopt without an error.
    std::optional<JsonReader> FindObject(std::string_view key) const;
    /// The elements of a required member array, each with its path ("missions[3]").
    std::vector<JsonReader> Array(std::string_view key) const;
    /// The elements of an optional member array: absent gives none without an error.
    std::vector<JsonReader> ArrayOrEmpty(std::string_view key) const;

    /// The elements of this node, which must be an array (arrays of arrays: [[x, y, z], ...]).
    std::vector<JsonReader> Elements() const;

    /// This node's own value, for arrays of plain values.
    float AsNumber(float fallback = 0.0f) const;
    /// This node's number, which must lie in [low, high]; else an error and the fallback.
    float AsNumberIn(float low, float high, float fallback) const;
    int AsInt(int fallback = 0) const;
    bool AsBool(bool fallback = false) const;
    std::string AsString(std::string fallback = {}) const;

    /// Adds a loader's own check ("must be positive") about a field of this node; an empty key speaks
    /// of the node itself.
    void AddError(std::string_view key, std::string_view message) const;

    const nlohmann::json& node() const { return *node_; }
    /// The path of this node from the root: "" for the root, "missions[3].gates".
    const std::string& path() const { return path_; }
    const std::string& file() const { return shared_->file; }

    /// Every error so far, one line each: "<file>: <field path>: <what was wrong>".
    const std::vector<std::string>& errors() const { return shared_->errors; }
    bool ok() const { return shared_->errors.empty(); }
    /// Writes every collected error to the log (Log::Error); returns how many there were.
    int LogErrors() const;

private:
    struct Shared {
        std::string file;
        std::vector<std::string> errors;
    };

    JsonReader(std::shared_ptr<Shared> shared, const nlohmann::json* node, std::string path, bool silent);

    // The member `key`, or nullptr when absent (errors when this node is not an object).
    const nlohmann::json* Member(std::string_view key) const;
    std::string ChildPath(std::string_view key) const;
    void Error(const std::string& path, std::string_view message) const;
    void Missing(std::string_view key, std::string_view expected) const;
    void WrongType(const std::string& path, std::string_view expected, const nlohmann::json& got) const;
    std::vector<JsonReader> MemberElements(std::string_view key, bool required) const;
    std::vector<JsonReader> ElementsOf(const nlohmann::json& array, const std::string& path) const;
    template <class T>
    using Converter = std::optional<T> (*)(const nlohmann::json&, std::string& why);
    template <class T>
    T Read(std::string_view key, T fallback, bool required, Converter<T> convert,
           std::string_view expected) const;
    template <class T>
    T ReadSelf(T fallback, Converter<T> convert, std::string_view expected) const;

    std::shared_ptr<Shared> shared_;
    const nlohmann::json* node_;
    std::string path_;
    bool silent_ = false;  // a missing required node, already reported
};

}  // namespace ks
