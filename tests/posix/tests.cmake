velt_test(posix/descriptors)
velt_test(posix/paths)
