#pragma once

// SHA-256 digests through OpenSSL's libcrypto, written as 64 lowercase hexadecimal digits: the
// form a manifest and a results file record.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kestrin {

// A digest built from pieces fed in order.
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::span<const std::uint8_t> bytes);
    // The digest of everything fed so far; the object is spent afterwards.
    std::string HexDigest();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

std::string Sha256Hex(std::span<const std::uint8_t> bytes);
std::string Sha256Hex(std::string_view text);

}  // namespace kestrin
