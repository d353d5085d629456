/*
 * Runs the RAM optimisation on waking, and after it the current DownloaderInit step.
 */
#include "app/foundation/StartupOptimizer.h"

#include "app/foundation/Optimizer.h"
#include "app/foundation/StartupSteps.h"

PLATFORM_COMPONENT(StartupOptimizer)

void StartupOptimizer::Awake() {
    Optimizer::OptimizeRAM();
    StartupSteps::Run(StartupSteps::Current().DownloaderInit);
}
