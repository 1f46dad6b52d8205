#pragma once
// The game manager's plain notices, shared by every scene: "no internet" (opened and closed by the
// manager's connectivity watch), "no video ready" (opened when a rewarded advert was asked for and
// none was loaded; it closes itself after a moment or with its button) and how a store purchase
// ended (PopupStoreNotice, opened by the shop's till; it closes like the second). All are
// hidden popups on the manager's own canvas, over every scene's canvas and under the adverts.
namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace boltbox {

struct ManagerNotices {
  engine::GameObject* noInternet;
  engine::GameObject* noAdsReady;
  engine::GameObject* storeNotice;
};

inline constexpr int kManagerNoticesSortingOrder = 100;
inline constexpr float kNoAdsReadySeconds = 2.0f;
inline constexpr float kStoreNoticeSeconds = 2.5f;

ManagerNotices BuildManagerNotices(engine::Engine& engine, engine::Transform& parent);

}  // namespace boltbox
