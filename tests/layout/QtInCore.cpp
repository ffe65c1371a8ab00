// Compiled as every folder of the game logic is (see CMakeLists.txt): it builds only while no
// Qt header can be found from there, whatever the compiler would say on including one.
#if __has_include(<QObject>) || __has_include(<QtCore/QObject>)
#error "the game logic can see Qt's headers"
#endif

int main() {
    return 0;
}
