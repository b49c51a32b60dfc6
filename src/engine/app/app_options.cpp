/*
 * Turns the argument list into an AppOptions value or an error message. One pass walks the
 * arguments over a set of defaults: flags set a field, value options take the argument after them,
 * and numbers are parsed and range-checked on the spot. The first bad argument ends the pass, so a
 * result holds either options or an error. The help text is a separate literal that has to be kept
 * in step with the options accepted.
 */
#include "engine/app/app_options.h"

#include <charconv>

namespace ks {

namespace {

// Succeeds only if the whole text is one number: "1.5" passes, while "1.5s" stops at the s and is
// refused. from_chars ignores the locale, so the decimal mark is a point on each machine.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The same for whole numbers; "1e3" stops at the e and fails, and a value too large for long long
// fails through ec.
bool ParseCount(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string CommandLineHelp() {
    return "usage: kickstand [options]\n"
           "  --help                 show this text\n"
           "  --scene NAME           start in this scene (Menu, Demo, ...)\n"
           "  --mission ID           start this mission (1 ... 16, T1 ... T9) in the Level\n"
           "  --autopilot            the mission rides itself; prints its result, exit 1 unless passed\n"
           "  --replay FILE          plays a recorded run (.ksreplay) again; headless, exit 1 unless it\n"
           "                         reproduces the recording\n"
           "  --headless             no window and no audio; game time advances by --frame-dt\n"
           "  --frames N             quit after N frames\n"
           "  --frame-dt S           frame time of headless runs in seconds (default 0.016667)\n"
           "  --data-dir DIR         folder for saved state and the log\n"
           "  --windowed             start in a window this run (else as the player last chose)\n"
           "  --fullscreen           start full screen this run (F11 toggles and is remembered)\n"
           "  --uncapped             do not pace frames at the display rate\n"
           "  --input-script FILE    play a timeline of key events: '<seconds> <down|up> <key>' per line\n"
           "  --telemetry FILE       one CSV line per physics tick of the ridden bike\n"
           "  --dump-scene FILE      write the scene hierarchy as JSON at the end\n"
           "  --screenshot FILE      write a PNG of the last frame (needs a window)\n"
           "  --stats                print frame statistics as the last line\n"
           "  --touch-controls       show the on-screen riding controls (they work with the mouse)\n"
           "  --no-adverts           no advert loads or shows this run\n"
           "  --quality LEVEL        graphics quality for this run: low, medium or high\n"
           "  --report-every S       log frames, objects and memory every S seconds of game time (soak "
           "runs)\n";
}

// Expects the arguments without the program's name, as args[0] is already read as an option. A
// repeated option overwrites the earlier value.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    o.commandLine = args;
    auto fail = [](std::string message) { return CommandLineResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it again as an option. It takes the
        // next argument whatever it looks like; a stays bound to the option's own name for the
        // messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still gives an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--windowed") {
            o.windowed = true;
            // Each of the two clears the other, so the last one given wins.
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            o.windowed = false;
        } else if (a == "--uncapped") {
            o.uncapped = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--touch-controls") {
            o.touchControls = true;
        } else if (a == "--no-adverts") {
            o.noAdverts = true;
        } else if (a == "--scene" || a == "--mission" || a == "--frames" || a == "--frame-dt" ||
                   a == "--data-dir" || a == "--input-script" || a == "--telemetry" || a == "--dump-scene" ||
                   a == "--screenshot" || a == "--report-every" || a == "--quality" || a == "--replay") {
            // A name added to the list above needs its own branch below, since the final else
            // files whatever is left as the screenshot path.
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            if (a == "--scene") {
                o.scene = v;
            } else if (a == "--mission") {
                o.mission = v;
            } else if (a == "--replay") {
                o.replay = v;
            } else if (a == "--frames") {
                // 0 is accepted; the default -1, which means no limit, cannot be typed.
                if (!ParseCount(v, o.frames) || o.frames < 0)
                    return fail("--frames needs a whole number, got '" + v + "'");
            } else if (a == "--frame-dt") {
                // The negated test also refuses "nan", which from_chars can parse; 0 is out and 1
                // is in.
                if (!ParseNumber(v, o.frameDt) || !(o.frameDt > 0.0) || o.frameDt > 1.0)
                    return fail("--frame-dt needs seconds between 0 and 1, got '" + v + "'");
            } else if (a == "--report-every") {
                if (!ParseNumber(v, o.reportEvery) || !(o.reportEvery > 0.0) || o.reportEvery > 1e6)
                    return fail("--report-every needs seconds above 0, got '" + v + "'");
            } else if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--input-script") {
                o.inputScript = v;
            } else if (a == "--telemetry") {
                o.telemetry = v;
            } else if (a == "--dump-scene") {
                o.dumpScene = v;
            } else if (a == "--quality") {
                if (v != "low" && v != "medium" && v != "high")
                    return fail("--quality needs low, medium or high, got '" + v + "'");
                o.quality = v;
            } else {
                o.screenshot = v;
            }
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    return {o, {}};
}

}  // namespace ks
