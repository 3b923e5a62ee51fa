#pragma once
// SHA-256 (FIPS 180-4) and HMAC-SHA-256 (RFC 2104): enough to turn the
// machine's id into a device identifier that does not give the id away.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  void Update(std::string_view bytes);
  // The digest of everything given so far; the object starts over afterwards.
  Digest Finish();

  static Digest Hash(std::string_view bytes);
  static Digest Hmac(std::string_view key, std::string_view message);
  // Lower-case hexadecimal, two characters a byte.
  static std::string Hex(std::span<const std::uint8_t> bytes);

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<std::uint8_t, 64> block_{};
  std::size_t blockUsed_ = 0;
  std::uint64_t totalBytes_ = 0;
};

}  // namespace platform
