# Pictures worked out once, when the program is built, instead of at every start: TOOL, run on
# the offscreen platform, writes a C++ file of tables into the build folder, and the file's path
# is left in OUT_VAR for the library that compiles it. What the font library keeps till exit is
# no leak of ours.
function(skellow_built_tables tool file out_var comment)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${file}")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:${tool}> "${out}"
        DEPENDS ${tool}
        COMMENT "${comment}"
        VERBATIM)
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
