// The report commands on a full working draw file: 32,767 draws and 500
// picks on disk, run as from a shell with their output kept in memory.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "commands/command_line.h"
#include "records/record_lists.h"
#include "reports/draw_selection.h"

namespace {

using namespace vantobel;

struct Bench {
  Bench() : folder(bench_support::makeTempFolder()), data(folder + "/data") {
    std::filesystem::create_directories(data + "/A");
    records = bench_support::fullRecordFiles();
    bench_support::writeBytes(data + "/A/HISTORY.DAT", records::encodeDraws(records.draws));
    bench_support::writeBytes(data + "/A/PICKS.DAT", records::encodePicks(records.picks));
  }
  ~Bench() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Runs a command; its standard output's size, or -1 when it failed.
  long run(const std::vector<std::string>& arguments) const {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    commands::CommandIo io{in, out, err, [](const char*) -> const char* { return nullptr; }};
    if (commands::runCommandLine(arguments, io).exitStatus != commands::kExitDone) return -1;
    return static_cast<long>(out.str().size());
  }

  std::string folder;
  std::string data;  // the data folder; the chart goes beside it, never into it
  bench_support::FullRecordFiles records;
};

Bench& bench() {
  static Bench instance;
  return instance;
}

void addPeakMemory(benchmark::State& state) { state.counters["peak_MB"] = bench_support::peakMegabytes(); }

// The least any prize count can do: for every pick-draw pair, intersect the
// two 64-bit number masks and count the bits.
std::int64_t maskBaseline(const std::vector<std::uint64_t>& pickMasks, const std::vector<std::uint64_t>& drawMasks) {
  std::int64_t bits = 0;
  for (const std::uint64_t pick : pickMasks) {
    for (const std::uint64_t draw : drawMasks) bits += std::popcount(pick & draw);
  }
  return bits;
}

// The whole command: both files read, every pick against every draw, the
// text written; beside it the mask baseline on the same data.
void BM_ReportPrizes(benchmark::State& state) {
  const Bench& b = bench();
  const std::vector<std::string> arguments{"report", "prizes", "--data-dir", b.data};
  long bytes = 0;
  for (auto _ : state) bytes = b.run(arguments);
  if (bytes < 0) state.SkipWithError("report prizes failed");

  std::vector<std::uint64_t> pickMasks;
  std::vector<std::uint64_t> drawMasks;
  for (const records::PickRecord& pick : b.records.picks) pickMasks.push_back(reports::numberMask(pick.numbers));
  for (const records::DrawRecord& draw : b.records.draws) drawMasks.push_back(reports::numberMask(draw.balls));
  const double baseline =
      bench_support::bestMilliseconds([&] { benchmark::DoNotOptimize(maskBaseline(pickMasks, drawMasks)); });
  const double report = bench_support::bestMilliseconds([&] { benchmark::DoNotOptimize(b.run(arguments)); });
  state.counters["baseline_ms"] = baseline;
  state.counters["x_baseline"] = report / baseline;
  state.counters["output_bytes"] = static_cast<double>(bytes);
  addPeakMemory(state);
}
BENCHMARK(BM_ReportPrizes)->Unit(benchmark::kMillisecond);

// The whole command with its SVG file.
void BM_ReportBias(benchmark::State& state) {
  const Bench& b = bench();
  const std::string svg = b.folder + "/bias.svg";
  const std::vector<std::string> arguments{"report", "bias", "--data-dir", b.data, "--svg", svg};
  long bytes = 0;
  for (auto _ : state) bytes = b.run(arguments);
  if (bytes < 0) state.SkipWithError("report bias failed");
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.counters["svg_bytes"] = static_cast<double>(std::filesystem::file_size(svg));
  addPeakMemory(state);
}
BENCHMARK(BM_ReportBias)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vantobel::bench_support::runBenchmarks(argc, argv, "", [] { bench(); });
}
