#pragma once
// The collection header that stays in view over an expanded collection's contents: it shows the
// collection whose contents are scrolling past, and slides in with the next one.
#include "app/library/list/CollectionCoverView.h"
#include "platform/core/Types.h"

class BasicVelmoroContentList;

class VelmoroHierarchyStickyHeader : public platform::Component {
public:
    platform::Handle<CollectionCoverView> ActiveHeader;
    platform::Handle<CollectionCoverView> ExpectedHeader;

    void Init(BasicVelmoroContentList& list);
    void LateUpdate() override;
    static void Describe(platform::TypeBuilder<VelmoroHierarchyStickyHeader>& t);

private:
    platform::Handle<BasicVelmoroContentList> list_;
    platform::Vector3 restingPosition_;
    bool initialised_ = false;
};
