// The protected store's value reader: any stored text deciphers or reads as absent, never
// crashes; a value written by the store reads back equal, and once tampered with reads as absent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/SecurityPlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view input = fuzz::Text(data, size);

    // 1. Arbitrary stored text.
    (void)Root::SecurityPlayerPrefs::Decipher(input);

    // 2. The input as a value: it round-trips.
    const std::string stored = Root::SecurityPlayerPrefs::Encipher(input);
    const auto back = Root::SecurityPlayerPrefs::Decipher(stored);
    fuzz::Require(back && *back == input, "a stored value reads back equal");

    // 3. Tampered: one byte of the stored form changed (chosen by the input) reads as absent or,
    // when the change left the Base64 meaning alone, as the same value.
    if (!stored.empty() && size > 0) {
        std::string tampered = stored;
        const size_t at = static_cast<size_t>(data[0]) * 131 % tampered.size();
        tampered[at] = static_cast<char>(tampered[at] ^ (data[size - 1] | 1));
        const auto read = Root::SecurityPlayerPrefs::Decipher(tampered);
        fuzz::Require(!read || *read == input, "a tampered value reads as absent");
    }
    return 0;
}
