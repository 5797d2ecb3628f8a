# Library rewrites go through the atomic file writer; SHX text and big fonts
# through the SHX reader in common/.
target_link_libraries(vok_graphics PUBLIC cvwin shxreader)
