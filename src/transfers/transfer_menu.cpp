#include "transfers/transfer_menu.h"

namespace vantobel::transfers {

void transferMenu(app::Session& /*session*/) {}

}  // namespace vantobel::transfers
