#pragma once

// SHA-256 digests (FIPS 180-4), written as 64 lowercase hexadecimal digits: the form a manifest
// and a results file record. The project's own code, with no library under it, so that the native
// programs and the engine built for the web compute a plan's identity the same way everywhere.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrin {

// A digest built from pieces fed in order.
class Sha256 {
  public:
    Sha256();

    void Update(std::span<const std::uint8_t> bytes);
    // The digest of everything fed so far; the object is spent afterwards.
    std::string HexDigest();

  private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingBytes_ = 0;
    std::uint64_t totalBytes_ = 0;
};

std::string Sha256Hex(std::span<const std::uint8_t> bytes);
std::string Sha256Hex(std::string_view text);

}  // namespace kestrin
