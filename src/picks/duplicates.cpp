#include "picks/duplicates.h"

#include <algorithm>

#include "records/wrap16.h"
#include "picks/pick_file.h"

namespace vantobel::picks {

namespace {

void showCheckingLine(app::Session& session, std::int64_t pass) {
  console::Console& console = session.console;
  console.moveCursor(19, 25);
  console.writeText("Checking No.");
  console.writeNumber(pass);
  console.writeText(" for duplication");
  console.endLine();
  console.present();
}

}  // namespace

void removeDuplicatePicks(app::Session& session, std::vector<records::PickRecord>& picks) {
  std::size_t pass = 1;
  do {
    showCheckingLine(session, static_cast<std::int64_t>(pass));
    session.currentPick = {};
    if (pass <= picks.size()) {
      const records::PickRecord reference = picks[pass - 1];
      session.currentPick = reference.numbers;
      picks.erase(std::remove(picks.begin() + static_cast<std::ptrdiff_t>(pass), picks.end(), reference), picks.end());
    }
    session.pickCount = records::wrap16(static_cast<std::int64_t>(picks.size()));
    ++pass;
  } while (pass < picks.size());
}

void eliminateDuplicatePicks(app::Session& session) {
  std::vector<records::PickRecord> picks = readAllPicks(session);
  removeDuplicatePicks(session, picks);
  replacePickFile(session, picks);
}

}  // namespace vantobel::picks
