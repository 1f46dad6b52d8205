/*
 * Gives sound names as constants and gathers the whole set in one list, so callers name a sound
 * through a field and set-up code can walk them all. SoundController hands the list to the clip
 * holder, and SynthesizeSound matches a name against its own table of makers.
 */
#pragma once
// The game's sound names. Each field holds its own name, which is also the clip's asset name.
#include <array>
#include <string_view>

namespace boltbox {

struct ConstNameSound {
  static constexpr std::string_view bg_home = "bg_home";
  static constexpr std::string_view bg_gameplay = "bg_gameplay";
  static constexpr std::string_view level_lose = "level_lose";
  static constexpr std::string_view level_win = "level_win";
  static constexpr std::string_view click_button = "click_button";
  static constexpr std::string_view coin = "coin";
  static constexpr std::string_view screw_out = "screw_out";
  static constexpr std::string_view screw_in = "screw_in";
  static constexpr std::string_view glass_break = "glass_break";
  static constexpr std::string_view reward_collect = "reward_collect";
  static constexpr std::string_view new_feature = "new_feature";
  static constexpr std::string_view new_ice = "new_ice";
  static constexpr std::string_view new_chain = "new_chain";
  static constexpr std::string_view door_open = "door_open";
  static constexpr std::string_view door_close = "door_close";
  static constexpr std::string_view chain_break = "chain_break";
  static constexpr std::string_view ice_break = "ice_break";
  static constexpr std::string_view impact_glass = "impact_glass";
  static constexpr std::string_view close_box = "close_box";

  // A new name must be added here too, with the size raised, and given a maker in sound_synth.cpp;
  // without one its clip has no samples. A size above the number of entries would leave empty
  // names at the end.
  static constexpr std::array<std::string_view, 19> all = {
      bg_home,   bg_gameplay,  level_lose,  level_win,     click_button,   coin,       screw_out,
      screw_in,  glass_break,  reward_collect, new_feature, new_ice,       new_chain,  door_open,
      door_close, chain_break, ice_break,   impact_glass,  close_box,
  };
};

}  // namespace boltbox
