// Writes the program's pictures, zelvimo.ico and banner.bmp, into a folder,
// with pictures.made-with, the line that says what drew the banner's letters:
//   artgen <folder>
// The results are kept in res/, so that building the program needs neither
// this tool nor the font.
#include "pictures.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <folder>\n");
        return 2;
    }
    try {
        const std::string folder = argv[1];
        Write(folder + "/zelvimo.ico", IconFile());
        Write(folder + "/banner.bmp", BannerFile(ARTGEN_FONT));
        const std::string madeWith = BannerMadeWith(ARTGEN_FONT, ARTGEN_FONT_SHA256) + "\n";
        Write(folder + "/pictures.made-with", Bytes(madeWith.begin(), madeWith.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
