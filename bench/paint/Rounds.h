// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Side-by-side timing: rounds that alternate between the two candidates (the
// one that goes first swaps every round, so drift and cache warmth fall on
// both alike), each round timing a batch of calls; the figure is the median
// over the rounds of the time per call, with the middle half of the rounds'
// own ratios to show how steady the machine was.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

struct Medians {
    double oursUs = 0;
    double stockUs = 0;
    double ratioLow = 0;  // first quartile of the per-round ratios
    double ratioHigh = 0; // third quartile
    double Ratio() const { return stockUs > 0 ? oursUs / stockUs : 0; }
};

// The value at fraction q (0 ... 1) of the samples; sorts them.
inline double Quantile(std::vector<double> &samples, double q)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[size_t(q * double(samples.size() - 1) + 0.5)];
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
    std::vector<double> ratios;
    for (size_t i = 0; i < oursSamples.size(); ++i)
        ratios.push_back(stockSamples[i] > 0 ? oursSamples[i] / stockSamples[i] : 0);
    return {Quantile(oursSamples, 0.5), Quantile(stockSamples, 0.5), Quantile(ratios, 0.25),
            Quantile(ratios, 0.75)};
}
