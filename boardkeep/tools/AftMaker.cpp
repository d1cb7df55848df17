// aftmaker: the build-time tool that converts a Hershey ".jhf" font into a ".aft" stroke font.
// Usage: aftmaker <font.jhf> <output.aft> <font name>
#include "AftWriter.h"
#include "HersheyFont.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: aftmaker <font.jhf> <output.aft> <font name>\n");
    return 2;
  }
  std::string sError;
  CHersheyFont font;
  if (!font.Read(argv[1], sError)) {
    std::fprintf(stderr, "aftmaker: %s\n", sError.c_str());
    return 1;
  }
  CAftWriter writer;
  writer.Build(font, argv[3]);
  if (!writer.Save(argv[2], sError)) {
    std::fprintf(stderr, "aftmaker: %s\n", sError.c_str());
    return 1;
  }
  return 0;
}
