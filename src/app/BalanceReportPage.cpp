/*
 * Builds the whole report page as one string, with charts as inline SVG and styles in the head, so
 * it needs no other file. Render goes through a fixed row of charts, one block each: it picks a
 * top value for the axis, adds shapes to a Chart and appends the finished drawing. The shapes
 * gather in the chart's body and come out in the order they were added, later ones on top. A table
 * made from the same header and lines as levels.csv ends the page.
 */
#include "app/BalanceReportPage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Pellmoor::Splashfin {

namespace {
using Level = BalanceTable::LevelStats;

std::string F(double v, int d = 1) { return BalanceTable::Fixed(v, d); }

// The colours of the page: endings in the order of BalanceTable::Ending.
constexpr const char* kEndingColours[] = {"#d9534f", "#5cb85c", "#f0ad4e"};
constexpr const char* kBar = "#4a90d9";
constexpr const char* kLine = "#222";

// A "nice" upper end for an axis: 1, 2 or 5 times a power of ten.
double NiceMax(double v) {
    if (!(v > 0)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (v <= m * p) return m * p;
    return 10 * p;
}

// One chart: levels along x, a value axis from 0 to yMax; the callbacks draw
// into the plot area with the helpers given.
class Chart {
public:
    // The drawing's size and the margins around the plot area, in SVG units: left for the axis
    // labels, top for the title, bottom for the level numbers and the legend.
    static constexpr double W = 760, H = 240, L = 48, R = 12, T = 28, B = 34;

    // Keeps a reference to the levels, so they must outlive the chart. A top value that is not
    // above 0 becomes 1, since Y divides by it.
    Chart(const std::vector<Level>& levels, std::string title, double yMax, bool percent)
        : _levels(levels), _title(std::move(title)), _yMax(yMax > 0 ? yMax : 1), _percent(percent) {}

    // The plot area is 700 wide, so 20 levels get 35 each and the first is centred at x = 65.5.
    // Levels are placed by their index, not their number, so a gap in the numbers leaves no gap in
    // the chart.
    double Slot() const { return (W - L - R) / double(std::max<size_t>(1, _levels.size())); }
    double X(size_t i) const { return L + Slot() * (double(i) + 0.5); }
    // SVG's y grows downwards, hence the 1 minus. The plot area is 178 high: with a top value of
    // 1, 0.25 lands at 28 + 178 * 0.75 = 161.5. Values off the axis are drawn at its edge instead
    // of outside the plot.
    double Y(double v) const { return T + (H - T - B) * (1.0 - std::clamp(v / _yMax, 0.0, 1.0)); }

    // Draws from one value up to another, so bars can be stacked. The rectangle starts at the
    // upper value, as SVG measures its height downwards; if the two are the wrong way round the
    // height becomes 0, since a negative one is not valid. The tip goes into a title element,
    // which browsers show on hovering.
    void Bar(size_t i, double from, double to, const char* colour, const std::string& tip) {
        const double w = Slot() * 0.7;
        _body += "<rect x=\"" + F(X(i) - w / 2) + "\" y=\"" + F(Y(to)) + "\" width=\"" + F(w) + "\" height=\"" +
                 F(std::max(0.0, Y(from) - Y(to))) + "\" fill=\"" + colour + "\"><title>" +
                 BalanceReportPage::Escape(tip) + "</title></rect>";
    }
    // One path with three strokes: the upright from low to high, then a cap at either end. The
    // caps span 0.4 of a slot, narrower than the bar's 0.7.
    void Whisker(size_t i, double low, double high) {
        const double x = X(i), w = Slot() * 0.2;
        _body += "<path d=\"M" + F(x) + " " + F(Y(low)) + "V" + F(Y(high)) + "M" + F(x - w) + " " + F(Y(low)) + "H" +
                 F(x + w) + "M" + F(x - w) + " " + F(Y(high)) + "H" + F(x + w) +
                 "\" stroke=\"#333\" stroke-width=\"1\" fill=\"none\"/>";
    }
    // The first point is a move and the others are lines to the next level. The dots are drawn as
    // well because a path with a single point shows nothing, so a report with one level would have
    // no mark.
    void Line(const std::function<double(const Level&)>& value, const char* colour, bool dashed) {
        std::string d;
        for (size_t i = 0; i < _levels.size(); ++i)
            d += (i ? "L" : "M") + F(X(i)) + " " + F(Y(value(_levels[i])));
        _body += "<path d=\"" + d + "\" stroke=\"" + colour + "\" stroke-width=\"2\" fill=\"none\"" +
                 (dashed ? " stroke-dasharray=\"5 3\"" : "") + "/>";
        for (size_t i = 0; i < _levels.size(); ++i)
            _body += "<circle cx=\"" + F(X(i)) + "\" cy=\"" + F(Y(value(_levels[i]))) + "\" r=\"2.5\" fill=\"" +
                     colour + "\"/>";
    }
    // Runs along the high values from left to right, then back along the low ones, so that closing
    // the path encloses the area between them.
    void Band(const std::function<double(const Level&)>& low, const std::function<double(const Level&)>& high) {
        if (_levels.empty()) return;
        std::string d;
        for (size_t i = 0; i < _levels.size(); ++i) d += (i ? "L" : "M") + F(X(i)) + " " + F(Y(high(_levels[i])));
        for (size_t i = _levels.size(); i-- > 0;) d += "L" + F(X(i)) + " " + F(Y(low(_levels[i])));
        _body += "<path d=\"" + d + "Z\" fill=\"#9cc3ea\" opacity=\"0.6\"/>";
    }
    void Legend(const std::vector<std::pair<std::string, const char*>>& items) {
        double x = L;
        for (const auto& [name, colour] : items) {
            _body += "<rect x=\"" + F(x) + "\" y=\"" + F(H - 12) + "\" width=\"10\" height=\"10\" fill=\"" + colour +
                     "\"/><text x=\"" + F(x + 14) + "\" y=\"" + F(H - 3) + "\">" + BalanceReportPage::Escape(name) +
                     "</text>";
            // Moves on by an estimated text width of 7 units a character: "knocked out" has 11, so
            // the next entry starts 24 + 77 = 101 further right.
            x += 24 + 7.0 * double(name.size());
        }
    }

    std::string Svg() const {
        std::string s = "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + F(W, 0) + " " +
                        F(H, 0) + "\" width=\"" + F(W, 0) + "\" height=\"" + F(H, 0) + "\" role=\"img\">";
        s += "<text x=\"" + F(L) + "\" y=\"16\" class=\"t\">" + BalanceReportPage::Escape(_title) + "</text>";
        // Five grid lines at quarters of the axis. Percent charts hold shares from 0 to 1 and are
        // multiplied by 100 only for the label.
        for (int k = 0; k <= 4; ++k) {
            const double v = _yMax * k / 4.0;
            s += "<line x1=\"" + F(L) + "\" x2=\"" + F(W - R) + "\" y1=\"" + F(Y(v)) + "\" y2=\"" + F(Y(v)) +
                 "\" stroke=\"#ddd\"/><text x=\"" + F(L - 4) + "\" y=\"" + F(Y(v) + 4) + "\" text-anchor=\"end\">" +
                 (_percent ? F(100 * v, 0) + "%" : F(v, v < 10 ? 1 : 0)) + "</text>";
        }
        // Thins out the level numbers so they do not run into each other: 20 levels are all
        // labelled, 60 levels only every third.
        const size_t every = std::max<size_t>(1, _levels.size() / 30 + 1);
        for (size_t i = 0; i < _levels.size(); i += every)
            s += "<text x=\"" + F(X(i)) + "\" y=\"" + F(H - B + 14) + "\" text-anchor=\"middle\">" +
                 std::to_string(_levels[i].level) + "</text>";
        // The body comes after the grid and the labels, so the shapes lie on top of them.
        return s + _body + "</svg></figure>\n";
    }

private:
    const std::vector<Level>& _levels;
    std::string _title;
    double _yMax;
    bool _percent;
    std::string _body;
};

// Starts from 0, so no levels or only negative values give 0, which NiceMax turns into an axis up
// to 1.
double MaxOf(const std::vector<Level>& levels, const std::function<double(const Level&)>& f) {
    double m = 0;
    for (const Level& l : levels) m = std::max(m, f(l));
    return m;
}
}  // namespace

// Makes text fit for both element content and quoted attributes. Working character by character
// means the ampersand of a replacement is not escaped a second time.
std::string BalanceReportPage::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string BalanceReportPage::Render(const std::vector<Level>& levels, const Meta& meta) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Splashfin balance report</title>\n"
        "<style>body{font:14px sans-serif;margin:24px;color:#222}svg text{font:11px sans-serif;fill:#444}"
        "svg text.t{font:bold 13px sans-serif;fill:#222}figure{margin:12px 0}"
        "table{border-collapse:collapse;font-size:12px}td,th{border:1px solid #ccc;padding:2px 6px;text-align:right}"
        "th{background:#f3f3f3}.bad{color:#b00}</style></head><body>\n";
    page += "<h1>Splashfin balance report</h1>\n<p>Seeds " + std::to_string(meta.firstSeed) + "&ndash;" +
            std::to_string(meta.lastSeed) + ", " + std::to_string(meta.matchesPerSeed) +
            " matches each from a fresh profile; " + std::to_string(meta.matchesPlayed) + " matches over " +
            std::to_string(levels.size()) + " levels, played in " + F(meta.wallSeconds, 0) + " s.</p>\n";
    // The reasons can hold part of a line a worker sent, so they have to be escaped before they go
    // into the page.
    if (!meta.failed.empty()) {
        page += "<p class=\"bad\">Seeds left out because their worker failed:</p><ul class=\"bad\">";
        for (const std::string& f : meta.failed) page += "<li>" + Escape(f) + "</li>";
        page += "</ul>\n";
    }
    // Failed seeds are listed before this, so a run in which nothing was played still says why.
    // The page is closed here because the end of the function is not reached.
    if (levels.empty()) return page + "<p>No match was played.</p></body></html>\n";

