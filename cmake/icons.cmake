# The programs' icon as files for the desktop, drawn by ImageMagick from the XPM picture that
# the windows show (platform/window/icon/app_icon.xpm), scaled by whole pixels:
#   Linux:   TOOLKIT_ICON_THEME_DIR/<N>x<N>/apps/TOOLKIT_ICON_NAME.png, the sizes of the
#            freedesktop icon theme (hicolor);
#   Windows: TOOLKIT_ICON_ICO, one .ico holding the same sizes, for the resource scripts.
# Target toolkit_icons makes them; they hold no time stamp, so a build gives the same bytes.
find_program(TOOLKIT_CONVERT convert REQUIRED)
set(TOOLKIT_ICON_NAME mythquilter-toolkit)
set(TOOLKIT_ICON_SIZES 16 32 48 64 128 256)
set(toolkit_icon_xpm ${PROJECT_SOURCE_DIR}/platform/window/icon/app_icon.xpm)
set(toolkit_icon_flags -strip -define png:exclude-chunks=date,time -filter point)
set(TOOLKIT_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(TOOLKIT_ICON_ICO ${CMAKE_BINARY_DIR}/icons/${TOOLKIT_ICON_NAME}.ico)

if(WIN32)
  string(REPLACE ";" "," sizes "${TOOLKIT_ICON_SIZES}")
  add_custom_command(OUTPUT ${TOOLKIT_ICON_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${TOOLKIT_CONVERT} ${toolkit_icon_xpm} ${toolkit_icon_flags}
            -define icon:auto-resize=${sizes} ${TOOLKIT_ICON_ICO}
    DEPENDS ${toolkit_icon_xpm} VERBATIM)
  add_custom_target(toolkit_icons ALL DEPENDS ${TOOLKIT_ICON_ICO})
else()
  set(pngs)
  foreach(size ${TOOLKIT_ICON_SIZES})
    set(png ${TOOLKIT_ICON_THEME_DIR}/${size}x${size}/apps/${TOOLKIT_ICON_NAME}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TOOLKIT_ICON_THEME_DIR}/${size}x${size}/apps
      COMMAND ${TOOLKIT_CONVERT} ${toolkit_icon_xpm} ${toolkit_icon_flags}
              -resize ${size}x${size} PNG32:${png}
      DEPENDS ${toolkit_icon_xpm} VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(toolkit_icons ALL DEPENDS ${pngs})
endif()
