#include "picks/pick_menu.h"

namespace vantobel::picks {

void pickMenu(app::Session& /*session*/) {}

}  // namespace vantobel::picks
