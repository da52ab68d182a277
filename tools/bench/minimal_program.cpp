// The yardstick of a Linux program's start-up: a program that does nothing, linked statically as the CLI is.
int main() { return 0; }
