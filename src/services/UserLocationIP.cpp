/*
 * Finds the player's country through a web request and maps its code to a named region. The
 * constructor turns the built-in text table into m_RegionDB, an ordered list that RegionOf
 * searches from the front. RequestInfo fetches the country record and OnAnswer stores it in
 * m_Info. GetRegion and IsRegionGDPR then work from the stored country code on every call, so they
 * follow a new answer without any cached region to refresh.
 */
#include "services/UserLocationIP.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Root {

// clang-format off
const char* const UserLocationIP::COUNTRY_REGION_DB =
    "{"
    "'gdpr': {"
      "'ch': 'switzerland', 'ee': 'estonia', 'cz': 'czech republic', 'at': 'austria', 'ie': 'ireland', "
      "'gr': 'greece', 'nl': 'netherlands', 'pt': 'portugal', 'lv': 'latvia', 'lt': 'lithuania', "
      "'lu': 'luxembourg', 'es': 'spain', 'it': 'italy', 'ro': 'romania', 'pl': 'poland', 'be': 'belgium', "
      "'fr': 'france', 'bg': 'bulgaria', 'dk': 'denmark', 'hr': 'croatia', 'de': 'germany', "
      "'hu': 'hungary', 'fi': 'finland', 'cy': 'cyprus', 'sk': 'slovakia', 'mt': 'malta', 'si': 'slovenia', "
      "'se': 'sweden', 'gb': 'united kingdom'"
    "}, "
    "'europe': {"
      "'va': 'vatican city', 'ch': 'switzerland', 'ad': 'andorra', 'ee': 'estonia', 'is': 'iceland', "
      "'am': 'armenia', 'al': 'albania', 'cz': 'czech republic', 'ge': 'georgia', 'at': 'austria', "
      "'ie': 'ireland', 'gi': 'gibraltar', 'gr': 'greece', 'nl': 'netherlands', 'pt': 'portugal', "
      "'no': 'norway', 'lv': 'latvia', 'lt': 'lithuania', 'lu': 'luxembourg', 'es': 'spain', 'it': 'italy', "
      "'ro': 'romania', 'pl': 'poland', 'be': 'belgium', 'fr': 'france', 'bg': 'bulgaria', 'dk': 'denmark', "
      "'hr': 'croatia', 'de': 'germany', 'hu': 'hungary', 'ba': 'bosnia and herzegovina', 'fi': 'finland', "
      "'by': 'belarus', 'fo': 'faroe islands', 'mc': 'monaco', 'cy': 'cyprus', 'mk': 'north macedonia', "
      "'sk': 'slovakia', 'mt': 'malta', 'si': 'slovenia', 'sm': 'san marino', 'se': 'sweden', "
      "'gb': 'united kingdom'"
    "}, "
    "'oceania': {"
      "'ck': 'cook islands', 'pw': 'palau', 'tv': 'tuvalu', 'na': 'namibia', 'ki': 'kiribati', "
      "'mh': 'marshall islands', 'nu': 'niue', 'to': 'tonga', 'nz': 'new zealand', 'au': 'australia', "
      "'vu': 'vanuatu', 'sb': 'solomon islands', 'ws': 'samoa', 'fj': 'fiji', 'fm': 'micronesia'"
    "}, "
    "'africa': {"
      "'gw': 'guinea-bissau', 'zm': 'zambia', 'ci': 'ivory coast', 'eh': 'western sahara', "
      "'gq': 'equatorial guinea', 'eg': 'egypt', 'cg': 'congo', 'cf': 'central african republic', "
      "'ao': 'angola', 'ga': 'gabon', 'et': 'ethiopia', 'gn': 'guinea', 'gm': 'gambia', 'zw': 'zimbabwe', "
      "'cv': 'cape verde', 'gh': 'ghana', 'rw': 'rwanda', 'tz': 'tanzania', 'cm': 'cameroon', "
      "'na': 'namibia', 'ne': 'niger', 'ng': 'nigeria', 'tn': 'tunisia', 'lr': 'liberia', 'ls': 'lesotho', "
      "'tg': 'togo', 'td': 'chad', 'er': 'eritrea', 'ly': 'libya', 'bf': 'burkina faso', 'dj': 'djibouti', "
      "'sl': 'sierra leone', 'bi': 'burundi', 'bj': 'benin', 'za': 'south africa', 'bw': 'botswana', "
      "'dz': 'algeria', 'sz': 'eswatini', 'mg': 'madagascar', 'ma': 'morocco', 'ke': 'kenya', 'ml': 'mali', "
      "'km': 'comoros', 'st': 'sao tome and principe', 'mu': 'mauritius', 'mw': 'malawi', 'so': 'somalia', "
      "'sn': 'senegal', 'mr': 'mauritania', 'sc': 'seychelles', 'ug': 'uganda', 'sd': 'sudan', "
      "'mz': 'mozambique'"
    "}, "
    "'asia': {"
      "'mn': 'mongolia', 'cn': 'china', 'af': 'afghanistan', 'am': 'armenia', 'vn': 'vietnam', "
      "'ge': 'georgia', 'in': 'india', 'az': 'azerbaijan', 'id': 'indonesia', 'ru': 'russia', 'la': 'laos', "
      "'tw': 'taiwan', 'tr': 'turkey', 'lk': 'sri lanka', 'tm': 'turkmenistan', 'tj': 'tajikistan', "
      "'pg': 'papua new guinea', 'th': 'thailand', 'np': 'nepal', 'pk': 'pakistan', 'ph': 'philippines', "
      "'bd': 'bangladesh', 'ua': 'ukraine', 'bn': 'brunei', 'jp': 'japan', 'bt': 'bhutan', "
      "'hk': 'hong kong', 'kg': 'kyrgyzstan', 'uz': 'uzbekistan', 'mm': 'myanmar', 'sg': 'singapore', "
      "'mo': 'macau', 'kh': 'cambodia', 'kr': 'south korea', 'mv': 'maldives', 'kz': 'kazakhstan', "
      "'my': 'malaysia'"
    "}, "
    "'north america': {"
      "'gt': 'guatemala', 'ag': 'antigua and barbuda', 'vg': 'british virgin islands', 'ai': 'anguilla', "
      "'vi': 'us virgin islands', 'ca': 'canada', 'gd': 'grenada', 'aw': 'aruba', 'cr': 'costa rica', "
      "'cu': 'cuba', 'pr': 'puerto rico', 'ni': 'nicaragua', 'tt': 'trinidad and tobago', "
      "'gp': 'guadeloupe', 'pa': 'panama', 'do': 'dominican republic', 'dm': 'dominica', 'bb': 'barbados', "
      "'ht': 'haiti', 'jm': 'jamaica', 'hn': 'honduras', 'bs': 'bahamas', 'bz': 'belize', "
      "'sx': 'sint maarten', 'sv': 'el salvador', 'us': 'united states', 'mq': 'martinique', "
      "'ms': 'montserrat', 'ky': 'cayman islands', 'mx': 'mexico'"
    "}, "
    "'south america': {"
      "'gd': 'grenada', 'py': 'paraguay', 'co': 'colombia', 've': 'venezuela', 'cl': 'chile', "
      "'sr': 'suriname', 'bo': 'bolivia', 'ec': 'ecuador', 'gf': 'french guiana', 'ar': 'argentina', "
      "'gy': 'guyana', 'br': 'brazil', 'pe': 'peru', 'uy': 'uruguay', 'fk': 'falkland islands'"
    "}, "
    "'middle east': {"
      "'om': 'oman', 'lb': 'lebanon', 'iq': 'iraq', 'ye': 'yemen', 'ir': 'iran', 'bh': 'bahrain', "
      "'sy': 'syria', 'qa': 'qatar', 'jo': 'jordan', 'kw': 'kuwait', 'il': 'israel', "
      "'ae': 'united arab emirates', 'sa': 'saudi arabia'"
    "}"
    "}";
