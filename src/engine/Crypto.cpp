/*
 * Wraps OpenSSL's EVP calls for hashing, key derivation, AES and random bytes, with a hand-written
 * Base64 decoder and hex output beside them. Both AES functions check their sizes first and then
 * share one helper that runs the whole cipher pass in either direction. The fetched algorithm
 * objects sit in function-local statics shared by all calls; other working data is local, so calls
 * need no set order. Library failures turn into an empty result, std::nullopt or, for MD5, an
 * all-zero digest.
 */
#include "engine/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/Log.h"

namespace engine {
namespace {

// Algorithms are fetched once and kept for the life of the process (fetching per call is slow).
const EVP_MD* FetchedMd5() {
    // The static is initialised once even when threads race here. A failed fetch is kept as well,
    // so the null stays for the life of the process and callers must test for it.
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}

const EVP_MD* FetchedSha1() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}

const EVP_CIPHER* FetchedAes256Cbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// OpenSSL gets bare pointers for the key and IV and reads as many bytes as the cipher needs, so a
// short view would be read past its end. Check this before AesCbcRun.
bool AesArgsValid(Crypto::ByteView key, Crypto::ByteView iv) {
    return key.size() == Crypto::kAesKeySize && iv.size() == Crypto::kAesBlockSize;
}

// Runs one whole AES-256-CBC pass. Returns false on any library failure (bad padding included).
bool AesCbcRun(bool encrypt, Crypto::ByteView key, Crypto::ByteView iv, Crypto::ByteView input,
               Crypto::Bytes& output) {
    const EVP_CIPHER* cipher = FetchedAes256Cbc();
    if (cipher == nullptr) return false;
    // EVP_*Update takes an int length; keep a block of headroom for the padding.
    if (input.size() > static_cast<size_t>(INT_MAX) - Crypto::kAesBlockSize) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    if (EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        return false;
    }
    // The spare block makes room for padding: 16 bytes of plain text encrypt to 32. The resize at
    // the end trims to what was really written.
    output.resize(input.size() + Crypto::kAesBlockSize);
    int written = 0;
    // With empty input the update is skipped and written stays 0; when encrypting, the final call
    // then emits one whole block of padding.
    if (!input.empty() &&
        EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return false;
    }
    int last = 0;
    // Decryption checks the padding here, when output may already hold plain text. Both callers
    // drop the buffer on failure.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &last) != 1) return false;
    output.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return true;
}

// Value of one Base64 alphabet character, or -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::array<uint8_t, Crypto::kMd5Size> Crypto::Md5(std::string_view data) { return Md5(AsBytes(data)); }

std::array<uint8_t, Crypto::kMd5Size> Crypto::Md5(ByteView data) {
    std::array<uint8_t, kMd5Size> out{};
    const EVP_MD* md = FetchedMd5();
    unsigned int len = 0;
    if (md == nullptr || EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1 ||
        len != kMd5Size) {
        // Only possible when the library has no MD5 provider; callers get a fixed value, not garbage.
        Log::Error("Crypto: MD5 is not available in this OpenSSL build");
        out.fill(0);
    }
    return out;
}

// If MD5 is unavailable the caller gets 32 '0' characters, not an empty string.
std::string Crypto::Md5Hex(std::string_view data) {
    auto digest = Md5(data);
    return ToHex(digest);
}

Crypto::Bytes Crypto::Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, size_t keyLength) {
    // The library takes int lengths, so larger sizes are refused before the casts below could
    // change them.
    if (iterations < 1 || keyLength == 0 || keyLength > static_cast<size_t>(INT_MAX) ||
        password.size() > static_cast<size_t>(INT_MAX) || salt.size() > static_cast<size_t>(INT_MAX)) {
        return {};
    }
    const EVP_MD* sha1 = FetchedSha1();
    if (sha1 == nullptr) return {};
    Bytes out(keyLength);
    // An empty salt or password still needs a valid pointer.
    static const uint8_t kEmpty = 0;
    const char* pass = password.empty() ? reinterpret_cast<const char*>(&kEmpty) : password.data();
    const uint8_t* saltPtr = salt.empty() ? &kEmpty : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltPtr, static_cast<int>(salt.size()),
                          iterations, sha1, static_cast<int>(keyLength), out.data()) != 1) {
        return {};
    }
    return out;
}

Crypto::Bytes Crypto::AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext) {
    if (!AesArgsValid(key, iv)) {
        Log::Error("Crypto: AES-256-CBC needs a 32-byte key and a 16-byte IV");
        return {};
    }
    Bytes out;
    if (!AesCbcRun(true, key, iv, plaintext, out)) {
        Log::Error("Crypto: AES-256-CBC encryption failed");
        return {};
    }
    return out;
}

std::optional<Crypto::Bytes> Crypto::AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext) {
    // Failures here are not logged. std::nullopt keeps them apart from a valid plain text of zero
    // bytes.
    if (!AesArgsValid(key, iv)) return std::nullopt;
    if (ciphertext.empty() || ciphertext.size() % kAesBlockSize != 0) return std::nullopt;
    Bytes out;
    if (!AesCbcRun(false, key, iv, ciphertext, out)) return std::nullopt;
    return out;
}

std::string Crypto::Base64Encode(ByteView data) {
    std::string out;
    // EVP_EncodeBlock takes an int length: encode in chunks of whole 3-byte groups.
    constexpr size_t kChunk = size_t{3} << 20;
    std::vector<unsigned char> buffer;
    for (size_t done = 0; done < data.size();) {
        // The chunk size is a multiple of 3, so '=' can appear only in the last chunk and the
        // pieces join into one valid text.
        size_t n = std::min(data.size() - done, kChunk);
        // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
        // writes: 5 bytes need 2 * 4 + 1 = 9. The returned length leaves the NUL out.
        buffer.resize((n + 2) / 3 * 4 + 1);
        int written = EVP_EncodeBlock(buffer.data(), data.data() + done, static_cast<int>(n));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(written));
        done += n;
    }
    return out;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    }
    // At most two '=' are stripped; a third stays in the data and fails the alphabet lookup.
    const size_t dataChars = text.size() - padding;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        int v = Base64Value(text[i]);
        if (v < 0) return std::nullopt;  // outside the alphabet, or '=' before the end
        // Old bits fall off the top of acc harmlessly, as fewer than 8 are pending between rounds.
        // "TWE=" has values 19, 22, 4: 12 bits give byte 77 with 4 left, then 10 bits give 97 with
        // two zero bits left. "TWF=" would leave 01 and is refused.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFFu));
        }
    }
    // Leftover bits belong to no byte: a canonical text has them all zero.
    if (bits > 0 && (acc & ((1u << bits) - 1u)) != 0) return std::nullopt;
    return out;
}

Crypto::Bytes Crypto::RandomBytes(size_t n) {
    Bytes out(n);
    size_t done = 0;
    while (done < n) {
        // RAND_bytes takes an int count, so large requests go in pieces of 1 MiB. One failed piece
        // discards those already filled.
        size_t chunk = std::min(n - done, static_cast<size_t>(1) << 20);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            Log::Error("Crypto: the random generator failed");
            return {};
        }
        done += chunk;
    }
    return out;
}

// The view borrows the text's memory and must not outlive it; ToBytes makes a copy.
Crypto::ByteView Crypto::AsBytes(std::string_view text) {
    return ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

Crypto::Bytes Crypto::ToBytes(std::string_view text) {
    auto view = AsBytes(text);
    return Bytes(view.begin(), view.end());
}

std::string Crypto::ToText(ByteView bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string Crypto::ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

}  // namespace engine
