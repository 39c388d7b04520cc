// Builds the precompiled header that every test executable reuses (see
// tests/CMakeLists.txt); the program itself does nothing.
int main()
{
    return 0;
}
