// Runs the model benchmarks and prints book.xml read + write beside the bare QXmlStreamReader pass over the
// same file, from the medians of their repetitions (which take turns).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio() const
    {
        const auto read = m_medians.find("BM_ReadBookXml1000Pages");
        const auto write = m_medians.find("BM_WriteBookXml1000Pages");
        const auto bare = m_medians.find("BM_PlainStreamReaderBookXml1000Pages");
        if (read == m_medians.end() || write == m_medians.end() || bare == m_medians.end() || bare->second <= 0)
            return;
        std::printf("\nbook.xml of 1,000 pages (medians): read %.1f ms + write %.1f ms = %.1f ms; "
                    "bare QXmlStreamReader pass %.1f ms; ratio %.2fx\n",
            read->second, write->second, read->second + write->second, bare->second,
            (read->second + write->second) / bare->second);
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of the three book.xml runs take turns, so that a busy machine weighs on them alike.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
