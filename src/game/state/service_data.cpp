/*
 * Maps each advert or service value to one key of the profile store and keeps no copy, so a getter
 * sees the latest write. Unset flags read as false, and the counts start at 0 with 0 as lower
 * bound.
 */
#include "game/state/service_data.h"

#include "game/state/profile_store.h"
#include "game/state/service_key.h"

namespace boltbox {

using namespace profile;

bool ServiceData::noAds() { return GetFlag(ServiceKey::keyNoAds, false); }
void ServiceData::noAds(bool value) { SetFlag(ServiceKey::keyNoAds, value); }
bool ServiceData::playedGame() { return GetFlag(ServiceKey::keyPlayedGame, false); }
void ServiceData::playedGame(bool value) { SetFlag(ServiceKey::keyPlayedGame, value); }
int ServiceData::videoCount() { return GetCount(ServiceKey::keyVideoCount, 0, 0); }
void ServiceData::videoCount(int value) { SetInt(ServiceKey::keyVideoCount, value); }
int ServiceData::interCount() { return GetCount(ServiceKey::keyInterCount, 0, 0); }
void ServiceData::interCount(int value) { SetInt(ServiceKey::keyInterCount, value); }

}  // namespace boltbox
