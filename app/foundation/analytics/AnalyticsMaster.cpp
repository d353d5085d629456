/*
 * Converts one event into three shapes and delivers it to the receivers in turn, all inside one
 * try block. Each converter switches on the kind recorded in the parameter, and that kind decides
 * which exact type GetValue must ask for. Separately, Init and the end of a pause share one
 * routine that starts or reactivates the social client, and until that client reports itself
 * initialised TrackEvent passes it by and serves the other two.
 */
#include "app/foundation/analytics/AnalyticsMaster.h"

#include "platform/core/Log.h"
#include "platform/services/ParameterAnalytics.h"
#include "platform/services/PropertyAnalytics.h"
#include "platform/services/SocialClient.h"

#include <set>
#include <stdexcept>

namespace services = platform::services;
using Kind = AnalyticsEvent::Parameter::ValueType;

namespace {

// The social log takes each value as it was given.
services::AppEventValue ForSocialLog(const AnalyticsEvent::Parameter& p) {
    switch (p.valueType) {
    case Kind::String: return p.Text();
    case Kind::Int: return p.GetValue<std::int32_t>();
    case Kind::Float: return p.GetValue<float>();
    case Kind::Double: return p.GetValue<double>();
    case Kind::Long: return p.GetValue<std::int64_t>();
    case Kind::Bool: return p.GetValue<bool>();
    case Kind::Null: break;
    }
    // A parameter without a value stays an empty variant here, whereas the other two services get
    // the text "null".
    return std::monostate{};
}

// The property service has no 64-bit integer: a long goes as the nearest 32-bit float.
services::PropertyValue ForPropertyService(const AnalyticsEvent::Parameter& p) {
    switch (p.valueType) {
    case Kind::String: return p.Text();
    case Kind::Int: return p.GetValue<std::int32_t>();
    case Kind::Float: return p.GetValue<float>();
    case Kind::Double: return p.GetValue<double>();
    // A float holds 24 significant bits, so large values lose their last digits: 16777217 arrives
    // as 16777216.
    case Kind::Long: return static_cast<float>(p.GetValue<std::int64_t>());
    case Kind::Bool: return p.GetValue<bool>();
    case Kind::Null: break;
    }
    return std::string("null");
}

// The typed service knows text, 64-bit integers and 64-bit floats only.
services::ParameterValue ForParameterService(const AnalyticsEvent::Parameter& p) {
    switch (p.valueType) {
    case Kind::String: return p.Text();
    case Kind::Int: return static_cast<std::int64_t>(p.GetValue<std::int32_t>());
    case Kind::Long: return p.GetValue<std::int64_t>();
    case Kind::Float: return static_cast<double>(p.GetValue<float>());
    case Kind::Double: return p.GetValue<double>();
    // This service has no boolean form, so the flag travels as the word "true" or "false".
    case Kind::Bool: return std::string(p.GetValue<bool>() ? "true" : "false");
    case Kind::Null: break;
    }
    return std::string("null");
}

} // namespace

// Receivers are served one after another, so a throw from the property service leaves the social
// log already written and the typed service without the event.
void AnalyticsMaster::TrackEvent(const AnalyticsEvent& event) {
    try {
        const auto& params = event.Paramters;

        auto& social = services::SocialClient::Current();
        if (social.IsInitialized()) {
            // Stays unset for an event without parameters, so the log is told there is no map
            // instead of being given an empty one.
            std::optional<std::vector<services::AppEventParameter>> map;
            if (!params.empty()) {
                map.emplace();
                // Two parameters with the key "id" make the second insert fail and throw before
                // LogAppEvent runs, so none of the three receivers gets the event. With the social
                // client not initialised this check is skipped and repeated keys go through to the
                // others.
                std::set<std::string> keys;
                for (const auto& p : params) {
                    // The log takes a map: one value per key.
                    if (!keys.insert(p.Key).second)
                        throw std::invalid_argument("An item with the same key has already been added. Key: " + p.Key);
                    map->push_back({p.Key, ForSocialLog(p)});
                }
            }
            social.LogAppEvent(event.Title, 0.0, map);
        }

        auto& property = services::PropertyAnalytics::Current();
        if (params.empty()) {
            property.Track(event.Title);
        } else {
            std::vector<services::Property> properties;
            properties.reserve(params.size());
            for (const auto& p : params) properties.push_back({p.Key, ForPropertyService(p)});
            property.Track(event.Title, properties);
        }

        auto& typed = services::ParameterAnalytics::Current();
        if (params.empty()) {
            typed.LogEvent(event.Title);
        } else {
            std::vector<services::Parameter> parameters;
            parameters.reserve(params.size());
            for (const auto& p : params) parameters.push_back({p.Key, ForParameterService(p)});
            typed.LogEvent(event.Title, parameters);
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Something went wrong with Analytics TrackEvent,,, ") + e.what());
    } catch (...) {
        platform::Log::Error("Something went wrong with Analytics TrackEvent,,, unknown failure");
    }
}

void AnalyticsMaster::Init() { StartSocialClient(); }

void AnalyticsMaster::OnApplicationPause(bool paused) {
    if (!paused) StartSocialClient();
}

// Safe to repeat: an initialised client is only activated again, and one that is not yet
// initialised gets another Init call.
void AnalyticsMaster::StartSocialClient() {
    try {
        auto& social = services::SocialClient::Current();
        if (social.IsInitialized()) {
            social.ActivateApp();
        } else {
            // Activation is left to the callback, which captures nothing and looks the client up
            // again when it runs.
            social.Init([] { services::SocialClient::Current().ActivateApp(); });
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("The social client could not start: ") + e.what());
    }
}
