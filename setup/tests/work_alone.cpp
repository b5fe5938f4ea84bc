// Links every object of the setup program's work with nothing of its words
// (see setup/CMakeLists.txt): the program itself need not run.
int main()
{
    return 0;
}
