velt_test(time/calendar)
velt_test(time/format)
velt_test(time/clocks HELPER)
velt_script_test(time/clocks)
