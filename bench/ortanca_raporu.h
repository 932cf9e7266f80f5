#pragma once

// A console reporter that also keeps the median real (and processor) time of each benchmark, for the
// closing lines a bench prints (a ratio, a goal met or missed).
#include <benchmark/benchmark.h>

#include "bench/ortak.h"

#include <map>
#include <string>
#include <vector>

class OrtancaRaporu : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& kosular) override {
        for (const Run& k : kosular)
            if (k.run_type == Run::RT_Aggregate && k.aggregate_name == "median")
            {
                m_sure[k.run_name.function_name] = k.GetAdjustedRealTime();
                m_islemci[k.run_name.function_name] = k.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(kosular);
    }
    std::map<std::string, double> m_sure;
    std::map<std::string, double> m_islemci;  // processor time, the same way
};
