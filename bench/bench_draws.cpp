// Printing every draw of a full working draw file (32,767 draws) to the file
// printer: within 100 ms a listing, with peak memory under 16 MB.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench_support.h"
#include "draws/draw_file.h"
#include "draws/draw_print.h"
#include "platform/file_system.h"
#include "platform/random_source.h"
#include "records/catalogue.h"
#include "records/draw_record.h"
#include "testing/fake_clock.h"
#include "testing/fake_terminal.h"

namespace {

using namespace vantobel;

constexpr int kFullDrawFile = 32767;

void BM_PrintAllDraws(benchmark::State& state) {
  char folderTemplate[] = "/tmp/vantobel-bench-XXXXXX";
  const std::string folder = ::mkdtemp(folderTemplate);

  testing::FakeClock clock;
  testing::FakeTerminal terminal{clock};
  platform::ClockSeededRandom random;
  platform::PosixFileSystem files;
  bench_support::ReportFilePrinter printer(folder + "/LPT1.TXT");
  platform::DriveMap drives{files, folder};
  platform::Platform devices{terminal, clock, random, files, printer, drives};
  app::Session session{devices};
  session.drawDrive = 'C';

  {
    std::ofstream history(session.drawFilePath(records::kHistoryFile), std::ios::binary);
    for (int k = 1; k <= kFullDrawFile; ++k) {
      records::DrawRecord draw;
      draw.lineNumber = static_cast<std::int16_t>(k);
      draw.drawNumber = static_cast<std::int16_t>(k);
      draw.machine = static_cast<std::int16_t>(1 + k % 2);
      draw.ballSet = static_cast<char>('A' + k % 4);
      draw.month = static_cast<std::int16_t>(1 + k % 12);
      draw.day = static_cast<std::int16_t>(1 + k % 31);
      draw.year = static_cast<std::int16_t>(86 + k % 14);
      draw.drawType = k % 3 == 0 ? 'T' : 'G';
      for (int b = 0; b < 6; ++b)
        draw.balls[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(1 + (k + 7 * b) % 49);
      draw.bonus = static_cast<std::int16_t>(1 + (k + 43) % 49);
      const records::DrawBytes bytes = records::encodeDraw(draw);
      history.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
  }

  for (auto _ : state) {
    state.PauseTiming();
    draws::showDrawCount(session);
    terminal.clearPauses();
    terminal.type("a ");
    state.ResumeTiming();

    draws::printDraws(session);
    session.endOperation();
  }

  state.counters["draws"] = session.drawCount;
  state.counters["printed_bytes"] = static_cast<double>(printer.lastJobBytes());
  state.counters["peak_MB"] = bench_support::peakMegabytes();
  session.files.closeAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrintAllDraws)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vantobel::bench_support::runBenchmarks(argc, argv, "; listing target: under 100 ms");
}
