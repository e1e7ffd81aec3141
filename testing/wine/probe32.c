/* Prints one line when this machine's Wine can run a 32-bit Windows program. */
#include <stdio.h>

int main(void) {
  printf("lumora-probe32 ok\n");
  return 0;
}
