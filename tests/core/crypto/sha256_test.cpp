/*
 * Compares the one-shot hash with published digests and with the incremental hasher.
 */
#include "core/crypto/sha256.h"

#include <gtest/gtest.h>

namespace corvane::crypto {
namespace {

TEST(Sha256, MatchesTheStandardVectors) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes leave no room in a 64-byte block for the padding byte and 8-byte length, so a
    // second block is needed.
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256Hex(std::string(1'000'000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, GivesTheSameDigestWhateverTheChunking) {
    const std::string text(200, 'x');
    Sha256 pieces;
    // 200 bytes make 28 pieces of 7 and a last one of 4; the tenth piece covers bytes 63 to 69 and
    // so crosses a block boundary.
    for (std::size_t at = 0; at < text.size(); at += 7) {
        pieces.update(std::string_view(text).substr(at, 7));
    }
    EXPECT_EQ(toHex(pieces.finish()), sha256Hex(text));
}

}  // namespace
}  // namespace corvane::crypto
