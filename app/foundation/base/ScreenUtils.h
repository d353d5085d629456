#pragma once

class ScreenUtils {
public:
    // From this diagonal on a device counts as a tablet.
    static constexpr float TabletStartingDiagonalInches = 4.2f;

    // The screen's diagonal in inches, from its pixel size and reported density (the emulated
    // device always reports a density, never 0).
    static float DeviceDiagonalSizeInInches();
};
