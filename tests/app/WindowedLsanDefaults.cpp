// Built-in LeakSanitizer suppressions of the app test program, which opens windows: SDL leaves
// libdbus's global state to the process, so a plain ctest run passes without LSAN_OPTIONS.
// Keep in step with tools/lsan.supp.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
