/* Start-up and exit alone: an empty main, from the entry point to the exit system call. It
   prints nothing, so its checksum line is empty for every library. */
int main(void) {
    return 0;
}
