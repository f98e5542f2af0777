/*
 * Turns a count of seconds into clock fields and text. SetTotalSeconds must run first, as
 * GetTimeString only formats the stored fields.
 */
#include "services/TimeModule.h"

#include "engine/NumberText.h"

namespace Root {

TimeModule::TimeModule() : format("00"), split(":"), split2(" : ") {}

void TimeModule::SetTotalSeconds(int s) {
    // Hours do not wrap at a day: 90000 gives 25, 0 and 0, written "25:00:00".
    totalSeconds = s;
    hours = s / 3600;
    minutes = (s % 3600) / 60;
    seconds = s % 60;
}

std::string TimeModule::GetTimeString(bool withSpace) {
    const std::string& sep = withSpace ? split2 : split;
    return engine::NumberText::Format(static_cast<int32_t>(hours), format) + sep +
           engine::NumberText::Format(static_cast<int32_t>(minutes), format) + sep +
           engine::NumberText::Format(static_cast<int32_t>(seconds), format);
}

}  // namespace Root
