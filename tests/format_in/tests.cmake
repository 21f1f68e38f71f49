velt_test(format_in/ctype FLAGS -fno-builtin)
velt_test(format_in/convert FLAGS -fno-builtin -std=c89 -pedantic)
# Formats that are meant to be odd: no format warnings.
velt_test(format_in/scan FLAGS -fno-builtin -Wno-format -std=c89 -pedantic)
velt_test(format_in/method FLAGS -fno-builtin -std=c89 -pedantic)
velt_test(format_in/stdin HELPER FLAGS -fno-builtin)
velt_script_test(format_in/stdin)
