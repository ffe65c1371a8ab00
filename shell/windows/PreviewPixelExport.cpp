// preview-pixels OUT.cpp: the two pictures the options dialog's previews show, at the screen
// ratios most desktops are set to, written as C++ tables of their pixels. The build runs it, so
// that the dialog draws neither, and starts no thread for them, before it is first on screen.

#include "platform/qt/PictureCache.h"
#include "shell/windows/frmSkellowOptions.h"

#include <QGuiApplication>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: preview-pixels OUT.cpp\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "// Made by preview-pixels when the program is built.\n"
                      "#include \"shell/windows/BuiltPreviews.h\"\n\nnamespace BuiltPreviews {\n\n"
                      "namespace {\n");
    PictureCache cache;
    std::vector<PictureCache::Key> made;
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
        for (const PictureCache::Key& key : frmSkellowOptions::previewPictures(ratio)) {
            const QImage picture = cache.picture(key.index, key.devicePixels);
            std::fprintf(out, "\nconst std::uint32_t picture%zu[] = {", made.size());
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    std::fprintf(
                        out, "%s0x%08x,", x % 8 == 0 ? "\n" : " ",
                        reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y))[x]);
            std::fprintf(out, "\n};\n");
            made.push_back(key);
        }
    std::fprintf(out, "\n} // namespace\n\nconst std::vector<Picture> pictures{\n");
    for (std::size_t i = 0; i < made.size(); ++i)
        std::fprintf(out, "    {%d, %d, %d, picture%zu},\n", made[i].index,
                     made[i].devicePixels.width(), made[i].devicePixels.height(), i);
    std::fprintf(out, "};\n\n} // namespace BuiltPreviews\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
