// libVLC's plugins (its decoders above all) keep allocations they never free, and are unmapped
// before the sanitizer's leak report, so their stacks name no module a suppression could match.
// Leak checking is therefore off for this test program only; address and undefined-behaviour
// checks stay on, and our own code's leaks are checked by the other programs.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
