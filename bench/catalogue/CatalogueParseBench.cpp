// Reading the 10,000-content catalogue into entities, against simdjson's bare parse of the same
// bytes in the same run. The catalogue is the demo's large one, generated in memory, or a file.
//   catalogue_parse_bench [--file PATH] [--rounds N]
#include "app/model/CatalogueReader.h"
#include "app/model/CatalogueWriter.h"
#include "tools/democontent/DemoCatalogue.h"

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy, so sorting leaves the caller's series in order. The series must not be empty. With
// 21 values it returns index 10, the middle; with an even count, the upper of the two middle ones.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F> double TimeOnce(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    std::string file;
    int rounds = 21;
    for (int i = 1; i < argc; ++i) {
        // Text that is no number gives 0, which the maximum raises to 1, so the medians have a
        // timing to work on. An option given last, without its value, falls through to the usage
        // message.
        if (std::strcmp(argv[i], "--file") == 0 && i + 1 < argc) file = argv[++i];
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: catalogue_parse_bench [--file PATH] [--rounds N]\n");
            return 2;
        }
    }

    std::string text;
    if (file.empty()) {
        text = Velmoro::Engine::Ver_2::CatalogueWriter::ToJson(democontent::BuildLargeContents(10000)).dump();
    } else {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
        // Copying through the buffer leaves the state of the file stream alone, so it is the
        // failed open that shows here.
        if (!in && text.empty()) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
    }

    const Velmoro::Engine::Ver_2::ContentURLBases bases{"http://127.0.0.1:8080/engine-2-assets/Assets/", "Android"};
    // One parser serves every round, so its buffers grow during the warm-up and are reused in the
    // timed rounds.
    simdjson::dom::parser bare;
    size_t contents = 0;
    std::vector<double> bareTimes, ourTimes;
    // Interleaved rounds, so that both see the same machine load.
    for (int round = 0; round < rounds + 2; ++round) {
        const double b = TimeOnce([&] {
            simdjson::dom::element root;
            // The last argument lets simdjson copy the text into a buffer with the padding it
            // needs past the end, which a string does not promise. Such a copy counts in the bare
            // time.
            if (bare.parse(text.data(), text.size(), true).get(root)) std::abort();
        });
        // Declared outside the timed call and new each round: the reader starts from an empty
        // list, and freeing the entities is not timed.
        std::vector<Velmoro::Engine::Ver_2::ContentPtr> out;
        std::string error;
        const double o = TimeOnce([&] {
            if (!Velmoro::Engine::Ver_2::CatalogueReader::ReadContents(text, bases, out, &error)) {
                std::fprintf(stderr, "catalogue does not read: %s\n", error.c_str());
                std::exit(1);
            }
        });
        contents = out.size();
        // With 21 rounds the loop runs 23 times and drops the first two.
        if (round < 2) continue; // warm-up
        bareTimes.push_back(b);
        ourTimes.push_back(o);
    }

    const double mb = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    const double bareMs = Median(bareTimes), ourMs = Median(ourTimes);
    const double ratio = ourMs / bareMs;
    std::printf("catalogue: %zu contents, %.2f MiB, %d rounds (medians)\n", contents, mb, rounds);
    std::printf("  simdjson bare parse      %8.3f ms  %8.1f MiB/s\n", bareMs, mb / (bareMs / 1000.0));
    std::printf("  parse + convert (ours)   %8.3f ms  %8.1f MiB/s\n", ourMs, mb / (ourMs / 1000.0));
    // The target only changes the printed word; the exit status stays 0 either way.
    std::printf("  ratio %.2fx (target <= 2x: %s)\n", ratio, ratio <= 2.0 ? "met" : "NOT met");
    return 0;
}
