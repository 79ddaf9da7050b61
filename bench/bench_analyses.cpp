// The analyses against a full working draw file: 32,767 draws and 500 picks on
// disk, reports to a printer that writes a file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analyses/frequency.h"
#include "analyses/maximum_hits.h"
#include "analyses/record_reads.h"
#include "analyses/trace.h"
#include "records/catalogue.h"
#include "app/session.h"
#include "bench_support.h"
#include "platform/drives.h"
#include "platform/failures.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/random_source.h"
#include "records/draw_record.h"
#include "records/pick_record.h"
#include "testing/fake_clock.h"
#include "testing/fake_terminal.h"

namespace {

using namespace vantobel;

constexpr int kDraws = 32767;
constexpr int kPicks = 500;

std::vector<std::int16_t> distinctNumbers(std::mt19937& generator, int count) {
  std::array<std::int16_t, 49> numbers{};
  std::iota(numbers.begin(), numbers.end(), std::int16_t{1});
  std::shuffle(numbers.begin(), numbers.end(), generator);
  return {numbers.begin(), numbers.begin() + count};
}

template <typename Record, std::size_t N>
void writeFile(const std::string& path, const std::vector<Record>& records,
               std::array<std::uint8_t, N> (*encode)(const Record&)) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  for (const Record& record : records) {
    const auto bytes = encode(record);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
  }
  std::fclose(file);
}

// The program on a real file system with a full draw file and pick file.
struct Bench {
  Bench() : folder(makeFolder()), printer(folder + "/LPT1.TXT"), drives(files, folder) {
    session.drawDrive = 'C';
    session.pickDrive = 'C';
    std::mt19937 generator(1987);
    std::vector<records::DrawRecord> draws;
    for (int k = 1; k <= kDraws; ++k) {
      const std::vector<std::int16_t> numbers = distinctNumbers(generator, 7);
      records::DrawRecord draw;
      draw.lineNumber = static_cast<std::int16_t>(k);
      draw.drawNumber = static_cast<std::int16_t>(k);
      draw.machine = static_cast<std::int16_t>(1 + k % 2);
      draw.ballSet = static_cast<char>('A' + k % 4);
      draw.month = static_cast<std::int16_t>(1 + k % 12);
      draw.day = static_cast<std::int16_t>(1 + k % 28);
      draw.year = static_cast<std::int16_t>(86 + k % 14);
      draw.drawType = k % 3 == 0 ? 'T' : 'G';
      std::copy_n(numbers.begin(), 6, draw.balls.begin());
      draw.bonus = numbers[6];
      draws.push_back(draw);
    }
    std::vector<records::PickRecord> picks;
    for (int k = 0; k < kPicks; ++k) {
      records::PickRecord pick;
      const std::vector<std::int16_t> numbers = distinctNumbers(generator, 6);
      std::copy(numbers.begin(), numbers.end(), pick.numbers.begin());
      std::sort(pick.numbers.begin(), pick.numbers.end());
      picks.push_back(pick);
    }
    writeFile(session.drawFilePath(records::kHistoryFile), draws, records::encodeDraw);
    writeFile(session.pickFilePath(records::kPicksFile), picks, records::encodePick);
  }
  ~Bench() {
    session.files.closeAll();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantobel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw platform::SystemFailure("mkdtemp", pattern, errno);
    return pattern;
  }

  std::string folder;
  testing::FakeClock clock;
  testing::FakeTerminal terminal{clock};
  platform::ClockSeededRandom random;
  platform::PosixFileSystem files;
  bench_support::ReportFilePrinter printer;
  platform::DriveMap drives;
  platform::Platform devices{terminal, clock, random, files, printer, drives};
  app::Session session{devices};
};

Bench& bench() {
  static Bench instance;
  return instance;
}

void addPeakMemory(benchmark::State& state) { state.counters["peak_MB"] = bench_support::peakMegabytes(); }

// Reading both files into memory and counting every pick's hits.
void BM_MaximumHitsCounting(benchmark::State& state) {
  app::Session& session = bench().session;
  for (auto _ : state) {
    session.files.closeAll();
    records::RecordFile& history =
        session.files.open(1, session.drawFilePath(records::kHistoryFile), records::kDrawRecordLength);
    records::RecordFile& picks =
        session.files.open(2, session.pickFilePath(records::kPicksFile), records::kPickRecordLength);
    const auto totals = analyses::countHitTotals(analyses::readDrawRecords(history, history.recordCount()),
                                                 analyses::readPickRecords(picks, picks.recordCount()));
    benchmark::DoNotOptimize(totals.data());
  }
  addPeakMemory(state);
}
BENCHMARK(BM_MaximumHitsCounting)->Unit(benchmark::kMillisecond);

// The counting alone, on records already in memory.
void BM_MaximumHitsCountingInMemory(benchmark::State& state) {
  app::Session& session = bench().session;
  session.files.closeAll();
  records::RecordFile& history =
      session.files.open(1, session.drawFilePath(records::kHistoryFile), records::kDrawRecordLength);
  records::RecordFile& pickFile =
      session.files.open(2, session.pickFilePath(records::kPicksFile), records::kPickRecordLength);
  const auto draws = analyses::readDrawRecords(history, history.recordCount());
  const auto picks = analyses::readPickRecords(pickFile, pickFile.recordCount());
  for (auto _ : state) {
    const auto totals = analyses::countHitTotals(draws, picks);
    benchmark::DoNotOptimize(totals.data());
  }
  addPeakMemory(state);
}
BENCHMARK(BM_MaximumHitsCountingInMemory)->Unit(benchmark::kMillisecond);

void BM_MaximumHitsReport(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    analyses::printMaximumHits(b.session);
    b.session.endOperation();
  }
  state.counters["printed_bytes"] = static_cast<double>(b.printer.lastJobBytes());
  addPeakMemory(state);
}
BENCHMARK(BM_MaximumHitsReport)->Unit(benchmark::kMillisecond);

void BM_Frequency(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    analyses::printFrequency(b.session);
    b.session.endOperation();
  }
  state.counters["printed_bytes"] = static_cast<double>(b.printer.lastJobBytes());
  addPeakMemory(state);
}
BENCHMARK(BM_Frequency)->Unit(benchmark::kMillisecond);

// Pick 1 through every draw: the pick question answered, then the report.
void BM_TracePick(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    b.terminal.type("1{Enter}y");
    analyses::tracePick(b.session);
    b.session.endOperation();
  }
  state.counters["printed_bytes"] = static_cast<double>(b.printer.lastJobBytes());
  addPeakMemory(state);
}
BENCHMARK(BM_TracePick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("Peak memory (getrusage ru_maxrss): %.1f MB\n", bench_support::peakMegabytes());
  return 0;
}
