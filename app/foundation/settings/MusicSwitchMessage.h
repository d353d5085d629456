#pragma once
// Beside the menus' music switch: each change the parent makes is said in a message ("Music on",
// "Music off"), so the switch answers even where no music is heard yet.
#include "platform/core/Types.h"

class MusicSwitchMessage : public platform::Component {
public:
    void Start() override;
    void Say(bool on);

    static void Describe(platform::TypeBuilder<MusicSwitchMessage>& t) { t.Method("Say", &MusicSwitchMessage::Say); }
};