// clang-format on

namespace {
// Lowers a code to match the table's lower-case keys. The unsigned char parameter is needed
// because tolower is undefined for negative char values, which bytes above 127 can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Treats a missing member and a null one alike, as an empty string. Any other type throws, so a
// countryCode of 41 is an error and not the text "41".
std::string StringMember(const nlohmann::ordered_json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::invalid_argument(std::string("CountryInfoIP.") + name + " is not a string");
    return it->get<std::string>();
}
}  // namespace

// Rejects arrays and bare values before looking for members. Members it does not know are ignored,
// and an empty object yields a record of four empty strings.
UserLocationIP::CountryInfoIP UserLocationIP::CountryInfoIP::FromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw std::invalid_argument("CountryInfoIP is not an object");
    CountryInfoIP info;
    info.ipAddress = StringMember(j, "ipAddress");
    info.countryCode = StringMember(j, "countryCode");
    info.countryName = StringMember(j, "countryName");
    info.region = StringMember(j, "region");
    return info;
}

// Writes the same four member names that FromJson reads, so a record survives a round trip. Empty
// fields are written as empty strings, not left out.
nlohmann::ordered_json UserLocationIP::CountryInfoIP::ToJson() const {
    return {{"ipAddress", ipAddress}, {"countryCode", countryCode}, {"countryName", countryName}, {"region", region}};
}

