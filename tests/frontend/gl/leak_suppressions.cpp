// Under X11, SDL keeps a D-Bus connection whose buffer is only freed by a full shutdown,
// which would also unload the GL driver (and Mesa leaks then). Not ours to chase.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
