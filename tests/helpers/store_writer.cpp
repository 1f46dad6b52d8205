// Writes preferences from a separate process so that tests can kill it mid-write.
// Usage: store_writer FILE ROUND [COUNT]
// Writes k0, k1, ... into the store at FILE (forever, or COUNT keys, then exits 0) and, after each
// Set has returned, writes "<i>\n" to file descriptor 3. Key k<i> holds ROUND * 100000 + i, as an
// int, a float and a string in turn (i % 3 == 0, 1, 2); the tests check exactly this.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/preference_store.h"

namespace {

constexpr int kAckDescriptor = 3;

bool WriteKey(engine::PreferenceStore& store, int round, int i) {
  std::string key = "k";
  key += std::to_string(i);
  const int value = round * 100000 + i;
  switch (i % 3) {
    case 0: return store.SetInt(key, value);
    case 1: return store.SetFloat(key, static_cast<float>(value));
    default: return store.SetString(key, std::to_string(value));
  }
}

bool Acknowledge(int i) {
  const std::string line = std::to_string(i) + "\n";
  ssize_t written;
  do {
    written = write(kAckDescriptor, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: store_writer FILE ROUND [COUNT]\n");
    return 2;
  }
  const int round = std::atoi(argv[2]);
  const int count = argc == 4 ? std::atoi(argv[3]) : -1;
  const auto store = engine::PreferenceStore::OpenFile(argv[1]);
  if (store->Path().empty()) {
    std::fprintf(stderr, "store_writer: %s could not be opened\n", argv[1]);
    return 1;
  }
  for (int i = 0; count < 0 || i < count; ++i) {
    if (!WriteKey(*store, round, i)) {
      std::fprintf(stderr, "store_writer: writing k%d failed\n", i);
      return 1;
    }
    if (!Acknowledge(i)) {
      std::fprintf(stderr, "store_writer: acknowledging k%d failed\n", i);
      return 1;
    }
  }
  return 0;
}
