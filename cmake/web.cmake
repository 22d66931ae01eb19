# The program as one web page, with emscripten (emcmake cmake --preset web):
# the platform folder host/web, the link of a module whose wasm is inline,
# and the page around it, whist.html, in the build directory.
#
# Every run ends by throwing ProgramEnd, so exceptions are caught (off by
# default there). The key wait blocks by setting the stack aside until the
# page has a key (Asyncify), which needs no thread and no spinning.
if(NOT EMSCRIPTEN)
  return()
endif()

set(WHIST_PLATFORM web)
# The page's tests in browsers are this build's (ctest --preset web); the
# program's own tests are the native build's.
enable_testing()
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/web)
add_compile_options(-fexceptions -Oz -flto)

# Asyncify instruments each function that may be on the stack while the
# program waits for a key. Exceptions are caught through JavaScript (the
# module's invoke_ functions), so it must take almost every function for
# one. The C++ and C libraries' own string, container, allocation,
# formatting, number-reading and exception code calls nothing of the
# program's: no key wait is ever below it, and it is left as it is.
set(WHIST_WEB_NEVER_WAITING
  "std::__2::basic_string*" "std::__2::vector*" "std::__2::__split_buffer*" "std::__2::allocator*"
  "std::__2::__vector_base*" "std::__2::to_string*" "std::__2::__throw*" "byn*std::__2::__throw*"
  "std::logic_error*" "std::out_of_range*" "std::length_error*" "std::terminate*"
  "operator new*" "__cxxabiv1::*" "__dynamic_cast" "__cxa_*"
  snprintf printf_core out pad __shgetc strtox scanexp)
list(TRANSFORM WHIST_WEB_NEVER_WAITING PREPEND "'")
list(TRANSFORM WHIST_WEB_NEVER_WAITING APPEND "'")
list(JOIN WHIST_WEB_NEVER_WAITING "," WHIST_WEB_NEVER_WAITING)

# The page hands the module its compiled wasm (instantiateWasm) and the
# bridge (page); the module reads no other setting of it.
set(WHIST_WEB_LINK_OPTIONS
  -fexceptions -Oz -flto
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 "-sASYNCIFY_REMOVE=[${WHIST_WEB_NEVER_WAITING}]"
  -sMODULARIZE -sEXPORT_NAME=createWhist -sINVOKE_RUN=0
  -sEXPORTED_FUNCTIONS=_main,_whist_check -sEXPORTED_RUNTIME_METHODS=ccall
  "-sINCOMING_MODULE_JS_API=['page','instantiateWasm']" -sTEXTDECODER=2 -sMALLOC=emmalloc
  -sENVIRONMENT=web -sFILESYSTEM=0 -sSINGLE_FILE=1 -sDYNAMIC_EXECUTION=0)

# The page's script is every .js file of host/web/page, ES modules that
# esbuild bundles from main.js on.
file(GLOB WHIST_PAGE_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/web/page/*.js)
# Its words in every language but English are those of po/.
file(GLOB WHIST_PAGE_TRANSLATIONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(WHIST_PAGE_SOURCES
  ${PROJECT_SOURCE_DIR}/host/web/page/whist.html
  ${PROJECT_SOURCE_DIR}/host/web/page/page.css
  ${WHIST_PAGE_SCRIPTS}
  ${PROJECT_SOURCE_DIR}/host/web/page/make_page.py
  ${PROJECT_SOURCE_DIR}/host/web/page/page_words.py
  ${WHIST_PAGE_TRANSLATIONS})

# After the rest of the project: the executable is defined by then.
function(whist_web_page)
  target_link_options(whist PRIVATE ${WHIST_WEB_LINK_OPTIONS})
  file(GLOB tables ${PROJECT_SOURCE_DIR}/examples/*.DAT)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # The program's constants as the page takes them, printed by the program
  # itself: compiled from its headers, and run by Node at build time (the
  # Node that runs emscripten, without the flags emscripten's emulator
  # gives it, which a newer Node refuses).
  find_program(WHIST_NODE node REQUIRED)
  add_executable(whist_page_constants ${PROJECT_SOURCE_DIR}/host/web/page/program_constants.cpp)
  # The libraries give it their headers' settings; it calls none of them.
  target_link_libraries(whist_page_constants PRIVATE whist_app whist_host_web whist_warnings)
  target_link_options(whist_page_constants PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/whist.html
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/host/web/page/make_page.py
            --module $<TARGET_FILE:whist> --tables ${tables}
            --version ${PROJECT_VERSION} --output ${PROJECT_BINARY_DIR}/whist.html
            -- ${WHIST_NODE} $<TARGET_FILE:whist_page_constants>
    DEPENDS whist whist_page_constants ${WHIST_PAGE_SOURCES} ${tables}
    COMMENT "Making the page whist.html")
  # The site, site/ beside the page: the page as index.html, with what
  # installs it and keeps it offline (host/web/site/make_site.py).
  set(site ${PROJECT_BINARY_DIR}/site)
  set(site_maker ${PROJECT_SOURCE_DIR}/host/web/site)
  add_custom_command(
    OUTPUT ${site}/index.html ${site}/manifest.webmanifest ${site}/service-worker.js
           ${site}/icon-192.png ${site}/icon-512.png ${site}/robots.txt
    COMMAND Python3::Interpreter ${site_maker}/make_site.py --page ${PROJECT_BINARY_DIR}/whist.html
            --output ${site}
    DEPENDS ${PROJECT_BINARY_DIR}/whist.html ${site_maker}/make_site.py ${site_maker}/icon.py
            ${site_maker}/service-worker.js ${PROJECT_SOURCE_DIR}/host/web/page/page_words.py
            ${PROJECT_SOURCE_DIR}/host/web/page/words.js ${WHIST_PAGE_TRANSLATIONS}
    COMMENT "Making the site site/")
  add_custom_target(page ALL DEPENDS ${PROJECT_BINARY_DIR}/whist.html ${site}/index.html)
endfunction()
cmake_language(DEFER CALL whist_web_page)
