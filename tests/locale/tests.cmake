velt_test(locale/locale)
