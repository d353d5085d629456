#pragma once
// What the home list asks of pieces built elsewhere: the notification hub that tells the trash
// control to look again. The composition root (app/App.cpp) fills it; unset, nothing is posted.
#include "platform/core/Object.h"

#include <functional>

struct HomeListSeams {
    // Posts "UpdateTrashIconState" with the list as sender and no data.
    std::function<void(platform::Component& sender)> PostUpdateTrashIconState;

    static HomeListSeams& Current() {
        static HomeListSeams seams;
        return seams;
    }
    static void Reset() { Current() = HomeListSeams{}; }
};
