/*
 * Reduces a set of data files to one number, with the hash state h carried through each call of
 * Mix. DataFilesIn lists a folder, TuningDigest hashes the names and contents, and
 * BikeTuningDigest joins the two.
 */
#include "replay/tuning_digest.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/resources.h"

namespace kickstand {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& h, std::string_view bytes) {
    for (const char c : bytes) {
        // The cast stops bytes above 127 from being sign-extended into the upper bits of h.
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
}

}  // namespace

std::uint64_t TuningDigest(std::vector<std::string> resourceNames) {
    std::sort(resourceNames.begin(), resourceNames.end());
    std::uint64_t h = kFnvOffset;
    for (const std::string& name : resourceNames) {
        Mix(h, name);
        // The explicit length is needed, as a view made from the literal alone would be empty. The
        // zero byte separates name from content.
        Mix(h, std::string_view("\0", 1));
        const ks::Result<std::string> text = ks::Resources::ReadText(name);
        if (text) {
            Mix(h, std::to_string(text->size()));
            Mix(h, *text);
        } else {
            Mix(h, "(missing)");
        }
    }
    return h;
}

std::vector<std::string> DataFilesIn(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path dir = ks::Resources::Root() / folder;
    // A folder that cannot be opened sets ec and gives an empty range, so the result is an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
        names.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::uint64_t BikeTuningDigest() {
    return TuningDigest(DataFilesIn("bike"));
}

}  // namespace kickstand
