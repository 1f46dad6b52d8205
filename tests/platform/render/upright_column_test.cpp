#include "platform/render/upright_column.h"

#include <gtest/gtest.h>

using engine::PixelSize;
using engine::ScreenRect;

TEST(UprightColumn, AWideWindowKeepsTheGameUprightInItsMiddle) {
  struct Case {
    PixelSize window;
    ScreenRect column;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},      // the window as it opens: all game
      {{720, 960}, {0, 0, 720, 960}},      // exactly the widest upright shape
      {{721, 960}, {0, 0, 720, 960}},      // one pixel wider: the odd pixel goes right
      {{960, 540}, {277, 0, 405, 540}},    // on its side
      {{1440, 900}, {382, 0, 675, 900}},   // a maximised landscape window
      {{1601, 1001}, {425, 0, 750, 1001}},  // 3/4 of an odd height rounds down
      {{8, 1}, {0, 0, 8, 1}},              // too low for a column: the game keeps it all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    EXPECT_EQ(engine::UprightColumn(c.window), c.column);
  }
}
