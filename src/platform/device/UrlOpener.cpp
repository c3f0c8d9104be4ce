/*
 * Checks an address against a strict list of allowed forms and hands it to an opener. Open runs
 * IsSafeUrl first, then calls the opener given to SetOpener or, when that is empty,
 * OpenWithDesktop, which starts a process and returns at once. The custom opener and the list of
 * started children are function-local statics used without a lock, so calls must not overlap
 * between threads.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

extern char** environ;

namespace Pellmoor::Platform {

namespace {

constexpr size_t kMaxUrlLength = 2048;
constexpr std::string_view kScheme = "https://";
// The app stores' own schemes: the device opens them in its store app.
constexpr std::string_view kStoreSchemes[] = {"market://", "itms-apps://"};

// Built on first use, so SetOpener also works during another file's static initialisation.
UrlOpener::Opener& CustomOpener() {
    static UrlOpener::Opener opener;
    return opener;
}

// Children started earlier; reaped without waiting whenever another address
// is opened, so finished openers do not linger.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// A finished entry is overwritten by the last one and popped, so i stays put to check the one
// moved in: with {10, 11, 12} and 10 finished, the list becomes {12, 11} and 12 is looked at next.
void ReapFinished() {
    auto& children = Children();
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        pid_t done = waitpid(children[i], &status, WNOHANG);
        // ECHILD means the pid is no longer ours to wait for, so the entry is dropped instead of
        // being retried forever.
        if (done == children[i] || (done < 0 && errno == ECHILD)) {
            children[i] = children.back();
            children.pop_back();
        } else {
            ++i;
        }
    }
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    // The <= lets a trailing dot reach the empty-label test: for "a." start becomes 2, the label
    // is empty and the host is refused.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || label.size() > 63) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!IsAlpha(c) && !IsDigit(c) && c != '-') return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

bool IsValidPort(std::string_view port) {
    // At most five digits keep value below 100000, so it cannot overflow. Leading zeros pass:
    // "00080" counts as 80.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Path, query and fragment: unreserved and reserved characters of an
// address, and %XX escapes. No spaces, quotes, angle brackets, braces,
// backslashes, control characters or bytes beyond ASCII.
bool IsValidRest(std::string_view rest) {
    static constexpr std::string_view kAllowed = "-._~:/?#@!$&'()*+,;=";
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (IsAlpha(c) || IsDigit(c) || kAllowed.find(c) != std::string_view::npos) continue;
        // Both hex digits must lie inside the text: "%2F" at the very end passes (index 2, size
        // 3), "%2" does not.
        if (c == '%' && i + 2 < rest.size() && IsHex(rest[i + 1]) && IsHex(rest[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::IsStoreUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    for (std::string_view scheme : kStoreSchemes) {
        // A bare scheme is skipped as well, so rest holds at least one character and front() below
        // is valid.
        if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) continue;
        std::string_view rest = url.substr(scheme.size());
        // "details?id=…", "apps.apple.com/app/id…": a path first, then the
        // characters of an address only.
        return (IsAlpha(rest.front()) || IsDigit(rest.front())) && IsValidRest(rest);
    }
    return false;
}

bool UrlOpener::IsSafeUrl(std::string_view url) {
    if (IsStoreUrl(url)) return true;
    if (url.size() > kMaxUrlLength || url.size() <= kScheme.size()) return false;
    if (url.substr(0, kScheme.size()) != kScheme) return false;
    std::string_view afterScheme = url.substr(kScheme.size());
    size_t authorityEnd = afterScheme.find_first_of("/?#");
    std::string_view authority = afterScheme.substr(0, authorityEnd);
    std::string_view rest = authorityEnd == std::string_view::npos ? std::string_view{} : afterScheme.substr(authorityEnd);
    // Text before an '@' is a user part, which a reader could take for the host.
    if (authority.find('@') != std::string_view::npos) return false;
    size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (!IsValidHost(host)) return false;
    // A colon with nothing after it yields an empty port, which is refused.
    if (colon != std::string_view::npos && !IsValidPort(authority.substr(colon + 1))) return false;
    return IsValidRest(rest);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsSafeUrl(url)) {
        // The refused text is not echoed whole: it may hold control characters.
        Log::Error("UrlOpener: refused to open an address that is neither a plain https address nor a store address (" +
                   std::to_string(url.size()) + " characters)");
        return false;
    }
    std::string address(url);
    if (CustomOpener()) return CustomOpener()(address);
    return OpenWithDesktop(address);
}

void UrlOpener::SetOpener(Opener opener) { CustomOpener() = std::move(opener); }

bool UrlOpener::OpenWithDesktop(const std::string& url) {
    ReapFinished();
    std::string program = "xdg-open";
    // argv needs writable, null-terminated strings, hence the copies. They only have to last until
    // the spawn call returns.
    std::vector<char> arg0(program.begin(), program.end());
    arg0.push_back('\0');
    std::vector<char> arg1(url.begin(), url.end());
    arg1.push_back('\0');
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number instead of setting errno, so rc itself goes to
    // strerror.
    if (rc != 0) {
        Log::Error(std::string("UrlOpener: could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Kept for a later ReapFinished. The result only says that the process started; its exit
    // status is not looked at.
    Children().push_back(pid);
    Log::Info("UrlOpener: opening " + url);
    return true;
}

}  // namespace Pellmoor::Platform
