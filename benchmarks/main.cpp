// Measures the libraries against yardsticks of the same run, and exits with 1 if a target is
// missed. With --brief it only shows that all this still works, and does not judge the figures.

#include <WebAPI/platform/Console.h>
#include <benchmarks/Requests.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

/// Prints and keeps the median of each benchmark's repetitions.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // OO_None turns off colour and tabular layout.
    MedianReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A benchmark that skipped itself with an error ends the program here, so no figure is
            // formed from it.
            if (run.error_occurred) throw std::runtime_error(run.error_message);
            // Single repetitions and the other aggregates, such as the mean, are passed over.
            if (run.aggregate_name != "median") continue;
            // The key is the name without the aggregate's suffix, for example
            // "barePost/real_time". `at` throws if a benchmark did not set its items processed.
            rates_[run.run_name.str()] = run.counters.at("items_per_second");
            ConsoleReporter::ReportRuns({run});
        }
    }

    /// Stations, or requests, per second.
    double rate(const std::string& name) const { return rates_.at(name); }

private:
    std::map<std::string, double> rates_;
};

enum class Bound { AtLeast, AtMost };

// One row of the table. Both bounds include the target itself, so a growth of exactly 0 threads is
// met.
struct Figure {
    const char* name;
    double value;
    Bound bound;
    double target;

    bool isMet() const { return bound == Bound::AtLeast ? value >= target : value <= target; }
};

// The medians are rates, so a ratio of times is the inverse ratio of rates. If parsing does
// 700,000 stations per second and decoding 100,000, parsing / decoding is 7: decoding takes seven
// times as long. A name that no benchmark reported makes `rate` throw.
std::vector<Figure> figuresOf(const MedianReporter& medians, const Bench::Growth& growth) {
    using enum Bound;
    const double decoding = medians.rate("createResponseBody/200/real_time");
    const double straightforward = medians.rate("straightforwardDecoder/200/real_time");
    const double parsing = medians.rate("parseAlone/200/real_time");
    const double large = medians.rate("createResponseBody/20000/real_time");
    const double parallel = medians.rate("createResponseBody/200/real_time/threads:4");
    const double request = medians.rate("getStationStatus/real_time");
    const double post = medians.rate("barePost/real_time");
    return {
        {"200 stations: speed / straightforward decoder", decoding / straightforward, AtLeast, 3},
        {"200 stations: time / XML parse alone", parsing / decoding, AtMost, 7},
        {"20,000 stations: time for each / at 200", decoding / large, AtMost, 1.5},
        {"4 threads, one key: throughput / 1 thread", parallel / decoding, AtLeast, 3},
        {"getStationStatus: time / bare POST", post / request, AtMost, 3},
        {"64 in flight: MiB more after the first tenth", growth.residentMiB, AtMost, 2},
        {"64 in flight: threads more", growth.threads, AtMost, 0},
    };
}

bool printTable(const std::vector<Figure>& figures) {
    bool allMet = true;
    std::printf("\n%-48s %7s  %s\n", "work", "figure", "target");
    for (const Figure& figure : figures) {
        std::printf("%-48s %7.2f  %-8s %-4g %s\n", figure.name, figure.value,
                    figure.bound == Bound::AtLeast ? "at least" : "at most", figure.target,
                    figure.isMet() ? "ok" : "MISS");
        // No early exit, so the rows after a miss are printed as well.
        allMet = allMet && figure.isMet();
    }
    return allMet;
}

void configure(char* program, bool brief) {
    // The library computes aggregates only from two repetitions up, so even a brief run needs two
    // for the reporter to find a median.
    std::string repetitions = brief ? "--benchmark_repetitions=2" : "--benchmark_repetitions=9";
    std::string seconds = brief ? "--benchmark_min_time=0.02" : "--benchmark_min_time=0.2";
    // Mixes the repetitions of different benchmarks, so that a slow spell of the machine does not
    // fall on one of them alone and distort a ratio.
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    // Initialize takes mutable character pointers, hence strings instead of literals. Only these
    // options reach it; the program's own command line is not passed on.
    std::vector arguments{program, repetitions.data(), seconds.data(), interleaved.data()};
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

}  // namespace

int main(int argc, char** argv) {
    const bool brief = argc > 1 && std::string_view(argv[1]) == "--brief";
    // Must stay ahead of the soak and the benchmarks. A forked child has only the calling thread,
    // so a lock held by another thread would stay locked in it.
    Bench::startGateway();
    Corvane::Console::setConsoleSink(nullptr);
    Corvane::Console::setLogSink(nullptr);

    // First, while the heap has no freed room in which growth could hide.
    const Bench::Growth growth = Bench::soak(brief ? 2'000 : 100'000);

    configure(argv[0], brief);
    MedianReporter medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    // The table is printed first in either mode; `brief` then turns a miss into exit code 0.
    return printTable(figuresOf(medians, growth)) || brief ? 0 : 1;
}
