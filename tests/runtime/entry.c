/* Makes a few kinds of kernel call (terminal, file, write, read, position, remove) and then says
   how its stubs entered the kernel: "vdso" when they go through the entry the kernel published,
   "trap" when the program carries the trap stubs alone. */
#include <stdio.h>
#include <velt/runtime.h>

extern void (*_sys_kernel_entry)(void) __attribute__((weak));

int main(void) {
    char line[32];
    FILE *f = fopen("entry.txt", "w+");
    if (!f || fputs("through the kernel\n", f) == EOF || fseek(f, 0, SEEK_SET)) return 2;
    if (!fgets(line, sizeof line, f) || fclose(f) || remove("entry.txt")) return 3;
    fputs(line, stdout);
    if (&_sys_kernel_entry == 0)
        puts("trap");
    else if (_sys_kernel_entry == (void (*)(void))_rt_aux_value(32))
        puts("vdso");
    else
        puts("neither");
    return 0;
}
