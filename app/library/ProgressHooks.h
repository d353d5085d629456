#pragma once
// Plugs the progress record and the badges into the rooms that call them through seams: the home
// load's StartApp score, the catalogue's "has completed anything" question and the splash's badge
// loading. The splash's step is set when the program starts; the other two when it runs.
class ProgressHooks {
public:
    static void Install();
    // What the home load calls on every load: one more StartApp.
    static void RegisterHomeLoad();
};
