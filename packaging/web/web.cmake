# The browser build (cross-built by tools/web): the program as WebAssembly, its
# fonts inside it, the page's own script run before it starts (packaging/web/
# colonnix-avant.js), and the image formats it reads. tools/web assembles the
# folder a web server serves (packaging/web/assembler.py).

# The Liberation faces the screens use; the browser has none of its own to lend.
find_path(COLONNIX_LIBERATION LiberationSans-Regular.ttf
          PATHS /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(COLONNIX_POLICES_WEB LiberationSans-Regular LiberationSans-Bold LiberationSansNarrow-Regular
    LiberationSerif-Regular LiberationSerif-BoldItalic)
set(COLONNIX_POLICES_ARGS)
foreach(p ${COLONNIX_POLICES_WEB})
  list(APPEND COLONNIX_POLICES_ARGS "SHELL:--embed-file ${COLONNIX_LIBERATION}/${p}.ttf@/fonts/${p}.ttf")
endforeach()

# This Qt reads no zstd.
set_property(TARGET colonnix_vue APPEND PROPERTY AUTORCC_OPTIONS --no-zstd)
# The mark pictures are icons; BMP and PNG are QtGui's own.
qt_import_plugins(colonnix INCLUDE_BY_TYPE imageformats Qt::QICOPlugin)

target_link_options(colonnix PRIVATE
  ${COLONNIX_POLICES_ARGS}
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/packaging/web/colonnix-avant.js"
  # The voice's side in the page: the browser's speech, the recorded voice's sound.
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/packaging/web/colonnix-voix.js"
  # The sheets and the journal stay in the browser's IndexedDB.
  -lidbfs.js
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[UTF8ToString]")
set_property(TARGET colonnix APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/colonnix-avant.js
             ${CMAKE_SOURCE_DIR}/packaging/web/colonnix-voix.js)
