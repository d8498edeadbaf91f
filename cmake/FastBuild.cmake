# Compile time: almost every source includes the same heavy Qt headers, so each library
# parses them once into a precompiled header, the test programs and benchmarks reuse
# those, and the libraries' sources are compiled in batches (unity build).
option(QMHRM_PCH "Precompile the Qt headers that most sources include" ON)
option(QMHRM_UNITY "Compile the libraries' sources in batches" ON)
set(QMHRM_UNITY_BATCH 12 CACHE STRING "Sources per batch of a unity build")

# ccache caches compilations that use a precompiled header only with the sloppiness below;
# paths are hashed relative to the source folder and the working folder is left out, so a
# clone in another folder (every CI run) finds the compilations of the last one.
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# mold links the many test programs several times faster than the default linker.
find_program(QM_MOLD mold)
option(QMHRM_MOLD "Link with mold when it is installed" ON)
if(QM_MOLD AND QMHRM_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

set(QM_PCH_CORE
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo>
    <QHash> <QList> <QObject> <QRegularExpression> <QSqlDatabase> <QSqlQuery> <QSqlRecord>
    <QString> <QStringList> <QVariant>)
set(QM_PCH_GUI ${QM_PCH_CORE}
    <QAction> <QApplication> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QHeaderView>
    <QCheckBox> <QLabel> <QLineEdit> <QListWidget> <QMdiArea> <QMdiSubWindow> <QMenu> <QMessageBox>
    <QPlainTextEdit> <QPointer> <QPushButton> <QTabWidget> <QTableView> <QTimer>
    <QToolBar> <QToolButton> <QVBoxLayout> <QWidget>)

# Precompiles the headers of `kind` (CORE or GUI) for a target, plus the headers after it.
function(qm_precompile target kind)
    if(QMHRM_PCH)
        target_precompile_headers(${target} PRIVATE ${QM_PCH_${kind}} ${ARGN})
    endif()
endfunction()

# A library: precompiled headers as qm_precompile, its sources compiled in batches.
function(qm_library_build_speed target kind)
    qm_precompile(${target} ${kind} ${ARGN})
    if(QMHRM_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QMHRM_UNITY_BATCH})
    endif()
endfunction()

# A test program or benchmark reuses the precompiled header of the library it links. Its
# generated moc file includes nothing when the program's own moc output is included by its
# source, so it is compiled without the header.
function(qm_reuse_precompiled target library)
    if(QMHRM_PCH)
        target_precompile_headers(${target} REUSE_FROM ${library})
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()
