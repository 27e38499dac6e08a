#pragma once
// Side-by-side timing: rounds that alternate between the two candidates (the
// one that goes first swaps every round, so drift and cache warmth fall on
// both alike), each round timing a batch of calls; the figure is the median
// over the rounds of the time per call.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

struct Medians {
    double oursUs = 0;
    double stockUs = 0;
    double Ratio() const { return stockUs > 0 ? oursUs / stockUs : 0; }
};

inline double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

inline double MicrosecondsPerCall(int calls, const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        call();
    return double(timer.nsecsElapsed()) / 1000.0 / calls;
}

inline Medians AlternateRounds(int rounds, int calls, const std::function<void()> &ours,
                               const std::function<void()> &stock)
{
    std::vector<double> oursSamples, stockSamples;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            oursSamples.push_back(MicrosecondsPerCall(calls, ours));
            stockSamples.push_back(MicrosecondsPerCall(calls, stock));
        } else {
            stockSamples.push_back(MicrosecondsPerCall(calls, stock));
            oursSamples.push_back(MicrosecondsPerCall(calls, ours));
        }
    }
    return {Median(oursSamples), Median(stockSamples)};
}
