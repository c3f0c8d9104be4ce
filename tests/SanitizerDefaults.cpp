// Linked into every test program. Leaks inside system libraries that the
// tests do not own (the GL driver, the D-Bus connection SDL opens, font
// caches) are not the project's; LeakSanitizer is told to ignore them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libSDL2\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:_dri.so\n"
           "leak:swrast_dri.so\n"
           "leak:libfontconfig\n"
           "leak:libX11\n";
}
