/*
 * Builds a numbered run of levels on several threads and reports on the result. BuildLevelSet
 * fills one SetEntry per level and writes the files once all workers are done; CurveSvg and
 * SetReportJson then turn those entries into a chart and a JSON report. WriteLevelOrder separately
 * puts the list of level names into an existing config file. The names in that list and the file
 * names are both formed as Level_ plus the number, so they must change together.
 */
#include "level_set.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

#include "level_generator.h"
#include "level_io.h"
#include "level_writer.h"

namespace boltbox::levels {

namespace {

// Gathers what the chart and report need, so the documents themselves can be dropped. The
// comparisons below add 0 or 1 per screw.
SetEntry Describe(int level, const GeneratedLevel& g, const FeatureSchedule& features) {
  SetEntry e;
  e.level = level;
  e.name = "Level_" + std::to_string(level);
  e.generated = true;
  e.difficulty = g.difficulty;
  e.target = TargetDifficulty(level, features);
  e.hard = g.document.levelHard;
  e.metrics = g.solve.metrics;
  e.screws = static_cast<int>(g.document.screws.size());
  e.plates = static_cast<int>(g.document.plates.size());
  for (const auto& s : g.document.screws) {
    e.ice += s.attributeScrew == AttributeScrew::ice;
    e.doors += s.attributeScrew == AttributeScrew::door;
    e.specialScrews += s.typeScew != TypeScew::normal;
  }
  e.chains = static_cast<int>(g.document.chains.size());
  e.ropes = static_cast<int>(g.document.ropes.size());
  return e;
}

}  // namespace

std::vector<SetEntry> BuildLevelSet(const SetOptions& options) {
  // Sized up front so that workers write to separate elements and nothing is reallocated; no lock
  // is needed for that reason.
  std::vector<SetEntry> entries(static_cast<std::size_t>(options.count));
  std::vector<std::string> texts(entries.size());
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic counter hands out each index once, and a worker that finishes early simply takes
    // the next level.
    for (int i = next++; i < options.count; i = next++) {
      const int level = i + 1;
      GenerateOptions g;
      g.seed = options.seed;
      g.level = level;
      g.features = options.features;
      g.candidates = level == 1 ? 1 : options.candidates;
      if (auto generated = GenerateLevel(g)) {
        entries[i] = Describe(level, *generated, options.features);
        texts[i] = generated->text;
      } else {
        // A level that could not be generated still keeps its place, with generated left unset, so
        // no file is written for it and positions still match level numbers.
        entries[i].level = level;
        entries[i].name = "Level_" + std::to_string(level);
      }
    }
  };
  std::vector<std::thread> threads;
  // The calling thread works too, so only jobs - 1 threads are started, and with one job or fewer
  // everything runs here.
  for (int t = 1; t < std::max(1, options.jobs); ++t) threads.emplace_back(work);
  work();
  // Joining has to come before the results are read, and before the locals that the workers hold
  // by reference go away.
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].generated) WriteText(options.outDir / (entries[i].name + ".json"), texts[i]);
  return entries;
}

// A count of 2 gives {"levelOrder":[{"levelName":"Level_1"},{"levelName":"Level_2"}]} on a single
// line.
std::string LevelOrderText(int count) {
  nlohmann::ordered_json order;
  order["levelOrder"] = nlohmann::ordered_json::array();
  for (int i = 1; i <= count; ++i) order["levelOrder"].push_back({{"levelName", "Level_" + std::to_string(i)}});
  return order.dump();
}

