/*
 * Formats one line and writes it at Info level; an empty text keeps its separator, so Share with
 * "a" and "" on Android gives "Android Share : a : ".
 */
#include "services/PlatformNativeLog.h"

#include "engine/Log.h"

namespace Root {

std::string PlatformNativeLog::Line(std::string_view operation, std::initializer_list<std::string_view> texts) const {
    std::string line = m_Platform + " " + std::string(operation);
    for (std::string_view t : texts) {
        line += " : ";
        line += t;
    }
    return line;
}

void PlatformNativeLog::Log(std::string_view operation, std::initializer_list<std::string_view> texts) const {
    engine::Log::Info(Line(operation, texts));
}

}  // namespace Root
