#pragma once
// The tuning digest: one number that changes whenever a data file the ride depends on changes, so a
// replay recorded with other bike tuning or another level layout is refused rather than played wrong.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kickstand {

/// FNV-1a (64 bit) over each data file's name and bytes, in name order. A file that cannot be read
/// counts as its name and a marker, so its absence changes the digest too.
std::uint64_t TuningDigest(std::vector<std::string> resourceNames);

/// The data files of a folder under the data root with this extension ("bike", ".json"), as
/// resource names in name order.
std::vector<std::string> DataFilesIn(std::string_view folder, std::string_view extension = ".json");

/// The digest of data/bike/*.json: what every ride depends on. A level adds its own files.
std::uint64_t BikeTuningDigest();

/// The build recorded in a replay's header.
inline constexpr std::string_view kGameVersion = "kickstand 0.1";

}  // namespace kickstand
