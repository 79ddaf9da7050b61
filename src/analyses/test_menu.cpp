#include "analyses/test_menu.h"

namespace vantobel::analyses {

void testMenu(app::Session& /*session*/) {}

}  // namespace vantobel::analyses