// Builds the region table once. The JSON service is held as a plain pointer and must outlive this
// object. m_Self is a liveness token that ends with the object, so request answers can tell
// whether it still exists.
UserLocationIP::UserLocationIP(IJsonService& json, std::shared_ptr<IHttpGet> http, std::function<bool()> isEditor)
    : m_Jsoner(&json),
      m_Http(http ? std::move(http) : std::make_shared<HttpGetUnavailable>()),
      m_IsEditor(std::move(isEditor)),
      m_Self(std::make_shared<UserLocationIP*>(this)) {
    std::string text = COUNTRY_REGION_DB;
    // Replaces every single quote to make the text valid JSON. A country name with an apostrophe
    // would therefore end its string early and break the whole table.
    std::replace(text.begin(), text.end(), '\'', '"');
    std::optional<nlohmann::ordered_json> table = m_Jsoner->Read(text);
    if (!table || !table->is_object()) {
        engine::Log::Error("location: the region table does not parse");
        // The object stays usable with an empty table: RegionOf then answers with an empty string
        // for every code.
        return;
    }
    // Walks the regions in the order they are written, which ordered_json preserves. That order
    // decides which region wins for a code listed twice, so sorting them here would change
    // results.
    for (auto& [region, countries] : table->items()) {
        // A region whose value is not an object still gets an entry, with no codes, so Regions
        // lists it. A code whose name is not a string is kept with an empty name, as lookups use
        // only the code.
        std::map<std::string, std::string> codes;
        if (countries.is_object())
            for (auto& [code, name] : countries.items()) codes[code] = name.is_string() ? name.get<std::string>() : "";
        m_RegionDB.emplace_back(region, std::move(codes));
    }
}

// Returns the first region holding the code. For example, "GD" is lowered to "gd", which stands
// under both "north america" and "south america"; the first of these comes earlier in the table
// and is returned.
std::string UserLocationIP::RegionOf(std::string_view countryCode) const {
    if (countryCode.empty()) return {};
    const std::string code = Lower(countryCode);
    for (const auto& [region, codes] : m_RegionDB)
        if (codes.count(code)) return region;
    return {};
}

// Names regions even if they share countries with an earlier one, such as "europe" after "gdpr".
std::vector<std::string> UserLocationIP::Regions() const {
    std::vector<std::string> out;
    for (const auto& entry : m_RegionDB) out.push_back(entry.first);
    return out;
}

// Derives the region from the country code alone. The region field that came with the answer is
// not consulted, and the result is empty while no code is held.
std::string UserLocationIP::GetRegion() { return RegionOf(m_Info.countryCode); }

// The editor check comes first and answers true whatever the country. Otherwise "DE" gives true,
// because "gdpr" precedes "europe" in the table, while "NO" is found only under "europe" and gives
// false. An unknown or empty code also gives false.
bool UserLocationIP::IsRegionGDPR() {
    if (m_IsEditor && m_IsEditor()) return true;
    return GetRegion() == "gdpr";
}

// Each call sends its own request and carries its own callback; calls are not merged. The callback
// travels inside the answer handler, so if this object is gone when the answer comes, it is not
// called.
void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
    std::weak_ptr<UserLocationIP*> self = m_Self;
    m_Http->Get(REQUEST_INFO_URL, [self, callback = std::move(callback)](const HttpGetResult& result) {
        if (auto alive = self.lock()) (*alive)->OnAnswer(result, callback);
    });
}

// Stores a parsed record and reports the outcome. m_IsHasInfo is only ever set here, never
// cleared, so it stays true when a later request fails.
void UserLocationIP::OnAnswer(const HttpGetResult& result, const std::function<void(bool)>& callback) {
    bool ok = false;
    if (!result.ok) {
        engine::Log::Info("Error get location info: " + result.error);
    } else {
        // The answer holds the player's address: only its size goes to the log.
        engine::Log::Info("location info received, " + std::to_string(result.body.size()) + " bytes");
        // The body is parsed into a separate record first, and m_Info is replaced as a whole only
        // on success. A body that gives no record therefore cannot leave a mix of old and new
        // fields.
        if (std::optional<CountryInfoIP> info = m_Jsoner->FromJson<CountryInfoIP>(result.body)) {
            m_Info = std::move(*info);
            m_IsHasInfo = true;
            ok = true;
        }
    }
    // Called last, so a callback that reads the country or region sees the new information.
    if (callback) engine::Runtime::Guard("location callback", [&] { callback(ok); });
}

}  // namespace Root
