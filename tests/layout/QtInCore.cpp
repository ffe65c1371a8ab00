// Compiled as the game logic is; it must not build (see CMakeLists.txt).
#include <QObject>

int main() {
    return 0;
}
