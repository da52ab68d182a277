// The yardstick of a console program's start-up: a program that does nothing, built as the CLI is.
int wmain() { return 0; }