    {
        // The axis covers the upper end of the interval as well as the fair share, so neither the
        // whiskers nor the dashed line are cut off at the top.
        Chart c(levels, "Win rate (bars, 95 % Wilson interval) against fair share 1/ducks (dashed)",
                NiceMax(MaxOf(levels, [](const Level& l) { return std::max(l.winRate.high, l.fairShare); })), true);
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            c.Bar(i, 0, l.winRate.value, kBar,
                  "level " + std::to_string(l.level) + ": " + F(100 * l.winRate.value) + " % of " +
                      std::to_string(l.matches));
            c.Whisker(i, l.winRate.low, l.winRate.high);
        }
        c.Line([](const Level& l) { return l.fairShare; }, kLine, true);
        page += c.Svg();
    }
    {
        Chart c(levels, "Mean place", NiceMax(MaxOf(levels, [](const Level& l) { return l.meanPlace; })), false);
        for (size_t i = 0; i < levels.size(); ++i)
            c.Bar(i, 0, levels[i].meanPlace, kBar, "level " + std::to_string(levels[i].level) + ": " +
                                                       F(levels[i].meanPlace, 2));
        page += c.Svg();
    }
    {
        Chart c(levels, "Endings", 1.0, true);
        for (size_t i = 0; i < levels.size(); ++i) {
            // Each share starts where the one before ended: 0.5, 0.3 and 0.2 are drawn from 0 to
            // 0.5, 0.5 to 0.8 and 0.8 to 1. The colour is picked by the ending's number, so a new
            // ending needs a colour of its own in kEndingColours.
            double from = 0;
            for (int e = 0; e < BalanceTable::kEndings; ++e) {
                const double share = levels[i].endingShare[size_t(e)];
                c.Bar(i, from, from + share, kEndingColours[e],
                      "level " + std::to_string(levels[i].level) + ": " +
                          BalanceTable::EndingName(BalanceTable::Ending(e)) + " " + F(100 * share) + " %");
                from += share;
            }
        }
        c.Legend({{"knocked out", kEndingColours[0]}, {"last kill", kEndingColours[1]},
                  {"time out", kEndingColours[2]}});
        page += c.Svg();
    }
    {
        // The axis reaches at least 2 percent, so a very small share does not fill the whole
        // height. The tips give the number of matches, while the bars show the share.
        Chart c(levels, "Knocked out within 5 s (spawn kills)",
                NiceMax(std::max(0.02, MaxOf(levels, [](const Level& l) { return l.earlyKnockOutShare; }))), true);
        for (size_t i = 0; i < levels.size(); ++i)
            c.Bar(i, 0, levels[i].earlyKnockOutShare, kEndingColours[0],
                  "level " + std::to_string(levels[i].level) + ": " + std::to_string(levels[i].earlyKnockOuts));
        page += c.Svg();
    }
    {
        Chart c(levels, "Match length in seconds (10th to 90th percentile band, median line)",
                NiceMax(MaxOf(levels, [](const Level& l) { return l.seconds.p90; })), false);
        c.Band([](const Level& l) { return l.seconds.p10; }, [](const Level& l) { return l.seconds.p90; });
        c.Line([](const Level& l) { return l.seconds.p50; }, kLine, false);
        page += c.Svg();
    }
    {
        Chart c(levels, "Coins per match (mean bars, 10th to 90th percentile whiskers)",
                NiceMax(MaxOf(levels, [](const Level& l) { return l.coins.p90; })), false);
        for (size_t i = 0; i < levels.size(); ++i) {
            c.Bar(i, 0, levels[i].coins.mean, kBar,
                  "level " + std::to_string(levels[i].level) + ": mean " + F(levels[i].coins.mean));
            c.Whisker(i, levels[i].coins.p10, levels[i].coins.p90);
        }
        page += c.Svg();
    }
    {
        Chart c(levels, "Attempts per cleared level",
                NiceMax(MaxOf(levels, [](const Level& l) { return l.attemptsPerClear; })), false);
        // The tip also names how many seeds cleared the level, since an average over a few of them
        // says little.
        for (size_t i = 0; i < levels.size(); ++i)
            c.Bar(i, 0, levels[i].attemptsPerClear, kBar,
                  "level " + std::to_string(levels[i].level) + ": " + F(levels[i].attemptsPerClear, 2) + " over " +
                      std::to_string(levels[i].seedsCleared) + " seeds");
        page += c.Svg();
    }

    page += "<h2>Levels</h2>\n<table><tr>";
    const std::string header = BalanceTable::LevelsHeader();
    size_t start = 0;
    // Splits at each comma. The last field has none after it, so the end of the text stands in,
    // and stepping past it ends the loop. The <= keeps an empty last field as an empty cell, so
    // "a,b," gives three.
    for (size_t comma; start <= header.size(); start = comma + 1) {
        comma = header.find(',', start);
        if (comma == std::string::npos) comma = header.size();
        page += "<th>" + Escape(header.substr(start, comma - start)) + "</th>";
    }
    page += "</tr>\n";
    for (const Level& l : levels) {
        page += "<tr>";
        // Split in the same way as the header, so the columns line up as long as both have the
        // same number of commas. Quoting is not understood: a comma inside a field would start a
        // new cell.
        const std::string line = BalanceTable::LevelLine(l);
        size_t s = 0;
        for (size_t comma; s <= line.size(); s = comma + 1) {
            comma = line.find(',', s);
            if (comma == std::string::npos) comma = line.size();
            page += "<td>" + Escape(line.substr(s, comma - s)) + "</td>";
        }
        page += "</tr>\n";
    }
    return page + "</table>\n</body></html>\n";
}

}  // namespace Pellmoor::Splashfin
