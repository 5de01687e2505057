# Runs one libFuzzer target for SECONDS seconds over a fresh copy of its seed corpus, so the
# seeds in the source tree never change. Any crash, leak, sanitizer report or hang makes the
# fuzzer exit non-zero, which fails the test; the input that did it is kept in
# WORK_FOLDER/artifacts for a reproduction with `FUZZER <that file>`.

foreach(required FUZZER SEED_CORPUS WORK_FOLDER SECONDS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_FOLDER}/corpus")
file(MAKE_DIRECTORY "${WORK_FOLDER}/corpus" "${WORK_FOLDER}/artifacts")
file(GLOB seeds "${SEED_CORPUS}/*")
file(COPY ${seeds} DESTINATION "${WORK_FOLDER}/corpus")

execute_process(
    COMMAND "${FUZZER}"
            -max_total_time=${SECONDS}
            -timeout=20
            -rss_limit_mb=2048
            -print_final_stats=1
            "-artifact_prefix=${WORK_FOLDER}/artifacts/"
            "${WORK_FOLDER}/corpus"
    RESULT_VARIABLE exitCode)

if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (exit code ${exitCode}); the failing input is in ${WORK_FOLDER}/artifacts")
endif()
