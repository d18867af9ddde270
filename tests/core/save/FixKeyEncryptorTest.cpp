/*
 * Checks the save cipher against a known AES answer, then its text form, its refusal of damaged
 * input, its key sources and its hex parser. Key and vector are static state that SetKey and
 * Reload replace, so the fixture reloads them around each test and a changed key cannot leak into
 * the next one. The hex test needs no key and stands outside the fixture.
 */
#include "core/save/FixKeyEncryptor.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/save/Base64.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"

namespace tilehop {

namespace {

class FixKeyEncryptorTest : public ::testing::Test {
  protected:
    void SetUp() override { FixKeyEncryptor::Reload(); }
    void TearDown() override {
        ::unsetenv(FixKeyEncryptor::kKeyVariable);
        ::unsetenv(FixKeyEncryptor::kIvVariable);
        // Comes after the variables are unset: reloading earlier would carry the test key over
        // into the next test.
        FixKeyEncryptor::Reload();
    }
};

// An AES-256-CBC known answer (NIST SP 800-38A, F.2.5), padded with one full PKCS#7 block.
TEST_F(FixKeyEncryptorTest, MatchesTheReferenceCipherWithPkcs7Padding) {
    FixKeyEncryptor::KeyBytes key;
    FixKeyEncryptor::IvBytes iv;
    ASSERT_TRUE(
        FixKeyEncryptor::ParseHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", key.data(), 32));
    ASSERT_TRUE(FixKeyEncryptor::ParseHex("000102030405060708090a0b0c0d0e0f", iv.data(), 16));
    FixKeyEncryptor::SetKey(key, iv);
    std::vector<uint8_t> block(16);
    ASSERT_TRUE(FixKeyEncryptor::ParseHex("6bc1bee22e409f96e93d7e117393172a", block.data(), 16));
    auto out = FixKeyEncryptor::Encrypt(block);
    ASSERT_TRUE(out.has_value());
    // The input fills one block exactly, so the padding takes a second one: 16 + 16 = 32 bytes.
    // Only the first 16 can be compared with the reference.
    ASSERT_EQ(out->size(), 32u);
    std::vector<uint8_t> expected(16);
    FixKeyEncryptor::ParseHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6", expected.data(), 16);
    EXPECT_EQ(std::vector<uint8_t>(out->begin(), out->begin() + 16), expected);
    EXPECT_EQ(FixKeyEncryptor::Decrypt(*out), block);
}

TEST_F(FixKeyEncryptorTest, TextRoundTripIsDeterministicAndRejectsDamage) {
    ASSERT_TRUE(FixKeyEncryptor::IsReady());  // the packaged settings
    const std::string json = "{\"player\":null,\"name\":\"\xC3\xA9\"}";
    auto a = FixKeyEncryptor::Encrypt(json);
    auto b = FixKeyEncryptor::Encrypt(json);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);  // a fixed vector: equal texts give equal ciphertexts
    EXPECT_EQ(FixKeyEncryptor::Decrypt(*a), json);
    // The padding block is 16 bytes, and Base64 writes 4 characters for each started group of 3: 6
    // * 4 = 24.
    EXPECT_EQ(FixKeyEncryptor::Encrypt("")->size(), 24u);  // one padding block

    engine::LogCapture capture;
    std::string damaged = *a;
    // The 27 bytes of text pad to 32, which encode to 44 characters with one '=' at the end. The
    // third from the end is therefore data of the last cipher block, and picking A or B by what
    // stands there makes sure it changes.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(FixKeyEncryptor::Decrypt(damaged).has_value());  // last block: bad padding
    EXPECT_FALSE(FixKeyEncryptor::Decrypt("not base64!").has_value());
    // Fifteen bytes decode as Base64 but are no multiple of the 16-byte cipher block.
    EXPECT_FALSE(FixKeyEncryptor::Decrypt(Base64::Encode(std::vector<uint8_t>(15, 1))).has_value());
    EXPECT_FALSE(FixKeyEncryptor::Decrypt(std::string_view{}).has_value());
    EXPECT_GE(capture.Count(engine::LogSeverity::Exception), 4u);
}

TEST_F(FixKeyEncryptorTest, EnvironmentOverridesTheSettingsAndIsValidated) {
    const std::string json = "{}";
    // Made under the packaged key before the variables are set, to serve as foreign text further
    // down.
    const std::string packaged = *FixKeyEncryptor::Encrypt(json);

    ::setenv(FixKeyEncryptor::kKeyVariable, "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
    ::setenv(FixKeyEncryptor::kIvVariable, "ffeeddccbbaa99887766554433221100", 1);
    FixKeyEncryptor::Reload();
    auto other = FixKeyEncryptor::Encrypt(json);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(*other, packaged);

    engine::LogCapture capture;
    EXPECT_FALSE(FixKeyEncryptor::Decrypt(packaged).has_value());  // wrong key

    const std::string key = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    ::setenv(FixKeyEncryptor::kKeyVariable, "0011", 1);  // too short
    FixKeyEncryptor::Reload();
    // A bad override leaves the cipher unusable and does not fall back on the packaged settings: 4
    // hex digits were given where 64 are needed.
    EXPECT_FALSE(FixKeyEncryptor::IsReady());
    EXPECT_FALSE(FixKeyEncryptor::Encrypt(json).has_value());
    // The key never appears in the log, neither the one in use nor the settings'.
    for (const engine::LogEntry& e : capture.Entries()) {
        EXPECT_EQ(e.message.find(key), std::string::npos);
        // Both the long key and the short value begin with these digits, so even a logged fragment
        // of either is caught.
        EXPECT_EQ(e.message.find("0011"), std::string::npos) << e.message;
    }
}

// Two bytes take exactly four digits in either case; the refused inputs have an odd count, a
// letter beyond f and one digit too many.
TEST(FixKeyEncryptorHex, ParsesExactLengthsOnly) {
    uint8_t out[2];
    EXPECT_TRUE(FixKeyEncryptor::ParseHex("aB0f", out, 2));
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(out[1], 0x0F);
    EXPECT_FALSE(FixKeyEncryptor::ParseHex("aB0", out, 2));
    EXPECT_FALSE(FixKeyEncryptor::ParseHex("aB0g", out, 2));
    EXPECT_FALSE(FixKeyEncryptor::ParseHex("aB0f0", out, 2));
}

}  // namespace

}  // namespace tilehop
