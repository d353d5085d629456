#pragma once
// The parent of the landing page's dialect buttons: keeps the content's dialects (none for an English
// content) and switches on the stored default, else the first one left.
#include "app/model/Content.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine {

class DialectViewCreator : public platform::Component {
public:
    void Init(const Ver_2::Content& content);

    static void Describe(platform::TypeBuilder<DialectViewCreator>&) {}
};

} // namespace Velmoro::Engine
