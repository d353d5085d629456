#pragma once
// The common road of the three catalogue downloads: fetch the text (or the saved copy), read it on a
// worker of its own, publish, and end the routine only once the worker has published. The saved copy
// is replaced only by a text that was read whole.
#include "app/catalogue/Downloader.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Velmoro::Engine::Repository::detail {

// read: on the worker; reads the text and publishes what it made, true when it was a catalogue (the
// error text otherwise). publishEmpty: publishes the empty catalogue (any thread).
inline platform::Routine DownloadAndPublish(std::string url, std::string name,
                                            std::function<bool(const std::string& text, std::string& error)> read,
                                            std::function<void()> publishEmpty) {
    struct Fetched {
        bool got = false;
        std::string text;
        Downloader::SaveTicket ticket;
    };
    auto fetched = std::make_shared<Fetched>();
    // Made as a named value before it is yielded: g++ 12 destroys temporaries of a co_yield
    // expression twice.
    platform::Routine download = Downloader::Instance()->DownloadJson(
        url, name,
        [fetched](std::string text, Downloader::SaveTicket ticket) {
            fetched->got = true;
            fetched->text = std::move(text);
            fetched->ticket = std::move(ticket);
        },
        nullptr);
    co_yield std::move(download);
    if (!fetched->got) {
        // A failed download, or no saved copy while offline: the start-up still gets a cache.
        publishEmpty();
        co_return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The thread joins when the routine ends, or when it is stopped before the worker is done.
    std::jthread worker([fetched, name, read, publishEmpty, done] {
        std::string error;
        bool ok = false;
        try {
            ok = read(fetched->text, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (ok) {
            fetched->ticket.Accept();
        } else {
            fetched->ticket.Reject();
            platform::Log::Error("The catalogue file " + name + " could not be read: " + error);
            publishEmpty();
        }
        fetched->ticket = {};
        done->store(true);
    });
    while (!done->load()) co_yield nullptr;
}

} // namespace Velmoro::Engine::Repository::detail
