/*
 * Frees memory first, then runs the downloader step, which is skipped when unset.
 */
#include "app/foundation/startup/StartupOptimizer.h"

#include "app/foundation/base/Optimizer.h"
#include "app/foundation/startup/StartupSteps.h"

void StartupOptimizer::Awake() {
    Optimizer::OptimizeRAM();
    StartupSteps::Run(StartupSteps::Current().DownloaderInit);
}
