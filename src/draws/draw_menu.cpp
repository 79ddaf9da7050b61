#include "draws/draw_menu.h"

namespace vantobel::draws {

void drawMenu(app::Session& /*session*/) {}

}  // namespace vantobel::draws
