#include "export/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrin {
namespace {

TEST(Sha256, MatchesTheStandardTestVectors) {
    EXPECT_EQ(Sha256Hex(std::string_view()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, PiecesFedInOrderGiveTheDigestOfTheWhole) {
    const std::string whole(1000, 'a');
    Sha256 digest;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(whole.data());
    digest.Update(std::span(bytes, 1));
    digest.Update(std::span(bytes + 1, 998));
    digest.Update(std::span(bytes + 999, 1));
    EXPECT_EQ(digest.HexDigest(), Sha256Hex(whole));
}

}  // namespace
}  // namespace kestrin
