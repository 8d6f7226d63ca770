# The layering of the sources: the program (src/app) builds on the reports, the reports on the
# shell, the engine and the data layer, those two on the messages' common wording, and nothing
# points back. Fails naming every include
# that reaches a layer above its own.
# cmake -DSOURCE_DIR=<src> -P layering.cmake
set(forbidden_messages "engine/" "data/" "shell/" "reports/" "app/")
set(forbidden_engine "data/" "shell/" "reports/" "app/")
set(forbidden_data "engine/" "shell/" "reports/" "app/")
set(forbidden_shell "reports/" "app/")
set(forbidden_reports "app/")

set(violations "")
foreach(layer messages engine data shell reports)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            foreach(prefix IN LISTS forbidden_${layer})
                if(line MATCHES "\"${prefix}")
                    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
                    string(APPEND violations "  ${name}: ${line}\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(violations)
    message(FATAL_ERROR "includes that point up the layering:\n${violations}")
endif()
