/*
 * Checks which web and mail addresses are let through to the system's opener, how mail addresses
 * are put together, and how the opener is started. AddressProblem returns an empty string for an
 * acceptable address and a reason otherwise, and OpenAddress hands on just the accepted ones. The
 * last two tests leave the real launcher in place and steer it through PATH, so both PATH and the
 * replaceable opener are process-wide state that a test has to put back before it ends.
 */
#include "engine/app/open_address.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace ks {
namespace {

TEST(OpenAddress, ChecksAddressesBeforeOpening) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=kickstand", true},
        {"HTTP://Example.com", true},
        {"https://e.com:8443/a#b", true},
        {"mailto:support@example.com?subject=Hola", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\x01", false},
        {"https://example.com/\n", false},
        {"https://user@example.com", false},
        {"https://e.com:port", false},
        {"https://-bad-.com", false},
        {"mailto:@example.com", false},
        {"mailto:support", false},
        {"mailto:support@bad host", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AddressProblem(c.address).empty(), c.accepted) << AddressProblem(c.address);
    }
    // The prefix alone is 14 characters, so this address is 14 over kMaxAddressLength and fails on
    // length, not on its characters.
    EXPECT_FALSE(AddressProblem("https://e.com/" + std::string(kMaxAddressLength, 'a')).empty());
}

TEST(OpenAddress, RefusedAddressesNeverReachTheOpener) {
    std::vector<std::string> opened;
    SetAddressOpener([&opened](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    EXPECT_FALSE(OpenAddress("file:///etc/passwd"));
    EXPECT_TRUE(OpenAddress("https://e.com/"));
    // The lambda refers to the local vector, so it must be taken out before this test returns. The
    // xdg-open test further down also needs the default opener back.
    SetAddressOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://e.com/"});
}

TEST(OpenAddress, MailtoPartsAreEscapedAndTheDomainChecked) {
    EXPECT_EQ(MailtoAddress("a&b", "example.com"), "mailto:a%26b@example.com");
    // The escape works on UTF-8 bytes, so one ü becomes the two escapes %C3%BC. Without a third
    // argument no ?subject= is added.
    EXPECT_EQ(MailtoAddress("x?y", "example.com", "ü"), "mailto:x%3Fy@example.com?subject=%C3%BC");
    EXPECT_EQ(MailtoAddress("ü", "example.com"), "mailto:%C3%BC@example.com");
    // A bad domain or an empty mailbox gives an empty string, which AddressProblem in turn
    // refuses.
    EXPECT_EQ(MailtoAddress("support", "bad host"), "");
    EXPECT_EQ(MailtoAddress("support", "@example.com"), "");
    EXPECT_EQ(MailtoAddress("", "example.com"), "");
    EXPECT_TRUE(AddressProblem(MailtoAddress("a&b", "example.com")).empty());
}

TEST(OpenAddress, XdgOpenGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    const auto dir = std::filesystem::temp_directory_path() / ("ks-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto record = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" << record.string() << "'\nprintf '%s' \"$1\" >> '"
               << record.string() << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would run $(id) and end the command at the semicolon, so the address arrives
    // unchanged only if no shell reads it.
    const std::string address = "https://e.com/?q=$(id);x";
    EXPECT_TRUE(OpenAddress(address));
    ::setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + address);
    std::filesystem::remove_all(dir);
}

TEST(OpenAddress, AMissingOpenerIsAFailure) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(OpenWithXdgOpen("https://e.com/"));
    ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
}  // namespace ks
