// In a build with the leak checker: the font configuration library behind the plotting library's
// text (`simulate --plot`) keeps its caches for the life of the process, and the driver loader keeps
// its list of loaded drivers; neither is this program's to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libltdl.so\n";
}
