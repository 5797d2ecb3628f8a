# Library rewrites go through the atomic file writer.
target_link_libraries(vok_graphics PUBLIC cvwin)

# The SHX reader is shared with the font-settings module: a library of its own,
# kept out of vok_graphics and linked by it.
file(GLOB shx_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/graphics/shx/*.cpp)
add_library(shxreader STATIC ${shx_sources})
target_include_directories(shxreader PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(shxreader PROPERTIES CXX_VISIBILITY_PRESET hidden)
get_target_property(graphics_sources vok_graphics SOURCES)
list(FILTER graphics_sources EXCLUDE REGEX "/graphics/shx/")
set_property(TARGET vok_graphics PROPERTY SOURCES ${graphics_sources})
target_link_libraries(vok_graphics PUBLIC shxreader)
target_link_libraries(shxreader PUBLIC cvcommon)
