// SETUP_QX, the console installer. Its dialogue comes with its own work;
// until then it ends at once with the success code.
int main() { return 0; }
