/*
 * Turns the argument list into a CommandLine in one pass from left to right, stopping at the first
 * error with a message for the user. Each option either sets a flag or consumes the argument after
 * it, and its value is checked on the spot. Rules that involve several options are checked after
 * the loop, so the order of the options does not matter. Screen names come from the enum's type
 * information, which serves both the parser and the error text.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/core/TypeInfo.h"

namespace Pellmoor::Splashfin {

using Platform::EnumInfo;

namespace {
// The screens a player reaches from the lobby. The gameplay and results
// screens need a match behind them, so they are not opened by name.
bool ParseScreen(const std::string& name, SingleScreen::ScreenType& out) {
    using ScreenType = SingleScreen::ScreenType;
    // Only the type of the null pointer matters: it selects the function for ScreenType.
    static const EnumInfo& names = *PellmoorEnumInfo(static_cast<ScreenType*>(nullptr));
    int value = names.FindValue(name);
    if (value < 0) return false;
    auto type = static_cast<ScreenType>(value);
    // Count is an enumerator too, but it marks the end of the list and is no screen.
    if (type == ScreenType::Gameplay || type == ScreenType::LevelCompleted || type == ScreenType::Count) return false;
    out = type;
    return true;
}

// Passes each enum name back through ParseScreen, so the error message lists exactly the names
// that --open accepts, even after a screen is added or excluded. The values must run without gaps
// from 0 to Count - 1.
std::string OpenableScreens() {
    using ScreenType = SingleScreen::ScreenType;
    const EnumInfo& names = *PellmoorEnumInfo(static_cast<ScreenType*>(nullptr));
    std::string list;
    for (int i = 0; i < static_cast<int>(ScreenType::Count); ++i) {
        SingleScreen::ScreenType type{};
        if (!ParseScreen(names.NameOf(i), type)) continue;
        if (!list.empty()) list += ", ";
        list += names.NameOf(i);
    }
    return list;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The text must be used up completely, so "1.5" fails for an int, as does a value too large
    // for the type. A minus sign is refused for unsigned types, which makes --seed -1 an error.
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
} // namespace

// The arguments must not include the program's name, which would be reported as unknown. out is
// reset first, but on failure it may be partly filled, so use it only after true. When an option
// is repeated, the last value wins.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    out = CommandLine{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the value of the current option and advances i, so the loop does not read that
        // value as an option. The next argument is taken whatever it looks like, which is what
        // allows negative numbers such as --clock-offset-hours -5.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) {
                error = "missing value after " + a;
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--list-types") {
            out.listTypes = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--timings") {
            out.timings = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--matches") {
            if (!value(v)) return false;
            // Zero is refused because a matches field of 0 means that no count was given, and the
            // checks after the loop depend on that.
            if (!ParseNumber(v, out.matches) || out.matches < 1) {
                error = "--matches needs a positive whole number, got '" + v + "'";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is a valid limit, whereas the default of -1 stands for no limit and cannot be
            // typed in.
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of 0 or more, got '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Parsed into a plain number first, since the field is optional: that keeps a seed of
            // 0 distinct from no seed.
            unsigned long long s = 0;
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole number, got '" + v + "'";
                return false;
            }
            out.seed = s;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
            if (out.dataDir.empty()) {
                error = "--data-dir needs a directory";
                return false;
            }
        } else if (a == "--lang") {
            if (!value(out.lang)) return false;
        } else if (a == "--window") {
            if (!value(v)) return false;
            auto x = v.find_first_of("xX");
            int w = 0, h = 0;
            // Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not a number. The npos test must come first, before x is used as
            // a position.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT (64..16384 each), got '" + v + "'";
                return false;
            }
            // The size is stored only after both halves have passed, together with the flag that
            // lets it beat the remembered size.
            out.windowWidth = w;
            out.windowHeight = h;
            out.windowGiven = true;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--open") {
            if (!value(v)) return false;
            SingleScreen::ScreenType type{};
            if (!ParseScreen(v, type)) {
                error = "--open needs one of " + OpenableScreens() + ", got '" + v + "'";
                return false;
            }
            out.openScreen = type;
        } else if (a == "--clock-offset-hours") {
            if (!value(v)) return false;
            // Up to about a century either way: enough to cross any day or
            // deadline, and far from where time points overflow.
            constexpr double kMaxHours = 24.0 * 366 * 100;
            // The comparisons are negated on purpose: from_chars can read "nan", and every
            // comparison with NaN is false, so the plain form (offset < -kMaxHours) would let it
            // through.
            if (!ParseNumber(v, out.clockOffsetHours) || !(out.clockOffsetHours >= -kMaxHours) ||
                !(out.clockOffsetHours <= kMaxHours)) {
                error = "--clock-offset-hours needs a number of hours (-876000 .. 876000), got '" + v + "'";
                return false;
            }
        } else if (a == "--balance-report") {
            if (!value(out.balanceReport)) return false;
            if (out.balanceReport.empty()) {
                error = "--balance-report needs a directory";
                return false;
            }
        } else if (a == "--seeds") {
            if (!value(v)) return false;
            auto dots = v.find("..");
            // "5..9" splits at position 1 into "5" and, two characters further on, "9". With three
            // dots the second part would be ".9", which is not a whole number.
            if (dots == std::string::npos || !ParseNumber(v.substr(0, dots), out.seedsFirst) ||
                !ParseNumber(v.substr(dots + 2), out.seedsLast)) {
                error = "--seeds needs a range FIRST..LAST of whole numbers, got '" + v + "'";
                return false;
            }
            // Both ends belong to the range, so 7..7 is accepted as a single seed.
            if (out.seedsLast < out.seedsFirst) {
                error = "the seed range '" + v + "' is empty (the last seed is below the first)";
                return false;
            }
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            // 0 cannot be requested; it is the field's default and means one job per core.
            if (!ParseNumber(v, out.jobs) || out.jobs < 1 || out.jobs > 256) {
                error = "--jobs needs a whole number from 1 to 256, got '" + v + "'";
                return false;
            }
        } else if (a == "--balance-worker") {
            if (!value(v)) return false;
            unsigned long long s = 0;
            if (!ParseNumber(v, s)) {
                error = "--balance-worker needs a seed, got '" + v + "'";
                return false;
            }
            out.balanceWorker = s;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // Runs that nobody could ever end: nobody steers a headless duck, so
    // a match only finishes when a bot brain plays it, and without a window
    // nothing closes the program but a frame limit or a match count.
    // A balance report plays its own matches through autoplay workers.
    const bool plays = !out.help && !out.version && out.balanceReport.empty() && !out.balanceWorker;
    // Matches set for a balance report pass without --autoplay, because there they are the count
    // per seed.
    if (plays && out.matches > 0 && !out.autoplay) {
        error = "--matches needs --autoplay (nobody steers the duck otherwise)";
        return false;
    }
    // A match count reaching this point implies autoplay, since the check above has already
    // refused it otherwise. Any frame limit is enough, including 0.
    if (plays && out.headless && out.frames < 0 && out.matches == 0) {
        error = "--headless needs --frames N (or --autoplay --matches N) to know when to stop";
        return false;
    }
    return true;
}

// The defaults for the window size and the seed range are typed in here by hand and must follow
// the initial values of the fields. --balance-worker is not listed because the report starts it
// itself.
std::string CommandLine::Usage() {
    return "Usage: splashfin [options]\n"
           "  --headless          no window and no audio; needs --frames N or --autoplay --matches N\n"
           "  --autoplay          a bot brain steers the player's duck\n"
           "  --matches N         play N matches back to back, print a summary line per match\n"
           "                      (needs --autoplay)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            make the run reproducible\n"
           "  --data-dir DIR      where the profile is stored\n"
           "  --lang XX           interface language (EN CH DE FR IT JP KR RU SP)\n"
           "  --window WxH        window size (default 540x960)\n"
           "  --screenshot FILE   write the run's last frame to a PNG file (however long the run)\n"
           "  --open SCREEN       open a screen from the lobby (UnitUpgrade, UnitSkins, DailyTasks, Settings, ...)\n"
           "  --clock-offset-hours H  run the game clock H hours ahead (negative: behind), e.g. to cross a day\n"
           "  --verbose           show every diagnostic on standard error (also SPLASHFIN_LOG=debug)\n"
           "  --timings           print how long start-up took, phase by phase, and the peak memory\n"
           "  --version           print the version and exit\n"
           "  --list-types        print the types content may name, with their fields and operations\n"
           "  --balance-report DIR  play seeded matches from fresh profiles and write\n"
           "                      matches.csv, levels.csv and report.html into DIR\n"
           "  --seeds A..B        the seeds of a balance report (default 1..20)\n"
           "  --jobs J            seeds played at a time (default: one per core)\n"
           "  --help              this text\n";
}

} // namespace Pellmoor::Splashfin
