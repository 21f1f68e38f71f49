velt_test(cxx/program CXX)
# Aligned new is C++17; clang 14 defaults to C++14.
velt_test(cxx/new CXX FLAGS -std=c++17)
velt_test(cxx/lifetime CXX HELPER)
velt_test(cxx/statics CXX HELPER)
velt_script_test(cxx/lifetime)
velt_test(cxx/fail CXX HELPER)
velt_script_test(cxx/fail)
velt_test(cxx/std CXX FLAGS -std=c++17)
