/*
 * Checks the SHA-256 hash and the HMAC built on it against published digests. Each parameterised
 * suite runs its tests once per vector and compares lower-case hex text. The same messages go
 * through the one-call Hash and through Update and Finish in pieces, so a fault in how partial
 * blocks are carried over shows up as a difference between the two.
 */
#include "platform/device/Sha256.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

struct Vector {
  std::string name;
  std::string message;
  std::string digest;
};

// Test names and failures show the case by name.
void PrintTo(const Vector& value, std::ostream* out) { *out << value.name; }

// Padding adds one marker byte and an eight-byte length to the message. 55 + 1 + 8 = 64 just fits
// one block, 56 bytes spill into a second one, and 64 bytes fill a block so that the padding needs
// a block of its own.
class Sha256Vectors : public ::testing::TestWithParam<Vector> {};

// FIPS 180-2 appendix B and the usual extra lengths around the padding's edge.
INSTANTIATE_TEST_SUITE_P(
    Sha256, Sha256Vectors,
    ::testing::Values(Vector{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      Vector{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      Vector{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                             "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      Vector{"FourHundredNinetySixBits",
                             "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
                             "mnopqrsmnopqrstnopqrstu",
                             "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
                      Vector{"FiftyFiveBytes", std::string(55, 'a'),
                             "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
                      Vector{"FiftySixBytes", std::string(56, 'a'),
                             "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
                      Vector{"SixtyFourBytes", std::string(64, 'a'),
                             "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"}),
    [](const auto& info) { return info.param.name; });

TEST_P(Sha256Vectors, HashesToTheKnownDigest) {
  EXPECT_EQ(Sha256::Hex(Sha256::Hash(GetParam().message)), GetParam().digest);
}

TEST_P(Sha256Vectors, GivesTheSameDigestFedInPieces) {
  const std::string& message = GetParam().message;
  Sha256 sha;
  // Seven does not divide the 64-byte block, so pieces straddle its edge: in the 112-byte message
  // the tenth piece covers bytes 63 to 69 and has to be split over two blocks. substr shortens the
  // last piece by itself, and the empty message reaches Finish without any Update.
  for (std::size_t i = 0; i < message.size(); i += 7) sha.Update(std::string_view(message).substr(i, 7));
  EXPECT_EQ(Sha256::Hex(sha.Finish()), GetParam().digest);
}

TEST(Sha256, HashesAMillionLetters) {
  Sha256 sha;
  const std::string thousand(1000, 'a');
  // 1000 is 15 blocks and 40 bytes over, so each round leaves the buffer at a different fill. The
  // total of 1,000,000 bytes is exactly 15625 blocks.
  for (int i = 0; i < 1000; ++i) sha.Update(thousand);
  EXPECT_EQ(Sha256::Hex(sha.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, StartsOverAfterFinish) {
  Sha256 sha;
  sha.Update("something else first");
  // The digest is dropped on purpose: the call is here to reset the object, and any state left
  // over would change the digest of "abc".
  sha.Finish();
  sha.Update("abc");
  EXPECT_EQ(Sha256::Hex(sha.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

struct HmacVector {
  std::string name;
  std::string key;
  std::string message;
  std::string mac;
};

// Test names and failures show the case by name.
void PrintTo(const HmacVector& value, std::ostream* out) { *out << value.name; }

// HMAC fills a key shorter than 64 bytes up with zeros, as for the 20-byte and 4-byte keys, but
// first hashes a longer one down to 32 bytes, as for the 131-byte keys.
class HmacVectors : public ::testing::TestWithParam<HmacVector> {};

// RFC 4231 test cases 1, 2, 6 and 7: short keys, and keys longer than a block.
INSTANTIATE_TEST_SUITE_P(
    Hmac, HmacVectors,
    ::testing::Values(
        HmacVector{"Case1", std::string(20, '\x0b'), "Hi There",
                   "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        HmacVector{"Case2", "Jefe", "what do ya want for nothing?",
                   "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        HmacVector{"Case6LongKey", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
                   "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        HmacVector{"Case7LongKeyAndData", std::string(131, '\xaa'),
                   "This is a test using a larger than block-size key and a larger than block-size data. The key "
                   "needs to be hashed before being used by the HMAC algorithm.",
                   "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"}),
    [](const auto& info) { return info.param.name; });

TEST_P(HmacVectors, GivesTheKnownCode) {
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac(GetParam().key, GetParam().message)), GetParam().mac);
}

}  // namespace
}  // namespace platform
