/*
 * Builds the escaped text byte by byte, so a multi-byte UTF-8 character becomes several \xNN
 * groups.
 */
#include "platform/engine/printable.h"

namespace engine {

std::string Printable(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text.substr(0, maxBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal \x41 in the input cannot be confused with an
    // escaped byte.
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    }
  }
  // The limit counts input bytes: 64 unprintable ones give 256 characters, plus the dots.
  if (text.size() > maxBytes) shown += "...";
  return shown;
}

}  // namespace engine
