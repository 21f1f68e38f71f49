velt_test(streams/traffic HELPER FLAGS -fno-builtin)
velt_script_test(streams/traffic)
velt_test(streams/write FLAGS -fno-builtin)
velt_test(streams/read FLAGS -fno-builtin)
