#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the median of each benchmark while the console shows everything.
class RapportMedianes : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medianes[run.run_name.function_name] = run.GetAdjustedRealTime();
                medianesCpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medianes;
    std::map<std::string, double> medianesCpu;
};

// Starts the library with the repetitions of the benchmarks interleaved, so
// that a change of the machine's load weighs on every median alike.
inline void initialiseEntrelace(int argc, char** argv)
{
    static char entrelace[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, entrelace);
    int nombreArguments = static_cast<int>(arguments.size());
    benchmark::Initialize(&nombreArguments, arguments.data());
}
