# The browser build's page: index.html (web/shell.html), index.js, index.wasm and index.data
# (the fonts, subset to the game's glyphs) in the build folder, as lullaby_webhost serves them.
# Included from app/, where the executable is made.
set(LH_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts)
# The subset keeps the characters the sources write, so it is cut again when any source changes
# (a new glyph in a label would otherwise show blank until a clean build).
file(GLOB_RECURSE web_font_texts CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
  ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
add_custom_command(OUTPUT ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf
  COMMAND ${LH_WEB_DIR}/subset_fonts.sh ${web_fonts} ${PROJECT_SOURCE_DIR}
  DEPENDS ${LH_WEB_DIR}/subset_fonts.sh ${web_font_texts}
  COMMENT "Subsetting the fonts to the game's glyphs")
add_custom_target(web_fonts DEPENDS ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf)
add_dependencies(lullaby web_fonts)

set_target_properties(lullaby PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${LH_WEB_DIR}/shell.html;${LH_WEB_DIR}/platform.js;${LH_WEB_DIR}/library.js")
target_link_options(lullaby PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFETCH=1 -sMINIFY_HTML=0
  -lidbfs.js --js-library ${LH_WEB_DIR}/library.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  --pre-js ${LH_WEB_DIR}/platform.js
  --shell-file ${LH_WEB_DIR}/shell.html
  --preload-file ${web_fonts}@/assets/fonts)

# Precompressed twins for lullaby_webhost (and any host that serves FILE.gz for FILE).
add_custom_command(TARGET lullaby POST_BUILD
  COMMAND gzip -9 -k -f -n index.html index.js index.wasm index.data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Precompressing the page")
