#pragma once

#include <cstdint>
#include <vector>

// The options dialog's two previews as drawn when the program was built, at the screen ratios
// most desktops are set to (preview-pixels): the dialog then has them before it is first on
// screen without drawing them.
namespace BuiltPreviews {

struct Picture {
    int index; // in the image set
    int width, height;
    const std::uint32_t* pixels; // premultiplied ARGB, row after row, as the art draws them
};
extern const std::vector<Picture> pictures;

// Gives the shared picture store every one of them.
void keep();

} // namespace BuiltPreviews
