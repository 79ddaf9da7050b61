#include "analyses/maximum_hits.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>

#include "analyses/record_reads.h"
#include "records/catalogue.h"
#include "console/wrap16.h"

namespace vantobel::analyses {

namespace {

using console::wrap16;

constexpr int kEntriesPerLine = 5;
constexpr int kLinesPerPage = 30;
constexpr std::size_t kValues = 1U << 16;

std::size_t valueIndex(std::int16_t number) {
  return static_cast<std::size_t>(static_cast<std::int32_t>(number) - std::numeric_limits<std::int16_t>::min());
}

}  // namespace

// A pick's total is the sum, over its six numbers, of how often that number
// stands among the seven numbers of all draws (repeats and all), so the draws
// are tallied once instead of being read again for every pick. The totals are
// 32-bit: a pick in 32,767 draws can reach 196,602, past any 16-bit total.
std::vector<std::int32_t> countHitTotals(std::span<const records::DrawRecord> draws,
                                         std::span<const records::PickRecord> picks) {
  std::vector<std::int32_t> occurrences(kValues, 0);
  for (const records::DrawRecord& draw : draws) {
    for (const std::int16_t ball : draw.balls) ++occurrences[valueIndex(ball)];
    ++occurrences[valueIndex(draw.bonus)];
  }
  std::vector<std::int32_t> totals;
  totals.reserve(picks.size());
  for (const records::PickRecord& pick : picks) {
    std::int32_t total = 0;
    for (const std::int16_t number : pick.numbers) total += occurrences[valueIndex(number)];
    totals.push_back(total);
  }
  return totals;
}

void printHitsHeader(app::Session& session) {
  console::Printer& printer = session.printer;
  printer.writeText(std::string(28, ' '));
  printer.writeText("HITS BY PICK RECORD NUMBER");
  printer.writeText(std::string(18, ' '));
  printer.writeText("Page ");
  printer.writePicture("##", session.pageNumber);
  printer.endLine();
  session.pageNumber = wrap16(session.pageNumber + 1);
}

void printMaximumHits(app::Session& session) {
  console::Printer& printer = session.printer;
  session.pageNumber = 1;
  printHitsHeader(session);
  printer.endLine();
  // The header is on paper before the counting starts.
  printer.flush();

  session.files.closeAll();
  records::RecordFile& history =
      session.files.open(1, session.drawFilePath(records::kHistoryFile), records::kDrawRecordLength);
  session.drawCount = wrap16(history.recordCount());
  records::RecordFile& pickFile =
      session.files.open(2, session.pickFilePath(records::kPicksFile), records::kPickRecordLength);
  session.pickCount = wrap16(pickFile.recordCount());
  const std::vector<std::int32_t> totals =
      countHitTotals(readDrawRecords(history, session.drawCount), readPickRecords(pickFile, session.pickCount));

  // Most hits first, the lower record number first among equal totals: the
  // order of picking the largest remaining total again and again, without its
  // cost growing with the square of the pick count.
  std::vector<std::size_t> ranking(totals.size());
  std::iota(ranking.begin(), ranking.end(), std::size_t{0});
  std::stable_sort(ranking.begin(), ranking.end(),
                   [&totals](std::size_t a, std::size_t b) { return totals[a] > totals[b]; });

  int column = 1;
  int line = 1;
  for (const std::size_t index : ranking) {
    printer.writePicture("###", static_cast<std::int64_t>(index) + 1);
    printer.writeText("-");
    printer.writePicture("#####,", totals[index]);
    printer.writeText(std::string(7, ' '));
    if (++column == kEntriesPerLine + 1) {
      column = 1;
      ++line;
      printer.endLine();
      if (line == kLinesPerPage + 1) {
        printer.formFeed();
        printHitsHeader(session);
        printer.endLine();
        line = 1;
      }
    }
  }
  printer.formFeed();
}

}  // namespace vantobel::analyses
