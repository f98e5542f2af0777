/*
 * Starts the attribution SDK from the constructor and forwards mapped events to it. PushEvent
 * looks the event name up in DictEvent for a token, and adds revenue when the name is also in the
 * list given to SetListEventRev. Events that arrive while the module is disabled, has no SDK or
 * has no map are dropped, not cached.
 */
#include "services/AttributionAnalyticModule.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "services/RunningPlatform.h"

namespace Quenzo {
namespace {
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

AttributionAnalyticModule::AttributionAnalyticModule(std::string androidID, std::string iosID,
                                                     std::shared_ptr<Root::IAttributionSdk> sdk)
    : m_Sdk(std::move(sdk)) {
    // Any platform other than Android takes the iOS token.
    m_AppToken = Root::RunningPlatform::IsAndroid() ? std::move(androidID) : std::move(iosID);
    engine::Log::Warning("Attribution app token: " + (IsBlank(m_AppToken) ? std::string("null") : m_AppToken));

    Root::AttributionSdkConfig config;
    config.appToken = m_AppToken;
    // Only the stored value 1 selects the sandbox; an absent key reads as 0 and so means
    // production.
    config.environment = engine::PreferenceStore::Default().GetInt(SANDBOX_KEY, 0) == 1
                             ? Root::AttributionEnvironment::Sandbox
                             : Root::AttributionEnvironment::Production;
    config.logLevel = Root::AttributionLogLevel::Suppress;
    config.sendInBackground = false;
    config.eventBufferingEnabled = false;
    config.launchDeferredDeeplink = false;
    if (!m_Sdk) {
        engine::Log::Warning("Attribution SDK: none in this build");
        return;
    }
    m_Sdk->Start(config);
    engine::Log::Warning("Attribution SDK version: " + m_Sdk->SdkVersion());
}

void AttributionAnalyticModule::PushEvent(std::string_view eventName, float value, AnalyticParamsPtr) {
    if (m_IsDisable || !m_Sdk || !DictEvent) return;
    auto it = DictEvent->find(eventName);
    if (it == DictEvent->end()) return;
    Root::AttributionSdkEvent event;
    event.eventToken = it->second;
    std::string line = "Attribution event: " + std::string(eventName) + " token: " + it->second;
    if (std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) != m_ListEventRev.end()) {
        event.hasRevenue = true;
        // Sent without conversion, so for these names the caller's value must already be in
        // kRevenueCurrency.
        event.revenue = static_cast<double>(value);
        event.currency = kRevenueCurrency;
        line += "__Rev:" + engine::NumberText::ToString(value);
    }
    m_Sdk->TrackEvent(event);
    engine::Log::Info(line);
}

}  // namespace Quenzo
