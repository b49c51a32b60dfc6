#pragma once
// Opening a web page or a mail to the player's own browser or mail program: the store page, the privacy
// policy, more games, a mail to support. Addresses come from settings files and from the publisher
// layer, so they are checked before anything runs: http or https with a host, or mailto with a checked
// address; no spaces or control characters; at most 2 KiB. The address reaches `xdg-open` as its one
// argument, never through a shell. Headless runs only log what they would open.

#include <functional>
#include <string>
#include <string_view>

namespace ks {

/// The longest address that is opened (bytes).
inline constexpr std::size_t kMaxAddressLength = 2048;

/// Why this address may not be opened; empty when it may.
std::string AddressProblem(std::string_view address);

/// Opens the address; false (logged with the reason) when it is refused or the opener failed.
bool OpenAddress(std::string_view address);

/// What does the opening once an address passed its check: true when it was handed over.
using AddressOpener = std::function<bool(const std::string& address)>;
/// Replaces the opener (tests record calls); an empty function restores the system's.
void SetAddressOpener(AddressOpener opener);

/// Runs `xdg-open address` (found on PATH) and waits briefly for it; false when it could not start or
/// reported failure.
bool OpenWithXdgOpen(const std::string& address);

/// Percent-escapes everything but unreserved characters (RFC 3986), for the parts of a mailto address.
std::string PercentEscape(std::string_view text);

/// True for a host name of dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(std::string_view host);

/// "mailto:<local>@<domain>[?subject=...]" with the parts escaped; empty when the domain is no host name
/// or the local part is empty.
std::string MailtoAddress(std::string_view localPart, std::string_view domain, std::string_view subject = {});

}  // namespace ks
