// contentgen <Resources folder>: writes the game's generated pictures, bitmap
// fonts and sounds into the staged Resources folder.
#include "contentgen/Generator.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: contentgen <Resources folder>\n");
        return 2;
    }
    std::vector<std::string> written;
    std::string error;
    if (!contentgen::GenerateContent(argv[1], written, error))
    {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("contentgen: %zu files written into %s\n", written.size(), argv[1]);
    return 0;
}
