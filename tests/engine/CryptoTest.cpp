#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Crypto.h"

using engine::Crypto;
using Bytes = Crypto::Bytes;

namespace {

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

}  // namespace

TEST(Crypto, Md5MatchesRfc1321Vectors) {
    struct Case {
        std::string_view input, hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Md5Hex(c.input), c.hex) << '"' << c.input << '"';
        auto raw = Crypto::Md5(c.input);
        EXPECT_EQ(Bytes(raw.begin(), raw.end()), FromHex(c.hex));
    }
    // The text and byte overloads agree, embedded NUL included.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Crypto::Md5(withNul), Crypto::Md5(Crypto::AsBytes(withNul)));
    EXPECT_NE(Crypto::Md5Hex(withNul), Crypto::Md5Hex("a"));
}

TEST(Crypto, Pbkdf2HmacSha1MatchesRfc6070Vectors) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t length;
        std::string_view hex;
    };
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::ToHex(Crypto::Pbkdf2HmacSha1(c.password, Crypto::AsBytes(c.salt), c.iterations, c.length)),
                  c.hex)
            << c.iterations << " iterations, " << c.length << " bytes";
    }
}

TEST(Crypto, Pbkdf2OutputIsOneStream) {
    // 32 bytes then 16 more from one generator equal one 48-byte derivation: a prefix of it.
    const Bytes salt = FromHex("0102030405060708");
    Bytes key = Crypto::Pbkdf2HmacSha1("pass phrase", salt, 1000, 32);
    Bytes both = Crypto::Pbkdf2HmacSha1("pass phrase", salt, 1000, 48);
    ASSERT_EQ(both.size(), 48u);
    EXPECT_EQ(Bytes(both.begin(), both.begin() + 32), key);
}

TEST(Crypto, Pbkdf2RejectsInvalidArguments) {
    const Bytes salt = FromHex("0102030405060708");
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1("p", salt, 0, 16).empty());
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1("p", salt, -5, 16).empty());
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1("p", salt, 1, 0).empty());
    // Empty password and salt are legal inputs.
    EXPECT_EQ(Crypto::Pbkdf2HmacSha1("", {}, 1, 20).size(), 20u);
}

TEST(Crypto, AesCbcMatchesSp80038aVectorAndRoundTrips) {
    // NIST SP 800-38A F.2.5, CBC-AES256.Encrypt.
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes expected = FromHex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

    Bytes cipher = Crypto::AesCbcEncrypt(key, iv, plain);
    // Whole-block input still gets a full block of PKCS7 padding.
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), expected);

    auto back = Crypto::AesCbcDecrypt(key, iv, cipher);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);

    // The bare vector has no padding block; its last plain byte 0x10 is not a valid 16-byte padding.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, expected).has_value());

    for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        Bytes p(n, static_cast<uint8_t>(n));
        Bytes c = Crypto::AesCbcEncrypt(key, iv, p);
        EXPECT_EQ(c.size(), (n / 16 + 1) * 16);
        auto d = Crypto::AesCbcDecrypt(key, iv, c);
        ASSERT_TRUE(d.has_value()) << n;
        EXPECT_EQ(*d, p);
    }
}

TEST(Crypto, AesCbcDecryptRejectsTamperedInput) {
    const Bytes key = Crypto::Pbkdf2HmacSha1("k", Crypto::AsBytes("saltsalt"), 1, 32);
    const Bytes iv = Crypto::Pbkdf2HmacSha1("i", Crypto::AsBytes("saltsalt"), 1, 16);
    // "hello" is one block: 5 bytes and 11 padding bytes of 0x0b. With one block, flipping an IV
    // byte flips the same plain byte, so the padding damage below is exact.
    const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, Crypto::AsBytes("hello"));
    ASSERT_EQ(cipher.size(), 16u);

    Bytes lastPadByte = iv;
    lastPadByte[15] ^= 0x0b ^ 0x20;  // padding length 32: impossible
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, lastPadByte, cipher).has_value());

    Bytes innerPadByte = iv;
    innerPadByte[14] ^= 0x01;  // length byte still 11, but one of the other ten differs
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, innerPadByte, cipher).has_value());

    Bytes zeroPad = iv;
    zeroPad[15] ^= 0x0b;  // padding length 0
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, zeroPad, cipher).has_value());

    const Bytes longer = Crypto::AesCbcEncrypt(key, iv, Crypto::AsBytes("a longer text of three blocks...."));
    ASSERT_EQ(longer.size(), 48u);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes(longer.begin(), longer.end() - 1)).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes{}).has_value());

    // Wrong key and IV sizes fail without throwing, both ways.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(Bytes(16, 1), iv, cipher).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, Bytes(8, 1), cipher).has_value());
    EXPECT_TRUE(Crypto::AesCbcEncrypt(Bytes(31, 1), iv, Crypto::AsBytes("x")).empty());
    EXPECT_TRUE(Crypto::AesCbcEncrypt(key, Bytes(17, 1), Crypto::AsBytes("x")).empty());
}

TEST(Crypto, Base64MatchesRfc4648Vectors) {
    struct Case {
        std::string_view plain, encoded;
    };
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(c.plain)), c.encoded);
        auto decoded = Crypto::Base64Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value()) << c.encoded;
        EXPECT_EQ(Crypto::ToText(*decoded), c.plain);
    }
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    const std::string text = Crypto::Base64Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    auto back = Crypto::Base64Decode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Crypto, Base64DecodeIsStrict) {
    const std::string_view bad[] = {
        "Zg",         // length not a multiple of 4
        "Zg=",        // same, with padding
        "Z===",       // three padding characters
        "====",       // padding only
        "=Zg=",       // padding first
        "Zg==Zg==",   // padding in the middle
        "Zh==",       // unused bits not zero
        "Zm9=",       // unused bits not zero
        "Zm9v\n",     // line break
        "Zm 9v",      // space
        "Zm-v",       // URL-safe alphabet
        "Zm_v",       // URL-safe alphabet
        "Zm9\xc3\xa9",  // non-ASCII
        std::string_view("Zm\0v", 4),
    };
    for (auto text : bad) EXPECT_FALSE(Crypto::Base64Decode(text).has_value()) << '"' << text << '"';
}

TEST(Crypto, RandomBytesHaveTheSizeAskedForAndDiffer) {
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    Bytes a = Crypto::RandomBytes(32);
    Bytes b = Crypto::RandomBytes(32);
    ASSERT_EQ(a.size(), 32u);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_NE(a, b);
}
