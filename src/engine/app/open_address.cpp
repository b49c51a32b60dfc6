/*
 * Checks addresses and hands the accepted ones on to be opened. OpenAddress asks AddressProblem
 * first, which tests length and characters and then gives the part after the scheme to WebProblem
 * or MailProblem; both rely on IsHostName. An accepted address goes to the opener set through
 * SetAddressOpener, else to the log in a headless run, else to OpenWithXdgOpen, which starts a
 * child process and blocks its caller for about three seconds at most.
 */
#include "engine/app/open_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"

extern char** environ;

namespace ks {

namespace {

// A static inside the function is built on first use, so setting an opener does not depend on the
// order in which files initialise their globals.
AddressOpener& CustomOpener() {
    static AddressOpener opener;
    return opener;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string WebProblem(std::string_view rest) {
    // The authority runs to the first '/', '?' or '#'; it may carry a port.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return "a user name in the address is not accepted";
    // For "example.com:8080" the port is "8080" and the host left to check is "example.com". A
    // bracketed IPv6 address is refused, since its brackets fit neither a port nor a host name.
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
            return "the port is not a number";
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) return "the address has no host";
    if (!IsHostName(authority)) return "the host is not a host name";
    return {};
}

std::string MailProblem(std::string_view rest) {
    const std::string_view address = rest.substr(0, rest.find('?'));
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0) return "the mail address has no local part and domain";
    if (!IsHostName(address.substr(at + 1))) return "the mail domain is not a host name";
    return {};
}

}  // namespace

std::string AddressProblem(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxAddressLength) return "the address is longer than 2048 bytes";
    for (const char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the address holds a space or a control character";
    }
    if (StartsWith(address, "https://")) return WebProblem(address.substr(8));
    if (StartsWith(address, "http://")) return WebProblem(address.substr(7));
    if (StartsWith(address, "mailto:")) return MailProblem(address.substr(7));
    return "only http, https and mailto addresses are opened";
}

bool OpenAddress(std::string_view address) {
    if (const std::string problem = AddressProblem(address); !problem.empty()) {
        // At most 200 bytes are quoted, so a huge refused address cannot flood the log.
        Log::Warning("Not opening \"" + std::string(address.substr(0, 200)) + "\": " + problem);
        return false;
    }
    const std::string text(address);
    // Asked before the headless test, so a replaced opener receives the address in headless runs
    // too.
    if (const AddressOpener& opener = CustomOpener()) return opener(text);
    if (Application::options().headless) {
        Log::Info("Headless run: would open " + text);
        return true;
    }
    return OpenWithXdgOpen(text);
}

void SetAddressOpener(AddressOpener opener) {
    CustomOpener() = std::move(opener);
}

bool OpenWithXdgOpen(const std::string& address) {
    std::string program = "xdg-open";
    // The argument list must end in a null pointer. Both strings outlive the spawn call, which
    // takes non-const pointers but leaves the text unchanged.
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // The error number is the return value here, not errno, which is why the message below is
    // built from spawned.
    const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        Log::Warning("Could not open " + address + ": xdg-open did not start (" + std::strerror(spawned) +
                     ")");
        return false;
    }
    // xdg-open hands the address to the browser and returns; wait a little for its verdict.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // The child's status can't be had, for instance because the process ignores SIGCHLD. The
        // program did start, so this counts as opened.
        if (done < 0 && errno != EINTR) return true;
        if (Clock::now() > deadline) {
            // Still running: reap it later without blocking the game.
            std::thread([pid] {
                // The blocking wait collects the exit status, without which the ended child would
                // stay a zombie. The pid is captured by value because the calling function has
                // returned by then.
                int ignored = 0;
                waitpid(pid, &ignored, 0);
            }).detach();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // A child ended by a signal has no exit code and is logged as -1.
    Log::Warning("Could not open " + address + ": xdg-open failed (status " +
                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
    return false;
}

std::string PercentEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20". Text in UTF-8 is escaped byte by byte, so a two-byte letter gives two
            // escapes.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    // Using <= lets a trailing dot be seen: after "example.com." start equals the size, the label
    // is empty and the name is refused.
    while (start <= host.size()) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label =
            host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label) {
            const bool ok =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
            if (!ok) return false;
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

std::string MailtoAddress(std::string_view localPart, std::string_view domain, std::string_view subject) {
    if (localPart.empty() || !IsHostName(domain)) return {};
    // The domain goes in unescaped because IsHostName has limited it to letters, digits, hyphens
    // and dots.
    std::string address = "mailto:" + PercentEscape(localPart) + "@" + std::string(domain);
    if (!subject.empty()) address += "?subject=" + PercentEscape(subject);
    return address;
}

}  // namespace ks
