/*
 * Fills the review and update settings from a default JSON text and an optional override, applied
 * in that order over the structs' initial values. ApplyText reads the shared latency from the top
 * level, then opens the "review" and "update" sections through nested readers. Entries are checked
 * one by one, so a refused entry is logged and costs only itself, and an override need hold only
 * what it changes.
 */
#include "platform/services/app_store_settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace engine {
namespace {

// The error message in Seconds spells this limit out as 3600, so the two must change together.
constexpr double kLongestWait = 3600;

// Refers to the document without owning it. Readers returned by Section point into the same
// document, so it must outlive them as well.
class Reader {
 public:
  Reader(const nlohmann::json& doc, std::string where) : doc_(doc), where_(std::move(where)) {}

  void Seconds(const char* key, double& out) const {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return;
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= kLongestWait)
      out = it->get<double>();
    else
      LogError(where_ + "\"" + key + "\" must be a number of seconds from 0 to 3600; ignored");
  }
  void Integer(const char* key, int& out, int min, int max) const {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return;
    // Compared in 64 bits so that a number too large for int is refused before it can be narrowed
    // into range.
    if (it->is_number_integer() && it->get<std::int64_t>() >= min && it->get<std::int64_t>() <= max)
      out = it->get<int>();
    else
      LogError(where_ + "\"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + "; ignored");
  }
  // A value named by one of the texts `named` knows.
  template <class T, class Named>
  void Choice(const char* key, T& out, Named named, std::string_view choices) const {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return;
    // A value that is not a string never reaches named and is refused like an unknown word. The
    // choices text is used only in the message; named alone decides what is accepted.
    if (const auto value = it->is_string() ? named(it->get<std::string>()) : std::nullopt)
      out = *value;
    else
      LogError(where_ + "\"" + key + "\" must be one of " + std::string(choices) + "; ignored");
  }
  std::optional<Reader> Section(const char* key) const {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    if (!it->is_object()) {
      LogError(where_ + "\"" + key + "\" must be an object; ignored");
      return std::nullopt;
    }
    return Reader(*it, where_ + key + ".");
  }

 private:
  const nlohmann::json& doc_;
  std::string where_;
};

// These lists only tell the reader of the log what to write. Keep them in step with the lookup
// functions passed to Choice.
constexpr std::string_view kReviewErrors = "NoError, PlayStoreNotFound, InvalidRequest, NetworkError, ErrorOther";
constexpr std::string_view kUpdateErrors =
    "NoError, ErrorUnknown, ErrorApiNotAvailable, ErrorInvalidRequest, ErrorUpdateUnavailable, ErrorUpdateNotAllowed, "
    "ErrorDownloadNotPresent, ErrorUpdateInProgress, ErrorInternalError, ErrorUserCanceled";
constexpr std::string_view kAvailabilities = "Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress";

void ApplyText(std::string_view text, std::string_view source, AppStoreSettings& settings) {
  const std::string where = "app store stand-in (" + std::string(source) + "): ";
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError(where + "not a JSON object; ignored");
    return;
  }
  const Reader top(doc, where);
  // Seconds accepts nothing below 0, so -1 survives only when the key is missing or refused, and
  // both latencies then keep their values. An override of 2 sets both to 2, while one of -5 is
  // logged and changes neither.
  double latency = -1;
  top.Seconds("latencySeconds", latency);
  if (latency >= 0) settings.review.latencySeconds = settings.update.latencySeconds = latency;
  if (const auto review = top.Section("review")) {
    review->Choice("requestError", settings.review.requestError, ReviewErrorCodeNamed, kReviewErrors);
    review->Choice("launchError", settings.review.launchError, ReviewErrorCodeNamed, kReviewErrors);
  }
  if (const auto update = top.Section("update")) {
    update->Choice("availability", settings.update.availability, UpdateAvailabilityNamed, kAvailabilities);
    // The upper bound still fits a 32-bit int, whose largest value is 2147483647.
    update->Integer("availableVersionCode", settings.update.availableVersionCode, 1, 2100000000);
    update->Seconds("downloadSeconds", settings.update.downloadSeconds);
    update->Choice("infoError", settings.update.infoError, AppUpdateErrorCodeNamed, kUpdateErrors);
    update->Choice("startError", settings.update.startError, AppUpdateErrorCodeNamed, kUpdateErrors);
    update->Choice("completeError", settings.update.completeError, AppUpdateErrorCodeNamed, kUpdateErrors);
  }
}

}  // namespace

// The override must come second: its accepted entries replace the defaults, and a refused one
// leaves the default in force.
AppStoreSettings ParseAppStoreSettings(std::string_view defaultText, const std::optional<std::string>& overrideText) {
  AppStoreSettings settings;
  ApplyText(defaultText, "defaults", settings);
  if (overrideText) ApplyText(*overrideText, "override", settings);
  return settings;
}

}  // namespace engine
