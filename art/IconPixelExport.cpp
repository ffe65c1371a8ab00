// icon-pixels OUT.cpp: the program icon drawn at the sizes its engine offers, written as C++
// tables of premultiplied ARGB pixels. The build runs it, so that showing a window, which sets
// its icon in all of them, draws none.

#include "art/CardArt.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon-pixels OUT.cpp\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    constexpr int kSizes[] = {16, 24, 32, 48, 64};
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "// Made by icon-pixels when the program is built.\n#include <array>\n"
                      "#include <cstdint>\n\nnamespace art::iconPixels {\n\nnamespace {\n");
    for (const int size : kSizes) {
        const QImage icon =
            art::iconImage(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::fprintf(out, "\nconst std::uint32_t icon%d[] = {", size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "\n" : " ",
                             reinterpret_cast<const std::uint32_t*>(icon.constScanLine(y))[x]);
        std::fprintf(out, "\n};\n");
    }
    std::fprintf(out, "\n} // namespace\n\nextern const std::array<int, 5> sizes{");
    for (const int size : kSizes)
        std::fprintf(out, "%d, ", size);
    std::fprintf(out, "};\nextern const std::array<const std::uint32_t*, 5> pixels{");
    for (const int size : kSizes)
        std::fprintf(out, "icon%d, ", size);
    std::fprintf(out, "};\n\n} // namespace art::iconPixels\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
