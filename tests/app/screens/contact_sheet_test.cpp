// The contact-sheet verb pictures every catalogue entry at each size and puts them on one sheet.
#include "app/screens/contact_sheet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/screens/screen_catalogue.h"
#include "support/png_file.h"
#include "support/temp_folder.h"

namespace {

TEST(ContactSheet, OnePictureOfEveryScreenAtEverySizeAndOneSheet) {
  testsupport::TempFolder folder;
  const boltbox::ContactSheetOptions options{.out = folder.Path() / "sheet.png",
                                             .sizes = {{540, 960}, {360, 800}},
                                             .eachFolder = folder.Path() / "each",
                                             .thumbnailHeight = 200};
  std::ostringstream out, err;
  ASSERT_EQ(boltbox::RunContactSheet(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find(std::to_string(boltbox::ScreenCatalogue().size()) + " screens at 2 sizes"), std::string::npos);
  for (const boltbox::ScreenEntry& entry : boltbox::ScreenCatalogue()) {
    SCOPED_TRACE(entry.name);
    const auto small = testsupport::LoadPng(folder.Path() / "each" / (entry.name + "_360x800.png"));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 360);
    EXPECT_EQ(small->height(), 800);
  }
  const auto sheet = testsupport::LoadPng(options.out);
  ASSERT_TRUE(sheet);
  // Four screens to a row, each with both pictures at 200 pixels tall.
  EXPECT_GT(sheet->width(), 4 * (113 + 90));
  EXPECT_GT(sheet->height(), static_cast<int>((boltbox::ScreenCatalogue().size() + 3) / 4) * 200);
}

}  // namespace
