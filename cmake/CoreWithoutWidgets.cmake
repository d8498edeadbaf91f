# core must build without QtWidgets: its own sources may not include a widget header.
# <QWidget> is already missing from core's include path, but <QtWidgets/QWidget> would be
# found through Qt's include root. A folder of same-named headers that stop the compiler
# is put in front of core's include path, so either form fails to build.
function(qm_forbid_widget_headers target)
    set(guard ${CMAKE_BINARY_DIR}/widget-guard)
    get_target_property(dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
        if(dir MATCHES "/QtWidgets$")
            get_filename_component(qt_root ${dir} DIRECTORY)
        endif()
    endforeach()
    foreach(module QtWidgets QtPrintSupport QtCharts QtOpenGLWidgets)
        file(GLOB headers RELATIVE ${qt_root}/${module} ${qt_root}/${module}/*)
        foreach(header ${headers})
            if(NOT IS_DIRECTORY ${qt_root}/${module}/${header} AND NOT EXISTS ${guard}/${module}/${header})
                file(WRITE ${guard}/${module}/${header}
                    "#error \"core must not include ${module} headers: windows belong in a forms/ folder\"\n")
            endif()
        endforeach()
    endforeach()
    target_include_directories(${target} BEFORE PRIVATE ${guard})
endfunction()
