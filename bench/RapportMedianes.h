#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the median of each benchmark while the console shows everything:
// by the benchmark's name, followed by "/" and its arguments when it has some.
class RapportMedianes : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                std::string nom = run.run_name.function_name;
                if (!run.run_name.args.empty())
                    nom += "/" + run.run_name.args;
                medianes[nom] = run.GetAdjustedRealTime();
                medianesCpu[nom] = run.GetAdjustedCPUTime();
                for (const auto& [compteur, valeur] : run.counters)
                    compteurs[nom][compteur] = valeur.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medianes;
    std::map<std::string, double> medianesCpu;
    // The medians of each benchmark's own counters, by name.
    std::map<std::string, std::map<std::string, double>> compteurs;
};

// The repetitions of the benchmarks are interleaved, so that a change of the
// machine's load weighs on every median alike.
inline void initialiseEntrelace(int argc, char** argv)
{
    static std::vector<char*> arguments;
    static char entrelace[] = "--benchmark_enable_random_interleaving=true";
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, entrelace);
    int nombreArguments = static_cast<int>(arguments.size());
    benchmark::Initialize(&nombreArguments, arguments.data());
}
