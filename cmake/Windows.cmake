# Libraries of the Windows cross-build (herramientas/windows): SDL2 built from its own sources,
# Dear ImGui with its SDL2 and OpenGL3 backends compiled here, {fmt} header-only, stb's PNG
# reader and writer. OpenGL comes through SDL (src/pintor/gl_windows.cpp), not libepoxy.
if(NOT EXISTS "${ZEVOZUV_WINDOWS_FUENTES}/imgui/imgui.cpp")
  message(FATAL_ERROR "No están las fuentes de Windows en «${ZEVOZUV_WINDOWS_FUENTES}»: usa herramientas/windows")
endif()
find_package(SDL2 REQUIRED CONFIG)

set(imgui_dir "${ZEVOZUV_WINDOWS_FUENTES}/imgui")
add_library(imgui_windows STATIC
  "${imgui_dir}/imgui.cpp" "${imgui_dir}/imgui_draw.cpp" "${imgui_dir}/imgui_tables.cpp"
  "${imgui_dir}/imgui_widgets.cpp" "${imgui_dir}/imgui_demo.cpp"
  "${imgui_dir}/backends/imgui_impl_sdl.cpp" "${imgui_dir}/backends/imgui_impl_opengl3.cpp"
  "${CMAKE_SOURCE_DIR}/cmake/imgui_stdlib.cpp")
target_include_directories(imgui_windows SYSTEM PUBLIC "${imgui_dir}" "${imgui_dir}/backends")
target_compile_options(imgui_windows PRIVATE -w -O2)
target_link_libraries(imgui_windows PUBLIC SDL2::SDL2)

add_library(cabeceras_windows INTERFACE)
target_include_directories(cabeceras_windows SYSTEM INTERFACE "${ZEVOZUV_WINDOWS_FUENTES}/cabeceras")
target_compile_definitions(cabeceras_windows INTERFACE FMT_HEADER_ONLY)

# Everything the host links against on Windows; a console program that opens its own window.
# The C++ runtime and the thread library are linked in, so only SDL2.dll goes beside the game.
set(ZEVOZUV_BIBLIOTECAS SDL2::SDL2 imgui_windows cabeceras_windows opengl32 ws2_32 winmm bcrypt -static)
