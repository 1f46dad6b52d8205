// Only web addresses reach the browser: anything else a setting might hold is refused and logged.
#include "platform/services/system_browser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

TEST(SystemBrowser, OpensHttpAndHttpsAddressesAndRefusesEveryOtherWithALogLine) {
  struct Case {
    std::string address;
    bool opens;
  };
  // The scheme is matched without regard to case, and the host must not be empty. User information
  // before an @, spaces, line breaks and overlong addresses are refused even behind https.
  const Case cases[] = {
      {"https://boltbox.example/privacy", true},
      {"http://boltbox.example", true},
      {"HTTPS://Boltbox.Example/Privacy?lang=en#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://%0aalert(1)", false},
      {"data:text/html,<script>", false},
      {"ftp://boltbox.example", false},
      {"boltbox.example/privacy", false},
      {"/usr/bin/xterm", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@evil.example", false},
      {"https://boltbox.example/a b", false},
      {"https://boltbox.example/\nrm", false},
      {"", false},
      {"https://" + std::string(3000, 'a') + ".example", false},
  };
  engine::Engine engine;
  engine::SystemBrowser& browser = engine::SystemBrowser::Of(engine);
  for (const Case& c : cases) {
    // Shortens the trace, since the last address is over 3000 characters long.
    SCOPED_TRACE(c.address.substr(0, 60));
    // A new capture for each row, so that one row's refusal cannot be found again in the next.
    engine::LogCapture logs;
    // The list of opened addresses grows across rows, so each row is measured by its difference:
    // one more when opened, none when refused.
    const std::size_t before = browser.opened().size();
    EXPECT_EQ(browser.Open(c.address), c.opens);
    EXPECT_EQ(browser.opened().size(), before + (c.opens ? 1 : 0));
    EXPECT_EQ(logs.Contains("browser: refused to open"), !c.opens);
  }
  // The address is recorded as it was given.
  EXPECT_EQ(browser.opened().front(), "https://boltbox.example/privacy");
}

}  // namespace
