#include "engine/core/resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ks {

namespace fs = std::filesystem;

Result<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return Failure{path.string() + ": file not found"};
    if (fs::is_directory(status)) return Failure{path.string() + ": is a folder, not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{path.string() + ": cannot open: " + std::strerror(errno)};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Failure{path.string() + ": read failed: " + std::strerror(errno)};
    return text;
}

namespace Resources {
namespace {

fs::path& RootOverride() {
    static fs::path root;
    return root;
}

// Looked up once: the executable does not move while it runs.
const fs::path& SearchedRoot() {
    static const fs::path root = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            fs::path beside = exe.parent_path() / "data";
            if (fs::is_directory(beside, ec)) return beside;
        }
        return fs::path(KS_SOURCE_DATA_DIR);
    }();
    return root;
}

}  // namespace

void SetRoot(fs::path root) {
    RootOverride() = std::move(root);
}

fs::path Root() {
    return RootOverride().empty() ? SearchedRoot() : RootOverride();
}

Result<fs::path> Resolve(std::string_view name) {
    const std::string quoted = "resource name '" + std::string(name) + "'";
    if (name.empty()) return Failure{"empty resource name"};
    const fs::path given(name);
    if (given.is_absolute() || given.has_root_path()) {
        return Failure{quoted + " is an absolute path; names are relative to the data folder"};
    }
    // Lexical, not canonical: the check must hold for files that do not exist yet, and symbolic
    // links inside the data folder are the packager's business.
    const fs::path normal = given.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        return Failure{quoted + " climbs out of the data folder"};
    }
    if (normal.empty() || normal == ".") return Failure{quoted + " names no file"};
    return Root() / normal;
}

Result<std::string> ReadText(std::string_view name) {
    Result<fs::path> path = Resolve(name);
    if (!path) return Failure{path.error()};
    std::error_code ec;
    if (!fs::exists(*path, ec)) {
        return Failure{std::string(name) + ": not found (looked for " + path->string() + ")"};
    }
    Result<std::string> text = ReadFile(*path);
    if (!text) return Failure{std::string(name) + ": " + text.error()};
    return text;
}

}  // namespace Resources
}  // namespace ks
