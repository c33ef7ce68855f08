// Under X11, SDL keeps a D-Bus connection whose buffer only a full shutdown frees, which
// would also unload the GL driver; leak checks of sanitizer builds leave it out.
#ifdef LONGHAUL_HAS_FRONTEND
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
