/*
 * Reads JSON text into nlohmann documents under a depth limit, reports failures as values instead
 * of exceptions, and writes documents back as text. Both parse entry points go through one
 * template, which runs nlohmann's event parser over a handler. The handler forwards accepted
 * events to the library's DOM builder and keeps its own stack of open arrays and objects. That
 * stack enforces the limit and supplies the path in an error, so it must grow and shrink in step
 * with the events.
 */
#include "engine/JsonText.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

void Locate(std::string_view text, std::size_t stop, JsonReadError& error) {
    error.line = 1;
    error.column = 1;
    stop = std::min(stop, text.size());
    for (std::size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
}

// Builds the document through nlohmann's own DOM builder, refusing depth beyond the limit, and
// keeps the path of the value being read for error messages.
template <class Json>
class LimitedSax {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    LimitedSax(Json& result, std::string_view text) : m_Dom(result, false), m_Text(text) {}

    bool null() { return Value() && m_Dom.null(); }
    bool boolean(bool v) { return Value() && m_Dom.boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && m_Dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && m_Dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && m_Dom.number_float(v, s); }
    bool string(string_t& v) { return Value() && m_Dom.string(v); }
    bool binary(binary_t& v) { return Value() && m_Dom.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && m_Dom.start_object(n); }
    bool key(string_t& k) {
        if (!m_Frames.empty()) m_Frames.back().key = k;
        return m_Dom.key(k);
    }
    bool end_object() {
        if (!m_Frames.empty()) m_Frames.pop_back();
        return m_Dom.end_object();
    }
    bool start_array(std::size_t n) { return Open(true) && m_Dom.start_array(n); }
    bool end_array() {
        if (!m_Frames.empty()) m_Frames.pop_back();
        return m_Dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        if (m_Error.problem.empty()) {
            m_Error.problem = ex.id == 406 ? "a number beyond the double range" : "not valid JSON";
            m_Error.field = Path(true);
            Locate(m_Text, position > 0 ? position - 1 : 0, m_Error);
        }
        return false;
    }

    JsonReadError& Error() { return m_Error; }

private:
    struct Frame {
        bool isArray = false;
        std::size_t count = 0;  // elements begun (arrays)
        std::string key;        // the member being read (objects)
    };

    // Counts an array element before it is read.
    bool Value() {
        if (!m_Frames.empty() && m_Frames.back().isArray) ++m_Frames.back().count;
        return true;
    }
    bool Open(bool isArray) {
        // The new container is itself an element of any array around it, so it is counted there
        // before its own frame is pushed. With 256 levels open the next one is refused, and
        // returning false ends the parse before the DOM builder sees it.
        Value();
        if (m_Frames.size() >= static_cast<std::size_t>(JsonText::kMaxDepth)) {
            m_Error.problem = "nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels";
            m_Error.field = Path();
            return false;
        }
        m_Frames.push_back(Frame{isArray, 0, {}});
        return true;
    }
    // The path of the value being read; past a few levels it ends in "..." (a deep value is
    // named by where it starts). `pending`: the innermost array's next element has not begun.
    std::string Path(bool pending = false) const {
        constexpr std::size_t kShownLevels = 8;
        std::string path;
        for (std::size_t level = 0; level < m_Frames.size(); ++level) {
            const Frame& f = m_Frames[level];
            if (level == kShownLevels) {
                path += "...";
                break;
            }
            // For groups[2].unitTier the stack holds an object with key "groups", an array with
            // count 3 and an object with key "unitTier". The count includes the element being
            // read, hence the minus one; a pending element is not counted yet, so the count is its
            // index.
            if (f.isArray) {
                if (pending && level + 1 == m_Frames.size())
                    path += "[" + std::to_string(f.count) + "]";
                else if (f.count > 0)
                    path += "[" + std::to_string(f.count - 1) + "]";
            } else if (!f.key.empty()) {
                if (!path.empty()) path += '.';
                path += f.key;
            }
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_Dom;
    std::string_view m_Text;
    std::vector<Frame> m_Frames;
    JsonReadError m_Error;
};

template <class Json>
std::optional<Json> ParseWith(std::string_view text, JsonReadError* error) {
    Json result;
    LimitedSax<Json> sax(result, text);
    bool ok = false;
    try {
        // The last two arguments make text after the document an error and refuse comments.
        ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception&) {
        ok = false;
        if (sax.Error().problem.empty()) sax.Error().problem = "not valid JSON";
    }
    if (ok && !result.is_discarded()) return result;
    // The caller's error is written only on failure; a successful parse leaves its old content.
    if (error) {
        *error = sax.Error();
        if (error->problem.empty()) error->problem = "not valid JSON";
    }
    return std::nullopt;
}

}  // namespace

std::string JsonReadError::Describe() const {
    std::string text = field.empty() ? problem : field + ": " + problem;
    if (line > 0) text += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    return text;
}

std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, JsonReadError* error) {
    return ParseWith<nlohmann::ordered_json>(text, error);
}

std::optional<nlohmann::json> JsonText::ParseUnordered(std::string_view text, JsonReadError* error) {
    return ParseWith<nlohmann::json>(text, error);
}

std::string JsonText::Write(const nlohmann::ordered_json& document) {
    // No indentation and no ASCII escaping: non-ASCII characters stay as UTF-8.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
