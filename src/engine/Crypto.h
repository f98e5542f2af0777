#pragma once
// Thin wrappers over OpenSSL libcrypto (EVP interfaces): MD5, PBKDF2-HMAC-SHA1, AES-256-CBC with
// PKCS7 padding, strict Base64 and random bytes. Nothing here throws; failures come back as an
// empty result or std::nullopt as each function says. Safe to call from any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Crypto {
public:
    using Bytes = std::vector<uint8_t>;
    using ByteView = std::span<const uint8_t>;

    static constexpr size_t kMd5Size = 16;
    static constexpr size_t kAesKeySize = 32;    // AES-256
    static constexpr size_t kAesBlockSize = 16;  // also the IV size

    // MD5 of the bytes of `data` (for text: its UTF-8 bytes).
    static std::array<uint8_t, kMd5Size> Md5(std::string_view data);
    static std::array<uint8_t, kMd5Size> Md5(ByteView data);
    // MD5 as 32 lower-case hexadecimal digits, two per byte.
    static std::string Md5Hex(std::string_view data);

    // PBKDF2 with HMAC-SHA1 (RFC 2898 / RFC 8018). The output is one stream: drawing 32 bytes and then
    // 16 more from a derive-bytes generator equals the first 48 bytes of one 48-byte derivation.
    // Returns an empty vector when iterations < 1, keyLength is 0 or too large, or the library fails.
    static Bytes Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, size_t keyLength);

    // AES-256-CBC with PKCS7 padding. The cipher text is always a non-empty multiple of 16 bytes;
    // an empty result means the key is not 32 bytes, the IV is not 16 bytes, or the library failed.
    static Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext);
    // std::nullopt when the key or IV has the wrong size, the cipher text is empty or not a multiple
    // of 16 bytes, or the padding is bad (tampered, truncated or wrong key).
    static std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext);

    // Standard Base64 alphabet with '=' padding, no line breaks.
    static std::string Base64Encode(ByteView data);
    // Strict: the length is a multiple of 4, only alphabet characters, '=' only as one or two final
    // characters, unused bits of the last character zero (so every byte string has exactly one
    // accepted text). No whitespace. Anything else gives std::nullopt. The empty text is zero bytes.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // Cryptographically strong random bytes. Empty when the generator fails (logged) or n is 0.
    static Bytes RandomBytes(size_t n);

    // Byte views of text and back; no transcoding (std::string holds UTF-8).
    static ByteView AsBytes(std::string_view text);
    static Bytes ToBytes(std::string_view text);
    static std::string ToText(ByteView bytes);
    // Lower-case hexadecimal, two digits per byte.
    static std::string ToHex(ByteView bytes);
};

}  // namespace engine
