/*
 * Checks the SHA-256 helpers against fixed digests: the one-shot Sha256Hex over strings, string
 * views and byte vectors, and the incremental Sha256 object. The incremental object must give the
 * same HexDigest as the one-shot call when the same bytes are fed through Update in order, however
 * they are split. The test inputs run from empty, through lengths on either side of the 64-byte
 * block boundary, to a million bytes.
 */
#include "export/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrin {
namespace {

TEST(Sha256, MatchesTheStandardTestVectors) {
    EXPECT_EQ(Sha256Hex(std::string_view()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(
        Sha256Hex(std::string_view("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes runs through many 64-byte blocks, so a slip in chaining one block's state
    // into the next would show here.
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The lengths around a block's end, where the padding takes one block or two.
TEST(Sha256, PadsEveryLengthAroundABlocksEnd) {
    // SHA-256 pads with one 0x80 byte and an 8-byte length, so 9 bytes always follow the data. 55
    // + 9 = 64 fills exactly one block, while 56 needs a second. Likewise 119 + 9 = 128 fits in
    // two blocks and 120 needs three. 63, 64 and 65 sit on either side of a block's end.
    const std::pair<std::size_t, std::string_view> cases[] = {
        {55, "576a1bf8d4478657e6dc4af9398544765c2a92cde28478b019235cfed315fc09"},
        {56, "9b20501dfd1d99161c257950f3444f3e49230c351c5c8e0943ef369f85f5205d"},
        {63, "30b345906b493f06f69444b6521113511c242f30e29840462950035043682f1e"},
        {64, "d8bc63b4fc1156e5e7d95a418b9bf54cd3174bedbc2db40f74895349b229b3c0"},
        {65, "1ee23b0fbcaecc1aff4a9e8f1645f35ab2c8e13609cd73b68df8b5e3f63ce073"},
        {119, "7a6589821178918ca8d9edaba5abfc1e9b2669564f4469b66885379c1530b2c8"},
        {120, "655250427d56b1b0eeb8497d21428704273458a01772d6881b65c0abac0f8a98"},
    };
    for (const auto& [length, digest] : cases) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            // The byte at position i is i * 7 cut to 8 bits, so the input is not one repeated
            // byte. Position 37, for example, gives 259, which is stored as 3.
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        }
        EXPECT_EQ(Sha256Hex(bytes), digest) << length << " bytes";
    }
}

TEST(Sha256, PiecesFedInOrderGiveTheDigestOfTheWhole) {
    const std::string whole(1000, 'a');
    Sha256 digest;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(whole.data());
    // The pieces are 1, 998 and 1 bytes long, so the middle piece starts off a block boundary.
    // Update must keep the partial block between calls for the digest to match hashing the whole
    // string at once.
    digest.Update(std::span(bytes, 1));
    digest.Update(std::span(bytes + 1, 998));
    digest.Update(std::span(bytes + 999, 1));
    EXPECT_EQ(digest.HexDigest(), Sha256Hex(whole));
}

}  // namespace
}  // namespace kestrin
