#pragma once
// One narration dialect on the landing page: switching its toggle on chooses that dialect.
#include "app/model/DialectType.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine {

class DialectBtn : public platform::Component {
public:
    ::DialectType DialectType = ::DialectType::Classic;

    void Awake() override;
    // Switches the button's toggle on, which chooses its dialect.
    void SwitchOn();

    static void Describe(platform::TypeBuilder<DialectBtn>& t) { t.Field("DialectType", &DialectBtn::DialectType); }
};

} // namespace Velmoro::Engine