// Reads the whole config, replaces one value and writes it back; the ordered JSON type keeps the
// other keys in their places. If the file does not parse or lacks the section, error is set and
// the file is left untouched.
bool WriteLevelOrder(const std::filesystem::path& file, std::string_view section, int count, std::string& error) {
  const auto text = engine::ReadTextFile(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return false;
  }
  auto config = nlohmann::ordered_json::parse(*text, nullptr, false);
  const std::string key(section);
  if (!config.is_object() || !config.contains(key) || !config[key].is_object()) {
    error = file.string() + ": no " + key + " object";
    return false;
  }
  // The order is stored as a string that itself contains JSON, not as a nested object.
  config[key]["Swap_lv"] = LevelOrderText(count);
  if (!WriteText(file, config.dump(2) + "\n")) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

std::string CurveSvg(const std::vector<SetEntry>& entries) {
  const double width = 1000, height = 320, left = 50, right = 15, top = 20, bottom = 40;
  double most = 10;
  for (const auto& e : entries) most = std::max({most, e.difficulty, e.target});
  // Rounds the top of the scale up to a full ten so that it falls on a grid line: a highest value
  // of 37 gives 40.
  most = std::ceil(most / 10) * 10;
  const double n = std::max<double>(1, static_cast<double>(entries.size()));
  // The inner max avoids dividing by zero when there is only one entry, which then sits at the
  // left edge.
  auto x = [&](int level) { return left + (width - left - right) * (level - 1) / std::max(1.0, n - 1); };
  // SVG y grows downwards, so the value is flipped: 0 lands on the bottom axis and most on the
  // top.
  auto y = [&](double v) { return top + (height - top - bottom) * (1 - v / most); };
  std::ostringstream svg;
  char buffer[160];
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" font-family=\"sans-serif\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (double v = 0; v <= most; v += 10) {
    std::snprintf(buffer, sizeof buffer, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ddd\"/>", left, y(v),
                  width - right, y(v));
    svg << buffer << "<text x=\"" << left - 6 << "\" y=\"" << y(v) + 4 << "\" text-anchor=\"end\">" << v << "</text>\n";
  }
  for (int level = 1; level <= static_cast<int>(n); level += 20)
    svg << "<text x=\"" << x(level) << "\" y=\"" << height - bottom + 16 << "\" text-anchor=\"middle\">" << level << "</text>\n";
  svg << "<text x=\"" << (width / 2) << "\" y=\"" << height - 6 << "\" text-anchor=\"middle\">level</text>\n";
  // Levels that were not generated are skipped, so the line runs straight across the gap. The dash
  // text is placed right after an attribute and must bring its own leading space.
  auto polyline = [&](auto value, const char* colour, const char* dash) {
    svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\"" << dash << " points=\"";
    for (const auto& e : entries)
      if (e.generated) {
        std::snprintf(buffer, sizeof buffer, "%.1f,%.1f ", x(e.level), y(value(e)));
        svg << buffer;
      }
    svg << "\"/>\n";
  };
  polyline([](const SetEntry& e) { return e.target; }, "#999", " stroke-dasharray=\"4 3\"");
  // Drawn after the target so that it lies on top where the lines cross; the hard-level dots
  // follow and cover both.
  polyline([](const SetEntry& e) { return e.difficulty; }, "#2a6fdb", "");
  for (const auto& e : entries)
    if (e.hard) {
      std::snprintf(buffer, sizeof buffer, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"#d33\"/>\n", x(e.level), y(e.difficulty));
      svg << buffer;
    }
  svg << "<text x=\"" << left + 10 << "\" y=\"" << top + 4
      << "\"><tspan fill=\"#2a6fdb\">measured difficulty</tspan>  <tspan fill=\"#999\">target</tspan>  "
         "<tspan fill=\"#d33\">hard level</tspan></text>\n</svg>\n";
  return svg.str();
}

// Failed levels stay in the array and are told apart by the generated field. Keys appear in the
// order they are assigned here.
nlohmann::ordered_json SetReportJson(const std::vector<SetEntry>& entries) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& e : entries) {
    nlohmann::ordered_json j;
    j["level"] = e.level;
    j["generated"] = e.generated;
    j["difficulty"] = RoundForFile(e.difficulty);
    j["target"] = RoundForFile(e.target);
    j["hard"] = e.hard;
    j["length"] = e.metrics.length;
    j["traps"] = e.metrics.traps;
    j["choices"] = e.metrics.choices;
    j["minHoldingRow"] = e.metrics.minHoldingRow;
    j["meanBranching"] = RoundForFile(e.metrics.meanBranching);
    j["plates"] = e.plates;
    j["screws"] = e.screws;
    j["ice"] = e.ice;
    j["doors"] = e.doors;
    j["chains"] = e.chains;
    j["ropes"] = e.ropes;
    j["specialScrews"] = e.specialScrews;
    out.push_back(j);
  }
  return out;
}

}  // namespace boltbox::levels
