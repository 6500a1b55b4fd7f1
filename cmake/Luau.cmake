# Builds the pinned Luau sources (Common, Ast, Bytecode, Compiler, VM, CodeGen) as static libraries.
if(NOT EXISTS "${ZEVOZUV_LUAU_DIR}/VM/src/lapi.cpp")
  message(FATAL_ERROR "No están las fuentes de Luau en ${ZEVOZUV_LUAU_DIR}: ejecuta herramientas/preparar")
endif()

set(LUAU_DEFINES LUA_API=extern\ \"C\" LUACODE_API=extern\ \"C\" LUA_VECTOR_SIZE=3)
# Luau is always optimised: the test build sanitises our code, not the VM.
set(LUAU_FLAGS -w -O2 -fno-math-errno)
# Fuzzing the scripts steers by which paths of the VM they take.
if(ZEVOZUV_FUZZ)
  list(APPEND LUAU_FLAGS -fsanitize=fuzzer-no-link
       -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz_sin_cobertura.txt)
endif()

function(luau_lib nombre)
  file(GLOB fuentes "${ZEVOZUV_LUAU_DIR}/${nombre}/src/*.cpp")
  add_library(luau_${nombre} STATIC ${fuentes})
  string(TOLOWER luau_${nombre} alias)
  add_library(${alias} ALIAS luau_${nombre})
  target_compile_features(luau_${nombre} PUBLIC cxx_std_17)
  target_compile_definitions(luau_${nombre} PUBLIC ${LUAU_DEFINES})
  target_compile_options(luau_${nombre} PRIVATE ${LUAU_FLAGS})
  target_include_directories(luau_${nombre} SYSTEM PUBLIC "${ZEVOZUV_LUAU_DIR}/${nombre}/include")
endfunction()

luau_lib(Common)
luau_lib(Ast)
luau_lib(Bytecode)
luau_lib(Compiler)
luau_lib(VM)
luau_lib(CodeGen)
target_include_directories(luau_Common SYSTEM PUBLIC "${ZEVOZUV_LUAU_DIR}/Common/include")
target_link_libraries(luau_Ast PUBLIC luau_Common)
target_link_libraries(luau_Bytecode PUBLIC luau_Common)
target_link_libraries(luau_Compiler PUBLIC luau_Ast luau_Bytecode)
target_link_libraries(luau_VM PUBLIC luau_Common)
# The native code generator reaches into the VM's internals.
target_compile_definitions(luau_CodeGen PUBLIC LUACODEGEN_API=extern\ \"C\")
target_include_directories(luau_CodeGen PRIVATE "${ZEVOZUV_LUAU_DIR}/VM/src")
target_link_libraries(luau_CodeGen PUBLIC luau_VM luau_Common)
