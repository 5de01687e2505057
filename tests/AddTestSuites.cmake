# Read by ctest before it runs (a test include file): lists the test program's tests and adds
# one ctest test per test suite, which runs that suite's tests in one process.
#
# Expects: testProgram (the test executable), testTimeout (seconds a suite may take).
#
# A test program starts a private virtual display and JUCE for every process, which costs far
# more than most tests do themselves; a process per suite keeps each failing suite named on
# its own while paying that once per suite. Every test must pass beside the others of its
# suite in one process in any order, which the shuffled whole-suite run checks as well.

execute_process(COMMAND "${testProgram}" --gtest_list_tests
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE listed
                TIMEOUT 60)

if(NOT listed EQUAL 0)
    # A program that cannot even list its tests fails as a test of its own.
    add_test(TestProgramListsItsTests "${testProgram}" --gtest_list_tests)
    return()
endif()

string(REPLACE "\n" ";" lines "${listing}")

foreach(line IN LISTS lines)
    # A suite's line stands at the start, ends its name with ".", and may carry a comment
    # ("  # TypeParam = ...") after it; test lines are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${suite}" "${testProgram}" "--gtest_filter=${suite}.*")
        set_tests_properties("${suite}" PROPERTIES TIMEOUT "${testTimeout}")
    endif()
endforeach()
