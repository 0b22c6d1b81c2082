# The WebAssembly programs, both in the build's top folder:
#   nordax.html  the page: one file with the program and its script inlined,
#                that loads nothing from elsewhere;
#   nordax.js    the headless program for node, files through node's own.
# Both are single files: node then needs no fetch to load the code either.
# Each is linked in a folder of its own, since the linker's work files are
# named after the program, and then copied up.
set(web_dir ${PROJECT_SOURCE_DIR}/host/web)

function(nordax_web_program target suffix)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME nordax SUFFIX ${suffix}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${target})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${PROJECT_BINARY_DIR}/nordax${suffix})
endfunction()

add_executable(nordax_page page_main.cpp)
target_link_libraries(nordax_page PRIVATE nordax_page_options nordax_web)
nordax_web_program(nordax_page .html)
set_target_properties(nordax_page PROPERTIES LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/page.js")
# main makes the show; the page's script then gives it its turns, so the
# runtime stays when main returns. The show's timeline keeps a state every
# 128 frames, some 14 MB in all: the memory grows to hold it.
target_link_options(nordax_page PRIVATE
  -sENVIRONMENT=web -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1
  --shell-file ${web_dir}/shell.html --pre-js ${web_dir}/page.js)

add_executable(nordax_node node_main.cpp)
target_link_libraries(nordax_node PRIVATE nordax_options nordax_headless nordax_node_support)
target_compile_definitions(nordax_node PRIVATE NORDAX_VERSION="${PROJECT_VERSION}")
nordax_web_program(nordax_node .js)
target_link_options(nordax_node PRIVATE ${NORDAX_NODE_LINK_OPTIONS})
