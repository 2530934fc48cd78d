// feldvista-icon: writes the program's icon as a PNG file of the given size,
// for installing it beside the program (desktop entry, icon theme).
#include "ui/icon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: feldvista-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "feldvista-icon: SIZE must be 16 to 1024, not '%s'\n", argv[1]);
        return 2;
    }
    if (!MagnifierImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "feldvista-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
