#pragma once

#include "app/session.h"

namespace vantobel::analyses {

// Asks for a wheel of 7 to 49 numbers and shows for 3 seconds how many
// different six-number picks it can form.
void wheelLimit(app::Session& session);

}  // namespace vantobel::analyses
