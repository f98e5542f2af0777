// The player record reader: any text gives a record or the record error, never a crash or
// another exception; a record that was read saves to a text that reads back equal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "services/JsonDocumentModule.h"
#include "state/PlayerSecret.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    Root::JsonDocumentModule json;
    // The way the game reads it: through the JSON service, which gives nothing for what it rejects.
    const std::optional<Quenzo::PlayerSecret> record = json.FromJson<Quenzo::PlayerSecret>(text);
    if (!record) return 0;
    const std::string saved = json.ToJson(*record);
    const std::optional<Quenzo::PlayerSecret> again = json.FromJson<Quenzo::PlayerSecret>(saved);
    fuzz::Require(again.has_value(), "a saved record reads back");
    fuzz::Require(json.ToJson(*again) == saved, "a saved record reads back equal");
    return 0;
}
