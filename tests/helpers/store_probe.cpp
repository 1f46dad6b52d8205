// Opens the preference store at FILE, as another user when asked, and reports what it found, so
// that the read-only case can be tested for real when the tests run as root (file permissions do
// not bind root).
// Usage: store_probe FILE [UID]
// With UID the process first takes that user and its group (Debian's nobody/nogroup is 65534) and
// gives up every other group; it exits 3 when it cannot, or could still return to root. Then it
// prints, one a line: "probe path=<Path()>", "probe level=<GetInt("level", -1)>",
// "probe set=<SetInt("level", 7): 1 or 0>", "probe after=<GetInt("level", -1)>". The store's own
// log lines go to standard output as well.
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/store/preference_store.h"

namespace {

bool BecomeUser(uid_t user) {
  const gid_t group = static_cast<gid_t>(user);
  if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) return false;
  if (geteuid() != user || getegid() != group || setuid(0) == 0) return false;
  // A change of user makes the process undumpable, which keeps the leak checker out of /proc.
  prctl(PR_SET_DUMPABLE, 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: store_probe FILE [UID]\n");
    return 2;
  }
  if (argc == 3 && !BecomeUser(static_cast<uid_t>(std::atoi(argv[2])))) {
    std::fprintf(stderr, "store_probe: cannot become user %s\n", argv[2]);
    return 3;
  }
  const auto store = engine::PreferenceStore::OpenFile(argv[1]);
  std::cout << "probe path=" << store->Path().string() << "\n";
  std::cout << "probe level=" << store->GetInt("level", -1) << "\n";
  std::cout << "probe set=" << store->SetInt("level", 7) << "\n";
  std::cout << "probe after=" << store->GetInt("level", -1) << "\n";
  return 0;
}
