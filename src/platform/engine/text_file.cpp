/*
 * Reads a regular file whole, checking its kind before opening it so that each refusal carries its
 * own reason.
 */
#include "platform/engine/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* why) {
  const auto fail = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return fail(error.message());
  if (std::filesystem::is_directory(status)) return fail("is a directory, not a file");
  if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");

  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  std::string text;
  // A short last block makes read() fail, so the loop also looks at gcount(): 70000 bytes arrive
  // as 65536 and then 4464.
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets only the eof and fail bits, so bad() singles out a real I/O error.
  if (in.bad()) return fail("read error");
  return text;
}

}  // namespace engine
