#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// Opens web addresses in the user's browser. Only https addresses and the
// app stores' own schemes (market://, itms-apps://) are ever opened, and they are handed to the desktop's opener (xdg-open) as a single
// argument of a spawned process — never through a shell, so nothing in an
// address can run as a command.
class UrlOpener {
public:
    UrlOpener() = delete;

    // Receives an address that passed the check; returns whether it opened.
    using Opener = std::function<bool(const std::string& url)>;

    // True for an absolute "https://host[:port][/path][?query][#fragment]"
    // address: lower-case scheme, a host name of letters, digits, '-' and
    // '.', no user part, a port of 1…65535 when given, and a rest made only
    // of the characters allowed in addresses (valid %XX escapes). Spaces,
    // control characters, quotes, backslashes and anything beyond ASCII are
    // refused, as are addresses longer than 2048 characters.
    // Store addresses pass as well (see IsStoreUrl).
    static bool IsSafeUrl(std::string_view url);
    // "market://…" or "itms-apps://…" followed by a path of address
    // characters only (the same set as the rest of an https address).
    static bool IsStoreUrl(std::string_view url);

    // Checks the address and opens it. A refused address logs an error and
    // returns false.
    static bool Open(std::string_view url);

    // Replaces how addresses are opened (tests and headless runs record them
    // instead); an empty opener restores the desktop's.
    static void SetOpener(Opener opener);

    // Starts xdg-open with the address as its only argument; does not wait
    // for it. The address is not checked here: call Open.
    static bool OpenWithDesktop(const std::string& url);
};

}  // namespace Pellmoor::Platform
