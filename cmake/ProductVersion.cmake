# The program's version has one source, the project's VERSION in CMakeLists.txt: the build
# writes it into a source of core (TProductInfo::VersionNumber), and the package takes it too.
# The source is added last, so only the last batch of core's unity build sees it.
configure_file(${CMAKE_SOURCE_DIR}/cmake/TProductVersion.cpp.in ${CMAKE_BINARY_DIR}/generated/TProductVersion.cpp @ONLY)
target_sources(core PRIVATE ${CMAKE_BINARY_DIR}/generated/TProductVersion.cpp)
