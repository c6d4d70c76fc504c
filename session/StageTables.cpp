#include "StageTables.h"

#include "model/ProjectData.h"

namespace kelvara::session {

void ClearStageTables(StageTables& tables) { tables = StageTables{}; }

DesignResults::~DesignResults() { FreeResultArrays(result); }

}  // namespace kelvara::session
