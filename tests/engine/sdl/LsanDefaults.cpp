// Built-in LeakSanitizer suppressions of this test program, so a plain ctest run passes
// without LSAN_OPTIONS. Keep in step with tools/lsan.supp.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
