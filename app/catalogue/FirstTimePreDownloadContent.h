#pragma once
// The first-run pre-download: stores the pictures of every tag that has one and queues a fixed set
// of contents that were never stored before. Nothing in the app calls it yet.
#include "app/model/Content.h"

#include <array>
#include <cstdint>
#include <vector>

class FirstTimePreDownloadContent {
public:
    static constexpr std::array<std::int32_t, 12> PreDownloadIDs = {70, 71, 52, 62, 68, 120, 3, 24, 101, 69, 65, 66};

    static void StartDownloading(const std::vector<Velmoro::Engine::Ver_2::ContentPtr>& contents);
};
