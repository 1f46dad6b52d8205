#pragma once
// Advert and service flags of the profile; read and written at once, like UserData.
namespace boltbox {

class ServiceData {
 public:
  static bool noAds();  // stored under "keyNoAd"
  static void noAds(bool value);
  static bool playedGame();
  static void playedGame(bool value);
  static int videoCount();
  static void videoCount(int value);
  static int interCount();
  static void interCount(int value);
};

}  // namespace boltbox
