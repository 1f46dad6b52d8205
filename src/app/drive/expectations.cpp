/*
 * Judges one `expect` step and returns a StepOutcome that says what was wanted and what was seen.
 * Check picks a helper by the step's expectation; most read the engine's present state and change
 * nothing here. Event searches the log instead and moves a position kept per event name, so the
 * order of `expect event` steps matters.
 */
#include "app/drive/expectations.h"

#include <algorithm>
#include <vector>

#include "app/drive/drive_script.h"
#include "app/drive/driven_game.h"
#include "app/drive/happening_log.h"
#include "app/drive/popup_classes.h"
#include "app/drive/text_list.h"
#include "app/drive/ui_finder.h"
#include "game/state/profile_defaults.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"

namespace boltbox::drive {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

template <class Items, class Describe>
std::string Listed(const Items& items, Describe describe) {
  std::string text;
  for (const auto& item : items) AppendListed(text, describe(item));
  return text.empty() ? "none" : text;
}

std::string OpenPopupNames(const std::vector<PopupView>& popups) {
  std::string names;
  for (const PopupView& popup : OpenPopupsTopmostFirst(popups)) AppendListed(names, popup.Describe());
  return names.empty() ? "no popup open" : names + " open";
}

StepOutcome PopupState(DrivenGame& game, const Step& step) {
  const std::vector<PopupView> popups = FindPopups(game.engine());
  const auto& classes = PopupClassNames();
  // The name must be a listed class or answer to a popup found now; otherwise a misspelt name
  // would pass as `closed`. A listed class with no instance here counts as closed.
  const bool known = std::find(classes.begin(), classes.end(), step.name) != classes.end() ||
                     std::any_of(popups.begin(), popups.end(), [&](const PopupView& p) { return p.AnswersTo(step.name); });
  if (!known)
    return StepOutcome::Failed(
        "no popup is called \"" + step.name + "\" (popup classes: " +
        Listed(classes, [](std::string_view c) { return std::string(c); }) + "; popups in " +
        game.engine().activeScene().name() + ": " + Listed(popups, [](const PopupView& p) { return p.Describe(); }) + ")");
  // One open instance is enough: with two PopupConfirmHeart objects, one of them open, `open`
  // holds for the class name and `closed` fails.
  const bool open = std::any_of(popups.begin(), popups.end(), [&](const PopupView& p) { return p.AnswersTo(step.name) && p.open(); });
  const bool wantOpen = step.expectation == Expectation::Open;
  return StepOutcome::Expected(open == wantOpen, step.name + (wantOpen ? " open" : " closed"), OpenPopupNames(popups));
}

// Whether anything called NAME is drawn: held for `visible`, the other way round for `hidden`.
StepOutcome Visible(DrivenGame& game, const Step& step) {
  engine::Engine& engine = game.engine();
  std::vector<engine::GameObject*> named = FindNamed(engine, step.name);
  const TapScope scope = CurrentTapScope(engine);
  // Buttons are added by label as well. One matched both ways is in the list twice, which does not
  // change the any_of below.
  for (const ButtonView& button : ButtonsIn(engine, scope))
    if (button.label == step.name) named.push_back(&button.button->gameObject());
  const bool visible = std::any_of(named.begin(), named.end(), [&](const engine::GameObject* o) { return OnScreen(engine, *o); });
  std::string seen;
  if (visible) seen = "visible";
  else if (!named.empty()) seen = step.name + " there but not drawn on screen";
  else {
    std::vector<ButtonView> shown;
    for (const ButtonView& button : ButtonsIn(engine, scope))
      if (button.visible) shown.push_back(button);
    seen = "nothing called " + step.name + " (in " + scope.name + ": " + DescribeButtons(shown) + ")";
  }
  // `hidden` also holds when nothing carries the name.
  if (step.expectation == Expectation::Hidden) return StepOutcome::Expected(!visible, step.name + " not drawn", seen);
  return StepOutcome::Expected(visible, step.name + " visible", seen);
}

StepOutcome Disabled(DrivenGame& game, const Step& step) {
  std::vector<ButtonView> answering;
  for (const ButtonView& button : ButtonsIn(game.engine(), CurrentTapScope(game.engine())))
    if (button.AnswersTo(step.name) && button.visible) answering.push_back(button);
  // none_of is true for an empty list, so the emptiness test is what makes a missing button fail.
  // Two shown buttons of that name, one still interactable, fail too.
  const bool disabled = !answering.empty() && std::none_of(answering.begin(), answering.end(),
                                                            [](const ButtonView& b) { return b.interactable; });
  return StepOutcome::Expected(disabled, step.name + " shown and not interactable",
                               answering.empty() ? "no " + step.name + " shown" : DescribeButtons(answering));
}

StepOutcome Text(DrivenGame& game, const Step& step) {
  // The first object that shows a text decides, match or not; later ones are not tried. The tap
  // scope comes first, so an open popup's text wins over a same-named one behind it.
  for (const engine::GameObject* object : FindNamed(game.engine(), step.name))
    if (const std::string* text = ShownText(*object))
      return StepOutcome::Expected(*text == *step.value, step.name + " reading " + Quoted(*step.value),
                                   step.name + " reading " + Quoted(*text));
  return StepOutcome::Failed("no text called \"" + step.name + "\" is shown");
}

StepOutcome Pref(DrivenGame& game, const Step& step) {
  std::optional<std::string> stored = game.engine().prefs().ValueText(step.name);
  std::string seen;
  if (stored) seen = Quoted(*stored);
  else if (const auto fallback = ProfileDefaultText(step.name)) {
    stored = fallback;
    seen = Quoted(*fallback) + " (never written: the profile's default)";
  } else {
    seen = "no such key in the store";
  }
  // A key with neither a stored value nor a default leaves `stored` empty, which never equals a
  // set value. The step must carry a value, as the message reads it.
  return StepOutcome::Expected(stored == step.value, step.name + " = " + Quoted(*step.value), step.name + " = " + seen);
}

}  // namespace

