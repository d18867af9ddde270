// Defaults of the address sanitizer for the test programs (ASAN_OPTIONS still applies on top).
// The leak checker's thread scan at exit can crash on the dynamic TLS of the GL driver's threads
// in window tests, depending on the binary's layout: leave dynamic TLS out of its tracking.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
