#include "engine/core/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace ks {

namespace fs = std::filesystem;

Result<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return Failure{path.string() + ": file not found"};
    if (fs::is_directory(status)) return Failure{path.string() + ": is a folder, not a file"};
    // Non-blocking, so a FIFO cannot hang the open; then only a regular file is read at all.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure{path.string() + ": cannot open: " + std::strerror(errno)};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Failure{path.string() + ": cannot open: " + std::strerror(errno)};
    if (!S_ISREG(info.st_mode))
        return Failure{path.string() + ": not a regular file (a device, pipe or socket)"};
    const std::string tooLarge =
        path.string() + ": larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB; not read";
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) return Failure{tooLarge};
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The file may grow while it is read: read to its end, but never past the cap.
    while (true) {
        if (filled == text.size()) {
            if (text.size() > kMaxFileBytes) return Failure{tooLarge};
            text.resize(std::min<std::size_t>(kMaxFileBytes + 1, text.size() + 65536));
        }
        const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure{path.string() + ": read failed: " + std::strerror(errno)};
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > kMaxFileBytes) return Failure{tooLarge};
    text.resize(filled);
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