StepOutcome Expectations::Check(DrivenGame& game, const Step& step) {
  switch (step.expectation) {
    case Expectation::Scene: {
      const std::string& scene = game.engine().activeScene().name();
      return StepOutcome::Expected(scene == step.name, "scene " + step.name, "scene " + scene);
    }
    case Expectation::Open:
    case Expectation::Closed: return PopupState(game, step);
    case Expectation::Visible:
    case Expectation::Hidden: return Visible(game, step);
    case Expectation::Disabled: return Disabled(game, step);
    case Expectation::Text: return Text(game, step);
    case Expectation::Pref: return Pref(game, step);
    case Expectation::Event: return Event(step);
  }
  return StepOutcome::Failed("unknown expectation");
}

StepOutcome Expectations::Event(const Step& step) {
  // A name's first use creates its entry at 0; the reference lets a match write the new position
  // back.
  std::size_t& from = eventsMatched_[step.name];
  const auto accepts = [&](const Happening& happening) {
    if (happening.kind != "analytics" || !happening.Answers(step.name)) return false;
    const auto& parameters = happening.line["parameters"];
    for (const auto& [key, value] : step.parameters) {
      // Checked first because [] on a const JSON object needs the key to exist.
      if (!parameters.contains(key)) return false;
      const auto& held = parameters[key];
      // Strings compare without JSON quotes, other values by their JSON text: the number 3 matches
      // KEY=3. Parameters the step does not name are ignored.
      if ((held.is_string() ? held.get<std::string>() : held.dump()) != value) return false;
    }
    return true;
  };
  if (const auto found = log_.Find(from, accepts)) {
    // A match at index 4 makes the next search for this name start at 5; a failed search leaves
    // the position alone.
    from = *found + 1;
    return StepOutcome::Held();
  }
  std::string expected = "analytics event " + step.name;
  for (const auto& [key, value] : step.parameters) expected += " " + key + "=" + value;
  // The latest few since the last match, oldest first.
  constexpr int kShown = 8;
  std::vector<std::string> latest;
  // The test runs before i drops: with 10 happenings and `from` at 7, the body sees 9, 8, 7.
  // Analytics events of any name are listed.
  for (std::size_t i = log_.size(); i-- > from && latest.size() < kShown;)
    if (log_.at(i).kind == "analytics")
      latest.insert(latest.begin(), log_.at(i).line["name"].get<std::string>() + " " + log_.at(i).line["parameters"].dump());
  return StepOutcome::Expected(false, expected + " (not matched by an earlier expect)",
                               latest.empty() ? "no analytics event" : "the latest: " + Listed(latest, [](const std::string& t) { return t; }));
}

}  // namespace boltbox::drive
