// The program's entry point: command line first, then the application.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vorlik %s\n", VORLIK_VERSION);
            return 0;
        }
    }
    std::fprintf(
        stderr,
        "Vorlik %s: das Hauptfenster gibt es noch nicht; vorlik --version zeigt die Version.\n",
        VORLIK_VERSION);
    return 2;
}
