# The game logic is standard C++: every folder of it is a library of its own that neither
# links nor sees Qt, so a Qt header included there fails to compile. The folders' objects are
# put together into skellow_core, which the program, the tests, the benchmarks and the fuzzer
# link. The folders call each other both ways (a card draws a pile from its pack, a pile's
# rules count the game's piles), so they link as one library, not one by one.

set(SKELLOW_CORE_FOLDERS "" CACHE INTERNAL "The game logic's folder libraries")

# Objects compiled as the game logic is: our own headers only, our warnings, no moc.
function(skellow_core_objects name)
    add_library(${name} OBJECT ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${SKELLOW_WARNINGS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# One folder of the game logic, a part of skellow_core.
function(skellow_core_folder name)
    skellow_core_objects(${name} ${ARGN})
    if(NOT name IN_LIST SKELLOW_CORE_FOLDERS)
        set(SKELLOW_CORE_FOLDERS ${SKELLOW_CORE_FOLDERS} ${name} CACHE INTERNAL "")
    endif()
endfunction()
