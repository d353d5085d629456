#pragma once
#include <random>
#include <utility>
#include <vector>

class RandomUtils {
public:
    // Fisher-Yates from the end with the class's own generator: with n from the count down to 2,
    // draw k in [0, n - 1], then swap the elements at k and n - 1. Fewer than two elements draw
    // nothing.
    template <typename T> static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const size_t k = Draw(n);
            --n;
            T value = std::move(list[k]);
            list[k] = std::move(list[n]);
            list[n] = std::move(value);
        }
    }

    // How many numbers the generator has drawn (tests).
    static long long DrawCount();
    // Seeds the generator (tests; the app leaves it unseeded).
    static void Seed(unsigned seed);

private:
    // Uniform in [0, n - 1].
    static size_t Draw(size_t n);
};
